/*
 * Saves records into a temporary folder and checks the file name, the bytes written, the questions
 * asked and the record's modified flag afterwards. Scoped handlers replace the user: a
 * TScopedFileDialogRunner answers the file dialog and TAnswerQuestions answers the overwrite
 * question. The fixture supplies the folder, private settings and the shared dialogs, and its
 * Record and Files helpers set up a record and list what ended up on disk.
 */
#include "windows/base/LocalRecordSave.h"
#include "foundation/core/AllChoices.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/YesNoCancelAll.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "windows/base/GlobalFileDialogs.h"

#include "tests/support/OwnSettings.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// A file that cannot be opened reads as empty, so a missing file fails the startsWith checks below
// instead of stopping the test.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every overwrite question with Yes or No, "All" ticked or not, and keeps the questions.
struct TAnswerQuestions
{
    // Declared before Handler, so the list exists before the handler can run and is destroyed
    // after it.
    QStringList Asked;
    TScopedShowModalHandler Handler;

    // The handler captures this, so the object must stay where it was built for as long as it is
    // in use.
    TAnswerQuestions(bool yes, bool all)
        : Handler([this, yes, all](TVaskForm& shown) {
            // The cast to a reference throws if any other form is shown, so an unexpected dialog
            // cannot be answered by mistake.
            auto& form = dynamic_cast<TfYesNoCancelAll&>(shown);
            Asked.append(form.TextLabel->text());
            // Ticked before the click, because the click gives the answer and the form's result is
            // read right after it.
            form.AllCheck->setChecked(all);
            (yes ? form.YesButton : form.NoButton)->click();
            return form.result();
        })
    { }
};

class LocalRecordSaveTest : public ::testing::Test
{
protected:
    // The members are complete when this body runs, so the folder already has its path and the
    // private settings are in place before the option changes.
    LocalRecordSaveTest() { ProgramOptions().DefaultDirectory = records.Path() + "/"; }

    // A modified record named name (none when empty), to be checked before overwriting or not.
    std::unique_ptr<TSpirometryRecordContainer> Record(const QString& name, bool checkOverwrite)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        record->Editable().AddEvent(45000.25, oeWakeUp);
        if (!name.isEmpty())
            record->Editable().SetFilename(name);
        record->Editable().SetCheckOverwrite(checkOverwrite);
        // Set last, so the flag is true whatever the calls above do to it.
        record->Editable().SetModified(true);
        return record;
    }

    // Sorted by name, so the expected lists in the tests must be in that order too.
    QStringList Files() const { return QDir(records.Path()).entryList(QDir::Files, QDir::Name); }

    TempFolder records;
    TOwnSettings settings;
    TGlobalFileDialogs dialogs;
};

} // namespace

