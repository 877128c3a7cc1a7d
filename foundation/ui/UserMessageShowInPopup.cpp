/*
 * Chooses the box title, passes message and address on unchanged, and uses no answer from the box.
 */
#include "foundation/ui/UserMessageShowInPopup.h"

#include "foundation/ui/MessageAndUrlBox.h"

#include <QGuiApplication>

void TProcessMessageInPopup::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    const QString title = caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
    ShowMessageAndUrlBox(title, messagetext, url, false);
}
