#pragma once

#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ReportPrintPreview.h"
#include "foundation/ui/VaskForm.h"

#include <functional>

class QComboBox;
class QToolButton;
class TVaskReportDocument;
class TVaskReportPageSetupDialog;
class TVaskReportPrinterDrawer;
class TVaskReportStyle;

// Lets the owner of a report rebuild its document, style and drawer for a
// new page setup; it may replace any of the three.
using TRefreshDocumentCallback = std::function<void(TVaskReportPageSetupDialog& pageSetup,
    TVaskReportDocument*& document, TVaskReportStyle*& style, TVaskReportPrinterDrawer*& drawer)>;

// The "Print Preview" window: one printed page at a time with page
// navigation, a zoom choice, page setup and printing.
class TfCRPreview : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfCRPreview(QWidget* parent = nullptr);

    static TfCRPreview* CreateForm() { return TCachedForm::CreateForm<TfCRPreview>(); }

    // Shows the laid-out drawer's first page, whole, in a modal window and
    // answers mrOk when the report was printed, mrCancel when closed. The
    // caller keeps everything it passes; the page setup is the caller's.
    int ShowModal(TVaskReportPrinterDrawer& drawer, TVaskReportDocument& document, TVaskReportStyle& style,
        TVaskReportPageSetupDialog& pageSetup, bool printSafe);

    bool ReversePrinting() const { return FReversePrinting; }
    void setReversePrinting(bool value) { FReversePrinting = value; }
    const TRefreshDocumentCallback& DocumentRefreshCallback() const { return FDocumentRefreshCallback; }
    void setDocumentRefreshCallback(TRefreshDocumentCallback callback)
    {
        FDocumentRefreshCallback = std::move(callback);
    }

    // The commands of the tool bar.
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    void ZoomChange(const QString& item);
    void Setup();
    void Print();
    void Close();

    QToolButton* bPrint;
    QToolButton* bSetup;
    QToolButton* bFirst;
    QToolButton* bPrevious;
    QToolButton* bNext;
    QToolButton* bLast;
    QComboBox* cbZoom;
    QToolButton* bClose;
    TCRPreview* Previewer;
    TVaskReportPrintDialog dPrint;

protected:
    void initialise() override;

private:
    TVaskReportPrintPreview& preview() const { return Previewer->Drawer(); }
    // Lets the owner rebuild the report, then lays the drawer out again.
    void RefreshDocument();
    // Runs a command, showing what it raises.
    void command(const std::function<void()>& action);

    TVaskReportPrinterDrawer* FDrawer = nullptr;
    TVaskReportDocument* FDocument = nullptr;
    TVaskReportStyle* FStyle = nullptr;
    bool FReversePrinting = false;
    TVaskReportPageSetupDialog* FPageSetup = nullptr;
    TRefreshDocumentCallback FDocumentRefreshCallback;
    bool FPrintSafe = false;
};
