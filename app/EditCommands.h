#pragma once

class QWidget;
class TMainCommands;
class IMainWindow;

// The Edit commands of the main window: the standard edit commands, the
// interpretation, comments, opinions, supplemental information, the options
// and the record list popup (category "Edit").
void AddEditCommands(TMainCommands& commands, IMainWindow& form);

// "Choose "Interpretation"": the interpretation dialog on the active window's
// own settings, when it keeps its own and allows the change (only that window
// recalculates), or else on the current record's settings, which on OK with a
// change are set in one update of the record.
void ChooseInterpretation(IMainWindow& form);

// A comment on the active record window's record (offered that window's date
// ranges), else on the current record (offered the whole record); the name
// entered becomes the program's user name.
void AddComment(IMainWindow& form);

// "Add Opinion" on the current record, dated now; the name entered becomes the
// program's user name, also on Cancel.
void AddOpinion(IMainWindow& form);
