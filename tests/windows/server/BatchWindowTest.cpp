// The base of the batch windows: steps, pause, restart, cancel, the results
// tree and the run's end, driven through the timer handlers.

#include "foundation/core/Exceptions.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/FormCache.h"
#include "windows/server/PerformMultipleAsyncMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A batch whose steps do what the test says; every step records "step <i>".
class TProbeBatch : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    using TStep = std::function<void(TProbeBatch&)>;
    using Tfperformmultipleasyncmessages::AddFailure;
    using Tfperformmultipleasyncmessages::AddResult;
    using Tfperformmultipleasyncmessages::AddSuccess;

    int Count = 0;
    // Keyed by step index. A step without an entry succeeds as "item <i>", so a test lists only
    // the steps that matter to it.
    std::map<int, TStep> Steps;
    QStringList Log;
    int Finishes = 0;

protected:
    // The cache hands the same window to the next test.
    void initialise() override
    {
        Count = 0;
        Steps.clear();
        Log.clear();
        Finishes = 0;
        Tfperformmultipleasyncmessages::initialise();
    }
    void StartOperations() override
    {
        // Count is handed over when the run starts and not in initialise, because tests set it
        // only after they have leased the window.
        FCount = Count;
        Tfperformmultipleasyncmessages::StartOperations();
    }
    void OperationsFinished() override { ++Finishes; }
    void ShowOperationProgress() override { }
    void PerformOperation() override
    {
        // Logged before the step's action runs, so a step that throws still leaves its entry.
        Log << QStringLiteral("step %1").arg(FIndex);
        const auto step = Steps.find(FIndex);
        if (step != Steps.end())
            step->second(*this);
        else
            AddSuccess(QStringLiteral("item %1").arg(FIndex));
        // The step is complete at once, as there is no reply to wait for. When the action throws,
        // this line is not reached and the base class has to deal with the step.
        FFinishedOne = true;
    }
    QString SuccessCaption() override { return QStringLiteral("Done"); }
    QString FailureCaption() override { return QStringLiteral("Not done"); }
};

// Leases the probe from the form cache, shows it offscreen and starts the run
// with the timers stopped, so only the test's ticks run steps.
class BatchWindow : public ::testing::Test
{
protected:
    void Start(int count)
    {
        Form->Count = count;
        Form->show();
        Form->tstart.stop();
        Form->tnext.stop();
        Form->tstartTimer();
    }
    // Ticks until the run ends, at most limit times.
    void RunToEnd(int limit = 20)
    {
        for (int i = 0; i < limit && !Form->Finished(); ++i)
            Form->tnextTimer();
    }
    QStringList Roots() const
    {
        QStringList roots;
        for (int i = 0; i < Form->tvresults->topLevelItemCount(); ++i)
            roots << Form->tvresults->topLevelItem(i)->text(0);
        return roots;
    }

    // Leased together with the fixture, so a test can fill Steps before it calls Start, which sets
    // Count and leaves Steps alone.
    TFormLease<TProbeBatch> Form;
};

} // namespace

TEST_F(BatchWindow, NoOperationsFinishOnTheFirstStepWithAnEmptyTree)
{
    Start(0);
    EXPECT_FALSE(Form->bok->isEnabled());
    Form->tnextTimer();
    EXPECT_TRUE(Form->Finished());
    EXPECT_TRUE(Form->bok->isEnabled());
    EXPECT_EQ(Form->Finishes, 1);
    EXPECT_EQ(Form->tvresults->topLevelItemCount(), 0);
    // A tick after the end must change nothing: OperationsFinished has run once and must not run
    // again.
    Form->tnextTimer();
    EXPECT_EQ(Form->Finishes, 1);
}

TEST_F(BatchWindow, CancelDuringAStepShowsItsResultAndEndsAtTheNextStep)
{
    // Cancels in the middle of step 1, before its result is added. That result still counts,
    // giving 2 successes and a progress of 2, while steps 2 and 3 of the 4 do not run.
    Form->Steps[1] = [](TProbeBatch& batch) {
        batch.actnCancelExecute();
        batch.AddSuccess(QStringLiteral("item 1"));
    };
    Start(4);
    RunToEnd();
    EXPECT_EQ(Form->Log, (QStringList{QStringLiteral("step 0"), QStringLiteral("step 1")}));
    EXPECT_EQ(Form->SuccessCount(), 2);
    EXPECT_EQ(Form->pProgress->value(), 2);
    EXPECT_TRUE(Form->bok->isEnabled());
}

