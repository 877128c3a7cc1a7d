// The settings file: whatever reads writes, and what is written reads back
// to the same settings.

#include "foundation/core/SettingsFileFormat.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

namespace {

// The bytes come by value because QBuffer needs a modifiable array that outlives it, and the
// callers pass a temporary as well as a named array.
bool Read(QByteArray bytes, QSettings::SettingsMap& map)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadSettingsFile(buffer, map);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QSettings::SettingsMap map;
    if (!Read(FuzzInput(data, size), map))
        return 0;
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteSettingsFile(buffer, map))
        FuzzPropertyBroken("settings that were read do not write");
    // Starts empty, so every entry compared below comes from the second read.
    QSettings::SettingsMap back;
    if (!Read(written, back))
        FuzzPropertyBroken("written settings do not read");
    // Settings are compared, not bytes, so the written file may be laid out differently from the
    // input.
    if (back != map)
        FuzzPropertyBroken("written settings read back different");
    return 0;
}
