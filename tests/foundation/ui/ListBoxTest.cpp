/*
 * Sends key and mouse events to a list box and to the edit that searches it, then reads back rows,
 * selections, objects and signal counts; a checkable list is tested by direct calls. Tests of the
 * plain list and the edit build a TListWithEdit, which links the two controls both ways and shows
 * them, because clicks and item rectangles need a laid-out window. Clicks and drags share one
 * parameterised test, run over a table of TMouseCase values.
 */
#include "foundation/core/Exceptions.h"
#include "foundation/core/TObject.h"
#include "foundation/ui/VaskListBox.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The window is the parent of both controls and deletes whichever still exists when the form goes,
// so a test may delete one of them earlier.
struct TListWithEdit
{
    QWidget window;
    TVaskListBox* list = new TVaskListBox(&window);
    TEditForList* edit = new TEditForList(&window);

    explicit TListWithEdit(const QStringList& items)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(list);
        for (const QString& text : items)
            list->AddItem(text);
        // Both directions are needed: the edit searches the list, and the list shows a clicked
        // item's text in the edit.
        list->SetEditForList(edit);
        edit->SetListBox(list);
        window.resize(200, 300);
        window.show();
    }

    QStringList Selected() const
    {
        PlatformStringList selected;
        list->CopySelected(selected);
        return selected.ToStringList();
    }
};

TEST(EditForList, TypingSelectsTheFirstItemBeginningWithTheTextIgnoringCase)
{
    struct Case
    {
        const char* typed;
        int row;
    };
    // The first match from the top wins: "ab" fits both "Abbey" and "abbot" and gives row 1, while
    // "abbo" fits only row 2. Any text begins with the empty one, so that gives row 0. "apple pie"
    // is longer than "Apple" and matches nothing.
    const Case cases[] = {{"ab", 1}, {"AB", 1}, {"abbo", 2}, {"", 0}, {"x", -1}, {"apple pie", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TListWithEdit form({"Apple", "Abbey", "abbot"});
        // Typing a text without a match first makes clear() a real change; on an edit that is
        // already empty it would signal nothing. In the empty case keyClicks sends no key, so row
        // 0 has to come from clear().
        QTest::keyClicks(form.edit, "zz");
        form.edit->clear();
        QTest::keyClicks(form.edit, c.typed);
        EXPECT_EQ(form.list->currentRow(), c.row);
        EXPECT_EQ(form.Selected(), c.row < 0 ? QStringList() : QStringList{form.list->item(c.row)->text()});
    }
}

TEST(EditForList, ClickingAnItemShowsItWithoutSearchingBack)
{
    TListWithEdit form({"Abbey", "abbey"});
    const QRect second = form.list->visualItemRect(form.list->item(1));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.edit->text(), "abbey");
    // Searching back for "abbey" would have selected "Abbey" above it.
    EXPECT_EQ(form.list->currentRow(), 1);
}

TEST(EditForList, IsTextInListIsAWholeTextMatchIgnoringCase)
{
    TListWithEdit form({"Apple", "Abbey"});
    // A prefix is not enough here, although typing "Abb" would select "Abbey". A trailing blank
    // counts too, and the empty text is not in the list even though typing rules match it to row
    // 0.
    const std::pair<const char*, bool> cases[] = {
        {"ABBEY", true}, {"Abbey", true}, {"Abb", false}, {"Abbey ", false}, {"", false}};
    for (const auto& [text, inList] : cases) {
        form.edit->setText(text);
        EXPECT_EQ(form.edit->IsTextInList(), inList) << text;
    }
}

TEST(EditForList, RaisesWithoutAListBoxAndForgetsADestroyedOne)
{
    TListWithEdit form({"Apple"});
    // A deleted child leaves its parent, so the window does not delete the list again. From here
    // on form.list dangles and only the edit may be used.
    delete form.list;
    EXPECT_EQ(form.edit->ListBox(), nullptr);
    form.edit->setText("typing without a list box is harmless");
    const std::function<void()> operations[] = {[&] { form.edit->SelectMatchingInList(); },
        [&] { form.edit->IsTextInList(); }, [&] { form.edit->SyncWithListBox(); }};
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "ListBox has not been assigned");
        }
    }
}

struct TMouseCase
{
    const char* name;
    Qt::MouseButton button;
    int threshold;
    QPoint move; // relative to the press, {0,0} for no move
    int releaseRow;
    int clicks;
    int drags;
};

