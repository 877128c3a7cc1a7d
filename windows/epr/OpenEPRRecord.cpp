/*
 * Finds EPR records and lets the user pick those to open. AddSearchPage gives each tab a test that
 * enables its Go button and an action. Searches go through RunSearch or, for pasted lists,
 * RunListSearch, which combine the hits with lvPatients in the mode of the radio buttons. Filters
 * go through RunFilter, which reads the files of the listed records and removes those that fail,
 * whatever the mode. Rows are matched by the record id held on column 0. CollectChosen turns the
 * selection into FRecordIDs and FFilenames, the dialog's result.
 */
#include "windows/epr/OpenEPRRecord.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprFolders.h"
#include "epr/EprRecordSearches.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/core/UserMessageSuppress.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskListBox.h"
#include "record/AssessmentTexts.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "windows/epr/ListViewFromQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <set>

namespace {

// Follows the two roles of ListViewFromQuery.h, so a date's day number cannot overwrite the record
// id or image index of an item.
constexpr int DateValueRole = Qt::UserRole + 2;

int32_t RecordIdOf(const QTreeWidgetItem* item)
{
    return item->data(0, ListViewItemDataRole).toInt();
}

// The ID column's number: the digits of the ID, 0 when it has none.
int32_t IdNumber(const QString& id)
{
    for (const QChar c : id)
        if (c.isDigit())
            return DigitsToInteger(id);
    return 0;
}

// One found record; sorts by the list's sort column.
class TEprRecordItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // RunListSearch copies items from one list to the other with clone. Without this override the
    // copies would be plain items, which compare dates and IDs as text.
    QTreeWidgetItem* clone() const override { return new TEprRecordItem(*this); }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a list has no sort column to ask for, so it compares by name.
        const int column = treeWidget() ? treeWidget()->sortColumn() : TfOpenEPRRecord::colName;
        switch (column) {
        case TfOpenEPRRecord::colID:
            // Compares as numbers: 9 comes before 10, where a text comparison would put 10 first.
            return IdNumber(text(column)) < IdNumber(other.text(column));
        case TfOpenEPRRecord::colName:
        case TfOpenEPRRecord::colQuality:
            return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
        case TfOpenEPRRecord::colStartDate:
        case TfOpenEPRRecord::colEndDate:
            // The shown dates follow the user's locale and do not sort as text. A cell without a
            // date has no value under the role, reads as 0 and so comes before the positive day
            // numbers.
            return data(column, DateValueRole).toInt() < other.data(column, DateValueRole).toInt();
        default:
            // For other columns no item is less than another, so they all count as equal.
            return false;
        }
    }
};

void SetDate(QTreeWidgetItem& item, int column, TDateTime value)
{
    // Zero stands for no date: the cell stays blank instead of showing the day that the number 0
    // converts to.
    if (value == 0)
        return;
    item.setText(column, QLocale().toString(DateTimeToQDate(value), QLocale::ShortFormat));
    item.setData(column, DateValueRole, DayNumber(value));
}

void AddRows(QTreeWidget& list, const std::vector<TEprRecordRow>& rows)
{
    for (const TEprRecordRow& row : rows) {
        auto* item = new TEprRecordItem;
        // The id is kept on column 0 whatever that column shows, since RecordIdOf looks for it
        // there.
        item->setData(0, ListViewItemDataRole, row.recordid);
        item->setText(TfOpenEPRRecord::colFilename, row.filename);
        item->setText(TfOpenEPRRecord::colRelativePath, row.relativepath);
        item->setText(TfOpenEPRRecord::colID, row.pid);
        item->setText(TfOpenEPRRecord::colName, row.surname + QStringLiteral(", ") + row.firstname);
        SetDate(*item, TfOpenEPRRecord::colStartDate, row.startdate);
        SetDate(*item, TfOpenEPRRecord::colEndDate, row.enddate);
        item->setText(TfOpenEPRRecord::colQuality, row.quality);
        list.addTopLevelItem(item);
    }
}

// From the last item to the first, removes every item whose record id an earlier item has.
void RemoveLaterDuplicates(QTreeWidget& list)
{
    // Working backwards keeps the indexes still to be visited valid after a removal. With ids 5,
    // 7, 5, 7, the last 7 goes because of index 1, then the second 5 because of index 0, leaving
    // 5, 7. Item 0 has nothing before it and is not visited.
    for (int i = list.topLevelItemCount() - 1; i > 0; --i) {
        const int32_t id = RecordIdOf(list.topLevelItem(i));
        for (int j = 0; j < i; ++j)
            if (RecordIdOf(list.topLevelItem(j)) == id) {
                // takeTopLevelItem detaches the item and passes its ownership to the caller, so it
                // has to be deleted here.
                delete list.takeTopLevelItem(i);
                break;
            }
    }
}

