/*
 * Runs a caller's drawing routine into pages held in memory and shows one of them at a time,
 * scaled to the chosen zoom. ShowModal keeps the routine, Draw runs it into a new TPagePrinter,
 * and the page view paints from there. The view has no state of its own: it asks the form for the
 * pages, the page number and the zoom percentage, so a change to one of these must be followed by
 * an update, and by a resize when the page's size on screen changes. Pages must exist before a
 * fitting zoom is worked out, so Draw comes before ApplyZoom.
 */
#include "windows/entry/PrintPreview.h"

#include "entry/PagePrinter.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "session/ShellHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// ApplyZoom compares the combo's text with these constants. An entry that does not end in "%" is
// taken as a fit, and one that is neither width nor height as the whole page.
const QString WholePage = QStringLiteral("Whole Page");
const QString PageWidth = QStringLiteral("Page Width");
const QString PageHeight = QStringLiteral("Page Height");

QToolButton* ToolButton(QWidget* parent, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

} // namespace

// The current page on white paper at the zoom.
class TPrintPreviewFrm::TPageView : public QWidget
{
public:
    explicit TPageView(TPrintPreviewFrm& form)
        : FForm(form)
    { }

    // Screen pixels per page pixel.
    double Scale() const
    {
        const TPagePrinter* pages = FForm.Pages();
        if (!pages)
            return 1;
        // The quotient in brackets serves as the page's pixels per inch. A sheet 4800 pixels wide
        // with an available width of 8 gives 600; on a 96 dpi screen at 100% the scale is 96 / 600
        // = 0.16, so the sheet is drawn 768 pixels wide.
        return FForm.ZoomPercent() / 100.0 * logicalDpiX()
            / (pages->SheetSize().width() / pages->AvailablePageWidth());
    }

    QSize PageSize() const
    {
        const TPagePrinter* pages = FForm.Pages();
        // The default QSize is -1 by -1, so callers must raise it before they divide by it or
        // resize to it, as ApplyZoom does.
        if (!pages)
            return {};
        return (QSizeF(pages->SheetSize()) * Scale()).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.fillRect(rect(), palette().dark());
        const TPagePrinter* pages = FForm.Pages();
        if (!pages || pages->PageCount() == 0)
            return;
        // Centres the sheet; the corner is 0, 0 when the view has exactly the page's size.
        const QPoint corner((width() - PageSize().width()) / 2, (height() - PageSize().height()) / 2);
        canvas.fillRect(QRect(corner, PageSize()), Qt::white);
        // The corner is in screen pixels, so the shift comes before the scaling; the other way
        // round it would be scaled too. The white sheet is filled earlier for the same reason.
        canvas.translate(corner);
        canvas.scale(Scale(), Scale());
        playPicture(canvas, QPoint(0, 0), pages->Page(FForm.Page()));
    }

private:
    TPrintPreviewFrm& FForm;
};

TPrintPreviewFrm::TPrintPreviewFrm(QWidget* parent)
    : TVaskForm(parent)
    , bPrint(ToolButton(this, QStringLiteral("Print"), QStringLiteral("Print")))
    , bClose(ToolButton(this, QStringLiteral("&Close"), QStringLiteral("Exit the preview")))
    , bSetup(ToolButton(this, QStringLiteral("Setup ..."), QStringLiteral("Print Setup")))
    , bFirst(ToolButton(this, QStringLiteral("First Page"), QStringLiteral("First Page")))
    , bPrevious(ToolButton(this, QStringLiteral("Previous Page"), QStringLiteral("Previous Page")))
    , bNext(ToolButton(this, QStringLiteral("Next Page"), QStringLiteral("Next Page")))
    , bLast(ToolButton(this, QStringLiteral("Last Page"), QStringLiteral("Last Page")))
    , ZoomCombo(new QComboBox(this))
    , FScroll(new QScrollArea(this))
    , FView(new TPageView(*this))
{
    setWindowTitle(QStringLiteral("Print Preview"));
    ZoomCombo->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
        QStringLiteral("10%"), PageWidth, PageHeight, WholePage});
    ZoomCombo->setToolTip(QStringLiteral("Set the Zoom at which the preview is displayed"));
    auto* tools = new QHBoxLayout;
    for (QWidget* widget :
        std::initializer_list<QWidget*>{bPrint, bClose, bSetup, bFirst, bPrevious, bNext, bLast, ZoomCombo})
        tools->addWidget(widget);
    tools->addStretch(1);
    // The scroll area takes ownership of the view, which was made without a parent. It does not
    // resize the view by itself, so ApplyZoom has to.
    FScroll->setWidget(FView);
    FScroll->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(FScroll, 1);

    ConnectGuarded(bPrint, &QToolButton::clicked, this, [this] { Print(); });
    ConnectGuarded(bClose, &QToolButton::clicked, this, [this] { done(mrCancel); });
    ConnectGuarded(bSetup, &QToolButton::clicked, this, [this] { Setup(); });
    ConnectGuarded(bFirst, &QToolButton::clicked, this, [this] { FirstPage(); });
    ConnectGuarded(bPrevious, &QToolButton::clicked, this, [this] { PreviousPage(); });
    ConnectGuarded(bNext, &QToolButton::clicked, this, [this] { NextPage(); });
    ConnectGuarded(bLast, &QToolButton::clicked, this, [this] { LastPage(); });
    // textActivated comes only from the user's choice, so the setCurrentText calls in ShowModal
    // and ZoomChange do not lead back here.
    ConnectGuarded(
        ZoomCombo, &QComboBox::textActivated, this, [this](const QString& item) { ZoomChange(item); });
    resize(800, 600);
}

