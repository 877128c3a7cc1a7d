/*
 * Sets up the data sheet window and keeps it in step with its record. The constructor builds the
 * controls and helpers and may bind a record at once. RecordAssigned starts the sheet on the bare
 * timeline, Recalculate replaces that with the list of the calculated pseudo days, and
 * RecordChanged settles whether the sheet is editing and refills the grid. Printing and preview
 * share DoCustomPrint, and closing first commits the cell in hand.
 */
#include "windows/entry/DataSheet.h"

#include "analysis/PseudoDay.h"
#include "entry/PrintMDE.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/ReadingBlowsReport.h"
#include "windows/base/HelpPages.h"
#include "windows/entry/BottomEdgeReveal.h"
#include "windows/entry/DataSheetClipboard.h"
#include "windows/entry/DataSheetCommands.h"
#include "windows/entry/DataSheetOverlay.h"
#include "windows/entry/DataSheetPictures.h"
#include "windows/entry/DataSheetPrinting.h"
#include "windows/entry/DataSheetSelection.h"
#include "windows/entry/DataSheetWorkExposure.h"
#include "windows/entry/PrintPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

using namespace DataSheetGrid;

TfMDE::TfMDE(QWidget* owner, bool warnings, TSpirometryRecordContainer* record)
    : TfCurrentSerialSpirometryRecordKeepsInterpretationMDI(owner)
    , sbClient(new QScrollArea(this))
    , ilEvents(16, 16)
{
    setWindowTitle(QStringLiteral("Data Sheet"));
    SetHelpUrl(HelpPages::DataSheet());
    SetCanPrint(true);
    FCheckReadingRange = false;
    FCheckNumberOfDays = false;
    AddEventPictures(ilEvents);

    auto* client = new QWidget;
    pnlMain = new TVaskPanel(client);
    pnlMain->setAutoFillBackground(true);
    sbBlowGraphs = new QScrollArea(client);
    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // it.
    pBlowGraphs = new TVaskPanel;
    ConnectGuarded(
        pBlowGraphs, &TVaskPanel::Painting, this, [this](QPainter& canvas) { PaintBlowGraphs(canvas); });
    sbBlowGraphs->setWidget(pBlowGraphs);
    sbBlowGraphs->hide();
    pnlNavigation = new QWidget(client);
    pnlNavigation->setAutoFillBackground(true);
    actnTogglePanel = new QAction(QStringLiteral("Show Patient && Interpretation"), this);
    actnTogglePanel->setCheckable(true);
    actnTogglePanel->setChecked(true);
    BuildGrid();
    BuildNavigationPanel();
    FCommands = new TDataSheetCommands(*this);
    FSelection = new TDataSheetSelection(*this);
    FWorkExposure = new TDataSheetWorkExposure(*this);
    FOverlay = std::make_unique<TDataSheetOverlay>(*this);
    // The clipboard is given a reference to the selection, so the selection has to be made before
    // it.
    FClipboard = std::make_unique<TDataSheetClipboard>(*this, *FSelection);
    // The height is copied here, so a later change of pnlNavigationDH would not reach the reveal.
    FPanelReveal = std::make_unique<TBottomEdgeReveal>(*this, *pnlNavigation, pnlNavigationDH);
    LayOut();
    sbClient->setWidget(client);
    sbClient->setFrameShape(QFrame::NoFrame);
    setCentralWidget(sbClient);
    WatchScrollArea(*sbClient);
    ConnectGuarded(actnTogglePanel, &QAction::toggled, this, [this] { PlaceNavigationPanel(); });
    for (QScrollBar* bar : {sbClient->horizontalScrollBar(), sbClient->verticalScrollBar()})
        ConnectGuarded(bar, &QScrollBar::valueChanged, this, [this] { FPanelReveal->Hide(); });
    FReadingReport = std::make_unique<TReadingBlowsReport>(*pBlowGraphs, 210, 210);
    // After a command of the bottom panel or of the sheet's menus the user
    // types on in the cell in hand (the command's own handlers run first).
    for (QAbstractButton* button : pnlNavigation->findChildren<QAbstractButton*>())
        ConnectGuarded(button, &QAbstractButton::clicked, this, [this] { ReturnToCell(); });
    for (QMenu* menu : {pmAdditional, pmImportReadings, FCommands->pmAll})
        ConnectGuarded(menu, &QMenu::triggered, this, [this] { ReturnToCell(); });
    LeaveEditing();
    // Undecided, not off: RecordChanged tests for tsYes, so the first changeable record still
    // leads to EnterEditing.
    FEditing = tsNotSure;

    if (record) {
        SetSupressWarnings(!warnings);
        SetSerialSpirometryRecord(*record);
        SetSupressWarnings(false);
    }
}