class ListBoxMouse : public ::testing::TestWithParam<TMouseCase>
{ };

TEST_P(ListBoxMouse, ItemClicksAndDragsFollowTheThreshold)
{
    const TMouseCase& c = GetParam();
    TListWithEdit form({"first", "second", "third"});
    TVaskListBox& list = *form.list;
    list.SetDragThreshold(c.threshold);
    int left = 0, right = 0, leftDrags = 0, rightDrags = 0;
    QObject::connect(&list, &TVaskListBox::LeftItemClicked, [&] { ++left; });
    QObject::connect(&list, &TVaskListBox::RightItemClicked, [&] { ++right; });
    QObject::connect(&list, &TVaskListBox::LeftDragStarted, [&] { ++leftDrags; });
    QObject::connect(&list, &TVaskListBox::RightDragStarted, [&] { ++rightDrags; });

    QWidget* viewport = list.viewport();
    const QPoint press = list.visualItemRect(list.item(0)).center();
    QTest::mousePress(viewport, c.button, {}, press);
    if (!c.move.isNull())
        QTest::mouseMove(viewport, press + c.move);
    // After a move that stays with row 0 the button goes up where the move ended, since jumping
    // back to the centre would undo the distance under test.
    const QPoint release = c.releaseRow == 0 && !c.move.isNull()
        ? press + c.move
        : list.visualItemRect(list.item(c.releaseRow)).center();
    QTest::mouseRelease(viewport, c.button, {}, release);

    const bool isLeft = c.button == Qt::LeftButton;
    // The counters of the other button must stay at 0, so a right drag reported through the left
    // signal fails as well.
    EXPECT_EQ(isLeft ? left : right, c.clicks);
    EXPECT_EQ(isLeft ? right : left, 0);
    EXPECT_EQ(isLeft ? leftDrags : rightDrags, c.drags);
    EXPECT_EQ(isLeft ? rightDrags : leftDrags, 0);
}

