/*
 * Builds the preview window around a TCRPreview and turns its buttons and zoom box into calls on
 * that preview or on the report's drawer. ShowModal stores pointers to the caller's drawer,
 * document, style and page setup, which must outlive the modal run unless the refresh callback
 * replaces them. Setup and Print both go through RefreshDocument, which lays the report out again
 * before it is shown or printed. Page numbers are 0-based towards the preview and 1-based towards
 * the print dialog and the drawer's Print.
 */
#include "foundation/ui/ReportPreviewForm.h"

#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/RunGuarded.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The zoom box shows these texts and ZoomChange compares against them, so both must use the same
// constants.
const QString WholePage = QStringLiteral("Whole Page");
const QString PageWidth = QStringLiteral("Page Width");
const QString PageHeight = QStringLiteral("Page Height");

// SP_CustomBase stands for "no icon" here and leaves a plain text button. With an icon, an empty
// text gives an icon-only button, whose meaning is then told by the hint alone.
QToolButton* ToolButton(
    QWidget* parent, const QString& text, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    if (icon != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(icon));
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

} // namespace

TfCRPreview::TfCRPreview(QWidget* parent)
    : TVaskForm(parent)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* toolBar = new QWidget(this);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    bPrint = ToolButton(toolBar, QStringLiteral("Print"), QStringLiteral("Print"), QStyle::SP_CustomBase);
    bSetup = ToolButton(
        toolBar, QStringLiteral("Setup ..."), QStringLiteral("Print Setup"), QStyle::SP_CustomBase);
    bFirst = ToolButton(toolBar, QString(), QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward);
    bPrevious = ToolButton(toolBar, QString(), QStringLiteral("Previous Page"), QStyle::SP_MediaSeekBackward);
    bNext = ToolButton(toolBar, QString(), QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward);
    bLast = ToolButton(toolBar, QString(), QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward);
    cbZoom = new QComboBox(toolBar);
    cbZoom->setToolTip(QStringLiteral("Set the Zoom at which the preview is displayed"));
    cbZoom->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
        QStringLiteral("10%"), PageWidth, PageHeight, WholePage});
    bClose = ToolButton(
        toolBar, QStringLiteral("&Close"), QStringLiteral("Exit the preview"), QStyle::SP_CustomBase);
    for (QWidget* widget : {static_cast<QWidget*>(bPrint), static_cast<QWidget*>(bSetup),
             static_cast<QWidget*>(bFirst), static_cast<QWidget*>(bPrevious), static_cast<QWidget*>(bNext),
             static_cast<QWidget*>(bLast), static_cast<QWidget*>(cbZoom), static_cast<QWidget*>(bClose)})
        tools->addWidget(widget);
    tools->addStretch();

    Previewer = new TCRPreview(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(Previewer, 1);

    // Print and Setup run through command because laying out the report can throw; the navigation
    // buttons call their methods directly.
    connect(bPrint, &QToolButton::clicked, this, [this] { command([this] { Print(); }); });
    connect(bSetup, &QToolButton::clicked, this, [this] { command([this] { Setup(); }); });
    connect(bFirst, &QToolButton::clicked, this, [this] { FirstPage(); });
    connect(bPrevious, &QToolButton::clicked, this, [this] { PreviousPage(); });
    connect(bNext, &QToolButton::clicked, this, [this] { NextPage(); });
    connect(bLast, &QToolButton::clicked, this, [this] { LastPage(); });
    // Connected only after the box was filled: adding the first items selects one of them, which
    // would otherwise already call ZoomChange.
    connect(cbZoom, &QComboBox::currentTextChanged, this, [this](const QString& item) { ZoomChange(item); });
    connect(bClose, &QToolButton::clicked, this, [this] { Close(); });
    resize(800, 600);
}

// Drops every pointer and setting of the previous use, so that a reused form cannot reach a report
// that is gone. ShowModal sets neither the refresh callback nor reverse printing, so a caller has
// to set those after this has run.
void TfCRPreview::initialise()
{
    FDrawer = nullptr;
    FDocument = nullptr;
    FStyle = nullptr;
    FPageSetup = nullptr;
    FPrintSafe = false;
    FReversePrinting = false;
    FDocumentRefreshCallback = nullptr;
    preview().setDrawer(nullptr);
    dPrint = TVaskReportPrintDialog();
    setWindowState(windowState() | Qt::WindowMaximized);
}

