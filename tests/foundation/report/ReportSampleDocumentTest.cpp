// A sample screen report rendered to an image, looked at by a person once
// when the layout changes. Nothing is compared pixel by pixel; the test only
// checks that the pages were made and inked where the content went.

#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableObject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Used for the graph, the drawer and the rendered image alike, so that a recorded pixel stays one
// pixel throughout. A different value in one of them would scale what is drawn.
constexpr int ScreenDpi = 96;

// A small graph of a day's readings, recorded at the screen's resolution.
std::unique_ptr<TVaskReportPicture> SampleGraph()
{
    auto graph = std::make_unique<TVaskReportPicture>(ScreenDpi, ScreenDpi, 360, 160);
    // The painter is destroyed as the function returns, which ends the recording before the caller
    // uses the picture. The picture itself lives on in the returned pointer.
    QPainter painter(graph.get());
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRectF(30, 10, 320, 120));
    const int readings[] = {520, 540, 510, 470, 455, 480, 530, 545, 500, 460, 450, 495};
    QPainterPath curve;
    for (int i = 0; i < int(std::size(readings)); ++i) {
        // The twelve readings span the frame in eleven steps, from x 30 to 350. One unit is one
        // pixel, with 420 on the frame's bottom line at 130, so the first reading of 520 lands at
        // y 30.
        const QPointF at(30 + 320.0 * i / (std::size(readings) - 1), 130 - (readings[i] - 420) * 1.0);
        // A new path starts at the origin, so the first point has to be a move; a line would join
        // it to the top left corner.
        i == 0 ? curve.moveTo(at) : curve.lineTo(at);
    }
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPath(curve);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.drawText(QRect(30, 134, 320, 20), Qt::AlignCenter, QStringLiteral("Hours from waking"));
    painter.drawText(QRect(0, 10, 28, 20), Qt::AlignRight, QStringLiteral("550"));
    painter.drawText(QRect(0, 112, 28, 20), Qt::AlignRight, QStringLiteral("430"));
    return graph;
}

// A page's picture drawn on white, at the page's own size.
QImage RenderPage(const TVaskReportScreenPage& page)
{
    // The page must have a picture, which the test asserts before calling this.
    const TVaskReportPicture& picture = *page.Metafile();
    QImage image(picture.pictureWidth(), picture.pictureHeight(), QImage::Format_RGB32);
    // 96 / 0.0254 rounds to 3780 dots per metre.
    const int dotsPerMetre = qRound(ScreenDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    playPicture(painter, QPoint(0, 0), picture);
    return image;
}

// A pixel that is not pure white counts as ink, blended edges of letters included. QRect's
// bottom() and right() are the last row and column inside the area, hence the <=.
bool InkedIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

} // namespace

TEST(ReportSampleDocument, ScreenReportRendersToAnImage)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(ScreenDpi, ScreenDpi, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, ScreenDpi);
    TVaskReportStyleDefault sheet;
    // Declared before the document, so it outlives the document that is built with it.
    const std::unique_ptr<TVaskReportPicture> graph = SampleGraph();

    TVaskReportDocument document;
    // AddSetStyle acts on the items added after it, so moving one of these calls changes the look
    // of what follows.
    AddSetStyle(document, 1);
    AddHeading(document, QStringLiteral("Serial peak flow record"), 22, crpBelow, {});
    AddSetStyle(document, 0);
    AddParagraph(document,
        QStringLiteral("Readings were taken every two hours from waking to sleep over four weeks, with "
                       "days at work and days away from work. This paragraph is justified across the width "
                       "that remains on the page, and its last line is left as it falls."),
        100, cmtRmg, crpBelow, {}, true, true);
    AddSetStyle(document, 2);
    AddHeading(document, QStringLiteral("Time of day"), 23, crpBelow, {});
    AddSetStyle(document, 0);
    AddMetafile(document, *graph, crpBelow, crpCenterWidth, false, false);
    document.Add(CreateShrinkingParagraphCell(QStringLiteral("Mean of all days."), 100, cmtRmg, true, true),
        CreatePositioner(crpBelow, crpCenterWidth));

    // A table of summary figures under its own heading; style 18 is bold,
    // style 17 plain, both with room around each cell. The header's heading
    // takes the style in force where the table starts.
    AddSetStyle(document, 2);
    TVaskReportTableFormerCells cells;
    const char* const rows[][3] = {
        {"", "Work", "Rest"},
        {"Mean PEF (l/min)", "478", "512"},
        {"Diurnal variation (%)", "14.2", "8.9"},
        {"Days", "14", "12"},
    };
    // Cells go in row by row, giving the 12 that 4 rows of 3 columns need. The first row and first
    // column take style 18, so "Work" is bold and "478" is plain.
    for (int r = 0; r < int(std::size(rows)); ++r)
        for (int c = 0; c < 3; ++c)
            cells.push_back(CreateTextTableCell(
                QString::fromLatin1(rows[r][c]), r == 0 || c == 0 ? 18 : 17, 1, 1, true, true, nullptr, {}));
    // The cells are moved into the table, so the vector is not to be read after this. The returned
    // reference lets the heading be added while the table is already in the document.
    TVaskReportTableObject& table = AddTableFromCells(
        "Summary", document, crpBelow, crpLeftOfPage, 4, 3, 1, 0, {}, {}, true, true, std::move(cells));
    AddHeadingToHeader(table, QStringLiteral("Work and rest"), 23, crpBelow, crpLeftOfPage);
    AddSetStyle(document, 0);
    AddParagraph(document, QStringLiteral("End of the sample report."), 100, cmtRmg, crpBelow, crpLeftOfPage,
        true, true);

    // Measuring comes first, as the sizes it finds are what the page's picture is compared with
    // below.
    drawer.MeasureDocument(document, sheet);
    drawer.DrawDocument(document, sheet);
    ASSERT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join(QLatin1Char('\n')).toStdString();
    // Asserted, because page 0 is read next.
    ASSERT_EQ(drawer.SequentialPageCount(), 1);
    const TVaskReportScreenPage& page = *drawer.getSequentialScreenPage(0);
    ASSERT_NE(page.Metafile(), nullptr);
    EXPECT_EQ(page.Metafile()->pictureWidth(), drawer.ApproxWidths().getInteger(0, 0));
    EXPECT_EQ(page.Metafile()->pictureHeight(), drawer.ApproxHeights().getInteger(0, 0));

    const QImage image = RenderPage(page);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(InkedIn(image, QRect(0, 0, image.width(), 20))) << "the first heading";
    // The page is as high as its content was measured, so the last line has to fall within the
    // bottom 20 rows.
    EXPECT_TRUE(InkedIn(image, QRect(0, image.height() - 20, image.width(), 20))) << "the last line";
    // The image is written beside the test program and replaced by the next run. If it cannot be
    // written, the test fails.
    EXPECT_TRUE(
        image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/sample-screen-report.png")));
}