TEST_F(LocalRecordSaveTest, ARecordWithoutANameIsOfferedTheNextNumberAndSavedAsKxf)
{
    records.Write("A1.KDF", "old format");
    QString proposed;
    const TScopedFileDialogRunner chooser([&](QFileDialog& dialog) {
        // value(0) gives an empty string when nothing is selected, where an index would be out of
        // range.
        proposed = dialog.selectedFiles().value(0);
        dialog.selectFile(records.File("letter.txt"));
        return true;
    });
    const TAnswerQuestions none(true, false);
    auto record = Record("", false);
    TRecordingUserMessages messages;

    SaveSpirometryRecord(*record, &messages, false);
    // A1.KDF uses up number 1 although its extension differs, so the proposal is A2 and not A1.
    EXPECT_EQ(proposed, records.File("A2.kxf"));
    // The chosen letter.txt loses its extension: both the record's name and the file become
    // letter.kxf.
    EXPECT_EQ(record->Locked().Filename(), records.File("letter.kxf"));
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_TRUE(Bytes(records.File("letter.kxf")).startsWith("<?xml"));
    EXPECT_EQ(Files(), QStringList({"A1.KDF", "letter.kxf"}));
    EXPECT_TRUE(none.Asked.isEmpty());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(LocalRecordSaveTest, ACancelledDialogWritesNothing)
{
    const TScopedFileDialogRunner cancel([](QFileDialog&) { return false; });
    auto record = Record("", false);
    EXPECT_FALSE(SaveRecordToLocalFile(*record));
    EXPECT_EQ(record->Locked().Filename(), "");
    EXPECT_TRUE(record->Locked().Modified());
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(LocalRecordSaveTest, OtherExtensionsBecomeKxfAndAnExistingFileIsAskedFor)
{
    const TScopedFileDialogRunner noDialog([](QFileDialog&) -> bool {
        ADD_FAILURE() << "a named record needs no dialog";
        return false;
    });
    records.Write("r.kxf", "old");
    const TAnswerQuestions yes(true, false);

    auto fresh = Record(records.File("fresh.KDF"), false);
    EXPECT_TRUE(SaveRecordToLocalFile(*fresh));
    EXPECT_EQ(fresh->Locked().Filename(), records.File("fresh.kxf"));
    EXPECT_TRUE(yes.Asked.isEmpty());

    // The record does not ask for an overwrite check, yet the question comes: r.KDF turns into
    // r.kxf, a name the record did not have, and that file exists.
    auto old = Record(records.File("r.KDF"), false);
    EXPECT_TRUE(SaveRecordToLocalFile(*old));
    EXPECT_EQ(yes.Asked, QStringList({records.File("r.kxf") + " already exists, Overwrite?"}));
    EXPECT_TRUE(Bytes(records.File("r.kxf")).startsWith("<?xml"));
    EXPECT_FALSE(old->Locked().Modified());

    // Saved again under its own name, it is written without a question.
    old->Editable().SetModified(true);
    EXPECT_TRUE(SaveRecordToLocalFile(*old));
    EXPECT_EQ(yes.Asked.size(), 1);
    EXPECT_EQ(Files(), QStringList({"fresh.kxf", "r.kxf"}));
}

TEST_F(LocalRecordSaveTest, AFileInAnotherLetterCaseIsReplacedInPlace)
{
    records.Write("A1.KXF", "old");
    const TAnswerQuestions yes(true, false);
    auto record = Record(records.File("A1.KXF"), false);
    EXPECT_TRUE(SaveRecordToLocalFile(*record));
    // The question names the file as it is spelled on disk, with the capital extension.
    EXPECT_EQ(yes.Asked, QStringList({records.File("A1.KXF") + " already exists, Overwrite?"}));
    // A single entry shows that no A1.kxf was written beside the old file, which a case-sensitive
    // file system would allow.
    EXPECT_EQ(Files(), QStringList({"A1.KXF"}));
    EXPECT_TRUE(Bytes(records.File("A1.KXF")).startsWith("<?xml"));
}

TEST_F(LocalRecordSaveTest, YesToAllLastsForTheBatch)
{
    const TAnswerQuestions yesToAll(true, true);
    // Held for the whole loop, so the "All" given for r1.kxf also covers r2.kxf and r3.kxf: three
    // overwrites, one question.
    const TAllChoicesPtr batch = TAllChoices::Create();
    for (const char* name : {"r1.kxf", "r2.kxf", "r3.kxf"}) {
        records.Write(name, "old");
        auto record = Record(records.File(name), true);
        EXPECT_TRUE(SaveRecordToLocalFile(*record)) << name;
        EXPECT_TRUE(Bytes(records.File(name)).startsWith("<?xml")) << name;
    }
    EXPECT_EQ(yesToAll.Asked.size(), 1);
}

TEST_F(LocalRecordSaveTest, DecliningLeavesTheFileAndTheRecordAsTheyWere)
{
    // The line ending and the control character would show up any rewriting of the file, even one
    // that kept the readable text.
    const QByteArray old = "old record \r\n\x01";
    records.Write("r.kxf", old);
    const TAnswerQuestions no(false, false);
    auto record = Record(records.File("r.kxf"), true);
    EXPECT_FALSE(SaveRecordToLocalFile(*record));
    EXPECT_EQ(no.Asked.size(), 1);
    EXPECT_EQ(Bytes(records.File("r.kxf")), old);
    EXPECT_TRUE(record->Locked().Modified());
}

TEST_F(LocalRecordSaveTest, WriteErrorsPassToTheCaller)
{
    // The folder "missing" is never created, so the file cannot be opened for writing; the record
    // must stay modified so that it can be saved again.
    auto record = Record(records.File("missing/r.kxf"), false);
    EXPECT_ANY_THROW(SaveRecordToLocalFile(*record));
    EXPECT_TRUE(record->Locked().Modified());
}
