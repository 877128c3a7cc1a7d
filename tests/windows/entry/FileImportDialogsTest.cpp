/*
 * Runs the three file import dialogs against a record that starts with two readings, with a
 * scripted user pressing their buttons. Choices supplies the files in the order they are asked
 * for, and the import function answers a date-time, or 0 when its dialog added nothing. Tests then
 * compare the message boxes, the memo's lines, the number of readings and the change notices the
 * record sent. The user object must stay in scope while the import function runs, since it plays
 * the user for the dialog that function shows.
 */
#include "windows/entry/EMW1Import.h"
#include "windows/entry/MobilePhoneImport.h"
#include "windows/entry/SmartPeakFlowImport.h"

#include "entry/LineSource.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryReading.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/ImportDialogFixture.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TDateTime At(int year, int month, int day, int hour, int minute)
{
    return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

// googletest builds a new object for each test, so the record, the choices and the collected
// messages start afresh and no test depends on another.
class FileImportDialogs : public ::testing::Test, public TImportDialogTest
{ };

TEST_F(FileImportDialogs, EMiniWrightFileImportedTwiceAddsItsReadingsOnceInOneBatchOfChanges)
{
    const QString file = FixturePath(QStringLiteral("entry/emw1_readings.csv"));
    // One entry for each press of the import button. The second pass meets readings the first has
    // just added, so it converts 0 of the same 6 records.
    Choices = {file, file};
    const auto user = User<TfEMW1Import>([](TfEMW1Import& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Import from E Mini-Wright 1"));
        form.btnImport->click();
        form.btnImport->click();
    });

    EXPECT_EQ(ImportFromEMW1(Editable()), At(1899, 12, 31, 8, 0));
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("4 records converted out of 6"),
            QStringLiteral("0 records converted out of 6")})));
    // The memo shows the second import only.
    EXPECT_EQ(Memo.size(), 7);
    EXPECT_EQ(Memo.first(),
        QStringLiteral("Reading 1 already exists at 04/03/2024 08:00:00, skipping this reading."));
    EXPECT_EQ(Count(), 2 + 4);
    // One notice covers both imports, because the batch of changes spans the whole call and not a
    // single press of the button.
    EXPECT_EQ(Changes, QStringList({QStringLiteral("sheet:batch")}));
}

TEST_F(FileImportDialogs, ADialogReusedFromTheCacheAndClosedUnusedAnswersNothing)
{
    Choices = {FixturePath(QStringLiteral("entry/emw1_readings.csv"))};
    // The inner block ends the first scripted user before the second is set up. The second run
    // closes the dialog without importing, so a memo line or an earliest date-time left over from
    // the first run would show up here.
    TfEMW1Import* first = nullptr;
    {
        const auto user = User<TfEMW1Import>([&first](TfEMW1Import& form) {
            first = &form;
            form.btnImport->click();
        });
        EXPECT_NE(ImportFromEMW1(Editable()), 0);
    }
    TfEMW1Import* second = nullptr;
    const auto user = User<TfEMW1Import>([&second](TfEMW1Import& form) { second = &form; });
    EXPECT_EQ(ImportFromEMW1(Editable()), 0);
    EXPECT_TRUE(Memo.isEmpty());
    EXPECT_EQ(second, first);
    // The second call sends its batch notice even though it added nothing.
    EXPECT_EQ(Changes, QStringList({QStringLiteral("sheet:batch"), QStringLiteral("sheet:batch")}));
}

TEST_F(FileImportDialogs, AFileWithoutItsPefColumnLeavesTheSavedRecordByteForByte)
{
    // The record is saved under two names, before and after the failed import, and the files are
    // compared whole. This also catches changes that the count of readings would not show.
    TempFolder folder;
    const QString before = folder.File(QStringLiteral("before.kxf"));
    const QString after = folder.File(QStringLiteral("after.kxf"));
    Editable().SetFilename(before);
    ASSERT_TRUE(Record->Saveable().SaveToXMLNoOverwriteCheck());

    Choices = {FixturePath(QStringLiteral("entry/emw1_no_pef_column.csv"))};
    const auto user = User<TfEMW1Import>([](TfEMW1Import& form) { form.btnImport->click(); });
    EXPECT_EQ(ImportFromEMW1(Editable()), 0);
    EXPECT_EQ(Lines(Memo), Lines(QStringList({QStringLiteral("\"PEF (L/min)\" Column not found")})));
    EXPECT_EQ(Lines(Boxes), Lines(QStringList({QStringLiteral("0 records converted out of 0")})));

    Editable().SetFilename(after);
    ASSERT_TRUE(Record->Saveable().SaveToXMLNoOverwriteCheck());
    QFile a(before);
    QFile b(after);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(FileImportDialogs, AFileThatCannotBeOpenedChangesNothing)
{
    TempFolder folder;
    const QString missing = folder.File(QStringLiteral("no such file.csv"));
    Choices = {missing, missing};
    const auto user = User<TfEMW1Import>([](TfEMW1Import& form) {
        // The line is put in by hand to show that the memo is emptied only once a file has been
        // opened; a failed open leaves it as it was. This dialog also shows no summary box in that
        // case.
        form.mresults->appendPlainText(QStringLiteral("an earlier line"));
        form.btnImport->click();
    });
    EXPECT_EQ(ImportFromEMW1(Editable()), 0);
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("Unable to open file \"") + missing + QStringLiteral("\"")})));
    EXPECT_EQ(Lines(Memo), Lines(QStringList({QStringLiteral("an earlier line")})));
    EXPECT_EQ(Count(), 2);

    // The Smart Peak Flow dialog ends with its summary all the same.
    Boxes.clear();
    const auto smart =
        User<TfSmartPeakFlowImport>([](TfSmartPeakFlowImport& form) { form.btnImport->click(); });
    EXPECT_EQ(ImportFromSmartPeakFlow(Editable()), 0);
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("Unable to open file \"") + missing + QStringLiteral("\""),
            QStringLiteral("0 records converted out of 0")})));
    EXPECT_EQ(Count(), 2);
}

