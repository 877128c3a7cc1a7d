#pragma once

class QByteArray;
class QString;

// Writes the bytes as the whole new content of the file through QSaveFile:
// the previous file stays whole until the new one is complete. Raises
// EInOutError "Cannot create file \"<name>\". <the system's reason>" when the
// file cannot be written.
void SaveWholeFile(const QString& fileName, const QByteArray& bytes);
