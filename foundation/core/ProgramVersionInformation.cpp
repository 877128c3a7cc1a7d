/*
 * Turns a table of version items into labelled text lines, in the fixed order of one shared name
 * list.
 */
#include "foundation/core/ProgramVersionInformation.h"

const QStringList& VersionInformationItemNames()
{
    static const QStringList names{"Comments", "CompanyName", "FileDescription", "FileVersion",
        "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFileName", "PrivateBuild",
        "ProductName", "ProductVersion", "SpecialBuild"};
    return names;
}

QStringList VersionInformationLines(const QHash<QString, QString>& items)
{
    QStringList lines;
    // An absent item yields an empty string from value(), so its label still appears.
    for (const QString& name : VersionInformationItemNames())
        lines.append(name + ": " + items.value(name));
    return lines;
}
