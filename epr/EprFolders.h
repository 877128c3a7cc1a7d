#pragma once

#include <QString>

// The folder layout of the EPR's record files. Relative paths are texts with
// "\" separators, as the database and the Windows workstations read them;
// they become "/" paths only for file access.

// The folder of a record relative to the EPR root, ending in "\": a PID of
// two or more characters gives its characters in pairs, at most three
// ("AB123" gives "AB\12\3\"); a shorter PID gives "nopatientid\" and up to
// three whole pairs of the file stub ("R12345" gives "nopatientid\R1\23\45\").
QString EprRelativePath(const QString& pid, const QString& fileStub);

// The root path with a final separator ("\" added when it has none).
QString EprRootWithSeparator(const QString& rootPath);

// The record folder root + relativePath for file access ("/" separators,
// final "/"). Raises EEPR "The folder for this record lies outside the EPR
// folder: " + relativePath when the folder does not lie inside the root.
QString EprFilesPath(const QString& rootPath, const QString& relativePath);