// Lines of a file that cannot be read past its fourth line.
class TBrokenLines : public ILineSource
{
public:
    // Gives a heading line, then readings for 1, 2 and 3 April 2024, and throws on the fifth call.
    // FNext is the number of lines already given, so it picks the heading at 0 and serves as the
    // day after that. It never returns false, so the exception is the one way out.
    bool NextLine(QString& line) override
    {
        if (FNext == 4)
            throw EInOutError(QStringLiteral("Read error on the test file"));
        line = FNext == 0 ? QStringLiteral("Date,Time,PEF (L/min),Bad Blow,Not Reproducible")
                          : QStringLiteral("0%1/04/2024,08:00,400,False,False").arg(FNext);
        ++FNext;
        return true;
    }

private:
    int FNext = 0;
};

TEST_F(FileImportDialogs, AFileThatFailsPartWayKeepsAndCountsTheReadingsBeforeTheFailure)
{
    const auto user = User<TfEMW1Import>([](TfEMW1Import& form) {
        TBrokenLines lines;
        // Calling ImportLines directly skips the choice of a file and lets the failure come at a
        // known line. The three readings are kept rather than rolled back, and the line that
        // failed is not counted, which gives 3 out of 3.
        form.ImportLines(lines);
    });
    EXPECT_EQ(ImportFromEMW1(Editable()), At(2024, 4, 1, 8, 0));
    EXPECT_EQ(Lines(Memo),
        Lines(QStringList({QStringLiteral("Loaded Spirometry Reading: 1"),
            QStringLiteral("Loaded Spirometry Reading: 2"), QStringLiteral("Loaded Spirometry Reading: 3"),
            QStringLiteral("Unexpected Error: Read error on the test file")})));
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("Unexpected Error: Read error on the test file"),
            QStringLiteral("3 records converted out of 3")})));
    EXPECT_EQ(Count(), 2 + 3);
}

TEST_F(FileImportDialogs, SmartPeakFlowAnswersTheEarliestReadingAddedAndHidesTheUnknownVendorLink)
{
    Choices = {FixturePath(QStringLiteral("entry/smartpeakflow.csv"))};
    const auto user = User<TfSmartPeakFlowImport>([](TfSmartPeakFlowImport& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Android PEF Logger Import"));
        // isHidden() tells whether the label itself was hidden, whatever the state of the form
        // around it.
        EXPECT_TRUE(form.lblurl->isHidden());
        form.btnImport->click();
    });
    EXPECT_EQ(ImportFromSmartPeakFlow(Editable()), At(2016, 3, 14, 8, 30));
    EXPECT_EQ(Lines(Boxes), Lines(QStringList({QStringLiteral("4 records converted out of 4")})));
    EXPECT_EQ(Count(), 2 + 4);
}

TEST_F(FileImportDialogs, PefLoggerFilesThatDoNotLoadOrCarryAnErrorImportNothing)
{
    TempFolder folder;
    // The elements are left open, so the document cannot be parsed. That file ends with a summary
    // of 0 out of 0, while the well-formed one holding an Error element shows its text and no
    // summary.
    const QString broken = folder.Write(QStringLiteral("broken.xml"), "<readings><Reading>");
    const QString error =
        folder.Write(QStringLiteral("error.xml"), "<Error>The phone has no readings</Error>");
    Choices = {broken, error};
    const auto user = User<TfMobilePhoneImport>([](TfMobilePhoneImport& form) {
        form.btnImport->click();
        form.btnImport->click();
    });
    EXPECT_EQ(ImportFromMobilePhone(Editable()), 0);
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("Unable to read file \"") + broken + QStringLiteral("\""),
            QStringLiteral("0 records converted out of 0"), QStringLiteral("The phone has no readings")})));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Changes, QStringList({QStringLiteral("sheet:batch")}));
}

TEST_F(FileImportDialogs, PefLoggerReadingTheRecordRefusesEndsTheImportWithItsMessageAndTheCount)
{
    TempFolder folder;
    // The second file's first reading is accepted and its second, dated 1899, is refused by the
    // record. The refused one still counts as read, hence 1 out of 2, and the answer is the
    // earliest date-time of this last import, not of both.
    Choices = {FixturePath(QStringLiteral("entry/pef_logger.xml")),
        folder.Write(QStringLiteral("old.xml"),
            "<r><Reading><pef>300</pef><dateandtime>05/03/2024 08:00</dateandtime></Reading>"
            "<Reading><pef>310</pef><dateandtime>31/12/1899 08:00</dateandtime></Reading></r>")};
    const auto user = User<TfMobilePhoneImport>([](TfMobilePhoneImport& form) {
        form.btnImport->click();
        form.btnImport->click();
    });
    // Each import starts the earliest date-time afresh.
    EXPECT_EQ(ImportFromMobilePhone(Editable()), At(2024, 3, 5, 8, 0));
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList({QStringLiteral("2 records converted out of 4"),
            QStringLiteral("Unexpected Error: Dates before 1900 are not allowed"),
            QStringLiteral("1 records converted out of 2")})));
    EXPECT_EQ(Count(), 2 + 2 + 1);
}

} // namespace
