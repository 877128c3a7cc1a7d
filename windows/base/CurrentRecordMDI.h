#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryRecordClient.h"
#include "windows/base/IKnowsMDIChild.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TInterpretationReadOnly;
class TSpirometryRecord;
class TSpirometryRecordReadOnly;
class TVaskDateRangeList;

// A child window bound to one open record. It registers with the record as
// its client, builds its own analysis again on every change of the record
// (whatever the change), checks the analysis for problems, warns the user at
// most once per change, and closes itself when the record closes. The main
// window pushes the current record into every such window; a record window
// never picks a record by itself.
//
// On a change the virtual operations run in this order:
//   RecordChanged -> ProcessRecordChange -> Recalculate (GetInterpretation,
//   CheckAllOk) -> UpdateDisplay -> ShowProblemWarning (DescribeProblems).
// Binding a record runs RecordAssigned, then the change above (the record
// answers the registration with cBatch).
//
// Windows that draw from the analysis test CheckAllOk (or FAllOk) first;
// problems never raise, they end up in the warning text.
class TfCurrentSerialSpirometryRecordMDI : public TFIKnowsMDIChild, public ISerialSpirometryRecordClient
{
    Q_OBJECT
public:
    explicit TfCurrentSerialSpirometryRecordMDI(QWidget* parent = nullptr);
    // Unregisters from the bound record, if any.
    ~TfCurrentSerialSpirometryRecordMDI() override;

    TObject* ObjectOfInterface() override { return TFIKnowsMDIChild::ObjectOfInterface(); }

    // The bound record; none before the first binding and after it closed.
    TSpirometryRecordContainer* SerialSpirometryRecord() const { return GetSerialSpirometryRecord(); }
    // The editable and the read-only view of the bound record (one must be bound).
    TSpirometryRecord& RecordE() const { return GetRecordE(); }
    const TSpirometryRecordReadOnly& RecordL() const { return GetRecordL(); }
    // The window's analysis of the last recalculation.
    const TCalculateTarvo2bScore& Data() const { return *FData; }
    bool SupressWarnings() const { return FSupressWarnings; }
    void SetSupressWarnings(bool value) { FSupressWarnings = value; }
    // The user messages of the last calculation.
    const PlatformStringList& CalculationErrors() const { return FCalculationErrors; }

    // Sends itself a cBatch change.
    void Refresh() override;

    virtual TSpirometryRecordContainer* GetSerialSpirometryRecord() const;
    virtual TSpirometryRecord& GetRecordE() const;
    virtual const TSpirometryRecordReadOnly& GetRecordL() const;
    // Binds the window to the record: nothing when closing or already bound to
    // it; else unregisters from the old record, binds the new one, calls
    // RecordAssigned and registers, which recalculates.
    virtual void SetSerialSpirometryRecord(TSpirometryRecordContainer& Value);
    // After a new record is bound: the base lets a warning show again.
    virtual void RecordAssigned();
    // Lets a warning show again, recalculates, redraws, then warns when the
    // window is active.
    virtual void ProcessRecordChange();
    // Redraws the window from the analysis. Nothing in the base.
    virtual void UpdateDisplay();
    // Builds a new analysis of the record with GetInterpretation and checks
    // it: event order, any analysed days, data valid, interpretation as asked,
    // the range of readings (at most 100 major units) and the number of days
    // (fewer than 2000).
    virtual void Recalculate();
    // Any days, data valid, and both size checks passed.
    virtual bool CheckAllOk() const;
    // The warning text: the parts that apply, a blank line between them.
    virtual void DescribeProblems(QString& Text) const;
    // The settings the analysis uses: the record's own in the base.
    virtual const TInterpretationReadOnly& GetInterpretation() const;
    // Whether the main window shows the interpretation caption in red.
    virtual bool HighlightInterpretation() const;
    // The record's notification: cClosing closes the window; any other change
    // goes to RecordChanged(ChangeType).
    void RecordChanged(TSpirometryRecordContainer& serialspirom, TRecordChangeType ChangeType) override;
    // ProcessRecordChange, unless closing or no record is bound.
    virtual void RecordChanged(TRecordChangeType ChangeType);
    // Adds "Whole Record (<range in words>)" from the start of the record's first
    // day to the last second of its last day.
    virtual void SuggestDateRanges(TVaskDateRangeList& dateranges) const;

    // Shows the warning of the latest change once, when warnings are allowed,
    // something is wrong and the window is active or Force is set; the
    // warning last shown is not shown again while the record's event markers
    // are as they were then.
    void ShowProblemWarning(bool Force);
    // The window became active: a warning held back is shown now.
    void FormActivate() override;

protected:
    std::unique_ptr<TCalculateTarvo2bScore> FData;
    bool FAnyData = false;
    bool FValidEventOrder = false;
    bool FDataValid = false;
    bool FAllOk = false;
    bool FInterpAsRequested = false;
    bool FShowMessage = false;
    bool FSupressWarnings = false;
    // Set by descendants that show such records anyway.
    bool FIgnoreEventOrder = false;
    bool FIgnoreNoData = false;
    bool FAcceptableReadingRange = false;
    bool FCheckReadingRange = true;
    bool FAcceptableNumberofDays = false;
    bool FCheckNumberOfDays = true;
    PlatformStringList FCalculationErrors;

    // Binds another record for the life of the scope, without registering
    // with it and without leaving the own record's clients, so that the
    // window's processing, printing and preview work on it; the own record
    // is bound again however the scope ends.
    class TBoundRecordSwap
    {
    public:
        TBoundRecordSwap(TfCurrentSerialSpirometryRecordMDI& window, TSpirometryRecordContainer& record)
            : FWindow(window)
            , FOwn(window.FPatient)
        {
            FWindow.FPatient = &record;
        }
        ~TBoundRecordSwap() { FWindow.FPatient = FOwn; }
        TBoundRecordSwap(const TBoundRecordSwap&) = delete;
        TBoundRecordSwap& operator=(const TBoundRecordSwap&) = delete;

    private:
        TfCurrentSerialSpirometryRecordMDI& FWindow;
        TSpirometryRecordContainer* FOwn;
    };

private:
    TSpirometryRecordContainer* FPatient = nullptr;
    // The warning last shown for the bound record, and the record's event
    // markers (kind, time in milliseconds) when it was shown.
    QString FWarned;
    std::vector<std::pair<int, qint64>> FWarnedEvents;
};
