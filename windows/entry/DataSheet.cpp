#include "windows/entry/DataSheet.h"

#include "analysis/PseudoDay.h"
#include "entry/PrintMDE.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportScreenPage.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/ReadingTypes.h"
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
#include "windows/entry/DateTimeIndicator.h"
#include "windows/entry/PrintPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace DataSheetGrid;

namespace {

const QString ReadOnlyRecordMessage = QStringLiteral("This record is read only, editing is not allowed.");
const QString EditingRefusedMessage = QStringLiteral(
    "Editing is only allowed if all the work exposures are ticked and none of the interpretation items are "
    "ticked and if the Patient is not read only.");
const QString Before1900Message = QStringLiteral("Dates before 1900 are not allowed.");
const QString MarkerOrderMessage = QStringLiteral(
    "Tarvo enforces Bed events to go after bed readings and Wake events to go before waking readings. Your "
    "change was about to break this so Tarvo hasn't allowed it");

constexpr TarvoEventTypes CycleMarkers{oeWakeUp, oeStartWork, oeEndWork, oeGoToBed};

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

} // namespace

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
    FClipboard = std::make_unique<TDataSheetClipboard>(*this, *FSelection);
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

void TfMDE::BuildGrid()
{
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 8; ++i) {
        lblsDate[i] = new QLabel(pnlMain);
        if (i > 0)
            lblsDate[i]->setFont(bold);
    }
    lblsDate[0]->setText(QStringLiteral("Time "));
    for (int r = 0; r < Hours; ++r) {
        lblsTime[r] = new QLabel(RowLabel(r), pnlMain);
        lblsTimeR[r] = new QLabel(RowLabel(r), pnlMain);
    }
    edtMeasure = new TNumericEdit(pnlMain);
    edtMeasure->setFrame(false);
    edtMeasure->setText(QStringLiteral("0000"));
    edtMeasure->hide();
    for (int r = 0; r < Hours; ++r)
        for (int d = 0; d < Days; ++d) {
            const int at = CellIndex(d, r);
            auto* cell = new TNumericEdit(pnlMain);
            cell->setFrame(false);
            cell->setProperty("Tag", d * 100 + r);
            cell->installEventFilter(this);
            ConnectGuarded(
                cell, &TNumericEdit::MousePressed, this, [this, cell](Qt::MouseButton button, QPoint point) {
                    if (button == Qt::LeftButton)
                        GridMouseDown(cell, point, QGuiApplication::keyboardModifiers());
                });
            ConnectGuarded(cell, &TNumericEdit::Clicked, this, [this, at] {
                if (FEditing != tsYes)
                    ShowCellDetails(at);
            });
            ConnectGuarded(cell, &QLineEdit::textChanged, this, [this, at] { CellTextChanged(at); });
            edtsReading[at] = cell;
            auto* picture = new TILImage(pnlMain);
            picture->SetImageList(&ilEvents);
            picture->SetILIndex(epNone);
            picture->installEventFilter(this);
            ilisEvent[at] = picture;
        }
    const QColor markColour = palette().color(QPalette::Disabled, QPalette::Text);
    for (int d = 0; d < Days; ++d)
        for (auto* indicators : {&disReading, &disEvent}) {
            auto* indicator = new TDateTimeIndicator(pnlMain);
            indicator->SetPen(Qt::NoPen);
            indicator->SetBrush(palette().color(QPalette::Window));
            indicator->SetIndicatorPen(markColour);
            indicator->SetIndicatorBrush(markColour);
            indicator->SetIndicatorDirection(indicators == &disReading ? idRight : idLeft);
            ConnectGuarded(
                indicator, &TDateTimeIndicator::MousePressed, this, [this, indicator](QMouseEvent* event) {
                    if (event->button() == Qt::LeftButton)
                        GridMouseDown(indicator, event->position().toPoint(), event->modifiers());
                });
            ConnectGuarded(indicator, &TDateTimeIndicator::DateChanged, this, &TfMDE::MarkMoved);
            (*indicators)[d] = indicator;
        }
    pnlMain->installEventFilter(this);
}

