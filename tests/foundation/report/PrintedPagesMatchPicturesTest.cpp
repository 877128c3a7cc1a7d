#include "ReportTestSupport.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>

namespace {

constexpr int Dpi = TVaskReportPrinterTarget::DefaultResolution;
// A card of 2 by 3 inches, with quarter-inch margins.
QPageSize Card()
{
    return QPageSize(QSizeF(2, 3), QPageSize::Inch, QStringLiteral("Card"), QPageSize::ExactMatch);
}
constexpr int Margin = Dpi / 4;

// A graph of shades and black bars on whole pixels, drawn without
// antialiasing, so that both renderers ink the same pixels. It clips a bar
// to its left half and then drops the clip, drawing a bar far below itself:
// on paper the page's clip keeps that bar out of the footer. (On a clip's
// edge the renderers differ, the PDF's inking the pixels just outside: the
// black edge of the clip, and the footer's bar where the body ends, leave
// those pixels black on either.)
std::unique_ptr<TVaskReportPicture> Graph(int width, int height, int shade)
{
    auto picture = std::make_unique<TVaskReportPicture>(Dpi, Dpi, width, height);
    QPainter painter(picture.get());
    painter.fillRect(QRect(0, 0, width, height), QColor(shade, shade, shade));
    painter.setClipRect(QRect(0, 0, width / 2, height));
    painter.fillRect(QRect(20, 20, width, 40), Qt::black);
    painter.setClipping(false);
    painter.fillRect(QRect(width / 2, 10, 2, 60), Qt::black);
    painter.fillRect(QRect(width - 60, 20, 40, 3 * Dpi), Qt::black);
    painter.fillRect(QRect(100, height - 80, 200, 60), QColor(0x80, 0x80, 0x80));
    return picture;
}

// The header or the footer: a black bar across the page at its top.
std::unique_ptr<TVaskReportPicture> Band(int width)
{
    auto picture = std::make_unique<TVaskReportPicture>(Dpi, Dpi, width, 40);
    QPainter painter(picture.get());
    painter.fillRect(QRect(0, 0, width, 20), Qt::black);
    return picture;
}

QString PageImage(const QString& folder, const QString& kind, int page)
{
    return QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(kind).arg(page));
}

} // namespace

// The child prints the two pages into a PDF and plays the page pictures, as
// the preview plays them, into images of the paper's resolution; the parent
// renders the PDF at that resolution without antialiasing, as the images are
// drawn, and compares the pages pixel by pixel.
TEST(PrintedPages, PrintAsTheirPicturesShowThem)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    REQUIRE_INSTALLED(!pdftoppm.isEmpty(), "pdftoppm", "poppler-utils");
    TempFolder folder;
    ASSERT_TRUE(RunChildTest(QStringLiteral("PrintedPagesChild.DISABLED_PrintsAndPlaysTheTwoPages"),
        QStringLiteral("TARVO_PRINTED_PAGES"), folder.Path()));
    RunTool(pdftoppm,
        {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-aa"), QStringLiteral("no"),
            QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-gray"),
            QStringLiteral("-png"), QDir(folder.Path()).filePath(QStringLiteral("report.pdf")),
            QDir(folder.Path()).filePath(QStringLiteral("printed"))});
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage printed(PageImage(folder.Path(), QStringLiteral("printed"), page));
        const QImage played(PageImage(folder.Path(), QStringLiteral("played"), page));
        ASSERT_FALSE(printed.isNull());
        ASSERT_EQ(printed.size(), played.size());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                if (std::abs(qGray(printed.pixel(x, y)) - qGray(played.pixel(x, y))) > 1 && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
    }
    EXPECT_FALSE(QFile::exists(PageImage(folder.Path(), QStringLiteral("printed"), 3)));
}

// Run only as the child of the test above.
TEST(PrintedPagesChild, DISABLED_PrintsAndPlaysTheTwoPages)
{
    const QString folder = qEnvironmentVariable("TARVO_PRINTED_PAGES");
    ASSERT_FALSE(folder.isEmpty());
    RecordedLayoutErrors errors;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("report.pdf")));
    printer.setPageSize(Card());
    TVaskReportPrinterTarget target(printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    const int body = 2 * Dpi - 2 * Margin;
    const auto header = Band(body);
    const auto footer = Band(body);
    const auto first = Graph(body * 3 / 4, Dpi / 2, 0xC0);
    const auto second = Graph(body / 2, Dpi / 2, 0x40);
    AddMetafile(document.Header(), *header, crpBelow, {}, false, false);
    AddMetafile(document.Footer(), *footer, crpBelow, {}, false, false);
    AddMetafile(document, *first, crpBelow, {}, false, false);
    AddMetafile(document, *second, crpBelow, {crpPageDown}, false, false);
    TVaskReportPageSetup margins;
    margins.MarginLeft = margins.MarginTop = margins.MarginRight = margins.MarginBottom = 250;
    margins.Units = pmInches;
    drawer.DrawDocument(document, sheet, margins);
    ASSERT_EQ(drawer.SequentialPageCount(), 2);
    drawer.Print(false, -1, -1, 1, true, false);
    for (int page = 0; page < 2; ++page) {
        const TVaskReportPrinterPage& printed = *drawer.getPrinterSequentialPage(page);
        QImage image(target.fullPageSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(Dpi / 0.0254));
        image.setDotsPerMeterY(qRound(Dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        playPictureAsPrinted(
            painter, QPoint(printed.PageMarginLeft(), printed.PageMarginTop()), *printed.Metafile());
        painter.end();
        image.save(PageImage(folder, QStringLiteral("played"), page + 1));
    }
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join(QLatin1Char('\n')).toStdString();
}
