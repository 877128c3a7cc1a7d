/*
 * Edits a record's name=value lines and the program's pick lists in one dialog, and stores both
 * only on OK. Showing the form copies the pick lists into FKeyNameValuesList and the record's
 * lines into tree rows. From then on the rows are the master for the lines, and FSuppInfo is
 * rebuilt from them when needed, while the two list boxes merely mirror FKeyNameValuesList.
 * Changes to the pick lists' names and values go through ChangePickLists, which refills the boxes
 * and restores the selection. The record must be set after the form is leased and before it is
 * shown.
 */
#include "windows/entry/UserValues.h"

#include "foundation/core/VaskStringList.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"
#include "windows/entry/PickListSelection.h"
#include "windows/entry/SupplementalInfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString NamePrompt = QStringLiteral("Name of Information:");
const QString ValuePrompt = QStringLiteral("Value of Information:");

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    // The stretch takes up the spare height, so the buttons stay together at the top.
    column->addStretch(1);
    return column;
}

} // namespace

TfUserValues::TfUserValues(QWidget* parent)
    : TVaskForm(parent)
    , pgMain(new QTabWidget(this))
    , lvValues(new QTreeWidget(this))
    , bAddInfo(new QPushButton(QStringLiteral("Add"), this))
    , bEditInfo(new QPushButton(QStringLiteral("Edit"), this))
    , bRemoveInfo(new QPushButton(QStringLiteral("Remove"), this))
    , lbPickListNames(new QListWidget(this))
    , bAddName(new QPushButton(QStringLiteral("Add"), this))
    , bEditName(new QPushButton(QStringLiteral("Edit"), this))
    , bRemoveName(new QPushButton(QStringLiteral("Remove"), this))
    , lbPickListValues(new QListWidget(this))
    , bAddValue(new QPushButton(QStringLiteral("Add"), this))
    , bEditValue(new QPushButton(QStringLiteral("Edit"), this))
    , bRemoveValue(new QPushButton(QStringLiteral("Remove"), this))
    , cbRestrict(new QCheckBox(QStringLiteral("Restrict entry to values in the pick list"), this))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , FKeyNameValuesList(std::make_unique<TKeyNameValuesList>())
    , FSuppInfo(std::make_unique<TVaskStringListContainer>())
{
    setWindowTitle(QStringLiteral("Supplemental Information"));
    SetHelpUrl(HelpPages::PatientDemographics());

    lvValues->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    lvValues->setRootIsDecorated(false);
    lvValues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvValues->header()->resizeSection(0, 105);
    lvValues->header()->resizeSection(1, 179);
    auto* valuesPage = new QWidget(pgMain);
    auto* valuesLayout = new QHBoxLayout(valuesPage);
    valuesLayout->addWidget(lvValues, 1);
    valuesLayout->addLayout(ButtonColumn({bAddInfo, bEditInfo, bRemoveInfo}));
    pgMain->addTab(valuesPage, QStringLiteral("Values"));

    auto* listsPage = new QWidget(pgMain);
    auto* listsLayout = new QVBoxLayout(listsPage);
    listsLayout->addWidget(new QLabel(QStringLiteral("Name of information"), listsPage));
    auto* namesRow = new QHBoxLayout;
    namesRow->addWidget(lbPickListNames, 1);
    namesRow->addLayout(ButtonColumn({bAddName, bEditName, bRemoveName}));
    listsLayout->addLayout(namesRow);
    listsLayout->addWidget(new QLabel(QStringLiteral("Pick List of values for this name"), listsPage));
    auto* valuesRow = new QHBoxLayout;
    valuesRow->addWidget(lbPickListValues, 1);
    valuesRow->addLayout(ButtonColumn({bAddValue, bEditValue, bRemoveValue}));
    listsLayout->addLayout(valuesRow);
    listsLayout->addWidget(cbRestrict);
    pgMain->addTab(listsPage, QStringLiteral("Pick Lists"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgMain);
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));
    resize(418, 452);

    // Turns a member function into a slot without arguments, so signals that carry some, such as
    // currentRowChanged with its row, can drive the same kind of handler. The handlers read the
    // current selection from the widgets instead.
    const auto guarded = [this](void (TfUserValues::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    ConnectGuarded(bAddInfo, &QPushButton::clicked, this, guarded(&TfUserValues::AddInfo));
    ConnectGuarded(bEditInfo, &QPushButton::clicked, this, guarded(&TfUserValues::EditInfo));
    ConnectGuarded(bRemoveInfo, &QPushButton::clicked, this, guarded(&TfUserValues::RemoveInfo));
    ConnectGuarded(lvValues, &QTreeWidget::itemSelectionChanged, this, guarded(&TfUserValues::UpdateActions));
    ConnectGuarded(lvValues, &QTreeWidget::itemDoubleClicked, this, guarded(&TfUserValues::EditInfo));
    ConnectGuarded(bAddName, &QPushButton::clicked, this, guarded(&TfUserValues::AddName));
    ConnectGuarded(bEditName, &QPushButton::clicked, this, guarded(&TfUserValues::EditName));
    ConnectGuarded(bRemoveName, &QPushButton::clicked, this, guarded(&TfUserValues::RemoveName));
    ConnectGuarded(bAddValue, &QPushButton::clicked, this, guarded(&TfUserValues::AddValue));
    ConnectGuarded(bEditValue, &QPushButton::clicked, this, guarded(&TfUserValues::EditValue));
    ConnectGuarded(bRemoveValue, &QPushButton::clicked, this, guarded(&TfUserValues::RemoveValue));
    // Follows the current row and not mouse clicks, so moving by keyboard or by setCurrentRow
    // lists the values too.
    ConnectGuarded(lbPickListNames, &QListWidget::currentRowChanged, this, guarded(&TfUserValues::NameClick));
    ConnectGuarded(
        lbPickListValues, &QListWidget::itemSelectionChanged, this, guarded(&TfUserValues::UpdateActions));
    // Listens to clicked and not toggled: ListValuesOfChosenName sets the box with setChecked,
    // which emits toggled, and merely showing a flag must not write it back.
    ConnectGuarded(cbRestrict, &QCheckBox::clicked, this, guarded(&TfUserValues::RestrictClick));
    ConnectGuarded(bOk, &QPushButton::clicked, this, guarded(&TfUserValues::SaveAndClose));
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only declares.
TfUserValues::~TfUserValues() = default;

// Forgets the record along with the working copies and rows, so nothing from an earlier use shows
// up in the next. A record set before this runs would be lost.
void TfUserValues::initialise()
{
    FRecord = nullptr;
    FKeyNameValuesList->Clear();
    FSuppInfo->Editable().Clear();
    lvValues->clear();
    lbPickListNames->clear();
    lbPickListValues->clear();
}

void TfUserValues::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    // Loading waits for the show because the record is set between leasing the form and ShowModal.
    RunGuarded([this] { LoadValues(); });
}

void TfUserValues::LoadValues()
{
    // Works on a copy, so edits leave the options untouched until SaveAndClose copies them back.
    FKeyNameValuesList->Copy(TarvoOptions().KeyNameValues());
    FillNames();
    // Chooses the first name, or none when there are no pick lists.
    lbPickListNames->setCurrentRow(lbPickListNames->count() > 0 ? 0 : -1);
    // Called directly because currentRowChanged fires only on a change: with no names the row
    // stays -1, NameClick does not run, and old values would remain listed.
    ListValuesOfChosenName();
    lbPickListValues->setCurrentRow(lbPickListValues->count() > 0 ? 0 : -1);

    lvValues->clear();
    // Without a record the Values page stays empty, but the pick lists can still be edited.
    if (FRecord) {
        const TVaskStringListReadOnly& info = FRecord->Locked().Demographic().SupplementalInformation();
        for (int i = 0; i < info.Count(); ++i)
            new QTreeWidgetItem(lvValues, {info.getName(i), info.getValue(i)});
    }
    pgMain->setCurrentIndex(0);
    lvValues->setFocus();
    UpdateActions();
}

// Rebuilds the working lines from scratch in row order, so rows added, changed or removed since
// the last call are all taken into account.
void TfUserValues::CollectValues()
{
    TVaskStringList& lines = FSuppInfo->Editable();
    lines.Clear();
    for (int i = 0; i < lvValues->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvValues->topLevelItem(i);
        lines.AddnameValuePair(row->text(0), row->text(1));
    }
}

// Stores the pick lists even when no record is set. Closing comes last, so an exception while
// storing skips done and its mrOk.
void TfUserValues::SaveAndClose()
{
    TarvoOptions().KeyNameValues().Copy(*FKeyNameValuesList);
    CollectValues();
    if (FRecord)
        FRecord->Editable().Demographic().setSupplementalInformation(FSuppInfo->Locked());
    done(mrOk);
}

// Runs the line editor on one name and value. Both arguments are overwritten only after OK, so a
// caller's strings are unchanged when this returns false.
bool TfUserValues::EditLine(QString& name, QString& value)
{
    // The duplicate check reads FSuppInfo, so it must first catch up with the rows, including
    // lines added since the dialog opened.
    CollectValues();
    TFormLease<TfSupplementalInfo> form;
    // The form borrows these two pointers. Both point into members of this object, which outlive
    // the lease.
    form->SetNameStrings(&FSuppInfo->Locked());
    form->SetPickLists(FKeyNameValuesList.get());
    // The name passed here becomes the one exempt from the duplicate check, so an edited line may
    // keep its own name. AddInfo passes an empty string.
    form->SetInfoName(name);
    form->SetInfoValue(value);
    if (form->ShowModal() != mrOk)
        return false;
    name = form->InfoName();
    value = form->InfoValue();
    return true;
}

void TfUserValues::AddInfo()
{
    QString name;
    QString value;
    // The tree owns the new row, which goes to the end, so the line is also stored last.
    if (EditLine(name, value))
        new QTreeWidgetItem(lvValues, {name, value});
    UpdateActions();
}

void TfUserValues::EditInfo()
{
    QTreeWidgetItem* row = lvValues->currentItem();
    // With extended selection the current row can be unselected, for instance after a Ctrl+click
    // on it. When several rows are selected, only the current one is edited.
    if (!row || !row->isSelected())
        return;
    QString name = row->text(0);
    QString value = row->text(1);
    if (EditLine(name, value)) {
        // Changes the row in place, so the line keeps its position in the record.
        row->setText(0, name);
        row->setText(1, value);
    }
}

void TfUserValues::RemoveInfo()
{
    // selectedItems returns a separate list, so it stays valid while deleting each item takes it
    // out of the tree.
    qDeleteAll(lvValues->selectedItems());
    UpdateActions();
}

// Wraps each change to the names or values of the working pick lists. Rows and counts are read
// before the change, because refilling the boxes loses the selection, and RestorePickListSelection
// needs the old counts to set against the new ones. The name is then chosen before its values are
// listed, and the value row comes last because it refers to that list.
template <class Change> void TfUserValues::ChangePickLists(Change change)
{
    const TPickListSelection old{lbPickListNames->currentRow(), lbPickListValues->currentRow()};
    const int oldNames = lbPickListNames->count();
    const int oldValues = lbPickListValues->count();
    change();
    FillNames();
    const TPickListSelection restored =
        RestorePickListSelection(old, oldNames, oldValues, FKeyNameValuesList->Count(),
            [this](int name) { return FKeyNameValuesList->getByIndex(name)->GetCount(); });
    lbPickListNames->setCurrentRow(restored.NameIndex);
    // Needed even though choosing a name can trigger NameClick: when the row stays at -1 no signal
    // comes, and the values of a removed list would remain.
    ListValuesOfChosenName();
    lbPickListValues->setCurrentRow(restored.ValueIndex);
    UpdateActions();
}

// Keeps row i of the box equal to index i of FKeyNameValuesList. The handlers use the row number
// directly as an index, so the box must not be sorted or filtered.
void TfUserValues::FillNames()
{
    // Without the blocker, clearing the box could run NameClick in the middle of the refill.
    const QSignalBlocker quiet(lbPickListNames);
    lbPickListNames->clear();
    for (int i = 0; i < FKeyNameValuesList->Count(); ++i)
        lbPickListNames->addItem(FKeyNameValuesList->getByIndex(i)->KeyName());
}

void TfUserValues::ListValuesOfChosenName()
{
    // Blocks the selection signal during the refill, so callers must run UpdateActions themselves
    // afterwards.
    const QSignalBlocker quiet(lbPickListValues);
    lbPickListValues->clear();
    const int name = lbPickListNames->currentRow();
    // Row -1 means no name is chosen: the index is not looked up, the values stay empty and the
    // restrict box is unchecked.
    const TKeyNameValues* list = name >= 0 ? FKeyNameValuesList->getByIndex(name) : nullptr;
    if (list) {
        for (int i = 0; i < list->GetCount(); ++i)
            lbPickListValues->addItem(list->getValue(i));
    }
    cbRestrict->setChecked(list && list->RestrictEntry());
}

// The refilled values have no current row, so the update turns Edit and Remove for values off
// until one is chosen.
void TfUserValues::NameClick()
{
    ListValuesOfChosenName();
    UpdateActions();
}

void TfUserValues::AddName()
{
    QString name;
    if (!InputQuery(QStringLiteral("New Pick List"), NamePrompt, name))
        return;
    name = name.trimmed();
    // A name of blanks only is trimmed to nothing and adds no list.
    if (name.isEmpty())
        return;
    ChangePickLists([&] {
        // The unique_ptr owns the list while its name is set; release then passes the pointer on
        // to FKeyNameValuesList.
        auto list = std::make_unique<TKeyNameValues>();
        list->SetKeyName(name);
        FKeyNameValuesList->Add(list.release());
    });
}

void TfUserValues::EditName()
{
    const int index = lbPickListNames->currentRow();
    if (index < 0)
        return;
    TKeyNameValues& list = *FKeyNameValuesList->getByIndex(index);
    QString name = list.KeyName();
    if (!InputQuery(QStringLiteral("Change Pick List name"), NamePrompt, name))
        return;
    // Only the key name changes, so the list's values and restrict flag stay with it.
    ChangePickLists([&] { list.SetKeyName(name.trimmed()); });
}

void TfUserValues::RemoveName()
{
    const int index = lbPickListNames->currentRow();
    // The index is taken before the change, while the row still matches the list.
    if (index >= 0)
        ChangePickLists([&] { FKeyNameValuesList->Delete(index); });
}

void TfUserValues::AddValue()
{
    const int index = lbPickListNames->currentRow();
    if (index < 0)
        return;
    QString value;
    if (!InputQuery(QStringLiteral("New Pick List Value"), ValuePrompt, value))
        return;
    value = value.trimmed();
    // Blank input is dropped here too, so nothing is added or refilled.
    if (!value.isEmpty())
        ChangePickLists([&] { FKeyNameValuesList->getByIndex(index)->AddValue(value); });
}

void TfUserValues::EditValue()
{
    const int index = lbPickListNames->currentRow();
    const int valueIndex = lbPickListValues->currentRow();
    // Editing needs both a name and one of its values, since the two rows together address the
    // text.
    if (index < 0 || valueIndex < 0)
        return;
    TKeyNameValues& list = *FKeyNameValuesList->getByIndex(index);
    QString value = list.getValue(valueIndex);
    if (!InputQuery(QStringLiteral("Change Pick List Value"), ValuePrompt, value))
        return;
    ChangePickLists([&] { list.setValue(valueIndex, value.trimmed()); });
}

void TfUserValues::RemoveValue()
{
    const int index = lbPickListNames->currentRow();
    const int valueIndex = lbPickListValues->currentRow();
    if (index >= 0 && valueIndex >= 0)
        ChangePickLists([&] { FKeyNameValuesList->getByIndex(index)->DeleteValue(valueIndex); });
}

void TfUserValues::RestrictClick()
{
    const int index = lbPickListNames->currentRow();
    // Changes the working copy at once. The boxes show nothing that depends on the flag, so no
    // refill is needed, and the options receive it only on OK.
    if (index >= 0)
        FKeyNameValuesList->getByIndex(index)->SetRestrictEntry(cbRestrict->isChecked());
}

// Matches the buttons to the selection. With a name but no value chosen, Add for values and the
// restrict box are enabled while Edit and Remove for values are not; without a name all of these
// are off.
void TfUserValues::UpdateActions()
{
    const bool row = !lvValues->selectedItems().isEmpty();
    bEditInfo->setEnabled(row);
    bRemoveInfo->setEnabled(row);
    const bool name = lbPickListNames->currentRow() >= 0;
    const bool value = name && lbPickListValues->currentRow() >= 0;
    bEditName->setEnabled(name);
    bRemoveName->setEnabled(name);
    bAddValue->setEnabled(name);
    cbRestrict->setEnabled(name);
    bEditValue->setEnabled(value);
    bRemoveValue->setEnabled(value);
}

bool EditSupplementalInformation(TSpirometryRecordContainer& record)
{
    TFormLease<TfUserValues> form;
    // Must follow the lease, because initialise resets the record pointer to null.
    form->SetSerialSpirometryRecord(&record);
    return form->ShowModal() == mrOk;
}
