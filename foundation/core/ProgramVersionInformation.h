#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The program's version information: the string items that a program file's
// version resource carries, compiled in from the build (items the build does
// not set are absent).
const QHash<QString, QString>& ProgramVersionInformation();

// The twelve items shown in the About box, in their order: "Comments",
// "CompanyName", ... "SpecialBuild".
const QStringList& VersionInformationItemNames();

// One line per item, in that order: the name, ": " and the item's value, or
// nothing after the label when the item is absent.
QStringList VersionInformationLines(const QHash<QString, QString>& items);
