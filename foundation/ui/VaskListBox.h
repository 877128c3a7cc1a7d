#pragma once

#include "foundation/core/PlatformStringList.h"
#include "foundation/ui/ListItemObjects.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

class TEditForList;
class TObject;

// A list box with drag thresholds, item clicks by button, a delete-key event,
// hints for items whose text is cut off, optional word-wrapped items and an
// edit box that finds typed text in it.
class TVaskListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TVaskListBox(QWidget* parent = nullptr);

    // Distance |dx| + |dy| the mouse must move with a button down to start a drag.
    int DragThreshold() const { return FDragThreshold; }
    void SetDragThreshold(int value) { FDragThreshold = value; }
    // Show the text of a cut-off item under the mouse as the list box's hint.
    bool AutoChangeHint() const { return FAutoChangeHint; }
    void SetAutoChangeHint(bool value);
    // Draw items word-wrapped, each as high as its text needs.
    bool Multiline() const { return FMultiline; }
    void SetMultiline(bool value);
    TEditForList* EditForList() const { return FEditForList; }
    void SetEditForList(TEditForList* edit) { FEditForList = edit; }

    void AddItem(const QString& text, TObject* object = nullptr);
    TObject* Objects(int index) const { return ItemObject(item(index)); }

    // Appends the selected items, in order.
    void CopySelected(PlatformStringList& strings) const;
    void CopySelectedWithObjects(PlatformStringList& strings) const;
    int IndexOfObjectValue(const TObjectPredicate& accepts) const;
    // The object and text of the current item; none and empty without one.
    TObject* CurrentObject() const;
    QString CurrentItem() const;
    // Selects an item without raising a click.
    void ForceItemIndex(int index);
    int ForceItemIndex() const { return currentRow(); }
    // Whether the item's text fits in its rectangle.
    bool GetTextFits(int index) const;
    // The first selected item; -1 when none.
    int FirstSelected() const;

signals:
    // A left press on an item, or a key that moved the current item.
    void Clicked();
    // The Delete key came up.
    void DeletePressed();
    // The mouse moved beyond the drag threshold with the left (right) button down.
    void LeftDragStarted();
    void RightDragStarted();
    // The left (right) button was pressed and released on the same item.
    void LeftItemClicked();
    void RightItemClicked();

protected:
    // Runs after the user changed the selection with the mouse or the keys.
    virtual void Click();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct TButtonDown
    {
        bool Down = false;
        QPoint At;
    };

    int RowAt(const QPoint& position) const;

    int FDragThreshold = 0;
    bool FAutoChangeHint = false;
    bool FMultiline = false;
    QPointer<TEditForList> FEditForList;
    TButtonDown FLeft;
    TButtonDown FRight;
    int FPressedRow = -1;
};

// A list box of check boxes with optional word-wrapped items.
class TVaskCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TVaskCheckListBox(QWidget* parent = nullptr);

    bool Multiline() const { return FMultiline; }
    void SetMultiline(bool value);

    void AddItem(const QString& text, TObject* object = nullptr);
    TObject* Objects(int index) const { return ItemObject(item(index)); }
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);

    // The text and object of every checked item, in order. The list is owned by
    // the control and refilled on every call.
    const PlatformStringList& CheckedItems();
    int IndexOfObjectValue(const TObjectPredicate& accepts) const;
    // Whether any item is highlighted (not the same as checked).
    bool AnySelected() const;
    // Unchecks every item.
    void DeSelectAll();

private:
    bool FMultiline = false;
    PlatformStringList FCheckedItems;
};

// An edit box that selects, as the user types, the first item of its list box
// that begins with the typed text.
class TEditForList : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditForList(QWidget* parent = nullptr);

    TVaskListBox* ListBox() const { return FListBox; }
    void SetListBox(TVaskListBox* listBox) { FListBox = listBox; }

    // The first item beginning with `text`, ignoring the case of A to Z; -1 when none.
    int MatchingItemIndex(const QString& text) const;
    void SelectMatchingInList();
    // Whether an item equals the whole text, ignoring case.
    bool IsTextInList() const;
    // Shows the list box's current item without searching back.
    void SyncWithListBox();

private:
    TVaskListBox& RequireListBox() const;
    void TextChanged(const QString& text);

    QPointer<TVaskListBox> FListBox;
    bool FNoUpdates = false;
};
