/*
 * Lays out small reports on a fake print target and drives the preview control and the preview
 * window over them. The first tests hand a report's drawer straight to the preview in a scroll
 * area and check zoom, placement, page changes and painted pixels. The later ones open the window
 * through a scripted modal handler, where an action clicks buttons in the user's place while
 * scripted page-setup and print dialogs give the answers. The report's drawer is shared by the
 * preview, the refresh callback and printing, so the fake printer's log shows which pages went
 * out.
 */
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/ShowModal.h"

#include "tests/foundation/report/FakePrintTarget.h"
#include "tests/foundation/report/ReportTestSupport.h"
#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

namespace {

// A report of `pages` pages on a 100-dpi sheet of 2000 by 2800 pixels, each
// page with a black box at the top-left of its body; pages from
// `landscapeFrom` on are landscape.
struct PreviewReport
{
    // The single item creates one page per row, so the page count equals `pages`. The default
    // landscapeFrom of -1 matches no row and leaves every page portrait. The margin applies to all
    // four sides in thousandths of an inch: 1000 gives 100 pixels at 100 dpi.
    explicit PreviewReport(int pages, int landscapeFrom = -1, int margin = 0)
        : printer(100, 100, QSize(2000, 2800))
        , drawer(printer)
    {
        document.AddItem(new TestObject([pages, landscapeFrom](TVaskReportPosition& position) {
            for (int row = 0; row < pages; ++row) {
                // The orientation is set once, when this row is reached, and stays in force for
                // the rows after it.
                if (row == landscapeFrom)
                    position.Report->setOrientation(position, QPageLayout::Landscape);
                position.PageY = row;
                position.Page = &position.Report->getOrCreatePage(0, row);
                position.Report->setBrush(position, QBrush(Qt::black));
                position.Rectangle(400, 400);
            }
        }));
        setup.Units = pmInches;
        setup.MarginLeft = setup.MarginTop = setup.MarginRight = setup.MarginBottom = margin;
        drawer.DrawDocument(document, sheet, setup);
        // An empty wait function keeps printing in the tests from pausing.
        drawer.setPrintWait([](int) {});
    }

    // Members are built in this order and destroyed in reverse. The drawer is constructed on the
    // printer, so the printer must stand before it.
    FakePrintTarget printer;
    TVaskReportPrinterDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    TVaskReportPageSetup setup;
};

// A preview in a shown scroll area whose view is the given size.
struct ShownPreview
{
    explicit ShownPreview(QSize view)
    {
        // Resizing and showing come before a test sets a zoom, so that the fitted zooms and the
        // centring work from the real view size.
        area.resize(view);
        area.show();
    }
    TVaskReportPrintPreview& preview() { return area.Drawer(); }
    TCRPreview area;
};

} // namespace

TEST(ReportPrintPreview, PlacesThePaperWithItsFrameInTheScrollArea)
{
    PreviewReport report(2);
    ShownPreview shown(QSize(1000, 900));
    TVaskReportPrintPreview& preview = shown.preview();
    preview.setDrawer(&report.drawer);
    preview.setZoomPercent(25);
    EXPECT_EQ(preview.ZoomType(), cztPercentage);
    EXPECT_FLOAT_EQ(preview.Zoom(), 0.25f);
    // The frame is border 20, outline 1, outline 1, shadow 4 and border 20 across the paper, the
    // same in both directions and independent of the zoom.
    EXPECT_EQ(preview.FrameSize(), 46);
    // 2000 x 0.25 + 46 = 546, centred in 1000: (1000 - 546) / 2 = 227.
    EXPECT_EQ(preview.width(), 546);
    // 2800 x 0.25 + 46 = 746, centred in 900: (900 - 746) / 2 = 77.
    EXPECT_EQ(preview.height(), 746);
    EXPECT_EQ(preview.x(), 227);
    EXPECT_EQ(preview.y(), 77);

    // The whole page fits the view: (900 - 46) / 2800 is smaller than (1000 - 46) / 2000.
    preview.setZoomType(cztPage);
    EXPECT_FLOAT_EQ(preview.Zoom(), 854.0f / 2800.0f);
    preview.setZoomType(cztWidth);
    // The width is read from the viewport because the page is then taller than the view, about
    // 1380 pixels against 900, and a vertical scroll bar may take some of the 1000.
    EXPECT_FLOAT_EQ(preview.Zoom(), float(shown.area.viewport()->width() - 46) / 2000.0f);
}

