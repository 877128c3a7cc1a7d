/*
 * Prefers the system's text for error, and uses errorString() when strerrordesc_np knows no such
 * number.
 */
#include "foundation/core/FileFailureReason.h"

#include <QFileDevice>

#include <cstring>

QString FileFailureReason(const QFileDevice& file, int error)
{
    if (error == 0)
        return file.errorString();
    const char* description = strerrordesc_np(error);
    return description ? QString::fromUtf8(description) : file.errorString();
}
