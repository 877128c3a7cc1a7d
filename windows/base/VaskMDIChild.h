#pragma once

#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/ui/VaskForm.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <memory>

class QAbstractScrollArea;
class QAction;
class QMdiSubWindow;
class QPrinter;
class TVaskReportDocument;
class TVaskReportPageSetupDialog;
class TVaskReportPrinterDrawer;
class TVaskReportStyle;

// Base of every child window of the main window. The main window puts it into
// a sub-window of its work area (TVaskMDIFrame::AddChild); closing it frees it.
// It carries the window's help page, its page setup, the print, preview and
// print-setup hooks that lay a report out on the program's printer, scroll
// notifications, the closing flag, the page orientation the window prefers
// and the standard edit commands the main window offers it first.
//
// Printing is available when the program has a print dialog
// (ShellHooks().PrintDialog); without one every print, preview and setup
// operation does nothing.
class TVaskMDIChild : public TfIKnowsForm
{
    Q_OBJECT
public:
    explicit TVaskMDIChild(QWidget* parent = nullptr);
    ~TVaskMDIChild() override;

    const QString& HelpUrl() const { return FHelpUrl; }
    void SetHelpUrl(const QString& url) { FHelpUrl = url; }
    QAction* actnHelp() const { return FHelpAction; }

    // The window's own page setup (A4, margins of 25 mm unless the window
    // chose others, as the report windows do) on the program's printer; none
    // while printing is not available.
    TVaskReportPageSetupDialog* dPageSetup();

    // Whether the window prints at all; false until a printing window says so.
    bool CanPrint() const { return FCanPrint; }
    void SetCanPrint(bool value) { FCanPrint = value; }
    // Closing has begun: the window's close started, or its record closed.
    bool Closing() const { return FClosing; }
    QPageLayout::Orientation DefaultOrientation() const { return FDefaultOrientation; }

    // The sub-window of the main window's work area holding this window; none
    // for a window shown on its own.
    QMdiSubWindow* SubWindow() const;
    // Whether this is the active window: the active sub-window of its work
    // area, or the active window of the desktop when it stands alone.
    bool IsActiveChild() const;
    // Closes the window (and its sub-window), which frees it.
    void CloseWindow();

    // Opens the window's help page, when it has one.
    virtual void HelpClick();
    // Lets the window rebuild its report for a changed page setup before it is
    // printed or previewed; it may replace the document, the style and the
    // drawer. Nothing in the base.
    virtual void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer);
    // Refreshes the content. Nothing in the base.
    virtual void Refresh();
    // Print and preview. The base only applies the preferred orientation when
    // printing is available; windows that print call PrintReport or
    // PreviewReport with their document.
    virtual void DoPrint();
    virtual void DoPrintPreview();
    // Gives the window the room the main window has for it. The base keeps
    // its bounds as they are.
    virtual void MaximiseUsableArea(bool Flag);
    // The size, without the frame, that shows the window's content when it
    // first opens; invalid to leave the choice to the work area. The base
    // answers the size the window gave itself, if it gave itself one.
    virtual QSize FirstSize() const;

    // The standard edit commands, which the main window offers the active
    // child window before their default targets. The base answers false and
    // does nothing.
    virtual bool CanEditCut() const;
    virtual void EditCut();
    virtual bool CanEditCopy() const;
    virtual void EditCopy();
    virtual bool CanEditPaste() const;
    virtual void EditPaste();
    virtual bool CanEditDelete() const;
    virtual void EditDelete();

    // Called when the window becomes the active one. Nothing in the base.
    virtual void FormActivate();

    // When printing is available: applies the preferred orientation and runs
    // the page setup.
    void DoPrintSetup();
    // Applies the preferred orientation to the printer the first time only;
    // the user's later choice stands for the life of the window.
    void SetDefaultOrientation();
    // Lays the document out on printer pages and shows it in the "Print
    // Preview" form, which may print it and rebuilds it through
    // RedrawVaskReport when the page setup changes.
    void PreviewReport(TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document, bool PrintSafe,
        bool ReversePrinting, TVaskReportStyle& Style);
    // Prints the document through the print dialog; a failure is shown as
    // "There seems to be a problem printing right now, please try again
    // later. Message returned: " and the error's message.
    void PrintReport(TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document, bool PrintSafe,
        bool ReversePrinting, TVaskReportStyle& Style);
    // PreviewReport when Preview, else PrintReport, with the program's print
    // options (print compatibility, reverse printing).
    void PrintOrPreviewReport(bool Preview, TVaskReportPrinterDrawer& Drawer, TVaskReportDocument& Document,
        TVaskReportStyle& Style);

signals:
    // One of the window's scroll bars moved.
    void HScrolled();
    void VScrolled();

protected:
    // The orientation the window prefers; windows that print across the page
    // set landscape when they are made.
    void SetDefaultOrientationValue(QPageLayout::Orientation value) { FDefaultOrientation = value; }
    // The margins the page setup starts with, for windows that print with
    // margins of their own.
    void SetDefaultPageSetup(const TVaskReportPageSetup& value) { FDefaultPageSetup = value; }
    // Tells HScrolled and VScrolled after the area's scroll bars move.
    void WatchScrollArea(QAbstractScrollArea& area);
    // Marks closing begun.
    void SetClosing() { FClosing = true; }

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Pages 1 to the page count, the dialog, the chosen range, the rebuild,
    // then the print. Raises what the layout and the printer raise.
    void PrintWithDialog(TVaskReportPrinterDrawer* Drawer, TVaskReportDocument* Document, bool PrintSafe,
        bool ReversePrinting, TVaskReportStyle* Style);

    QString FHelpUrl;
    QAction* FHelpAction;
    bool FCanPrint = false;
    bool FClosing = false;
    QPageLayout::Orientation FDefaultOrientation = QPageLayout::Portrait;
    bool FDefaultOrientationSet = false;
    // The page setup on the printer it was made for, and the paper it keeps
    // between runs.
    std::unique_ptr<TVaskReportPageSetupDialog> FPageSetup;
    TVaskReportPageSetup FDefaultPageSetup;
    QPrinter* FPageSetupPrinter = nullptr;
    QPageSize FPaperSize;
};
