#pragma once

#include "foundation/ui/VaskForm.h"
#include "windows/entry/DataSheetPrinting.h"

#include <memory>

class QComboBox;
class QScrollArea;
class QToolButton;
class TPagePrinter;

// "Print Preview": the pages a drawing routine draws on the program's printer,
// one at a time, with page navigation, a zoom choice, the printer's setup and
// printing.
class TPrintPreviewFrm : public TVaskForm
{
    Q_OBJECT
public:
    explicit TPrintPreviewFrm(QWidget* parent = nullptr);
    ~TPrintPreviewFrm() override;

    // Keeps the routine, draws the pages, shows page 1 whole in a modal window
    // and answers mrOk after printing, mrCancel after Close.
    int ShowModal(TPageDrawer drawer);

    int Page() const { return FPage; }
    int PageCount() const;
    int ZoomPercent() const { return FZoomPercent; }
    const TPagePrinter* Pages() const { return FPages.get(); }

    // The tool bar's commands.
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    void ZoomChange(const QString& item);
    void Setup();
    void Print();

    QToolButton* bPrint;
    QToolButton* bClose;
    QToolButton* bSetup;
    QToolButton* bFirst;
    QToolButton* bPrevious;
    QToolButton* bNext;
    QToolButton* bLast;
    QComboBox* ZoomCombo;

protected:
    void initialise() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class TPageView;
    void Draw();
    void GoTo(int page);
    void ApplyZoom();

    TPageDrawer FDrawer;
    std::unique_ptr<TPagePrinter> FPages;
    QScrollArea* FScroll;
    TPageView* FView;
    int FPage = 1;
    int FZoomPercent = 100;
};

// Shows the routine's pages in the preview from the form cache, in portrait on
// the program's printer; nothing without the program's printer.
void ShowPrintPreview(const TPageDrawer& drawer);
