#pragma once

// The whole run of the program: brings up the global objects in their fixed
// order, the main window and the open-records controller, runs the event loop
// until the main window closes, then saves the recent files and the options
// and frees everything in reverse order. Answers the exit code.
//
// Makes the application object (TTarvoApplication) unless one exists already
// (tests bring their own).
int TarvoStartUp(int& argc, char** argv);

// The program's title, which the main window and the message boxes show.
inline constexpr const char* TarvoApplicationTitle = "Tarvo February 2020";
