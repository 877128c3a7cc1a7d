/*
 * Writes the non-empty texts to the memo in the order caption, message, address.
 */
#include "foundation/ui/UserMessageAddToMemo.h"

#include <QPlainTextEdit>
#include <QTextCursor>

TProcessMessageInMemo::TProcessMessageInMemo(QPlainTextEdit& memo, const QString& prepend)
    : FPrepend(prepend)
    , FMemo(memo)
{ }

void TProcessMessageInMemo::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    // The prefix is added once per text, so a text of several lines has it on its first line only.
    for (const QString* text : {&caption, &messagetext, &url})
        if (!text->isEmpty())
            FMemo.appendPlainText(FPrepend + *text);
    FMemo.setFocus();
    FMemo.moveCursor(QTextCursor::End);
    FMemo.repaint();
}
