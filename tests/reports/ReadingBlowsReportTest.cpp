/*
 * Checks which objects the blows report puts into its document and that the result can be drawn.
 * Each test fills a reading, passes its locked view to addBlows and compares the walked document
 * with expected lines. The three cases are blows with curves, blows without curves and no blows at
 * all; the first also draws the report, saves the page as an image and clears the report again.
 */
#include "reports/ReadingBlowsReport.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "record/SpirometryReading.h"
#include "tests/record/CurveFixture.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/PngProbes.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The position of a value is its KDFReadingType, counted from 0, so the list must follow the
// enum's order. A shorter list leaves the later types unset: Blow({462, 3.125f}) sets only the
// first two, and the table shows the others as 0. The blow takes over the curves; null means it
// has none.
std::unique_ptr<TSpirometryBlowContainer> Blow(const std::vector<float>& values,
    std::unique_ptr<TSpirometryGraphContainer> fvLoop = nullptr,
    std::unique_ptr<TSpirometryGraphContainer> vtGraph = nullptr)
{
    auto blow = std::make_unique<TSpirometryBlowContainer>();
    for (size_t t = 0; t < values.size(); ++t)
        blow->Editable().setValue(static_cast<KDFReadingType>(t), values[t]);
    blow->Editable().SetFVLoop(std::move(fvLoop));
    blow->Editable().SetVTGraph(std::move(vtGraph));
    return blow;
}

// Three blows; the first has both curves (up to 512 l/min and 0.1 minute).
void AddThreeBlows(TSpirometryReadingContainer& reading, bool withCurves)
{
    TSpirometryBlowList& blows = reading.Editable().Blows();
    blows.Add(Blow({450, 3.456f, 3.9f, 4.1f, 4.25f, 400, 300, 150, 280, 380.5f},
        withCurves ? XYGraph({{0, 0}, {0.5f, 512}, {3.2f, 0}}) : nullptr,
        withCurves ? FixedLoop(0, 0.01f, {0, 1.5f, 2.6f, 3.3f, 3.8f, 4.1f, 4.3f, 4.4f, 4.5f, 4.55f, 4.6f})
                   : nullptr));
    blows.Add(Blow({470, 3.5f, 4, 4.2f, 4.3f, 410, 310, 160, 290, 390}));
    blows.Add(Blow({462, 3.125f}));
}

// One heading row and ten measures make 11 rows; the label and three blows make 4 columns. The
// values also pin the rounding: 3.456 gives 3.46, and the exact halves 3.125 and 380.5 go up to
// 3.13 and 381, where rounding half to even would give 3.12 and 380.
const QStringList BlowsTable{
    "table Blows 11x4",
    "| Reading | 1 | 2 | 3",
    "| PEF | 450 | 470 | 462",
    "| FEV1 | 3.46 | 3.50 | 3.13",
    "| FEV3 | 3.90 | 4.00 | 0.00",
    "| FEV6 | 4.10 | 4.20 | 0.00",
    "| FVC | 4.25 | 4.30 | 0.00",
    "| FEF25 | 400 | 410 | 0",
    "| FEF50 | 300 | 310 | 0",
    "| FEF75 | 150 | 160 | 0",
    "| FEF2575 | 280 | 290 | 0",
    "| PIF | 381 | 390 | 0",
};

const QString NoSpacing = QStringLiteral("spacing left=0 right=0 above=0 below=0");
const QString TableSpacing = QStringLiteral("spacing left=20 right=20 above=2 below=2");

} // namespace

TEST(ReadingBlowsReport, ThreeBlowsWithCurvesGiveBothGraphsAndTheTable)
{
    const ReferenceDevice screen(96, 96, 1000, 1000);
    TSpirometryReadingContainer reading;
    AddThreeBlows(reading, true);
    TReadingBlowsReport report(screen, 210, 210);
    report.addBlows(reading.Locked());
    // Only the first blow has curves, yet both pictures are there, each in the size given to the
    // constructor.
    EXPECT_EQ(WalkDocument(report.Document()),
        QStringList({NoSpacing, "picture 210x210", "picture 210x210", TableSpacing}) + BlowsTable);

    // The notifier's lambda refers to the local list, so the previous notifier must be back before
    // the test ends. It is restored ahead of the first ASSERT, which could otherwise leave the
    // function early and skip that step.
    QStringList errors;
    const TVaskReportErrorNotifier previous =
        setReportErrorNotifier([&](const QString& message) { errors << message; });
    report.Draw(96);
    setReportErrorNotifier(previous);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ASSERT_NE(report.Drawer(), nullptr);
    ASSERT_GE(report.Drawer()->SequentialPageCount(), 1);
    const TVaskReportPicture* page = report.Drawer()->getSequentialPage(0)->Metafile();
    ASSERT_NE(page, nullptr);
    // The two 210-pixel graphs stand one below the other above the table.
    EXPECT_GE(page->pictureHeight(), 2 * 210);
    SaveForReview(RenderPictureToImage(*page), QStringLiteral("reading-blows-report"));

    // The page was reached through the drawer, which Drawer() no longer gives after this call, so
    // the image is saved before it.
    report.clearReport();
    EXPECT_EQ(report.Document().Count(), 0);
    EXPECT_EQ(report.Drawer(), nullptr);
}

TEST(ReadingBlowsReport, BlowsWithoutCurvesGiveTheTableOnly)
{
    const ReferenceDevice screen(96, 96, 1000, 1000);
    TSpirometryReadingContainer reading;
    AddThreeBlows(reading, false);
    TReadingBlowsReport report(screen, 210, 210);
    report.addBlows(reading.Locked());
    // Without curves both spacing commands remain and just the pictures between them drop out.
    EXPECT_EQ(WalkDocument(report.Document()), QStringList({NoSpacing, TableSpacing}) + BlowsTable);
}

TEST(ReadingBlowsReport, AReadingWithoutBlowsGivesAnEmptyDocument)
{
    const ReferenceDevice screen(96, 96, 1000, 1000);
    TSpirometryReadingContainer reading;
    TReadingBlowsReport report(screen, 210, 210);
    report.addBlows(reading.Locked());
    // Without blows the document holds nothing at all, not even the spacing commands or a table
    // with its labels.
    EXPECT_EQ(report.Document().Count(), 0);
}
