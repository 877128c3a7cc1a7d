/*
 * Runs the question window with its All box, the store that remembers All answers, and the
 * overwrite check that asks through that window, without waiting for a user. A scoped handler
 * receives the form in place of the modal display, sets the box, clicks a button and returns the
 * form's result, so it must be installed before a question is asked. The form shares its All
 * answers with whoever holds the pointer from TAllChoices::Create; once no holder is left they are
 * forgotten. The overwrite tests add a scratch file and record the message boxes, so that answer,
 * messages and file contents can be compared.
 */
#include "foundation/ui/YesNoCancelAll.h"
#include "foundation/core/AllChoices.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/OverwriteCheck.h"
#include "foundation/ui/ShowModal.h"

#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>

namespace {

// The order matters: the values serve as indexes into the button array of TAnswerQuestions and
// into the list of All answers further down, so Cancel is 2 in both.
enum class TButton { Yes, No, Cancel };

// Answers every question with one button, "All" ticked or not, and counts the windows shown.
struct TAnswerQuestions
{
    int Shown = 0;
    QString LastText;
    QString LastCaption;
    // Declared last, so the counters exist before the handler can run and the handler is removed
    // before they are destroyed.
    TScopedShowModalHandler Handler;

    TAnswerQuestions(TButton button, bool all)
        : Handler([this, button, all](TVaskForm& shown) {
            // The cast to a reference throws std::bad_cast when another kind of form is shown, so
            // an unexpected window cannot pass as an answer.
            auto& form = dynamic_cast<TfYesNoCancelAll&>(shown);
            ++Shown;
            LastText = form.TextLabel->text();
            LastCaption = form.windowTitle();
            form.AllCheck->setChecked(all);
            QPushButton* buttons[] = {form.YesButton, form.NoButton, form.CancelButton};
            // click() does nothing on a disabled button. Ask allows both Cancel and Cancel for
            // all, which keeps the third button usable with the box ticked or not.
            buttons[int(button)]->click();
            return form.result();
        })
    { }
};

TDialogReturnType Ask(const QString& identifier, const QString& title = QString())
{
    TfYesNoCancelAll* form = TfYesNoCancelAll::CreateForm();
    const TDialogReturnType answer =
        form->ShowModal("Save the record?", rtYes, true, true, title, identifier);
    form->FreeForm();
    return answer;
}

TEST(YesNoCancelAll, AnAllAnswerLastsWhileABatchHoldsTheStoreWhateverTheCase)
{
    TAnswerQuestions answer(TButton::Yes, true);
    {
        // Holding this pointer is what keeps the answers: the first question shows a window, and
        // the two other spellings are answered from the store, leaving the count at 1.
        const TAllChoicesPtr batch = TAllChoices::Create();
        EXPECT_EQ(Ask("recordsaveoverwrite"), rtYes);
        EXPECT_EQ(Ask("RecordSaveOverwrite"), rtYes);
        EXPECT_EQ(Ask("RECORDSAVEOVERWRITE"), rtYes);
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(Ask("anotherquestion"), rtYes);
        EXPECT_EQ(answer.Shown, 2);
    }
    EXPECT_EQ(Ask("recordsaveoverwrite"), rtYes);
    EXPECT_EQ(answer.Shown, 3) << "released with the batch";
    EXPECT_EQ(Ask("recordsaveoverwrite"), rtYes);
    EXPECT_EQ(answer.Shown, 4) << "with no batch the answer is forgotten at once";
}

TEST(YesNoCancelAll, EachAllAnswerIsRememberedAsItsSingleAnswer)
{
    struct TCase
    {
        TButton Button;
        TDialogReturnType Expected;
        bool CancelAll;
    };
    for (const TCase& c : {TCase{TButton::Yes, rtYes, false}, TCase{TButton::No, rtNo, false},
             TCase{TButton::Cancel, rtCancel, true}}) {
        TAnswerQuestions answer(c.Button, true);
        // A new store for each case, so the answer kept for "q" in the previous round cannot
        // answer this one.
        const TAllChoicesPtr batch = TAllChoices::Create();
        EXPECT_EQ(Ask("q"), c.Expected);
        EXPECT_EQ(Ask("q"), c.Expected);
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(batch->CancelAll(), c.CancelAll);
        const TDialogReturnType all[] = {rtYesAll, rtNoAll, rtCancelAll};
        // The store keeps the All form of the answer, such as rtNoAll, while Ask returns the plain
        // rtNo. The capital Q finds the entry made under "q".
        EXPECT_EQ(batch->getAllChoice("Q").AllChoice(), all[int(c.Button)]);
    }
}

TEST(YesNoCancelAll, SingleAnswersAndEmptyIdentifiersRememberNothing)
{
    const TAllChoicesPtr batch = TAllChoices::Create();
    {
        TAnswerQuestions answer(TButton::No, false);
        EXPECT_EQ(Ask("q"), rtNo);
        EXPECT_EQ(Ask("q"), rtNo);
        EXPECT_EQ(answer.Shown, 2);
    }
    int shown = 0;
    // Starts as true so that the check below fails if the handler never runs.
    bool allEnabled = true;
    TScopedShowModalHandler answer([&](TVaskForm& window) {
        auto& form = dynamic_cast<TfYesNoCancelAll&>(window);
        ++shown;
        allEnabled = form.AllCheck->isEnabled();
        // setChecked works on a disabled box too, so the form returns with All ticked and still
        // nothing may be kept under an empty identifier.
        form.AllCheck->setChecked(true);
        form.YesButton->click();
        return form.result();
    });
    EXPECT_EQ(Ask(""), rtYes);
    EXPECT_EQ(Ask(""), rtYes);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(allEnabled);
    EXPECT_FALSE(batch->getAllChoice("").AllChoiceMade());
}

TEST(YesNoCancelAll, ALaterSingleAnswerNeverTakesBackAnAllAnswer)
{
    const TAllChoicesPtr batch = TAllChoices::Create();
    TAllChoice& choice = batch->getAllChoice("q");
    EXPECT_FALSE(choice.AllChoiceMade());
    choice.SetAllChoice(rtNoAll);
    choice.SetAllChoice(rtYes);
    EXPECT_TRUE(choice.AllChoiceMade());
    batch->removeAllChoice("Q");
    // Asks the store again instead of using choice, whose entry was removed under the other case
    // of its name.
    EXPECT_FALSE(batch->getAllChoice("q").AllChoiceMade());
}

TEST(YesNoCancelAll, AQuestionWithoutATitleKeepsTheLastCaption)
{
    TfYesNoCancelAll* old = TfYesNoCancelAll::CreateForm();
    // FreeForm lets the caption carry over to the next question, so the form is really destroyed
    // here to drop a title set by an earlier test.
    old->ActuallyFreeForm();
    TAnswerQuestions answer(TButton::No, false);
    Ask("");
    EXPECT_EQ(answer.LastCaption, "Tarvo Quillance");
    Ask("", "Save records");
    Ask("");
    EXPECT_EQ(answer.LastCaption, "Save records");
}

TEST(YesNoCancelAll, CancelIsEnabledByItsRuleAndInitialChoosesTheDefault)
{
    struct TCase
    {
        bool AllowCancel, AllowCancelAll;
        TDialogReturnType Initial;
        bool EnabledUnticked, EnabledTicked;
    };
    // Cancel needs AllowCancel in both states, and AllowCancelAll as well once All is ticked: with
    // true and false it is enabled unticked and disabled ticked.
    const TCase cases[] = {
        {false, true, rtYes, false, false},
        {true, false, rtNo, true, false},
        {true, true, rtNoAll, true, true},
    };
    for (const TCase& c : cases) {
        bool unticked = false, ticked = false, tickedAtStart = false;
        QPushButton* defaultButton = nullptr;
        TScopedShowModalHandler answer([&](TVaskForm& shown) {
            auto& form = dynamic_cast<TfYesNoCancelAll&>(shown);
            tickedAtStart = form.AllCheck->isChecked();
            for (QPushButton* b : {form.YesButton, form.NoButton, form.CancelButton})
                if (b->isDefault())
                    defaultButton = b;
            // An initial rtNoAll opens with the box ticked. Clearing it first makes the click
            // below tick it in each case instead of clearing it in the third.
            form.AllCheck->setChecked(false);
            unticked = form.CancelButton->isEnabled();
            form.AllCheck->click();
            ticked = form.CancelButton->isEnabled();
            form.NoButton->click();
            return form.result();
        });
        TfYesNoCancelAll* form = TfYesNoCancelAll::CreateForm();
        // The identifier must not be empty, or the All box is disabled and its click does nothing.
        // No store is held, so the No for all given here does not answer the next case.
        form->ShowModal("Go on?", c.Initial, c.AllowCancel, c.AllowCancelAll, "", "cancelrule");
        EXPECT_EQ(unticked, c.EnabledUnticked);
        EXPECT_EQ(ticked, c.EnabledTicked);
        EXPECT_EQ(tickedAtStart, c.Initial == rtNoAll);
        // Compared before FreeForm, while the form's buttons can still be relied on.
        // BasicReturnType turns rtNoAll into rtNo, so the third case expects the No button.
        EXPECT_EQ(defaultButton, BasicReturnType(c.Initial) == rtNo ? form->NoButton : form->YesButton);
        form->FreeForm();
    }
}

// The overwrite check, with its question answered by a button and its messages recorded.
class OverwriteCheckTest : public testing::Test
{
protected:
    TempFolder folder;
    // Uses folder in its initializer, so it must stay declared after it.
    QString file = folder.Write("A1.kxf", "old record");
    QStringList messages;
    TScopedMessageBoxHandler recordMessages{[this](const QString&, const QString& text, uint32_t) {
        messages.append(text);
        return IDOK;
    }};

