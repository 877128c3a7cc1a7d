#include "foundation/ui/MessageAndUrlBox.h"

#include <QMessageBox>

#include <utility>

namespace {

// The standard box: the message with the address as plain text under it.
int StandardMessageAndUrlBox(
    const QString& caption, const QString& message, const QString& url, bool showcancel)
{
    QMessageBox box(QMessageBox::NoIcon, caption, message,
        showcancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(url);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(showcancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? 1 : 2;
}

MessageAndUrlBox& CurrentBox()
{
    static MessageAndUrlBox box = StandardMessageAndUrlBox;
    return box;
}

} // namespace

int ShowMessageAndUrlBox(const QString& caption, const QString& message, const QString& url, bool showcancel)
{
    // A copy, so a handler may replace itself while it runs.
    const MessageAndUrlBox box = CurrentBox();
    return box(caption, message, url, showcancel);
}

MessageAndUrlBox ReplaceMessageAndUrlBox(MessageAndUrlBox box)
{
    if (!box)
        box = StandardMessageAndUrlBox;
    return std::exchange(CurrentBox(), std::move(box));
}

ScopedMessageAndUrlBox::ScopedMessageAndUrlBox(MessageAndUrlBox box)
    : FPrevious(ReplaceMessageAndUrlBox(std::move(box)))
{ }

ScopedMessageAndUrlBox::~ScopedMessageAndUrlBox()
{
    ReplaceMessageAndUrlBox(std::move(FPrevious));
}
