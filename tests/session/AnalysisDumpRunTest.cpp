#include "session/AnalysisDumpRun.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "session/CsvSave.h"
#include "session/SessionDialogs.h"

#include "tests/support/AnalysisRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The analysis tests' seven calendar days (tests/data/analysis/seven-days-*):
// rest, rest, three day-shift work days, rest, rest; readings at 07:30,
// 12:00, 17:00 and 22:00, waking at 07:00, bed at 23:00, work 09:00 to 17:30.
// The record's own settings use wake-to-wake days.
void FillSevenDays(TAnalysisRecord& record)
{
    const std::vector<std::array<int, 4>> pef{{500, 520, 520, 500}, {490, 510, 510, 490},
        {470, 480, 470, 460}, {460, 470, 460, 450}, {450, 460, 450, 440}, {480, 500, 500, 480},
        {500, 520, 520, 500}};
    const QStringList times{"07:30", "12:00", "17:00", "22:00"};
    QStringList lines;
    for (int d = 1; d <= 7; ++d) {
        const QString day = QString::number(d);
        lines << "w " + day + " 07:00";
        for (int r = 0; r < 4; ++r)
            lines << "r " + day + " " + times[r] + " " + QString::number(pef[d - 1][r]);
        if (d >= 3 && d <= 5)
            lines << "s " + day + " 09:00"
                  << "e " + day + " 17:30";
        lines << "b " + day + " 23:00";
    }
    record.Fill(lines);
    record.Demographic().Interpretation().SetDay(true);
}

class AnalysisDumpRunTest : public ::testing::Test
{
protected:
    // Runs the dump with the save dialog answering the file (empty: cancelled).
    void Run(const TSpirometryRecordReadOnly* record, TAnalysisDump dump, const QString& answer)
    {
        TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [answer] { return answer; }});
        RunAnalysisDump(record, dump);
    }

    TempFolder folder;
    std::shared_ptr<TRecordingUserMessages> messages = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs popups{TSessionDialogs{.PopupMessages = [this] { return messages; }}};
};

} // namespace

TEST_F(AnalysisDumpRunTest, DumpsTheCalendarDayAnalysisWhateverTheRecordsOwnSettings)
{
    TAnalysisRecord record;
    FillSevenDays(record);
    ASSERT_TRUE(record.Patient().Demographic().Interpretation().Day());
    const QString path = folder.File("hourly.csv");
    Run(&record.Patient(), &TCalculateTarvo2bScore::DumpHourlyPEFs, path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        written.readAll().toStdString(), ReadFixture("analysis/seven-days-hourly-pefs.csv").toStdString());
    EXPECT_EQ(messages->Texts(), QStringList{"Dump successful"});
}

TEST_F(AnalysisDumpRunTest, ACancelledDialogWritesNothingAndSaysNothing)
{
    TAnalysisRecord record;
    FillSevenDays(record);
    Run(&record.Patient(), &TCalculateTarvo2bScore::DumpHourlyPEFs, QString());
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(AnalysisDumpRunTest, FailuresSayDumpFailed)
{
    TAnalysisRecord record;
    FillSevenDays(record);
    // No current record.
    Run(nullptr, &TCalculateTarvo2bScore::DumpScoreData, folder.File("none.csv"));
    EXPECT_FALSE(QFile::exists(folder.File("none.csv")));
    // A folder that does not exist.
    Run(&record.Patient(), &TCalculateTarvo2bScore::DumpScoreData, folder.File("missing/out.csv"));
    EXPECT_EQ(messages->Texts(), (QStringList{"Dump failed", "Dump failed"}));
}