    // An unreadable or deleted file gives an empty array, which fails the comparison with "old
    // record".
    QByteArray Contents() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(OverwriteCheckTest, AMissingFileIsWrittenWithoutAQuestion)
{
    // The handler would answer No, so a question shown by mistake would change the result as well
    // as the count.
    TAnswerQuestions answer(TButton::No, false);
    EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(1, folder.File("new.kxf"), true, false, "id"), rtYes);
    EXPECT_EQ(answer.Shown, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OverwriteCheckTest, KeepModeRefusesAndSaysSoWhenAsked)
{
    TAnswerQuestions answer(TButton::Yes, false);
    // Mode 0 refuses either way; the third argument decides whether the refusal is also reported.
    EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(0, file, false, false, ""), rtNo);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(0, file, true, false, ""), rtNo);
    EXPECT_EQ(messages, QStringList{file + " already exists and will not be overwritten"});
    EXPECT_EQ(answer.Shown, 0);
    EXPECT_EQ(Contents(), "old record");
}

TEST_F(OverwriteCheckTest, AskModeAnswersAsTheUserDoesAndDeletesNothing)
{
    struct TCase
    {
        TButton Button;
        TDialogReturnType Expected;
    };
    for (const TCase& c :
        {TCase{TButton::Yes, rtYes}, TCase{TButton::No, rtNo}, TCase{TButton::Cancel, rtCancel}}) {
        TAnswerQuestions answer(c.Button, false);
        EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(1, file, true, true, ""), c.Expected);
        EXPECT_EQ(GlobalOverwriteCheck().OverwriteResult, c.Expected);
        EXPECT_EQ(answer.LastText, file + " already exists, Overwrite?");
        EXPECT_EQ(Contents(), "old record");
    }
    EXPECT_TRUE(messages.isEmpty()) << "no message after a question";
}

