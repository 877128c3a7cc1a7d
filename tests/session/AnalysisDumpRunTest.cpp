/*
 * Runs an analysis dump with the save dialog and the message popups replaced, then checks the file
 * and the messages. Each test fills a record with seven days of readings and passes it to Run,
 * which answers the dialog with a path and starts the dump. The messages end up in one shared
 * list, so a test can read the outcome of several runs.
 */
#include "session/AnalysisDumpRun.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "session/CsvSave.h"
#include "session/SessionDialogs.h"

#include "tests/support/AnalysisRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/SevenDaysRecord.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The analysis tests' seven calendar days; the record's own settings use
// wake-to-wake days.
void FillSevenDays(TAnalysisRecord& record)
{
    // The setting comes after the fill so that nothing filled in can override it.
    record.Fill(SevenDaysLines());
    record.Demographic().Interpretation().SetDay(true);
}

class AnalysisDumpRunTest : public ::testing::Test
{
protected:
    // Runs the dump with the save dialog answering the file (empty: cancelled).
    void Run(const TSpirometryRecordReadOnly* record, TAnalysisDump dump, const QString& answer)
    {
        // The replaced dialog lasts until Run returns, so it must be a named local that outlives
        // the dump call.
        TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [answer] { return answer; }});
        RunAnalysisDump(record, dump);
    }

    TempFolder folder;
    // Declared before popups, whose callback hands out this same object; members are destroyed in
    // reverse order.
    std::shared_ptr<TRecordingUserMessages> messages = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs popups{TSessionDialogs{.PopupMessages = [this] { return messages; }}};
};

} // namespace

TEST_F(AnalysisDumpRunTest, DumpsTheCalendarDayAnalysisWhateverTheRecordsOwnSettings)
{
    TAnalysisRecord record;
    FillSevenDays(record);
    // Stops the test early if the calendar-day setting did not reach the record.
    ASSERT_TRUE(record.Patient().Demographic().Interpretation().Day());
    const QString path = folder.File("hourly.csv");
    Run(&record.Patient(), &TCalculateTarvo2bScore::DumpHourlyPEFs, path);
    QFile written(path);
    // Opened without text mode, so line ends are compared as they were written.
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
    // The first run has a usable path but no record and must not create the file; the second has a
    // record but no usable folder. Each adds its own message.
    TAnalysisRecord record;
    FillSevenDays(record);
    // No current record.
    Run(nullptr, &TCalculateTarvo2bScore::DumpScoreData, folder.File("none.csv"));
    EXPECT_FALSE(QFile::exists(folder.File("none.csv")));
    // A folder that does not exist.
    Run(&record.Patient(), &TCalculateTarvo2bScore::DumpScoreData, folder.File("missing/out.csv"));
    EXPECT_EQ(messages->Texts(), (QStringList{"Dump failed", "Dump failed"}));
}