void TfMDE::BuildNavigationPanel()
{
    auto* row = new QHBoxLayout(pnlNavigation);
    row->setContentsMargins(5, 3, 5, 3);
    tbNavigation = new QWidget(pnlNavigation);
    new QHBoxLayout(tbNavigation);
    tbNavigation->layout()->setContentsMargins(0, 0, 0, 0);
    tbNavigation->layout()->setSpacing(0);
    lblYear = new QLabel(pnlNavigation);
    mWorkExposure = new QLineEdit(QStringLiteral("Normal Exposure"), pnlNavigation);
    mWorkExposure->setReadOnly(true);
    // A display: the keyboard stays with the cells.
    mWorkExposure->setFocusPolicy(Qt::NoFocus);
    sbWEUP = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbWEDOWN = ArrowButton(pnlNavigation, Qt::DownArrow);
    lblReadingTime = new QLabel(pnlNavigation);
    sbrtup = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbrtdown = ArrowButton(pnlNavigation, Qt::DownArrow);
    lblEventTime = new QLabel(pnlNavigation);
    sbetup = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbetdown = ArrowButton(pnlNavigation, Qt::DownArrow);
    cbTimes10 = new QCheckBox(QStringLiteral("x 10"), pnlNavigation);
    cbTimes10->setChecked(true);
    rb60 = new QRadioButton(QStringLiteral("< 60"), pnlNavigation);
    rb90 = new QRadioButton(QStringLiteral("< 90"), pnlNavigation);
    rb90->setChecked(true);
    pmAdditional = new QMenu(this);
    sbAdditional = new QToolButton(pnlNavigation);
    sbAdditional->setText(QStringLiteral("Additional"));
    sbAdditional->setMenu(pmAdditional);
    sbAdditional->setPopupMode(QToolButton::InstantPopup);
    pmImportReadings = new QMenu(this);
    sbImportReadings = new QToolButton(pnlNavigation);
    sbImportReadings->setText(QStringLiteral("Import Readings"));
    sbImportReadings->setMenu(pmImportReadings);
    sbImportReadings->setPopupMode(QToolButton::InstantPopup);
    sbHelp = new QToolButton(pnlNavigation);
    sbHelp->setText(QStringLiteral("Help"));
    ConnectGuarded(sbHelp, &QToolButton::clicked, this, [this] { HelpClick(); });
    cbOverlay = new QCheckBox(QStringLiteral("Show Day Interpretation"), pnlNavigation);
    sbReadOnly = new QToolButton(pnlNavigation);
    sbReadOnly->setToolTip(QStringLiteral("Allow / Disallow editing"));
    sbReadOnly->hide();
    lblEditing = new QLabel(pnlNavigation);
    lblEditing->hide();

    auto* reading = new QLabel(QStringLiteral("Reading"), pnlNavigation);
    auto* event = new QLabel(QStringLiteral("Event"), pnlNavigation);
    for (QWidget* w : std::initializer_list<QWidget*>{tbNavigation, lblYear, mWorkExposure, sbWEUP, sbWEDOWN,
             reading, lblReadingTime, sbrtup, sbrtdown, event, lblEventTime, sbetup, sbetdown, cbTimes10,
             rb60, rb90, sbAdditional, sbImportReadings, sbHelp, cbOverlay, sbReadOnly, lblEditing})
        row->addWidget(w);
    row->addStretch();
    const int timeWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00")) + 6;
    lblReadingTime->setMinimumWidth(timeWidth);
    lblEventTime->setMinimumWidth(timeWidth);
    mWorkExposure->setMinimumWidth(120);

    ConnectGuarded(sbrtup, &QToolButton::clicked, this, [this] { StepReading(1); });
    ConnectGuarded(sbrtdown, &QToolButton::clicked, this, [this] { StepReading(-1); });
    ConnectGuarded(sbetdown, &QToolButton::clicked, this, [this] { StepEvent(1); });
    ConnectGuarded(sbetup, &QToolButton::clicked, this, [this] { StepEvent(-1); });
    row->activate();
    pnlNavigationDH = pnlNavigation->sizeHint().height();
}

void TfMDE::LayOut()
{
    const QFontMetrics bold(lblsDate[1]->font());
    FDateWidth = bold.horizontalAdvance(QStringLiteral("000 00 000")) + 4;
    FValueHeight = edtMeasure->sizeHint().height();
    // Wide enough for "Overlap" in bold as well as for four digits.
    QFont boldCell = edtMeasure->font();
    boldCell.setBold(true);
    const int cellWidth = std::max(edtMeasure->fontMetrics().horizontalAdvance(QStringLiteral("0000")),
                              QFontMetrics(boldCell).horizontalAdvance(QStringLiteral("Overlap")))
        + 8;
    lblsDate[0]->adjustSize();
    lblsDate[0]->move(5, 5);
    const int firstLeft = 5 + lblsDate[0]->width() + 10;
    const int headerHeight = lblsDate[1]->sizeHint().height();
    // Headers 10 apart, or further when the cell, its picture and both
    // indicators need more room than a header.
    const int columnPitch = std::max(FDateWidth + 10, 6 + cellWidth + 3 + 16 + 1 + 5 + 4);
    for (int d = 0; d < Days; ++d)
        lblsDate[d + 1]->setGeometry(firstLeft + d * columnPitch, 5, FDateWidth, headerHeight);
    const int firstTop = headerHeight + 5 + 5;
    const int rightLabels = lblsDate[Days]->geometry().right() + 1 + 10;
    for (int r = 0; r < Hours; ++r) {
        const int top = firstTop + r * (FValueHeight - 1);
        lblsTime[r]->setGeometry(5, top, firstLeft - 10, FValueHeight);
        lblsTimeR[r]->setGeometry(rightLabels, top, lblsTimeR[r]->sizeHint().width(), FValueHeight);
        for (int d = 0; d < Days; ++d) {
            const int left = lblsDate[d + 1]->x();
            edtsReading[CellIndex(d, r)]->setGeometry(left, top, cellWidth, FValueHeight);
            ilisEvent[CellIndex(d, r)]->setGeometry(
                left + cellWidth + 3, top + (FValueHeight - 16) / 2, 16, 16);
        }
    }
    const int scaleTop = firstTop;
    const int scaleHeight = lblsTime[Hours - 1]->geometry().bottom() + 1 - firstTop;
    for (int d = 0; d < Days; ++d) {
        const int left = lblsDate[d + 1]->x();
        disReading[d]->setGeometry(left - 6, 0, 5, 1);
        disReading[d]->SetScaleTop(scaleTop);
        disReading[d]->SetScaleHeight(scaleHeight);
        disEvent[d]->setGeometry(left + cellWidth + 3 + 16 + 1, 0, 5, 1);
        disEvent[d]->SetScaleTop(scaleTop - 2);
        disEvent[d]->SetScaleHeight(scaleHeight);
    }
    const int panelHeight = lblsTime[Hours - 1]->geometry().bottom() + 1 + 5;
    const int panelWidth =
        std::max(pnlNavigation->minimumSizeHint().width() + 10, lblsTimeR[0]->geometry().right() + 1 + 10);
    pnlMain->setGeometry(0, 0, panelWidth, panelHeight);
    sbBlowGraphs->setGeometry(panelWidth, 10, 260, panelHeight + pnlNavigationDH - 20);
    PlaceNavigationPanel();
    resize(panelWidth, panelHeight + pnlNavigationDH);
}

