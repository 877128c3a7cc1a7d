// The controller's batch runs: each fills in a TDoAll and runs it.
#include "session/DoAll.h"
#include "session/FileController.h"

#include <utility>

void TFileController::DoOne(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish,
    TProcessOnePatientStarter VCLStart, TStartFn Start, TProcessManyPatients Handler)
{
    TDoAll run(*this);
    run.OnePatient = &P;
    run.UseOnePatient = true;
    run.Multiple = std::move(Handler);
    run.StarterOne = std::move(VCLStart);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 5;
    run.Execute();
}

void TFileController::DoOneNoStart(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish,
    TStartFn Start, TProcessManyPatients Handler)
{
    TDoAll run(*this);
    run.OnePatient = &P;
    run.Multiple = std::move(Handler);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 4;
    run.Execute();
}

void TFileController::DoManyNoStart(
    TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler)
{
    if (!CheckNoDest())
        return;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Multiple = std::move(Handler);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 0;
    run.Execute();
}

void TFileController::DoAllNoStart(
    TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler)
{
    if (!CheckNoTotal())
        return;
    TDoAll run(*this);
    // The chosen records first, then the others.
    run.PatientList = ChosenRecords();
    for (int i = 0; i < FSrcList->Count(); ++i)
        run.PatientList.push_back(&FSrcList->Record(i));
    run.Multiple = std::move(Handler);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 0;
    run.Execute();
}

bool TFileController::DoMany(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
    TProcessManyPatientsStarter Starter, TProcessManyPatients Handler)
{
    if (!CheckNoDest())
        return false;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Multiple = std::move(Handler);
    run.Startermany = std::move(Starter);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 1;
    run.Execute();
    return true;
}

void TFileController::DoAnyNoStart(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
    TProcessManyPatients Multiple, TProcessOnePatient Single)
{
    if (!CheckNoDest())
        return;
    TDoAll run(*this);
    run.PatientList = ChosenRecords();
    run.Single = std::move(Single);
    run.Multiple = std::move(Multiple);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 2;
    run.Execute();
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
    run.Startermany = std::move(StarterMany);
    run.StarterOne = std::move(StarterOne);
    run.Start = std::move(Start);
    run.Finish = std::move(Finish);
    run.VCLFinish = std::move(VCLFinish);
    run.ToDo = 3;
    run.Execute();
    return true;
}
