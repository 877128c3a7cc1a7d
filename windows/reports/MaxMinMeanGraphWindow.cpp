/*
 * Shows a record's daily graph with a scroll bar that moves by days, beside its scores and above
 * its comments, and lets the user select days with the mouse. UpdateDisplay gives new data to the
 * drawer, resets the selection and sets the scroll range; RedrawGraph then serves each scroll step
 * and resize, and GraphPainted frames the selected days over the finished graph. FDaySelected
 * holds one flag for each selectable day and is shared by clicks, painting, comments, scores and
 * suggested date ranges. It must be reset whenever the days change, since they index it without a
 * size check.
 */
#include "windows/reports/MaxMinMeanGraphWindow.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/PictureClipboard.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoComment.h"
#include "record/TarvoOptions.h"
#include "reports/DailyGraphScores.h"
#include "reports/MaxMinMeanReport.h"
#include "reports/SolarData.h"
#include "session/ShellHooks.h"
#include "windows/base/HelpPages.h"
#include "windows/reports/MaxMinMeanGraphToScreen.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Design sizes of the side panels and the scroll bar.
constexpr int DataScrollDesiredWidth = 260;
constexpr int CommentsPanelDesiredHeight = 90;
constexpr int ScrollBarDesiredHeight = 16;
// Room left free to the right of the scroll bar.
constexpr int ScrollSpacerWidth = 17;
constexpr int CommentsMemoLeft = 4;
constexpr int DataMemoOffset = 4;
// In full screen a side panel shows while the mouse is this close to its edge.
constexpr int EdgeDistance = 10;
// The scroll bar moves a week per page.
constexpr int DaysPerPage = 7;
// Page margins of the printed graph, in thousandths of an inch.
constexpr int PrintMargin = 500;