void TfMDE::PlaceNavigationPanel()
{
    QWidget* client = pnlMain->parentWidget();
    const bool pinned = actnTogglePanel->isChecked();
    const int panelHeight = pnlMain->height();
    if (pinned) {
        FPanelReveal->SetEnabled(false);
        pnlNavigation->setParent(client);
        pnlNavigation->setGeometry(0, panelHeight, pnlMain->width(), pnlNavigationDH);
        pnlNavigation->show();
    } else {
        pnlNavigation->setParent(this);
        FPanelReveal->SetEnabled(true);
    }
    client->resize(pnlMain->width(), panelHeight + (pinned ? pnlNavigationDH : 0));
}

void TfMDE::MaximiseUsableArea(bool Flag)
{
    actnTogglePanel->setChecked(!Flag);
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::MaximiseUsableArea(Flag);
}

QSize TfMDE::FirstSize() const
{
    const int width = sbBlowGraphs->isHidden() ? pnlMain->width() : sbBlowGraphs->geometry().right() + 1 + 10;
    // With room for the scroll bars as well: a client shown first at a
    // smaller size keeps its bars until it has that room, and then drops them.
    const int bars = sbClient->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbClient);
    return QSize(width, sbClient->widget()->height()) + QSize(2, 2) * sbClient->frameWidth()
        + QSize(bars, bars);
}

int TfMDE::CellOfControl(const QObject* control) const
{
    const QVariant tag = control ? control->property("Tag") : QVariant();
    if (tag.isValid())
        return CellIndex(tag.toInt() / 100, tag.toInt() % 100);
    const auto picture = std::find(ilisEvent.begin(), ilisEvent.end(), control);
    return picture == ilisEvent.end() ? -1 : int(picture - ilisEvent.begin());
}

// ---------------------------------------------------------------- record

bool TfMDE::HighlightInterpretation() const
{
    return SerialSpirometryRecord() && !FSolarInterpretation;
}

bool TfMDE::AllowUserChangeOfInterpretation() const
{
    return TarvoOptions().checkUIMode(uimAdvanced);
}

