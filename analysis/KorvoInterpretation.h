#pragma once

#include "analysis/EventData.h"
#include "analysis/Explanations.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/TObject.h"
#include "record/SpirometryItemReferences.h"
#include "record/SpirometryList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The wake-to-wake day interpreter. It cuts the analysed days it is given
// into days that run from one waking to the next: work days from the start
// of work to the next waking reading, rest days from just after one waking
// reading to the next, rest periods before work, and blank days around
// discontinuities. Each decision near a limit is recorded as an explanation.
//
// It works on its own copy of the timeline, with a closing wake-up 8 hours
// and a closing go-to-bed 16 hours after the last marker. A waking reading
// is the first reading at most 90 minutes after its wake-up. A waking
// reading that cannot tell the effect of the day before (the first one, or
// one taken at work after a rest day) is removed; a wake-up after a known
// work or rest day without a waking reading gets one created 1 second after
// it, with the value of the nearest genuine waking reading after the same
// kind of day. When none exists WakingReadingProblem is set and the caller
// is expected to discard the days.
//
// An interpreter runs Interpret once; its explanations and flags stay
// readable as long as it lives.
class TKorvoInterpretation : public TObject
{
public:
    TKorvoInterpretation();
    ~TKorvoInterpretation() override;

    // Fills daysOut (emptied first) from daysIn, whose events must be in a
    // valid order. daysOut takes daysIn's list data, with pdtDay added to its
    // day types, and stays the caller's.
    void Interpret(const TPseudoDayListReadOnly& daysIn, TPseudoDayList& daysOut);

    const TExplanationList& Explanations() const { return FExplanation; }
    // Every explanation as text (see AllExplanationsText).
    QString AllExplanations() const { return AllExplanationsText(FExplanation); }
    const TEventDataList& EventData() const { return FEventData; }
    // The interpreter's own timeline, with the closing events and the
    // created waking readings.
    const TSpirometryListReadOnly& Records() const { return FRecordList->Locked(); }
    int MaxEventsBetweenWB() const { return FMaxEventsBetweenWB; }

    // A wake-up after a known work or rest day has no waking reading and none
    // could be created; the days are then not usable.
    bool WakingReadingProblem() const { return FWakingReadingProblem; }
    // Such a wake-up followed a work day.
    bool NoWorkWakingReadings() const { return FNoWorkWakingReadings; }
    // Such a wake-up followed a rest day.
    bool NoRestWakingReadings() const { return FNoRestWakingReadings; }

private:
    // ---- preparation
    void CopyRecords(const TPseudoDayListReadOnly& daysIn);
    void AddClosingEvents();
    void MakeEventRecords();
    void RemoveUnusableWakingReadings();
    void CreateWakingReadings();
    void IndexEvents();
    void SetRestWakingReadings();
    void DistributeEventMarkers();
    // The WakingReading of the genuine waking reading nearest wake-up i among
    // the wake-ups whose WakingFromWork is kind (ties go to the later one).
    std::optional<float> NearestWakingReading(int i, T3S kind) const;
    // After the timeline is final: item times and interpreted-reading counts.
    void MeasureRecords();

    // ---- patterns
    void InterpretPatterns();
    struct TPatternRule
    {
        QString Pattern;
        void (TKorvoInterpretation::*Handler)(int eventIndex, int n);
        // The W(SE)n patterns run once for each n.
        bool Repeated;
    };
    // Every occurrence of pattern in letters, overlapping ones included.
    void ForEachPattern(const QString& letters, const QString& pattern, int n,
        void (TKorvoInterpretation::*handler)(int eventIndex, int n));

    void RestBeforeWork(int i, int n);
    void SecondRestDay(int i, int n);
    void FirstRestDayAfterStart(int i, int n);
    void FirstRestDayAfterDiscontinuity(int i, int n);
    void RestDayBetweenWakings(int opening, int closing, int sequence);
    void WorkDayBeforeWork(int i, int n);
    void RestBetweenWork(int i, int n);
    void RestBeforeFirstWorkAfterStart(int i, int n);
    void RestBeforeFirstWorkAfterDiscontinuity(int i, int n);
    void RestBeforeFirstWork(int j);
    void WorkDayBeforeRest(int i, int n);
    void RestDayAfterWork(int i, int n);
    void ExplainRemovedRestDay(int i, int n);
    void DiscontinuityDay(int i, int n);

