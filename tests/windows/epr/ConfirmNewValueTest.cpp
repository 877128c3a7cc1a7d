/*
 * Tests the dialog that asks what to do with an entered value: take an existing spelling, accept
 * it as new, or remove it. Ask opens the dialog on the fixture's jobs and lets a test act on it
 * from a modal handler, then gathers the returned value and the two flags. The tests cover values
 * with and without similar entries, the ways of leaving, and what a reused dialog forgets.
 */
#include "tests/epr/EprModuleFixture.h"

#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "windows/epr/ConfirmNewValue.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

QStringList Items(const TVaskListBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items.append(list.item(i)->text());
    return items;
}

// Both flags start as true, so a false in an answer must have been written by ConfirmValue.
struct TAnswer
{
    QString Value;
    bool Quit = true;
    bool Removed = true;
};

} // namespace

// The jobs table of the fixture holds "Baker", "Welder" and "Müller".
class ConfirmNewValueTest : public EprModuleTest
{
protected:
    void SetUp() override
    {
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // module would be opened all the same.
        if (IsSkipped())
            return;
        Module->OpenAllEPR();
    }

    // Asks about the value, the user acting through `act` on the shown dialog.
    TAnswer Ask(const QString& value, bool allowRemove, const std::function<void(TfConfirmNewValue&)>& act)
    {
        const TScopedShowModalHandler handler([&](TVaskForm& form) {
            auto& dialog = dynamic_cast<TfConfirmNewValue&>(form);
            dialog.show();
            act(dialog);
            dialog.hide();
            return dialog.result();
        });
        TFormLease<TfConfirmNewValue> form;
        TAnswer answer;
        answer.Value = form->ConfirmValue(
            value, QStringLiteral("job"), Module->dsJobsConstrain, answer.Quit, allowRemove, answer.Removed);
        return answer;
    }

    // Sends a mouse click to the middle of the row. The item rectangle is in viewport coordinates,
    // so the event goes to the viewport and not to the list itself.
    static void ClickItem(TfConfirmNewValue& dialog, int row)
    {
        TVaskListBox* list = dialog.clbValues;
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(ConfirmNewValueTest, ASimilarValueListsOnlyTheSimilarEntriesAndConfirmsTheOneChosen)
{
    const TAnswer answer = Ask(QStringLiteral("Bakker"), false, [](TfConfirmNewValue& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Confirm new job"));
        EXPECT_EQ(
            dialog.rbExisting->text(), QStringLiteral("This is a different spelling of an existing job"));
        EXPECT_EQ(dialog.rbNew->text(), QStringLiteral("This is a new job"));
        EXPECT_EQ(dialog.edtValue->text(), QStringLiteral("Bakker"));
        EXPECT_TRUE(dialog.rbSimilarItems->isChecked());
        EXPECT_EQ(Items(*dialog.clbValues), QStringList{"Baker"});
        // None of the three choices is made in advance, which is why Confirm starts out disabled.
        EXPECT_FALSE(
            dialog.rbExisting->isChecked() || dialog.rbNew->isChecked() || dialog.rbRemove->isChecked());
        // Removal is not offered for single values.
        EXPECT_FALSE(dialog.rbRemove->isVisible());

        EXPECT_FALSE(dialog.btnConfirm->isEnabled());
        // An existing spelling needs a chosen entry as well, whereas New is enough by itself.
        dialog.rbExisting->click();
        EXPECT_FALSE(dialog.btnConfirm->isEnabled()) << "nothing selected yet";
        dialog.rbNew->click();
        EXPECT_TRUE(dialog.btnConfirm->isEnabled());
        // Clicking an entry chooses the existing spelling.
        ClickItem(dialog, 0);
        EXPECT_TRUE(dialog.rbExisting->isChecked());
        EXPECT_TRUE(dialog.btnConfirm->isEnabled());
        dialog.btnConfirm->click();
    });
    EXPECT_EQ(answer.Value, QStringLiteral("Baker"));
    EXPECT_FALSE(answer.Quit);
    EXPECT_FALSE(answer.Removed);
}

TEST_F(ConfirmNewValueTest, AValueWithoutSimilarEntriesShowsAllItemsAndMayBeRemoved)
{
    const TAnswer answer = Ask(QStringLiteral("Xylophonist"), true, [](TfConfirmNewValue& dialog) {
        EXPECT_TRUE(dialog.rbAllItems->isChecked());
        // No job resembles Xylophonist, so the dialog starts on the full list, sorted with Müller
        // between Baker and Welder.
        EXPECT_EQ(Items(*dialog.clbValues), (QStringList{"Baker", "Müller", "Welder"}));
        EXPECT_TRUE(dialog.rbRemove->isVisible());
        EXPECT_EQ(dialog.rbRemove->text(), QStringLiteral("Remove this job"));
        // Back to the similar items: none.
        dialog.rbSimilarItems->click();
        EXPECT_EQ(dialog.clbValues->count(), 0);
        dialog.rbRemove->click();
        dialog.btnConfirm->click();
    });
    // Removing is answered with an empty value plus the Removed flag, and does not count as
    // quitting.
    EXPECT_EQ(answer.Value, QString());
    EXPECT_TRUE(answer.Removed);
    EXPECT_FALSE(answer.Quit);
}

TEST_F(ConfirmNewValueTest, ANewValueIsAnsweredAsItIs)
{
    // Welderr is close to Welder, yet choosing New returns it with the spelling as typed.
    const TAnswer answer = Ask(QStringLiteral("Welderr"), false, [](TfConfirmNewValue& dialog) {
        dialog.rbNew->click();
        dialog.btnConfirm->click();
    });
    EXPECT_EQ(answer.Value, QStringLiteral("Welderr"));
    EXPECT_FALSE(answer.Quit);
}

TEST_F(ConfirmNewValueTest, CancelAndEscapeQuitButACloseByTheFrameAnswersTheValue)
{
    const TAnswer cancelled =
        Ask(QStringLiteral("Baker2"), false, [](TfConfirmNewValue& dialog) { dialog.Button2->click(); });
    EXPECT_TRUE(cancelled.Quit);
    const TAnswer escaped = Ask(QStringLiteral("Baker2"), false,
        [](TfConfirmNewValue& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_TRUE(escaped.Quit);

    // Closing the window makes no choice: the value comes back unchanged and Quit is false, unlike
    // after Button2 or Escape.
    const TAnswer closed =
        Ask(QStringLiteral("Baker2"), false, [](TfConfirmNewValue& dialog) { dialog.close(); });
    EXPECT_EQ(closed.Value, QStringLiteral("Baker2"));
    EXPECT_FALSE(closed.Quit);
    EXPECT_FALSE(closed.Removed);
}

TEST_F(ConfirmNewValueTest, TheReusedDialogKeepsNothingOfThePreviousValue)
{
    // Leaves the dialog with Remove chosen and the full list showing, the state that the second
    // Ask must not find. The lease ends with the first Ask, so the form can be handed out again.
    Ask(QStringLiteral("Xylophonist"), true, [](TfConfirmNewValue& dialog) {
        dialog.rbRemove->click();
        dialog.btnConfirm->click();
    });
    Ask(QStringLiteral("Weldder"), false, [](TfConfirmNewValue& dialog) {
        EXPECT_TRUE(dialog.rbSimilarItems->isChecked());
        EXPECT_EQ(Items(*dialog.clbValues), QStringList{"Welder"});
        EXPECT_FALSE(dialog.rbRemove->isChecked() || dialog.rbRemove->isVisible());
        dialog.Button2->click();
    });
}
