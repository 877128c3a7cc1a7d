/*
 * Drives the MDI frame and its child windows as a user would: stepping between children, the
 * hourglass, scroll notifications and the help pages. The MDIFrame fixture shows an active frame
 * holding three children, because activation and keyboard focus need a real active window. The
 * tests that need no children build a bare frame or child themselves. Addresses sent to the
 * desktop are caught by TUrlRecorder, so no browser opens.
 */
#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/HelpPages.h"
#include "windows/base/VaskMDIChild.h"
#include "windows/base/VaskMDIFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

class MDIFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.resize(800, 600);
        frame.show();
        frame.activateWindow();
        // Focus can only be checked in an active window; if the frame never becomes active, this
        // stops the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        // A reference to the pointer, so the new child lands in the array and is seen through A, B
        // and C as well.
        for (TVaskMDIChild*& child : children) {
            child = new TVaskMDIChild;
            frame.AddChild(child);
        }
    }

    void Activate(TVaskMDIChild* child) { frame.MdiArea().setActiveSubWindow(child->SubWindow()); }

    TVaskMDIFrame frame;
    // A, B and C, added in that order.
    TVaskMDIChild* children[3] = {};
    // Aliases of the array slots, so they are null until SetUp has filled the array.
    TVaskMDIChild*& A = children[0];
    TVaskMDIChild*& B = children[1];
    TVaskMDIChild*& C = children[2];
};

} // namespace

TEST_F(MDIFrame, StepsThroughTheChildrenInTheOrderFirstSeenAndWraps)
{
    Activate(B);
    frame.ShowChildAfterActive();
    EXPECT_EQ(frame.ActiveChild(), C);
    Activate(B);
    frame.ShowChildBeforeActive();
    EXPECT_EQ(frame.ActiveChild(), A);

    Activate(C);
    EXPECT_EQ(frame.ActiveChildIndex(), 2);
    // C is the last of the three, so the step after it wraps to A, and the step before A wraps
    // back to C.
    frame.ShowChildAfterActive();
    EXPECT_EQ(frame.ActiveChild(), A);
    frame.ShowChildBeforeActive();
    EXPECT_EQ(frame.ActiveChild(), C);
}

TEST_F(MDIFrame, AClosedChildDropsOutOfTheOrder)
{
    // A QPointer turns null when its object is destroyed, which makes the deletion visible.
    QPointer<TVaskMDIChild> closed = B;
    B->CloseWindow();
    // No event loop is running here, so deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    Activate(A);
    EXPECT_EQ(frame.ActiveChildIndex(), 0);
    frame.ShowChildAfterActive();
    EXPECT_EQ(frame.ActiveChild(), C);
    // With B gone the order is A, C, and C has moved up from index 2 to 1.
    EXPECT_EQ(frame.ActiveChildIndex(), 1);
    // A child added later comes last.
    auto* D = new TVaskMDIChild;
    frame.AddChild(D);
    Activate(C);
    frame.ShowChildAfterActive();
    EXPECT_EQ(frame.ActiveChild(), D);
}

TEST(MDIFrameAlone, StepsNowhereWithoutChildren)
{
    TVaskMDIFrame frame;
    EXPECT_EQ(frame.ActiveChildIndex(), -1);
    frame.ShowChildAfterActive();
    frame.ShowChildBeforeActive();
    EXPECT_EQ(frame.ActiveChild(), nullptr);
}

TEST(MDIFrameAlone, TheHourglassDisablesTheFrameUntilItEnds)
{
    TVaskMDIFrame frame;
    frame.StartHourglass();
    EXPECT_FALSE(frame.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    frame.EndHourglass();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Not nested: a second end changes nothing, and the frame's end leaves no cursor behind.
    frame.EndHourglass();
    EXPECT_TRUE(frame.isEnabled());
    // Qt keeps override cursors on a stack: if each start pushed one, the single end would leave
    // the first behind.
    frame.StartHourglass();
    frame.StartHourglass();
    frame.EndHourglass();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The control that had the keyboard when the hourglass started has it back
// afterwards; one that the work disabled cannot, and the active child window
// takes it instead.
TEST_F(MDIFrame, TheHourglassGivesTheFocusBackWhereItCan)
{
    auto* button = new QPushButton(QStringLiteral("Step"), B);
    B->setCentralWidget(button);
    Activate(B);
    button->show();
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    frame.StartHourglass();
    // Disabling the frame takes the focus from the button inside it, so the frame has to remember
    // which control had it.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    frame.EndHourglass();
    EXPECT_EQ(QApplication::focusWidget(), button);

    frame.StartHourglass();
    button->setEnabled(false);
    frame.EndHourglass();
    EXPECT_EQ(QApplication::focusWidget(), B);
}

namespace {

// Content of 2000 by 2000 in a window of 300 by 300 gives both scroll bars room to move.
class TScrollingChild : public TVaskMDIChild
{
public:
    TScrollingChild()
    {
        area = new QScrollArea(this);
        auto* content = new QWidget;
        content->resize(2000, 2000);
        area->setWidget(content);
        setCentralWidget(area);
        resize(300, 300);
        WatchScrollArea(*area);
    }
    QScrollArea* area;
};

} // namespace

TEST(MDIChildScroll, NotifiesOnlyWhenTheScrollBarMoved)
{
    TScrollingChild child;
    // Shown first so that the layout gives the bars their range; setValue is clamped to it and
    // would otherwise stay at 0.
    child.show();
    QStringList heard;
    ConnectGuarded(&child, &TVaskMDIChild::HScrolled, &child, [&] { heard << QStringLiteral("H"); });
    ConnectGuarded(&child, &TVaskMDIChild::VScrolled, &child, [&] { heard << QStringLiteral("V"); });
    child.area->verticalScrollBar()->setValue(50);
    child.area->verticalScrollBar()->setValue(50);
    child.area->horizontalScrollBar()->setValue(10);
    child.area->horizontalScrollBar()->setValue(0);
    // The second move to 50 changes nothing and is not heard, while 0 to 10 and back to 0 count as
    // two horizontal moves.
    EXPECT_EQ(heard, (QStringList{"V", "H", "H"}));
}

namespace {

// Stands in for the browser: records the addresses the desktop is asked to open.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList Opened;

    TUrlRecorder()
    {
        // Qt calls the slot by its name, so "Open" must match the slot below. The file scheme is
        // included so that a local address would be recorded too if it were passed on.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TUrlRecorder() override
    {
        // The handlers are global to the program and must not outlive this object.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

public slots:
    void Open(const QUrl& url) { Opened.append(url.toString()); }
};

} // namespace

TEST(MDIHelp, TheFrameAndTheChildOpenTheirOwnWebPagesOnly)
{
    TUrlRecorder browser;
    TVaskMDIFrame frame;
    // No page is set yet, so this request opens nothing; the child's first one below behaves the
    // same.
    frame.HelpClick();
    frame.SetHelpUrl(HelpPages::MainWindow());
    frame.HelpClick();
    TVaskMDIChild child;
    child.actnHelp()->trigger();
    child.SetHelpUrl(HelpPages::ChildWindow());
    child.actnHelp()->trigger();
    child.SetHelpUrl(QStringLiteral("file:///etc/passwd"));
    child.HelpClick();
    // Of the five requests only two arrive: those without a page and the one with a file address
    // are dropped.
    EXPECT_EQ(browser.Opened,
        (QStringList{QStringLiteral("https://www.tarvo.example/help/mainwindow.html"),
            QStringLiteral("https://www.tarvo.example/help/windows.html")}));
}

#include "MDIFrameTest.moc"
