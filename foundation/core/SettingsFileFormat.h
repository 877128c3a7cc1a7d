#pragma once

#include <QSettings>

// The QSettings format of the program's settings file. Unlike the INI format
// it keeps each value's kind: a DWORD comes back as an int and a text as a
// QString, so a text is never mistaken for a number. Keys keep their case;
// keys of the file that differ only in case are read as one, spelt as first
// met. The settings store (ProgramInformation.h) matches names without regard
// to case.
//
// The file is UTF-8 text, one section per key:
//
//   [SOFTWARE/TARVO/Options/EPR]
//   "Use"=dword:00000001
//   [SOFTWARE/TARVO/Options/Printing]
//   "ReversePrinting"="No"
//
// Inside quotes and section names a backslash escapes '\' and '"', and
// "\xHH" stands for a control character. Lines starting with ';' are
// comments. A line that cannot be read is skipped with a warning (so are the
// values of a section whose name cannot be read) and is lost at the next save;
// the rest of the file is kept.
QSettings::Format SettingsFileFormat();

// The reading and writing halves of the format, usable on any device.
bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map);
bool WriteSettingsFile(QIODevice& device, const QSettings::SettingsMap& map);
