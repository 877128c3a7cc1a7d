#pragma once

#include <QString>

// Shell folder numbers the program asks for.
constexpr int CSIDL_PERSONAL = 5; // the user's documents
constexpr int CSIDL_APPDATA = 26; // the user's application data

// The path of a special folder by its number; empty for a folder this system
// does not have or cannot find.
QString GetSpecialFolderPath(int csidl);
// The user's documents folder; the program options take their default folders from it.
QString GetMyDocumentsFolder();
// The user's application-data folder; local record backups and the meter
// helper's files live below it.
QString GetAppDataFolder();
