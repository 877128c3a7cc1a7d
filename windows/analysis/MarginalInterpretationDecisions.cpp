/*
 * Lists the marginal cases of the current spirometry record as dated icons and shows the details
 * of the selected one. A change of the record leads to Refill, which checks the order of the event
 * markers, runs a fresh analysis with pseudo days switched on and passes the day interpreter's
 * explanations to FillList. Depending on the outcome it shows the list, a message about wrong
 * markers or a message that there are no marginal cases. The list items carry copies of their
 * texts and picture number, so selecting one needs neither the analysis nor the record.
 */
#include "windows/analysis/MarginalInterpretationDecisions.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/Explanations.h"
#include "analysis/KorvoInterpretation.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskPageControl.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/analysis/MarginalPictures.h"
#include "windows/base/HelpPages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <utility>

namespace {

// One size serves the image list, the icons in the list and the picture beside the details.
constexpr int PictureSize = 32;
constexpr int WrongOrderPictureSize = 48;
// The list item's sub-items and the index of its picture.
constexpr int SubItemsRole = Qt::UserRole;
constexpr int ExpTypeRole = Qt::UserRole + 1;

const QString ItemDateFormat = QStringLiteral("dd/mm/yyyy hh:nn");
const QString CaptionDateFormat = QStringLiteral("dd/mm");

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A page whose controls sit one under the other in the middle of the window.
void CentreOnPage(QWidget& page, std::initializer_list<QWidget*> controls)
{
    auto* layout = new QVBoxLayout(&page);
    // The spare height is shared one to two: with 300 pixels left over, 100 go above the controls
    // and 200 below, so they sit somewhat above the middle.
    layout->addStretch(1);
    for (QWidget* control : controls)
        layout->addWidget(control, 0, Qt::AlignHCenter);
    layout->addStretch(2);
}

// Paints the list once, when the update ends, and keeps its selection
// signals back until then.
class TListUpdate
{
public:
    // Blocking the signals also keeps clear() from reporting a changed current item, so whoever
    // empties the list under this guard must clear the details itself, as FillList does.
    explicit TListUpdate(QListWidget& list)
        : FList(list)
        , FSignals(&list)
    {
        FList.setUpdatesEnabled(false);
    }
    // The body runs before the members are destroyed, so painting is on again before the signals
    // are let through.
    ~TListUpdate() { FList.setUpdatesEnabled(true); }
    TListUpdate(const TListUpdate&) = delete;
    TListUpdate& operator=(const TListUpdate&) = delete;

private:
    QListWidget& FList;
    QSignalBlocker FSignals;
};

} // namespace

// The order of the steps matters: the builders create the widgets and name the panels, and the
// page list, ClearDetails and ShowPage all use them.
TfMarginalInterpretationDecisions::TfMarginalInterpretationDecisions(
    QWidget* owner, TSpirometryRecordContainer* record)
    : TfCurrentSerialSpirometryRecordMDI(owner)
    , pnlPages(new QStackedWidget(this))
    , cpcDisplay(new TVaskPageControl(this))
    , imlWarnings(PictureSize, PictureSize)
{
    setWindowTitle(QStringLiteral("Marginal \"Interpretation\" Decisions"));
    SetHelpUrl(HelpPages::MarginalDecisions());
    // The window shows no analysis problems of its own; its refill says what matters.
    SetSupressWarnings(true);
    AddMarginalWarningPictures(imlWarnings);

    BuildListPage();
    BuildBadDataPage();
    BuildNoWarningsPage();
    // The pages must be added in the order of the TPage values, because ShowPage uses the value
    // directly as an index. The name list given to cpcDisplay below must keep the same order.
    for (QWidget* page : {pnlMain, pnlBadData, pnlNoWarnings})
        pnlPages->addWidget(page);
    setCentralWidget(pnlPages);
    cpcDisplay->SetPanelsList({pnlMain->objectName(), pnlBadData->objectName(), pnlNoWarnings->objectName()});
    ClearDetails();
    ShowPage(pgList);

    resize(492, 316);
    // This limit holds only until the window is shown; showEvent lifts it.
    setMaximumSize(500, 350);
    // The record comes last, as a refill needs the finished pages. Without one the window stays on
    // the empty list page.
    if (record)
        SetSerialSpirometryRecord(*record);
}

TfMarginalInterpretationDecisions::~TfMarginalInterpretationDecisions() = default;

