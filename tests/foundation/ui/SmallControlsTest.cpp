/*
 * Exercises small widgets and widget helpers by grabbing their pixels, sending them mouse events
 * and reading their state. The memo and panel focus tests share a fixture that opens an active
 * window with the focus on a line edit, so a click can be seen either to take the focus or to
 * leave it. Signals are connected to lambdas that paint or record, which makes the order of mouse
 * events visible as a list of texts.
 */
#include "foundation/ui/ComponentUtils.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/ImageList.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/VaskMemo.h"
#include "foundation/ui/VaskPanel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// The size matches the 16 by 12 image list used below, so a picture fills the control completely.
QPixmap Filled(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return pixmap;
}

TEST(ILImage, PaintsThePictureOnlyForAnIndexInRange)
{
    // The control is given the address of this list, so the list is declared first and outlives
    // it.
    TImageList images(16, 12);
    images.Add(Filled(Qt::red));
    images.Add(Filled(Qt::blue));
    TILImage control;
    control.SetBGColor(Qt::green);
    control.SetImageList(&images);
    EXPECT_EQ(control.size(), QSize(16, 12));
    // Two pictures make 0 and 1 the valid indexes. -1 and 2 lie just outside at either end and
    // must show only the background.
    const std::pair<int, QColor> cases[] = {{0, Qt::red}, {1, Qt::blue}, {-1, Qt::green}, {2, Qt::green}};
    for (const auto& [index, colour] : cases) {
        control.SetILIndex(index);
        const QImage shown = control.grab().toImage();
        // Opposite corners are probed, so a picture that is shifted or too small would be noticed.
        EXPECT_EQ(shown.pixelColor(0, 0), colour) << index;
        EXPECT_EQ(shown.pixelColor(15, 11), colour) << index;
    }
}

TEST(ComponentUtils, EnableChildControlsReachesNestedControls)
{
    QWidget panel;
    auto* button = new QPushButton("OK", &panel);
    auto* group = new QGroupBox(&panel);
    auto* edit = new QLineEdit(group);
    // It is on the stack with a parent, so it must be declared after the panel: it is then
    // destroyed first and leaves the panel's child list before the panel deletes its children.
    QWidget dialog(&panel, Qt::Dialog); // a window of its own is left alone

    panel.setEnabled(false);
    EnableChildControls(&panel);
    // Children of a disabled parent report themselves disabled anyway. WA_ForceDisabled is set
    // only on a widget that was disabled explicitly, so it shows that the helper reached each one.
    for (QWidget* child :
        {static_cast<QWidget*>(button), static_cast<QWidget*>(group), static_cast<QWidget*>(edit)})
        EXPECT_TRUE(child->testAttribute(Qt::WA_ForceDisabled)) << child->metaObject()->className();
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_ForceDisabled));

    panel.setEnabled(true);
    // Enabling the panel alone would not bring back children that were disabled explicitly, so the
    // helper has to run again after the panel changes.
    EnableChildControls(&panel);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(button->isEnabled());
}

TEST(ComponentUtils, IsReallyVisibleNeedsEveryParentVisible)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* control = new QWidget(panel);
    EXPECT_FALSE(IsReallyVisible(control)); // window not shown
    window.show();
    EXPECT_TRUE(IsReallyVisible(control));
    panel->hide();
    // The control itself was never hidden, so the next result comes from its hidden parent alone.
    EXPECT_TRUE(control->isVisibleTo(panel));
    EXPECT_FALSE(IsReallyVisible(control));
    EXPECT_TRUE(IsReallyVisible(&window));
}

