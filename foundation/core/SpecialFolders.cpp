/*
 * Maps two shell folder numbers to Qt's standard writable locations and returns the path with
 * native separators; another number, or a location Qt cannot determine, gives an empty string.
 */
#include "foundation/core/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

QString GetSpecialFolderPath(int csidl)
{
    QStandardPaths::StandardLocation location;
    switch (csidl) {
    case CSIDL_PERSONAL:
        location = QStandardPaths::DocumentsLocation;
        break;
    case CSIDL_APPDATA:
        location = QStandardPaths::GenericDataLocation;
        break;
    default:
        return QString();
    }
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(location));
}

QString GetMyDocumentsFolder()
{
    return GetSpecialFolderPath(CSIDL_PERSONAL);
}

QString GetAppDataFolder()
{
    return GetSpecialFolderPath(CSIDL_APPDATA);
}
