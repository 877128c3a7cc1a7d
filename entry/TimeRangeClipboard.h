#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

class IProcessUserMessage;
class TSpirometryRecord;
class TSpirometryRecordReadOnly;

// Spans of a record's timeline on the clipboard: the readings and day markers
// of a span travel as a record snippet document under the program's private
// format, so that they can be pasted at another hour, day or record.

// "Serial Peak Flow Record".
QString SnippetClipboardFormat();
// Whether the clipboard holds a snippet.
bool ClipboardHoldsSnippet();

// Puts the snippet of the span [start, end) with the chosen kinds on the clipboard.
void CopyRecordSnippetToClipboard(
    const TSpirometryRecordReadOnly& record, bool events, bool readings, TDateTime end, TDateTime start);

// Pastes the clipboard's snippet so that its start falls at `at`: with
// moveForward every item at or after `at` first moves later by the snippet's
// length. A clipboard that holds no readable snippet tells the messages
// "Copy and paste error" / "Unable to open the clipboard, it has probably been
// locked by another program." and changes nothing; a snippet the record model
// refuses raises its error with the later items back in place. Answers whether
// it pasted.
bool PasteRecordSnippetFromClipboard(TSpirometryRecord& record, bool moveForward, bool events,
    IProcessUserMessage* messages, bool readings, TDateTime at);

// Deletes the chosen kinds in [start, end); with moveBackward every item at or
// after start then moves earlier by the span's length. One batch of changes.
void RemoveTimeRange(
    TSpirometryRecord& record, TDateTime start, TDateTime end, bool events, bool readings, bool moveBackward);

// "Unable to open the clipboard, it has probably been locked by another program."
QString ClipboardLockedText();