// The distance is the sum of both axes and has to exceed the threshold: {3, 2} is 5 and still a
// click, while {4, 2} is 6 and a drag, although neither axis passes 5. Direction does not matter,
// as {-6, 0} shows. A drag replaces the click, and a release on another row without a move gives
// neither.
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxMouse,
    ::testing::Values(TMouseCase{"LeftSameItem", Qt::LeftButton, 5, {}, 0, 1, 0},
        TMouseCase{"RightSameItem", Qt::RightButton, 5, {}, 0, 1, 0},
        TMouseCase{"ReleasedOnAnotherItem", Qt::LeftButton, 5, {}, 1, 0, 0},
        TMouseCase{"MoveWithinThreshold", Qt::LeftButton, 5, {3, 2}, 0, 1, 0},
        TMouseCase{"MoveBeyondThreshold", Qt::LeftButton, 5, {4, 2}, 0, 0, 1},
        TMouseCase{"RightDragBeyondThreshold", Qt::RightButton, 5, {-6, 0}, 0, 0, 1},
        TMouseCase{"ZeroThresholdOnePixel", Qt::LeftButton, 0, {1, 0}, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VaskListBox, DeleteKeyRaisesItsEvent)
{
    TListWithEdit form({"first"});
    int deletes = 0;
    QObject::connect(form.list, &TVaskListBox::DeletePressed, [&] { ++deletes; });
    QTest::keyClick(form.list, Qt::Key_Delete);
    QTest::keyClick(form.list, Qt::Key_Backspace);
    EXPECT_EQ(deletes, 1);
}

// A hover without a button down; QTest moves the cursor instead, which the
// offscreen platform does not turn into events.
void HoverAt(QWidget* widget, const QPoint& at)
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(VaskListBox, AutoHintShowsOnlyCutOffItems)
{
    // These 144 characters cannot fit in a window 200 pixels wide, so this item is cut off.
    const QString longText = QString("a rather long item text ").repeated(6);
    TListWithEdit form({"short", longText});
    form.list->SetAutoChangeHint(true);
    HoverAt(form.list->viewport(), QPoint(10, form.list->visualItemRect(form.list->item(1)).center().y()));
    EXPECT_EQ(form.list->toolTip(), longText);
    HoverAt(form.list->viewport(), form.list->visualItemRect(form.list->item(0)).center());
    EXPECT_EQ(form.list->toolTip(), "");
}

TEST(VaskListBox, ObjectsSelectionAndForcedIndex)
{
    // Declared before the form, so that the objects outlive the list that refers to them.
    TObject apple, abbey;
    TListWithEdit form({});
    form.list->setSelectionMode(QAbstractItemView::MultiSelection);
    form.list->AddItem("Apple", &apple);
    form.list->AddItem("none");
    form.list->AddItem("Abbey", &abbey);
    EXPECT_EQ(form.list->FirstSelected(), -1);
    EXPECT_EQ(form.list->CurrentObject(), nullptr);
    EXPECT_EQ(form.list->CurrentItem(), "");

    // Selected from the bottom up, yet the copy and FirstSelected follow the order of the rows.
    // The copy is appended: "kept" stays at 0, which puts the two objects at 1 and 2.
    form.list->item(2)->setSelected(true);
    form.list->item(0)->setSelected(true);
    PlatformStringList copied;
    copied.Add("kept");
    form.list->CopySelectedWithObjects(copied);
    EXPECT_EQ(copied.ToStringList(), QStringList({"kept", "Apple", "Abbey"}));
    EXPECT_EQ(copied.Objects(1), &apple);
    EXPECT_EQ(copied.Objects(2), &abbey);
    EXPECT_EQ(form.list->FirstSelected(), 0);

    int clicks = 0;
    QObject::connect(form.list, &TVaskListBox::Clicked, [&] { ++clicks; });
    // Setting the index from code makes row 2 current, but raises no Clicked and leaves the edit
    // empty.
    form.list->ForceItemIndex(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form.list->ForceItemIndex(), 2);
    EXPECT_EQ(form.list->CurrentObject(), &abbey);
    EXPECT_EQ(form.edit->text(), "");
    EXPECT_EQ(form.list->IndexOfObjectValue([&](TObject* o) { return o == &abbey; }), 2);
    // The predicate is also called for rows without an object and gets nullptr there, so it must
    // not dereference its argument unchecked.
    EXPECT_EQ(form.list->IndexOfObjectValue([](TObject* o) { return o == nullptr; }), 1);
    EXPECT_EQ(form.list->IndexOfObjectValue([](TObject*) { return false; }), -1);
}

TEST(VaskCheckListBox, CheckedItemsIsOneOwnedListRefilledOnEachRead)
{
    TObject second;
    TVaskCheckListBox list;
    list.AddItem("first");
    list.AddItem("second", &second);
    list.AddItem("third");
    list.SetChecked(2, true);
    list.SetChecked(1, true);
    const PlatformStringList& checked = list.CheckedItems();
    EXPECT_EQ(checked.ToStringList(), QStringList({"second", "third"}));
    EXPECT_EQ(checked.Objects(0), &second);
    EXPECT_EQ(checked.Objects(1), nullptr);

    EXPECT_FALSE(list.AnySelected()); // checked is not selected
    list.item(0)->setSelected(true);
    EXPECT_TRUE(list.AnySelected());

    // Takes away the check marks only; row 0 stays selected.
    list.DeSelectAll();
    // The second read refills the same list, so the earlier reference now shows the new content
    // too. A caller that needs the old items has to copy them first.
    const PlatformStringList& none = list.CheckedItems();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(&none, &checked);
    EXPECT_TRUE(list.item(0)->isSelected());
    EXPECT_EQ(list.IndexOfObjectValue([&](TObject* o) { return o == &second; }), 1);
}

TEST(WrappedItems, ItemsGrowWithTheirWrappedText)
{
    TListWithEdit form({"one", "word after word after word after word after word"});
    form.list->SetMultiline(true);
    form.window.resize(120, 300);
    // Lets pending resize and layout events run, as the wrapped height depends on the new width.
    QApplication::processEvents();
    const int oneLine = QFontMetrics(form.list->font()).height() + 2;
    EXPECT_EQ(form.list->visualItemRect(form.list->item(0)).height(), oneLine);
    EXPECT_GT(form.list->visualItemRect(form.list->item(1)).height(), 2 * oneLine);
    form.list->SetMultiline(false);
    EXPECT_EQ(form.list->visualItemRect(form.list->item(1)).height(),
        form.list->visualItemRect(form.list->item(0)).height());
}

} // namespace