int TfCRPreview::ShowModal(TVaskReportPrinterDrawer& drawer, TVaskReportDocument& document,
    TVaskReportStyle& style, TVaskReportPageSetupDialog& pageSetup, bool printSafe)
{
    FDrawer = &drawer;
    FDocument = &document;
    FStyle = &style;
    FPageSetup = &pageSetup;
    FPrintSafe = printSafe;
    // The drawer goes in before the page number, because setPageNumber does nothing without a
    // drawer.
    preview().setDrawer(FDrawer);
    preview().setPageNumber(0);
    {
        // The signal is blocked and the zoom set explicitly below: the box sends no signal when it
        // already shows this text, so the zoom cannot depend on it.
        const QSignalBlocker blocker(cbZoom);
        cbZoom->setCurrentText(WholePage);
    }
    preview().setZoomType(cztPage);
    // Clears the result that an earlier modal run left behind.
    setResult(0);
    return TVaskForm::ShowModal();
}

// Invalid page margins are an expected user mistake and get a plain error box here; other
// exceptions pass on to RunGuarded.
void TfCRPreview::command(const std::function<void()>& action)
{
    RunGuarded([&action] {
        try {
            action();
        } catch (const EInvalidPageMargins& e) {
            ShowMessageBox(e.Message(), MB_OK | MB_ICONERROR);
        }
    });
}

void TfCRPreview::FirstPage()
{
    preview().setPageNumber(0);
}

void TfCRPreview::PreviousPage()
{
    // On the first page this asks for -1, which setPageNumber clamps back to 0, so nothing
    // changes. NextPage relies on the same clamping at the other end.
    preview().setPageNumber(preview().PageNumber() - 1);
}

void TfCRPreview::NextPage()
{
    preview().setPageNumber(preview().PageNumber() + 1);
}

void TfCRPreview::LastPage()
{
    preview().setPageNumber(preview().PageCount() - 1);
}

void TfCRPreview::ZoomChange(const QString& item)
{
    if (item == WholePage)
        preview().setZoomType(cztPage);
    else if (item == PageWidth)
        preview().setZoomType(cztWidth);
    else if (item == PageHeight)
        preview().setZoomType(cztHeight);
    else {
        // A percentage such as "75%" loses its sign and becomes 75. Text that is not a whole
        // number above zero leaves the zoom as it was.
        QString number = item;
        if (number.endsWith(QLatin1Char('%')))
            number.chop(1);
        bool ok = false;
        const int percent = number.toInt(&ok);
        if (ok && percent > 0)
            preview().setZoomPercent(percent);
    }
}

void TfCRPreview::RefreshDocument()
{
    // The owner may free the drawer it replaces, so the preview lets go first.
    preview().setDrawer(nullptr);
    // The pointers are passed by reference, so the lines below already use whatever the owner put
    // in their place. Without a callback the same objects are laid out again.
    if (FDocumentRefreshCallback)
        FDocumentRefreshCallback(*FPageSetup, FDocument, FStyle, FDrawer);
    try {
        FDrawer->DrawDocument(*FDocument, *FStyle, FPageSetup->Setup);
    } catch (...) {
        // The preview gets its drawer back even when the layout fails, and the exception goes on
        // to command.
        preview().setDrawer(FDrawer);
        throw;
    }
    // Attaching the drawer also clamps the page number again: on the tenth page (index 9) of a
    // report that shrinks to 4 pages, the preview moves to index 3.
    preview().setDrawer(FDrawer);
}

void TfCRPreview::Setup()
{
    if (FPageSetup == nullptr)
        return;
    if (FPageSetup->Execute(this))
        RefreshDocument();
}

void TfCRPreview::Print()
{
    if (FDrawer == nullptr)
        return;
    const int count = FDrawer->SequentialPageCount();
    dPrint.MinPage = 1;
    // Keeps the allowed range from ending before it starts when the report has no pages.
    dPrint.MaxPage = std::max(count, dPrint.MinPage);
    dPrint.FromPage = 1;
    dPrint.ToPage = count;
    if (!dPrint.Execute(FPageSetup->Printer(), this))
        return;
    // The dialog worked on the page setup's printer, so the report is laid out anew for the choice
    // made there.
    RefreshDocument();
    int from = 1;
    // Counted again, because the new layout may have a different number of pages than the dialog
    // was given.
    int to = FDrawer->SequentialPageCount();
    if (dPrint.PageRangeChosen) {
        from = dPrint.FromPage;
        to = dPrint.ToPage;
    }
    FDrawer->Print(FPrintSafe, from, to, dPrint.Copies, dPrint.Collate, FReversePrinting);
    // Reached only when nothing was thrown, so after a failed print the window stays open.
    done(mrOk);
}

void TfCRPreview::Close()
{
    done(mrCancel);
}
