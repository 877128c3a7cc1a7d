/*
 * Exercises the asynchronous wait window in four ways: driven by hand against an exchange that
 * gets no reply, ended by the user during a save, placed over the main window during a slow save,
 * and fed progress figures directly. The two save tests install the window through a scoped
 * handler. They look for it among the top-level widgets from a polling timer, because the save
 * call returns only after the window has done its work. What the timer's lambda finds is therefore
 * copied into locals, or checked on the spot, and the rest is checked after the save.
 */
#include "windows/server/AsyncWait.h"
#include "tests/server/SaveExchangeFixture.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TEST(WaitWindow, GrowsInStepsCannotBeClosedAndEndsThroughTheCallback)
{
    ServerFixture fixture;
    FakeReply never;
    never.kind = FakeReply::Kind::Never;
    fixture.Server.Script(QStringLiteral("responding"), never);
    auto proxy = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("SOAP"));
    // The scripted reply does not come, so this 200 ms limit is what makes the exchange give up
    // further down. It is set before the call is invoked.
    TTarvoServerServiceLocator::MessageChannelSOAP()->SetTimeout(200);
    proxy->Invoke_responding();

    TFormLease<Tfroasyncwait> form;
    std::vector<TServerAsyncProxy*> answers;
    form->proxy = proxy;
    // With this flag the callback also runs for an exchange that failed. It then gets a null
    // pointer in place of the proxy, which is what the vector records.
    form->callbackonerror = true;
    form->callback = [&](TServerAsyncProxy* answered) { answers.push_back(answered); };
    form->show();
    EXPECT_EQ(form->width(), 294);
    // The window opens at its full width but without height, so at first only the busy cursor
    // tells of the wait. ShowAnimation then gives it 54 pixels and ShowStrip 91.
    EXPECT_EQ(form->height(), 0);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    form->ShowAnimation();
    EXPECT_EQ(form->height(), 54);
    form->ShowStrip();
    EXPECT_EQ(form->height(), 91);
    EXPECT_EQ(form->lprogress->text(), QStringLiteral("Uploading ..."));

    // Neither a close request nor Escape ends the wait, and polling waits while the exchange is busy.
    form->close();
    form->reject();
    form->Poll();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(answers.empty());

    // The exchange gives up: the next poll reports it without a proxy and closes.
    ASSERT_TRUE(WaitForAnswer(*proxy));
    form->Poll();
    // The braces build a vector of one null element, so this checks both that the callback ran
    // exactly once and that it got no proxy.
    EXPECT_EQ(answers, std::vector<TServerAsyncProxy*>{nullptr});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitWindow, StopWaitingEndsASaveAsAFailedCallWithALocalBackup)
{
    RequestFixture f;
    const TScopedServerWaitHandler window{ServerWaitWindow()};
    FakeReply never;
    never.kind = FakeReply::Kind::Never;
    f.Server.Server.Script(SaveOperation, never);
    const auto record = ServerRecord57();
    // Once the server holds the request, the user stops waiting in the strip.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Ticks before the request has arrived do nothing. Stopping sooner would leave it open
        // whether the server got the save at all, and the body count of 1 at the end could fail.
        if (f.Server.Server.BodiesReceived() == 0)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<Tfroasyncwait*>(widget); wait && wait->isVisible()) {
                user.stop();
                wait->ShowStrip();
                EXPECT_EQ(wait->bstopwaiting->text(), QStringLiteral("Stop Waiting"));
                wait->bstopwaiting->click();
                // Long before the channel's own time-out.
                EXPECT_TRUE(QTest::qWaitFor([wait] { return !wait->isVisible(); }, 5000));
            }
    });
    user.start(20);

    EXPECT_FALSE(SaveWithLocalBackup(f, *record));
    // The timer is stopped only where the window was found, so an inactive timer proves that the
    // click took place and the save did not fail for some other cause.
    EXPECT_FALSE(user.isActive());
    ExpectSaveFailedWithoutReply(f, *record);
    EXPECT_EQ(f.Server.Server.BodiesReceived(), 1);
}

TEST(WaitWindow, OpensCentredOverTheMainWindowWhenNoWindowIsActive)
{
    RequestFixture f;
    const TScopedServerWaitHandler waitWindow(ServerWaitWindow());
    QMainWindow main;
    main.setGeometry(310, 170, 600, 400);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // As just after a modal window closed: nothing is active.
    QApplication::setActiveWindow(nullptr);
    FakeReply slow = StoredAsRecord57();
    // The reply is held back for 300 ms so that the 10 ms timer can find the window before the
    // save succeeds.
    slow.delayMs = 300;
    f.Server.Server.Script(SaveOperation, slow);
    const auto record = ServerRecord57();
    QRect shown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<Tfroasyncwait*>(widget); wait && wait->isVisible()) {
                look.stop();
                // The window opens without height, so it is brought to its animation size before
                // it is measured. The frame is copied because the window has ended its wait by the
                // time of the check.
                wait->ShowAnimation();
                shown = wait->frameGeometry();
            }
    });
    look.start(10);

    EXPECT_TRUE(SaveWithLocalBackup(f, *record));
    const QRect over = main.frameGeometry();
    // The circle's centre on the main window's centre.
    EXPECT_EQ(shown.center(), over.center()) << shown.x() << "," << shown.y() << " over " << over.x() << ","
                                             << over.y() << " " << over.width() << "x" << over.height();
}

TEST(WaitWindow, ShowsTheTransfersProgress)
{
    TFormLease<Tfroasyncwait> form;
    // Each row is one progress report and the label it must give. Sending 20 of 20 switches to the
    // server's turn, as nothing is left to upload, while receiving 9 of 9 keeps the counting text.
    const struct
    {
        bool sending;
        qint64 done;
        qint64 total;
        const char* text;
    } cases[] = {
        {true, 10, 20, "Uploading message 10 of 20"},
        {true, 20, 20, "Server processing message ..."},
        {false, 5, 9, "Downloading reply 5 of 9"},
        {false, 9, 9, "Downloading reply 9 of 9"},
    };
    for (const auto& c : cases) {
        form->ChannelProgress(c.sending, c.done, c.total);
        EXPECT_EQ(form->lprogress->text(), QString::fromLatin1(c.text));
    }
}

} // namespace