// Deletes the items whose record id is (keep false) or is not (keep true) among ids.
void DeleteItems(QTreeWidget& list, const std::set<int32_t>& ids, bool deleteFound)
{
    // With ids 3 and 8 and a list of 3, 5, 8, deleteFound true leaves 5 and false leaves 3 and 8.
    // An empty set with deleteFound false therefore empties the list.
    for (int i = list.topLevelItemCount() - 1; i >= 0; --i)
        if ((ids.count(RecordIdOf(list.topLevelItem(i))) > 0) == deleteFound)
            delete list.takeTopLevelItem(i);
}

std::set<int32_t> IdsOf(const std::vector<TEprRecordRow>& rows)
{
    std::set<int32_t> ids;
    for (const TEprRecordRow& row : rows)
        ids.insert(row.recordid);
    return ids;
}

std::set<int32_t> IdsOf(const QTreeWidget& list)
{
    std::set<int32_t> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids.insert(RecordIdOf(list.topLevelItem(i)));
    return ids;
}

QTreeWidget* MakeResultList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    // The captions, and the widths below, must be in the order of the column constants of
    // TfOpenEPRRecord, because cells are filled through those constants.
    list->setHeaderLabels({QStringLiteral("filename"), QStringLiteral("relativepath"), QStringLiteral("ID"),
        QStringLiteral("Name"), QStringLiteral("Start Date"), QStringLiteral("End Date"),
        QStringLiteral("Quality")});
    const int widths[] = {0, 0, 70, 140, 70, 70, 45};
    for (int column = 0; column < 7; ++column)
        list->setColumnWidth(column, widths[column]);
    list->setColumnHidden(TfOpenEPRRecord::colFilename, true);
    list->setColumnHidden(TfOpenEPRRecord::colRelativePath, true);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// The layout has to be a vertical box, as AddSearchPage casts it to one to put the Go button at
// the bottom. Controls arrive without a parent and get the page as theirs when the body joins its
// layout.
QWidget* Page(const QString& title, QLayout* body)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(title));
    // The page for records awaiting an opinion has no input and passes no body.
    if (body)
        layout->addLayout(body);
    layout->addStretch(1);
    return page;
}

QFormLayout* Form(const std::vector<std::pair<QString, QWidget*>>& rows)
{
    auto* form = new QFormLayout;
    for (const auto& [label, widget] : rows)
        form->addRow(label, widget);
    return form;
}

QFormLayout* Form(QWidget* widget)
{
    auto* form = new QFormLayout;
    form->addRow(widget);
    return form;
}

// A new box stands at 0, which the pages that use it treat as no requirement or, for waking times,
// as no difference allowed.
QSpinBox* NumberEdit()
{
    auto* edit = new QSpinBox;
    edit->setRange(0, 9999);
    return edit;
}

// The record analysed with its calendar-day settings; the analysis's messages pop up.
std::unique_ptr<TCalculateTarvo2bScore> Analyse(const TSpirometryRecordReadOnly& record)
{
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    analysis->Interpreter().setInterpretation(record.Demographic().SolarInterpretation(), record);
    TProcessMessageInPopup popup;
    analysis->Calculate(record, &popup);
    return analysis;
}

// Whether at least 75% of the analysed days (and at least one) have `readings` PEF readings or more.
bool EnoughReadings(const TSpirometryRecordReadOnly& record, int readings)
{
    const std::unique_ptr<TCalculateTarvo2bScore> analysis = Analyse(record);
    const TAverageEverythingByDayListReadOnly& days = analysis->AverageDay();
    // Without this, a record with no days would pass, since 0 >= 0 holds below.
    if (days.Count() == 0)
        return false;
    int enough = 0;
    for (int i = 0; i < days.Count(); ++i)
        if (days.getByIndex(i).PEF().Count() >= readings)
            ++enough;
    // Whole numbers avoid rounding: 3 of 4 days gives 12 >= 12 and passes, 5 of 7 gives 20 >= 21
    // and fails.
    return enough * 4 >= days.Count() * 3;
}

// The longest run (consecutive) or the sum of all runs of a kind of period, in days.
int32_t PeriodDays(const TIntegerMaxMinMeanTotalSDReadOnly& lengths, bool consecutive)
{
    if (lengths.Count() == 0)
        return 0;
    // Runs of 2, 3 and 1 days give 3 when they must be consecutive and 6 otherwise.
    return consecutive ? lengths.Max() : lengths.Total();
}

// Runs the page's action when Enter is pressed in a control.
class TEnterRunsAction : public QObject
{
public:
    // The constructor call passes the watched control as parent, so the filter is deleted together
    // with it.
    TEnterRunsAction(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , FAction(std::move(action))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt has separate codes for the main key and the one on the number pad.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                FAction();
                // The key stops here. Passed on, it would reach the dialog and press its default
                // button, Open, as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FAction;
};

} // namespace