void TfMDE::RecordAssigned()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordAssigned();
    KeptInterpretation().Copy(RecordL().Demographic().SolarInterpretation());
    const TSpirometryListReadOnly& timeline = RecordL().Timeline();
    FRecordList = &timeline;
    PseudoDays = nullptr;
    FFirstDayDate = timeline.Count() == 0 ? Today() : ColumnDay(timeline.StartDateTime());
    FEditing = tsNotSure;
    FEditCell = -1;
    if (!isMinimized() && !isMaximized()) {
        if (timeline.anyBlowData()) {
            sbBlowGraphs->show();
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
    PseudoDays = &Data().PseudoDays();
    PseudoDays->SyncLinearList();
    FRecordList = &PseudoDays->Linearlist();
    if (FEditing == tsYes && !FSolarInterpretation)
        LeaveEditing();
}

void TfMDE::RecordChanged(TRecordChangeType ChangeType)
{
    FEditModified = false;
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordChanged(ChangeType);
    if (!SerialSpirometryRecord() || Closing())
        return;
    if (RecordL().IsReadOnly())
        LeaveEditing();
    else if (FEditing != tsYes)
        EnterEditing();
    UpdateDisplay();
}

void TfMDE::setReadOnly(bool value)
{
    if (value)
        LeaveEditing();
    else
        EnterEditing();
}

void TfMDE::EnterEditing()
{
    if (FEditing == tsYes)
        return;
    if (SerialSpirometryRecord() && RecordL().IsReadOnly()) {
        ShowMessageBox(ReadOnlyRecordMessage, MB_OK);
        return;
    }
    if (!SerialSpirometryRecord() || !FSolarInterpretation) {
        ShowMessageBox(EditingRefusedMessage, MB_OK);
        return;
    }
    FEditing = tsYes;
    lblEditing->setText(QStringLiteral("Editing"));
    sbWEUP->setEnabled(true);
    sbWEDOWN->setEnabled(true);
    UpdateDisplay();
    ApplyEditingToControls();
    edtsReading[CellIndex(0, 0)]->setFocus();
    CellEntered(CellIndex(0, 0));
}

void TfMDE::LeaveEditing()
{
    if (FEditing == tsNo)
        return;
    if (FEditing == tsYes && SerialSpirometryRecord())
        CommitCell();
    FEditing = tsNo;
    FEditCell = -1;
    lblEditing->setText(QStringLiteral("Read Only"));
    for (QToolButton* button : {sbWEUP, sbWEDOWN, sbrtup, sbrtdown, sbetup, sbetdown})
        button->setEnabled(false);
    lblReadingTime->clear();
    lblEventTime->clear();
    (rb60->isChecked() ? rb60 : rb90)->setFocus();
    ApplyEditingToControls();
    if (SerialSpirometryRecord())
        UpdateDisplay();
}

void TfMDE::ApplyEditingToControls()
{
    const bool editing = FEditing == tsYes;
    for (TNumericEdit* cell : edtsReading) {
        cell->setReadOnly(!editing);
        cell->SetAllowFocus(editing);
    }
    for (int d = 0; d < Days; ++d)
        for (TDateTimeIndicator* indicator : {disReading[d], disEvent[d]})
            indicator->SetMarksDraggable(editing);
}

// ---------------------------------------------------------------- scrolling and redraw

void TfMDE::ScrollTo(TDateTime When)
{
    CommitCell();
    FFirstDayDate = std::trunc(When);
    if (!FMouseSelecting && !FKeyboardSelecting)
        FHasSelection = false;
    UpdateDisplay();
}

void TfMDE::DayBack()
{
    ScrollTo(FFirstDayDate - 1);
}

void TfMDE::DayForward()
{
    ScrollTo(FFirstDayDate + 1);
}

void TfMDE::ClampFirstDay()
{
    const bool empty = !FRecordList || FRecordList->Count() == 0;
    FFirstDayDate = DataSheetGrid::ClampFirstDay(FFirstDayDate, FEditing == tsYes, empty,
        empty ? 0 : ColumnDay(FRecordList->StartDateTime()),
        empty ? 0 : ColumnDay(FRecordList->EndDateTime()));
}

void TfMDE::UpdateDisplay()
{
    if (!SerialSpirometryRecord() || !FRecordList)
        return;
    ClampFirstDay();
    FFirstDay = int(DayNumber(FFirstDayDate))
        - (FRecordList->Count() == 0 ? 0 : int(DayNumber(FRecordList->StartDate())));
    TFillSource source;
    source.List = FRecordList;
    source.Days = PseudoDays;
    source.Outlying = PseudoDays ? &Data().ExtremeValues() : nullptr;
    source.ReadingType = Interpretation().ReadingType();
    source.FirstDayDate = FFirstDayDate;
    source.FirstDay = FFirstDay;
    if (FDisplayMode == mdedByDateTimeSolar)
        FillByDate(source, FDisplay);
    else
        FillByOrder(source, FDisplay);
    ApplyDisplay();
    ApplyMarks();
    ColourCells();
    const int focused = FocusedCell();
    ShowCellDetails(focused >= 0 ? focused : CellIndex(0, 0));
    FEditModified = false;
    FCommands->UpdateActions();
    FWorkExposure->Update();
}

void TfMDE::ApplyDisplay()
{
    const bool wasFilling = std::exchange(FFilling, true);
    lblsDate[0]->setText(FDisplay.Corner);
    for (int d = 0; d < Days; ++d) {
        lblsDate[d + 1]->setText(FDisplay.Headers[d]);
        lblsDate[d + 1]->setToolTip(FDisplay.HeaderHints[d]);
    }
    lblYear->setText(FDisplay.Year);
    for (int r = 0; r < Hours; ++r) {
        lblsTime[r]->setText(FDisplay.RowLabels[r]);
        lblsTimeR[r]->setText(FDisplay.RowLabels[r]);
    }
    const KDFReadingType type = Interpretation().ReadingType();
    const TNEEntryType mode = ReadingTypeEntryType(type) == retInteger ? neetInteger : neetFloat;
    for (int i = 0; i < Cells; ++i) {
        const TCellDisplay& shown = FDisplay.Grid[i];
        TNumericEdit* cell = edtsReading[i];
        QFont font = cell->font();
        font.setBold(shown.Style & csBold);
        font.setItalic(shown.Style & csItalic);
        font.setStrikeOut(shown.Style & csStrikeOut);
        cell->setFont(font);
        if (cell->text() != shown.Text)
            cell->setText(shown.Text);
        FShownText[i] = shown.Text;
        cell->setToolTip(shown.Hint);
        cell->SetMode(mode);
        ilisEvent[i]->SetILIndex(shown.Picture);
        ilisEvent[i]->setToolTip(shown.PictureHint);
    }
    FFilling = wasFilling;
}

void TfMDE::ApplyMarks()
{
    const bool editing = FEditing == tsYes;
    if (editing)
        CheckDisplayListIsTimeline();
    for (int d = 0; d < Days; ++d)
        for (TDateTimeIndicator* indicator : {disReading[d], disEvent[d]}) {
            TVaskDTMarkList& marks = indicator->IndicatedDateTimes().Editable();
            TUpdateBracket<TVaskList> bracket(marks);
            marks.Clear();
            indicator->SetStartDT(FDisplay.MarkStart[d]);
            indicator->SetEndDT(FDisplay.MarkEnd[d]);
            for (const TMark& mark :
                indicator == disReading[d] ? FDisplay.ReadingMarks[d] : FDisplay.EventMarks[d])
                marks.Add(editing ? &RecordE().Timeline().getSpirometry(mark.Index) : nullptr, mark.DT);
        }
}

std::array<QColor, Cells> TfMDE::WorkExposureColours() const
{
    const TWorkExposureListReadOnly& exposures = RecordL().Demographic().Interpretation().WorkExposures();
    if (FDisplayMode == mdedByOrderInterpreted)
        return CellColoursByOrder(*PseudoDays, exposures, FFirstDay);
    return CellColours(*FRecordList, exposures, FFirstDayDate,
        {FHasSelection || FMouseSelecting || FKeyboardSelecting, FSelStartDT, FSelEndDT});
}

void TfMDE::ColourCells()
{
    const std::array<QColor, Cells> colours = FOverlay ? FOverlay->Colours() : WorkExposureColours();
    for (int i = 0; i < Cells; ++i) {
        QPalette palette = edtsReading[i]->palette();
        if (palette.color(QPalette::Base) != colours[i]) {
            palette.setColor(QPalette::Base, colours[i]);
            edtsReading[i]->setPalette(palette);
        }
    }
}

// ---------------------------------------------------------------- typing

void TfMDE::CellEntered(int cell)
{
    if (FEditing != tsYes)
        return;
    if (!FKeyboardSelecting)
        FHasSelection = false;
    FEditCell = cell;
    ShowCellDetails(cell);
    // A cell left with text the sheet did not accept stays changed.
    FEditModified = Trim(edtsReading[cell]->text()) != FShownText[cell];
}

void TfMDE::CellTextChanged(int cell)
{
    if (FFilling || cell != FEditCell)
        return;
    FEditModified = Trim(edtsReading[cell]->text()) != FShownText[cell];
    if (cell == FToldRefusedCell)
        FToldRefusedCell = -1;
}

void TfMDE::CheckDisplayListIsTimeline() const
{
    // Only the calendar-day interpretation shows the timeline index for index.
    Q_ASSERT(FSolarInterpretation && FRecordList->Count() == RecordL().Timeline().Count()
        && (FRecordList->Count() == 0
            || (DateTimeToMSecs(FRecordList->StartDateTime())
                    == DateTimeToMSecs(RecordL().Timeline().StartDateTime())
                && DateTimeToMSecs(FRecordList->EndDateTime())
                    == DateTimeToMSecs(RecordL().Timeline().EndDateTime()))));
}

int TfMDE::FocusedCell() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && focus->property("Tag").isValid())
        return CellOfControl(focus);
    // While the main window is disabled for work (a save), the focus is
    // nowhere: the active sheet's cell in hand stays current.
    if (!focus && !isEnabled() && IsActiveChild())
        return FEditCell;
    // While the user works the sheet's other controls or a menu (the sheet's
    // drop-downs and the main window's, windows of their own that may take
    // the activation and with it the focus), the cell in hand stays current.
    const QWidget* holder = focus;
    if (!holder) {
        const QWidget* active = QApplication::activeWindow();
        if (active && active->windowType() == Qt::Popup)
            holder = active;
    }
    const bool menu = holder && holder->window()->windowType() == Qt::Popup;
    for (const QWidget* owner = holder; owner; owner = owner->parentWidget())
        if (isAncestorOf(owner) || (menu && owner == window()))
            return FEditCell;
    return -1;
}

