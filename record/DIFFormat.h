#pragma once

#include <QString>

#include <cstdint>

// The version of the DIF companion format this program writes. A file that
// states a higher one came from a newer program: the record opens read-only
// and is never saved back as KDF and DIF.
inline constexpr int32_t DIFFormatVersion = 2;

// The refusal to save a record read from a DIF file of a newer version:
// "This file is from a newer version of Tarvo and may only be saved by a
// version of Tarvo that supports DIF version <version> or higher."
QString NewerDIFVersionRefusal(int32_t version);

// What a record read from a file of a newer format version is told.
inline const QString NewerFileVersionReadOnlyMessage =
    QStringLiteral("This file was saved by a newer version of Tarvo so has been opened as read only to avoid "
                   "overwriting any extra information from the newer version.");
