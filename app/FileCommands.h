#pragma once

#include "foundation/core/DateTime.h"

#include <memory>

class TMainCommands;
class IMainWindow;
class TSpirometryRecordContainer;

// The File commands of the main window: saving, opening and creating server
// records, closing, printing, the log-on and Exit (category "File").
void AddFileCommands(TMainCommands& commands, IMainWindow& form);

// The personal-details file checks of the server commands: the file check,
// then, when asked, the existence check or the new-file confirmation. A
// failing check has shown its message; answers whether all passed.
bool PersonalDetailsChecks(bool mustExist, bool confirmNew);

// Saves the record through the program's save road with pop-up messages and
// the hourglass: a server record first passes the file check and, unless new,
// the new-file confirmation. "Record saved successfully" goes to the hint
// panel. Answers whether it was saved.
bool SaveRecord(IMainWindow& form, TSpirometryRecordContainer& record, bool isNew);

// Opens a record just made: added to "Use these files:" under its
// description, the open records told, the record's data sheet opened, the
// record made current, and the sheet made editable and scrolled to When
// (none for 0).
void ShowNewRecord(IMainWindow& form, std::unique_ptr<TSpirometryRecordContainer> record, TDateTime When);

// "&Close": with no active child window or a record window active, closes the
// current record (asking about unsaved changes; its file goes to the recent
// files); otherwise closes the active child window alone.
void CloseCurrent(IMainWindow& form);
