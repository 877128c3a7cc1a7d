/*
 * These tests check two ways of showing user messages in widgets. The popup sink hands each
 * message to a message box function, which the tests replace for the length of a scope and use to
 * record what arrives. The memo sink appends lines to a QPlainTextEdit, and the test reads them
 * back together with the caret, selection and focus.
 */
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/UserMessageAddToMemo.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

QStringList MemoLines(const QPlainTextEdit& memo)
{
    QStringList lines;
    // In a plain text document each line is one block, so walking the blocks yields the lines
    // without any splitting.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

} // namespace

TEST(UserMessagePopupTest, ShowsEachMessageWithTheApplicationNameForAnEmptyCaption)
{
    // Each entry pairs the message with the flag that says whether a Cancel button was asked for.
    std::vector<std::pair<RecordedUserMessage, bool>> shown;
    TScopedMessageAndUrlBox box(
        [&](const QString& caption, const QString& message, const QString& url, bool cancel) {
            shown.push_back({{caption, message, url}, cancel});
            return 1;
        });
    const QString previousName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Tarvo Test Run");

    TProcessMessageInPopup popup;
    popup.processUserMessage("", "Line 3 is not a number.", "http://help/a_b");
    popup.processUserMessage("Server", "Refused.", "");
    // The display name belongs to the whole application, so it is put back before the first
    // ASSERT, which could otherwise leave the test early with the name still changed.
    QGuiApplication::setApplicationDisplayName(previousName);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first,
        (RecordedUserMessage{"Tarvo Test Run", "Line 3 is not a number.", "http://help/a_b"}));
    EXPECT_FALSE(shown[0].second) << "the popup offers no Cancel";
    EXPECT_EQ(shown[1].first, (RecordedUserMessage{"Server", "Refused.", ""}));
}

TEST(UserMessagePopupTest, TheScopedBoxRestoresTheOneItReplaced)
{
    int outerCalls = 0;
    TScopedMessageAndUrlBox outer(
        [&](const QString&, const QString&, const QString&, bool) { return ++outerCalls; });
    {
        TScopedMessageAndUrlBox inner([](const QString&, const QString&, const QString&, bool) { return 2; });
        EXPECT_EQ(ShowMessageAndUrlBox("c", "m", "u", true), 2);
    }
    // The outer box returns its own call count, so a 1 shows both that it is back in place and
    // that the inner call did not reach it.
    EXPECT_EQ(ShowMessageAndUrlBox("c", "m", "u", true), 1);
    EXPECT_EQ(outerCalls, 1);
}

TEST(UserMessageMemoTest, AppendsPrefixedLinesAndLeavesTheCaretAtTheEnd)
{
    QPlainTextEdit memo;
    memo.setPlainText("Started.");
    memo.show();
    memo.activateWindow();
    // A widget has keyboard focus only while its window is active, so the focus check below
    // depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
    memo.clearFocus();
    // Starting without focus and with all text selected is the hard case: "Started." must survive,
    // the selection must go, and the sink must take the focus itself.
    memo.selectAll();

    TProcessMessageInMemo sink(memo, "  ");
    sink.processUserMessage("caption", "", "http://help/x");

    EXPECT_EQ(MemoLines(memo), (QStringList{"Started.", "  caption", "  http://help/x"}));
    EXPECT_FALSE(memo.textCursor().hasSelection());
    // characterCount() includes the closing paragraph separator, so the last caret position is one
    // less.
    EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1);
    EXPECT_TRUE(memo.hasFocus());

    // A message with all parts empty adds no line, not even one holding just the prefix.
    sink.processUserMessage("", "", "");
    EXPECT_EQ(memo.blockCount(), 3);
}