TDateTime TfMDE::FocusedCellDateTime() const
{
    const int cell = FocusedCell();
    return cell < 0 ? 0 : CellDateTime(FFirstDayDate, cell % DataSheetGrid::Days, cell / DataSheetGrid::Days);
}

void TfMDE::ReturnToCell()
{
    if (FEditing != tsYes || FEditCell < 0 || !isEnabled())
        return;
    const QWidget* focus = QApplication::focusWidget();
    // A command that moved to another cell, or left the focus in another
    // window (a dialog of its own), is not undone.
    if ((focus && focus != this && !isAncestorOf(focus)) || CellOfControl(focus) >= 0)
        return;
    FocusCellInHand();
}

void TfMDE::FocusCellInHand()
{
    const QScopedValueRollback returning(FReturningToCell, true);
    edtsReading[FEditCell]->setFocus();
}

void TfMDE::focusInEvent(QFocusEvent* event)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::focusInEvent(event);
    RunGuarded([this] { ReturnToCell(); });
}

void TfMDE::showEvent(QShowEvent* event)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::showEvent(event);
    RunGuarded([this] {
        // Whatever of the sheet has the keyboard now got it while the sheet
        // was hidden (its window maximised or restored hides it meanwhile,
        // and the keyboard moves on to the next control): the user types on
        // in the cell in hand.
        const QWidget* focus = QApplication::focusWidget();
        if (FEditing == tsYes && FEditCell >= 0 && isEnabled() && focus && isAncestorOf(focus)
            && focus != edtsReading[FEditCell])
            FocusCellInHand();
    });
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

