/*
 * Sorts a path into one of the script-file states by file-system tests that run from existence to
 * size, the first match deciding.
 */
#include "testscript/ScriptFiles.h"

#include "foundation/core/FileNames.h"

#include <QFileInfo>

TScriptFileState ScriptFileState(const QString& fileName)
{
    const QFileInfo info(NativeFileName(fileName));
    if (!info.exists())
        return TScriptFileState::Missing;
    if (info.isDir())
        return TScriptFileState::Folder;
    if (!info.isFile())
        return TScriptFileState::NotRegular;
    // Exactly 209715200 bytes still passes; one byte more does not.
    if (info.size() > MaxScriptFileSize)
        return TScriptFileState::TooLarge;
    return TScriptFileState::Readable;
}

QString MaxScriptFileSizeText()
{
    return QString::number(MaxScriptFileSize / (1024 * 1024)) + QStringLiteral(" MB");
}
