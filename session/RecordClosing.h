#pragma once

class TOpenRecordList;
class TSpirometryRecordContainer;

// Closing open records: the question about unsaved changes, telling the
// recent-files list, freeing the record (its windows hear cClosing) and
// removing its item. A record with unsaved changes is closed only when the
// user has said so; one that is not modified, or is read-only, closes without
// a question.

// Whether the record may be closed. A modified record that is not read-only
// is asked about (AskQuerySave): the record's file name (its description
// when it has none) + " has changed", two carriage returns, "Do you wish to
// save it?". Yes saves it (SaveSpirometryRecord, messages as pop-ups, under
// the hourglass) and answers whether it is no longer modified; No answers
// true; Cancel false.
bool QuerySaveBeforeClose(TSpirometryRecordContainer& record);

// Closes the record of item Index after the question: false (and nothing
// changes) when the user keeps it. The list's owner stops following the
// record; the recent-files list hears of the record's file when the file is
// its own (CheckOverwrite false) and of the file it was converted from, both
// only for a record that goes on that list (AddToMRU); the item is removed and
// the record freed. An error in telling the recent-files list reaches the
// caller and leaves the record open.
bool DeleteOneFromList(TOpenRecordList& List, int Index);
// The same without the question; an error in telling the recent-files list
// goes to the log and the record is closed all the same. Always true.
bool DeleteOneFromListNoQueryClose(TOpenRecordList& List, int Index);
// Every item, from the last to the first, with (without) the question.
void DeleteObjects(TOpenRecordList& List);
void DeleteObjectsNoQueryClose(TOpenRecordList& List);
// Every selected item, from the last to the first, with the question.
void DeleteSelectedFromList(TOpenRecordList& List);