TEST_F(BatchWindow, PauseHoldsTheNextStepAndATypedIndexRunsNext)
{
    Form->Steps[0] = [](TProbeBatch& batch) {
        batch.Button2Click();
        batch.AddSuccess(QStringLiteral("item 0"));
    };
    Start(5);
    // The first tick runs step 0, which pauses the batch from inside. The second tick finds it
    // paused and runs nothing, so the log still has one entry.
    Form->tnextTimer();
    Form->tnextTimer();
    EXPECT_EQ(Form->lpaused->text(), QStringLiteral("Paused"));
    EXPECT_EQ(Form->Log, QStringList{QStringLiteral("step 0")});
    // The typed index replaces the next one: after step 0 the run goes on with 3 and 4 and leaves
    // out 1 and 2. Button3Click ends the pause.
    Form->edtIndex->setText(QStringLiteral("3"));
    Form->Button3Click();
    RunToEnd();
    EXPECT_EQ(Form->lpaused->text(), QString());
    EXPECT_EQ(Form->Log,
        (QStringList{QStringLiteral("step 0"), QStringLiteral("step 3"), QStringLiteral("step 4")}));
}

TEST_F(BatchWindow, TheRootAddedFirstStaysOnTopAndEmptyMessagesAddNothing)
{
    Form->Steps[0] = [](TProbeBatch& batch) {
        TProcessUserMessagesStoreInMemory messages(QStringLiteral("Results of loading"));
        // A message with neither caption nor text adds no row, not even for its link. The next one
        // gives three rows, its two lines and its link, and the line break at its end makes no
        // empty row.
        messages.processUserMessage(QString(), QString(), QStringLiteral("https://help.example/none"));
        messages.processUserMessage(QStringLiteral("c"), QStringLiteral("First line\r\nSecond line\n"),
            QStringLiteral("https://help.example/a"));
        batch.AddResult(false, QStringLiteral("record A"), messages);
    };
    // Step 0 fails and step 1 succeeds by default, so the root for failures is made first and must
    // stay above the one for successes.
    Start(2);
    RunToEnd();
    EXPECT_EQ(Roots(), (QStringList{QStringLiteral("Not done"), QStringLiteral("Done")}));
    const QTreeWidgetItem* failed = Form->tvresults->topLevelItem(0)->child(0);
    ASSERT_EQ(failed->childCount(), 3);
    EXPECT_EQ(failed->child(0)->text(0), QStringLiteral("First line"));
    EXPECT_EQ(failed->child(1)->text(0), QStringLiteral("Second line"));
    EXPECT_EQ(failed->child(2)->text(0), QStringLiteral("https://help.example/a"));
    EXPECT_EQ(Form->FailureCount(), 1);
    EXPECT_EQ(Form->SuccessCount(), 1);
}

TEST_F(BatchWindow, AnErrorEscapingAStepBecomesAFailureAndTheRunEnds)
{
    Form->Steps[0] = [](TProbeBatch&) { throw Exception(QStringLiteral("disk gone")); };
    Start(2);
    RunToEnd();
    EXPECT_TRUE(Form->Finished());
    EXPECT_TRUE(Form->bok->isEnabled());
    EXPECT_EQ(
        Form->tvresults->topLevelItem(0)->child(0)->text(0), QStringLiteral("Unexpected error: disk gone"));
    // The error ends only its own step: step 1 still runs, and the batch then finishes in the
    // usual way.
    EXPECT_EQ(Form->Log, (QStringList{QStringLiteral("step 0"), QStringLiteral("step 1")}));
}

TEST_F(BatchWindow, AnIndexThatIsNotANumberEndsTheRunAndTheWindowClosesOnlyThen)
{
    Start(3);
    Form->edtIndex->setText(QStringLiteral("x"));
    // The typed text is looked at only on the next tick, so the run is still going here and both
    // ways of closing are refused. That tick then ends the run without a step, and closing works.
    EXPECT_FALSE(Form->close());
    Form->reject();
    EXPECT_TRUE(Form->isVisible());
    Form->tnextTimer();
    EXPECT_TRUE(Form->Finished());
    EXPECT_TRUE(Form->Log.isEmpty());
    EXPECT_TRUE(Form->close());
}

TEST(BatchWindowCache, ASecondRunFromTheCachedWindowStartsEmpty)
{
    // Kept only to compare addresses, which shows that both leases got the same window. It is not
    // dereferenced after its lease has ended.
    TProbeBatch* first = nullptr;
    for (int run = 0; run < 2; ++run) {
        TFormLease<TProbeBatch> form;
        if (run == 0)
            first = &*form;
        else
            EXPECT_EQ(&*form, first);
        // On the second pass the window comes from a finished run with OK enabled and two
        // successes. Leasing it must have reset the state already, before the run is started.
        EXPECT_FALSE(form->Finished());
        EXPECT_FALSE(form->bok->isEnabled());
        form->Count = 2;
        form->show();
        form->tstart.stop();
        form->tnext.stop();
        form->tstartTimer();
        EXPECT_EQ(form->tvresults->topLevelItemCount(), 0);
        EXPECT_EQ(form->SuccessCount(), 0);
        // Five ticks are more than the two steps need. The spare ones must add nothing, and a
        // count carried over from the first run would give 4 instead of 2.
        for (int i = 0; i < 5; ++i)
            form->tnextTimer();
        EXPECT_EQ(form->SuccessCount(), 2);
    }
}

#include "BatchWindowTest.moc"