// The memo has no parent yet; the constructor places each one in its panel, which then owns it.
// Without wrapping, a line of scores stays on one row, so columns can line up in a fixed-pitch
// font.
QPlainTextEdit* ReadOnlyMemo()
{
    auto* memo = new QPlainTextEdit;
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

TMaxMinMeanGraph::TMaxMinMeanGraph(QWidget* parent, TSpirometryRecordContainer* record)
    : TfCurrentSerialSpirometryRecordKeepsInterpretationMDI(parent)
    , pnlAll(new QWidget)
    , GraphAndScrollBarPanel(new QWidget(pnlAll))
    , GraphScroll(new QScrollArea(GraphAndScrollBarPanel))
    , GraphPanel(new TVaskPanel)
    , ScrollBarPanel(new QWidget(GraphAndScrollBarPanel))
    , GraphScrollBar(new QScrollBar(Qt::Horizontal, ScrollBarPanel))
    , CommentsPanel(new QWidget(pnlAll))
    , CommentsMemo(ReadOnlyMemo())
    , pData(new QWidget(pnlAll))
    , mData(ReadOnlyMemo())
    , actnFullScreen(new QAction(QStringLiteral("&Full Screen"), this))
    , FMessages(std::make_shared<TProcessMessageInPopup>())
    , FDataWidth(DataScrollDesiredWidth)
    , FCommentsHeight(CommentsPanelDesiredHeight)
{
    setWindowTitle(QStringLiteral("Max / Min / Mean Graph"));
    SetHelpUrl(HelpPages::DailyGraph());
    SetCanPrint(true);
    SetDefaultOrientationValue(QPageLayout::Portrait);
    SetDefaultPageSetup({PrintMargin, PrintMargin, PrintMargin, PrintMargin, pmInches});
    setMinimumSize(320, 240);
    resize(770, 458);

    QPalette window = GraphAndScrollBarPanel->palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    GraphAndScrollBarPanel->setPalette(window);
    GraphAndScrollBarPanel->setAutoFillBackground(true);
    GraphScroll->setFrameShape(QFrame::NoFrame);
    GraphScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The drawer decides the panel's height and this window its width, so the scroll area must not
    // stretch it.
    GraphScroll->setWidgetResizable(false);
    GraphScroll->setWidget(GraphPanel);
    // Tracking delivers mouse moves without a pressed button, which the day tooltips and the
    // full-screen edges depend on.
    GraphScroll->viewport()->setMouseTracking(true);
    GraphScroll->viewport()->installEventFilter(this);
    GraphPanel->setMouseTracking(true);
    GraphPanel->SetFocusOnClick(true);
    GraphScrollBar->setPageStep(DaysPerPage);
    GraphScrollBar->setSingleStep(1);
    // Nothing to scroll until UpdateDisplay knows the number of days.
    GraphScrollBar->setRange(0, 0);
    ConnectGuarded(GraphScrollBar, &QScrollBar::valueChanged, this, [this] { RedrawGraph(); });

    QPalette buttonFace = CommentsMemo->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    CommentsMemo->setPalette(buttonFace);
    CommentsMemo->setParent(CommentsPanel);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(12);
    mData->setFont(courier);
    mData->setParent(pData);

    actnFullScreen->setCheckable(true);
    actnFullScreen->setStatusTip(QStringLiteral("Maximise the viewing area for the graph"));
    actnFullScreen->setToolTip(QStringLiteral("Maximise the viewing area for the graph"));
    ConnectGuarded(actnFullScreen, &QAction::toggled, this, [this] { FullScreenChanged(); });
    addAction(actnFullScreen);

    // Must exist before the event filters are installed and a record is set, since RedrawGraph and
    // UpdateDisplay use it without a check.
    FDrawer = std::make_unique<TDrawMaxMinMeanGraphToScreen>(*GraphPanel, *GraphScroll);
    ConnectGuarded(FDrawer.get(), &TDrawMaxMinMeanGraphToScreen::GraphPainted, this,
        [this](QPainter& painter) { GraphPainted(painter); });
    // The click handler gets no position or modifier keys, so both are noted at the press for
    // GraphPanelClick.
    ConnectGuarded(GraphPanel, &TVaskPanel::MousePressed, this,
        [this](Qt::MouseButton, Qt::KeyboardModifiers shift, QPoint pos) {
            FMousePos = pos;
            FMouseState = shift;
        });
    ConnectGuarded(GraphPanel, &TVaskPanel::Clicked, this, [this] { GraphPanelClick(); });
    ConnectGuarded(GraphPanel, &TVaskPanel::MouseMoved, this,
        [this](Qt::KeyboardModifiers, QPoint pos) { GraphPanelMouseMove(pos); });

    pnlAll->installEventFilter(this);
    GraphAndScrollBarPanel->installEventFilter(this);
    setCentralWidget(pnlAll);
    // Gives the panels their first layout; afterwards the event filter calls this at each resize
    // of pnlAll.
    FormResize();

    if (record)
        SetSerialSpirometryRecord(*record);
}

TMaxMinMeanGraph::~TMaxMinMeanGraph()
{
    // The watched widgets are destroyed with the window's children, after this class's members.
    // With the filters off, a late resize cannot reach RedrawGraph when FDrawer is gone.
    pnlAll->removeEventFilter(this);
    GraphAndScrollBarPanel->removeEventFilter(this);
    GraphScroll->viewport()->removeEventFilter(this);
}

bool TMaxMinMeanGraph::HalfScale() const
{
    // Without a record, or with a value other than tsYes, the graph has full scale.
    return SerialSpirometryRecord() && RecordL().Demographic().HalfScale() == tsYes;
}

void TMaxMinMeanGraph::UpdateDisplay()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::UpdateDisplay();
    // Cleared before the owned data is released, so the plain pointer does not outlast what it
    // points to.
    FSolarData = nullptr;
    FOwnedSolarData.reset();
    if (!SerialSpirometryRecord())
        return;
    const TSpirometryRecordReadOnly& record = RecordL();
    if (record.Demographic().IsSolarInterpretation(Interpretation())) {
        // The window's own analysis is already the solar one, so it is borrowed. Otherwise a
        // separate one is calculated and owned by FOwnedSolarData; FSolarData points to whichever
        // applies.
        FSolarData = &Data();
    } else {
        try {
            FOwnedSolarData = CalculateSolarData(record, Interpretation().ExcludeReadings(), FMessages.get());
            FSolarData = FOwnedSolarData.get();
        } catch (const Exception& e) {
            // Told to the user with the window's other problems.
            FCalculationErrors.Add(e.Message());
            // FSolarData stays null here, and RedrawGraph passes the lowered flag on as "do not
            // show", which collapses the panel.
            FAllOk = false;
        }
    }
    {
        // Unblocked, the change of value would call RedrawGraph while the drawer and the selection
        // still belong to the previous data.
        const QSignalBlocker quiet(GraphScrollBar);
        GraphScrollBar->setValue(0);
    }
    FDrawer->SetFirstDayIndex(0);
    // Comes before ResetSelection, which gets the number of days from the drawer.
    FDrawer->setInputData(record, Data(), FMessages.get(), TarvoOptions().HideComplexScores(), FSolarData);
    ResetSelection();
    {
        const QSignalBlocker quiet(GraphScrollBar);
        GraphScrollBar->setMaximum(DaysSelectable());
    }
    RedrawGraph();
}

