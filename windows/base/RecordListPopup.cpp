/*
 * Fills a frameless popup with a row per open record at showing time and reports the one picked.
 * FCurrentPatient carries the record in both directions: the caller sets it before showing, and
 * the closing paths replace or clear it. Rows hold bare container pointers, matched by address, so
 * the list is rebuilt on showing instead of being kept. Mouse, key and focus events reach the
 * choice through the event filter.
 */
#include "windows/base/RecordListPopup.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskListBox.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The record an item stands for.
TSpirometryRecordContainer* ItemRecord(const QListWidgetItem* item)
{
    return item ? static_cast<TSpirometryRecordContainer*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

Tfrecordlist::Tfrecordlist(QWidget* parent)
    : TVaskForm(parent)
    , patients(new TVaskListBox(this))
    , Button1(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    Button1->hide();
    ConnectGuarded(Button1, &QPushButton::clicked, this, &QDialog::reject);
    patients->setUniformItemSizes(true);
    patients->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    patients->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(patients);
    ConnectGuarded(patients, &QListWidget::itemDoubleClicked, this, &Tfrecordlist::ChooseSelected);
    patients->viewport()->installEventFilter(this);
    patients->installEventFilter(this);
}

void Tfrecordlist::initialise()
{
    FCurrentPatient = nullptr;
    // Drops the listeners of RecordChosen only; connections made in the constructor stay.
    disconnect(this, &Tfrecordlist::RecordChosen, nullptr, nullptr);
    FChoosing = false;
}

void Tfrecordlist::FillList()
{
    patients->clear();
    QListWidgetItem* selected = nullptr;
    if (HasFileController()) {
        const TSpirometryRecordListReadOnly& records = FileController().AllRecords();
        for (int i = 0; i < records.Count(); ++i) {
            const TSpirometryRecordReadOnly& record = records.getSpirometryRecordReadOnly(i);
            auto* item = new QListWidgetItem(record.Description(), patients);
            item->setSizeHint(QSize(0, ItemHeight));
            item->setData(Qt::UserRole, QVariant::fromValue<void*>(&record.Container()));
            if (&record.Container() == FCurrentPatient)
                selected = item;
        }
    }
    // The 4 pixels are the layout's top and bottom margins. Ten records give 10 * 13 + 4 = 134;
    // nineteen would give 251 and are held at 240, and the list scrolls.
    setFixedHeight(std::min(patients->count() * ItemHeight + 4, MaxHeight));
    if (selected) {
        patients->setCurrentItem(selected);
        patients->scrollToItem(selected, QAbstractItemView::PositionAtTop);
    }
}

void Tfrecordlist::showEvent(QShowEvent* event)
{
    FillList();
    TVaskForm::showEvent(event);
    patients->setFocus();
}

void Tfrecordlist::ChooseSelected()
{
    // Hiding can take away activation or focus, which leads to Dismiss; the flag keeps it from
    // clearing the choice while listeners run.
    FChoosing = true;
    hide();
    FCurrentPatient = ItemRecord(patients->currentItem());
    // With no current row nothing is emitted, yet the popup still closes as accepted.
    if (FCurrentPatient)
        emit RecordChosen(*FCurrentPatient);
    FChoosing = false;
    done(QDialog::Accepted);
}

void Tfrecordlist::Dismiss()
{
    if (FChoosing || !isVisible())
        return;
    // The result here is Accepted too, so a cleared CurrentRecord is what tells a dismissal from a
    // choice.
    FCurrentPatient = nullptr;
    done(QDialog::Accepted);
}

bool Tfrecordlist::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        Dismiss();
    return TVaskForm::event(event);
}

bool Tfrecordlist::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events go to the viewport, keys and focus to the list itself, hence the two filters. A
    // release below the last row finds no item and passes on.
    if (watched == patients->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && patients->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        ChooseSelected();
        return true;
    }
    if (watched == patients && event->type() == QEvent::FocusOut)
        Dismiss();
    if (watched == patients && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Without this the preselected record would still read as chosen after Escape.
        FCurrentPatient = nullptr;
        reject();
        return true;
    }
    return TVaskForm::eventFilter(watched, event);
}
