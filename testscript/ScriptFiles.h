#pragma once

#include <QString>
#include <QtGlobal>

// The files a test script reads (the script itself, records, expected-values
// files and expected XML documents) must be regular files of at most this
// size: a device or a pipe could be read without end or block the run, and
// nothing a script compares with comes near it.
constexpr qint64 MaxScriptFileSize = qint64(200) * 1024 * 1024;

enum class TScriptFileState {
    // Nothing of that name, or a broken link.
    Missing,
    // A folder (links followed).
    Folder,
    // A device, pipe or socket (links followed).
    NotRegular,
    // A regular file larger than MaxScriptFileSize.
    TooLarge,
    Readable,
};

TScriptFileState ScriptFileState(const QString& fileName);

// "200 MB": the size limit as the messages write it.
QString MaxScriptFileSizeText();
