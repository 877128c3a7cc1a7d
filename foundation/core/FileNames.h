#pragma once

#include <QString>
#include <QStringList>

class PlatformStringList;

// File and folder names. Names are built with the native separator "/", but
// a "\" is read as a separator too, and a leading drive ("C:") ends the
// folder part, so that names stored by the Windows program still split
// correctly. A file name's extension starts at the last dot of its file-name
// part. Extensions and listings ignore case.

// The name with every "\" turned into "/", as the file system calls take it.
QString NativeFileName(const QString& name);

// A file (not a folder) of that name exists; links are followed.
bool DoesFileExist(const QString& name);
// The name exists and is a folder.
bool IsDirectory(const QString& name);
// Makes the file writable, then deletes it; whether the deletion succeeded
// (false for a missing file or a folder).
bool ForceDeleteFile(const QString& name);

// Adds the full path (the folder with a trailing separator, then the name)
// of every file of the folder whose name matches mask + extension, ignoring
// case, in the order of the names ignoring case. Folders are skipped; a
// missing folder adds nothing. The extension gets a leading dot when it
// lacks one.
void ListFilesMatching(
    QStringList& list, const QString& folder, const QString& mask, const QString& extension);
void ListFilesMatching(
    PlatformStringList& list, const QString& folder, const QString& mask, const QString& extension);
// ListFilesMatching with the mask "*".
void ListFilesWithExtension(QStringList& list, const QString& folder, const QString& extension);
void ListFilesWithExtension(PlatformStringList& list, const QString& folder, const QString& extension);

// The full path of the file in the folder whose name equals name ignoring
// case (the exact spelling first), or an empty text when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& name);

// "." + extension, unless it already starts with ".".
QString EnsureLeadingDot(const QString& extension);
// The folder of the running program, ending in "/".
QString GetApplicationPath();

// The folder with trailing blanks removed, its separators made "/", and a
// final "/" added when missing. Empty or all blanks gives "".
QString AddTrailingBackslash(const QString& folder);
// The folder with trailing blanks removed, its separators made "/", and one
// final separator removed (the root "/" stays). Empty or all blanks gives "".
QString RemoveTrailingBackslash(const QString& folder);

// The text after the last separator or drive colon.
QString ExtractFileNamePart(const QString& name);
// AddTrailingBackslash(folder) followed by the file-name part of name.
QString PlaceFileInFolder(const QString& name, const QString& folder);
// The name with its extension (from the last dot of the file-name part)
// replaced by extension, which includes its dot; appended when the name has
// none; an empty extension removes it.
QString ChangeFileExtension(const QString& name, const QString& extension);
// The name with a new extension, placed in folder; an empty folder leaves
// the bare file name.
QString ChangeFileFolderAndExtension(const QString& name, const QString& folder, const QString& extension);
// The file name without folder and extension ("C:\data\rec01.KD1" gives "rec01").
QString ExtractBareFileName(const QString& name);
// The extension of the file-name part, dot included; "" when there is none.
QString GetFileExtension(const QString& name);
