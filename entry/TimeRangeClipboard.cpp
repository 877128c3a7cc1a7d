/*
 * Moves spans of a record's timeline to and from the clipboard as XML snippets, and deletes spans.
 * Copy, paste and the test for a snippet share one format name. Paste and removal change the
 * record inside an update bracket and can shift the later items to open or close the gap.
 */
#include "entry/TimeRangeClipboard.h"

#include "foundation/core/ClipboardStreams.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString SnippetClipboardFormat()
{
    return QStringLiteral("Serial Peak Flow Record");
}

bool ClipboardHoldsSnippet()
{
    // Only the presence of the format is tested, so a paste can still fail on content that does
    // not load.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(ClipboardMimeType(SnippetClipboardFormat()));
}

QString ClipboardLockedText()
{
    return QStringLiteral("Unable to open the clipboard, it has probably been locked by another program.");
}

// The parameters take end before start, while getXMLRecordsSnippet takes start first.
void CopyRecordSnippetToClipboard(
    const TSpirometryRecordReadOnly& record, bool events, bool readings, TDateTime end, TDateTime start)
{
    TXmlDocument snippet;
    record.getXMLRecordsSnippet(snippet, start, end, events, readings);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    snippet.SaveToStream(stream);
    // Writing left the position at the end; reading has to begin at the first byte.
    stream.seek(0);
    CopyStreamToClipboard(SnippetClipboardFormat(), stream);
}

bool PasteRecordSnippetFromClipboard(TSpirometryRecord& record, bool moveForward, bool events,
    IProcessUserMessage* messages, bool readings, TDateTime at)
{
    // The snippet is loaded completely before the record is touched, so a failure here needs no
    // undoing.
    TXmlDocument snippet;
    try {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        CopyStreamFromClipboard(SnippetClipboardFormat(), stream);
        snippet.LoadFromStream(stream);
    } catch (const Exception&) {
        if (messages)
            messages->processUserMessage(
                QStringLiteral("Copy and paste error"), ClipboardLockedText(), QString());
        return false;
    }
    const TUpdateBracket<TSpirometryRecord> batch(record);
    TDateTime length = 0;
    // Room is made before the insertion, as a later shift would move the pasted items too. For a
    // snippet from 08:00 to 10:00 pasted at 09:00, an item at 09:30 moves to 11:30.
    if (moveForward) {
        TDateTime start = 0, end = 0;
        record.getClipboardControlData(snippet, start, end, messages);
        length = end - start;
        record.Timeline().IncrementDateTime(at, length);
    }
    try {
        record.insertXMLRecordsSnippet(snippet, at, events, readings, messages);
    } catch (...) {
        // A snippet the record model refuses leaves the later items where they were.
        if (length != 0)
            record.Timeline().IncrementDateTime(at, -length);
        throw;
    }
    return true;
}

void RemoveTimeRange(
    TSpirometryRecord& record, TDateTime start, TDateTime end, bool events, bool readings, bool moveBackward)
{
    const TUpdateBracket<TSpirometryRecord> batch(record);
    // Deletion comes before the shift, which would otherwise carry the span's own items out of
    // [start, end). With 08:00 to 10:00 removed, an item at 11:00 ends at 09:00.
    record.Timeline().DeleteTimeRange(start, end, events, readings);
    if (moveBackward)
        record.Timeline().IncrementDateTime(start, -(end - start));
}
