/*
 * Pools the open records that pass the user's filters into one averaged analysis, then shows,
 * prints and copies its graph. Data runs from the filter controls through RecordPassesFilters into
 * FWorkplace, and from there into a screen report, whose first page the paint handler plays back,
 * or into a printer report built on demand. Edits on the Options tab just raise FRedrawGraph and
 * FRecalculateData; the work waits until the user leaves that tab. RecalculateData has to come
 * before RedrawGraph, because the drawing reads the analysed pool.
 */
#include "windows/reports/AverageWorkplace.h"

#include "analysis/AverageWorkplace.h"
#include "foundation/core/Finally.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/PictureClipboard.h"
#include "foundation/ui/RememberedStates.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/ValueListEditor.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryRecord.h"
#include "reports/AverageWorkplaceReport.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page is painted this far in from the panel's top-left corner.
constexpr int PageOffset = 20;

// The hourglass for the life of the scope.
class TOverrideCursor
{
public:
    TOverrideCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TOverrideCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so a copy would restore twice and pop a cursor that
    // another scope had set.
    TOverrideCursor(const TOverrideCursor&) = delete;
    TOverrideCursor& operator=(const TOverrideCursor&) = delete;
};

// Stacks the caption over the control, the control taking the spare height. The box has no parent
// yet: the layout it is added to adopts it, and the box in turn owns the label and the control.
QWidget* Labelled(const QString& caption, QWidget* control)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(control, 1);
    return box;
}

} // namespace

// The widgets start without parents; the layouts, the scroll area and the tab widget adopt them
// below, and setCentralWidget hands the whole tree to the window. The choices stay empty until
// FormShow and the first RefreshChoices.
TFAverageWorkplace::TFAverageWorkplace(QWidget* parent)
    : TVaskMDIChild(parent)
    , pgAll(new QTabWidget)
    , tsDaily(new QWidget)
    , tsOptions(new QWidget)
    , sbDaily(new QScrollArea)
    , pnlDaily(new TVaskPanel)
    , cbMeasure(new QComboBox)
    , clbWorkplaces(new QListWidget)
    , vleSuppInfo(new TValueListEditor)
    , lbexcludedrecords(new QListWidget)
    , printerreport(std::make_unique<TAverageWorkplacePrinterReport>())
    , screenReport(std::make_unique<TAverageWorkplaceScreenReport>())
    , FWorkplace(std::make_unique<TAverageWorkplace>())
{
    setWindowTitle(QStringLiteral("Average Workplace"));
    SetCanPrint(true);
    SetDefaultOrientationValue(QPageLayout::Landscape);

    QPalette palette = pnlDaily->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pnlDaily->setPalette(palette);
    pnlDaily->setAutoFillBackground(true);
    pnlDaily->SetFocusOnClick(true);
    ConnectGuarded(
        pnlDaily, &TVaskPanel::Painting, this, [this](QPainter& canvas) { pnlDailyPaint(canvas); });
    sbDaily->setWidget(pnlDaily);
    // The panel keeps the size RedrawGraph gives it, and the scroll area shows scroll bars when
    // the page is larger than the view.
    sbDaily->setWidgetResizable(false);
    auto* dailyLayout = new QVBoxLayout(tsDaily);
    dailyLayout->setContentsMargins(0, 0, 0, 0);
    dailyLayout->addWidget(sbDaily);

    vleSuppInfo->setColumnWidth(0, 149);
    vleSuppInfo->setColumnWidth(1, 151);
    auto* options = new QGridLayout(tsOptions);
    options->addWidget(Labelled(QStringLiteral("Measure"), cbMeasure), 0, 0);
    options->addWidget(Labelled(QStringLiteral("Filter by Workplace"), clbWorkplaces), 1, 0);
    // Starts at row 0, column 1 and spans two rows, so it stands beside both the measure and the
    // workplace list; the excluded records below span both columns.
    options->addWidget(
        Labelled(QStringLiteral("Filter by Supplemental Information"), vleSuppInfo), 0, 1, 2, 1);
    options->addWidget(Labelled(QStringLiteral("Excluded Records"), lbexcludedrecords), 2, 0, 1, 2);
    options->setRowStretch(1, 1);
    options->setRowStretch(2, 1);

    pgAll->addTab(tsDaily, QStringLiteral("Graph"));
    pgAll->addTab(tsOptions, QStringLiteral("Options"));
    setCentralWidget(pgAll);
    WatchScrollArea(*sbDaily);

    // Connected after the tabs are added, since adding the first tab already changes the current
    // index and would run the handler too early.
    ConnectGuarded(pgAll, &QTabWidget::currentChanged, this, [this](int index) { pgAllChanged(index); });
    // Another measure is just another view of the analysed pool, so a redraw is enough. The two
    // filters below change the pool itself and need the analysis as well.
    ConnectGuarded(cbMeasure, &QComboBox::currentIndexChanged, this, [this] { FRedrawGraph = true; });
    ConnectGuarded(clbWorkplaces, &QListWidget::itemChanged, this, [this] {
        FRedrawGraph = true;
        FRecalculateData = true;
    });
    ConnectGuarded(vleSuppInfo, &QTableWidget::itemChanged, this, [this] {
        FRedrawGraph = true;
        FRecalculateData = true;
    });
}

