#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPositioners.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "reports/TarvoReportGenerator.h"
#include "tests/support/AnalysedRecord.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>

namespace {

// Two weeks of day shifts and rest weekends with one reading of 100 on the
// third day: the daily graph's axis then runs down to 100, and the graph is
// taller than the drawable height of an A4 page.
QStringList TwoWeeksWithOneLowReading()
{
    QStringList lines;
    for (int day = 1; day <= 14; ++day) {
        const bool work = day % 7 >= 1 && day % 7 <= 5;
        lines << QStringLiteral("w %1 06:00").arg(day);
        if (work)
            lines << QStringLiteral("s %1 08:00").arg(day) << QStringLiteral("e %1 16:00").arg(day);
        for (int i = 0; i < 5; ++i) {
            const int pef = day == 3 && i == 2 ? 100 : (work ? 500 - 10 * i : 560);
            lines
                << QStringLiteral("r %1 %2:30 %3").arg(day).arg(7 + 3 * i, 2, 10, QLatin1Char('0')).arg(pef);
        }
        lines << QStringLiteral("b %1 22:30").arg(day);
    }
    return lines;
}

// A band that takes room and draws nothing: whatever shows in it was drawn
// by something else.
void AddBlankBand(TVaskReportDocumentObjectList& list, int tenthsOfMillimetre)
{
    list.Clear();
    list.Add(CreateDoNothingCell(100, tenthsOfMillimetre, cmtPcnt, cmtMM10), CreatePositioner(crpBelow, {}));
}

// The page as the printer puts it on the sheet, a fifth of its size.
QImage PrintedSheet(const TVaskReportPrinterPage& page)
{
    QImage sheet(page.PageWidth() / 5, page.PageHeight() / 5, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(600 / 0.0254));
    sheet.setDotsPerMeterY(qRound(600 / 0.0254));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.scale(0.2, 0.2);
    playPicture(painter, QPoint(page.PageMarginLeft(), page.PageMarginTop()), *page.Metafile());
    return sheet;
}

// Pixels darker than white outside the rectangle.
int InkOutside(const QImage& image, const QRect& inside)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && qGray(image.pixel(x, y)) < 250)
                ++ink;
    return ink;
}

// The rows holding any ink.
int InkedHeight(const QImage& image)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) {
                top = std::min(top, y);
                bottom = y;
                break;
            }
    return bottom < top ? 0 : bottom - top + 1;
}

// The report generator with its daily graph in view.
class TReportGenerator : public TTarvoReportGenerator
{
public:
    using TTarvoReportGenerator::MaxMinMeanGraph;
};

} // namespace

TEST(PrintedReportBands, ADailyGraphTallerThanThePageKeepsOutOfTheMarginsHeaderAndFooter)
{
    TAnalysedRecord fixture(TwoWeeksWithOneLowReading(), 560);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    TVaskReportPrinterTarget target(printer);
    TVaskReportPrinterDrawer drawer(target);
    TReportGenerator generator;
    generator.BuildReport(fixture.lines_.patient, *fixture.analysis, false, drawer.getReferenceDC(), true);
    // A header band of 10 mm and a footer band of 15 mm that draw nothing.
    AddBlankBand(generator.Document().Header(), 100);
    AddBlankBand(generator.Document().Footer(), 150);
    // The report window's page setup: half an inch all round.
    drawer.DrawDocument(generator.Document(), generator.Style(), {500, 500, 500, 500, pmInches});

    ASSERT_GT(drawer.SequentialPageCount(), 2);
    const TVaskReportPrinterPage& first = *drawer.getPrinterSequentialPage(0);
    const QSize daily = generator.MaxMinMeanGraph()->MetaFile().boundingRect().size();
    ASSERT_GT(daily.height(), first.Height() - first.HeaderHeight() - first.FooterHeight())
        << "the daily graph must be taller than the page's room for it";
    for (int i = 0; i < drawer.SequentialPageCount(); ++i) {
        const TVaskReportPrinterPage& page = *drawer.getPrinterSequentialPage(i);
        const QImage sheet = PrintedSheet(page);
        // The body's room on the sheet, a fifth of its size: 300 pixels of
        // margin (60 here), then the header band, the body and the footer band.
        const QRect body(page.PageMarginLeft() / 5, (page.PageMarginTop() + page.HeaderHeight()) / 5,
            page.Width() / 5, (page.Height() - page.HeaderHeight() - page.FooterHeight()) / 5);
        EXPECT_EQ(InkOutside(sheet, body.adjusted(-1, -1, 1, 1)), 0)
            << "page " << i + 1 << " draws in its margins, header or footer";
        // A page that holds only a strip of a row cut off the page before it
        // has a few millimetres of ink at most.
        EXPECT_GT(InkedHeight(sheet), 120 / 5) << "page " << i + 1 << " holds only a strip";
    }
}
