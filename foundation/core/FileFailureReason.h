#pragma once

#include <QString>

class QFileDevice;

// Why an operation on file failed, for messages: the system's description of
// error (the errno the operation left, cleared before it) in English
// whatever the locale ("File too large", "No space left on device"); when
// error is 0, the file's own errorString(). Qt reports a write refused by the
// file-size limit only as "Unknown error".
QString FileFailureReason(const QFileDevice& file, int error);
