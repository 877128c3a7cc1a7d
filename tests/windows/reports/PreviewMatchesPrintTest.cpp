#include "windows/reports/SerialPlot.h"
#include "windows/reports/TarvoReport.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/ReportPrintPreview.h"
#include "foundation/ui/ShowModal.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// The preview at 25 % shows a 600-dpi page at 150 dpi, as pdftoppm -r 150 renders the PDF.
constexpr int ZoomPercent = 25;

// Previews the window's printed report, saving each page's paper as
// "<name>-preview-<n>.png", then prints it to "<name>.pdf", in the folder.
template <typename Window> void PreviewAndPrint(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(dir.filePath(name + QStringLiteral(".pdf")));
    TPrintWholeDocument prints;
    TSpirometryRecordContainer record;
    FillReportFixture(record.Editable());
    Window window(nullptr, &record);
    window.SetSupressWarnings(true);
    const TScopedShowModalHandler shown([&](TVaskForm& form) {
        TVaskReportPrintPreview& preview = dynamic_cast<TfCRPreview&>(form).Previewer->Drawer();
        preview.setZoomPercent(ZoomPercent);
        for (int page = 0; page < preview.PageCount(); ++page) {
            preview.setPageNumber(page);
            QImage image(preview.size(), QImage::Format_RGB32);
            {
                QPainter painter(&image);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                preview.drawPage(painter, QPoint(0, 0));
            }
            const int edge = preview.BorderSize() + preview.OutlineSize();
            const QSize paper = preview.PaperSize() * ZoomPercent / 100;
            image.copy(QRect(QPoint(edge, edge), paper))
                .save(dir.filePath(QStringLiteral("%1-preview-%2.png").arg(name).arg(page + 1)));
        }
        return 2;
    });
    window.DoPrintPreview();
    window.DoPrint();
}

// Ink: text and the black lines, not the grey and coloured shading, and
// not the faint edge that one renderer's antialiasing gives a line and the
// other's does not.
bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Where the page's ink starts and ends: the box around every dark pixel,
// leaving out the sheet's outermost pixels, where the preview's frame may
// show.
QRect InkBounds(const QImage& image)
{
    constexpr int Edge = 3;
    QRect bounds;
    for (int y = Edge; y < image.height() - Edge; ++y)
        for (int x = Edge; x < image.width() - Edge; ++x)
            if (Dark(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The side of the largest square of dark pixels anywhere on the page: the
// width of the thickest line, measured across it where it runs level (the
// reading line; text and the axes are thinner).
int ThickestLine(const QImage& image)
{
    // The dark square ending at each pixel, row by row.
    std::vector<int> above(size_t(image.width()) + 1, 0);
    std::vector<int> row(size_t(image.width()) + 1, 0);
    int thickest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const size_t at = size_t(x) + 1;
            row[at] = Dark(image, x, y) ? 1 + std::min({above[at], above[at - 1], row[at - 1]}) : 0;
            thickest = std::max(thickest, row[at]);
        }
        std::swap(above, row);
    }
    return thickest;
}

class PreviewMatchesPrint : public ::testing::TestWithParam<const char*>
{ };

} // namespace

// The preview and the PDF are made by a child run of this test program.
TEST_P(PreviewMatchesPrint, SamePagesBreaksAndLineWidths)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    const QString name = QString::fromLatin1(GetParam());
    TempFolder folder;
    ASSERT_TRUE(RunChildTest(QStringLiteral("PreviewMatchesPrintChild.DISABLED_PreviewsAndPrints"),
        QStringLiteral("TARVO_PREVIEW_AND_PRINT"), folder.Path() + QLatin1Char('|') + name));
    const QString pdf = folder.File(name + QStringLiteral(".pdf"));
    RunTool(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, folder.File(name)});
    const QStringList printed =
        QDir(folder.Path()).entryList({name + QStringLiteral("-?.png"), name + QStringLiteral("-??.png")});
    const QStringList previewed = QDir(folder.Path()).entryList({name + QStringLiteral("-preview-*.png")});
    ASSERT_GT(printed.size(), 0);
    ASSERT_EQ(previewed.size(), printed.size()) << "the preview shows as many pages as print";
    const int digits = printed.size() >= 10 ? 2 : 1;
    // A device pixel of the printer is a quarter of a pixel here; the two
    // renderers may place an edge a pixel apart.
    constexpr int Slack = 2;
    for (int page = 1; page <= printed.size(); ++page) {
        SCOPED_TRACE(testing::Message() << name.toStdString() << " page " << page);
        const QImage paper(
            folder.File(QStringLiteral("%1-%2.png").arg(name).arg(page, digits, 10, QLatin1Char('0'))));
        const QImage shown(folder.File(QStringLiteral("%1-preview-%2.png").arg(name).arg(page)));
        ASSERT_FALSE(paper.isNull() || shown.isNull());
        EXPECT_LE(std::abs(paper.width() - shown.width()), Slack);
        EXPECT_LE(std::abs(paper.height() - shown.height()), Slack);
        // The same content breaks at the same places: the ink starts and ends
        // where it does on paper.
        const QRect printedInk = InkBounds(paper);
        const QRect shownInk = InkBounds(shown);
        ASSERT_FALSE(printedInk.isEmpty());
        EXPECT_LE(std::abs(printedInk.top() - shownInk.top()), Slack) << "top";
        EXPECT_LE(std::abs(printedInk.bottom() - shownInk.bottom()), Slack) << "bottom";
        EXPECT_LE(std::abs(printedInk.left() - shownInk.left()), Slack) << "left";
        EXPECT_LE(std::abs(printedInk.right() - shownInk.right()), Slack) << "right";
        // The reading line as wide as it prints, within a device pixel.
        EXPECT_LE(std::abs(ThickestLine(paper) - ThickestLine(shown)), 1)
            << ThickestLine(paper) << " " << ThickestLine(shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PreviewMatchesPrint, ::testing::Values("report", "serial"));

// Run only as the child of the test above.
TEST(PreviewMatchesPrintChild, DISABLED_PreviewsAndPrints)
{
    const QStringList argument = qEnvironmentVariable("TARVO_PREVIEW_AND_PRINT").split(QLatin1Char('|'));
    ASSERT_EQ(argument.size(), 2);
    if (argument[1] == QStringLiteral("serial"))
        PreviewAndPrint<TfSerialPlot>(argument[0], argument[1]);
    else
        PreviewAndPrint<TfTarvoReport>(argument[0], argument[1]);
}