void TfMDE::CommitCell()
{
    if (FEditing != tsYes || !SerialSpirometryRecord() || FEditCell < 0 || !FEditModified)
        return;
    const int cell = FEditCell;
    TNumericEdit& edit = *edtsReading[cell];
    const std::vector<int> readings = FDisplay.Grid[cell].Readings;
    const KDFReadingType type = Interpretation().ReadingType();
    const QString typed = Trim(edit.text());
    const TCommit commit = DecideCommit(typed, edit.NumberValue(), int(readings.size()),
        ReadingTypeX10Entry(type), {cbTimes10->isChecked(), rb60->isChecked(), rb90->isChecked()});
    if (commit.Kind == ckTooLarge) {
        // The user hears of a refused entry once: the commits that follow
        // until the text changes (the cell losing the focus to the message,
        // the next key) refuse it without a word.
        if (std::exchange(FToldRefusedCell, cell) != cell)
            ShowMessageBox(TooLargeMessage(), MB_OK);
        return;
    }
    FEditModified = false;
    if (commit.Kind == ckNothing || commit.Kind == ckNegative || commit.Kind == ckNotANumber) {
        // Nothing of the text was recorded: the cell shows what the record
        // holds, before the message takes the focus from it.
        if (typed != FShownText[cell])
            edit.setText(FShownText[cell]);
        if (commit.Kind != ckNothing)
            ShowMessageBox(commit.Kind == ckNegative ? NegativeMessage() : NotANumberMessage(typed), MB_OK);
        return;
    }
    CheckDisplayListIsTimeline();
    TSpirometryRecord& record = RecordE();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    const TDateTime at = CellDateTime(FFirstDayDate, cell % Days, cell / Days);
    switch (commit.Kind) {
    case ckSetValue:
        record.Timeline().getReading(readings.front()).setValue(type, float(commit.Value));
        break;
    case ckDeleteAll:
    case ckReplace:
        for (auto i = readings.rbegin(); i != readings.rend(); ++i)
            record.Timeline().Delete(*i);
        if (commit.Kind == ckReplace)
            record.AddReading(at, {float(commit.Value)}, {type});
        break;
    case ckAdd:
        record.AddReading(at, {float(commit.Value)}, {type});
        break;
    default:
        break;
    }
}

void TfMDE::EventKey(int cell)
{
    const std::vector<int> events = FDisplay.Grid[cell].Events;
    CheckDisplayListIsTimeline();
    TSpirometryRecord& record = RecordE();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    TSpirometryList& timeline = record.Timeline();
    if (events.size() >= 2) {
        for (auto i = events.rbegin(); i != events.rend(); ++i)
            timeline.Delete(*i);
        return;
    }
    const TDateTime at = CellDateTime(FFirstDayDate, cell % Days, cell / Days);
    const TarvoEventType current =
        events.empty() ? oeNothing : FRecordList->getSpirometryReadOnly(events.front()).ItemType();
    const int reference = events.empty() ? FRecordList->IndexBeforeDateTime(at) + 1 : events.front();
    const int previous = FRecordList->PreviousEvent(CycleMarkers, reference);
    const TarvoEventType next = NextEventType(
        previous < 0 ? oeNothing : FRecordList->getSpirometryReadOnly(previous).ItemType(), current);
    if (!events.empty())
        timeline.Delete(events.front());
    if (next != oeNothing)
        timeline.AddEvent(EventDateTime(at, next), next);
}

bool TfMDE::CellKey(int cell, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (EditKey(event))
        return true;
    emit CellKeyPressed(key, modifiers);
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter
        || (key == Qt::Key_Plus && (modifiers & Qt::KeypadModifier))) {
        if (FEditing == tsYes) {
            CommitCell();
            EventKey(cell);
        }
        return true;
    }
    const TCell from{cell % Days, cell / Days};
    if (ctrl && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int hour = key == Qt::Key_0 ? 10 : key - Qt::Key_0;
        MoveFocusTo(Navigate(from, nkHour, hour));
        return true;
    }
    if (ctrl)
        return false;
    switch (key) {
    case Qt::Key_Up:
        MoveFocusTo(Navigate(from, nkUp));
        return true;
    case Qt::Key_Down:
        MoveFocusTo(Navigate(from, nkDown));
        return true;
    case Qt::Key_PageUp:
        MoveFocusTo(Navigate(from, nkPageUp));
        return true;
    case Qt::Key_PageDown:
        MoveFocusTo(Navigate(from, nkPageDown));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!(modifiers & Qt::ShiftModifier))
            return false;
        MoveFocusTo(Navigate(from, key == Qt::Key_Left ? nkDayLeft : nkDayRight));
        return true;
    default:
        return false;
    }
}

