/*
 * Shows the entries of a record as rows and turns clicks on them into calls of the virtual methods
 * a descendant supplies. FillList rebuilds the rows from EntryCount, EntryDeleted and EntryTexts
 * and ends in ShowSelected, which passes the chosen entry to ShowEntry and sets the buttons. The
 * buttons go the other way: SelectedIndex turns the chosen row back into an entry index for
 * EditEntry or SetEntryDeleted. A descendant adds its fields first and then calls Start, which
 * makes the connections and the first filling.
 */
#include "windows/base/PaperTrailListMDI.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "record/SpirometryRecord.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The width a measured column gets beyond its widest text.
constexpr int ColumnRoom = 30;

} // namespace

// Builds the controls only; nothing is connected or listed yet, because the entry methods are
// still pure virtual while this constructor runs. The two group boxes and FFields are made without
// a parent and get their owner when they are put into the layouts below.
TfPaperTrailListMDI::TfPaperTrailListMDI(
    const QString& ListCaption, const std::vector<TColumn>& Columns, QWidget* parent)
    : TfCurrentSerialSpirometryRecordMDI(parent)
    , gbList(new QGroupBox(ListCaption))
    , lvList(new QTreeWidget(gbList))
    , rbCurrent(new QRadioButton(QStringLiteral("Current"), gbList))
    , rbPaperTrail(new QRadioButton(QStringLiteral("Deleted"), gbList))
    , rbAll(new QRadioButton(QStringLiteral("All"), gbList))
    , gbDetails(new QGroupBox(QStringLiteral("Details")))
    , mText(new TVaskMemo(gbDetails))
    , bEdit(new QPushButton(QStringLiteral("&Edit"), gbDetails))
    , bDelete(new QPushButton(QStringLiteral("Delete"), gbDetails))
    , bRestore(new QPushButton(QStringLiteral("Restore"), gbDetails))
    , FColumns(Columns)
    , FFields(new QFormLayout)
{
    lvList->setRootIsDecorated(false);
    lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList captions;
    for (const TColumn& column : FColumns)
        captions << column.Caption;
    lvList->setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(FColumns.size()); ++i)
        lvList->setColumnWidth(i, FColumns[static_cast<size_t>(i)].Width);
    rbCurrent->setChecked(true);
    mText->setReadOnly(true);
    mText->setMaximumHeight(80);

    auto* radios = new QHBoxLayout;
    radios->addStretch(1);
    radios->addWidget(rbCurrent);
    radios->addWidget(rbPaperTrail);
    radios->addWidget(rbAll);
    radios->addStretch(1);
    auto* list = new QVBoxLayout(gbList);
    list->addWidget(lvList, 1);
    list->addLayout(radios);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(bEdit);
    buttons->addWidget(bDelete);
    buttons->addWidget(bRestore);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(FFields, 1);
    top->addLayout(buttons);
    auto* details = new QVBoxLayout(gbDetails);
    details->addLayout(top);
    details->addWidget(mText);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(gbList, 1);
    layout->addWidget(gbDetails);
    setCentralWidget(client);
}

// Besides adding the row, this notes the field in FFieldEdits, so that ClearDetails can empty it
// without knowing the descendant's fields.
QLineEdit* TfPaperTrailListMDI::AddField(const QString& Label)
{
    auto* field = new QLineEdit(gbDetails);
    field->setReadOnly(true);
    FFields->addRow(Label, field);
    FFieldEdits.push_back(field);
    return field;
}

