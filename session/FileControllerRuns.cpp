// The controller's batch runs: each fills in a TDoAll and runs it.
#include "session/DoAll.h"
#include "session/FileController.h"

#include <utility>

namespace {

// Gives the run the steps every flow has (the start step and the two finish
// steps) and runs the flow.
void RunFlow(TDoAll& run, int toDo, TStartFn Start, TFinishFn VCLFinish, TFinishFn Finish)
{
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    // The number has to match the members the caller filled in: 0 goes with Multiple alone, 1 with
    // Multiple and Startermany, 2 with Single and Multiple, 3 with those two and both starters, 4
    // and 5 with OnePatient. Change one side and the other must follow.
    run.ToDo = toDo;
    run.Execute();
}

} // namespace

// Runs the flow for P alone. Only the address of P is handed over, so P has to stay alive until
// Execute returns.
void TFileController::DoOne(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish,
    TProcessOnePatientStarter VCLStart, TStartFn Start, TProcessManyPatients Handler)
{
    TDoAll run(*this);
    run.OnePatient = &P;
    run.UseOnePatient = true;
    run.Multiple = std::move(Handler);
    run.StarterOne = std::move(VCLStart);
    // VCLFinish goes before Finish here. Both have the type TFinishFn, so the compiler does not
    // notice a swap.
    RunFlow(run, 5, std::move(Start), std::move(VCLFinish), std::move(Finish));
}

void TFileController::DoOneNoStart(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish,
    TStartFn Start, TProcessManyPatients Handler)
{
    TDoAll run(*this);
    run.OnePatient = &P;
    run.Multiple = std::move(Handler);
    RunFlow(run, 4, std::move(Start), std::move(VCLFinish), std::move(Finish));
}

void TFileController::DoManyNoStart(
    TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler)
{
    // The check comes first, so a refused run builds no TDoAll and calls none of the passed steps.
    if (!CheckNoDest())
        return;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Multiple = std::move(Handler);
    RunFlow(run, 0, std::move(Start), std::move(VCLFinish), std::move(Finish));
}

void TFileController::DoAllNoStart(
    TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler)
{
    // The run takes in FSrcList as well, so it is guarded by CheckNoTotal and not by CheckNoDest.
    if (!CheckNoTotal())
        return;
    TDoAll run(*this);
    // The chosen records first, then the others.
    run.PatientList = ChosenRecords();
    // Adds addresses, not copies. With 2 chosen records and 3 in FSrcList, PatientList has 5
    // entries, the chosen ones at 0 and 1.
    for (int i = 0; i < FSrcList->Count(); ++i)
        run.PatientList.push_back(&FSrcList->Record(i));
    run.Multiple = std::move(Handler);
    RunFlow(run, 0, std::move(Start), std::move(VCLFinish), std::move(Finish));
}

bool TFileController::DoMany(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
    TProcessManyPatientsStarter Starter, TProcessManyPatients Handler)
{
    // False means the check stopped the run before it began; true only says that Execute returned.
    if (!CheckNoDest())
        return false;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Multiple = std::move(Handler);
    run.Startermany = std::move(Starter);
    RunFlow(run, 1, std::move(Start), std::move(VCLFinish), std::move(Finish));
    return true;
}

void TFileController::DoAnyNoStart(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
    TProcessManyPatients Multiple, TProcessOnePatient Single)
{
    if (!CheckNoDest())
        return;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    // Fills in both handlers and picks neither; that choice is left to TDoAll.
    run.Single = std::move(Single);
    run.Multiple = std::move(Multiple);
    RunFlow(run, 2, std::move(Start), std::move(VCLFinish), std::move(Finish));
}

bool TFileController::DoAny(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
    TProcessManyPatientsStarter StarterMany, TProcessOnePatientStarter StarterOne,
    TProcessManyPatients Multiple, TProcessOnePatient Single)
{
    if (!CheckNoDest())
        return true;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Single = std::move(Single);
    run.Multiple = std::move(Multiple);
    // Each handler gets its starter here, which DoAnyNoStart leaves out.
    run.Startermany = std::move(StarterMany);
    run.StarterOne = std::move(StarterOne);
    RunFlow(run, 3, std::move(Start), std::move(VCLFinish), std::move(Finish));
    return true;
}