// Returns the days as the drawer holds them, or null while it has no data. The list belongs to the
// drawer, so fetch it again after new input rather than keeping the pointer.
const TPseudoDayListReadOnly* TMaxMinMeanGraph::SelectableDays() const
{
    const TCalculateTarvo2bScore* days = FDrawer->DataIncludeRanges();
    return days ? &days->PseudoDays() : nullptr;
}

void TMaxMinMeanGraph::ResetSelection()
{
    const TPseudoDayListReadOnly* days = SelectableDays();
    // One cleared flag for each day, or an empty list without days. The Shift anchor starts at the
    // first day, and -1 means that there is no Shift range to take back.
    FDaySelected.assign(days ? size_t(days->Count()) : 0, false);
    FLastDaySelected = 0;
    FLastShiftSelected = -1;
    ShowSelectionData();
}

void TMaxMinMeanGraph::RedrawGraph()
{
    if (!SerialSpirometryRecord())
        return;
    // The width is set first, because FitsOnPanel measures at the panel's present width.
    GraphPanel->resize(GraphScroll->viewport()->width(), GraphPanel->height());
    FDrawer->SetFirstDayIndex(GraphScrollBar->value());
    FDrawer->setInputData(RecordL(), Data(), FMessages.get(), TarvoOptions().HideComplexScores(), FSolarData);
    const bool fits = FDrawer->FitsOnPanel();
    // When all days fit there is nothing to scroll: the graph starts at the first day and the bar
    // is folded to height 0.
    if (fits)
        FDrawer->SetFirstDayIndex(0);
    const int scrollBarHeight = fits ? 0 : ScrollBarDesiredHeight;
    // Laid out again just when the bar appears or goes. The resize sets the height that
    // GraphAreaResize reads back, and the view it leaves is what the drawer then fits the panel
    // to.
    if (ScrollBarPanel->height() != scrollBarHeight) {
        ScrollBarPanel->resize(ScrollBarPanel->width(), scrollBarHeight);
        GraphAreaResize();
    }
    // No watermark is passed because GraphPainted lays the half-scale bitmap over the graph
    // itself.
    FDrawer->Redraw(nullptr, HalfScale() ? 0.5f : 1.0f, true, FAllOk);
}

