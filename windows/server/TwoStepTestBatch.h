#pragma once

#include "windows/server/PerformMultipleAsyncMessages.h"

#include <memory>

class TInternetPersonalDetailsList;
class TProcessUserMessagesStoreInMemory;

// The base of the developer batches that exercise the record server over
// every entry k of the personal-details file in two steps: step 2k runs at
// once (FirstStep), step 2k+1 only after thavearest has given the server a
// rest (SecondStep, run when the timer fires; the step is done only then).
// Cancel, Pause, Restart and the index box are shown, so a run that paused on
// a failure can be looked at and restarted. The window is made directly, not
// through the form cache, and frees itself when closed, which it refuses
// until the run has ended. Ends with "<completed> records tested out of
// <count>", count being twice the number of entries.
class TTwoStepTestBatch : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    explicit TTwoStepTestBatch(QWidget* parent = nullptr);
    ~TTwoStepTestBatch() override;

    // The rest is over: runs the second step of the entry in hand.
    void thavearestTimer();

protected:
    void StartOperations() override;
    void OperationsFinished() override;
    void ShowOperationProgress() override;
    void PerformOperation() override;

    // The entries of the run; none after the reading failed (messages as pop-ups).
    virtual std::unique_ptr<TInternetPersonalDetailsList> LoadEntries() = 0;
    virtual void FirstStep() = 0;
    virtual void SecondStep() = 0;
    // The entry of the step in hand.
    int32_t EntryIndex() const { return FIndex / 2; }
    // A store for one request's messages, "Results of loading".
    static std::shared_ptr<TProcessUserMessagesStoreInMemory> ResultsStore();

    std::unique_ptr<TInternetPersonalDetailsList> fpersonaldetails;
};
