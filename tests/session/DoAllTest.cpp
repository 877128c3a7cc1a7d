/*
 * Runs an operation over the chosen records and checks the order of the steps around it. The
 * fixture opens three chosen records, and the step callbacks, the fake wait bar and the operation
 * all append to one Log, so a single list comparison proves their order. A second log, in spy,
 * holds what the registered client hears, which shows whether the update bracket was open or
 * closed. DoMany uses the bar and the bracket, DoOne uses neither.
 */
#include "foundation/core/Exceptions.h"
#include "record/KDFExceptions.h"
#include "record/ModelMessages.h"

#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"

#include <memory>
#include <optional>

namespace {

// A wait bar that writes down what the run does with it; pressing Cancel is a flag.
class TFakeWaitBar : public IBatchWaitBar
{
public:
    explicit TFakeWaitBar(QStringList& log)
        : FLog(log)
    { }
    void StartWait(int count) override { FLog.append(QStringLiteral("bar:start %1").arg(count)); }
    bool Cancelled() const override { return Pressed; }
    void StepIt() override { FLog.append(QStringLiteral("bar:step")); }
    void EndWait() override { FLog.append(QStringLiteral("bar:end")); }

    bool Pressed = false;

private:
    QStringList& FLog;
};

class DoAllTest : public OpenRecordsTest
{
protected:
    DoAllTest()
    {
        for (const char* file : {"/a.kxf", "/b.kxf", "/c.kxf"}) {
            TRecordSpec plan;
            plan.file = file;
            Open(plan, true);
        }
        controller.RegisterClient(spy);
        // The run owns the bar it takes, and Bar is just a borrowed pointer for pressing Cancel
        // from inside an operation; it must not be used after the run. A null answer means that no
        // bar is free.
        scripted.emplace(TSessionDialogs{.TakeWaitBar = [this]() -> std::unique_ptr<IBatchWaitBar> {
            if (!BarFree)
                return nullptr;
            auto bar = std::make_unique<TFakeWaitBar>(Log);
            Bar = bar.get();
            return bar;
        }});
    }
    // The spy must be off the controller's client list before it is destroyed as a member of this
    // class.
    ~DoAllTest() override { controller.UnregisterClient(spy); }

    TStartFn Step(const QString& name)
    {
        return [this, name] { Log.append(name); };
    }

    // The operation: logs the record (and "spy:open" when the bracket is
    // closed at that point, which it must not be) and answers `answer`.
    TProcessManyPatients Operation(std::function<bool(const QString& file)> answer)
    {
        // The log entry is made inside proc, the callback the run passes in, so an "op:" line also
        // proves that proc carried out its argument at that point. The answer is computed outside
        // proc and goes back to the run.
        return [this, answer](TSpirometryRecordContainer& patient, const TVclProcOfObject& proc) {
            const QString file = patient.Locked().Filename();
            proc([&] { Log.append("op:" + file); });
            return answer(file);
        };
    }

    // Runs the chosen records with every step logged.
    bool RunMany(
        TProcessManyPatients operation, TProcessManyPatientsStarter starter = [] { return true; })
    {
        // Drops what the spy heard earlier, such as the notification on registering, so that its
        // log afterwards covers this run alone.
        spy.Log.clear();
        // The two finishing steps are passed before the starting one, although they run in the
        // order start, vclfinish, finish.
        return controller.DoMany(
            Step("vclfinish"), Step("finish"), Step("start"), std::move(starter), std::move(operation));
    }

    // Whether the update bracket is closed: a record change reaches the clients.
    bool BracketClosed()
    {
        // Clears the spy's log and changes the first record, so a test has to check what the run
        // itself told the spy before calling this. With the bracket still open the change would
        // reach nobody and the log would stay empty.
        spy.Log.clear();
        controller.getDestRecord(0).Editable().Demographic().SetID("changed");
        return spy.Log == QStringList{"one:/a.kxf"};
    }

    QStringList Log;
    TOpenRecordsSpy spy;
    bool BarFree = true;
    TFakeWaitBar* Bar = nullptr;
    // Declared last and therefore destroyed first, ahead of the members its callback uses. It is
    // filled in the constructor's body, once the records are open.
    std::optional<TScopedSessionDialogs> scripted;
};

} // namespace

TEST_F(DoAllTest, AListRunStopsAtAFalseAnswerAndStillEnds)
{
    // The false answer for b ends the loop: b gets no "bar:step" and c is not reached. The result
    // is still true, so it does not tell whether every record was processed.
    EXPECT_TRUE(RunMany(Operation([](const QString& file) { return file != "/b.kxf"; })));
    EXPECT_EQ(Log,
        QStringList({"start", "bar:start 3", "op:/a.kxf", "bar:step", "op:/b.kxf", "bar:end", "vclfinish",
            "finish"}));
    // The records' changes inside the run reach nobody; closing the bracket notifies once.
    EXPECT_EQ(spy.Log, QStringList{"open"});
    EXPECT_TRUE(BracketClosed());
}

