#pragma once

#include "foundation/core/TObject.h"
#include "session/BatchSteps.h"

#include <memory>
#include <vector>

class IBatchWaitBar;
class TFileController;

// One run of an operation over one record or a list of open records: an
// optional start question, a start step, the operation on each record, a wait
// bar with Cancel over a list, an end step and a finish step. The
// controller's Do... operations fill it in and call Execute.
//
// The run happens on the caller's (main) thread: Synchronize runs a
// user-interface step at once, and the wait bar lets pending events run at
// each step, so its Cancel works between records.
class TDoAll : public TObject
{
public:
    explicit TDoAll(TFileController& controller);
    TDoAll(const TDoAll&) = delete;
    TDoAll& operator=(const TDoAll&) = delete;
    ~TDoAll() override;

    // Runs the flow chosen by ToDo:
    // 0 the list: Start; the controller's update bracket and a wait bar over
    //   the list; Multiple on each record until Cancel or a false answer;
    //   always the bracket closed and the bar ended, then VCLFinish, then Finish.
    // 1 Startermany, then the list when it answers true or raises.
    // 2 Single on the one listed record (the list when there is not exactly
    //   one): Start; Single; always VCLFinish, then Finish.
    // 3 StarterOne (one listed record) or Startermany, then flow 2 when it
    //   answers true or raises.
    // 4 Start; Multiple on OnePatient; always VCLFinish, then Finish.
    // 5 StarterOne on OnePatient (UseOnePatient) or the first listed record,
    //   then flow 4 when it answers true.
    // An error of an operation or a step ends the run and reaches the caller;
    // an error of the start question of flows 1 and 3 goes to the log.
    void Execute();
    // Runs a user-interface step on the main thread: here, at once.
    void Synchronize(const TSimpleProc& step);

    bool Cancel = false;
    bool ResultStarter = false;
    TProcessOnePatient Single;
    TProcessManyPatients Multiple;
    TSpirometryRecordContainer* OnePatient = nullptr;
    bool UseOnePatient = false;
    // The records of a list run; not owned.
    std::vector<TSpirometryRecordContainer*> PatientList;
    TProcessOnePatientStarter StarterOne;
    TProcessManyPatientsStarter Startermany;
    TStartFn Start;
    TFinishFn VCLFinish;
    TFinishFn Finish;
    int ToDo = 0;

private:
    void RunList();
    void AskManyThenRunList();
    void RunOne();
    void AskThenRunOne();
    void RunOnePatient();
    void AskOneThenRunOnePatient();
    // The start question's answer; true when it raised (after logging the error).
    bool AskDroppingErrors(const std::function<bool()>& question);
    TVclProcOfObject Proc();

    TFileController& FController;
    std::unique_ptr<IBatchWaitBar> bar;
};
