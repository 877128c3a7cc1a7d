#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "tests/graphs/DailyGraphFixtures.h"
#include "tests/support/PngProbes.h"

#include <gtest/gtest.h>

namespace {

QImage DailyGraphImage(const TDailyGraphRecord& fixture, int dpi, const QString& reviewName)
{
    TDrawMaxMinMeanGraphToMetaFile graph(ReferenceDevice(dpi, dpi, 5000, 5000), nullptr, nullptr, false,
        fixture.solar.get(), *fixture.analysis, fixture.Patient());
    EXPECT_TRUE(graph.DrawGraph());
    const QImage image = RenderPictureToImage(graph.MetaFile());
    SaveForReview(image, reviewName);
    return image;
}

} // namespace

TEST(DailyGraphPictures, SixWeekRecord)
{
    const TDailyGraphRecord fixture;
    const QImage image = DailyGraphImage(fixture, 96, QStringLiteral("daily-graph-96"));
    EXPECT_FALSE(image.isNull());
}