void TfMDE::MoveFocusTo(const TNavigation& move)
{
    CommitCell();
    // A refused value keeps the user in its cell.
    if (FEditModified)
        return;
    if (move.Scroll < 0)
        DayBack();
    else if (move.Scroll > 0)
        DayForward();
    // As in a grid, typing into a cell reached by the keyboard replaces its value.
    TNumericEdit* target = edtsReading[CellIndex(move.Target.Day, move.Target.Row)];
    target->setFocus();
    target->selectAll();
}

void TfMDE::MarkMoved(TObject* object, TDateTime dt)
{
    auto* item = dynamic_cast<TSpirometryContainer*>(object);
    if (!item || FEditing != tsYes)
        return;
    if (dt < 2.0) {
        ShowMessageBox(Before1900Message, MB_OK);
        return;
    }
    {
        TUpdateBracket<TSpirometryRecord> bracket(RecordE());
        item->SetDateTime(dt);
    }
    // The timeline puts its markers right when the bracket closes.
    if (DateTimeToMSecs(item->DateTime()) != DateTimeToMSecs(dt))
        ShowMessageBox(MarkerOrderMessage, MB_OK);
}

// ---------------------------------------------------------------- clipboard

namespace {

// The focused cell's own text editing, for an edit command the sheet did not do.
QLineEdit* FocusedText()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

bool TfMDE::CanEditCut() const
{
    return FClipboard->CanCut();
}

void TfMDE::EditCut()
{
    RunGuarded([this] {
        if (!FClipboard->Cut())
            if (QLineEdit* text = FocusedText())
                text->cut();
    });
}

bool TfMDE::CanEditCopy() const
{
    return FClipboard->CanCopy();
}

void TfMDE::EditCopy()
{
    RunGuarded([this] {
        if (!FClipboard->Copy())
            if (QLineEdit* text = FocusedText())
                text->copy();
    });
}

bool TfMDE::CanEditPaste() const
{
    return FClipboard->CanPaste();
}

void TfMDE::EditPaste()
{
    RunGuarded([this] {
        if (FClipboard->Paste())
            return;
        // A cell takes what typing could have put into it.
        if (auto* cell = qobject_cast<TNumericEdit*>(QApplication::focusWidget()))
            cell->Paste();
        else if (QLineEdit* text = FocusedText())
            text->paste();
    });
}

bool TfMDE::CanEditDelete() const
{
    return FClipboard->CanDelete();
}

void TfMDE::EditDelete()
{
    RunGuarded([this] {
        if (!FClipboard->Delete())
            if (QLineEdit* text = FocusedText())
                text->del();
    });
}

bool TfMDE::EditKey(QKeyEvent* event)
{
    struct TEditKey
    {
        QKeySequence::StandardKey key;
        bool (TfMDE::*can)() const;
        void (TfMDE::*run)();
    };
    const TEditKey keys[] = {{QKeySequence::Cut, &TfMDE::CanEditCut, &TfMDE::EditCut},
        {QKeySequence::Copy, &TfMDE::CanEditCopy, &TfMDE::EditCopy},
        {QKeySequence::Paste, &TfMDE::CanEditPaste, &TfMDE::EditPaste},
        {QKeySequence::Delete, &TfMDE::CanEditDelete, &TfMDE::EditDelete}};
    for (const TEditKey& edit : keys)
        if (event->matches(edit.key) && (this->*edit.can)()) {
            (this->*edit.run)();
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- mouse

DataSheetGrid::TCell TfMDE::CellAt(QPoint panelPoint) const
{
    const QRect first = edtsReading[CellIndex(0, 0)]->geometry();
    const int rowSpan = edtsReading[CellIndex(0, Hours - 1)]->y() - first.y();
    const int daySpan = edtsReading[CellIndex(Days - 1, 0)]->x() - first.x();
    const int row =
        int(std::trunc(double(panelPoint.y() - (first.bottom() + 1)) * (Hours - 1) / rowSpan + 1));
    const int day = int(std::trunc(double(panelPoint.x() - (first.right() + 1)) * (Days - 1) / daySpan + 1));
    return {std::clamp(day, 0, Days - 1), std::clamp(row, 0, Hours - 1)};
}

void TfMDE::GridMouseDown(QWidget* source, QPoint at, Qt::KeyboardModifiers modifiers)
{
    emit GridPressed(source->mapTo(pnlMain, at), modifiers);
}

bool TfMDE::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] {
        const int cell = CellOfControl(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            // The focus coming back to the cell in hand from a menu or another
            // window enters no cell: the selection a menu command acts on stays.
            // Nor does the focus moved on while the sheet is hidden: the cell
            // in hand gets it back when the sheet shows again.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool back = cell == FEditCell
                && (FReturningToCell || reason == Qt::PopupFocusReason
                    || reason == Qt::ActiveWindowFocusReason);
            if (cell >= 0 && qobject_cast<TNumericEdit*>(watched) && !back && isVisible())
                CellEntered(cell);
            break;
        }
        case QEvent::FocusOut:
            if (cell >= 0 && cell == FEditCell)
                CommitCell();
            break;
        case QEvent::KeyPress:
            if (cell >= 0 && qobject_cast<TNumericEdit*>(watched))
                handled = CellKey(cell, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || qobject_cast<TNumericEdit*>(watched))
                break;
            if (watched == pnlMain || cell >= 0)
                GridMouseDown(
                    static_cast<QWidget*>(watched), mouse->position().toPoint(), mouse->modifiers());
            if (cell >= 0 && FEditing == tsYes)
                edtsReading[cell]->setFocus();
            else if (cell >= 0)
                ShowCellDetails(cell);
            break;
        }
        default:
            break;
        }
    });
    return handled || TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::eventFilter(watched, event);
}

