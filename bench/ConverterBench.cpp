/*
 * Times four importers on input generated before the clock starts. Three benchmarks write their
 * files to a temporary folder, while the fourth converts tables held in memory. Each timed pass
 * converts into a fresh THandedOver, whose destructor frees the resulting records, so passes do
 * not add to each other and the freeing falls inside the timed body. A check on the number of
 * records or readings turns an incomplete conversion into a benchmark error instead of a fast
 * result.
 */
#include "BenchSupport.h"

#include "entry/EasyOneConverter.h"
#include "entry/JetTables.h"
#include "entry/MicroMedical.h"
#include "entry/MiniWrightDigital.h"
#include "entry/PatientChoice.h"
#include "entry/Piko1File.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryRecord.h"
#include "session/ExcelComProgram.h"
#include "tests/support/Wk1Writer.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>
#include <numeric>

// Converting other programs' exports into new records: a Mini Wright Digital
// pair of ten patients and 2,200 readings, and a Micro Medical worksheet of
// 2,200 blows, each within 200 ms; an EasyOne database of one patient with
// six months of two tests a day, three blows each with two 300-sample curves,
// within 500 ms; a Piko-1 export of 32,000 blows within 500 ms (its reading
// time grows with the file, not with its square).

namespace {

// Replaces any existing content; the file is flushed and closed when the QFile goes out of scope.
void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The records handed over, freed with the list.
struct THandedOver
{
    // The list's objects are untyped pointers, so the destructor must cast each back to its real
    // type before deleting it. Only record containers may be put in this list.
    PlatformStringList List;
    ~THandedOver()
    {
        for (int i = 0; i < List.Count(); ++i)
            delete static_cast<TSpirometryRecordContainer*>(List.Objects(i));
    }
};

// Ten patients, 220 readings each: eleven a day from 1 January 2024.
void BM_MiniWrightDigitalPair(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString demographic = folder.filePath(QStringLiteral("Demographic.csv"));
    const QString sessions = folder.filePath(QStringLiteral("Sessions.csv"));
    QByteArray patients = "ID,Surname,Forename,DOB,Sex,Height\r\n";
    for (int p = 0; p < 10; ++p)
        patients += "P" + QByteArray::number(p) + ",Family" + QByteArray::number(p) + ",First,14/02/1970,"
            + QByteArray::number(p % 2) + ",170\r\n";
    WriteFile(demographic, patients);
    QByteArray readings = "ID,Date,Time,FEV1,PEF\r\n";
    // Rows interleave the patients. Row 1234 is patient 4 with index 123, hence day 11 (12
    // January), 09:30 and a PEF of 464. Each patient gets 220 readings over 20 days, between 07:30
    // and 17:30, with no time used twice.
    for (int row = 0; row < 2200; ++row) {
        const int patient = row % 10;
        const int index = row / 10;
        const QDate day = QDate(2024, 1, 1).addDays(index / 11);
        // The day is written before the month, and the hour is padded to two digits, so 7 becomes
        // 07:30.
        readings += "P" + QByteArray::number(patient) + ','
            + day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ','
            + QByteArray::number(7 + index % 11).rightJustified(2, '0') + ":30,3.2,"
            + QByteArray::number(400 + row % 90) + "\r\n";
    }
    WriteFile(sessions, readings);
    // Stands in for the patient choice by selecting every index from 0 up. It stays in force until
    // the function ends, so it covers all timed passes.
    const TScopedPatientChooser everyone([](const QString&, const QString&, const QStringList& names) {
        TChosenPatients all(names.size());
        std::iota(all.begin(), all.end(), 0);
        return std::optional<TChosenPatients>(all);
    });

    Timed(state, 200, [&](benchmark::State& s) {
        THandedOver out;
        TfMiniWrightDigital().Convert(demographic, sessions, out.List, nullptr);
        // Adds up the readings of all the records, since they are spread over ten patients.
        int count = 0;
        for (int i = 0; i < out.List.Count(); ++i)
            count +=
                static_cast<TSpirometryRecordContainer*>(out.List.Objects(i))->Locked().Timeline().Count();
        if (count != 2200)
            s.SkipWithError("not every reading was converted");
    });
}
BENCHMARK(BM_MiniWrightDigitalPair)->Unit(benchmark::kMillisecond);

// 32,000 blow lines, one every 10 minutes from 1 January 2024 (over seven
// months), written latest first so that every blow goes before the others.
void BM_Piko1File(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("export.PK1"));
    constexpr int Blows = 32000;
    QByteArray text = "Date/Time,PEF,FEV1,Quality\r\n";
    // A line takes 29 bytes, so 32 per blow also leaves room for the header and the text is not
    // reallocated as it grows.
    text.reserve(Blows * 32);
    const QDateTime first(QDate(2024, 1, 1), QTime(0, 0));
    // Counting down puts the latest blow first: the file starts on 10 August with i = 31999 and a
    // PEF of 350 + 49 = 399, and ends at midnight on 1 January.
    for (int i = Blows - 1; i >= 0; --i)
        text += first.addSecs(600LL * i).toString(QStringLiteral("dd/MM/yyyy hh:mm")).toLatin1() + ','
            + QByteArray::number(350 + i % 150) + ",3.25,1\r\n";
    WriteFile(fileName, text);

    Timed(state, 500, [&](benchmark::State& s) {
        THandedOver out;
        ReadPiko1File(fileName, nullptr, out.List);
        if (out.List.Count() != 1
            || static_cast<TSpirometryRecordContainer*>(out.List.Objects(0))->Locked().Timeline().Count()
                != Blows)
            s.SkipWithError("not every blow was read");
    });
}
BENCHMARK(BM_Piko1File)->Unit(benchmark::kMillisecond);

