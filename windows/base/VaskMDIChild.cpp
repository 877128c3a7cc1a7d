/*
 * Gives child windows their shared behaviour: help, closing state, activation, and the route from
 * a report to the printer or the preview. Print operations start from ProgramPrintDialog, and the
 * page setup is made on demand for its printer. Derived windows override the empty hooks;
 * RedrawVaskReport is the one the print and preview paths call back to get a document rebuilt.
 */
#include "windows/base/VaskMDIChild.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/WebAddress.h"
#include "session/ProgramOptions.h"
#include "session/ShellHooks.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The page setup a window starts with: 25 mm all round, in hundredths of a millimetre.
constexpr int DefaultMargin = 2500;

} // namespace

TVaskMDIChild::TVaskMDIChild(QWidget* parent)
    : TfIKnowsForm(parent)
    , FHelpAction(new QAction(QStringLiteral("Help"), this))
    , FDefaultPageSetup{DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin, pmMillimeters}
    , FPaperSize(QPageSize::A4)
{
    // Closing deletes the object, so a pointer kept to the window must not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    FHelpAction->setShortcut(QKeySequence::HelpContents);
    // The key works only while the focus is inside this window, so several open children can share
    // it without an ambiguous shortcut.
    FHelpAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(FHelpAction);
    ConnectGuarded(FHelpAction, &QAction::triggered, this, [this] { HelpClick(); });
}

TVaskMDIChild::~TVaskMDIChild() = default;

// Makes the setup dialog on first use and again when the program's printer is another object. The
// pointer returned is owned here and goes stale at such a remake, so fetch it for each operation.
TVaskReportPageSetupDialog* TVaskMDIChild::dPageSetup()
{
    const TProgramPrintDialog print = ProgramPrintDialog();
    if (!print)
        return nullptr;
    if (FPageSetupPrinter != print.Printer) {
        auto dialog = std::make_unique<TVaskReportPageSetupDialog>(*print.Printer);
        // Settings already made move to the new printer's dialog. The defaults count only for the
        // first one, so SetDefaultPageSetup has no effect after that.
        if (FPageSetup)
            dialog->Setup = FPageSetup->Setup;
        else
            dialog->Setup = FDefaultPageSetup;
        FPageSetup = std::move(dialog);
        FPageSetupPrinter = print.Printer;
    }
    return FPageSetup.get();
}

QMdiSubWindow* TVaskMDIChild::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool TVaskMDIChild::IsActiveChild() const
{
    // A sub-window that is in no work area counts as inactive.
    if (QMdiSubWindow* sub = SubWindow())
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return isActiveWindow();
}

