/*
 * Checks the hint window that appears over a control, waits, fades out and can step back through
 * earlier messages. Show starts tstartfade, whose tick starts tfade, and each tick of that lowers
 * the opacity until the window hides; tfollow meanwhile keeps the hint over its control. The tests
 * mostly call the tick methods themselves instead of waiting for the timers, which keeps the
 * number of steps exact. A controller must be alive before GetFadingHint is called, and it owns
 * the one window all callers share.
 */
#include "foundation/ui/FadingHint.h"
#include "foundation/core/Exceptions.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// A form with a 200-pixel edit box, and the hint window of a controller of its own.
struct THintedForm
{
    // Comes before Hint because members are initialised in order, and GetFadingHint throws when
    // there is no controller.
    TFadingHintController Controller;
    QWidget Form;
    QLineEdit* Edit = new QLineEdit(&Form);
    Tffadinghint& Hint = GetFadingHint();

    THintedForm()
    {
        Form.setGeometry(100, 100, 400, 200);
        Edit->setGeometry(50, 60, 200, 24);
        Form.show();
        QApplication::setActiveWindow(&Form);
        // The focus checks mean something only once the window system has made the form active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
        Edit->setFocus();
    }
};

TEST(FadingHint, ShowsCentredOverItsControlThenFadesOutAfterTwoSeconds)
{
    THintedForm f;
    f.Hint.Show("Saved.", f.Edit);
    const QRect edit(f.Edit->mapToGlobal(QPoint(0, 0)), f.Edit->size());
    EXPECT_TRUE(f.Hint.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &f.Form) << "the hint never takes the focus";
    EXPECT_TRUE(f.Edit->hasFocus());
    // Halving whole-pixel sizes can move a centre by one pixel, hence the tolerance.
    EXPECT_LE(std::abs(f.Hint.geometry().center().x() - edit.center().x()), 1);
    EXPECT_LE(std::abs(f.Hint.geometry().center().y() - edit.center().y()), 1);
    EXPECT_EQ(f.Hint.Opacity(), 255);
    EXPECT_TRUE(f.Hint.tstartfade->isActive());
    EXPECT_EQ(f.Hint.tstartfade->interval(), 2000);
    EXPECT_FALSE(f.Hint.tfade->isActive());

    // Stands for the end of the two-second wait: it stops that timer and starts the fade.
    f.Hint.StartFadeTick();
    EXPECT_FALSE(f.Hint.tstartfade->isActive());
    EXPECT_TRUE(f.Hint.tfade->isActive());
    EXPECT_EQ(f.Hint.tfade->interval(), 20);
    // Each tick takes 3 off the opacity: after 84 ticks 255 - 252 leaves 3, and the next one
    // reaches zero and hides the hint. At 20 ms a tick, 85 ticks make the 1.7 seconds.
    for (int tick = 1; tick <= 84; ++tick)
        f.Hint.FadeTick();
    EXPECT_TRUE(f.Hint.isVisible());
    EXPECT_EQ(f.Hint.Opacity(), 3);
    f.Hint.FadeTick(); // the 85th tick, 1.7 s into the fade
    EXPECT_FALSE(f.Hint.isVisible());
    EXPECT_FALSE(f.Hint.tfollow->isActive());
}

TEST(FadingHint, ThePointerOverTheHintKeepsItAndLeavingFadesItAtOnce)
{
    THintedForm f;
    f.Hint.Show("Saved.", f.Edit);
    f.Hint.StartFadeTick();
    for (int tick = 0; tick < 10; ++tick)
        f.Hint.FadeTick();
    // Ten ticks of 3 bring 255 down to 225, so the jump back to 255 below can be seen.
    EXPECT_EQ(f.Hint.Opacity(), 225);

    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&f.Hint, &enter);
    EXPECT_EQ(f.Hint.Opacity(), 255);
    EXPECT_FALSE(f.Hint.tstartfade->isActive());
    EXPECT_FALSE(f.Hint.tfade->isActive());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&f.Hint, &leave);
    EXPECT_TRUE(f.Hint.tfade->isActive());
    EXPECT_FALSE(f.Hint.tstartfade->isActive()) << "no new two-second wait";
}

