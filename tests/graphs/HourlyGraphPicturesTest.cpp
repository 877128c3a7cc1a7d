#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/MetafileGraph.h"
#include "tests/graphs/HourlyGraphFixtures.h"
#include "tests/support/PngProbes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The drawer rendered into a picture at 96 dpi and the picture into an image,
// kept for review under the name.
template <class TDrawer>
QImage Render(std::unique_ptr<TDrawer> drawer, const QString& name, const TDrawer*& layout,
    std::unique_ptr<TMetafileGraph>& graph)
{
    layout = drawer.get();
    graph = std::make_unique<TMetafileGraph>(std::move(drawer));
    graph->DrawGraph(ReferenceDevice(96, 96, 5000, 5000));
    const QImage image = RenderPictureToImage(*graph->Metafile());
    SaveForReview(image, name);
    return image;
}

// Whether a pixel next to (x, y), or itself, passes the test.
template <class Test> bool Near(const QImage& image, int x, int y, Test test)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (test(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

bool IsBlue(QRgb p)
{
    return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
}

bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

} // namespace

// Blue squares at the plotted rest means, red crosses at the plotted work
// means, and the modal day shift 08:00 to 16:00 in light grey.
TEST(HourlyGraphPictures, DayGraphShowsItsCurvesAndTheWorkPeriod)
{
    TSixWeekAnalysis fixture;
    auto drawer = std::make_unique<TProbe<TGraphAverageHourRestDay>>();
    drawer->setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const TProbe<TGraphAverageHourRestDay>* g = nullptr;
    std::unique_ptr<TMetafileGraph> graph;
    const QImage image = Render(std::move(drawer), QStringLiteral("hourly-day-shift"), g, graph);

    const TAveragePefByHourByShiftReadOnly& hours = fixture.analysis.AverageHour();
    int rest = 0;
    int work = 0;
    // Markers on the plot's edge lines or under the other curve's are left out.
    for (int bin = 0; bin < 12; ++bin) {
        const int x = g->CategoryMiddle(bin);
        const bool workPlotted = hours.Day().getPEF(bin).Count() >= 3;
        const int workY = g->YPixel(hours.Day().getPEF(bin).Mean());
        const int restY = g->YPixel(hours.Rest().getPEF(bin).Mean());
        if (hours.Rest().getPEF(bin).Count() >= 3 && !(workPlotted && std::abs(workY - restY) < 10)) {
            EXPECT_TRUE(Near(image, x, restY, IsBlue)) << bin;
            ++rest;
        }
        if (workPlotted && workY != g->PlotBottom() && workY != g->PlotTop()) {
            EXPECT_TRUE(Near(image, x, workY, IsRed)) << bin;
            ++work;
        }
    }
    EXPECT_GE(rest, 4);
    EXPECT_GE(work, 5);

    // 08:00 lies 142.5 and 16:00 294.5 pixels right of the plot's left;
    // the top of the plot stays clear of the curves.
    const int top = g->PlotTop() + 3;
    for (const int x : {g->PlotLeft() + 146, g->PlotLeft() + 220, g->PlotLeft() + 290})
        EXPECT_EQ(image.pixel(x, top), qRgb(0xDC, 0xDC, 0xDC)) << x;
    for (const int x : {g->PlotLeft() + 138, g->PlotLeft() + 300})
        EXPECT_EQ(image.pixel(x, top), qRgb(255, 255, 255)) << x;
}

TEST(HourlyGraphPictures, WorkExposureCrossesTakeTheExposureColour)
{
    TSixWeekAnalysis fixture;
    const TWorkExposureListReadOnly& exposures =
        fixture.Patient().Demographic().Interpretation().WorkExposures();
    const TWorkExposureReadOnly& bakery =
        exposures.getWorkExposureReadOnly(exposures.IndexOfDescription(QStringLiteral("Bakery")));
    const TAveragePefByHourByShiftReadOnly& hours = fixture.analysis.AverageHour();
    // Through the exposure graph's own picture wrapper, as the reports use it.
    auto probe = std::make_unique<TProbe<TGraphAverageHourRestWE>>();
    const TProbe<TGraphAverageHourRestWE>* g = probe.get();
    TMetafileGraphAverageHourWE graph(std::move(probe));
    graph.Drawer().setVariables(&fixture.Patient(), &bakery, &fixture.analysis, &hours,
        &fixture.analysis.AverageHourNoWakeReadings(), nullptr);
    graph.DrawGraph(ReferenceDevice(96, 96, 5000, 5000));
    const QImage image = RenderPictureToImage(*graph.Metafile());
    SaveForReview(image, QStringLiteral("hourly-work-exposure"));

    int crosses = 0;
    for (int bin = 0; bin < 12; ++bin)
        if (hours.Work().getPEF(bin).Count() >= 3) {
            const int y = g->YPixel(hours.Work().getPEF(bin).Mean());
            if (y == g->PlotBottom() || y == g->PlotTop())
                continue;
            // $0080FF: red 255, green 128, blue 0.
            EXPECT_TRUE(Near(image, g->CategoryMiddle(bin), y, [](QRgb p) {
                return qRed(p) > 220 && qGreen(p) > 100 && qGreen(p) < 160 && qBlue(p) < 60;
            })) << bin;
            ++crosses;
        }
    EXPECT_GE(crosses, 5);
}
