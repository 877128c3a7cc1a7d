#include "windows/entry/ViewComments.h"

#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "windows/base/HelpPages.h"
#include "windows/entry/CommentEditing.h"
#include "windows/entry/CommentRules.h"
#include "windows/entry/EnterCommentsForDateRange.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum TColumn { colDates, colExcluded, colDeleted, colUserName, colComments };

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

// A comment's text on one line of the list.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace

TfViewComments::TfViewComments(QWidget* parent)
    : TfCurrentSerialSpirometryRecordMDI(parent)
    , gbComments(new QGroupBox(QStringLiteral("Exclusions / Comments")))
    , lvComments(new QTreeWidget(gbComments))
    , rbCurrent(new QRadioButton(QStringLiteral("Current"), gbComments))
    , rbPaperTrail(new QRadioButton(QStringLiteral("Deleted"), gbComments))
    , rbAll(new QRadioButton(QStringLiteral("All"), gbComments))
    , gbDetails(new QGroupBox(QStringLiteral("Details")))
    , edtStart(ReadOnlyField(gbDetails))
    , edtEnd(ReadOnlyField(gbDetails))
    , edtExcluded(ReadOnlyField(gbDetails))
    , edtDeleted(ReadOnlyField(gbDetails))
    , edtUserName(ReadOnlyField(gbDetails))
    , mComment(new TVaskMemo(gbDetails))
    , bEdit(new QPushButton(QStringLiteral("&Edit"), gbDetails))
    , bDelete(new QPushButton(QStringLiteral("Delete"), gbDetails))
    , bRestore(new QPushButton(QStringLiteral("Restore"), gbDetails))
{
    setWindowTitle(QStringLiteral("Exclusions and Comments"));
    SetHelpUrl(HelpPages::CommentsWindow());
    resize(640, 480);

    lvComments->setRootIsDecorated(false);
    lvComments->setSelectionMode(QAbstractItemView::SingleSelection);
    lvComments->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvComments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvComments->setHeaderLabels({QStringLiteral("Dates"), QStringLiteral("Excluded"),
        QStringLiteral("Deleted"), QStringLiteral("User Name"), QStringLiteral("Comments")});
    const int widths[] = {145, 60, 55, 80, 142};
    for (int column = colDates; column <= colComments; ++column)
        lvComments->setColumnWidth(column, widths[column]);
    rbCurrent->setChecked(true);
    mComment->setReadOnly(true);

    auto* radios = new QHBoxLayout;
    radios->addStretch(1);
    radios->addWidget(rbCurrent);
    radios->addWidget(rbPaperTrail);
    radios->addWidget(rbAll);
    radios->addStretch(1);
    auto* list = new QVBoxLayout(gbComments);
    list->addWidget(lvComments, 1);
    list->addLayout(radios);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start of date / time range "), edtStart);
    fields->addRow(QStringLiteral("End of date / time range"), edtEnd);
    fields->addRow(QStringLiteral("Readings excluded between these dates?"), edtExcluded);
    fields->addRow(QStringLiteral("Current comment or deleted?"), edtDeleted);
    fields->addRow(QStringLiteral("User name of person entering comment"), edtUserName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bEdit);
    buttons->addWidget(bDelete);
    buttons->addWidget(bRestore);
    auto* details = new QVBoxLayout(gbDetails);
    details->addLayout(fields);
    details->addWidget(mComment);
    details->addLayout(buttons);
    mComment->setMaximumHeight(80);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(gbComments, 1);
    layout->addWidget(gbDetails);
    setCentralWidget(client);

    const auto guarded = [this](void (TfViewComments::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    for (QRadioButton* radio : {rbCurrent, rbPaperTrail, rbAll})
        connect(radio, &QRadioButton::clicked, this, guarded(&TfViewComments::FillList));
    connect(lvComments, &QTreeWidget::itemSelectionChanged, this, guarded(&TfViewComments::ShowSelected));
    connect(bEdit, &QPushButton::clicked, this, guarded(&TfViewComments::EditClick));
    connect(bDelete, &QPushButton::clicked, this, guarded(&TfViewComments::DeleteClick));
    connect(bRestore, &QPushButton::clicked, this, guarded(&TfViewComments::RestoreClick));
    FillList();
}

void TfViewComments::RecordChanged(TRecordChangeType ChangeType)
{
    TfCurrentSerialSpirometryRecordMDI::RecordChanged(ChangeType);
    if (ChangeType == cComment || ChangeType == cBatch)
        FillList();
}

void TfViewComments::FillList()
{
    const QSignalBlocker quiet(lvComments);
    lvComments->clear();
    if (SerialSpirometryRecord()) {
        const TTarvoCommentListReadOnly& comments = RecordL().AllComments();
        for (int i = 0; i < comments.Count(); ++i) {
            const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
            if ((rbCurrent->isChecked() && comment.Deleted())
                || (rbPaperTrail->isChecked() && !comment.Deleted()))
                continue;
            auto* row = new QTreeWidgetItem(lvComments);
            row->setText(colDates, CommentDateRangeText(comment.StartDate(), comment.EndDate()));
            row->setText(colExcluded, YesNo(comment.ExcludeReadings()));
            row->setText(colDeleted, YesNo(comment.Deleted()));
            row->setText(colUserName, comment.UserName());
            row->setText(colComments, OneLine(comment.Comment()));
            row->setData(colDates, Qt::UserRole, i);
        }
    }
    const QFontMetrics metrics(lvComments->font());
    for (int column : {colDates, colUserName, colComments}) {
        int widest = 0;
        for (int i = 0; i < lvComments->topLevelItemCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(lvComments->topLevelItem(i)->text(column)));
        if (widest > 0)
            lvComments->setColumnWidth(column, widest + 30);
    }
    if (lvComments->topLevelItemCount() > 0)
        lvComments->setCurrentItem(lvComments->topLevelItem(0));
    ShowSelected();
}

int TfViewComments::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> chosen = lvComments->selectedItems();
    if (chosen.isEmpty() || !SerialSpirometryRecord())
        return -1;
    return chosen.first()->data(colDates, Qt::UserRole).toInt();
}

void TfViewComments::ClearDetails()
{
    for (QLineEdit* field : {edtStart, edtEnd, edtExcluded, edtDeleted, edtUserName})
        field->clear();
    mComment->clear();
    for (QPushButton* button : {bEdit, bDelete, bRestore})
        button->setEnabled(false);
}

void TfViewComments::ShowSelected()
{
    const int index = SelectedIndex();
    if (index < 0) {
        ClearDetails();
        return;
    }
    const TTarvoCommentReadOnly& comment = RecordL().AllComments().getCommentReadOnly(index);
    edtStart->setText(DateTimeToDMYString(comment.StartDate()));
    edtEnd->setText(DateTimeToDMYString(comment.EndDate()));
    edtExcluded->setText(YesNo(comment.ExcludeReadings()));
    edtDeleted->setText(comment.Deleted() ? QStringLiteral("Paper Trail") : QStringLiteral("Current"));
    edtUserName->setText(comment.UserName());
    SetMemoText(*mComment, comment.Comment());
    const bool editable = !RecordL().IsReadOnly();
    bEdit->setEnabled(editable && !comment.Deleted());
    bDelete->setEnabled(editable && !comment.Deleted());
    bRestore->setEnabled(editable && comment.Deleted());
}

void TfViewComments::EditClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    EditTarvoComment(*SerialSpirometryRecord(), *RecordE().AllComments().getComment(index));
}

void TfViewComments::DeleteClick()
{
    SetSelectedDeleted(true);
}

void TfViewComments::RestoreClick()
{
    SetSelectedDeleted(false);
}

void TfViewComments::SetSelectedDeleted(bool deleted)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    RecordE().AllComments().getComment(index)->EditableItem().SetDeleted(deleted);
    FillList();
}
