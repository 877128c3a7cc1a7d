/*
 * These tests check how a worker thread reaches the main thread and how it ends. The test worker
 * runs a job given as a function and notes in a shared log which steps ran, which were refused,
 * and whether it returned or was tidied up. The cases are a normal end, a request to stop and
 * being abandoned. In each the main thread has to keep processing events while it waits, because
 * the worker's steps and messages are carried out there.
 */
#include "foundation/ui/VaskThread.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// A worker whose job the test gives it; what it records outlives it.
struct TWorkerLog
{
    // Atomic because the worker writes these while the test reads them. The log is held by a
    // shared_ptr on both sides, so it stays valid after the worker has deleted itself.
    std::atomic<bool> Returned = false;
    std::atomic<bool> TidiedUp = false;
    std::atomic<int> StepsRun = 0;
    std::atomic<int> StepsSkipped = 0;
};

class TTestWorker : public TVaskThread
{
public:
    TTestWorker(std::shared_ptr<TWorkerLog> log, std::function<void(TTestWorker&, TWorkerLog&)> job)
        : FLog(std::move(log))
        , FJob(std::move(job))
    { }

    void Execute() override
    {
        FJob(*this, *FLog);
        // Set after the job has come back, so while it is false the worker is still inside its
        // job.
        FLog->Returned = true;
    }
    void TidyUp() override { FLog->TidiedUp = true; }

    void Step(const std::function<void()>& step)
    {
        // Synchronize tells whether the step was carried out, so each call adds to exactly one of
        // the two counters.
        if (Synchronize(step))
            ++FLog->StepsRun;
        else
            ++FLog->StepsSkipped;
    }

private:
    std::shared_ptr<TWorkerLog> FLog;
    std::function<void(TTestWorker&, TWorkerLog&)> FJob;
};

TEST(VaskThread, AWorkersMessageIsShownOnTheMainThreadAndTheWorkerWaitsForIt)
{
    auto log = std::make_shared<TWorkerLog>();
    QStringList shown;
    bool workerWaited = false;
    TScopedMessageBoxHandler box([&](const QString&, const QString& text, uint32_t) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        shown.append(text);
        QTest::qWait(50); // the user reads the message
        // Had the worker not waited for the answer, it would have returned during the 50 ms above.
        workerWaited = !log->Returned;
        return IDOK;
    });
    TTestWorker worker(
        log, [](TTestWorker& self, TWorkerLog&) { self.ShowMessageInMainThread("Record A1 skipped."); });
    worker.start();
    // Waiting must process events here: the message box runs on this thread, and blocking it would
    // leave the worker waiting for good.
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isFinished(); }, 10000));
    EXPECT_EQ(shown, QStringList{"Record A1 skipped."});
    EXPECT_TRUE(workerWaited);
    EXPECT_FALSE(log->TidiedUp) << "a worker that ran to its end tidies up itself";

    // Run directly on the main thread, the box shows at once.
    auto direct = std::make_shared<TWorkerLog>();
    TTestWorker here(direct, [&](TTestWorker& self, TWorkerLog&) {
        self.ShowMessageInMainThread("Shown here.");
        EXPECT_EQ(shown.size(), 2);
    });
    // Calls Execute as a plain function without starting a thread. The job can therefore count the
    // second message as soon as ShowMessageInMainThread returns.
    here.Execute();
    EXPECT_EQ(shown.last(), "Shown here.");
}

TEST(VaskThread, AWorkerAskedToStopEndsAtItsNextCheck)
{
    auto log = std::make_shared<TWorkerLog>();
    TTestWorker* worker = nullptr;
    auto* thread = new TTestWorker(log, [&](TTestWorker& self, TWorkerLog&) {
        for (int i = 0; i < 1000 && !self.Terminated(); ++i)
            self.Step([&] {
                // A step is counted after it has returned, so StepsRun is 2 while the third step
                // runs. That step asks for the stop, still completes and makes the count 3, and
                // the loop's check then ends the job.
                if (log->StepsRun == 2)
                    worker->Terminate();
            });
    });
    // Must be set before start(), because the job reads it through a reference.
    worker = thread;
    QPointer<TTestWorker> alive(thread);
    thread->SetFreeOnTerminate(true);
    thread->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000)) << "frees itself when done";
    EXPECT_EQ(log->StepsRun, 3);
    EXPECT_EQ(log->StepsSkipped, 0);
}

TEST(VaskThread, AnAbandonedWorkerReachesNothingTidiesUpAndDeletesItself)
{
    auto log = std::make_shared<TWorkerLog>();
    std::atomic<bool> abandoned = false;
    auto* thread = new TTestWorker(log, [&](TTestWorker& self, TWorkerLog&) {
        self.Step([] {});
        // A careless worker goes on after it was given up.
        while (!abandoned)
            QThread::msleep(1);
        // Abandon came first, so Synchronize refuses this step and it is counted as skipped.
        self.Step([] { ADD_FAILURE() << "a step after abandonment ran"; });
        self.ShowMessageInMainThread("too late");
    });
    QPointer<TTestWorker> alive(thread);
    TScopedMessageBoxHandler box([](const QString&, const QString& text, uint32_t) {
        ADD_FAILURE() << "shown after abandonment: " << text.toStdString();
        return IDOK;
    });
    thread->start();
    // Makes sure one step ran before the worker is given up, so the later refusal is due to
    // Abandon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->StepsRun == 1; }, 10000));
    thread->Abandon();
    EXPECT_TRUE(thread->Terminated());
    // Released after Abandon has returned; the other way round, the worker could get its second
    // step in first.
    abandoned = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000));
    // Just the refused Step is counted. The late message does not pass through Step, so the
    // handler above is what would report it.
    EXPECT_EQ(log->StepsSkipped, 1);
    EXPECT_TRUE(log->Returned);
    // Unlike the worker that ran to its normal end, an abandoned one does get its TidyUp call.
    EXPECT_TRUE(log->TidiedUp);
}

} // namespace
