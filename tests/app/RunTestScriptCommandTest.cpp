/*
 * Runs small script files through the command and checks what the user gets to see. Two scoped
 * handlers answer the message box and the modal window, so nothing waits for input, and they
 * record the state at that moment. The expected course is that the memo is visible while the
 * result box is up, is then shown modally once with the output, and is hidden at the end.
 */
#include "app/RunTestScriptCommand.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ResultsWindows.h"
#include "foundation/ui/ShowModal.h"
#include "tests/support/TempFolder.h"
#include "tests/testscript/FakeCallEngine.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

struct TShown
{
    QStringList Boxes;
    QString MemoTitle;
    QStringList MemoLines;
    // Tells whether the memo was already on screen when the result box came up.
    bool MemoVisibleDuringBox = false;
    int Modals = 0;
};

} // namespace

TEST(RunTestScriptCommand, RunsTheChosenScriptIntoTheMemoWindow)
{
    TempFolder folder;
    // REM gives no output, so "ok" is the one line expected in the memo. In the failing script the
    // output of the line before the error must stay, followed by the error text.
    const QString passing = folder.Write(QStringLiteral("pass.kts"), "REM a\r\nECHO ok");
    const QString failing = folder.Write(QStringLiteral("fail.kts"), "ECHO before\r\nBAD");
    struct Case
    {
        QString script;
        QString box;
        QStringList lines;
    };
    const Case cases[] = {
        {passing, QStringLiteral("Tests run successfully."), {QStringLiteral("ok")}},
        {failing, QStringLiteral("One or more tests failed."),
            {QStringLiteral("before"),
                QStringLiteral("Error performing test \"BAD\": Quoted argument 1 not found in the line")}},
    };
    for (const Case& c : cases) {
        TShown shown;
        TFrmMemo* memo = nullptr;
        TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
            shown.Boxes << text;
            // The handler receives just the texts of the box, so it looks for the visible memo
            // among the top-level windows. A memo that is hidden at this point leaves the pointer
            // null.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TFrmMemo*>(widget); form && form->isVisible())
                    memo = form;
            shown.MemoVisibleDuringBox = memo != nullptr;
            return IDOK;
        });
        TScopedShowModalHandler modal([&](TVaskForm& form) {
            ++shown.Modals;
            // A cast to a reference throws if some other form is shown, so a wrong window can't
            // pass unnoticed.
            auto& frm = dynamic_cast<TFrmMemo&>(form);
            shown.MemoTitle = frm.windowTitle();
            shown.MemoLines = frm.Lines();
            return int(QDialog::Accepted);
        });
        TFakeCallEngine engine;
        RunTestScriptCommand(engine, [&] { return c.script; });
        EXPECT_EQ(shown.Boxes, QStringList({c.box}));
        EXPECT_TRUE(shown.MemoVisibleDuringBox);
        EXPECT_EQ(shown.Modals, 1);
        EXPECT_EQ(shown.MemoTitle, QStringLiteral("Results of running test script"));
        EXPECT_EQ(shown.MemoLines, c.lines);
        // The pointer was taken during the box and is used after the command has returned, which
        // relies on the memo form being hidden and not deleted.
        ASSERT_NE(memo, nullptr);
        EXPECT_FALSE(memo->isVisible());
    }
}

TEST(RunTestScriptCommand, CancellingTheChoiceRunsNothing)
{
    int boxes = 0;
    int modals = 0;
    TScopedMessageBoxHandler boxHandler(
        [&](const QString&, const QString&, uint32_t) { return ++boxes, IDOK; });
    TScopedShowModalHandler modal([&](TVaskForm&) { return ++modals, int(QDialog::Rejected); });
    TFakeCallEngine engine;
    // The null string is what a cancelled choice hands to the command; neither window may appear
    // after it.
    RunTestScriptCommand(engine, [] { return QString(); });
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(modals, 0);
}