    // ---- building blocks
    struct TPlace
    {
        int64_t MSecs;
        int Index;
    };
    const TEventData& Event(int i) const { return *FEventData.getByIndex(i); }
    int64_t ItemMSecs(int index) const { return FItemMSecs.at(static_cast<size_t>(index)); }
    TarvoEventType ItemType(int index) const;
    // Just after wake-up i and its waking reading.
    TPlace StartAfterWake(int i) const;
    // The start of work of S1 plus the fewest whole days that pass the last end.
    int64_t WorkBoundary(int startWork, int lastEndWork) const;
    // The highest item position not above event e's item whose time is
    // earlier than msecs; -1 when none.
    int LastItemBefore(int64_t msecs, int e) const;
    int InterpretedReadingsBetween(int first, int last) const;
    // The rest period between two work days, or before the first work, from
    // start up to the start of work s, for wake-up w's rest waking reading.
    void RestPeriodBeforeWork(TPlace start, int w, int s, int sequence, int64_t shortLimit, int64_t minimum,
        int64_t keptLimit, bool capitalMake);
    // The rule 8 start after work block i ... n and the wake-ups that follow.
    TPlace RestDayAfterWorkStart(int i, int n) const;

    TPseudoDay& AddDay(int64_t start, int64_t end, TarvoShiftType shift, int sequence);
    void CopyItems(TPseudoDay& day, int first, int last);
    std::shared_ptr<TWaking> ClosingWaking(int closing, int first, bool atWork) const;
    void AddRestDay(int first, int last, int64_t start, int64_t end, int closing, int sequence);
    void AddRestPeriod(int first, int last, int64_t start, int64_t end, int w, int sequence);
    void AddWorkDay(
        int first, int last, int64_t start, int64_t end, int s1, int lastE, int closing, int sequence);

    // ---- explanations
    void Explain(int64_t start, int64_t end, const QString& text, int expType, int sequence);
    void ExplainNoWakingReading(
        int64_t start, int64_t end, int wake, std::optional<int> startWork, int sequence);
    void ExplainTooShort(int64_t start, int64_t end, int64_t limit, int sequence);
    void ExplainLongEnough(int64_t start, int64_t end, int64_t limit, int sequence);
    void ExplainBedTooSoon(int64_t start, int64_t end, int64_t duration, int64_t limit, int sequence);
    void ExplainBedLateEnough(int64_t start, int64_t end, int64_t duration, int64_t limit, int sequence);
    void ExplainUnusualLength(int64_t start, int64_t end, int sequence);
    void ExplainRemoved(int64_t start, int64_t end, int sequence);
    void ExplainIncluded(int64_t start, int64_t end, int sequence);
    void ExplainNoRestWakingReading(int64_t start, int64_t end, bool capitalMake, int sequence);

    bool FWakingReadingProblem = false;
    bool FNoWorkWakingReadings = false;
    bool FNoRestWakingReadings = false;
    std::unique_ptr<TSpirometryListContainer> FRecordList;
    std::unique_ptr<TSpirometryItemReadOnlyObjectListContainer> FAllExposuresRecordList;
    TEventDataList FEventData;
    int FMaxEventsBetweenWB = 0;
    // The caller's list during Interpret.
    TPseudoDayList* FPseudoDaysOut = nullptr;
    TExplanationList FExplanation;

    // Time of each item of the own timeline in whole milliseconds, and the
    // number of interpreted readings before each position.
    std::vector<int64_t> FItemMSecs;
    std::vector<int> FInterpretedBefore;
    // The wake-ups with a genuine waking reading after a work day and after
    // a rest day, in order.
    std::vector<int> FGenuineAfterWork;
    std::vector<int> FGenuineAfterRest;
};
