#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "tests/graphs/DailyGraphFixtures.h"
#include "tests/support/PngProbes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <future>
#include <memory>

namespace {

// The six-week record's graph as a picture for 96 dpi, rendered.
struct TRenderedDailyGraph
{
    TRenderedDailyGraph(const TAnalysedRecord& fixture, const QString& reviewName)
        : graph(ReferenceDevice(96, 96, 5000, 5000), nullptr, nullptr, false, fixture.solar.get(),
            *fixture.analysis, fixture.Patient())
    {
        drawn = graph.DrawGraph();
        image = RenderPictureToImage(graph.MetaFile());
        SaveForReview(image, reviewName);
    }

    // The pixels of the area that pass the test.
    int Count(const QRect& area, const std::function<bool(QColor)>& test) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
    // The inside of a day's column in the plot.
    QRect Column(int day) const
    {
        return QRect(graph.YScaleWidth() + 1 + 19 * day, graph.DVGraphHeight(), 18, graph.YScaleHeight());
    }
    // The pixel row of a PEF value: 38 pixels per 20 l/min down from 600.
    int Row(int value) const { return graph.DVGraphHeight() + (600 - value) * 38 / 20; }

    TDrawMaxMinMeanGraphToMetaFile graph;
    bool drawn = false;
    QImage image;
};

bool Near(QColor c, int r, int g, int b)
{
    return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2;
}

const auto Excluded = [](QColor c) { return Near(c, 0xDC, 0xDC, 0xDC); };

// The six-week record with an extra comment excluding readings.
struct TExtraExclusionRecord : TAnalysedRecord
{
    TExtraExclusionRecord(TDateTime start, TDateTime end)
    {
        Editable().AddComment(start, end, QStringLiteral("nurse"), QStringLiteral("Away"), true);
        Calculate();
    }
};

} // namespace

TEST(DailyGraphPictures, SixWeekRecordAt96Dpi)
{
    const TAnalysedRecord fixture;
    const TRenderedDailyGraph rendered(fixture, QStringLiteral("daily-graph-96"));
    ASSERT_TRUE(rendered.drawn);
    EXPECT_EQ(rendered.image.size(), QSize(rendered.graph.RequiredWidth(), rendered.graph.RequiredHeight()));
    // The exclusion over 18 and 19 March shades Tuesday 18 March's column;
    // Friday 14 March is not excluded.
    EXPECT_GT(rendered.Count(rendered.Column(15), Excluded), 100);
    EXPECT_EQ(rendered.Count(rendered.Column(11), Excluded), 0);

    // Monday 3 March runs from 510 down to 460, as does Tuesday: the blue
    // maximum and the red minimum run level from the first column's centre.
    const int centre = rendered.graph.YScaleWidth() + 9;
    const QRect maxRow(centre, rendered.Row(510), 19, 1);
    const QRect minRow(centre, rendered.Row(460), 19, 1);
    EXPECT_GT(rendered.Count(maxRow, [](QColor c) { return Near(c, 0, 0, 255); }), 3);
    EXPECT_GT(rendered.Count(minRow, [](QColor c) { return Near(c, 255, 0, 0); }), 3);

    // The work-hours bars: the first four weeks worked as the first exposure
    // ($8080FF), the fifth week as "Bakery" ($0080FF).
    const int belowPlot = rendered.graph.DVGraphHeight() + rendered.graph.YScaleHeight();
    const auto workBar = [&](int day) {
        return QRect(
            rendered.graph.YScaleWidth() + 19 * day + 5, belowPlot, 1, rendered.graph.XScaleHeight());
    };
    EXPECT_GT(rendered.Count(workBar(0), [](QColor c) { return Near(c, 255, 128, 128); }), 3);
    EXPECT_GT(rendered.Count(workBar(28), [](QColor c) { return Near(c, 255, 128, 0); }), 3);
    EXPECT_EQ(rendered.Count(workBar(5), [](QColor c) { return Near(c, 255, 128, 128); }), 0);

    // The predicted 520 as a dash-dot line: dark along much of its row, but broken.
    const QRect predicted(rendered.graph.YScaleWidth() + 1, rendered.Row(520), 42 * 19 - 1, 1);
    const int dark = rendered.Count(predicted, [](QColor c) { return c.lightness() < 100; });
    EXPECT_GT(dark, predicted.width() / 3);
    EXPECT_LT(dark, predicted.width() * 9 / 10);
}

// An exclusion from the last day's start to a day after the last analysed
// day shades the last column up to the right edge of the days.
TEST(DailyGraphPictures, AnExclusionPastTheLastDayShadesToTheEdge)
{
    const TExtraExclusionRecord fixture(ReportFixtureDay(41), ReportFixtureDay(43));
    const TRenderedDailyGraph rendered(fixture, QStringLiteral("daily-graph-exclusion-past-end"));
    const QRect last = rendered.Column(41);
    EXPECT_GT(rendered.Count(last, Excluded), last.width() * last.height() / 2);
    EXPECT_GT(rendered.Count(QRect(last.right(), last.top(), 1, last.height()), Excluded), 0);
}

// A comment wholly before the first analysed day shades nothing.
TEST(DailyGraphPictures, AnExclusionBeforeTheDaysShadesNothing)
{
    const TExtraExclusionRecord fixture(ReportFixtureDay(-20), ReportFixtureDay(-10));
    const TRenderedDailyGraph rendered(fixture, QStringLiteral("daily-graph-exclusion-before"));
    for (int day = 0; day < 13; ++day)
        EXPECT_EQ(rendered.Count(rendered.Column(day), Excluded), 0) << day;
}

TEST(DailyGraphPictures, WithoutDataThePictureStaysBlank)
{
    const TAnalysedRecord fixture(TReportFixture::Empty);
    TDrawMaxMinMeanGraphToMetaFile graph(ReferenceDevice(96, 96, 5000, 5000), nullptr, nullptr, false,
        fixture.solar.get(), *fixture.analysis, fixture.Patient());
    EXPECT_FALSE(graph.DrawGraph());
    EXPECT_FALSE(graph.AnyData());
    const QImage image = RenderPictureToImage(graph.MetaFile());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
}

// The graph drawn in two pieces by two drawers, its plot on another thread,
// plays pixel for pixel as the graph drawn in one, also over a background
// that is not white.
TEST(DailyGraphPictures, DrawnInTwoPiecesItPlaysAsDrawnInOne)
{
    const auto render = [](const TVaskReportPicture& picture) {
        QImage image(picture.pictureWidth(), picture.pictureHeight(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        playPicture(painter, QPoint(0, 0), picture);
        return image;
    };
    for (const TReportFixture variant :
        {TReportFixture::Standard, TReportFixture::HalfScale, TReportFixture::Empty}) {
        const TAnalysedRecord fixture(variant);
        const auto drawer = [&fixture] {
            return std::make_unique<TDrawMaxMinMeanGraphToMetaFile>(ReferenceDevice(96, 96, 5000, 5000),
                nullptr, nullptr, false, fixture.solar.get(), *fixture.analysis, fixture.Patient());
        };
        const auto whole = drawer();
        const bool drawn = whole->DrawGraph();
        auto plot = std::async(std::launch::async, [&drawer] { return drawer()->DrawPlot(); });
        const auto pieces = drawer();
        EXPECT_EQ(pieces->DrawGraphOverPlot([&plot] { return plot.get(); }), drawn);
        EXPECT_TRUE(render(pieces->MetaFile()) == render(whole->MetaFile())) << int(variant);
    }
}
