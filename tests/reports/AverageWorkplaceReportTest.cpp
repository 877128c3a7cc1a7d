/*
 * Builds the average workplace report from a pooled set of worker records, once for the screen and
 * once for a printer, and checks that the document holds a spacing line and one picture, the
 * graph. UpdateReport fills the document and provides the graph drawer; the screen test then calls
 * Draw before looking at the pages. Pictures are compared by their size, as written by the
 * document walker.
 */
#include "reports/AverageWorkplaceReport.h"

#include "analysis/AverageWorkplace.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/WorkplaceRecords.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace {

struct TPooledWorkplace
{
    TPooledWorkplace()
    {
        for (const std::unique_ptr<TAnalysisRecord>& worker : workers)
            workplace.addRecord(worker->patient);
        // Runs only after every worker's record has been added, so the analysis covers the whole
        // pool.
        workplace.Analyse(nullptr);
    }

    // Declared before the workplace, so the records exist first and outlive the workplace that was
    // given their patients.
    std::vector<std::unique_ptr<TAnalysisRecord>> workers = ElevenDayWorkplace();
    TAverageWorkplace workplace;
};

// Must match the walker's own wording for a picture, because the tests compare the two strings.
QString PictureLine(const TVaskReportPicture& picture)
{
    return QStringLiteral("picture %1x%2").arg(picture.pictureWidth()).arg(picture.pictureHeight());
}

} // namespace

TEST(AverageWorkplaceReport, ScreenPageIsTheGraph)
{
    TPooledWorkplace pooled;
    const ReferenceDevice screen(96, 96, 1000, 1000);
    TAverageWorkplaceScreenReport report;
    report.UpdateReport(screen, 96, pooled.workplace);
    report.Draw();
    ASSERT_NE(report.GraphDrawer(), nullptr);
    const TVaskReportPicture& graph = *report.GraphDrawer()->Metafile();
    // Eleven columns of 19 pixels beside the row labels.
    EXPECT_GT(graph.pictureWidth(), 11 * 19);
    const QStringList lines = WalkDocument(report.Document());
    // Stops here if the count is wrong, as the lines are indexed next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("spacing"));
    EXPECT_EQ(lines[1], PictureLine(graph));
    ASSERT_GE(report.Drawer()->SequentialPageCount(), 1);
    const TVaskReportPage& page = *report.Drawer()->getSequentialPage(0);
    EXPECT_EQ(page.getMetafileWidth(), graph.pictureWidth());
    EXPECT_EQ(page.getMetafileHeight(), graph.pictureHeight());

    // Rebuilding replaces the document rather than adding to it.
    report.UpdateReport(screen, 96, pooled.workplace);
    EXPECT_EQ(WalkDocument(report.Document()).size(), 2);
}

TEST(AverageWorkplaceReport, PrintedDocumentHoldsOnePictureAndNoFooter)
{
    TPooledWorkplace pooled;
    QPrinter printer(QPrinter::HighResolution);
    // With PDF output QPrinter needs no installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    TVaskReportPageSetupDialog pageSetup(printer);
    TAverageWorkplacePrinterReport report;
    report.UpdateReport(pageSetup, pooled.workplace);
    ASSERT_NE(report.Drawer(), nullptr);
    const QStringList lines = WalkDocument(report.Document());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], PictureLine(*report.GraphDrawer()->Metafile()));
    EXPECT_TRUE(WalkDocument(report.Document().Footer()).isEmpty());
    // Drawn for the printer's resolution: a column is half a centimetre there.
    EXPECT_GT(report.GraphDrawer()->Metafile()->pictureWidth(), 11 * printer.resolution() / 2.54 / 2);
    // Freeing empties the document and drops the graph drawer, so a pointer obtained from
    // GraphDrawer() earlier must not be used after this.
    report.FreeReport();
    EXPECT_TRUE(WalkDocument(report.Document()).isEmpty());
    EXPECT_EQ(report.GraphDrawer(), nullptr);
}
