#pragma once

#include "foundation/core/Exceptions.h"

#include <QString>

class QIODevice;

// The clipboard could not take a stream ("Out of memory", as the platform
// reports a block it cannot allocate).
class EClipboardOutOfMemory : public Exception
{
public:
    EClipboardOutOfMemory();
};

// Streams on the clipboard under a private format of the program, named like
// a registered clipboard format ("Serial Peak Flow Record"). Each format
// travels under a MIME type of its own, so other programs see it as opaque data.
QString ClipboardMimeType(const QString& format);

// Replaces the clipboard's contents by the whole stream under the format; the
// stream is left rewound. An empty stream raises EClipboardOutOfMemory and leaves the
// clipboard as it was.
void CopyStreamToClipboard(const QString& format, QIODevice& stream);

// When the clipboard holds the format, writes its data at the stream's
// position and rewinds the stream; otherwise leaves the stream alone.
void CopyStreamFromClipboard(const QString& format, QIODevice& stream);
