/*
 * Checks two ways of running handlers behind a guard: ConnectGuarded for signals and
 * SingleShotGuarded for calls made later. An exception thrown by a handler ends in a message box
 * and does not travel on into Qt, which does not support exceptions passing through its signals
 * and event loop. Both tie the handler to a context object: once that is destroyed nothing runs,
 * and a delayed call runs in the context's thread. A replacement message box handler records the
 * boxes, so no test waits for a user.
 */
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Q_OBJECT in a source file needs the moc output included at the end of that file, or the signal
// has no definition.
class TSignalSource : public QObject
{
    Q_OBJECT
signals:
    void Fired(int number, const QString& text);
};

class TReceiver : public QObject
{
public:
    QStringList heard;
    void Hear(int number) { heard << QString::number(number); }
    void Ping() { heard << "ping"; }
};

// The boxes shown while the object lives, as "text|flags".
struct TShownBoxes
{
    // Declared before the handler that appends to it, so the list is destroyed after the handler.
    QStringList shown;
    TScopedMessageBoxHandler answer{[this](const QString&, const QString& text, uint32_t flags) {
        shown << text + u'|' + QString::number(flags);
        // Answering at once stands in for the user pressing OK.
        return IDOK;
    }};
};

TEST(ConnectGuarded, HandlersTakeAsManyLeadingArgumentsAsTheyWant)
{
    TSignalSource source;
    TReceiver receiver;
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver, [&] { receiver.heard << "none"; });
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver,
        [&](int number) { receiver.heard << "one " + QString::number(number); });
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver,
        [&](int number, const QString& text) { receiver.heard << text + QString::number(number); });
    // Hear takes only the number, so the text is dropped for member functions just as it is for
    // lambdas.
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver, &TReceiver::Hear);
    emit source.Fired(7, "both ");
    // Direct connections run in the order they were made, which fixes the order of this list.
    EXPECT_EQ(receiver.heard, QStringList({"none", "one 7", "both 7", "7"}));
}

// An error escaping a handler is shown the way RunGuarded shows it, and the signal goes on to
// the handlers connected after it.
TEST(ConnectGuarded, AnEscapingErrorIsShownAndStopsThere)
{
    const int errorBox = MB_OK | MB_ICONERROR;
    const struct
    {
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {[] { throw EConvertError("'x' is not a valid integer value"); },
            "Unexpected Error: 'x' is not a valid integer value|" + QString::number(errorBox)},
        {[] { throw std::runtime_error("disk full"); },
            "Unexpected Error: disk full|" + QString::number(errorBox)},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so the list holds only the box of that case.
        TShownBoxes boxes;
        TSignalSource source;
        int later = 0;
        ConnectGuarded(&source, &TSignalSource::Fired, &source, c.fail);
        // Connected after the failing handler, this one counts only if the emission goes on past
        // the error.
        ConnectGuarded(&source, &TSignalSource::Fired, &source, [&] { ++later; });
        emit source.Fired(1, QString());
        EXPECT_EQ(boxes.shown, QStringList{c.shown});
        EXPECT_EQ(later, 1);
    }
}

TEST(ConnectGuarded, TheConnectionEndsWithTheContext)
{
    TSignalSource source;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    ConnectGuarded(&source, &TSignalSource::Fired, context.get(), [&] { ++calls; });
    emit source.Fired(1, QString());
    // The source stays alive, so only the loss of the context can end the connection.
    context.reset();
    emit source.Fired(2, QString());
    EXPECT_EQ(calls, 1);
}

// A handler queued for later runs once the events already waiting are done, or after its delay,
// once; a member function runs on the context.
TEST(SingleShotGuarded, RunsOnceLater)
{
    TReceiver receiver;
    SingleShotGuarded(0, &receiver, &TReceiver::Ping);
    SingleShotGuarded(30, &receiver, [&] { receiver.heard << "later"; });
    // Even a delay of zero must not run the handler inside the call itself.
    EXPECT_TRUE(receiver.heard.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.heard, QStringList{"ping"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.heard.size() == 2; }));
    // Waiting twice the 30 ms delay gives a timer that wrongly repeats the time to add a second
    // entry.
    QTest::qWait(60);
    EXPECT_EQ(receiver.heard, QStringList({"ping", "later"}));
}

TEST(SingleShotGuarded, AnEscapingErrorIsShown)
{
    TShownBoxes boxes;
    QObject context;
    SingleShotGuarded(0, &context, [] { throw std::runtime_error("disk full"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(
        boxes.shown, QStringList{"Unexpected Error: disk full|" + QString::number(MB_OK | MB_ICONERROR)});
}

TEST(SingleShotGuarded, NothingRunsOnceTheContextIsGone)
{
    int calls = 0;
    auto context = std::make_unique<QObject>();
    SingleShotGuarded(0, context.get(), [&] { ++calls; });
    SingleShotGuarded(10, context.get(), [&] { ++calls; });
    // Both calls are still pending here. The wait that follows outlasts the longer delay of 10 ms,
    // so a handler that survived its context would be counted.
    context.reset();
    QTest::qWait(40);
    EXPECT_EQ(calls, 0);
}

// A worker thread hands the window's thread a handler to run there.
TEST(SingleShotGuarded, AHandlerAskedForByAnotherThreadRunsInTheContextsThread)
{
    QObject context;
    QThread* ranIn = nullptr;
    std::thread worker([&] { SingleShotGuarded(0, &context, [&] { ranIn = QThread::currentThread(); }); });
    // The worker has ended and never ran an event loop, so a timer belonging to its thread could
    // not fire. The handler can run only if it was passed to the context's thread, whose events
    // the next line processes.
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranIn != nullptr; }));
    EXPECT_EQ(ranIn, context.thread());
}

} // namespace

#include "ConnectGuardedTest.moc"
