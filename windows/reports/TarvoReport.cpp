/*
 * Shows a record's report as up to five tabs, each a panel that repaints a stored picture, and
 * prints the same analysis through a separate generator. Recalculate builds the screen report and
 * turns a failure into a calculation error; ProcessRecordChange then shows and sizes the tabs, or
 * puts a "no data" label in their place. Mouse events on the Daily panel are passed to the report
 * page, whose graph cell reports back to the window, and there they become tooltips and a day
 * selection. That selection is drawn over the picture and offered as date ranges, and it is reset
 * whenever the display is updated.
 */
#include "windows/reports/TarvoReport.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/Finally.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenPage.h"
#include "foundation/report/widgets/ReportPageControls.h"
#include "foundation/report/widgets/ReportWinControls.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/PictureClipboard.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/MaxMinMeanGraph.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/TarvoPrinterReportGenerator.h"
#include "reports/TarvoScreenReportGenerator.h"
#include "session/ShellHooks.h"
#include "windows/base/CommentEditing.h"
#include "windows/base/HelpPages.h"
#include "windows/base/OutliersCheckOpener.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Pages are painted this far in from the panel's top-left corner, and panels
// sit this far in from their scroll box's.
constexpr int PageOffset = 20;

// The page setup's margins: half an inch all round, in thousandths of an inch.
constexpr int PrintMargin = 500;

// The order must match the tab constants, because the same index picks the caption, the panel and
// the picture in TabPicture.
const char* const TabCaptions[TfTarvoReport::TabCount] = {
    "Daily", "Time of Day", "Time From Waking", "Shift Trends", "Conclusions"};

} // namespace

// The order of the steps matters: the panels exist before the Daily panel is connected, the
// reports are made after them, and the record is bound last, when everything that shows it is in
// place.
TfTarvoReport::TfTarvoReport(QWidget* parent, TSpirometryRecordContainer* record)
    : TfCurrentSerialSpirometryRecordMDI(parent)
    , pgAll(new QTabWidget)
    , lblNoData(new QLabel(QStringLiteral("No Data to show")))
{
    setWindowTitle(QStringLiteral("Tarvo Report"));
    SetHelpUrl(HelpPages::TarvoReport());
    SetCanPrint(true);
    SetDefaultOrientationValue(QPageLayout::Portrait);
    SetDefaultPageSetup({PrintMargin, PrintMargin, PrintMargin, PrintMargin, pmInches});

    QFont font = lblNoData->font();
    font.setPixelSize(32);
    font.setBold(true);
    lblNoData->setFont(font);
    lblNoData->hide();

    for (int tab = 0; tab < TabCount; ++tab) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea;
        // The content keeps the size that ShowReportPages gives it. A resizable content would be
        // fitted to the scroll box instead.
        scroll->setWidgetResizable(false);
        auto* content = new QWidget;
        // The warning sits in the 20-pixel strip above the panel, which is why its font is only 10
        // pixels high.
        auto* warning = new QLabel(content);
        QFont small = warning->font();
        small.setPixelSize(10);
        warning->setFont(small);
        QPalette red = warning->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        warning->setPalette(red);
        warning->move(0, 0);
        auto* panel = new TVaskPanel(content);
        QPalette white = panel->palette();
        white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(white);
        panel->setAutoFillBackground(true);
        panel->move(PageOffset, PageOffset);
        // The tab number is captured by value, as the loop variable is gone by the time the panel
        // paints. The picture is looked up at each paint, so a rebuilt report needs no new
        // connection.
        ConnectGuarded(
            panel, &TVaskPanel::Painting, this, [this, tab](QPainter& canvas) { PaintPage(tab, canvas); });
        // The click itself brings no position along. For the Daily tab, the press forwarded by
        // ConnectDailyPanel has already told the page where the mouse was.
        ConnectGuarded(panel, &TVaskPanel::Clicked, this, [this, tab] {
            pgAll->setCurrentIndex(pgAll->indexOf(Tabs[size_t(tab)]));
            if (tab == tabDaily)
                if (TVaskReportScreenPage* daily = screenReport->MaxMinMeanPage())
                    daily->Click();
        });
        scroll->setWidget(content);
        layout->addWidget(scroll);
        pgAll->addTab(page, QString::fromLatin1(TabCaptions[tab]));
        WatchScrollArea(*scroll);
        Tabs[size_t(tab)] = page;
        ScrollBoxes[size_t(tab)] = scroll;
        Panels[size_t(tab)] = panel;
        WarningLabels[size_t(tab)] = warning;
    }
    ConnectDailyPanel();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblNoData);
    layout->addWidget(pgAll, 1);
    setCentralWidget(client);

    CreateReports();
    if (record)
        SetSerialSpirometryRecord(*record);
}