TEST(ReportPrintPreview, ChangingThePageScrollsBackAndShowsThePagesOwnShape)
{
    PreviewReport report(2, 1);
    ShownPreview shown(QSize(600, 500));
    TVaskReportPrintPreview& preview = shown.preview();
    preview.setDrawer(&report.drawer);
    // At full size the preview is 2046 by 2846, far larger than the 600 by 500 view, so both
    // scroll bars have the range for the values set below.
    preview.setZoomPercent(100);
    EXPECT_EQ(preview.PaperSize(), QSize(2000, 2800));
    shown.area.horizontalScrollBar()->setValue(300);
    shown.area.verticalScrollBar()->setValue(400);

    preview.setPageNumber(0);
    EXPECT_EQ(shown.area.horizontalScrollBar()->value(), 300) << "the same page keeps its place";

    // The report has pages 0 and 1, and page 1 is landscape. The paper therefore turns to 2800 by
    // 2000, and the frame of 46 makes the preview 2846 by 2046.
    preview.setPageNumber(5);
    EXPECT_EQ(preview.PageNumber(), 1) << "clamped to the last page";
    EXPECT_EQ(shown.area.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(shown.area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(preview.PaperSize(), QSize(2800, 2000));
    EXPECT_EQ(preview.width(), 2846);
    EXPECT_EQ(preview.height(), 2046);

    preview.setPageNumber(-3);
    EXPECT_EQ(preview.PageNumber(), 0);
}

TEST(ReportPrintPreview, WithoutPagesThePageIsMinusOneAndNothingIsDrawn)
{
    PreviewReport report(0);
    ASSERT_EQ(report.drawer.SequentialPageCount(), 0);
    ShownPreview shown(QSize(400, 300));
    TVaskReportPrintPreview& preview = shown.preview();
    preview.setDrawer(&report.drawer);
    // With no page to clamp to, -1 stands for no page, and asking for page 1 does not change it.
    // The paper size falls back to 1 by 1 rather than to an empty size.
    EXPECT_EQ(preview.PageNumber(), -1);
    EXPECT_EQ(preview.PaperSize(), QSize(1, 1));
    preview.setPageNumber(1);
    EXPECT_EQ(preview.PageNumber(), -1);

    // The green fill acts as a marker: had a page been drawn at the origin, the pixel in the
    // middle would no longer be green.
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    preview.drawPage(painter, QPoint(0, 0));
    painter.end();
    EXPECT_EQ(image.pixel(preview.width() / 2, preview.height() / 2), QColor(Qt::green).rgb());
}

TEST(ReportPrintPreview, PaintsPaperMarginsPageFrameAndShadow)
{
    // Margins of one inch are 100 pixels, 25 at a quarter; the box is 400 pixels, 100 at a quarter.
    PreviewReport report(1, -1, 1000);
    ShownPreview shown(QSize(1000, 900));
    TVaskReportPrintPreview& preview = shown.preview();
    // Border and shadow get colours that occur nowhere else in the picture, so a single pixel is
    // enough to tell which part was painted there.
    preview.setBorderColor(Qt::blue);
    preview.setShadowColor(Qt::red);
    preview.setDrawer(&report.drawer);
    preview.setZoomPercent(25);
    const QImage image = preview.grab().toImage();
    ASSERT_EQ(image.size(), QSize(546, 746));
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb blue = QColor(Qt::blue).rgb();
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb black = QColor(Qt::black).rgb();
    // Border 20, outline 1, then paper from 21; the page body starts 25 further in.
    EXPECT_EQ(image.pixel(10, 10), blue);
    EXPECT_EQ(image.pixel(20, 100), black) << "outline";
    EXPECT_EQ(image.pixel(30, 30), white) << "margin";
    // The box starts at 21 + 25 = 46 and is 100 wide, so it ends at 145. Pixel 96 is inside it and
    // pixel 156 is beyond it on white paper.
    EXPECT_EQ(image.pixel(21 + 25 + 50, 21 + 25 + 50), black) << "the page's box";
    EXPECT_EQ(image.pixel(21 + 25 + 110, 21 + 25 + 50), white);
    // The shadow runs down the right of the paper, 4 wide, from 4 below its top.
    EXPECT_EQ(image.pixel(546 - 20 - 2, 400), red);
    EXPECT_EQ(image.pixel(546 - 20 - 2, 22), blue) << "where the shadow starts";
    EXPECT_EQ(image.pixel(300, 746 - 20 - 2), red);
}

namespace {

// A page-setup dialog that answers for the user.
class ScriptedPageSetup : public TVaskReportPageSetupDialog
{
public:
    explicit ScriptedPageSetup(QPrinter& printer)
        : TVaskReportPageSetupDialog(printer)
    { }
    // Runs counts cancelled calls too. The margin is written only on confirmation, so a cancelled
    // run leaves Setup as it was.
    bool Execute(QWidget*) override
    {
        ++Runs;
        if (Confirm)
            Setup.MarginLeft = NewLeftMargin;
        return Confirm;
    }
    bool Confirm = true;
    int NewLeftMargin = 0;
    int Runs = 0;
};

// Ties one report, one scripted page setup and one preview window together for a test. The page
// setup is constructed on the printer, so the printer must be declared before it.
struct PreviewWindow
{
    PreviewWindow()
        : report(4)
        , pageSetup(printer)
        , form(TfCRPreview::CreateForm())
    {
        pageSetup.Setup = report.setup;
        // Runs when the window asks its owner to refresh the document. The arguments arrive as
        // references to pointers, so assigning `drawer` here makes the window go on with another
        // drawer. The preview must already have dropped the old one, since an owner may destroy it
        // at this point.
        form->setDocumentRefreshCallback([this](TVaskReportPageSetupDialog& setup,
                                             TVaskReportDocument*& document, TVaskReportStyle*& style,
                                             TVaskReportPrinterDrawer*& drawer) {
            EXPECT_EQ(&setup, &pageSetup);
            EXPECT_EQ(document, &report.document);
            EXPECT_EQ(style, &report.sheet);
            EXPECT_EQ(drawer, &report.drawer);
            EXPECT_EQ(form->Previewer->Drawer().Drawer(), nullptr) << "the preview lets go of the old drawer";
            if (replacement != nullptr)
                drawer = replacement;
            ++refreshes;
        });
    }
    // The form comes from CreateForm and is given back through FreeForm instead of being deleted.
    ~PreviewWindow() { form->FreeForm(); }

    // Shows the window modally; the action plays the user.
    int show(const std::function<void(TfCRPreview&)>& action)
    {
        // Takes the place of the modal loop for this one call. The clicks made by the action set
        // the form's result, and returning it makes ShowModal answer as if the user had closed the
        // window. A result of 0 means nothing has closed it.
        TScopedShowModalHandler handler([&](TVaskForm& shown) {
            EXPECT_EQ(&shown, form);
            action(*form);
            return form->result();
        });
        return form->ShowModal(report.drawer, report.document, report.sheet, pageSetup, false);
    }

    PreviewReport report;
    QPrinter printer;
    ScriptedPageSetup pageSetup;
    TfCRPreview* form;
    int refreshes = 0;
    // A drawer the owner's refresh puts in place of the first.
    TVaskReportPrinterDrawer* replacement = nullptr;
};

// Turns the printer's log into page numbers counted from 1, in the order printed and with repeats
// for copies. A draw event is matched to its page by comparing the metafile it drew with the
// metafile of each sequential page.
QList<int> PrintedPages(const PreviewReport& report)
{
    QList<int> pages;
    for (const PrintEvent& e : report.printer.Log)
        if (e.kind == PrintEvent::Draw)
            for (int i = 0; i < report.drawer.SequentialPageCount(); ++i)
                if (report.drawer.getSequentialPage(i)->Metafile() == e.picture)
                    pages.append(i + 1);
    return pages;
}

} // namespace

TEST(ReportPreviewForm, OpensOnTheFirstWholePageAndFollowsTheZoomList)
{
    PreviewWindow window;
    window.show([&window](TfCRPreview& form) {
        TVaskReportPrintPreview& preview = form.Previewer->Drawer();
        EXPECT_EQ(form.windowTitle(), "Print Preview");
        EXPECT_EQ(preview.Drawer(), &window.report.drawer);
        EXPECT_EQ(preview.PageNumber(), 0);
        EXPECT_EQ(preview.ZoomType(), cztPage);
        EXPECT_EQ(form.cbZoom->currentText(), "Whole Page");

        // Changing the combo box text stands in for a choice from the list. A percentage selects a
        // fixed zoom, while the named entries select a fitted one.
        form.cbZoom->setCurrentText("50%");
        EXPECT_EQ(preview.ZoomType(), cztPercentage);
        EXPECT_FLOAT_EQ(preview.Zoom(), 0.5f);
        form.cbZoom->setCurrentText("Page Height");
        EXPECT_EQ(preview.ZoomType(), cztHeight);
        form.cbZoom->setCurrentText("Whole Page");
        EXPECT_EQ(preview.ZoomType(), cztPage);

        form.bLast->click();
        EXPECT_EQ(preview.PageNumber(), 3);
        // Page index 3 is the last of four, so Next has nowhere to go and must not move past it.
        form.bNext->click();
        EXPECT_EQ(preview.PageNumber(), 3);
        form.bPrevious->click();
        EXPECT_EQ(preview.PageNumber(), 2);
        form.bFirst->click();
        EXPECT_EQ(preview.PageNumber(), 0);
        form.bClose->click();
    });
    EXPECT_EQ(window.form->result(), mrCancel);
}

TEST(ReportPreviewForm, SetupRefreshesTheDocumentAndLaysItOutAgain)
{
    PreviewWindow window;
    window.pageSetup.NewLeftMargin = 1000;
    window.show([&](TfCRPreview& form) {
        // A cancelled setup still counts as a run but must not trigger a refresh, which is why
        // Runs reaches 2 after the second click while refreshes is only 1.
        window.pageSetup.Confirm = false;
        form.bSetup->click();
        EXPECT_EQ(window.refreshes, 0);
        window.pageSetup.Confirm = true;
        form.bSetup->click();
        EXPECT_EQ(window.pageSetup.Runs, 2);
        EXPECT_EQ(window.refreshes, 1);
        EXPECT_EQ(window.report.drawer.PageMarginLeft(), 100);
        // The callback saw no drawer in the preview, so finding it here shows that the window
        // attached it again after the layout.
        EXPECT_EQ(form.Previewer->Drawer().Drawer(), &window.report.drawer);
        EXPECT_EQ(form.Previewer->Drawer().PaperSize(), QSize(2000, 2800));

        // An owner that rebuilds the drawer: the new one is laid out and shown.
        FakePrintTarget otherPrinter(100, 100, QSize(1000, 1500));
        // This drawer has never been given a document. Its four pages and its margin of 100 can
        // only come from the window laying out the report on it after the refresh.
        TVaskReportPrinterDrawer other(otherPrinter);
        window.replacement = &other;
        form.bSetup->click();
        EXPECT_EQ(window.refreshes, 2);
        EXPECT_EQ(form.Previewer->Drawer().Drawer(), &other);
        ASSERT_EQ(other.SequentialPageCount(), 4);
        EXPECT_EQ(form.Previewer->Drawer().PaperSize(), QSize(1000, 1500));
        EXPECT_EQ(other.PageMarginLeft(), 100);
        form.bClose->click();
        // `other` and its printer die at the end of this lambda while the form lives on until the
        // window is destroyed, so both pointers to the drawer are cleared first.
        window.replacement = nullptr;
        form.Previewer->Drawer().setDrawer(nullptr);
    });
}

TEST(ReportPreviewForm, PrintTakesTheRangeCopiesAndCollationFromThePrintDialog)
{
    struct Case
    {
        bool range;
        bool reverse;
        bool collate;
        QList<int> pages;
    };
    // With two copies of pages 2 to 3, uncollated printing repeats each page before the next, and
    // reversed collated printing repeats the whole set backwards. In the last case no range is
    // chosen, so the 2 and 3 in the dialog are ignored and the four pages come out twice.
    const Case cases[] = {
        {true, false, false, {2, 2, 3, 3}},
        {true, true, true, {3, 2, 3, 2}},
        {false, false, true, {1, 2, 3, 4, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A new window for each case starts with an empty printer log and no refreshes, so the
        // counts do not carry over.
        PreviewWindow window;
        window.form->setReversePrinting(c.reverse);
        TScopedPrintDialogRunner runner([&](TVaskReportPrintDialog& dialog) {
            // The defaults are checked before the answers overwrite them: the full range, one
            // copy, collated.
            EXPECT_EQ(dialog.MinPage, 1);
            EXPECT_EQ(dialog.MaxPage, 4);
            EXPECT_EQ(dialog.FromPage, 1);
            EXPECT_EQ(dialog.ToPage, 4);
            EXPECT_EQ(dialog.Copies, 1);
            EXPECT_TRUE(dialog.Collate);
            EXPECT_EQ(window.refreshes, 0) << "the refresh comes after the dialog";
            dialog.PageRangeChosen = c.range;
            dialog.FromPage = 2;
            dialog.ToPage = 3;
            dialog.Copies = 2;
            dialog.Collate = c.collate;
            return true;
        });
        const int result = window.show([](TfCRPreview& form) { form.bPrint->click(); });
        // Printing also closes the window, with mrOk, whereas the Close button gives mrCancel.
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(window.refreshes, 1);
        EXPECT_EQ(PrintedPages(window.report), c.pages) << c.range << c.reverse << c.collate;
    }

    // A cancelled print dialog prints nothing and leaves the window open.
    PreviewWindow window;
    TScopedPrintDialogRunner runner([](TVaskReportPrintDialog&) { return false; });
    window.show([](TfCRPreview& form) {
        form.bPrint->click();
        EXPECT_EQ(form.result(), 0);
    });
    EXPECT_TRUE(window.report.printer.Log.empty());
    EXPECT_EQ(window.refreshes, 0);
}
