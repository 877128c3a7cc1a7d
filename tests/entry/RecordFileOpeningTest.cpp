/*
 * Opens record files, foreign files and worksheets through the opening code and checks what
 * reaches the list of open records and what the user is told. A shared fixture sets up a file
 * controller, a temporary folder and a chooser that ticks everyone, so that no dialog waits for an
 * answer. The tests go from single files of each kind, through several patients in one file, to a
 * batch that is cancelled and to a worksheet that depends on a program option. Records opened
 * earlier in a test stay in the controller's list, and later steps rely on that to provoke
 * clashes.
 */
#include "entry/RecordFileOpening.h"

#include "entry/PatientChoice.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wk1Writer.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <numeric>

namespace {

// Gives each test a controller of its own with helpers to write files, open them and place records
// in the list. The helpers work on the same controller, so counts in a test include all that was
// opened before.
class RecordFileOpeningTest : public SessionTest
{
protected:
    // Writes a record file of the kind its name gives (".kxf" or an item file with its DIF).
    QString Save(const QString& name)
    {
        // A patient of its own for each file, so that no two clash.
        auto record = NewPatientRecord(QStringLiteral("Ann"), name, name);
        // The save calls take no path, so the record has to know its file name first.
        record->Editable().SetFilename(folder.File(name));
        if (name.endsWith(QStringLiteral(".kxf"), Qt::CaseInsensitive))
            record->Saveable().SaveToXMLNoOverwriteCheck();
        else
            record->Saveable().SaveToKDFNoOverwriteCheck();
        // The name as asked for. With an item file the record itself may go by another name, as
        // the table of cases shows for "x.KD1".
        return folder.File(name);
    }
    // Opens one file; the messages as "text" lines of the file's processor
    // and its children ("child: text").
    bool Open(const QString& fileName, QStringList& told)
    {
        auto messages = std::make_shared<TProcessUserMessagesStoreInMemory>(fileName);
        const bool ok = opening.AddFromFilename(fileName, messages.get(), -1, {}, controller.DstList());
        // The file's own messages come first and those of its children after them, in child order;
        // the expected lists depend on this.
        for (const TStoreUserMessage& m : messages->UserMessages())
            told << m.MessageText();
        for (int i = 0; i < messages->getChildProcessorCount(); ++i)
            for (const TStoreUserMessage& m : messages->getChildStore(i)->getUserMessages())
                told << messages->getChildStore(i)->getTitle() + QStringLiteral(": ") + m.MessageText();
        error = messages->hasStatus(QStringLiteral("error"));
        return ok;
    }
    // Puts a record straight into the list of open records, without going through a file.
    void OpenRecord(std::unique_ptr<TSpirometryRecordContainer> record)
    {
        // The description is read before the move, because the pointer is empty afterwards.
        const QString text = record->Locked().Description();
        controller.DstList().Add(text, std::move(record));
        controller.UpdateFiles();
    }