TfTarvoReport::~TfTarvoReport()
{
    // The page controls are children of the panels; the reports go first.
    screenReport.reset();
    printerreport.reset();
}

void TfTarvoReport::CreateReports()
{
    printerreport = std::make_unique<TTarvoPrinterReportGenerator>();
    // Static, so that it outlives every report generator holding its address, whichever window
    // made it.
    static const TVaskReportWinControls buttons;
    screenReport =
        std::make_unique<TTarvoScreenReportGenerator>(static_cast<TReportPageActions*>(this), &buttons);
    // The connections belong to the mouse object of this one generator, so they have to be made
    // again for any new generator.
    ConnectDailyGraph();
}

// The graph's click handler takes no coordinates, so the press before it stores them in SMouseX,
// SMouseY and SState. Leaving the graph clears the tooltip, which would otherwise keep describing
// the last day.
void TfTarvoReport::ConnectDailyGraph()
{
    TVaskReportCellMouse* mouse = &screenReport->MaxMinMeanMouse();
    ConnectGuarded(mouse, &TVaskReportCellMouse::Clicked, this, &TfTarvoReport::maxMinMeanGraphClick);
    ConnectGuarded(mouse, &TVaskReportCellMouse::MousePressed, this,
        [this](TVaskReportCell&, Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y) {
            maxMinMeanGraphMouseDown(shift, x, y);
        });
    ConnectGuarded(mouse, &TVaskReportCellMouse::MouseMoved, this,
        [this](TVaskReportCell&, Qt::KeyboardModifiers, int x, int y) { maxMinMeanGraphMouseMove(x, y); });
    ConnectGuarded(
        mouse, &TVaskReportCellMouse::MouseLeft, this, [this] { Panels[tabDaily]->setToolTip(QString()); });
}

void TfTarvoReport::ConnectDailyPanel()
{
    TVaskPanel& panel = *Panels[tabDaily];
    // Without tracking, Qt sends move events only while a button is held, and the day tooltips
    // would not follow a hovering mouse.
    panel.setMouseTracking(true);
    // Asks for the page at each event instead of keeping a pointer, because the report can be
    // freed or rebuilt between two events. With no page the event is dropped.
    const auto page = [this] { return screenReport ? screenReport->MaxMinMeanPage() : nullptr; };
    ConnectGuarded(&panel, &TVaskPanel::MousePressed, this,
        [page](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
            // Panel positions become page positions by taking off the painted margin: a press at
            // (120, 70) on the panel is (100, 50) on the page.
            if (TVaskReportScreenPage* daily = page())
                daily->MouseDown(button, shift, pos.x() - PageOffset, pos.y() - PageOffset);
        });
    ConnectGuarded(&panel, &TVaskPanel::MouseMoved, this, [page](Qt::KeyboardModifiers shift, QPoint pos) {
        if (TVaskReportScreenPage* daily = page())
            daily->MouseMove(shift, pos.x() - PageOffset, pos.y() - PageOffset);
    });
    ConnectGuarded(&panel, &TVaskPanel::MouseReleased, this,
        [page](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
            if (TVaskReportScreenPage* daily = page())
                daily->MouseUp(button, shift, pos.x() - PageOffset, pos.y() - PageOffset);
        });
    ConnectGuarded(&panel, &TVaskPanel::DoubleClicked, this, [page] {
        if (TVaskReportScreenPage* daily = page())
            daily->DblClick();
    });
    ConnectGuarded(&panel, &TVaskPanel::MouseLeft, this, [page] {
        if (TVaskReportScreenPage* daily = page())
            daily->MouseLeave();
    });
}