void TfPaperTrailListMDI::Start()
{
    // Wraps a handler so that it runs inside RunGuarded; the checked flag of the clicked signals
    // is dropped on the way.
    const auto guarded = [this](void (TfPaperTrailListMDI::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    for (QRadioButton* radio : {rbCurrent, rbPaperTrail, rbAll})
        ConnectGuarded(radio, &QRadioButton::clicked, this, guarded(&TfPaperTrailListMDI::FillList));
    ConnectGuarded(
        lvList, &QTreeWidget::itemSelectionChanged, this, guarded(&TfPaperTrailListMDI::ShowSelected));
    ConnectGuarded(bEdit, &QPushButton::clicked, this, guarded(&TfPaperTrailListMDI::EditClick));
    ConnectGuarded(bDelete, &QPushButton::clicked, this, guarded(&TfPaperTrailListMDI::DeleteClick));
    ConnectGuarded(bRestore, &QPushButton::clicked, this, guarded(&TfPaperTrailListMDI::RestoreClick));
    FillList();
}

void TfPaperTrailListMDI::RecordChanged(TRecordChangeType ChangeType)
{
    TfCurrentSerialSpirometryRecordMDI::RecordChanged(ChangeType);
    if (ChangeType == cComment || ChangeType == cBatch)
        FillList();
}

void TfPaperTrailListMDI::FillList()
{
    // Choosing the first row below would otherwise run ShowSelected through itemSelectionChanged.
    // With the signals held back, the details are set once, by the call at the end, which also
    // clears them when the list stays empty.
    const QSignalBlocker quiet(lvList);
    lvList->clear();
    if (SerialSpirometryRecord()) {
        for (int i = 0; i < EntryCount(); ++i) {
            const bool deleted = EntryDeleted(i);
            // With "All" checked neither half holds, so every entry gets a row.
            if ((rbCurrent->isChecked() && deleted) || (rbPaperTrail->isChecked() && !deleted))
                continue;
            auto* row = new QTreeWidgetItem(lvList, EntryTexts(i));
            // Row numbers and entry indexes part as soon as an entry is skipped. With entries 0
            // and 2 current and 1 deleted, "Current" shows two rows, and the second must answer 2,
            // not 1.
            row->setData(0, Qt::UserRole, i);
        }
    }
    const QFontMetrics metrics(lvList->font());
    for (int column = 0; column < static_cast<int>(FColumns.size()); ++column) {
        if (!FColumns[static_cast<size_t>(column)].Measured)
            continue;
        // Only the row texts are measured, not the caption. A widest text of 120 pixels gives a
        // column of 150; if there are no rows or all texts are empty, the column keeps its width.
        int widest = 0;
        for (int i = 0; i < lvList->topLevelItemCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(lvList->topLevelItem(i)->text(column)));
        if (widest > 0)
            lvList->setColumnWidth(column, widest + ColumnRoom);
    }
    if (lvList->topLevelItemCount() > 0)
        lvList->setCurrentItem(lvList->topLevelItem(0));
    ShowSelected();
}

int TfPaperTrailListMDI::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> chosen = lvList->selectedItems();
    // Without a bound record the answer is -1 even if a row is still chosen, so callers may use
    // the record after a check for a negative index.
    if (chosen.isEmpty() || !SerialSpirometryRecord())
        return -1;
    return chosen.first()->data(0, Qt::UserRole).toInt();
}

void TfPaperTrailListMDI::ClearDetails()
{
    for (QLineEdit* field : FFieldEdits)
        field->clear();
    mText->clear();
    for (QPushButton* button : {bEdit, bDelete, bRestore})
        button->setEnabled(false);
}

void TfPaperTrailListMDI::ShowSelected()
{
    const int index = SelectedIndex();
    if (index < 0) {
        ClearDetails();
        return;
    }
    // Past the check above a record is bound, which RecordL and the entry methods rely on.
    ShowEntry(index);
    const bool editable = !RecordL().IsReadOnly();
    const bool deleted = EntryDeleted(index);
    bEdit->setEnabled(editable && !deleted);
    bDelete->setEnabled(editable && !deleted);
    bRestore->setEnabled(editable && deleted);
}

void TfPaperTrailListMDI::EditClick()
{
    const int index = SelectedIndex();
    // Nothing is filled again here, unlike after a delete or restore; the list follows when
    // RecordChanged or the descendant calls FillList.
    if (index >= 0)
        EditEntry(index);
}

void TfPaperTrailListMDI::DeleteClick()
{
    SetSelectedDeleted(true);
}

void TfPaperTrailListMDI::RestoreClick()
{
    SetSelectedDeleted(false);
}

void TfPaperTrailListMDI::SetSelectedDeleted(bool Deleted)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    SetEntryDeleted(index, Deleted);
    // The entry may no longer fit the chosen filter, as when it is deleted under "Current". The
    // refill drops its row and chooses the first one, so the index must not be used after this.
    FillList();
}