TEST_F(DoAllTest, CancelDuringTheFirstRecordStopsAfterIt)
{
    EXPECT_TRUE(RunMany(Operation([this](const QString&) {
        // The flag is read between records, not during one: a is finished and stepped, and then b
        // is not started.
        Bar->Pressed = true;
        return true;
    })));
    EXPECT_EQ(Log,
        QStringList({"start", "bar:start 3", "op:/a.kxf", "bar:step", "bar:end", "vclfinish", "finish"}));
}

TEST_F(DoAllTest, AnOperationThatRaisesStillEndsTheRunAndTheErrorReachesTheCaller)
{
    EXPECT_THROW(RunMany(Operation([](const QString& file) -> bool {
        if (file == "/b.kxf")
            throw EKDFException("Broken record");
        return true;
    })),
        EKDFException);
    // The same log as for a false answer: the bar ends and both finishing steps run before the
    // exception leaves DoMany.
    EXPECT_EQ(Log,
        QStringList({"start", "bar:start 3", "op:/a.kxf", "bar:step", "op:/b.kxf", "bar:end", "vclfinish",
            "finish"}));
    EXPECT_EQ(spy.Log, QStringList{"open"});
    EXPECT_TRUE(BracketClosed());
}

TEST_F(DoAllTest, WithNoFreeWaitBarTheRunGoesAheadWithoutOne)
{
    BarFree = false;
    EXPECT_TRUE(RunMany(Operation([](const QString&) { return true; })));
    // No "bar:" entry appears, yet all three records are processed and the finishing steps run.
    EXPECT_EQ(Log, QStringList({"start", "op:/a.kxf", "op:/b.kxf", "op:/c.kxf", "vclfinish", "finish"}));
}

TEST_F(DoAllTest, TheStartQuestionDecidesAndItsErrorIsDropped)
{
    // A refusal by the starter skips even the start step, but the result is still true. False is
    // what an empty choice gives.
    EXPECT_TRUE(RunMany(Operation([](const QString&) { return true; }), [] { return false; }));
    EXPECT_TRUE(Log.isEmpty());

    // An error in the question counts as consent, so all the records run. The explicit bool return
    // type is needed because a lambda that just throws would otherwise return void.
    EXPECT_TRUE(RunMany(
        Operation([](const QString&) { return true; }), []() -> bool { throw Exception("No dialog"); }));
    EXPECT_EQ(Log.count("finish"), 1);
    EXPECT_TRUE(Log.contains("op:/c.kxf"));
}

TEST_F(DoAllTest, DoManyWithNothingChosenSaysSoAndRunsNothing)
{
    // Moves every record out of the chosen list, so DoMany has nothing to work on.
    controller.ExcAllBtnClick();
    QStringList told;
    const TScopedModelMessageHandler messages([&told](const QString& text, TModelMessageButtons) {
        told.append(text);
        return TModelMessageAnswer::OK;
    });
    EXPECT_FALSE(RunMany(Operation([](const QString&) { return true; })));
    EXPECT_EQ(told,
        QStringList{
            "You have not selected any files\n\nUse the '<<', '>>', '<' and '>' buttons to choose files"});
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(DoAllTest, DoOneAsksAboutItsRecordThenRunsItWithoutBarOrBracket)
{
    TSpirometryRecordContainer& b = controller.getDestRecord(1);
    QStringList asked;
    // Unlike the starter of DoMany, this one receives the record, so the question can be about b.
    // Its refusal leaves Log empty, without even the finishing steps.
    const auto starter = [&asked](TSpirometryRecordContainer& p) {
        asked.append(p.Locked().Filename());
        return false;
    };
    controller.DoOne(b, Step("vclfinish"), Step("finish"), starter, Step("start"),
        Operation([](const QString&) { return true; }));
    EXPECT_EQ(asked, QStringList{"/b.kxf"});
    EXPECT_TRUE(Log.isEmpty());

    controller.DoOne(
        b, Step("vclfinish"), Step("finish"), [](TSpirometryRecordContainer&) { return true; }, Step("start"),
        Operation([](const QString&) { return true; }));
    // A bar is free here, since BarFree is still true, so the missing "bar:" entries come from
    // DoOne not asking for one.
    EXPECT_EQ(Log, QStringList({"start", "op:/b.kxf", "vclfinish", "finish"}));
}
