/*
 * These tests drive the wait bar the way an operation and a user would: start, step, click its
 * links, end. Most use a window whose bar reads a clock set by the test, so that estimates of the
 * time left come out exactly without waiting. Questions are answered by a recording handler, and
 * workers on real threads show what happens when the user gives up on them. The last tests cover
 * the timer-driven bar and the hooks through which other code reaches the main window.
 */
#include "foundation/ui/VaskProgressBar.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/VaskThread.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace {

// A window with a button and a wait bar that reads the test's clock.
struct TBarWindow
{
    // The time in milliseconds as the bar sees it; it stands still until a test moves it.
    qint64 Now = 0;
    // Declared before the button and the bar, because both take its address as their parent. The
    // window also deletes them, so there is no delete for either.
    QWidget Window;
    QPushButton* Button = new QPushButton("Open", &Window);
    TVaskProgressBar* Bar = new TVaskProgressBar(&Window, [this] { return Now; });
    int Clicks = 0;

    TBarWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Button);
        layout->addWidget(Bar);
        QObject::connect(Button, &QPushButton::clicked, [this] { ++Clicks; });
        Window.resize(400, 120);
        Window.show();
        // Clicks and visibility checks need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
};

// Answers the bar's questions and records them.
struct TAnswers
{
    QStringList Asked;
    QList<uint32_t> Flags;
    // Declared after the two lists, so they exist before the first question can arrive and the
    // handler is removed before they are destroyed.
    TScopedMessageBoxHandler Handler;
    TAnswers(int answer, std::function<void()> whileAsked = {})
        : Handler([this, answer, whileAsked](const QString&, const QString& text, uint32_t flags) {
            Asked.append(text);
            Flags.append(flags);
            // Lets a test act while the question is open, for instance by moving the clock on.
            if (whileAsked)
                whileAsked();
            // The low four bits of the flags hold the set of buttons. A box with just OK is
            // answered with IDOK, whatever answer the test chose for the real questions.
            return (flags & 0xF) == MB_OK ? IDOK : answer;
        })
    { }
};

// A worker that waits until it is told to stop.
class TWaitingWorker : public TVaskThread
{
public:
    // Belongs to the test and must outlive the worker, which writes to it from its own thread.
    std::atomic<bool>* Stopped;
    explicit TWaitingWorker(std::atomic<bool>* stopped)
        : Stopped(stopped)
    { }
    void Execute() override
    {
        // Terminate is a request that this loop has to notice itself; it looks about once a
        // millisecond.
        while (!Terminated())
            QThread::msleep(1);
        *Stopped = true;
    }
};

TEST(VaskProgressBar, WrapsWhenSteppedPastItsEndAndThenShowsNoTimeLeft)
{
    TBarWindow w;
    w.Bar->StartWait(0, 10, false, true);
    for (int i = 1; i <= 10; ++i) {
        w.Now = i * 1000;
        w.Bar->StepIt();
    }
    EXPECT_EQ(w.Bar->Position(), 10);
    EXPECT_TRUE(w.Bar->LblTimeLeft()->isVisible());
    // The eleventh step of ten starts again at 1. An estimate would mean nothing after that, so
    // its label disappears.
    w.Bar->StepIt();
    EXPECT_EQ(w.Bar->Position(), 1);
    EXPECT_FALSE(w.Bar->LblTimeLeft()->isVisible());
    w.Bar->EndWait();
}

TEST(VaskProgressBar, TheTimeLeftIsRoundedUpToFiveSecondsAndMovesOnlyByFiveSecondsOrMore)
{
    TBarWindow w;
    w.Bar->StartWait(0, 10, false, true);
    struct TCase
    {
        int Position;
        qint64 Now;
        QString Shown;
    };
    // 5 done in 40 s: 40 s left, shown as 45 s. 6 in 50 s: 33.3 s, 11.7 s off, shown as 35 s.
    // 7 in 80 s: 34.3 s, less than 5 s off, so 35 s stays.
    const TCase cases[] = {{5, 40000, "45 seconds"}, {6, 50000, "35 seconds"}, {7, 80000, "35 seconds"}};
    for (const TCase& c : cases) {
        w.Now = c.Now;
        // StepBy takes a distance, so the table's position is turned into one: from 5 to 6 is a
        // step of 1.
        w.Bar->StepBy(c.Position - w.Bar->Position());
        EXPECT_EQ(w.Bar->LblTimeLeft()->text(), c.Shown) << c.Position;
    }
    EXPECT_GT(w.Bar->LblTimeLeft()->width(), 0);
    // right() is the last pixel column inside the bar, so the label must begin at least 5 pixels
    // beyond it.
    EXPECT_LE(w.Bar->PbWait()->geometry().right(), w.Bar->LblTimeLeft()->x() - 5);
}

