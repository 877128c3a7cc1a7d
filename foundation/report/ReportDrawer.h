#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportDrawerState.h"
#include "foundation/report/ReportPages.h"
#include "foundation/report/ReportPosition.h"
#include "foundation/report/ReportStyle.h"
#include "foundation/report/ReportWatermarks.h"

#include <QDateTime>
#include <QPageLayout>

#include <functional>
#include <vector>

class TVaskReportCell;
class TVaskReportDocumentObjectList;
class TVaskReportDrawer;
class TVaskReportTableMeasurement;

// Tells the user of a layout error. The engine itself only logs it; the
// program puts in the message box at start-up (InstallReportErrorBox), tests
// and headless callers put in their own.
using TVaskReportErrorNotifier = std::function<void(const QString& message)>;
// Replaces the process-wide notifier and returns the previous one.
TVaskReportErrorNotifier setReportErrorNotifier(TVaskReportErrorNotifier notifier);

// Feeds a list of document objects to the layout from its position.
class TVaskReportDrawDocumentAtPosition : public TObject
{
public:
    TVaskReportPosition& Position() { return FPosition; }
    void DrawDocument(const TVaskReportDocumentObjectList& list);

private:
    TVaskReportPosition FPosition;
};

// The engine that turns a report document into pages. It walks the
// document's objects from the top-left of page (0, 0) of a growing grid of
// pages, in measuring mode (cells are placed, pages created and sized) or in
// drawing mode (cells also paint into the pages' pictures). Descendants
// supply the pages, the reference device and the layout answers.
class TVaskReportDrawer : public TObject
{
public:
    TVaskReportDrawer();
    ~TVaskReportDrawer() override;

    TVaskReportDrawer(const TVaskReportDrawer&) = delete;
    TVaskReportDrawer& operator=(const TVaskReportDrawer&) = delete;

    virtual std::unique_ptr<TVaskReportPage> CreatePage(int x, int y) = 0;
    virtual const ReferenceDevice& getReferenceDC() const = 0;
    // Switches the orientation of the pages created from now on.
    virtual void setOrientation(TVaskReportPosition& position, QPageLayout::Orientation orientation) = 0;
    // The layout walk. Errors are shown to the user once and end the layout.
    virtual void LayoutDocument(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style);
    // Layout in drawing mode.
    virtual void DrawDocument(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style);
    // Answers to the cells' measuring questions.
    virtual bool fixedRemainingWidth() const = 0;
    virtual bool fixedRemainingHeight() const = 0;
    virtual bool fixedPercentageWidth() const = 0;
    virtual bool fixedPercentageHeight() const = 0;
    virtual bool fixedPixelsPerInchH() const = 0;
    virtual bool fixedPixelsPerInchV() const = 0;
    // Replaces "{$DATE}" and "{$TIME}" with today's date and the time.
    virtual QString ExpandLogicalFields(const QString& text) const;
    // A window control's design size in the drawer's pixels.
    virtual int SizeWinControl(int size) const = 0;

    TVaskReportPage* getPage(int x, int y) const { return FPages.getPage(x, y); }
    // Pixels per inch of the device bitmaps were prepared for.
    void setPixPerInch(const QPaintDevice& device);
    int SequentialPageCount() const { return FSequentialPages.Count(); }
    TVaskReportPage* getSequentialPage(int index) const { return FSequentialPages.getByIndex(index); }

    // Used by positions, the command interpreter and the cells during a layout.
    TVaskReportPage& getOrCreatePage(int x, int y);
    TVaskReportPage& activatePage(int x, int y);
    void activatePage(TVaskReportPage& page);
    void setStyle(TVaskReportPosition& position, int styleIndex);
    void setTextStyle(TVaskReportPosition& position, const TVaskReportTextStyle& textStyle);
    void setBrush(TVaskReportPosition& position, const QBrush& brush);
    void setPen(TVaskReportPosition& position, const QPen& pen);
    void setAlignment(TVaskReportPosition& position, TVaskReportAlignment alignment);
    void setSpacings(TVaskReportPosition& position, const TVaskReportSpacings& spacings);
    void setIndentationFromStyle(TVaskReportPosition& position, int styleIndex);
    void setWatermarks(TVaskReportPosition& position, const TVaskReportBitmaps& bitmaps);
    void saveState();
    void restoreState();
    void restoreDrawingState();
    void dropState();
    void refreshActivePage();
    void addTableCell(TVaskReportCell& cell);
    // The innermost table cell being laid out, or none.
    TVaskReportTableMeasurement* getCurTableCell() const;
    void removeTableCell(TVaskReportCell& cell);
    // In drawing mode: draws each page's watermark, in reading order.
    void drawWatermarks();

    TVaskReportStyle* Styles() const { return FStyles; }
    TVaskReportDrawerState& State() { return FCurState; }
    const TVaskReportDrawerState& State() const { return FCurState; }
    TVaskReportMode DrawingMode() const { return FDrawingMode; }
    TVaskReportPages& PageGrid() { return FPages; }
    const TVaskReportWatermarks& Watermarks() const { return FWatermarks; }
    TVaskReportDrawDocumentAtPosition& DocDrawer() { return FDocDrawer; }
    int SavedStateCount() const { return FSavedStates.Count(); }
    float PixPerInchH() const { return FPixPerInchH; }
    float PixPerInchV() const { return FPixPerInchV; }
    bool ScaleToPixPerInch() const { return FScaleToPixPerInch; }
    void setScaleToPixPerInch(bool value) { FScaleToPixPerInch = value; }

protected:
    void setDrawingMode(TVaskReportMode mode) { FDrawingMode = mode; }
    // The walk itself (steps 1 to 7 of a layout), without the error report;
    // descendants add the steps of their own kind of page.
    virtual void layoutSteps(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style);
    // Shows a layout error through the notifier.
    void reportLayoutError(const QString& message) const;
    // Frees every page and empties the reading order.
    void clearLayout();
    // The date and time the logical fields show.
    virtual QDateTime currentDateTime() const;
    void setStyles(TVaskReportStyle* style) { FStyles = style; }

    // Current page number and page count of a header and footer pass.
    int FCurPage = 0;
    int FPageCount = 0;

private:
    void applyStyle(TVaskReportPosition& position);
    const TVaskReportDrawerState& topSavedState() const;
    void popSavedState();

    TVaskReportDrawDocumentAtPosition FDocDrawer;
    TVaskReportStyle* FStyles = nullptr;
    TVaskReportWatermarks FWatermarks;
    std::vector<TVaskReportCell*> FCurTableCells;
    TVaskReportDrawerState FCurState;
    TVaskReportDrawerStateList FSavedStates;
    TVaskReportMode FDrawingMode = crmMeasuring;
    float FPixPerInchH = 0;
    float FPixPerInchV = 0;
    bool FScaleToPixPerInch = false;
    TVaskReportPages FPages;
    TVaskReportPageList FSequentialPages;
};