TEST(FadingHint, FollowsItsControlAndHidesWithItsForm)
{
    THintedForm f;
    f.Hint.Show("Saved.", f.Edit);
    EXPECT_TRUE(f.Hint.tfollow->isActive());
    EXPECT_EQ(f.Hint.tfollow->interval(), 10);
    const QPoint before = f.Hint.pos();
    f.Form.move(f.Form.pos() + QPoint(30, 20));
    // The hint moves by the same offset as the form, because it is placed from the control's
    // position on the screen.
    f.Hint.FollowTick();
    EXPECT_EQ(f.Hint.pos(), before + QPoint(30, 20));

    f.Form.hide();
    // The same tick that follows the control also notices that its form is hidden.
    f.Hint.FollowTick();
    EXPECT_FALSE(f.Hint.isVisible());

    // Shown at a screen point, it follows nothing and stays where it is.
    f.Hint.Show("Look here.", 10, 20, 200);
    f.Hint.FollowTick();
    EXPECT_TRUE(f.Hint.isVisible());
    EXPECT_EQ(f.Hint.pos(), QPoint(10, 20));
}

TEST(FadingHint, CtrlQAndCtrlWStepThroughTheMessagesKeepingTheBottomEdge)
{
    THintedForm f;
    // The program's own Ctrl+Q and Ctrl+W, as the main window's previous and next patient.
    int previousPatient = 0;
    int nextPatient = 0;
    // These actions compete for the same keys across the application. Each counter is reached
    // through a pointer, so the lambda can keep a copy of that pointer after the loop variable is
    // gone.
    for (auto [key, count] : {std::pair{Qt::Key_Q, &previousPatient}, std::pair{Qt::Key_W, &nextPatient}}) {
        auto* action = new QAction(&f.Form);
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        action->setShortcutContext(Qt::ApplicationShortcut);
        f.Form.addAction(action);
        QObject::connect(action, &QAction::triggered, [count] { ++*count; });
    }
    const QStringList messages{"One.",
        "Two: a longer message that needs several lines at this width, so the hint is taller than with the "
        "others.",
        "Three."};
    for (const QString& message : messages)
        f.Hint.Show(message, 300, 400, 150);
    f.Edit->setFocus();
    // The last message shown is a single line, so its bottom edge and height serve as the measure
    // for the steps that follow.
    const int bottom = f.Hint.geometry().bottom();
    const int oneLineHeight = f.Hint.height();

    QTest::keyClick(f.Edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(f.Hint.lmessage->text(), messages[1]);
    EXPECT_GT(f.Hint.height(), oneLineHeight);
    // The taller message has to grow upwards, since its bottom edge may not move.
    EXPECT_EQ(f.Hint.geometry().bottom(), bottom);
    QTest::keyClick(f.Edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(f.Hint.lmessage->text(), messages[0]);
    EXPECT_EQ(f.Hint.geometry().bottom(), bottom);
    EXPECT_FALSE(f.Hint.actnPrevious->isEnabled());
    QTest::keyClick(f.Edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(f.Hint.MessageIndex(), 0) << "nothing before the first";
    QTest::keyClick(f.Edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(f.Hint.lmessage->text(), messages[1]);
    EXPECT_EQ(f.Hint.geometry().bottom(), bottom);

    // This covers the third Ctrl+Q as well, pressed while actnPrevious was disabled: a key with
    // nothing to do is still kept from the form's actions.
    EXPECT_EQ(previousPatient + nextPatient, 0) << "the hint's keys reach no other short-cut while it shows";

    f.Hint.HideNow();
    QTest::keyClick(f.Edit, Qt::Key_W, Qt::ControlModifier);
    // The index stays at 1, where the last Ctrl+W left it, and hiding does not discard the
    // messages.
    EXPECT_EQ(f.Hint.MessageIndex(), 1) << "the keys act only while the hint shows";
    EXPECT_EQ(f.Hint.Messages(), messages);
    EXPECT_EQ(nextPatient, 1) << "once the hint is gone, the key is the program's again";
}

TEST(FadingHint, TheControllerMakesOneWindowOnFirstUseAndFreesIt)
{
    QPointer<Tffadinghint> window;
    {
        TFadingHintController controller;
        window = &GetFadingHint();
        EXPECT_EQ(&GetFadingHint(), window.data());
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(window.isNull());
    // With the controller gone, asking for the hint throws instead of creating a window that
    // nobody owns.
    EXPECT_THROW(GetFadingHint(), Exception);
}

} // namespace
