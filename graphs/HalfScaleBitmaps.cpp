/*
 * Loads a numbered run of PNG tiles from the Qt resources into the options as 32-bit RGB images,
 * throwing at the first that cannot be read.
 */
#include "graphs/HalfScaleBitmaps.h"

#include "foundation/core/Exceptions.h"
#include "record/TarvoOptions.h"

#include <QImage>

namespace {

constexpr int FirstBitmap = 101;
constexpr int BitmapCount = 8;

} // namespace

void LoadHalfScaleBitmaps(TTarvoOptions& options)
{
    options.setHalfScaleBitmapLength(BitmapCount);
    for (int i = 0; i < BitmapCount; ++i) {
        // Index 0 takes halfscale101.png and index 7 halfscale108.png.
        const QString name = QStringLiteral(":/graphs/halfscale/halfscale%1.png").arg(FirstBitmap + i);
        const QImage bitmap(name);
        if (bitmap.isNull())
            throw Exception(QStringLiteral("The half scale bitmap %1 could not be loaded.").arg(name));
        options.setHalfScaleBitmap(i, bitmap.convertToFormat(QImage::Format_RGB32));
    }
}