void TfMDE::closeEvent(QCloseEvent* event)
{
    RunGuarded([this] { CommitCell(); });
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::closeEvent(event);
}

// ---------------------------------------------------------------- blows and time labels

void TfMDE::ShowCellDetails(int cell)
{
    FDetailsCell = cell;
    FCurrentHourReadingIndex = 0;
    FCurrentHourEventIndex = 0;
    ShowBlowGraphs(cell);
    ShowTimeLabels();
}

void TfMDE::ShowBlowGraphs(int cell)
{
    FReadingReport->clearReport();
    bool added = false;
    if (PseudoDays)
        for (const auto& [day, index] : FDisplay.Grid[cell].ReadingPairs) {
            const TSpirometryItemReadOnly& item =
                PseudoDays->getPseudoDayReadOnly(day).Records().getSpirometryReadOnly(index);
            const TSpirometryReadingReadOnly* reading = item.ItemType() == oeInterpretedReading
                ? item.AsInterpretedReading().SolarReading()
                : (item.ItemType() == oeReading ? &item.AsReading() : nullptr);
            if (reading && reading->Blows().Count() > 0) {
                FReadingReport->addBlows(*reading);
                added = true;
            }
        }
    if (!added) {
        sbBlowGraphs->hide();
        pBlowGraphs->update();
        return;
    }
    FReadingReport->Draw(logicalDpiX());
    const TVaskReportPicture* picture = FReadingReport->Drawer()->getSequentialPage(0)->Metafile();
    pBlowGraphs->resize(picture->pictureWidth() + 20, picture->pictureHeight() + 20);
    sbBlowGraphs->show();
    pBlowGraphs->update();
}

void TfMDE::PaintBlowGraphs(QPainter& canvas)
{
    canvas.fillRect(pBlowGraphs->rect(), Qt::white);
    TVaskReportScreenDrawer* drawer = FReadingReport ? FReadingReport->Drawer() : nullptr;
    if (!drawer || drawer->SequentialPageCount() == 0 || !drawer->getSequentialPage(0)->Metafile())
        return;
    playPicture(canvas, QPoint(10, 10), *drawer->getSequentialPage(0)->Metafile());
}

void TfMDE::ShowTimeLabels()
{
    const TCellDisplay* shown = FDetailsCell >= 0 ? &FDisplay.Grid[FDetailsCell] : nullptr;
    const auto timeOf = [this](int index) {
        return FormatDateTime(QStringLiteral("hh:mm"), FRecordList->getSpirometryReadOnly(index).DateTime());
    };
    const int readings = shown ? int(shown->Readings.size()) : 0;
    const int events = shown ? int(shown->Events.size()) : 0;
    lblReadingTime->setText(readings > 0 ? timeOf(shown->Readings[FCurrentHourReadingIndex]) : QString());
    lblEventTime->setText(events > 0 ? timeOf(shown->Events[FCurrentHourEventIndex]) : QString());
    sbrtup->setEnabled(readings > 1);
    sbrtdown->setEnabled(readings > 1);
    sbetup->setEnabled(events > 1);
    sbetdown->setEnabled(events > 1);
}

void TfMDE::StepReading(int step)
{
    const int count = FDetailsCell >= 0 ? int(FDisplay.Grid[FDetailsCell].Readings.size()) : 0;
    if (count == 0)
        return;
    FCurrentHourReadingIndex = (FCurrentHourReadingIndex + step + count) % count;
    ShowTimeLabels();
}

void TfMDE::StepEvent(int step)
{
    const int count = FDetailsCell >= 0 ? int(FDisplay.Grid[FDetailsCell].Events.size()) : 0;
    if (count == 0)
        return;
    FCurrentHourEventIndex = (FCurrentHourEventIndex + step + count) % count;
    ShowTimeLabels();
}