TfOpenEPRRecord::TfOpenEPRRecord(QWidget* parent)
    : TVaskForm(parent)
    , pcSearch(new QTabWidget)
    , edtPID(new QLineEdit)
    , edtFirstName(new QLineEdit)
    , edtFamilyName(new QLineEdit)
    , edtKDF(new QLineEdit)
    , mkdflist(new QPlainTextEdit)
    , edtCompany(new QLineEdit)
    , dtpFrom(new QDateEdit)
    , dtpTo(new QDateEdit)
    , mpidlist(new QPlainTextEdit)
    , cbDevSet(new QComboBox)
    , cbPositiveGoldStandard(new TMultiLineComboBox)
    , cbNegativeGoldStandard(new TMultiLineComboBox)
    , clbReadingTypes(new TVaskCheckListBox)
    , neNumReadings(NumberEdit())
    , neRest(NumberEdit())
    , cbRest(new QCheckBox(QStringLiteral("Consecutive?")))
    , neDay(NumberEdit())
    , cbDay(new QCheckBox(QStringLiteral("Consecutive?")))
    , neAfternoon(NumberEdit())
    , cbAfternoon(new QCheckBox(QStringLiteral("Consecutive?")))
    , neNight(NumberEdit())
    , cbNight(new QCheckBox(QStringLiteral("Consecutive?")))
    , cbWakeWork(new QCheckBox(QStringLiteral("Work")))
    , neWakeWork(NumberEdit())
    , cbWakeDay(new QCheckBox(QStringLiteral("Day")))
    , neWakeDay(NumberEdit())
    , cbWakeAfternoon(new QCheckBox(QStringLiteral("Afternoon")))
    , neWakeAfternoon(NumberEdit())
    , cbWakeNight(new QCheckBox(QStringLiteral("Night")))
    , neWakeNight(NumberEdit())
    , pfilter(new QWidget)
    , pfilterexplanation(new QWidget)
    , pbProgress(new QProgressBar)
    , rbNewList(new QRadioButton(QStringLiteral("Start a new list")))
    , rbAddList(new QRadioButton(QStringLiteral("Add to the list")))
    , rbAndList(new QRadioButton(QStringLiteral("Remove non matching items from list")))
    , rbAndNotList(new QRadioButton(QStringLiteral("Remove matching items from list")))
    , lvPatients(MakeResultList(this))
    , lvNew(MakeResultList(this))
    , btnOpen(new QPushButton(QStringLiteral("Open")))
    , btnCancel(new QPushButton(QStringLiteral("Cancel")))
{
    setWindowTitle(QStringLiteral("Open Record from EPR"));
    // lvNew is a work list, in which RunListSearch gathers hits before they are combined with the
    // visible list.
    lvNew->hide();
    rbNewList->setChecked(true);
    mkdflist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QDateEdit* date : {dtpFrom, dtpTo}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        date->setDate(QDate::currentDate());
    }

    const auto text = [](const QLineEdit* edit) { return !edit->text().isEmpty(); };
    // Blanks and line breaks alone do not count as input in a memo, since RunListSearch would
    // split them into nothing.
    const auto lines = [](const QPlainTextEdit* memo) { return !memo->toPlainText().trimmed().isEmpty(); };
    // The order of these calls fixes the page numbers, counted from 0. The table for the Enter key
    // further down uses those numbers, so a page added or moved in between means changing that
    // table too.
    AddSearchPage(
        QStringLiteral("PID"), Page(QStringLiteral("Search by Patient ID"), Form(edtPID)),
        [=] { return text(edtPID); },
        [this] { RunSearch(TEprRecordSearch::ByPID(edtPID->text()), ChosenMode(), *lvPatients); });
    AddSearchPage(
        QStringLiteral("Name"),
        Page(QStringLiteral("Search by Patient Name"),
            Form({{QStringLiteral("First Name"), edtFirstName},
                {QStringLiteral("Family Name"), edtFamilyName}})),
        [=] { return text(edtFirstName) || text(edtFamilyName); },
        [this] {
            RunSearch(TEprRecordSearch::ByName(edtFirstName->text(), edtFamilyName->text()), ChosenMode(),
                *lvPatients);
        });
    AddSearchPage(
        QStringLiteral("Opinion"), Page(QStringLiteral("Show all records awaiting an opinion"), nullptr),
        [] { return true; },
        [this] { RunSearch(TEprRecordSearch::AwaitingOpinion(), ChosenMode(), *lvPatients); });
    AddSearchPage(
        QStringLiteral("KXF"),
        Page(QStringLiteral("Search by KXF filename (leave out ") + QStringLiteral(".kxf")
                + QStringLiteral(" when searching)"),
            Form(edtKDF)),
        [=] { return text(edtKDF); },
        [this] {
            RunSearch(TEprRecordSearch::ByFilename(edtKDF->text()), ChosenMode(), *lvPatients);
            // This must follow RunSearch, which ends by clearing the selection. The whole list is
            // selected, so in the mode that adds to the list the earlier items are chosen too.
            lvPatients->selectAll();
            CollectChosen();
        });
    AddSearchPage(
        QStringLiteral("KXF List"), Page(QStringLiteral("Search by List of KXF numbers"), Form(mkdflist)),
        [=] { return lines(mkdflist); }, [this] { RunListSearch(*mkdflist, false); });
    AddSearchPage(
        QStringLiteral("Company"), Page(QStringLiteral("Search by Company Name"), Form(edtCompany)),
        [=] { return text(edtCompany); },
        [this] { RunSearch(TEprRecordSearch::ByCompany(edtCompany->text()), ChosenMode(), *lvPatients); });
    AddSearchPage(
        QStringLiteral("Date"),
        Page(QStringLiteral("Search for records in date range"),
            Form(
                {{QStringLiteral("Start date after"), dtpFrom}, {QStringLiteral("End date before"), dtpTo}})),
        [this] { return dtpFrom->date() > QDate(1899, 12, 30) && dtpTo->date() < QDate(3000, 1, 1); },
        [this] {
            RunSearch(
                TEprRecordSearch::ByDate(QDateToDateTime(dtpFrom->date()), QDateToDateTime(dtpTo->date())),
                ChosenMode(), *lvPatients);
        });
    AddSearchPage(
        QStringLiteral("PID List"), Page(QStringLiteral("Search by List of Patient ID's"), Form(mpidlist)),
        [=] { return lines(mpidlist); }, [this] { RunListSearch(*mpidlist, true); });
    AddSearchPage(
        QStringLiteral("Dev Set"), Page(QStringLiteral("Search by Development Set"), Form(cbDevSet)),
        [this] { return !cbDevSet->currentText().isEmpty(); },
        [this] {
            RunSearch(TEprRecordSearch::ByDevSet(cbDevSet->currentText()), ChosenMode(), *lvPatients);
        });
    AddSearchPage(
        QStringLiteral("Golds"),
        Page(QStringLiteral("Search by Gold Standards"),
            Form({{QStringLiteral("Positive"), cbPositiveGoldStandard},
                {QStringLiteral("Negative"), cbNegativeGoldStandard}})),
        [this] {
            // One of the two standards is enough; the other may stay on its blank first entry and
            // is then passed as empty text.
            return !cbPositiveGoldStandard->currentText().isEmpty()
                || !cbNegativeGoldStandard->currentText().isEmpty();
        },
        [this] {
            RunSearch(TEprRecordSearch::ByGoldStandards(
                          cbPositiveGoldStandard->currentText(), cbNegativeGoldStandard->currentText()),
                ChosenMode(), *lvPatients);
        });

    // Filters work on what the list already holds, so their Go buttons stay disabled while it is
    // empty.
    const auto listed = [this] { return lvPatients->topLevelItemCount() > 0; };
    AddSearchPage(
        QStringLiteral("Readings"), Page(QStringLiteral("Search by Reading Type"), Form(clbReadingTypes)),
        [=] {
            for (int i = 0; i < clbReadingTypes->count(); ++i)
                if (clbReadingTypes->Checked(i))
                    return listed();
            return false;
        },
        [this] {
            // The position in the list box is used as the reading type, so FillReadingTypeStrings
            // has to give the texts in the order of KDFReadingType.
            std::vector<KDFReadingType> wanted;
            for (int i = 0; i < clbReadingTypes->count(); ++i)
                if (clbReadingTypes->Checked(i))
                    wanted.push_back(KDFReadingType(i));
            RunFilter([wanted](const TSpirometryRecordReadOnly& record) {
                const KDFReadingTypes available = record.Timeline().ReadingTypesAvailable();
                // Every ticked type must be available: with two ticked, a record that has only one
                // of them is removed.
                for (const KDFReadingType type : wanted)
                    if (!available.Contains(type))
                        return false;
                return true;
            });
        },
        true);
    AddSearchPage(
        QStringLiteral("# Readings"),
        Page(QStringLiteral("Filter for at least 75% of days to have the specified number of readings"),
            Form({{QStringLiteral("Number of readings required"), neNumReadings}})),
        [=] { return listed() && neNumReadings->value() > 0; },
        [this] {
            // The number is read once, so the same limit applies to all records of the run.
            const int readings = neNumReadings->value();
            RunFilter([readings](const TSpirometryRecordReadOnly& record) {
                return EnoughReadings(record, readings);
            });
        },
        true);
    auto* shifts = new QGridLayout;
    const std::vector<std::tuple<QString, QSpinBox*, QCheckBox*>> shiftRows{
        {QStringLiteral("Rest Days"), neRest, cbRest}, {QStringLiteral("Day Shift Days"), neDay, cbDay},
        {QStringLiteral("Afternoon Shift Days"), neAfternoon, cbAfternoon},
        {QStringLiteral("Night Shift Days"), neNight, cbNight}};
    for (int row = 0; row < int(shiftRows.size()); ++row) {
        shifts->addWidget(new QLabel(std::get<0>(shiftRows[size_t(row)])), row, 0);
        shifts->addWidget(std::get<1>(shiftRows[size_t(row)]), row, 1);
        shifts->addWidget(std::get<2>(shiftRows[size_t(row)]), row, 2);
    }
    AddSearchPage(
        QStringLiteral("Shifts"), Page(QStringLiteral("Filter for shifts"), shifts),
        [=] {
            return listed()
                && (neRest->value() > 0 || neDay->value() > 0 || neAfternoon->value() > 0
                    || neNight->value() > 0);
        },
        [this] {
            // Each entry holds the days wanted, whether they must be consecutive, and the member
            // function that gives the run lengths of that shift. The controls are read here,
            // before the run, and the test captures a copy.
            const std::vector<std::tuple<int, bool,
                const TIntegerMaxMinMeanTotalSDReadOnly& (TPeriodLengthsByShift::*)() const>>
                needs{{neRest->value(), cbRest->isChecked(), &TPeriodLengthsByShift::Rest},
                    {neDay->value(), cbDay->isChecked(), &TPeriodLengthsByShift::Day},
                    {neAfternoon->value(), cbAfternoon->isChecked(), &TPeriodLengthsByShift::Afternoon},
                    {neNight->value(), cbNight->isChecked(), &TPeriodLengthsByShift::Night}};
            RunFilter([needs](const TSpirometryRecordReadOnly& record) {
                const std::unique_ptr<TCalculateTarvo2bScore> analysis = Analyse(record);
                const TPeriodLengthsByShift& lengths = analysis->AverageShift().PeriodLengths();
                // All four must be met. A box left at 0 asks for nothing: a record without that
                // shift gives 0 days, and 0 < 0 is false.
                for (const auto& [days, consecutive, kind] : needs)
                    if (PeriodDays((lengths.*kind)(), consecutive) < days)
                        return false;
                return true;
            });
        },
        true);
    auto* waking = new QGridLayout;
    const std::vector<std::pair<QCheckBox*, QSpinBox*>> wakingRows{{cbWakeWork, neWakeWork},
        {cbWakeDay, neWakeDay}, {cbWakeAfternoon, neWakeAfternoon}, {cbWakeNight, neWakeNight}};
    for (int row = 0; row < int(wakingRows.size()); ++row) {
        waking->addWidget(wakingRows[size_t(row)].first, row, 0);
        waking->addWidget(wakingRows[size_t(row)].second, row, 1);
        waking->addWidget(new QLabel(QStringLiteral("hours")), row, 2);
    }
    AddSearchPage(
        QStringLiteral("Waking"),
        Page(QStringLiteral("Filter for mode shift waking times to be close to mode rest waking times"),
            waking),
        [=] {
            return listed()
                && (cbWakeWork->isChecked() || cbWakeDay->isChecked() || cbWakeAfternoon->isChecked()
                    || cbWakeNight->isChecked());
        },
        [this] {
            using TKind = const TIntegerMaxMinModeTotalReadOnly& (TModeWorkTimesByShift::*)(int) const;
            // Unlike the shifts page, only ticked rows become requirements, so 0 hours is a real
            // limit here: the waking time must equal that of rest days.
            std::vector<std::pair<int, TKind>> needs;
            if (cbWakeWork->isChecked())
                needs.emplace_back(neWakeWork->value(), &TModeWorkTimesByShift::getWork);
            if (cbWakeDay->isChecked())
                needs.emplace_back(neWakeDay->value(), &TModeWorkTimesByShift::getDay);
            if (cbWakeAfternoon->isChecked())
                needs.emplace_back(neWakeAfternoon->value(), &TModeWorkTimesByShift::getAfternoon);
            if (cbWakeNight->isChecked())
                needs.emplace_back(neWakeNight->value(), &TModeWorkTimesByShift::getNight);
            RunFilter([needs](const TSpirometryRecordReadOnly& record) {
                const std::unique_ptr<TCalculateTarvo2bScore> analysis = Analyse(record);
                const TModeWakingTimesByShift& modes = analysis->AverageHour().ModeWakingTimes();
                const int32_t rest = modes.getRest(0).Mode();
                // The difference counts in both directions. With a rest mode of 7 and a night mode
                // of 12, a limit of 3 removes the record because 5 > 3, while a limit of 5 keeps
                // it.
                for (const auto& [hours, kind] : needs)
                    if (std::abs((modes.*kind)(0).Mode() - rest) > hours)
                        return false;
                return true;
            });
        },
        true);

    // The choice lists are filled once.
    QStringList reasons;
    FillPosGSReasonStrings(reasons, false);
    // The blank first entry means no choice. It is selected at the start, so the Go button of this
    // page begins disabled.
    cbPositiveGoldStandard->addItems(QStringList{QString()} + reasons);
    // Emptied so that the positive reasons cannot end up in the negative box.
    reasons.clear();
    FillNegGSReasonStrings(reasons, false);
    cbNegativeGoldStandard->addItems(QStringList{QString()} + reasons);
    QStringList readingTypes;
    FillReadingTypeStrings(readingTypes);
    for (const QString& type : readingTypes)
        clbReadingTypes->AddItem(type);
    {
        // The block limits the hourglass and the module lease to reading the development sets;
        // both are over before the layout is built.
        const THourglass hourglass(*this);
        PlatformStringList sets;
        const TEprModuleLease module;
        module->listDevSets(sets);
        cbDevSet->addItem(QString());
        for (int i = 0; i < sets.Count(); ++i)
            cbDevSet->addItem(sets[i]);
    }

    auto* pfilter = new QWidget;
    auto* explanation = new QVBoxLayout(pfilterexplanation);
    explanation->setContentsMargins(0, 0, 0, 0);
    explanation->addWidget(new QLabel(QStringLiteral("This method of searching opens all the records in the "
                                                     "list below and removes any that do not meet the "
                                                     "criteria.")));
    explanation->addWidget(new QLabel(
        QStringLiteral("This will take a long time, especially if there are a large number of records.")));
    for (int i = 0; i < explanation->count(); ++i)
        static_cast<QLabel*>(explanation->itemAt(i)->widget())->setWordWrap(true);
    pfilterexplanation->hide();
    pbProgress->hide();
    auto* modes = new QGridLayout(pfilter);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->addWidget(rbNewList, 0, 0);
    modes->addWidget(rbAddList, 0, 1);
    modes->addWidget(rbAndList, 1, 0);
    modes->addWidget(rbAndNotList, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbProgress, 1);
    buttons->addStretch(1);
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    btnOpen->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    pcSearch->setMaximumHeight(190);
    layout->addWidget(pcSearch);
    layout->addWidget(pfilter);
    layout->addWidget(pfilterexplanation);
    layout->addWidget(lvPatients, 1);
    layout->addLayout(buttons);
    setFixedSize(445, 550);

    // The signals are connected after the boxes and lists have been filled, so filling them does
    // not call UpdateActions over and over. The call at the end of the constructor sets the first
    // state.
    for (QLineEdit* edit : {edtPID, edtFirstName, edtFamilyName, edtKDF, edtCompany})
        ConnectGuarded(edit, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    for (QPlainTextEdit* memo : {mkdflist, mpidlist})
        ConnectGuarded(memo, &QPlainTextEdit::textChanged, this, [this] { UpdateActions(); });
    // The type is spelt out because the boxes are of two classes, from which the compiler cannot
    // deduce one list type.
    for (QComboBox* box :
        std::initializer_list<QComboBox*>{cbDevSet, cbPositiveGoldStandard, cbNegativeGoldStandard})
        ConnectGuarded(box, &QComboBox::currentTextChanged, this, [this] { UpdateActions(); });
    for (QDateEdit* date : {dtpFrom, dtpTo})
        ConnectGuarded(date, &QDateEdit::dateChanged, this, [this] { UpdateActions(); });
    for (QSpinBox* number : {neNumReadings, neRest, neDay, neAfternoon, neNight})
        ConnectGuarded(number, &QSpinBox::valueChanged, this, [this] { UpdateActions(); });
    for (QCheckBox* box : {cbWakeWork, cbWakeDay, cbWakeAfternoon, cbWakeNight})
        ConnectGuarded(box, &QCheckBox::toggled, this, [this] { UpdateActions(); });
    ConnectGuarded(clbReadingTypes, &QListWidget::itemChanged, this, [this] { UpdateActions(); });
    ConnectGuarded(pcSearch, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    // Enter in a page's control runs the page's action when it is enabled.
    const std::vector<std::pair<QWidget*, int>> enterControls{{edtPID, 0}, {edtFirstName, 1},
        {edtFamilyName, 1}, {edtKDF, 3}, {edtCompany, 5}, {dtpFrom, 6}, {dtpTo, 6}, {cbDevSet, 8},
        {neNumReadings, 11}};
    // The page number is captured as page = page because C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [control, page] : enterControls)
        control->installEventFilter(new TEnterRunsAction(control, [this, page = page] {
            // Going through the button applies the same condition as a mouse click: Enter on a
            // page with incomplete input starts nothing.
            if (GoButtons[size_t(page)]->isEnabled())
                GoButtons[size_t(page)]->click();
        }));
    ConnectGuarded(lvPatients, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    ConnectGuarded(lvPatients, &QTreeWidget::itemDoubleClicked, this, [this] { actnOpenExecute(); });
    ConnectGuarded(
        lvPatients->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    ConnectGuarded(btnOpen, &QPushButton::clicked, this, [this] { actnOpenExecute(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    UpdateActions();
}

// Brings the dialog back to the patient ID page with an empty list. What was typed or ticked on
// the pages stays.
void TfOpenEPRRecord::initialise()
{
    pcSearch->setCurrentIndex(0);
    edtPID->setFocus();
    lvPatients->clear();
    UpdateActions();
}

void TfOpenEPRRecord::AddSearchPage(const QString& caption, QWidget* page,
    const std::function<bool()>& enabled, const std::function<void()>& action, bool filter)
{
    // FFilterPages, GoButtons and FEnabled each grow by one entry per tab, so a tab's index finds
    // its entry in all three. UpdateActions relies on that; a tab added in another way would break
    // it.
    FFilterPages.push_back(filter);
    auto* go = new QPushButton(QStringLiteral("Go"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(go);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    pcSearch->addTab(page, caption);
    GoButtons.push_back(go);
    FEnabled.push_back(enabled);
    ConnectGuarded(go, &QPushButton::clicked, this, [this, action] {
        RunGuarded(action);
        // A run changes the list, and the filter pages' buttons depend on how many items it holds,
        // so the states are worked out again afterwards.
        UpdateActions();
    });
}

// Does a file name search without the user: it replaces the list whatever the radio buttons say,
// selects every hit and fills FRecordIDs and FFilenames, so the result is ready without Open being
// pressed. No hits leave both empty.
void TfOpenEPRRecord::searchforfilestub(const QString& filestub)
{
    RunSearch(TEprRecordSearch::ByFilename(filestub), TMode::NewList, *lvPatients);
    lvPatients->selectAll();
    CollectChosen();
}

TfOpenEPRRecord::TMode TfOpenEPRRecord::ChosenMode() const
{
    if (rbAddList->isChecked())
        return TMode::AddList;
    if (rbAndList->isChecked())
        return TMode::AndList;
    if (rbAndNotList->isChecked())
        return TMode::AndNotList;
    // The first radio button is the default and needs no test of its own.
    return TMode::NewList;
}

void TfOpenEPRRecord::RunSearch(const TEprRecordSearch& search, TMode mode, QTreeWidget& target)
{
    const THourglass hourglass(*this);
    const TEprModuleLease module;
    // Emptied before the query runs, so after a failed search the list is empty instead of showing
    // old hits. When adding, a failure leaves the list as it was.
    if (mode == TMode::NewList)
        target.clear();
    std::vector<TEprRecordRow> rows;
    if (mode == TMode::NewList || mode == TMode::AddList) {
        try {
            rows = search.Run(module->EPRDatabase());
        } catch (const Exception&) {
            ShowMessageBox(QStringLiteral("Cannot connect to the database"), MB_OK | MB_ICONERROR);
            return;
        }
        AddRows(target, rows);
        // A record found again keeps its earlier row; the new one is dropped.
        RemoveLaterDuplicates(target);
    } else {
        // The query is finished before anything is deleted, so an error, which goes to the caller
        // here, leaves the list whole. A search without hits empties the list in AndList mode and
        // changes nothing in AndNotList mode.
        rows = search.Run(module->EPRDatabase());
        DeleteItems(target, IdsOf(rows), mode == TMode::AndNotList);
    }
    // Old selections do not survive a search; callers that want the hits chosen select them after
    // this call.
    lvPatients->clearSelection();
}

void TfOpenEPRRecord::RunListSearch(QPlainTextEdit& memo, bool byPID)
{
    PlatformStringList pieces;
    SplitText(memo.toPlainText(), QStringLiteral(" ,\r\n\t"), QString(), pieces);
    QStringList lines;
    // Two separators in a row, such as a comma and a blank, leave an empty piece between them,
    // which must not become a search of its own.
    for (int i = 0; i < pieces.Count(); ++i)
        if (!pieces[i].isEmpty())
            lines.append(pieces[i]);
    // The memo is rewritten with one entry per line, so the user sees what is searched for.
    memo.setPlainText(lines.join(QLatin1Char('\n')));

    lvNew->clear();
    // The hits of all entries are joined in lvNew first and the chosen mode is applied once to the
    // whole. Applied entry by entry, AndList would keep only records matching every entry: the
    // search for the first would already remove the record of the second.
    for (const QString& piece : lines)
        RunSearch(byPID ? TEprRecordSearch::PIDEquals(piece) : TEprRecordSearch::FilenameEquals(piece),
            TMode::AddList, *lvNew);
    switch (ChosenMode()) {
    case TMode::NewList:
        lvPatients->clear();
        // A new list is the same as adding to an emptied one.
        [[fallthrough]];
    case TMode::AddList:
        // An item belongs to one list at a time, and lvNew still owns these, so the visible list
        // gets copies.
        for (int i = 0; i < lvNew->topLevelItemCount(); ++i)
            lvPatients->addTopLevelItem(lvNew->topLevelItem(i)->clone());
        RemoveLaterDuplicates(*lvPatients);
        break;
    case TMode::AndList:
        DeleteItems(*lvPatients, IdsOf(*lvNew), false);
        break;
    case TMode::AndNotList:
        DeleteItems(*lvPatients, IdsOf(*lvNew), true);
        break;
    }
    lvNew->clear();
}

void TfOpenEPRRecord::CollectChosen()
{
    FRecordIDs.clear();
    FFilenames.clear();
    // Going through the list by index gives the records in the order shown, which selectedItems
    // does not promise.
    for (int i = 0; i < lvPatients->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvPatients->topLevelItem(i);
        if (!item->isSelected())
            continue;
        // The file is worked out before either list grows. If that raises, FRecordIDs and
        // FFilenames still have equal lengths and the same index still means the same record.
        const QString file = RecordFile(*item);
        FRecordIDs.push_back(RecordIdOf(item));
        FFilenames.append(file);
    }
}

QString TfOpenEPRRecord::RecordFile(const QTreeWidgetItem& item) const
{
    const QString folder = EprFilesPath(ProgramOptions().EPRRootPath(), item.text(colRelativePath));
    const QString name = item.text(colFilename) + QStringLiteral(".KXF");
    // The stored name has no extension and files may be spelt with .kxf, as TfNewEPRRecord names
    // them, so on a file system that tells case apart the exact name could miss. When nothing is
    // found, the plain path is returned and the failure shows when the file is read.
    const QString existing = FindFileIgnoringCase(folder, name);
    return existing.isEmpty() ? folder + name : existing;
}

void TfOpenEPRRecord::RunFilter(const std::function<bool(const TSpirometryRecordReadOnly& record)>& keep)
{
    // The destructor hides the bar on every way out, also when the test raises.
    struct THideWhenDone
    {
        QProgressBar* Bar;
        ~THideWhenDone() { Bar->hide(); }
    } hide{pbProgress};
    // The range is the count at the start. The list shrinks during the run, but the bar moves by
    // one per record, kept or removed, and so ends full.
    pbProgress->setRange(0, lvPatients->topLevelItemCount());
    pbProgress->setValue(0);
    pbProgress->show();
    // Goes from the last item to the first, so removing one does not move those still to be
    // tested.
    for (int i = lvPatients->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = lvPatients->topLevelItem(i);
        // A new container for each file, so readings of one record cannot mix with those of the
        // next.
        TSpirometryRecordContainer record;
        try {
            record.Editable().SetFilename(RecordFile(*item));
            // Messages raised while reading are held back; otherwise a long list could stop at a
            // window for each record.
            TProcessMessageSupress suppress;
            record.Editable().ReadFromKXF(&suppress);
        } catch (const std::exception& error) {
            // The application's own exceptions carry their text in Message; for others what() is
            // taken as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&error);
            ShowMessageBox(QStringLiteral("Could not filter ") + item->text(colFilename)
                    + QStringLiteral(", error returned was: ")
                    + (own ? own->Message() : QString::fromUtf8(error.what())),
                MB_OK);
        }
        if (!keep(record.Locked()))
            delete lvPatients->takeTopLevelItem(i);
        pbProgress->setValue(pbProgress->value() + 1);
    }
}

void TfOpenEPRRecord::UpdateActions()
{
    for (size_t page = 0; page < GoButtons.size(); ++page)
        GoButtons[page]->setEnabled(FEnabled[page]());
    btnOpen->setEnabled(!lvPatients->selectedItems().isEmpty());
    const int page = pcSearch->currentIndex();
    // The tab widget reports -1 when it has no current page, which must not be used as an index.
    const bool filterPage = page >= 0 && FFilterPages[size_t(page)];
    pfilter->setVisible(!filterPage);
    pfilterexplanation->setVisible(filterPage);
}

void TfOpenEPRRecord::actnOpenExecute()
{
    // A double click arrives here without passing the Open button, so its disabled state does not
    // cover this case.
    if (lvPatients->selectedItems().isEmpty())
        return;
    // The lists are filled before done closes the dialog, so they are complete when mrOk is
    // returned.
    CollectChosen();
    done(mrOk);
}

void TfOpenEPRRecord::SortBy(int column)
{
    FSortColumn = column;
    // Until a caption is first clicked, the list keeps the order in which rows were found. From
    // then on sorting stays on, so rows from later searches are sorted in as well.
    lvPatients->setSortingEnabled(true);
    lvPatients->sortByColumn(FSortColumn, Qt::AscendingOrder);
}
