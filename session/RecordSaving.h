#pragma once

#include "foundation/core/ScopedHook.h"

#include <functional>

class IProcessUserMessage;
class TSpirometryRecordContainer;

// Saving an open record: the one road that closing a record, Save, Save All
// and the server exchange take. The server exchange registers its own road at
// start-up; until then the road below saves records that belong to no store
// as local files and refuses the others.

// (record, message sink, isNew) -> whether the record was saved. isNew marks a
// record the New Record command has just made for the server: it is never
// saved as a local file. A record not saved stays modified.
using TRecordSaveRoad = std::function<bool(TSpirometryRecordContainer&, IProcessUserMessage*, bool)>;

// Saves the record through the registered road (or the road without a server).
bool SaveSpirometryRecord(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew);
// Registers the road (an empty one restores the road without a server); returns the previous one.
TRecordSaveRoad RegisterRecordSaveRoad(TRecordSaveRoad road);

// The save of a record as a local file, which asks the user for a file name
// and before overwriting; the windows library registers it at start-up.
// Answers whether the file was written.
using TLocalRecordSave = std::function<bool(TSpirometryRecordContainer&)>;
TLocalRecordSave RegisterLocalRecordSave(TLocalRecordSave save);

// The road without a server, in the record's update bracket (its windows are
// told once; the bracket leaves the modified flag as the save left it):
// - a record that is not modified: false, nothing asked;
// - a record of the record server or the EPR: "Cannot Save Record" / "The
//   record server is not available." to messages, false;
// - any other record, unless isNew: the local save's answer.
// An error is reported as "Cannot Save Record" / "Unexpected Error: " + its
// message, and the answer is false.
bool SaveSpirometryRecordWithoutServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew);

// Runs save in the record's update bracket: its windows are told once, and
// the modified flag is read before the bracket closes and set back after, so
// the notifications of closing it never change what the save left. An error
// is reported as "Cannot Save Record" / "Unexpected Error: " + its message;
// the answer is then the one save gave, or false when it did not finish.
bool SaveInUpdateBracket(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, const std::function<bool()>& save);

// Put a road or a local save in place for the life of the scope (tests).
using TScopedRecordSaveRoad = TScopedHook<TRecordSaveRoad, RegisterRecordSaveRoad>;

using TScopedLocalRecordSave = TScopedHook<TLocalRecordSave, RegisterLocalRecordSave>;