void TVaskMDIChild::CloseWindow()
{
    // The sub-window must be the one closed: it passes the close on to this window, whereas
    // closing only the inner widget would bypass the frame.
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

void TVaskMDIChild::HelpClick()
{
    if (!FHelpUrl.isEmpty())
        OpenWebAddress(FHelpUrl);
}

// Leaving the three pointers alone means the caller goes on with the document, style and drawer it
// already had.
void TVaskMDIChild::RedrawVaskReport(
    TVaskReportPageSetupDialog&, TVaskReportDocument*&, TVaskReportStyle*&, TVaskReportPrinterDrawer*&)
{ }

void TVaskMDIChild::Refresh()
{ }

void TVaskMDIChild::DoPrint()
{
    // SetDefaultOrientation uses up its single turn even without a printer, so it is called only
    // when there is one.
    if (ProgramPrintDialog())
        SetDefaultOrientation();
}

void TVaskMDIChild::DoPrintPreview()
{
    if (ProgramPrintDialog())
        SetDefaultOrientation();
}

void TVaskMDIChild::MaximiseUsableArea(bool)
{
    setGeometry(geometry());
}

QSize TVaskMDIChild::FirstSize() const
{
    // Qt sets this attribute once a widget has been given an explicit size; until then size() is
    // only a default.
    return testAttribute(Qt::WA_Resized) ? size() : QSize();
}

bool TVaskMDIChild::CanEditCut() const
{
    return false;
}

void TVaskMDIChild::EditCut()
{ }

bool TVaskMDIChild::CanEditCopy() const
{
    return false;
}

void TVaskMDIChild::EditCopy()
{ }

bool TVaskMDIChild::CanEditPaste() const
{
    return false;
}

void TVaskMDIChild::EditPaste()
{ }

bool TVaskMDIChild::CanEditDelete() const
{
    return false;
}

void TVaskMDIChild::EditDelete()
{ }

void TVaskMDIChild::FormActivate()
{ }

void TVaskMDIChild::DoPrintSetup()
{
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    SetDefaultOrientation();
    QPrinter& printer = pageSetup->Printer();
    // The printer belongs to the program, not to this window, so the window's own paper is put on
    // it before the dialog opens. It is read back only on acceptance; a cancelled dialog leaves
    // FPaperSize as it was.
    printer.setPageSize(FPaperSize);
    if (pageSetup->Execute(this))
        FPaperSize = printer.pageLayout().pageSize();
}

void TVaskMDIChild::SetDefaultOrientation()
{
    const TProgramPrintDialog print = ProgramPrintDialog();
    if (print && !FDefaultOrientationSet)
        print.Printer->setPageOrientation(FDefaultOrientation);
    FDefaultOrientationSet = true;
}

void TVaskMDIChild::PreviewReport(TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document,
    bool PrintSafe, bool ReversePrinting, TVaskReportStyle& Style)
{
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    Drawer.DrawDocument(Document, Style, pageSetup->Setup);
    TfCRPreview* preview = TfCRPreview::CreateForm();
    // Gives the form back on an exception as well.
    TFinally giveBack([preview] { preview->FreeForm(); });
    preview->setReversePrinting(ReversePrinting);
    preview->setDocumentRefreshCallback(
        [this](TVaskReportPageSetupDialog& setup, TVaskReportDocument*& document, TVaskReportStyle*& style,
            TVaskReportPrinterDrawer*& drawer) { RedrawVaskReport(setup, document, style, drawer); });
    preview->ShowModal(Drawer, Document, Style, *pageSetup, PrintSafe);
}

// Lays the document out twice: first to count the pages the dialog offers, then after the rebuild,
// which may have put other objects in place. The pointers are local copies, so a replacement made
// by RedrawVaskReport does not reach the caller.
void TVaskMDIChild::PrintWithDialog(TVaskReportPrinterDrawer* Drawer, TVaskReportDocument* Document,
    bool PrintSafe, bool ReversePrinting, TVaskReportStyle* Style)
{
    const TProgramPrintDialog print = ProgramPrintDialog();
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!print || !pageSetup)
        return;
    Drawer->DrawDocument(*Document, *Style, pageSetup->Setup);
    const int pages = Drawer->SequentialPageCount();
    TVaskReportPrintDialog& dialog = *print.Dialog;
    dialog.MinPage = 1;
    dialog.MaxPage = std::max(pages, dialog.MinPage);
    dialog.FromPage = 1;
    // A document of no pages offers pages 1 to 1, as a dialog cannot show a
    // range that ends before it starts.
    dialog.ToPage = dialog.MaxPage;
    if (!dialog.Execute(*print.Printer, this))
        return;
    // Without a chosen range the counted pages are used, not the dialog's: five pages print 1 to
    // 5, and an empty document passes 1 to 0 although the dialog showed 1 to 1.
    int fromPage = 1;
    int toPage = pages;
    if (dialog.PageRangeChosen) {
        fromPage = dialog.FromPage;
        toPage = dialog.ToPage;
    }
    RedrawVaskReport(*pageSetup, Document, Style, Drawer);
    Drawer->DrawDocument(*Document, *Style, pageSetup->Setup);
    Drawer->Print(PrintSafe, fromPage, toPage, dialog.Copies, dialog.Collate, ReversePrinting);
}

void TVaskMDIChild::PrintReport(TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document,
    bool PrintSafe, bool ReversePrinting, TVaskReportStyle& Style)
{
    try {
        PrintWithDialog(&Drawer, &Document, PrintSafe, ReversePrinting, &Style);
    } catch (const std::exception& e) {
        // The program's own exceptions carry a QString message; others give what(), read as UTF-8.
        const auto* known = dynamic_cast<const Exception*>(&e);
        ShowMessageBox(
            QStringLiteral("There seems to be a problem printing right now, please try again later. "
                           "Message returned: ")
                + (known ? known->Message() : QString::fromUtf8(e.what())),
            MB_OK);
    }
}

// Connects the bars the area has now; a bar set on it later is not watched. Moves made by code are
// told as well as the user's.
void TVaskMDIChild::WatchScrollArea(QAbstractScrollArea& area)
{
    ConnectGuarded(
        area.horizontalScrollBar(), &QAbstractSlider::valueChanged, this, &TVaskMDIChild::HScrolled);
    ConnectGuarded(area.verticalScrollBar(), &QAbstractSlider::valueChanged, this, &TVaskMDIChild::VScrolled);
}

void TVaskMDIChild::closeEvent(QCloseEvent* event)
{
    // Set before the base handles the event, so code run from there already sees Closing() as
    // true.
    FClosing = true;
    TfIKnowsForm::closeEvent(event);
}

void TVaskMDIChild::changeEvent(QEvent* event)
{
    // A window standing alone hears of its activation here; one in the work
    // area hears of it from the frame.
    if (event->type() == QEvent::ActivationChange && !SubWindow() && isActiveWindow())
        FormActivate();
    TfIKnowsForm::changeEvent(event);
}

void TVaskMDIChild::PrintOrPreviewReport(
    bool Preview, TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document, TVaskReportStyle& Style)
{
    // The options are read at each call, so a changed setting applies to the next print or
    // preview.
    const TProgramOptions& options = ProgramOptions();
    if (Preview)
        PreviewReport(Drawer, Document, options.PrintCompatibility, options.ReversePrinting, Style);
    else
        PrintReport(Drawer, Document, options.PrintCompatibility, options.ReversePrinting, Style);
}
