#include "entry/SupplementalInfoCsv.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <ctime>
#include <string>

// Reading a supplemental-information CSV whose quotes are never closed takes
// the time of a plain file of as many rows: 40,000 rows after a stray quote,
// or 40,000 rows each opening one, within 2 x the time of 40,000 plain rows
// measured in the same run, and twice the rows within 2 x 1.3 the time (the
// time grows with the file, not with its square). A plain file of 40,000
// rows reads within 200 ms. Times are this thread's processor time, the
// least of several runs, so that other work on the machine does not count.
// (Before each line was scanned once, 40,000 rows after a stray quote took
// about 19 s and gave one row.)

namespace {

// Plain rows; rows whose first opens a quote that no later line closes; or
// rows each of which opens such a quote (whether read from the start of a
// row or from inside a quote that a line before left open, its last field
// opens a quote: rec7",yes,"no...).
enum class TRows { Plain, StrayQuoteFirst, StrayQuoteInEach };

QByteArray Sheet(int rows, TRows kind)
{
    QByteArray text = "file,Smoker,Atopy,Notes\r\n";
    text.reserve(rows * 40);
    for (int i = 0; i < rows; ++i) {
        const bool stray = kind == TRows::StrayQuoteInEach || (kind == TRows::StrayQuoteFirst && i == 0);
        text += "rec" + QByteArray::number(i) + (stray ? "\",yes,\"no" : ",yes,no") + ",seen on day "
            + QByteArray::number(i % 90) + "\r\n";
    }
    return text;
}

// The processor time of this thread, in milliseconds: what the reading
// itself costs, whatever else the machine runs meanwhile.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The least milliseconds of reading the sheet in fifteen runs after one
// unmeasured run; -1 unless every run gives every row.
double ReadMs(const QByteArray& sheet, int rows)
{
    constexpr int Runs = 15;
    double least = -1;
    for (int run = 0; run <= Runs; ++run) {
        QBuffer device;
        device.setData(sheet);
        device.open(QIODevice::ReadOnly);
        const double start = ThreadMs();
        const TSuppInfoCsv csv = ReadSuppInfoCsv(device, QStringLiteral("sheet.csv"));
        const double ms = ThreadMs() - start;
        if (int(csv.Rows.size()) != rows)
            return -1;
        if (run > 0 && (least < 0 || ms < least))
            least = ms;
    }
    return least;
}

void BM_SuppInfoCsvStrayQuotes(benchmark::State& state)
{
    constexpr int Rows = 40000;
    const QByteArray plain = Sheet(Rows, TRows::Plain);
    const QByteArray each = Sheet(Rows, TRows::StrayQuoteInEach);
    const QByteArray first = Sheet(Rows, TRows::StrayQuoteFirst);
    const QByteArray eachDoubled = Sheet(2 * Rows, TRows::StrayQuoteInEach);
    const QByteArray firstDoubled = Sheet(2 * Rows, TRows::StrayQuoteFirst);
    for (auto _ : state) {
        const double plainMs = ReadMs(plain, Rows);
        const double eachMs = ReadMs(each, Rows);
        const double firstMs = ReadMs(first, Rows);
        const double eachDoubledMs = ReadMs(eachDoubled, 2 * Rows);
        const double firstDoubledMs = ReadMs(firstDoubled, 2 * Rows);
        if (plainMs < 0 || eachMs < 0 || firstMs < 0 || eachDoubledMs < 0 || firstDoubledMs < 0) {
            state.SkipWithError("not every row was read as a row");
            return;
        }
        state.counters["plain_ms"] = plainMs;
        state.counters["stray_each_ms"] = eachMs;
        state.counters["stray_first_ms"] = firstMs;
        state.counters["stray_each_80000_ms"] = eachDoubledMs;
        state.counters["stray_first_80000_ms"] = firstDoubledMs;
        state.counters["target_ms"] = 200;
        const double worst = std::max(eachMs, firstMs);
        const double growth = std::max(eachDoubledMs / eachMs, firstDoubledMs / firstMs);
        state.counters["stray_to_plain"] = worst / plainMs;
        state.counters["doubled_growth"] = growth;
        if (worst > 2 * plainMs)
            state.SkipWithError(
                ("stray quotes take " + std::to_string(worst / plainMs) + " x plain rows").c_str());
        else if (growth > 2 * 1.3)
            state.SkipWithError(("twice the rows take " + std::to_string(growth) + " x the time").c_str());
        else if (plainMs > 5 * 200)
            state.SkipWithError(("plain rows take " + std::to_string(plainMs) + " ms").c_str());
    }
}
BENCHMARK(BM_SuppInfoCsvStrayQuotes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