    TempFolder folder;
    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    // Refers to the controller, so it must stay declared after it: members are built in this order
    // and destroyed in reverse.
    TScopedFileController inPlace{controller};
    TRecordFileOpening opening;
    bool error = false;
    // Answers the patient question with every position, so three names give 0, 1, 2. The table of
    // cases needs this for the demographic file, which holds three patients.
    TScopedPatientChooser everyone{[](const QString&, const QString&, const QStringList& names) {
        TChosenPatients all(names.size());
        std::iota(all.begin(), all.end(), 0);
        return std::optional<TChosenPatients>(all);
    }};
};

// The cases share one controller and run in table order. The last opens the first file again and
// is refused only because the first case left its record open.
TEST_F(RecordFileOpeningTest, EachKindOfFileOpensByItsExtensionOrSaysWhyNot)
{
    const QString kxf = Save(QStringLiteral("rec.kxf"));
    Save(QStringLiteral("x.KD1"));
    Save(QStringLiteral("y.KDF"));
    // Puts a second item file of the same stem beside the first; opening "y.dif" must still give a
    // single record.
    QFile::copy(folder.File(QStringLiteral("y.KDF")), folder.File(QStringLiteral("y.kd1")));
    // A DIF file on its own, with no item file to go with it.
    folder.Write(QStringLiteral("z.DIF"), "HEADER:\r\n");
    folder.Write(QStringLiteral("Readings.csv"), "Date,PEF\r\n");
    folder.Write(QStringLiteral("notes.xls"), "not a record");
    // The pair is copied under new names with the same prefix and mixed case. Only the demographic
    // file is opened by the table; the messages expected from session lines show that its partner
    // is found from that name.
    QFile::copy(FixturePath(QStringLiteral("entry/mwd_Demographic.csv")),
        folder.File(QStringLiteral("a_demographic.CSV")));
    QFile::copy(
        FixturePath(QStringLiteral("entry/mwd_Sessions.csv")), folder.File(QStringLiteral("a_Sessions.csv")));

    // An item file's record takes the name of the ".KDF" file a save writes.
    const QString oldFormat = QStringLiteral("This is an old format Tarvo file (.KDF, .KD1). It will be "
                                             "converted to the new Tarvo format (.KXF) when it "
                                             "is saved.");
    // What one file is expected to give. Opens means that no error status is set, which still
    // allows messages, and Records is the growth of the list and not its length. An empty
    // FirstFile leaves out the check of the name.
    struct TCase
    {
        QString File;
        bool Opens;
        QStringList Told;
        int Records;
        QString FirstFile;
    };
    const TCase cases[] = {
        {kxf, true, {}, 1, kxf},
        {folder.File(QStringLiteral("x.KD1")), true, {oldFormat}, 1, folder.File(QStringLiteral("x.KDF"))},
        {folder.File(QStringLiteral("y.dif")), true, {oldFormat}, 1, folder.File(QStringLiteral("y.KDF"))},
        {folder.File(QStringLiteral("z.DIF")), false,
            {QStringLiteral("No corresponding KDF file for this DIF file.")}, 0, {}},
        {folder.File(QStringLiteral("Readings.csv")), false,
            {QStringLiteral("Tarvo can't convert this file")}, 0, {}},
        {folder.File(QStringLiteral("a_demographic.CSV")), true,
            {QStringLiteral("Reading found for unknown patient with ID: 9"),
                QStringLiteral("Bob Jones: Invalid reading found: 8,01/03/2024,20:00,abc,480")},
            3, {}},
        {folder.File(QStringLiteral("notes.xls")), false,
            {QStringLiteral("This type of file cannot be opened by Tarvo")}, 0, {}},
        {folder.File(QStringLiteral("gone.kxf")), false, {QStringLiteral("This file does not exist.")}, 0,
            {}},
        {kxf, false, {QStringLiteral("This record is already open")}, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // The list grows from case to case, so only the difference says what this file added.
        // After the demographic file it holds 1 + 1 + 1 + 3 = 6 records.
        const int before = controller.DstList().Count();
        QStringList told;
        const bool opened = Open(c.File, told);
        EXPECT_EQ(told, c.Told);
        EXPECT_EQ(controller.DstList().Count() - before, c.Records);
        EXPECT_EQ(error, !c.Opens);
        // The answer is checked only for files that must be refused; for the others the error
        // status and the record count decide.
        if (!c.Opens)
            EXPECT_FALSE(opened);
        if (!c.FirstFile.isEmpty()) {
            bool found = false;
            // Searches the whole list, so the check does not depend on where a new record is
            // placed.
            for (int i = 0; i < controller.DstList().Count(); ++i)
                found = found || controller.DstList().Record(i).Locked().Filename() == c.FirstFile;
            EXPECT_TRUE(found);
        }
    }
}

// A converter of three patients, each with a processor of its own, whose
// records are named p1, p2 and p3.
class TThreePatients : public TRecordFileOpening
{
public:
    // Ignores the file name, so a test can pass one that was never written.
    void OpenByExtension(
        const QString&, IProcessUserMessageNestable* messages, PlatformStringList& target) override
    {
        for (const char* name : {"p1", "p2", "p3"}) {
            // One child is made for each record and in the same order, so that child i speaks for
            // record i.
            messages->createChildProcessor(QString::fromLatin1(name));
            auto record =
                NewPatientRecord(QStringLiteral("Ann"), QString::fromLatin1(name), QString::fromLatin1(name));
            // A folder other than that of the records opened earlier, so the file names differ and
            // the clash must be found by the patient.
            record->Editable().SetFilename(
                QStringLiteral("/elsewhere/") + QString::fromLatin1(name) + ".kxf");
            target.AddObject(record->Locked().Description(), record.release());
        }
    }
};

TEST_F(RecordFileOpeningTest, PatientsOpenedAlreadyAreRefusedEachUnderItsOwnProcessor)
{
    const auto openAlready = [&](const char* name) {
        auto record =
            NewPatientRecord(QStringLiteral("Ann"), QString::fromLatin1(name), QString::fromLatin1(name));
        record->Editable().SetFilename(folder.File(QString::fromLatin1(name) + ".kxf"));
        OpenRecord(std::move(record));
    };
    openAlready("p1");
    openAlready("p2");
    TThreePatients converter;
    // Lists the children's messages first and the file's own last, so that told.last() is the
    // closing line about the whole file.
    const auto open = [&](QStringList& told) {
        auto messages = std::make_shared<TRecordingUserMessages>();
        const bool ok = converter.AddFromFilename(
            QStringLiteral("three.mdb"), messages.get(), -1, {}, controller.DstList());
        for (int i = 0; i < messages->getChildProcessorCount(); ++i)
            for (const QString& text : messages->Child(i).Texts())
                told << messages->Child(i).Title() + QStringLiteral(": ") + text;
        told << messages->Texts();
        error = messages->hasStatus(QStringLiteral("error"));
        return ok;
    };

    QStringList told;
    EXPECT_FALSE(open(told));
    // p1 and p2 are in the list already, so only p3 gets in. Each refusal stands under the child
    // of its own patient.
    EXPECT_EQ(told,
        QStringList({"p1: This record has already been opened", "p2: This record has already been opened",
            "Only 1 out of 3 patients opened from this file."}));
    // One patient did open, so this is no error, although the answer is false.
    EXPECT_FALSE(error);
    // Two opened beforehand plus p3.
    EXPECT_EQ(controller.DstList().Count(), 3);

    told.clear();
    // The same file again: p3 is now open as well, so nothing is left to add and the result
    // becomes an error.
    EXPECT_FALSE(open(told));
    EXPECT_EQ(told.last(), QStringLiteral("Nothing converted from this file."));
    EXPECT_TRUE(error);
    EXPECT_EQ(controller.DstList().Count(), 3);
}

// Presses Cancel while the first file is read.
class TCancelledBar : public IBatchWaitBar
{
public:
    void StartWait(int) override { }
    // False until the first step and true from then on, so the first file is always started.
    bool Cancelled() const override { return FSteps > 0; }
    void StepIt() override { ++FSteps; }
    void EndWait() override { ++Ended; }

    // Static because the bar is created and owned by the code under test, and the test has no
    // other way to learn that it was ended. It is shared by all bars, so it must be set to 0
    // before use.
    static inline int Ended = 0;

private:
    int FSteps = 0;
};

TEST_F(RecordFileOpeningTest, CancelOnTheWaitBarStopsAfterTheFileInHand)
{
    const QStringList files = {
        Save(QStringLiteral("a.kxf")), Save(QStringLiteral("b.kxf")), Save(QStringLiteral("c.kxf"))};
    TCancelledBar::Ended = 0;
    // Takes the place of the fixture's empty dialogs for the rest of this test and supplies a new
    // bar whenever one is asked for.
    const TScopedSessionDialogs bar{
        TSessionDialogs{.TakeWaitBar = [] { return std::make_unique<TCancelledBar>(); }}};
    auto messages = std::make_shared<TRecordingUserMessages>();

    // A cancel alone does not make the answer false, since the file that was read gave no message.
    EXPECT_TRUE(opening.AddFromFilenames(files, messages.get(), {}, {}, controller.DstList()));

    ASSERT_EQ(controller.DstList().Count(), 1);
    EXPECT_EQ(controller.DstList().Record(0).Locked().Filename(), files[0]);
    // The bar must be ended once even when the batch stops early.
    EXPECT_EQ(TCancelledBar::Ended, 1);
    // Files after the cancel do not get a child at all, so the messages name only what was tried.
    ASSERT_EQ(messages->getChildProcessorCount(), 1);
    EXPECT_EQ(messages->Child(0).Title(), files[0]);

    // A file that gives a message makes the answer false.
    EXPECT_FALSE(opening.AddFromFilenames(
        {folder.File(QStringLiteral("gone.kxf")), files[1]}, messages.get(), {}, {}, controller.DstList()));
}

TEST_F(RecordFileOpeningTest, AWorksheetOpensThroughTheBuiltInReaderUnlessNoSpreadsheetVersionIsSet)
{
    // The smallest sheet this test needs: a unit ID, a name and one row of numbers. The ID of the
    // record is the part after "Unit ID: ", as the last check shows.
    const QString sheet = folder.Write(QStringLiteral("meter.WK1"),
        TWk1Writer()
            .Label(1, 1, QStringLiteral("Unit ID: 12345"))
            .Label(3, 1, QStringLiteral("Ann Smith"))
            .Number(6, 1, 45352)
            .Number(6, 2, 0.5)
            .Number(6, 4, 0.05)
            .Number(6, 5, 4.1)
            .Number(6, 6, 6.5)
            .End());

    // With version 0 the sheet is refused before any record is added. The same file then opens
    // with version 1, so the option alone makes the difference.
    ProgramOptions().ExcelVersion = 0;
    QStringList told;
    EXPECT_FALSE(Open(sheet, told));
    EXPECT_EQ(told,
        QStringList{QStringLiteral("Unexpected Error: Unknown Excel Version, use \"Tools - Options\" to "
                                   "choose the correct version")});
    EXPECT_TRUE(error);
    EXPECT_EQ(controller.DstList().Count(), 0);

    ProgramOptions().ExcelVersion = 1;
    // Open only appends, so the message of the refused attempt has to go first.
    told.clear();
    EXPECT_TRUE(Open(sheet, told));
    EXPECT_TRUE(told.isEmpty());
    ASSERT_EQ(controller.DstList().Count(), 1);
    EXPECT_EQ(controller.DstList().Record(0).Locked().Demographic().ID(), QStringLiteral("12345"));
}

} // namespace
