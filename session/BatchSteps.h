#pragma once

#include <functional>

class TSpirometryRecordContainer;

// The steps a caller hands to a batch run (TDoAll). An empty step is skipped.

// A piece of user-interface work.
using TSimpleProc = std::function<void()>;
// Runs a piece of user-interface work on the main thread.
using TVclProcOfObject = std::function<void(const TSimpleProc& Proc)>;
// The operation on a single record.
using TProcessOnePatient =
    std::function<bool(TSpirometryRecordContainer& Patient, const TVclProcOfObject& Proc)>;
// The operation on each record of a list; false stops the run.
using TProcessManyPatients =
    std::function<bool(TSpirometryRecordContainer& Patient, const TVclProcOfObject& Proc)>;
// The start question about one record; false cancels the run.
using TProcessOnePatientStarter = std::function<bool(TSpirometryRecordContainer& Patient)>;
// The start question about several records; false cancels the run.
using TProcessManyPatientsStarter = std::function<bool()>;
// Start, end and finish steps.
using TStartFn = std::function<void()>;
using TFinishFn = std::function<void()>;
