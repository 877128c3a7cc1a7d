/*
 * Throws when a reply that is not binary holds an HTML page, and otherwise just returns.
 */
#include "server/ReplyInspection.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/PlatformText.h"
#include "server/BinaryMessage.h"
#include "server/ServerExceptions.h"

void TarvoServerPreProcessMessage(const QByteArray& reply)
{
    if (reply.startsWith(TRoBinaryMessage::Signature))
        return;
    const QString text = LowerCase(AnsiToString(reply));
    const QString closing = QStringLiteral("</html>");
    const qsizetype end = text.indexOf(closing);
    if (end < 0)
        return;
    const qsizetype start = std::max<qsizetype>(text.indexOf(QStringLiteral("<html>")), 0);
    const qsizetype stop = end + closing.size();
    // When the first opening tag comes only after the first closing one, start is not below stop,
    // so the text is taken from the beginning instead.
    throw ETarvoServerCallReturnsHTML(start < stop ? text.mid(start, stop - start) : text.left(stop));
}
