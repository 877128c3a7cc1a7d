#pragma once

#include <QString>

#include <functional>

class ITestScriptCallEngine;

// Asks for the test script to run; an empty name when the user cancels.
using TChooseTestScript = std::function<QString()>;

// The open dialog for test scripts ("Tarvo Test Scripts", *.KTS).
QString ChooseTestScriptFile();

// The main window's "Run Test Script" command: asks for a script, shows the
// memo window "Results of running test script" without waiting and runs the
// script into it through the engine, then tells "Tests run successfully." or
// "One or more tests failed." and shows the memo window modally so the
// results can be read. Nothing runs when the user cancels the choice. An
// error escaping the run is shown as "Unexpected Error: " and its message.
void RunTestScriptCommand(
    ITestScriptCallEngine& engine, const TChooseTestScript& choose = ChooseTestScriptFile);
// The command as the main window runs it: server calls go to the record
// server through a fresh TServerTestScriptCallEngine, one per run.
void RunTestScriptCommand(const TChooseTestScript& choose = ChooseTestScriptFile);