TFAverageWorkplace::~TFAverageWorkplace()
{
    // A window that was never shown has not registered, and at program end the controller may be
    // gone before the window.
    if (FRegistered && HasFileController())
        FileController().UnregisterClient(*this);
}

void TFAverageWorkplace::showEvent(QShowEvent* event)
{
    TVaskMDIChild::showEvent(event);
    // Qt sends a show event at each showing; FShown lets the set-up run once. It is set before
    // FormShow, so a set-up that fails halfway is not started again.
    if (FShown)
        return;
    FShown = true;
    RunGuarded([this] { FormShow(); });
}

void TFAverageWorkplace::FormShow()
{
    {
        // Filling the combo would otherwise emit currentIndexChanged and mark the graph for
        // redrawing.
        const QSignalBlocker block(cbMeasure);
        cbMeasure->clear();
        // Measures go in by ascending value, so that the combo's index is the measure's value;
        // RedrawGraph casts it straight back.
        for (int m = 0; m < AverageWorkplaceMeasureCount; ++m)
            cbMeasure->addItem(
                TAverageWorkplace::getMeasureName(static_cast<TAverageWorkplaceMeasureType>(m)));
        cbMeasure->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(pgAll);
        pgAll->setCurrentWidget(tsDaily);
        // With the signals blocked pgAllChanged does not run, so the current tab is noted by hand.
        FPreviousTab = pgAll->currentIndex();
    }
    FRegistered = true;
    // Comes last because a notification leads to RedrawGraph, which reads the measure from the
    // filled combo.
    FileController().RegisterClient(*this);
}

void TFAverageWorkplace::OpenRecordsChanged()
{
    RefreshChoices();
}

void TFAverageWorkplace::OneRecordChanged(TSpirometryRecordContainer&)
{
    // Which record changed does not matter: its workplace, its supplemental information and its
    // values can all affect the result, so everything is rebuilt.
    RefreshChoices();
}

