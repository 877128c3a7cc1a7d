#pragma once

#include "foundation/core/ProcessUserMessage.h"

class QPlainTextEdit;

// Appends each message to a memo that the caller owns and keeps alive: one
// line per non-empty text (caption, message text, address), each the prefix
// followed by the text. The memo then takes the focus with the caret after
// its last character, so the newest line is in view, and repaints at once.
class TProcessMessageInMemo : public TProcessUserMessage
{
public:
    TProcessMessageInMemo(QPlainTextEdit& memo, const QString& prepend);

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;

private:
    QString FPrepend;
    QPlainTextEdit& FMemo;
};