void TfTarvoReport::Recalculate()
{
    // Cleared before the base recalculates, because CheckAllOk includes this flag and a failure
    // from the previous build would otherwise block the new one.
    FReportFailed = false;
    TfCurrentSerialSpirometryRecordMDI::Recalculate();
    if (!screenReport || !SerialSpirometryRecord())
        return;
    if (!CheckAllOk()) {
        // The graphs of the last build point into the analysis just replaced.
        screenReport->FreeReport();
        return;
    }
    // A failed build is recorded as a calculation error and does not escape to the caller. The
    // half-built report is then freed, so TabPicture has no remains of it to show.
    try {
        UpdateScreenReport();
    } catch (const Exception& e) {
        FCalculationErrors.Add(e.Message());
        FReportFailed = true;
    } catch (const std::exception& e) {
        FCalculationErrors.Add(QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()));
        FReportFailed = true;
    }
    if (FReportFailed)
        screenReport->FreeReport();
    // Taken again after the build, so that a failure while making the report counts as well as one
    // in the analysis.
    FAllOk = CheckAllOk();
}

bool TfTarvoReport::CheckAllOk() const
{
    return TfCurrentSerialSpirometryRecordMDI::CheckAllOk() && !FReportFailed;
}

void TfTarvoReport::ProcessRecordChange()
{
    TfCurrentSerialSpirometryRecordMDI::ProcessRecordChange();
    const bool ok = SerialSpirometryRecord() && CheckAllOk();
    if (ok)
        ShowReportPages();
    lblNoData->setVisible(!ok);
    pgAll->setVisible(ok);
}

void TfTarvoReport::UpdateScreenReport()
{
    screenReport->UpdateReport(*SerialSpirometryRecord(), Data(), std::make_shared<TProcessMessageInPopup>(),
        logicalDpiX(), *Panels[tabDaily], TarvoOptions().HideComplexScores());
    screenReport->Draw();
}

// Null means there is nothing to show for the tab. ShowReportPages then hides it, PaintPage draws
// nothing and CopyReportPage leaves the clipboard alone.
const TVaskReportPicture* TfTarvoReport::TabPicture(int tab) const
{
    if (!screenReport)
        return nullptr;
    switch (tab) {
    case tabDaily:
        return screenReport->MaxMinMeanMetafile();
    case tabHourly:
        return screenReport->HourlyMetafile();
    case tabHourlyFromWake:
        return screenReport->HourlyFromWakeMetafile();
    case tabShiftTrends:
        return screenReport->ShiftTrendsMetafile();
    case tabConclusions:
        return screenReport->ConclusionsMetafile();
    default:
        return nullptr;
    }
}

// The first match wins. Research mode silences both warnings, and research-only settings get the
// stronger text even when they also differ from the recommended ones. Recommended settings still
// give the second warning when the reading type is not ortPEF.
QString TfTarvoReport::WarningText(const TInterpretationReadOnly& used, bool researchMode)
{
    if (researchMode)
        return QString();
    if (used.ResearchOnly())
        return QStringLiteral(
            "Research Interpretation Warning - This interpretation is for research purposes "
            "only and should not be used clinically.");
    if (!used.AsReccomended() || used.ReadingType() != ortPEF)
        return QStringLiteral("Warning - The Interpretation is not as reccomended. ");
    return QString();
}