void TMaxMinMeanGraph::GraphPainted(QPainter& painter)
{
    // SRCAND combines the pixels by a bitwise AND, so white parts of the bitmap leave the graph as
    // it is.
    if (HalfScale())
        StretchDrawBitmap(painter, GraphPanel->rect(),
            TarvoOptions().HalfScaleBitmap(GraphPanel->width(), GraphPanel->height()), SRCAND);
    const TDrawMaxMinMeanGraphToScreen& drawer = *FDrawer;
    const int first = drawer.FirstDayIndex();
    // The last visible day, kept within the selectable ones: from day 10 with 14 displayed and 20
    // selectable, min(24, 20) - 1 gives 19.
    const int last = std::min(first + drawer.DaysDisplayed(), DaysSelectable()) - 1;
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    dotted.setWidth(1);
    painter.save();
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    for (int day = first; day <= last; ++day) {
        if (!FDaySelected[size_t(day)])
            continue;
        // Neighbouring selected days share one frame. With 3, 4 and 5 selected, end reaches 5, one
        // rectangle is drawn and the loop goes on at 6. The run stops at the last visible day.
        int end = day;
        while (end < last && FDaySelected[size_t(end + 1)])
            ++end;
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // made one pixel smaller to stay within the days.
        painter.drawRect(drawer.DaysRect(day, end).adjusted(0, 0, -1, -1));
        day = end;
    }
    painter.restore();
}

void TMaxMinMeanGraph::GraphPanelClick()
{
    const int day = FDrawer->DayIndexAtPos(FMousePos.x(), FMousePos.y());
    // A position outside the days leaves the selection alone, as does Shift together with Ctrl.
    if (day < 0 || day >= DaysSelectable())
        return;
    const bool shift = FMouseState.testFlag(Qt::ShiftModifier);
    const bool ctrl = FMouseState.testFlag(Qt::ControlModifier);
    if (shift && ctrl)
        return;
    // Shift selects from the anchor, FLastDaySelected, to the clicked day and first takes back the
    // previous Shift range. With the anchor at 5, a Shift click on 8 selects 5 to 8; another on 3
    // clears 3 to 8 and selects 3 to 5. The anchor stays put, and a Shift click on it changes
    // nothing.
    if (shift) {
        if (day == FLastDaySelected)
            return;
        if (FLastShiftSelected >= 0)
            for (int i = std::min(FLastShiftSelected, day); i <= std::max(FLastShiftSelected, day); ++i)
                FDaySelected[size_t(i)] = false;
        for (int i = std::min(FLastDaySelected, day); i <= std::max(FLastDaySelected, day); ++i)
            FDaySelected[size_t(i)] = true;
        FLastShiftSelected = day;
    } else if (ctrl) {
        // Ctrl toggles one day and keeps the others. The anchor moves just when the day becomes
        // selected; forgetting the Shift range means that the next Shift click adds to the
        // selection without clearing first.
        FDaySelected[size_t(day)] = !FDaySelected[size_t(day)];
        if (FDaySelected[size_t(day)])
            FLastDaySelected = day;
        FLastShiftSelected = -1;
    } else {
        FDaySelected.assign(FDaySelected.size(), false);
        FDaySelected[size_t(day)] = true;
        FLastDaySelected = day;
        FLastShiftSelected = -1;
    }
    // Selecting changes neither data nor layout, so a repaint is enough to move the frames.
    GraphPanel->update();
    ShowSelectionData();
}

void TMaxMinMeanGraph::GraphPanelMouseMove(QPoint pos)
{
    const TPseudoDayListReadOnly* days = SelectableDays();
    const int day = FDrawer->DayIndexAtPos(pos.x(), pos.y());
    if (days && day >= 0 && day < days->Count())
        GraphPanel->setToolTip(days->DescribeDay(days->getPseudoDayReadOnly(day)));
    else
        GraphPanel->setToolTip(QString());
    // The edges are measured on pnlAll, so the position is converted from the graph panel, which
    // may be scrolled.
    FullScreenEdges(GraphPanel->mapTo(pnlAll, pos));
}

