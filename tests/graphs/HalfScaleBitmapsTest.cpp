/*
 * Loads the half-scale tiles into fresh options and checks their sizes, their colours and which
 * tile is picked for a drawing area.
 */
#include "graphs/HalfScaleBitmaps.h"
#include "record/TarvoOptions.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(HalfScaleBitmaps, EightGreyTilesFromWideToTall)
{
    TTarvoOptions options;
    LoadHalfScaleBitmaps(options);
    // The order counts, because tiles are compared by index.
    const std::vector<QSize> sizes{
        {400, 100}, {360, 120}, {300, 150}, {240, 180}, {180, 240}, {150, 300}, {120, 360}, {100, 400}};
    ASSERT_EQ(options.HalfScaleBitmaps().size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QImage& tile = options.HalfScaleBitmaps()[static_cast<int>(i)];
        EXPECT_EQ(tile.size(), sizes[i]) << i;
        // White paper with grey text: no pixel is coloured, some are darker than white.
        bool anyInk = false;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x) {
                const QRgb pixel = tile.pixel(x, y);
                EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
                // The limit of 230 keeps nearly white pixels from passing as ink.
                anyInk = anyInk || qGray(pixel) < 230;
            }
        EXPECT_TRUE(anyInk) << i;
        EXPECT_EQ(tile.pixel(0, 0), qRgb(255, 255, 255)) << i;
    }
    // The nearest aspect ratio is picked for a drawing area.
    EXPECT_EQ(options.HalfScaleBitmap(800, 210).size(), QSize(400, 100));
    // A square is as far from 240 x 180 as from 180 x 240, a factor of 4/3 either way; the wide
    // tile is expected.
    EXPECT_EQ(options.HalfScaleBitmap(300, 300).size(), QSize(240, 180));
    EXPECT_EQ(options.HalfScaleBitmap(100, 390).size(), QSize(100, 400));
}