void TfTarvoReport::ShowReportPages()
{
    const bool ok = CheckAllOk();
    for (int tab = 0; tab < TabCount; ++tab) {
        const TVaskReportPicture* picture = ok ? TabPicture(tab) : nullptr;
        pgAll->setTabVisible(pgAll->indexOf(Tabs[size_t(tab)]), picture != nullptr);
        if (!picture)
            continue;
        TVaskPanel& panel = *Panels[size_t(tab)];
        // The margin is added twice, once around the picture and once around the panel. A picture
        // of 700 by 1000 gives a panel of 740 by 1040 and a scrolled content of 780 by 1080.
        panel.resize(picture->pictureWidth() + 2 * PageOffset, picture->pictureHeight() + 2 * PageOffset);
        ScrollBoxes[size_t(tab)]->widget()->resize(
            panel.width() + 2 * PageOffset, panel.height() + 2 * PageOffset);
    }
    // The page buttons go on their panels at their places on the pages.
    if (const TVaskReportScreenPage* daily = screenReport->MaxMinMeanPage())
        PositionWinControls(*daily, PageOffset, PageOffset, Panels[tabDaily]);
    if (const TVaskReportScreenPage* conclusions = screenReport->ConclusionsPage())
        PositionWinControls(*conclusions, PageOffset, PageOffset, Panels[tabConclusions]);
    const QString warning =
        WarningText(Data().Interpreter().InterpretationReadOnly(), TarvoOptions().checkUIMode(uimResearch));
    for (QLabel* label : WarningLabels) {
        label->setText(warning);
        label->adjustSize();
    }
    for (TVaskPanel* panel : Panels)
        panel->update();
}

QSize TfTarvoReport::FirstSize() const
{
    // The tabs ask for as much room as their scroll boxes do, and a scroll
    // box asks for no more than a few dozen lines of text: the pages' own
    // room takes the place of what the boxes ask for.
    QSize asked;
    // Both sizes start as invalid (-1, -1), which expandedTo simply outgrows. If no tab is
    // visible, pages stays empty and the plain size hint is returned.
    QSize pages;
    for (int tab = 0; tab < TabCount; ++tab) {
        const QScrollArea& box = *ScrollBoxes[size_t(tab)];
        asked = asked.expandedTo(box.sizeHint());
        // Hidden tabs still count towards what the boxes ask for, but not towards the room for
        // pages. The frame is added once for each side.
        if (pgAll->isTabVisible(pgAll->indexOf(Tabs[size_t(tab)])))
            pages = pages.expandedTo(box.widget()->size() + QSize(2, 2) * box.frameWidth());
    }
    const QSize shown = sizeHint();
    if (pgAll->isHidden() || pages.isEmpty())
        return shown;
    // With a hint of 500 by 400, boxes asking for 300 by 200 and a page of 800 by 1000, the result
    // is 1000 by 1200. Pages smaller than the boxes ask for do not shrink the hint.
    return shown.expandedTo(shown + pages - asked);
}

void TfTarvoReport::PaintPage(int tab, QPainter& canvas)
{
    const TVaskReportPicture* picture = TabPicture(tab);
    if (!picture)
        return;
    canvas.fillRect(Panels[size_t(tab)]->rect(), Qt::white);
    playPicture(canvas, QPoint(PageOffset, PageOffset), *picture);
    // Drawn after the picture, which would otherwise cover the frames.
    if (tab == tabDaily)
        DrawDaySelection(canvas);
}

// The order of the tests matters: the report is checked before its drawer is asked for, and FData
// before Data() is used. Callers rely on this to use the drawer and the days without further
// tests.
bool TfTarvoReport::DaySelectionOn() const
{
    return AllowDaySelection() && screenReport && screenReport->MaxMinMeanDrawer() && SerialSpirometryRecord()
        && FData && Data().PseudoDays().Count() > 0;
}

void TfTarvoReport::DrawDaySelection(QPainter& canvas) const
{
    if (!DaySelectionOn())
        return;
    const TDrawMaxMinMeanGraph& graph = *screenReport->MaxMinMeanDrawer();
    const QPen before = canvas.pen();
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // Neighbouring selected days share one frame. DaysRect is in page coordinates, so it is moved
    // by the page offset. A one-pixel pen paints a rectangle one pixel wider and higher than its
    // size, hence the -1 at the right and bottom.
    for (const auto& [first, last] : FDaySelected.Runs())
        canvas.drawRect(
            graph.DaysRect(first, last).translated(PageOffset, PageOffset).adjusted(0, 0, -1, -1));
    canvas.setPen(before);
}