void TMaxMinMeanGraph::FullScreenEdges(QPoint pos)
{
    if (!actnFullScreen->isChecked())
        return;
    const int width = pnlAll->width();
    const int height = pnlAll->height();
    // On an area of 1000 by 600, the data panel shows from x = 990 while y lies between 11 and
    // 589, and the comments from y = 590. The corners are left out on the right, so the two do not
    // open together.
    const bool nearRight =
        pos.x() >= width - EdgeDistance && pos.y() > EdgeDistance && pos.y() < height - EdgeDistance;
    const bool nearBottom = pos.y() >= height - EdgeDistance;
    const int dataWidth = nearRight ? DataScrollDesiredWidth : 0;
    const int commentsHeight = nearBottom ? CommentsPanelDesiredHeight : 0;
    // Mouse moves come in quick succession; without a change of panels no layout is done.
    if (dataWidth == FDataWidth && commentsHeight == FCommentsHeight)
        return;
    FDataWidth = dataWidth;
    FCommentsHeight = commentsHeight;
    FormResize();
}

void TMaxMinMeanGraph::FullScreenChanged()
{
    const bool full = actnFullScreen->isChecked();
    FDataWidth = full ? 0 : DataScrollDesiredWidth;
    FCommentsHeight = full ? 0 : CommentsPanelDesiredHeight;
    FormResize();
}

void TMaxMinMeanGraph::MaximiseUsableArea(bool Flag)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::MaximiseUsableArea(Flag);
    actnFullScreen->setChecked(Flag);
    // Setting the action emits toggled just when its state changes, so the layout is also done
    // here for a flag that was already set.
    FormResize();
}

void TMaxMinMeanGraph::FormResize()
{
    const int width = pnlAll->width();
    const int height = pnlAll->height();
    // In full screen the graph takes the whole area and the side panels lie over it, hence the
    // raising; opening one does not resize the graph. Otherwise the three share the area: 1000 by
    // 600 with both panels open gives the graph 740 by 510.
    if (actnFullScreen->isChecked()) {
        GraphAndScrollBarPanel->setGeometry(0, 0, width, height);
        pData->setGeometry(width - FDataWidth, 0, FDataWidth, height);
        CommentsPanel->setGeometry(0, height - FCommentsHeight, width - FDataWidth, FCommentsHeight);
        CommentsPanel->raise();
        pData->raise();
    } else {
        pData->setGeometry(width - FDataWidth, 0, FDataWidth, height);
        // A new size here reaches eventFilter, which lays out the graph area and redraws, so
        // neither is called from this method.
        GraphAndScrollBarPanel->setGeometry(0, 0, width - FDataWidth, height - FCommentsHeight);
        CommentsPanel->setGeometry(0, height - FCommentsHeight, width - FDataWidth, FCommentsHeight);
    }
    // A closed panel has size 0, and subtracting the margin would make the memo's size negative.
    CommentsMemo->setGeometry(
        CommentsMemoLeft, 0, std::max(CommentsPanel->width() - CommentsMemoLeft, 0), CommentsPanel->height());
    mData->setGeometry(DataMemoOffset, DataMemoOffset, std::max(pData->width() - DataMemoOffset, 0),
        std::max(pData->height() - DataMemoOffset, 0));
}

// Puts the bar at the bottom with its present height, which RedrawGraph sets, and gives the graph
// the rest. At height 0 the graph reaches the bottom edge.
void TMaxMinMeanGraph::GraphAreaResize()
{
    const int width = GraphAndScrollBarPanel->width();
    const int height = GraphAndScrollBarPanel->height();
    const int scrollBarHeight = ScrollBarPanel->height();
    ScrollBarPanel->setGeometry(0, height - scrollBarHeight, width, scrollBarHeight);
    GraphScrollBar->setGeometry(0, 0, std::max(width - ScrollSpacerWidth, 0), scrollBarHeight);
    GraphScroll->setGeometry(0, 0, width, height - scrollBarHeight);
}

