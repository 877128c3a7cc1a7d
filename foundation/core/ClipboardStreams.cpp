/*
 * Carries whole byte streams over the clipboard, with one MIME type per format name so that
 * copying and pasting under the same name meet.
 */
#include "foundation/core/ClipboardStreams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QUrl>

EClipboardOutOfMemory::EClipboardOutOfMemory()
    : Exception(QStringLiteral("Out of memory"))
{ }

QString ClipboardMimeType(const QString& format)
{
    // Encoding keeps spaces and separators out of the type: "Peak Flow" becomes "Peak%20Flow".
    return "application/x-tarvo-clipboard;format=" + QString::fromLatin1(QUrl::toPercentEncoding(format));
}

void CopyStreamToClipboard(const QString& format, QIODevice& stream)
{
    // readAll starts at the current position, so rewinding first is what makes the copy whole.
    stream.seek(0);
    const QByteArray bytes = stream.readAll();
    stream.seek(0);
    if (bytes.isEmpty())
        throw EClipboardOutOfMemory();
    auto* data = new QMimeData;
    data->setData(ClipboardMimeType(format), bytes);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void CopyStreamFromClipboard(const QString& format, QIODevice& stream)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = ClipboardMimeType(format);
    if (!data || !data->hasFormat(type))
        return;
    stream.write(data->data(type));
    stream.seek(0);
}