void TfTarvoReport::UpdateDisplay()
{
    TfCurrentSerialSpirometryRecordMDI::UpdateDisplay();
    // The flags are indexed by day, so a selection made on an earlier analysis could point at
    // other days in the new one.
    ResetDaySelection();
}

void TfTarvoReport::ResetDaySelection()
{
    // One flag per analysed day, and one after them that is never set.
    FDaySelected.Reset(FData ? Data().PseudoDays().Count() + 1 : 0);
    Panels[tabDaily]->update();
}

// Keeps the position and keys of the press for maxMinMeanGraphClick, so the keys held at the press
// decide what the click does, even if they are let go before the button.
void TfTarvoReport::maxMinMeanGraphMouseDown(Qt::KeyboardModifiers shift, int x, int y)
{
    SMouseX = x;
    SMouseY = y;
    SState = shift;
}

void TfTarvoReport::maxMinMeanGraphMouseMove(int x, int y)
{
    TVaskPanel& panel = *Panels[tabDaily];
    const TDrawMaxMinMeanGraph* graph = screenReport->MaxMinMeanDrawer();
    if (!graph || !FData || Data().PseudoDays().Count() == 0) {
        panel.setToolTip(QString());
        return;
    }
    const TPseudoDayListReadOnly& days = Data().PseudoDays();
    const int day = graph->DayIndexAtPos(x, y);
    // A position outside the days gives an empty text, which removes the tooltip left from the
    // previous day.
    panel.setToolTip(
        day >= 0 && day < days.Count() ? days.DescribeDay(days.getPseudoDayReadOnly(day)) : QString());
}

void TfTarvoReport::maxMinMeanGraphClick()
{
    if (!DaySelectionOn())
        return;
    const int day = screenReport->MaxMinMeanDrawer()->DayIndexAtPos(SMouseX, SMouseY);
    // The trailing flag is never set.
    if (day < 0 || day >= Data().PseudoDays().Count())
        return;
    FDaySelected.Click(day, SState);
    Panels[tabDaily]->update();
}

// Judges the settings stored in the record, whereas the warning on the pages judges those the
// analysis used. Research mode tests against a different recommendation from the other modes.
bool TfTarvoReport::HighlightInterpretation() const
{
    if (!SerialSpirometryRecord())
        return false;
    const TInterpretationReadOnly& settings = RecordL().Demographic().Interpretation();
    if (TarvoOptions().checkUIMode(uimResearch))
        return !settings.AsReccomended();
    return !settings.AsBasicReccomended();
}

void TfTarvoReport::SuggestDateRanges(TVaskDateRangeList& dateranges) const
{
    if (DaySelectionOn()) {
        const TPseudoDayListReadOnly& days = Data().PseudoDays();
        int run = 0;
        for (const auto& [first, last] : FDaySelected.Runs()) {
            // A run ending on the extra flag has no day to take an end time from. It is skipped
            // before the counter goes up, so it leaves no gap in the numbering.
            if (last >= days.Count())
                continue;
            ++run;
            const TDateTime start = days.getPseudoDayReadOnly(first).StartDT();
            const TDateTime end = days.getPseudoDayReadOnly(last).EndDT();
            // The first run carries no number and the second gets "2". Selecting days 2 to 4 and
            // day 8 therefore adds two ranges, the second named "Selected Days 2" with its dates
            // in brackets.
            dateranges.Add(start, end,
                QStringLiteral("Selected Days ") + (run == 1 ? QString() : QString::number(run))
                    + QStringLiteral(" (")
                    + DateRangeToText(start, end, true, false, QStringLiteral("mmmm"), QStringLiteral("yyyy"),
                        QString(), QString())
                    + u')');
        }
    }
    TfCurrentSerialSpirometryRecordMDI::SuggestDateRanges(dateranges);
}

