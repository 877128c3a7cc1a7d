/*
 * Runs an operation over records in one of six flows built from shared pieces. The asking flows
 * put a question in front of a plain flow, and the flow for one listed record falls back to the
 * list. The caller fills in the public fields before Execute. Clean-up sits in scope guards, which
 * run in reverse order of declaration whether the run ends normally, by a cancel or by an error.
 */
#include "session/DoAll.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"

#include <QtDebug>

#include <exception>

namespace {

void Run(const std::function<void()>& step)
{
    if (step)
        step();
}

QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

TDoAll::TDoAll(TFileController& controller)
    : FController(controller)
{ }

TDoAll::~TDoAll() = default;

void TDoAll::Synchronize(const TSimpleProc& step)
{
    Run(step);
}

TVclProcOfObject TDoAll::Proc()
{
    // The returned function holds this object's address, so it must not be called after the object
    // is gone.
    return [this](const TSimpleProc& step) { Synchronize(step); };
}

void TDoAll::Execute()
{
    Cancel = false;
    switch (ToDo) {
    case 0:
        RunList();
        break;
    case 1:
        AskManyThenRunList();
        break;
    case 2:
        RunOne();
        break;
    case 3:
        AskThenRunOne();
        break;
    case 4:
        RunOnePatient();
        break;
    case 5:
        AskOneThenRunOnePatient();
        break;
    default:
        break;
    }
}

void TDoAll::RunList()
{
    // Runs before the guards exist: if Start raises, neither finish step is run.
    Run(Start);
    const TFinally finish([this] { Run(Finish); });
    const TFinally vclFinish([this] { Synchronize(VCLFinish); });
    Synchronize([this] {
        FController.BeginUpdates();
        bar = TakeBatchWaitBar();
        if (bar)
            bar->StartWait(int(PatientList.size()));
    });
    const TFinally endRun([this] {
        Synchronize([this] {
            // EndUpdates runs while the bar is still up; this guard then ends and drops the bar,
            // even if EndUpdates raises.
            const TFinally endBar([this] {
                if (bar)
                    bar->EndWait();
                bar.reset();
            });
            FController.EndUpdates();
        });
    });
    for (TSpirometryRecordContainer* patient : PatientList) {
        // Asked before each record, so a cancel takes effect between two records. Without a bar,
        // Cancel keeps the value it has had since Execute cleared it.
        Synchronize([this] {
            if (bar)
                Cancel = bar->Cancelled();
        });
        if (Cancel)
            break;
        // A false answer ends the run before the bar steps; an unset operation counts as success.
        if (Multiple && !Multiple(*patient, Proc()))
            break;
        Synchronize([this] {
            if (bar)
                bar->StepIt();
        });
    }
}

bool TDoAll::AskDroppingErrors(const std::function<bool()>& question)
{
    try {
        Synchronize([this, &question] { ResultStarter = question ? question() : true; });
        return ResultStarter;
    } catch (const std::exception& error) {
        // The runs that ask first are those of DoMany (flow 1) and DoAny (flow 3).
        qWarning().noquote() << (ToDo == 1 ? "DoMany:" : "DoAny:")
                             << "the start question failed; the run goes ahead:" << MessageOf(error);
        return true;
    }
}

void TDoAll::AskManyThenRunList()
{
    if (AskDroppingErrors(Startermany))
        RunList();
}

void TDoAll::RunOne()
{
    if (PatientList.size() != 1) {
        RunList();
        return;
    }
    Run(Start);
    const TFinally finish([this] { Run(Finish); });
    const TFinally vclFinish([this] { Synchronize(VCLFinish); });
    if (Single)
        Single(*PatientList.front(), Proc());
}

void TDoAll::AskThenRunOne()
{
    // One listed record is asked about through StarterOne, any other number through Startermany.
    // An unset StarterOne is passed on as an empty function, which counts as yes; wrapped in the
    // lambda it would look set and raise when called.
    const bool go = PatientList.size() == 1 ? AskDroppingErrors(StarterOne
                            ? std::function<bool()>([this] { return StarterOne(*PatientList.front()); })
                            : std::function<bool()>())
                                            : AskDroppingErrors(Startermany);
    if (go)
        RunOne();
}

void TDoAll::RunOnePatient()
{
    Run(Start);
    const TFinally finish([this] { Run(Finish); });
    const TFinally vclFinish([this] { Synchronize(VCLFinish); });
    if (Multiple && OnePatient)
        Multiple(*OnePatient, Proc());
}

void TDoAll::AskOneThenRunOnePatient()
{
    // This chooses only whom the question is about; the operation that follows runs on OnePatient
    // in either case.
    TSpirometryRecordContainer* patient =
        UseOnePatient ? OnePatient : (PatientList.empty() ? nullptr : PatientList.front());
    // An unset question goes ahead, but a set one without a record to ask about stops the run.
    // Unlike in flows 1 and 3, an error here reaches the caller.
    Synchronize([this, patient] { ResultStarter = !StarterOne || (patient && StarterOne(*patient)); });
    if (ResultStarter)
        RunOnePatient();
}
