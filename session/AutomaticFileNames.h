#pragma once

#include <QString>

#include <cstdint>

// Automatic record file names: a prefix followed by the first free number.
// A number n is taken in a folder when prefix + n with the extension ".KDF",
// ".KD1" or ".KXF" names a file there, in any letter case. A "\" in a folder
// is read as a separator. Only the file system is looked at; passing the
// largest integer raises EIntOverflow.

// The first number free in the folder (1 for an empty or missing folder).
int32_t GenAutoKDFKD1KXFFilenameIndex(const QString& directory, const QString& prefix);
// The first number free in both folders.
int32_t GenAutoKDFKD1KXFFilenameIndex(
    const QString& directory, const QString& seconddirectory, const QString& prefix);
// The folder (with a final "/"), the prefix, its first free number and the extension.
QString GenAutoKDFKD1KXFFilename(const QString& directory, const QString& prefix, const QString& extension);