void TfMarginalInterpretationDecisions::BuildListPage()
{
    pnlMain = new QWidget(pnlPages);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));

    lvMarginals = new QListWidget(pnlMain);
    lvMarginals->setViewMode(QListView::IconMode);
    lvMarginals->setIconSize(QSize(PictureSize, PictureSize));
    lvMarginals->setMovement(QListView::Static);
    lvMarginals->setResizeMode(QListView::Adjust);
    lvMarginals->setWrapping(true);
    lvMarginals->setSpacing(4);
    lvMarginals->setSelectionMode(QAbstractItemView::SingleSelection);
    // Following the current item instead of clicks lets the keyboard move through the details too.
    // The item is null when the list has no current one.
    ConnectGuarded(lvMarginals, &QListWidget::currentItemChanged, this,
        [this](QListWidgetItem* current) { lvMarginalsSelectItem(current); });

    pnlBottom = new QWidget(pnlMain);
    auto* frame = new QFrame(pnlBottom);
    frame->setFrameShape(QFrame::Box);
    iliWarning = new TILImage(frame);
    // The same image list supplies the icons in the list, so the number kept with an item selects
    // the same picture in both places.
    iliWarning->SetImageList(&imlWarnings);
    iliWarning->setFixedSize(PictureSize, PictureSize);
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(1, 1, 1, 1);
    framed->addWidget(iliWarning);

    lblSequence = new QLabel(pnlBottom);
    lblType = new QLabel(pnlBottom);
    lblFrom = new QLabel(pnlBottom);
    lblTo = new QLabel(pnlBottom);
    auto* values = new QGridLayout;
    values->setVerticalSpacing(2);
    int row = 0;
    for (const auto& [caption, value] : {std::pair{"Sequence:", lblSequence}, std::pair{"Type:", lblType},
             std::pair{"From:", lblFrom}, std::pair{"To:", lblTo}}) {
        value->setTextFormat(Qt::PlainText);
        values->addWidget(new QLabel(QString::fromUtf8(caption), pnlBottom), row, 0);
        values->addWidget(value, row, 1);
        ++row;
    }
    values->setRowStretch(row, 1);
    values->setColumnMinimumWidth(1, 110);

    mDetails = new QPlainTextEdit(pnlBottom);
    mDetails->setReadOnly(true);

    // The memo stretches to 8 pixels short of the panel's right edge.
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(4, 4, 8, 4);
    bottom->addWidget(frame, 0, Qt::AlignTop);
    bottom->addLayout(values);
    bottom->addWidget(mDetails, 1);
    // The fixed height leaves any extra window height to the list above.
    pnlBottom->setFixedHeight(110);

    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lvMarginals, 1);
    layout->addWidget(pnlBottom);
}

void TfMarginalInterpretationDecisions::BuildBadDataPage()
{
    pnlBadData = new QWidget(pnlPages);
    pnlBadData->setObjectName(QStringLiteral("pnlBadData"));
    imgBadData = new QLabel(pnlBadData);
    imgBadData->setPixmap(WrongOrderPicture(WrongOrderPictureSize));
    lblBadOrder = PlainLabel(QStringLiteral("The event markers (WSEB) are in the wrong order."), pnlBadData);
    lblCorrect = PlainLabel(QStringLiteral("Please correct them from the data sheet."), pnlBadData);
    CentreOnPage(*pnlBadData, {imgBadData, lblBadOrder, lblCorrect});
}

void TfMarginalInterpretationDecisions::BuildNoWarningsPage()
{
    pnlNoWarnings = new QWidget(pnlPages);
    pnlNoWarnings->setObjectName(QStringLiteral("pnlNoWarnings"));
    lblNoWarnings = PlainLabel(
        QStringLiteral("The \"interpretation\" for this patient has no marginal cases."), pnlNoWarnings);
    CentreOnPage(*pnlNoWarnings, {lblNoWarnings});
}

QStringList TfMarginalInterpretationDecisions::SubItems(const QListWidgetItem& item)
{
    return item.data(SubItemsRole).toStringList();
}

int TfMarginalInterpretationDecisions::PageIndex() const
{
    return cpcDisplay->PageIndex();
}

// The stack shows the page and cpcDisplay keeps its number, which PageIndex reads. Both must move
// together, so change pages only through here.
void TfMarginalInterpretationDecisions::ShowPage(TPage page)
{
    pnlPages->setCurrentIndex(page);
    cpcDisplay->SetPageIndex(page);
}

void TfMarginalInterpretationDecisions::ClearDetails()
{
    for (QLabel* value : {lblSequence, lblType, lblFrom, lblTo})
        value->clear();
    mDetails->clear();
    iliWarning->SetILIndex(-1);
}