// 2,200 blows, three to a reading, eleven readings a day from 1 January 2024
// (day 45292).
void BM_MicroMedicalWorksheet(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("meter.WK1"));
    TWk1Writer sheet;
    sheet.Label(1, 1, QStringLiteral("Unit ID: 12345")).Label(3, 1, QStringLiteral("Ann Smith"));
    // Blow 100 belongs to reading 33, so its row 106 holds day 45295 and 7 / 24, which is 07:00 on
    // 4 January. The three blows of a reading share day and time, which is what groups them.
    for (int blow = 0; blow < 2200; ++blow) {
        const int reading = blow / 3;
        const int row = 6 + blow;
        sheet.Number(row, 1, 45292 + reading / 11).Number(row, 2, (7 + reading % 11) / 24.0);
        sheet.Number(row, 4, 0.05 + blow % 3 * 0.001)
            .Number(row, 5, 4.1)
            .Number(row, 6, 6.0 + blow % 3 * 0.1);
    }
    WriteFile(fileName, sheet.End());

    Timed(state, 200, [&](benchmark::State& s) {
        THandedOver out;
        TBVExcel97ComProgram prog;
        prog.Open();
        TSpirometryRecordContainer* record =
            TMicroMedical().AddFromMicroMedicalWK1(fileName, out.List, prog, nullptr);
        // 2,200 blows in threes make 733 full readings and a last one with a single blow, hence
        // 734.
        if (!record || record->Locked().Timeline().Count() != 734)
            s.SkipWithError("the worksheet did not give its 734 readings");
    });
}
BENCHMARK(BM_MicroMedicalWorksheet)->Unit(benchmark::kMillisecond);

// The EasyOne tables in memory: the conversion itself, not the file reading.
TMemoryJetDatabase SixMonthEasyOne()
{
    // Rows are filled by position, so the values in each AddRow must follow the column order given
    // here. That order differs between tables: SerNr comes before RecNum in two of them and after
    // it in the third.
    TJetTable tests(QStringLiteral("TestDescr"),
        {"Name", "BirthDate", "Height", "Weight", "Gender", "Smoker", "Ethnic", "Asthma", "Date", "PatientID",
            "AutoQCOn", "SerNr", "RecNum"});
    TJetTable trials(QStringLiteral("Trial"),
        {"SerNr", "RecNum", "Date", "PrePost", "PEF", "FEV1", "FEV6", "FVC", "FEF25", "FEF50", "FEF75",
            "FEF2575", "FEV3", "PIF", "Accept", "CuFVLen", "CurveFV", "CuVTLen", "CurveVT"});
    TJetTable prePost(QStringLiteral("PrePost"), {"RecNum", "SerNr", "QCGrade"});
    // 600 bytes hold 300 samples of two bytes. They step from 0 down to -1490 and start again at
    // sample 150. The explicit little-endian write gives the same bytes on any host.
    QByteArray curve(600, '\0');
    for (int i = 0; i < 300; ++i)
        qToLittleEndian<int16_t>(int16_t(-(i % 150) * 10), curve.data() + 2 * i);
    const TDateTime first = EncodeDate(2024, 1, 1);
    int recNum = 0;
    for (int day = 0; day < SixMonthDays; ++day) {
        for (const int hour : {8, 20}) {
            // Numbers start at 1 and rise with each test; the three trials below repeat the number
            // and time of their test.
            ++recNum;
            const TJetValue at = TJetDateTime{first + day + EncodeTime(hour, 0, 0, 0)};
            tests.AddRow({"Ann Smith", TJetDateTime{EncodeDate(1970, 2, 14)}, 165, 60, 1, 0, 1, 0, at,
                "07000800" + QString(hour == 8 ? "____" : "1600"), false, 1, recNum});
            // PEF is stored as a negative number that grows in size with each blow: -8.0, -8.1,
            // -8.2.
            for (int blow = 0; blow < 3; ++blow)
                trials.AddRow({1, recNum, at, 0, -8.0 - blow * 0.1, -3.2, -3.5, -3.8, -6.0, -4.0, -2.0, -3.0,
                    -3.6, -5.0, true, 300, curve, 300, curve});
        }
        prePost.AddRow({recNum, 1, 3});
    }
    TMemoryJetDatabase database;
    database.AddTable(tests);
    database.AddTable(trials);
    database.AddTable(prePost);
    return database;
}

void BM_EasyOneDatabase(benchmark::State& state)
{
    const TMemoryJetDatabase database = SixMonthEasyOne();
    // Picks just the first patient offered, which is enough because all tests share one name and
    // birth date.
    const TScopedPatientChooser everyone([](const QString&, const QString&, const QStringList&) {
        return std::optional<TChosenPatients>(TChosenPatients{0});
    });

    Timed(state, 500, [&](benchmark::State& s) {
        THandedOver out;
        TdmNIOSH().Convert(database, nullptr, out.List);
        // The count here is a lower limit, not an exact figure as in the other benchmarks.
        if (out.List.Count() != 1
            || static_cast<TSpirometryRecordContainer*>(out.List.Objects(0))->Locked().Timeline().Count()
                < 720)
            s.SkipWithError("the patient's tests were not all converted");
    });
}
BENCHMARK(BM_EasyOneDatabase)->Unit(benchmark::kMillisecond);

} // namespace
