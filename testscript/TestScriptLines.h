#pragma once

#include <QString>
#include <QStringList>

// The line format of test scripts (KTS files).
//
// A line starts with its command word; arguments are quoted: the first
// argument is the text between the line's first and second double quote,
// the second between the third and the fourth, and so on. There is no escape
// for a quote, and text outside the quotes is ignored.

// The text before the first blank (the whole line when it has none),
// upper-cased over A to Z.
QString GetCommandWord(const QString& line);
// The text after the first blank; a single blank when the line has none.
QString GetCommandText(const QString& line);
// Argument number index (from 1). Raises Exception "Quoted argument <index>
// not found in the line" when the line has too few quotes for it.
QString GetQuotedArgument(const QString& line, int index);
// Arguments 1 and 2.
void GetTwoQuotedArguments(const QString& line, QString& first, QString& second);

// The lines of a script file. A byte-order mark selects UTF-8 or UTF-16;
// without one the file is in the ANSI code page. Lines end at CR LF, LF or CR.
// Raises EInOutError when the file cannot be read, and without reading it
// when it is not a regular file or is too large (ScriptFiles.h).
QStringList LoadTestScriptLines(const QString& fileName);

// A script's Boolean text: "True" or "False" in any case, or a number (0 is
// false, any other number true). Raises EConvertError "'<text>' is not a
// valid boolean value" for anything else.
bool ScriptTextToBoolean(const QString& text);

// The folder part of the script's name up to and including its last
// separator ("\" or "/"); empty when the name has no folder.
QString ScriptFolder(const QString& fileName);