// Replaces the content of the list; null means there is nothing to show and leaves it empty. No
// item is selected afterwards, and the details are blank until the caller selects one.
void TfMarginalInterpretationDecisions::FillList(const TExplanationList* explanations)
{
    const TListUpdate update(*lvMarginals);
    lvMarginals->clear();
    ClearDetails();
    if (!explanations)
        return;
    for (int i = 0; i < explanations->Count(); ++i) {
        const TExplanationObject& explanation = *explanations->getByIndex(i);
        // Constructing the item with the list as its parent already inserts it, and the list then
        // owns it.
        auto* item =
            new QListWidgetItem(FormatDateTime(CaptionDateFormat, explanation.StartDate), lvMarginals);
        const QString type = ExplanationTypeDescription(explanation.ExpType);
        // The order is a contract with the si constants that lvMarginalsSelectItem uses: start,
        // end, type, sequence, explanation. The texts are copied, so the item outlives the
        // explanation.
        item->setData(SubItemsRole,
            QStringList{FormatDateTime(ItemDateFormat, explanation.StartDate),
                FormatDateTime(ItemDateFormat, explanation.EndDate), type,
                QString::number(explanation.Sequence), explanation.Explanation});
        item->setData(ExpTypeRole, explanation.ExpType);
        item->setToolTip(type);
        // A type without a picture, below 0 or from Count() up, still gets its item, with date and
        // tooltip but no icon.
        if (explanation.ExpType >= 0 && explanation.ExpType < imlWarnings.Count())
            item->setIcon(QIcon(imlWarnings.Image(explanation.ExpType)));
    }
}

// Rebuilds everything from the current record, which must be set. Each way out fills or empties
// the list before choosing the page, so cases of an earlier record cannot remain.
void TfMarginalInterpretationDecisions::Refill()
{
    const TSpirometryRecordReadOnly& record = RecordL();
    // With markers out of order no analysis is attempted; the user is told to correct them first.
    if (!record.Timeline().ValidEventOrder()) {
        FillList(nullptr);
        ShowPage(pgBadData);
        return;
    }

    // The analysis lives for this refill only.
    TCalculateTarvo2bScore analysis;
    // Null means that the analysis went through. A message that is empty but not null still counts
    // as a failure.
    QString error;
    try {
        TInterpretationContainer settings;
        // Pseudo days are switched on in a copy, because the explanations come from the day
        // interpreter and the record's own settings must not change.
        settings.Editable().Copy(record.Demographic().SolarInterpretation());
        settings.Editable().SetDay(true);
        // The interpreter needs its settings before Calculate runs.
        analysis.Interpreter().setInterpretation(settings.Locked(), record);
        TProcessMessageInPopup messages;
        analysis.Calculate(record, &messages);
    } catch (const Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isNull()) {
        // The decisions are not known: say why rather than claim there are none.
        FillList(nullptr);
        ShowPage(pgList);
        // Must follow FillList, which clears the details.
        mDetails->setPlainText(QStringLiteral("Unexpected Error: ") + error);
        return;
    }

    // Switching pseudo days off for a missing waking reading leaves the
    // day interpreter and its explanations in place.
    const TKorvoInterpretation* day = analysis.Interpreter().DayInterpreter();
    FillList(day ? &day->Explanations() : nullptr);
    ShowPage(lvMarginals->count() > 0 ? pgList : pgNoWarnings);
    // By now FillList has released the signals, so selecting the first row also fills the details
    // through lvMarginalsSelectItem.
    if (lvMarginals->count() > 0)
        lvMarginals->setCurrentRow(0);
    // Only the active window takes the focus; a refill in the background must not pull it away
    // from where the user is working.
    if (IsActiveChild() && PageIndex() == pgList)
        lvMarginals->setFocus();
}

// The kind of change is ignored and leads to a full refill. Without a record, or while closing,
// nothing is done, because Refill reads the record unconditionally.
void TfMarginalInterpretationDecisions::RecordChanged(TRecordChangeType)
{
    if (!Closing() && SerialSpirometryRecord())
        Refill();
}

void TfMarginalInterpretationDecisions::lvMarginalsSelectItem(QListWidgetItem* item)
{
    if (!item) {
        ClearDetails();
        return;
    }
    // QStringList::value gives an empty text for a missing entry, so an item with fewer texts
    // shows blanks instead of failing.
    const QStringList subItems = SubItems(*item);
    lblFrom->setText(subItems.value(siFrom));
    lblTo->setText(subItems.value(siTo));
    lblType->setText(subItems.value(siType));
    lblSequence->setText(subItems.value(siSequence));
    mDetails->setPlainText(subItems.value(siDetails));
    iliWarning->SetILIndex(item->data(ExpTypeRole).toInt());
}

void TfMarginalInterpretationDecisions::showEvent(QShowEvent* event)
{
    // QWIDGETSIZE_MAX is Qt's value for no limit, so from the first show on the user can enlarge
    // the window freely.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    TfCurrentSerialSpirometryRecordMDI::showEvent(event);
}