bool TMaxMinMeanGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == pnlAll) {
            FormResize();
        } else if (watched == GraphAndScrollBarPanel) {
            // The layout comes first, because RedrawGraph takes its width from the viewport.
            GraphAreaResize();
            RedrawGraph();
        } else if (watched == GraphScroll->viewport()) {
            // Follows the width alone; the height is the drawer's to set.
            GraphPanel->resize(GraphScroll->viewport()->width(), GraphPanel->height());
        }
    } else if (event->type() == QEvent::MouseMove && watched == GraphScroll->viewport()) {
        // Covers moves over the viewport itself; those over the graph panel come through
        // GraphPanelMouseMove.
        FullScreenEdges(
            GraphScroll->viewport()->mapTo(pnlAll, static_cast<QMouseEvent*>(event)->position().toPoint()));
    }
    return TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::eventFilter(watched, event);
}

void TMaxMinMeanGraph::ShowSelectionData()
{
    if (!SerialSpirometryRecord() || !FAllOk) {
        mData->clear();
        CommentsMemo->clear();
        return;
    }
    FillComments();
    const int selected = int(std::count(FDaySelected.begin(), FDaySelected.end(), true));
    QString text;
    try {
        // Without a selection the window's own analysis is shown; with one, the scores are worked
        // out again from the selected days. A failure there ends up as text in the memo instead of
        // leaving this method.
        text = selected == 0 ? DailyGraphScoresText(Data(), 0) : SelectedDaysScores(selected);
    } catch (const Exception& e) {
        text = QStringLiteral("Unexpected Error: ") + e.Message();
    }
    mData->hide();
    mData->setPlainText(text);
    // Puts the cursor at the start, so that the memo shows the first line.
    mData->moveCursor(QTextCursor::Start);
    mData->show();
}

// Needs at least one selected day, which also means that SelectableDays is not null.
QString TMaxMinMeanGraph::SelectedDaysScores(int selected) const
{
    // The window's analysis days that start within a selected day: the days
    // themselves, unless excluded ranges shaped the graph's days otherwise.
    const TPseudoDayListReadOnly& shown = *SelectableDays();
    const TPseudoDayListReadOnly& analysed = Data().PseudoDays();
    TPseudoDayReadOnlyObjectListContainer days;
    // Takes over what belongs to the list as a whole; the days are added one by one below.
    days.Editable().CopyNonListData(analysed);
    for (int i = 0; i < analysed.Count(); ++i) {
        const TDateTime start = analysed.getPseudoDayReadOnly(i).StartDT();
        for (int day = 0; day < shown.Count(); ++day) {
            const TPseudoDayReadOnly& s = shown.getPseudoDayReadOnly(day);
            // Both ends count as inside. A start on the border of two selected days would match
            // both, so the break keeps the day from being added twice.
            if (FDaySelected[size_t(day)] && start >= s.StartDT() && start <= s.EndDT()) {
                days.Editable().Add(analysed.Container(i));
                break;
            }
        }
    }
    TCalculateTarvo2bScore analysis;
    analysis.Calculate(days.Locked(), &RecordL().Demographic().CustomTimelinesReadOnly(), FMessages.get());
    return DailyGraphScoresText(analysis, selected);
}

void TMaxMinMeanGraph::FillComments()
{
    const TTarvoCommentListReadOnly& comments = RecordL().Comments();
    const TPseudoDayListReadOnly* days = SelectableDays();
    const bool any = std::find(FDaySelected.begin(), FDaySelected.end(), true) != FDaySelected.end();
    TTarvoCommentReadOnlyObjectListContainer shown;
    for (int i = 0; i < comments.Count(); ++i) {
        const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
        // Without a selection each comment counts as falling in. Otherwise the search ends at the
        // first selected day whose span overlaps the comment's, so a comment over several days is
        // listed once.
        bool falls = !any;
        for (int day = 0; !falls && days && day < days->Count(); ++day) {
            const TPseudoDayReadOnly& d = days->getPseudoDayReadOnly(day);
            falls = FDaySelected[size_t(day)]
                && DateRangesOverlap(comment.StartDate(), comment.EndDate(), d.StartDT(), d.EndDT());
        }
        if (falls)
            shown.Editable().Add(comments.Container(i));
    }
    CommentsMemo->setPlainText(shown.Locked().Count() > 0
            ? shown.Locked().Text()
            : QStringLiteral("There are no comments for the selected days"));
}

