/*
 * Implements a list box, a check list box and a search edit that can be tied to the first. A left
 * press or a key goes through the Qt base class, then Click() emits Clicked and has the tied edit
 * show the current item. Typing in the edit works the other way, through a prefix search to
 * ForceItemIndex, which raises no click, so the two do not chase each other. The tie takes two
 * calls: SetEditForList on the list and SetListBox on the edit. Both list boxes keep an object
 * with each added item and share the switch to word-wrapped drawing.
 */
#include "foundation/ui/VaskListBox.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/ui/WrappedItemDelegate.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace {

// Swaps the delegate and lays the items out again, because item heights depend on the delegate
// that draws them.
void UseWrappedItems(QListWidget& list, bool on)
{
    QAbstractItemDelegate* previous = list.itemDelegate();
    if (on) {
        // The width is passed as a function, so it can be read when needed rather than fixed now;
        // Adjust makes the view lay its items out again when it is resized.
        list.setItemDelegate(new TWrappedItemDelegate([&list] { return list.viewport()->width(); }, &list));
        list.setResizeMode(QListView::Adjust);
    } else {
        list.setItemDelegate(new QStyledItemDelegate(&list));
    }
    // setItemDelegate neither owns nor deletes delegates, so the replaced one is freed here, but
    // only if it is the list's child; one owned elsewhere is left alone.
    if (previous && previous->parent() == &list)
        previous->deleteLater();
    list.setUniformItemSizes(false);
    list.doItemsLayout();
}

} // namespace

// ---------------------------------------------------------------- TVaskListBox

TVaskListBox::TVaskListBox(QWidget* parent)
    : QListWidget(parent)
{ }

void TVaskListBox::SetAutoChangeHint(bool value)
{
    FAutoChangeHint = value;
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not update the hint for a hovering mouse.
    viewport()->setMouseTracking(value);
}

void TVaskListBox::SetMultiline(bool value)
{
    if (value == FMultiline)
        return;
    FMultiline = value;
    UseWrappedItems(*this, value);
}

void TVaskListBox::AddItem(const QString& text, TObject* object)
{
    auto* entry = new QListWidgetItem(text, this);
    SetItemObject(entry, object);
}

void TVaskListBox::CopySelected(PlatformStringList& strings) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            strings.Add(item(row)->text());
}

void TVaskListBox::CopySelectedWithObjects(PlatformStringList& strings) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            strings.AddObject(item(row)->text(), Objects(row));
}

int TVaskListBox::IndexOfObjectValue(const TObjectPredicate& accepts) const
{
    return IndexOfItemObject(*this, accepts);
}

TObject* TVaskListBox::CurrentObject() const
{
    return ItemObject(currentItem());
}

QString TVaskListBox::CurrentItem() const
{
    const QListWidgetItem* current = currentItem();
    return current ? current->text() : QString();
}

void TVaskListBox::ForceItemIndex(int index)
{
    setCurrentRow(index);
}

// Compares the text's width on one line with the visible part of the item. An index without an
// item counts as fitting, so it never calls for a hint.
bool TVaskListBox::GetTextFits(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry)
        return true;
    const QRect shown = visualItemRect(entry);
    // An item may reach past the viewport, so its right edge is cut there: with an item from 0 to
    // 149 in a viewport 100 wide, room is min(149, 99) - 0 + 1 = 100, and a text of 120 does not
    // fit.
    const int room = std::min(shown.right(), viewport()->width() - 1) - shown.left() + 1;
    return fontMetrics().horizontalAdvance(entry->text()) <= room;
}

int TVaskListBox::FirstSelected() const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            return row;
    return -1;
}

// The edit reads the text back from its own ListBox(), so it throws here if SetListBox was not
// called on it.
void TVaskListBox::Click()
{
    emit Clicked();
    if (FEditForList)
        FEditForList->SyncWithListBox();
}

int TVaskListBox::RowAt(const QPoint& position) const
{
    return indexAt(position).row();
}

void TVaskListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    FPressedRow = RowAt(at);
    if (event->button() == Qt::LeftButton)
        FLeft = {true, at};
    else if (event->button() == Qt::RightButton)
        FRight = {true, at};
    // The base class moves the current item, so it must run before Click(), which would otherwise
    // pass the previous item to the edit.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && FPressedRow >= 0)
        Click();
}

void TVaskListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (FAutoChangeHint) {
        const int row = RowAt(at);
        setToolTip(row >= 0 && !GetTextFits(row) ? item(row)->text() : QString());
    }
    const auto startDragBeyondThreshold = [&](TButtonDown& side, void (TVaskListBox::*startDrag)()) {
        if (!side.Down)
            return;
        const QPoint moved = at - side.At;
        // The distance must exceed the threshold: at 5, a move by (3, 2) starts nothing and one by
        // (3, 3) starts the drag. At the default of 0 a single pixel is enough.
        if (std::abs(moved.x()) + std::abs(moved.y()) > FDragThreshold) {
            // Clearing Down allows one drag per press, and dropping the pressed row keeps the
            // release that ends the drag from counting as an item click.
            side.Down = false;
            emit(this->*startDrag)();
            FPressedRow = -1;
        }
    };
    startDragBeyondThreshold(FLeft, &TVaskListBox::LeftDragStarted);
    startDragBeyondThreshold(FRight, &TVaskListBox::RightDragStarted);
    QListWidget::mouseMoveEvent(event);
}

void TVaskListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    const bool sameItem = row >= 0 && row == FPressedRow;
    if (event->button() == Qt::LeftButton) {
        FLeft.Down = false;
        if (sameItem)
            emit LeftItemClicked();
    } else if (event->button() == Qt::RightButton) {
        FRight.Down = false;
        if (sameItem)
            emit RightItemClicked();
    }
    QListWidget::mouseReleaseEvent(event);
}

void TVaskListBox::keyPressEvent(QKeyEvent* event)
{
    // Comparing the row around the base call catches whatever key moved the current item, without
    // a list of navigation keys; a key that leaves it in place raises no click.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        Click();
}

void TVaskListBox::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Delete)
        emit DeletePressed();
}

bool TVaskListBox::viewportEvent(QEvent* event)
{
    // Shows the list's own tool tip, kept current by mouseMoveEvent; the base class would ask the
    // item for its tool tip instead.
    if (event->type() == QEvent::ToolTip && FAutoChangeHint) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
        return true;
    }
    return QListWidget::viewportEvent(event);
}

// ----------------------------------------------------------- TVaskCheckListBox

TVaskCheckListBox::TVaskCheckListBox(QWidget* parent)
    : QListWidget(parent)
{ }

void TVaskCheckListBox::SetMultiline(bool value)
{
    if (value == FMultiline)
        return;
    FMultiline = value;
    UseWrappedItems(*this, value);
}

void TVaskCheckListBox::AddItem(const QString& text, TObject* object)
{
    auto* entry = new QListWidgetItem(text, this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    SetItemObject(entry, object);
}

bool TVaskCheckListBox::Checked(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry)
        throw ERangeError();
    return entry->checkState() == Qt::Checked;
}

void TVaskCheckListBox::SetChecked(int index, bool checked)
{
    QListWidgetItem* entry = item(index);
    if (!entry)
        throw ERangeError();
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

const PlatformStringList& TVaskCheckListBox::CheckedItems()
{
    // The same list is refilled, so a reference kept from an earlier call shows the new contents.
    FCheckedItems.Clear();
    for (int row = 0; row < count(); ++row)
        if (Checked(row))
            FCheckedItems.AddObject(item(row)->text(), Objects(row));
    return FCheckedItems;
}

int TVaskCheckListBox::IndexOfObjectValue(const TObjectPredicate& accepts) const
{
    return IndexOfItemObject(*this, accepts);
}

bool TVaskCheckListBox::AnySelected() const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            return true;
    return false;
}

void TVaskCheckListBox::DeSelectAll()
{
    for (int row = 0; row < count(); ++row)
        SetChecked(row, false);
}

// ---------------------------------------------------------------- TEditForList

TEditForList::TEditForList(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TEditForList::TextChanged);
}

TVaskListBox& TEditForList::RequireListBox() const
{
    if (!FListBox)
        throw Exception(QStringLiteral("ListBox has not been assigned"));
    return *FListBox;
}

// Compares as many leading characters of each item as the text has. An empty text therefore
// matches row 0 of any list that has items.
int TEditForList::MatchingItemIndex(const QString& text) const
{
    const TVaskListBox& list = RequireListBox();
    for (int row = 0; row < list.count(); ++row)
        if (SameText(list.item(row)->text().left(text.size()), text))
            return row;
    return -1;
}

void TEditForList::SelectMatchingInList()
{
    TVaskListBox& list = RequireListBox();
    const int row = MatchingItemIndex(text());
    if (row < 0)
        list.clearSelection();
    // A row of -1 is passed on as well, which leaves the list without a current item.
    list.ForceItemIndex(row);
}

bool TEditForList::IsTextInList() const
{
    const TVaskListBox& list = RequireListBox();
    for (int row = 0; row < list.count(); ++row)
        if (AnsiSameText(list.item(row)->text(), text()))
            return true;
    return false;
}

void TEditForList::SyncWithListBox()
{
    TVaskListBox& list = RequireListBox();
    // setText emits textChanged at once, and the search it starts could move the selection: with
    // "Anna" above "Ann", picking "Ann" would jump to "Anna", the first item with that prefix.
    const QScopedValueRollback noSearch(FNoUpdates, true);
    setText(list.CurrentItem());
}

void TEditForList::TextChanged(const QString&)
{
    // Typing without a list box is allowed and does nothing, while the public search methods throw
    // in that case.
    if (FNoUpdates || !FListBox)
        return;
    SelectMatchingInList();
}