TfMDE::~TfMDE()
{
    // The window's last events while Qt takes it down must not reach the overlay.
    FOverlay.reset();
    delete FSelection;
    delete FWorkExposure;
}

bool TfMDE::HighlightInterpretation() const
{
    // True when a record is shown under an interpretation other than its calendar-day one, in
    // which the sheet cannot be edited.
    return SerialSpirometryRecord() && !FSolarInterpretation;
}

bool TfMDE::AllowUserChangeOfInterpretation() const
{
    return TarvoOptions().checkUIMode(uimAdvanced);
}

void TfMDE::RecordAssigned()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordAssigned();
    // Each record starts under a copy of its own calendar-day interpretation, so changes to the
    // kept one do not touch the record's.
    KeptInterpretation().Copy(RecordL().Demographic().SolarInterpretation());
    const TSpirometryListReadOnly& timeline = RecordL().Timeline();
    // Until Recalculate has run, the timeline itself serves as the display list. The pseudo days
    // of an earlier calculation are let go, not deleted, as the sheet does not own them.
    FRecordList = &timeline;
    PseudoDays = nullptr;
    // An empty timeline has no start to show, so the sheet opens on today.
    FFirstDayDate = timeline.Count() == 0 ? Today() : ColumnDay(timeline.StartDateTime());
    FEditing = tsNotSure;
    // The cell in hand belonged to the earlier contents of the grid; -1 means none.
    FEditCell = -1;
    if (!isMinimized() && !isMaximized()) {
        if (timeline.anyBlowData()) {
            sbBlowGraphs->show();
            // right() is the last column inside the graphs, so 1 makes it a width and 10 leaves a
            // margin: graphs at 700 and 240 wide end at 939, giving a window width of 950.
            resize(sbBlowGraphs->geometry().right() + 1 + 10, height());
        } else {
            sbBlowGraphs->hide();
            resize(pnlMain->width(), height());
            FReadingReport->clearReport();
        }
    }
}

void TfMDE::Recalculate()
{
    const TInterpretationReadOnly& interpretation = Interpretation();
    // Interpretations by day or by TFT go by the order of events, so neither event order nor
    // missing data is ignored for them. The same test picks the display mode below. Both flags are
    // inherited and are set before the base class recalculates.
    const bool byOrder = interpretation.Day() || interpretation.TFT();
    FIgnoreEventOrder = !byOrder;
    FIgnoreNoData = !byOrder;
    // Exposures added, removed or renamed in the header since the sheet took
    // its settings: the sheet's list follows the record's.
    if (SerialSpirometryRecord())
        RecordL().Demographic().UpdateMyExposurelist(KeptInterpretation().WorkExposuresContainer());
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::Recalculate();
    FSolarInterpretation = RecordL().Demographic().IsSolarInterpretation(Interpretation());
    FDisplayMode = byOrder ? mdedByOrderInterpreted : mdedByDateTimeSolar;
    // Both pointers are taken again after each calculation. The linear list is synchronised before
    // FRecordList points at it, since the grid is filled from that list.
    PseudoDays = &Data().PseudoDays();
    PseudoDays->SyncLinearList();
    FRecordList = &PseudoDays->Linearlist();
    // Under another interpretation, positions in the display list no longer match the timeline, so
    // an edit could reach the wrong reading.
    if (FEditing == tsYes && !FSolarInterpretation)
        LeaveEditing();
}

void TfMDE::RecordChanged(TRecordChangeType ChangeType)
{
    // Typing still pending stops counting as a change, because the refill below puts the record's
    // values into the cells.
    FEditModified = false;
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordChanged(ChangeType);
    // With no record there is nothing to fill the grid from, and a closing window needs no refill.
    if (!SerialSpirometryRecord() || Closing())
        return;
    if (RecordL().IsReadOnly())
        LeaveEditing();
    else if (FEditing != tsYes)
        EnterEditing();
    UpdateDisplay();
}

void TfMDE::SuggestDateRanges(TVaskDateRangeList& dateranges) const
{
    FCommands->SuggestDateRanges(dateranges);
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::SuggestDateRanges(dateranges);
}

void TfMDE::DoCustomPrint(TPagePrinter& printer)
{
    TPrintMDE().PrintToPagePrinter(RecordL(), printer, DataSheetPrintDate());
}

void TfMDE::DoPrint()
{
    PrintPages([this](TPagePrinter& printer) { DoCustomPrint(printer); }, this);
}

void TfMDE::DoPrintPreview()
{
    ShowPrintPreview([this](TPagePrinter& printer) { DoCustomPrint(printer); });
}

void TfMDE::closeEvent(QCloseEvent* event)
{
    // Typing not yet committed goes into the record before the base class handles the close.
    RunGuarded([this] { CommitCell(); });
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::closeEvent(event);
}