TEST_F(OverwriteCheckTest, AReadOnlyFileAnsweredYesIsMadeWritableAndKeptUntilReplaced)
{
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    TAnswerQuestions answer(TButton::Yes, false);
    ASSERT_EQ(GlobalOverwriteCheck().CanOverwrite(1, file, true, false, "recordsaveoverwrite"), rtYes);
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);
    EXPECT_EQ(Contents(), "old record");

    // The writer replaces the file atomically: a write that fails leaves the old one whole.
    QSaveFile failing(file);
    // QSaveFile refuses to open over a file that is not writable, so this also depends on the
    // permission restored above. The bytes go to a temporary file until commit.
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    failing.write("half a rec");
    // After this, commit discards the temporary file and returns false, leaving the old record
    // untouched.
    failing.cancelWriting();
    EXPECT_FALSE(failing.commit());
    EXPECT_EQ(Contents(), "old record");
}

TEST_F(OverwriteCheckTest, OverwriteModeAnswersYesWithoutAQuestion)
{
    TAnswerQuestions answer(TButton::No, false);
    EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(2, file, true, false, ""), rtYes);
    EXPECT_EQ(answer.Shown, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OverwriteCheckTest, SomethingThatCannotBeReplacedIsRefusedWithAMessage)
{
    const QString taken = folder.File("taken.kxf");
    // A folder with the file's name exists but cannot be replaced as a file, so both the Yes in
    // mode 1 and the unasked mode 2 end in rtNo.
    ASSERT_TRUE(QDir(folder.Path()).mkdir("taken.kxf"));
    for (uint8_t mode : {uint8_t(1), uint8_t(2)}) {
        messages.clear();
        TAnswerQuestions answer(TButton::Yes, false);
        // The message is expected although the third argument is false, unlike the refusal in mode
        // 0.
        EXPECT_EQ(GlobalOverwriteCheck().CanOverwrite(mode, taken, false, false, ""), rtNo);
        EXPECT_EQ(
            messages, QStringList{taken + " could not be overwritten, check that it is not already open"});
    }
}

} // namespace
