#pragma once

class TMainCommands;
class IMainWindow;

// The Tools commands of the main window: the personal-details backups,
// standard event times, one interpretation for all records, anonymising, the
// research exports and workbooks, the test-script runner, the server's
// housekeeping windows and checks (category "Tools"), and the test data
// reached only by short-cut.
void AddToolsCommands(TMainCommands& commands, IMainWindow& form);

// Standard event times: on the current record alone outside research mode;
// in research mode on the records the user chooses.
void AddStandardEventTimes(IMainWindow& form);

// Gathers the work exposures of every open record (each equal one once),
// shows them in the interpretation dialog and, on OK, gives every open
// record the settings chosen while each keeps its own work exposures.
void InterpretAllFiles();

// Fills the current record with test data: three custom timelines and, for
// each whole day but the last, 24 random items on each.
void AddTestData(IMainWindow& form);