// The window must be declared before the line edit, whose initialiser uses it as parent. The wait
// is needed because hasFocus() is true only inside the active window.
struct TFocusFixture
{
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);

    TFocusFixture()
    {
        other->setGeometry(0, 0, 100, 20);
        window.resize(300, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
};

TEST(VaskMemo, RefusingFocusKeepsItWhereItWasAndShowsTheArrow)
{
    TFocusFixture form;
    auto* memo = new TVaskMemo(&form.window);
    memo->setGeometry(0, 40, 200, 100);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    memo->show();
    // Remembered before the change, so the later check needs no assumption about which cursor a
    // memo normally has.
    const Qt::CursorShape usual = memo->viewport()->cursor().shape();
    memo->SetAllowFocus(false);
    EXPECT_EQ(memo->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus);
    // Clicks go to the viewport, since that is the widget that receives the mouse in a scroll
    // area.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(form.other->hasFocus());

    memo->SetAllowFocus(true);
    EXPECT_EQ(memo->viewport()->cursor().shape(), usual);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(memo->hasFocus());
}

TEST(VaskPanel, PaintsOnlyThroughItsHandlerAndTakesFocusOnClick)
{
    TFocusFixture form;
    auto* panel = new TVaskPanel(&form.window);
    panel->setGeometry(0, 40, 50, 50);
    panel->show();
    QObject::connect(
        panel, &TVaskPanel::Painting, [](QPainter& canvas) { canvas.fillRect(0, 0, 10, 10, Qt::magenta); });
    const QImage painted = panel->grab().toImage();
    EXPECT_EQ(painted.pixelColor(5, 5), QColor(Qt::magenta));

    int clicks = 0;
    QObject::connect(panel, &TVaskPanel::Clicked, [&] { ++clicks; });
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, 1);
    // The click is reported, yet the focus stays with the line edit, because taking it on a click
    // has to be switched on first.
    EXPECT_TRUE(form.other->hasFocus());
    panel->SetFocusOnClick(true);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(panel->hasFocus());
}

// The mouse reaches the owner in the order it happens, with the keys held
// and the position in the panel; the click follows the release.
TEST(VaskPanel, PassesTheMouseToItsHandlersInOrder)
{
    TVaskPanel panel;
    panel.resize(100, 100);
    panel.setMouseTracking(true);
    QStringList events;
    QObject::connect(&panel, &TVaskPanel::MousePressed,
        [&](Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint pos) {
            events << QStringLiteral("down %1 %2 %3,%4")
                          .arg(int(button))
                          .arg(keys.testFlag(Qt::ShiftModifier))
                          .arg(pos.x())
                          .arg(pos.y());
        });
    QObject::connect(
        &panel, &TVaskPanel::MouseReleased, [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
            events << QStringLiteral("up %1,%2").arg(pos.x()).arg(pos.y());
        });
    QObject::connect(&panel, &TVaskPanel::MouseMoved, [&](Qt::KeyboardModifiers keys, QPoint pos) {
        events << QStringLiteral("move %1 %2,%3")
                      .arg(keys.testFlag(Qt::ControlModifier))
                      .arg(pos.x())
                      .arg(pos.y());
    });
    QObject::connect(&panel, &TVaskPanel::Clicked, [&] { events << QStringLiteral("click"); });
    QObject::connect(&panel, &TVaskPanel::DoubleClicked, [&] { events << QStringLiteral("double"); });
    QObject::connect(&panel, &TVaskPanel::MouseLeft, [&] { events << QStringLiteral("leave"); });

    QTest::mouseClick(&panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseMove(&panel, QPoint(5, 6));
    // Built by hand because QTest::mouseMove has no argument for modifier keys. sendEvent delivers
    // it before returning, so it keeps its place in the list.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(7, 8), QPointF(7, 8), Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(&panel, &move);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    // The first 1 is the value of Qt::LeftButton and the second says Shift was held. Only these
    // three entries are compared exactly; the moves and the double click may add others in
    // between, so those are looked up or counted.
    EXPECT_EQ(events.mid(0, 3), (QStringList{"down 1 1 30,40", "up 30,40", "click"}));
    EXPECT_TRUE(events.contains(QStringLiteral("move 1 7,8")));
    EXPECT_EQ(events.count(QStringLiteral("double")), 1);
    EXPECT_EQ(events.count(QStringLiteral("leave")), 1);
    EXPECT_EQ(events.last(), QStringLiteral("leave"));
}

TEST(MultiLineComboBox, DropDownIsAsWideAsAskedAndWrapsItsItems)
{
    QWidget window;
    window.resize(400, 300);
    auto* combo = new TMultiLineComboBox(&window);
    // Until a width is asked for, the drop-down follows the width of the combo box.
    EXPECT_EQ(combo->DropDownWidth(), combo->width());
    combo->resize(60, combo->sizeHint().height());
    combo->SetDropDownWidth(250);
    combo->addItems({"short", QString("a long choice ").repeated(8)});
    window.show();
    // The view is measured only while the popup is open, when its items have been laid out for the
    // final width.
    combo->showPopup();
    EXPECT_GE(combo->view()->width(), 250);
    const QModelIndex longItem = combo->model()->index(1, 0);
    // The long item has 112 characters, which cannot fit in two lines of about 250 pixels, so a
    // wrapped row must be taller than two single ones.
    const int oneLine = QFontMetrics(combo->view()->font()).height() + 2;
    EXPECT_GT(combo->view()->visualRect(longItem).height(), 2 * oneLine);
    combo->hidePopup();
}

} // namespace
