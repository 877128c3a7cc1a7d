#pragma once

class TMainCommands;
class IMainWindow;

// The Help commands of the main window: the help page, the about box and the
// web site's pages (category "Help"); and the commands reached only by
// short-cut: the EPR user-interface switch and the test exception.
void AddHelpCommands(TMainCommands& commands, IMainWindow& form);

// The text of the exception raised to show that unexpected errors reach the
// last-resort handler.
inline constexpr const char* TestExceptionText =
    "This is a test exception to make sure that EurekaLog is working properly";