void TFAverageWorkplace::RefreshChoices()
{
    const TSpirometryRecordListReadOnly& records = FileController().AllRecords();
    if (records.Count() == 0) {
        CloseWindow();
        return;
    }
    {
        // Blocked so that the rebuild does not count as the user's edit. The ticks have to be
        // saved before the clear and put back once the items exist again.
        const QSignalBlocker block(clbWorkplaces);
        SaveCheckListBoxStates(*clbWorkplaces);
        clbWorkplaces->clear();
        for (int i = 0; i < records.Count(); ++i) {
            const QString workplace = records.getSpirometryRecordReadOnly(i).Demographic().Workplace();
            // One item for each distinct workplace: records from A, B and A give two items. The
            // comparison is exact, so names differing in case get separate items, and
            // RecordPassesFilters looks them up the same way.
            if (!clbWorkplaces->findItems(workplace, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
                continue;
            auto* item = new QListWidgetItem(workplace, clbWorkplaces);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
        RestoreCheckListBoxStates(*clbWorkplaces, true);
    }
    {
        const QSignalBlocker block(vleSuppInfo);
        SaveValueListValues(*vleSuppInfo);
        vleSuppInfo->ClearRows();
        for (int i = 0; i < records.Count(); ++i) {
            const TVaskStringListReadOnly& info =
                records.getSpirometryRecordReadOnly(i).Demographic().SupplementalInformation();
            for (int line = 0; line < info.Count(); ++line) {
                const QString key = info.getName(line);
                // One row for each distinct key, in the order first met. The value starts empty,
                // which filters nothing until the user's text is restored or typed.
                if (vleSuppInfo->FindRow(key) < 0)
                    vleSuppInfo->AppendRow(key, QString());
            }
        }
        RestoreValueListValues(*vleSuppInfo);
    }
    // Must follow both rebuilds, because the filters are read from the two controls. The excluded
    // records are listed afterwards, from the new analysis.
    RecalculateData();
    lbexcludedrecords->clear();
    const TSpirometryRecordListReadOnly& excluded = FWorkplace->Excluded();
    for (int i = 0; i < excluded.Count(); ++i)
        lbexcludedrecords->addItem(excluded.getSpirometryRecordReadOnly(i).Description());
    RedrawGraph();
}

// Reads the controls directly, so the answer follows the present ticks and text. Conditions add
// up: the workplace and each filled row must agree.
bool TFAverageWorkplace::RecordPassesFilters(const TSpirometryRecordContainer& record) const
{
    const TDemographicReadOnly& header = record.Locked().Demographic();
    const QList<QListWidgetItem*> items =
        clbWorkplaces->findItems(header.Workplace(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A workplace without an item in the list does not hold the record back.
    if (!items.isEmpty() && items.first()->checkState() != Qt::Checked)
        return false;
    const TVaskStringListReadOnly& info = header.SupplementalInformation();
    for (int row = 0; row < vleSuppInfo->rowCount(); ++row) {
        const QString wanted = vleSuppInfo->Value(row);
        if (wanted.isEmpty())
            continue;
        const QString key = vleSuppInfo->Key(row);
        // A filled row also rejects a record that lacks the key. With "yes" wanted, a record
        // holding "Yes" passes and one without that key does not.
        if (info.IndexOfName(key) < 0
            || QString::compare(info.getValueByName(key), wanted, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

void TFAverageWorkplace::RecalculateData()
{
    const TOverrideCursor hourglass;
    // The pool is rebuilt from nothing; without the clear, records from the last run would stay in
    // it even when the filters now reject them.
    FWorkplace->clearRecords();
    const TSpirometryRecordListReadOnly& records = FileController().AllRecords();
    for (int i = 0; i < records.Count(); ++i) {
        TSpirometryRecordContainer& record = *records.Container(i);
        if (RecordPassesFilters(record))
            FWorkplace->addRecord(record);
    }
    FRecalculateData = false;
    // Held in a local so that the raw pointer handed to Analyse stays valid until it returns.
    const IProcessUserMessagePtr messages = PopupUserMessages();
    FWorkplace->Analyse(messages.get());
}

void TFAverageWorkplace::RedrawGraph()
{
    FRedrawGraph = false;
    // The measure must be selected before UpdateReport, which builds the page from FWorkplace.
    FWorkplace->selectMeasure(static_cast<TAverageWorkplaceMeasureType>(cbMeasure->currentIndex()));
    screenReport->UpdateReport(*pnlDaily, logicalDpiX(), *FWorkplace);
    screenReport->Draw();
    TVaskReportScreenDrawer* drawer = screenReport->Drawer();
    if (drawer && drawer->SequentialPageCount() > 0 && drawer->getSequentialPage(0)->Metafile()) {
        // Leaves the offset free on all four sides: a page of 800 by 600 gives a panel of 840 by
        // 640. Without a page the panel keeps its size.
        const TVaskReportPage& page = *drawer->getSequentialPage(0);
        pnlDaily->resize(page.getMetafileWidth() + 2 * PageOffset, page.getMetafileHeight() + 2 * PageOffset);
    }
    pnlDaily->update();
}

void TFAverageWorkplace::pgAllChanged(int index)
{
    // Ignores the change that the switch back to Options below causes itself.
    if (FSwitchingBack)
        return;
    // Just the step away from Options goes on. From Options to Graph, previous is the Options
    // index and LeaveOptions is asked; from Graph to Options the method ends here.
    const int previous = std::exchange(FPreviousTab, index);
    if (previous != pgAll->indexOf(tsOptions) || index == previous)
        return;
    bool stay = false;
    RunGuarded([this, &stay] { stay = !LeaveOptions(); });
    if (!stay)
        return;
    // The tab has already changed when the signal arrives, so refusing means switching back. The
    // guard is lowered on every way out, even by an exception.
    FSwitchingBack = true;
    const TFinally done([this] { FSwitchingBack = false; });
    pgAll->setCurrentWidget(tsOptions);
    // The guarded call returned before noting the tab, so it is noted here; otherwise the next
    // attempt to leave would not be recognised.
    FPreviousTab = pgAll->currentIndex();
}

bool TFAverageWorkplace::LeaveOptions()
{
    if (FRecalculateData)
        RecalculateData();
    // Returns before drawing, so FRedrawGraph stays raised for a later attempt. Leaving again with
    // the same filters repeats the message without another analysis.
    if (FWorkplace->CountRecords() == 0) {
        ShowMessageBox(QStringLiteral("No records to show data for."), MB_OK);
        return false;
    }
    if (FRedrawGraph)
        RedrawGraph();
    return true;
}

void TFAverageWorkplace::pnlDailyPaint(QPainter& canvas)
{
    // Clears the whole panel first, then plays the recorded first page at the offset RedrawGraph
    // allowed for when sizing the panel.
    canvas.fillRect(pnlDaily->rect(), Qt::white);
    TVaskReportScreenDrawer* drawer = screenReport->Drawer();
    if (!drawer || drawer->SequentialPageCount() == 0)
        return;
    if (const TVaskReportPicture* picture = drawer->getSequentialPage(0)->Metafile())
        playPicture(canvas, QPoint(PageOffset, PageOffset), *picture);
}

// The pointers handed back refer to objects that printerreport holds; the caller must not delete
// them.
void TFAverageWorkplace::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup,
    TVaskReportDocument*& Document, TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    printerreport->UpdateReport(PageSetup, *FWorkplace);
    Document = &printerreport->Document();
    Style = &printerreport->Style();
    Drawer = printerreport->Drawer();
}

void TFAverageWorkplace::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog())
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    printerreport->UpdateReport(*pageSetup, *FWorkplace);
    // Frees the report on every way out, including an exception, so it lasts just for the print or
    // preview call below.
    const TFinally freeReport([this] { printerreport->FreeReport(); });
    PrintOrPreviewReport(
        preview, *printerreport->Drawer(), printerreport->Document(), printerreport->Style());
}

void TFAverageWorkplace::DoPrint()
{
    TVaskMDIChild::DoPrint();
    PrintOrPreview(false);
}

void TFAverageWorkplace::DoPrintPreview()
{
    TVaskMDIChild::DoPrintPreview();
    PrintOrPreview(true);
}

bool TFAverageWorkplace::CanEditCopy() const
{
    return true;
}

void TFAverageWorkplace::EditCopy()
{
    CopyDaily();
}

// Copies the recorded page itself, so the white offset around it on the panel is not part of the
// picture.
void TFAverageWorkplace::CopyDaily()
{
    TVaskReportScreenDrawer* drawer = screenReport->Drawer();
    if (!drawer || drawer->SequentialPageCount() == 0 || !drawer->getSequentialPage(0)->Metafile())
        return;
    CopyReportPictureToClipboard(*drawer->getSequentialPage(0)->Metafile());
}