// Returns false without touching the printed report when there is no record or the checks fail, so
// callers must not use its drawer or document then.
bool TfTarvoReport::BuildPrintReport(TVaskReportPageSetupDialog& PageSetup)
{
    if (!SerialSpirometryRecord() || !CheckAllOk())
        return false;
    printerreport->UpdateReport(
        *SerialSpirometryRecord(), Data(), TarvoOptions().HideComplexScores(), PageSetup);
    return true;
}

void TfTarvoReport::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
    TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    if (!ProgramPrintDialog() || !BuildPrintReport(PageSetup))
        return;
    // The pointers lead into printerreport, which therefore has to stay built after this returns.
    // On a refusal they are left as the caller set them.
    Document = &printerreport->Document();
    Style = &printerreport->Style();
    Drawer = printerreport->Drawer();
}

void TfTarvoReport::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog())
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    // A failure while building is shown to the user and ends the printing. Printing itself happens
    // outside this block.
    try {
        if (!BuildPrintReport(*pageSetup))
            return;
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), MB_OK);
        return;
    }
    // Set up only once a report has been built, and frees it on every way out from here, after the
    // call below has finished with it.
    const TFinally freeReport([this] { printerreport->FreeReport(); });
    PrintOrPreviewReport(
        preview, *printerreport->Drawer(), printerreport->Document(), printerreport->Style());
}

void TfTarvoReport::DoPrint()
{
    TfCurrentSerialSpirometryRecordMDI::DoPrint();
    PrintOrPreview(false);
}

void TfTarvoReport::DoPrintPreview()
{
    TfCurrentSerialSpirometryRecordMDI::DoPrintPreview();
    PrintOrPreview(true);
}

bool TfTarvoReport::CanEditCopy() const
{
    return true;
}

void TfTarvoReport::EditCopy()
{
    CopyReportPage();
}

void TfTarvoReport::CopyReportPage()
{
    for (int tab = 0; tab < TabCount; ++tab)
        if (pgAll->currentWidget() == Tabs[size_t(tab)]) {
            if (const TVaskReportPicture* picture = TabPicture(tab))
                CopyReportPictureToClipboard(*picture);
            return;
        }
}

void TfTarvoReport::showEvent(QShowEvent* event)
{
    TfCurrentSerialSpirometryRecordMDI::showEvent(event);
    if (FShownOnce)
        return;
    // The Daily tab is chosen on the first showing only; when the window is shown again later, the
    // user's current tab is kept.
    FShownOnce = true;
    pgAll->setCurrentWidget(Tabs[tabDaily]);
}

void TfTarvoReport::AddComment()
{
    MainFormAddComment();
}

void TfTarvoReport::AddOpinion()
{
    MainFormAddOpinion();
}

void TfTarvoReport::EditComment(int index)
{
    // The index is a position in the record's comment list. It is checked through the read-only
    // record, and the editable one is asked for only when there is a comment to edit.
    if (!SerialSpirometryRecord() || index < 0 || index >= RecordL().AllComments().Count())
        return;
    EditTarvoComment(*SerialSpirometryRecord(), *RecordE().AllComments().getComment(index));
}

// Follows the same index rule as EditComment. The leading :: is needed because this method hides
// the free function of the same name.
void TfTarvoReport::EditOpinion(int index)
{
    if (!SerialSpirometryRecord() || index < 0 || index >= RecordL().AllOpinions().Count())
        return;
    ::EditOpinion(*SerialSpirometryRecord(), *RecordE().AllOpinions().getOpinion(index));
}

void TfTarvoReport::CheckAllOutliers(const TCalculateTarvo2bScore& calendarDays)
{
    if (!SerialSpirometryRecord())
        return;
    OpenOutliersCheck(calendarDays, RecordE());
}

bool TfTarvoReport::Confirm(const QString& question)
{
    // Only Yes counts as consent; any other result of the box is a refusal.
    return ShowMessageBox(question, MB_YESNO) == IDYES;
}

void TfTarvoReport::ShowProblems(const QString& caption, const QString& text)
{
    ShowMessageAndUrl(caption, text, HelpUrl(), false);
}