TEST(VaskProgressBar, CancelAsksFirstAndLeavesTheQuestionsTimeOutOfTheEstimate)
{
    TBarWindow w;
    w.Bar->StartWait(0, 10, true, true);
    EXPECT_TRUE(w.Bar->BtnCancelNow()->isHidden()) << "no thread, no Cancel Now";
    {
        // Ten minutes pass on the test's clock while the question is open.
        TAnswers no(IDNO, [&] { w.Now += 10 * 60 * 1000; });
        QTest::mouseClick(w.Bar->BtnCancel(), Qt::LeftButton);
        EXPECT_EQ(no.Asked, QStringList{"Are you sure you wish to cancel the operation"});
        // The mask keeps the button set and the default button and leaves out the icon bits
        // (0xF0). No has to be the default, so that a hasty Enter does not cancel.
        EXPECT_EQ(no.Flags[0] & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
    }
    EXPECT_FALSE(w.Bar->Cancelled());
    w.Now += 40000;
    // Half is done in the 40 s outside the question, so 40 s are left, shown as 45. Had the
    // question counted, 640 s would have passed and the estimate would be over ten minutes.
    w.Bar->StepBy(5);
    EXPECT_EQ(w.Bar->LblTimeLeft()->text(), "45 seconds") << "the ten minutes of the question do not count";

    TAnswers yes(IDYES);
    QTest::mouseClick(w.Bar->BtnCancel(), Qt::LeftButton);
    EXPECT_TRUE(w.Bar->Cancelled());
    // A second click after a Yes does not ask again; it tells the user that the request is already
    // noted.
    QTest::mouseClick(w.Bar->BtnCancel(), Qt::LeftButton);
    EXPECT_EQ(yes.Asked.last(), "The process will be cancelled at the next available opportunity.");
    EXPECT_TRUE(w.Bar->isVisible()) << "Cancel leaves stopping to the operation";
    w.Bar->EndWait();
    // A new start clears the earlier cancellation, so one bar can serve several operations in
    // turn.
    w.Bar->StartWait(0, 10, true, false);
    EXPECT_FALSE(w.Bar->Cancelled());
    w.Bar->EndWait();
}

TEST(VaskProgressBar, CancelNowAsksWithTheLastSentenceOnlyWhenCancelIsOffered)
{
    std::atomic<bool> stopped = false;
    TWaitingWorker idle(&stopped); // never started: only its link is shown
    for (bool showCancel : {false, true}) {
        TBarWindow w;
        w.Bar->StartWait(0, 10, showCancel, false, &idle);
        // Cancel Now depends on a thread being passed, not on whether Cancel is offered, so it
        // shows in both rounds.
        EXPECT_FALSE(w.Bar->BtnCancelNow()->isHidden());
        TAnswers no(IDNO);
        QTest::mouseClick(w.Bar->BtnCancelNow(), Qt::LeftButton);
        const QString question = "Are you sure you wish to terminate the operation immediately?";
        // The hint about 'Cancel' would make no sense when that link is not there, so it is added
        // just in the second round.
        EXPECT_EQ(no.Asked,
            QStringList{showCancel ? question + "\n\nOnly do this if 'Cancel' hasn't worked." : question});
        EXPECT_TRUE(w.Bar->isVisible()) << "No changes nothing";
        EXPECT_FALSE(idle.Terminated());
        w.Bar->EndWait();
    }
}

TEST(VaskProgressBar, CancelNowGivesControlBackAtOnceAndStopsTheWorker)
{
    std::atomic<bool> stopped = false;
    // The worker deletes itself after it was given up, so it must come from the heap, and the
    // QPointer is the way to see that it has gone.
    auto* worker = new TWaitingWorker(&stopped);
    QPointer<TWaitingWorker> alive(worker);
    worker->start();
    TBarWindow w;
    w.Bar->StartWait(0, 10, true, true, worker);
    QTest::mouseClick(w.Button, Qt::LeftButton);
    EXPECT_EQ(w.Clicks, 0) << "the window is disabled";

    TAnswers yes(IDYES);
    QTest::mouseClick(w.Bar->BtnCancelNow(), Qt::LeftButton);
    // Checked straight after the click, without waiting: control comes back before the worker has
    // stopped.
    EXPECT_FALSE(w.Bar->isVisible());
    QTest::mouseClick(w.Button, Qt::LeftButton);
    EXPECT_EQ(w.Clicks, 1) << "usable again at once";
    // qWaitFor keeps processing events while it waits, which a plain sleep on this thread would
    // not do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000))
        << "the worker stops and frees itself";
    EXPECT_TRUE(stopped);
}

TEST(VaskProgressBar, ADisabledParentSwallowsInputButTheLinksWork)
{
    TBarWindow w;
    auto* shortcut = new QAction(&w.Window);
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    w.Window.addAction(shortcut);
    int shortcuts = 0;
    QObject::connect(shortcut, &QAction::triggered, [&] { ++shortcuts; });
    // The tool window is a child of the window being disabled, which makes it the case most likely
    // to be blocked along with it.
    QWidget tool(&w.Window, Qt::Tool);
    auto* toolButton = new QPushButton("Tool", &tool);
    int toolClicks = 0;
    QObject::connect(toolButton, &QPushButton::clicked, [&] { ++toolClicks; });
    tool.show();
    QWidget* replaced = new QLabel("status", &w.Window);
    w.Bar->SetControlToReplace(replaced);

    w.Bar->StartWait(0, 10, true, false);
    EXPECT_TRUE(replaced->isHidden());
    // The focus makes the Space key below a fair test: on an enabled button it would count as a
    // click.
    w.Button->setFocus();
    QTest::mouseClick(w.Button, Qt::LeftButton);
    QTest::keyClick(w.Button, Qt::Key_Space);
    QTest::keyClick(w.Button, Qt::Key_N, Qt::ControlModifier);
    // close() returns false when the request is refused, so the window survives while the
    // operation still uses its bar.
    EXPECT_FALSE(w.Window.close()) << "the window cannot be closed while the bar runs";
    EXPECT_EQ(w.Clicks, 0);
    EXPECT_EQ(shortcuts, 0);
    QTest::mouseClick(toolButton, Qt::LeftButton);
    EXPECT_EQ(toolClicks, 1) << "other windows stay usable";
    {
        TAnswers no(IDNO);
        QTest::mouseClick(w.Bar->BtnCancel(), Qt::LeftButton);
        EXPECT_EQ(no.Asked.size(), 1) << "the link still works";
    }
    w.Bar->EndWait();
    EXPECT_FALSE(replaced->isHidden());
    // The same click and shortcut as before now each count once, so the zeros above came from the
    // disabling and not from a faulty setup.
    QTest::mouseClick(w.Button, Qt::LeftButton);
    QTest::keyClick(w.Button, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w.Clicks, 1);
    EXPECT_EQ(shortcuts, 1);

    // Set before StartWait, which is where the window would be disabled.
    w.Bar->SetDisableParent(false);
    w.Bar->StartWait(0, 10, true, false);
    QTest::mouseClick(w.Button, Qt::LeftButton);
    EXPECT_EQ(w.Clicks, 2) << "without DisableParent the window stays usable";
    w.Bar->EndWait();
}

TEST(VaskProgressBar, TheRandomBarAdvancesOnItsTimerAndStopsWhenPaused)
{
    QWidget window;
    auto* bar = new TVaskRandomProgressBar(&window);
    window.show();
    bar->StartWait();
    EXPECT_EQ(bar->Timer->interval(), 250);
    EXPECT_TRUE(bar->Timer->isActive());
    EXPECT_EQ(bar->Maximum(), 300);
    EXPECT_TRUE(bar->BtnCancel()->isHidden());
    EXPECT_TRUE(bar->LblTimeLeft()->isHidden());
    // Nothing steps this bar by hand; any progress has to come from its timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->Position() > 0; }, 10000));
    bar->Pause();
    EXPECT_FALSE(bar->Timer->isActive());
    const int paused = bar->Position();
    // Longer than the 250 ms interval, so a timer that was still running would have had time to
    // fire.
    QTest::qWait(300);
    EXPECT_EQ(bar->Position(), paused);
    bar->Resume();
    EXPECT_TRUE(bar->Timer->isActive());
    bar->EndWait();
    EXPECT_FALSE(bar->Timer->isActive());
    // EndWait fills the bar to its maximum, wherever the timer had brought it, and hides it.
    EXPECT_EQ(bar->Position(), 300);
    EXPECT_FALSE(bar->isVisible());
}

TEST(MainWindowHooks, ReachTheRegisteredMainWindowOrDoNothing)
{
    // Registering returns the hooks that were in place. They are kept and put back at the end,
    // because the ones registered below refer to local variables of this test.
    const TMainWindowHooks before = RegisterMainWindowHooks({});
    EXPECT_EQ(GetMainWaitBar(), nullptr);
    SetMainFormHint("nobody listens"); // harmless

    QWidget window;
    auto* bar = new TVaskProgressBar(&window);
    QStringList hints;
    // The first hook receives hints and the second supplies the wait bar; the others may stay null
    // as long as nothing here needs them.
    RegisterMainWindowHooks(
        {[&](const QString& text) { hints.append(text); }, [&] { return bar; }, nullptr, nullptr, nullptr});
    SetMainFormHint("Saving A1.kxf");
    EXPECT_EQ(hints, QStringList{"Saving A1.kxf"});
    EXPECT_EQ(GetMainWaitBar(), bar);
    RegisterMainWindowHooks(before);
}

} // namespace