void TMaxMinMeanGraph::SuggestDateRanges(TVaskDateRangeList& dateranges) const
{
    const TPseudoDayListReadOnly* days = SelectableDays();
    const int count = DaysSelectable();
    int run = 0;
    for (int day = 0; days && day < count; ++day) {
        if (!FDaySelected[size_t(day)])
            continue;
        const int first = day;
        // Gathers neighbouring selected days into one range. With 0, 1 and 5 selected out of 10,
        // the first range runs from the start of day 0 to the end of day 1, and the second covers
        // day 5 and carries the number 2.
        while (day + 1 < count && FDaySelected[size_t(day + 1)])
            ++day;
        ++run;
        // A run to the last day is every day when it starts at the first.
        if (day == count - 1 && first == 0)
            continue;
        const TDateTime start = days->getPseudoDayReadOnly(first).StartDT();
        const TDateTime end = days->getPseudoDayReadOnly(day).EndDT();
        dateranges.Add(start, end,
            QStringLiteral("Selected Days ") + (run > 1 ? Format(QStringLiteral("%d"), {run}) : QString())
                + QStringLiteral(" (")
                + DateRangeToText(start, end, true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy"),
                    QString(), QString())
                + u')');
    }
    // The base class adds its suggestions after the selected days.
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::SuggestDateRanges(dateranges);
}

bool TMaxMinMeanGraph::HighlightInterpretation() const
{
    return KeepsInterpretation() && !Interpretation().AsReccomended();
}

void TMaxMinMeanGraph::BuildPrintReport(TVaskReportPageSetupDialog& PageSetup)
{
    // The old report was built on the old target, so it has to go before the target is replaced.
    PrintDocument.reset();
    FPrintTarget = std::make_unique<TVaskReportPrinterTarget>(PageSetup.Printer());
    PrintDocument = std::make_unique<TMaxMinMeanReport>(*FPrintTarget);
    PrintDocument->UpdateReport(
        RecordL(), Data(), FMessages.get(), TarvoOptions().HideComplexScores(), FSolarData);
}

void TMaxMinMeanGraph::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
    TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    // Returning here leaves the caller's pointers as they were. Otherwise they refer to parts of
    // PrintDocument, which stays alive until the next build or print.
    if (!SerialSpirometryRecord() || !FAllOk)
        return;
    BuildPrintReport(PageSetup);
    Document = &PrintDocument->Document();
    Style = &PrintDocument->Style();
    Drawer = &PrintDocument->Drawer();
}

void TMaxMinMeanGraph::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog() || !SerialSpirometryRecord() || !FAllOk)
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    BuildPrintReport(*pageSetup);
    // Runs on every way out, in the same order as in BuildPrintReport: the report before the
    // target it refers to.
    const TFinally freeReport([this] {
        PrintDocument.reset();
        FPrintTarget.reset();
    });
    PrintOrPreviewReport(preview, PrintDocument->Drawer(), PrintDocument->Document(), PrintDocument->Style());
}

void TMaxMinMeanGraph::DoPrint()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::DoPrint();
    PrintOrPreview(false);
}

void TMaxMinMeanGraph::DoPrintPreview()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::DoPrintPreview();
    PrintOrPreview(true);
}

bool TMaxMinMeanGraph::CanEditCopy() const
{
    return true;
}

void TMaxMinMeanGraph::EditCopy()
{
    CopyGraph();
}

// Draws the graph afresh into a picture of its own. The frames around selected days come from
// GraphPainted, which is connected to the screen drawer, so they are not copied.
void TMaxMinMeanGraph::CopyGraph()
{
    if (!SerialSpirometryRecord() || !FAllOk)
        return;
    TDrawMaxMinMeanGraphToMetaFile graph(*GraphPanel, nullptr, FMessages.get(),
        TarvoOptions().HideComplexScores(), FSolarData, Data(), RecordL());
    if (graph.DrawGraph())
        CopyReportPictureToClipboard(graph.MetaFile());
}