// Defined here because the unique_ptr needs the complete TPagePrinter to delete it, and the header
// only declares that class.
TPrintPreviewFrm::~TPrintPreviewFrm() = default;

// Drops the routine and pages of an earlier use, so that a form taken up again does not paint
// them.
void TPrintPreviewFrm::initialise()
{
    FDrawer = nullptr;
    FPages.reset();
    FPage = 1;
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The first fit uses the size the viewport has before the window is shown; resizeEvent repeats it
// once the real size is known.
int TPrintPreviewFrm::ShowModal(TPageDrawer drawer)
{
    FDrawer = std::move(drawer);
    FPage = 1;
    ZoomCombo->setCurrentText(WholePage);
    Draw();
    ApplyZoom();
    return TVaskForm::ShowModal();
}

int TPrintPreviewFrm::PageCount() const
{
    return FPages ? FPages->PageCount() : 0;
}

void TPrintPreviewFrm::Draw()
{
    const TProgramPrintDialog program = ProgramPrintDialog();
    if (!program || !FDrawer)
        return;
    // Set before the pages are made, so that the routine draws on an upright sheet.
    program.Printer->setPageOrientation(QPageLayout::Portrait);
    FPages = std::make_unique<TPagePrinter>(TVaskReportPrinterTarget(*program.Printer));
    FDrawer(*FPages);
    // Stays on the same page when the pages are drawn again; page 5 becomes page 3 if only three
    // are left.
    GoTo(FPage);
}

// The navigation commands pass their target unchecked and rely on this limit: Next on page 4 of 4
// asks for 5 and gets 4. Without pages the inner max keeps the upper bound at 1, since std::clamp
// must not get a bound below the lower one.
void TPrintPreviewFrm::GoTo(int page)
{
    FPage = std::clamp(page, 1, std::max(1, PageCount()));
    FView->update();
}

void TPrintPreviewFrm::FirstPage()
{
    GoTo(1);
}

void TPrintPreviewFrm::PreviousPage()
{
    GoTo(FPage - 1);
}

void TPrintPreviewFrm::NextPage()
{
    GoTo(FPage + 1);
}

void TPrintPreviewFrm::LastPage()
{
    GoTo(PageCount());
}

void TPrintPreviewFrm::ZoomChange(const QString& item)
{
    ZoomCombo->setCurrentText(item);
    ApplyZoom();
}

void TPrintPreviewFrm::ApplyZoom()
{
    const QString item = ZoomCombo->currentText();
    if (item.endsWith(u'%')) {
        // "75%" gives 75; text that is no whole number gives 100.
        FZoomPercent = StrToIntDef(item.chopped(1), 100);
    } else if (FPages) {
        // The percentage at which the page fills the view's width, height or both.
        const QSize view = FScroll->viewport()->size();
        // The page is measured at 100%, so that view over page is directly the percentage: a page
        // 800 wide in a view 600 wide gives 75. Measured at the former zoom, the result would
        // depend on that zoom.
        FZoomPercent = 100;
        const QSize page = FView->PageSize();
        const double byWidth = 100.0 * view.width() / std::max(1, page.width());
        const double byHeight = 100.0 * view.height() / std::max(1, page.height());
        // The whole page needs the smaller of the two: 75 by width and 60 by height gives 60.
        // Rounding down keeps the page from growing past the view.
        const double fit = item == PageWidth ? byWidth
            : item == PageHeight             ? byHeight
                                             : std::min(byWidth, byHeight);
        FZoomPercent = std::max(1, int(std::floor(fit)));
    }
    FView->resize(FView->PageSize().expandedTo(QSize(1, 1)));
    FView->update();
}

void TPrintPreviewFrm::resizeEvent(QResizeEvent* event)
{
    TVaskForm::resizeEvent(event);
    // A fit depends on the viewport's size, so it is worked out again; a fixed percentage comes
    // out the same.
    ApplyZoom();
}

void TPrintPreviewFrm::Setup()
{
    const TProgramPrintDialog program = ProgramPrintDialog();
    if (!program)
        return;
    // The dialog works on the program's printer itself, so the settings stay there after it
    // closes.
    QPageSetupDialog setup(program.Printer, this);
    setup.exec();
}

// PrintPages gets the routine and not the pages shown here. The preview closes only when it
// answers true, and otherwise stays open.
void TPrintPreviewFrm::Print()
{
    Draw();
    if (PrintPages(FDrawer, this))
        done(mrOk);
}

void ShowPrintPreview(const TPageDrawer& drawer)
{
    // Without a printer Draw would make no pages, so the form is not even leased.
    if (!ProgramPrintDialog())
        return;
    TFormLease<TPrintPreviewFrm> form;
    form->ShowModal(drawer);
}
