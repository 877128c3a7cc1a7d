#include "windows/reports/ViewOpinions.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/CommentEditing.h"
#include "windows/entry/CommentRules.h"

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

enum TColumn { colUserName, colScore, colOpinion, colDate, colDeleted };

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

TfViewOpinions::TfViewOpinions(QWidget* parent)
    : TfCurrentSerialSpirometryRecordMDI(parent)
    , gbOpinions(new QGroupBox(QStringLiteral("Exclusions / Comments")))
    , lvOpinions(new QTreeWidget(gbOpinions))
    , rbCurrent(new QRadioButton(QStringLiteral("Current"), gbOpinions))
    , rbPaperTrail(new QRadioButton(QStringLiteral("Deleted"), gbOpinions))
    , rbAll(new QRadioButton(QStringLiteral("All"), gbOpinions))
    , gbDetails(new QGroupBox(QStringLiteral("Details")))
    , edtDate(ReadOnlyField(gbDetails))
    , edtDeleted(ReadOnlyField(gbDetails))
    , edtUserName(ReadOnlyField(gbDetails))
    , edtScore(ReadOnlyField(gbDetails))
    , mOpinion(new TVaskMemo(gbDetails))
    , btnEdit(new QPushButton(QStringLiteral("&Edit"), gbDetails))
    , btnDelete(new QPushButton(QStringLiteral("Delete"), gbDetails))
    , btnRestore(new QPushButton(QStringLiteral("Restore"), gbDetails))
{
    setWindowTitle(QStringLiteral("Opinions"));

    lvOpinions->setRootIsDecorated(false);
    lvOpinions->setSelectionMode(QAbstractItemView::SingleSelection);
    lvOpinions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOpinions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvOpinions->setHeaderLabels({QStringLiteral("User Name"), QStringLiteral("Score"),
        QStringLiteral("Opinion"), QStringLiteral("Date"), QStringLiteral("Deleted")});
    const int widths[] = {100, 120, 300, 145, 55};
    for (int column = colUserName; column <= colDeleted; ++column)
        lvOpinions->setColumnWidth(column, widths[column]);
    rbCurrent->setChecked(true);
    mOpinion->setReadOnly(true);

    auto* radios = new QHBoxLayout;
    radios->addStretch(1);
    radios->addWidget(rbCurrent);
    radios->addWidget(rbPaperTrail);
    radios->addWidget(rbAll);
    radios->addStretch(1);
    auto* list = new QVBoxLayout(gbOpinions);
    list->addWidget(lvOpinions, 1);
    list->addLayout(radios);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Date / Time opinion entered"), edtDate);
    fields->addRow(QStringLiteral("Current comment or deleted?"), edtDeleted);
    fields->addRow(QStringLiteral("User name of person entering comment"), edtUserName);
    fields->addRow(QStringLiteral("Score"), edtScore);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRestore);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* details = new QVBoxLayout(gbDetails);
    details->addLayout(top);
    details->addWidget(mOpinion);
    mOpinion->setMaximumHeight(80);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(gbOpinions, 1);
    layout->addWidget(gbDetails);
    setCentralWidget(client);

    const auto guarded = [this](void (TfViewOpinions::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    for (QRadioButton* radio : {rbCurrent, rbPaperTrail, rbAll})
        connect(radio, &QRadioButton::clicked, this, guarded(&TfViewOpinions::FillList));
    connect(lvOpinions, &QTreeWidget::itemSelectionChanged, this, guarded(&TfViewOpinions::ShowSelected));
    connect(btnEdit, &QPushButton::clicked, this, guarded(&TfViewOpinions::EditClick));
    connect(btnDelete, &QPushButton::clicked, this, guarded(&TfViewOpinions::DeleteClick));
    connect(btnRestore, &QPushButton::clicked, this, guarded(&TfViewOpinions::RestoreClick));
    FillList();
}

void TfViewOpinions::showEvent(QShowEvent* event)
{
    TfCurrentSerialSpirometryRecordMDI::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // The client area starts at 640 by 480.
    resize(size() - centralWidget()->size() + QSize(640, 480));
}

void TfViewOpinions::RecordChanged(TRecordChangeType ChangeType)
{
    TfCurrentSerialSpirometryRecordMDI::RecordChanged(ChangeType);
    if (ChangeType == cComment || ChangeType == cBatch)
        FillList();
}

void TfViewOpinions::FillList()
{
    const QSignalBlocker quiet(lvOpinions);
    lvOpinions->clear();
    if (SerialSpirometryRecord()) {
        const TTarvoOpinionListReadOnly& opinions = RecordL().AllOpinions();
        for (int i = 0; i < opinions.Count(); ++i) {
            const TTarvoOpinionReadOnly& opinion = opinions.getOpinionReadOnly(i);
            if ((rbCurrent->isChecked() && opinion.Deleted())
                || (rbPaperTrail->isChecked() && !opinion.Deleted()))
                continue;
            auto* row = new QTreeWidgetItem(lvOpinions);
            row->setText(colUserName, opinion.UserName());
            row->setText(colScore, opinion.ExpertScoreDescription());
            row->setText(colOpinion, opinion.Opinion());
            row->setText(colDate,
                DateToText(opinion.DT(), true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy")));
            row->setText(colDeleted, opinion.Deleted() ? QStringLiteral("Yes") : QStringLiteral("No"));
            row->setData(colUserName, Qt::UserRole, i);
        }
    }
    // Measured columns: their widest text and 30 pixels.
    const QFontMetrics metrics(lvOpinions->font());
    for (int column : {colUserName, colOpinion, colDate}) {
        int widest = 0;
        for (int i = 0; i < lvOpinions->topLevelItemCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(lvOpinions->topLevelItem(i)->text(column)));
        if (widest > 0)
            lvOpinions->setColumnWidth(column, widest + 30);
    }
    if (lvOpinions->topLevelItemCount() > 0)
        lvOpinions->setCurrentItem(lvOpinions->topLevelItem(0));
    ShowSelected();
}

int TfViewOpinions::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> chosen = lvOpinions->selectedItems();
    if (chosen.isEmpty() || !SerialSpirometryRecord())
        return -1;
    return chosen.first()->data(colUserName, Qt::UserRole).toInt();
}

void TfViewOpinions::ClearDetails()
{
    for (QLineEdit* field : {edtDate, edtDeleted, edtUserName, edtScore})
        field->clear();
    mOpinion->clear();
    for (QPushButton* button : {btnEdit, btnDelete, btnRestore})
        button->setEnabled(false);
}

void TfViewOpinions::ShowSelected()
{
    const int index = SelectedIndex();
    if (index < 0) {
        ClearDetails();
        return;
    }
    const TTarvoOpinionReadOnly& opinion = RecordL().AllOpinions().getOpinionReadOnly(index);
    edtDate->setText(DateTimeToDMYString(opinion.DT()));
    edtDeleted->setText(opinion.Deleted() ? QStringLiteral("Paper Trail") : QStringLiteral("Current"));
    edtUserName->setText(opinion.UserName());
    edtScore->setText(opinion.ExpertScoreDescription());
    SetMemoText(*mOpinion, opinion.Opinion());
    const bool editable = !RecordL().IsReadOnly();
    btnEdit->setEnabled(editable && !opinion.Deleted());
    btnDelete->setEnabled(editable && !opinion.Deleted());
    btnRestore->setEnabled(editable && opinion.Deleted());
}

void TfViewOpinions::EditClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    EditOpinion(*SerialSpirometryRecord(), *RecordE().AllOpinions().getOpinion(index));
}

void TfViewOpinions::DeleteClick()
{
    SetSelectedDeleted(true);
}

void TfViewOpinions::RestoreClick()
{
    SetSelectedDeleted(false);
}

void TfViewOpinions::SetSelectedDeleted(bool deleted)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    RecordE().AllOpinions().getOpinion(index)->EditableItem().SetDeleted(deleted);
    FillList();
}
