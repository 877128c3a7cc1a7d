/*
 * Checks how a record window follows the record bound to it: when it recalculates, when it lets go
 * and what is left once the record is gone. The window classes used here raise Changes in
 * ProcessRecordChange before passing the call on, so the expected numbers are counts of
 * recalculations. The tests bind a window with SetSerialSpirometryRecord, alter the record and
 * compare the counts or the window's analysis. The later ones use a window that also keeps an
 * interpretation, and check that settings given to one window stay with it.
 */
#include "RecordWindowFixture.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskDateRanges.h"
#include "record/Interpretation.h"
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <cmath>

namespace {

std::unique_ptr<TSpirometryRecordContainer> SmallRecord()
{
    return PefRecord({0, 1, 2}, {400, 420, 440});
}

// A window closed by its record is freed later, through a DeferredDelete event. Sending these
// events by hand frees it without an event loop; the null receiver means the events of all
// objects.
void FreeClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(RecordWindowBinding, RecalculatesOnceAtBindingAndOncePerChange)
{
    TRecordedWarnings warnings;
    auto first = SmallRecord();
    auto second = SmallRecord();
    // Declared after the records, so it is destroyed before them. A record that goes first has its
    // window deleted later, as the next test shows, which must not happen to a window on the
    // stack.
    TCountingRecordWindow window;

    window.SetSerialSpirometryRecord(*first);
    EXPECT_EQ(window.Changes, 1);
    EXPECT_EQ(window.SerialSpirometryRecord(), first.get());
    EXPECT_EQ(window.Data().PseudoDays().Count(), 3);

    // The change reaches 5 March: the new analysis has the days 1 to 5 March.
    ChangeRecord(*first);
    EXPECT_EQ(window.Changes, 2);
    EXPECT_EQ(window.Data().PseudoDays().Count(), 5);

    // Binding the same record again is no change, so the count stays at 2.
    window.SetSerialSpirometryRecord(*first);
    EXPECT_EQ(window.Changes, 2);

    // Binding another record recalculates once and leaves the first, whose later change adds
    // nothing: 3 stays 3, and only the change of the second makes it 4.
    window.SetSerialSpirometryRecord(*second);
    EXPECT_EQ(window.Changes, 3);
    ChangeRecord(*first);
    EXPECT_EQ(window.Changes, 3);
    ChangeRecord(*second);
    EXPECT_EQ(window.Changes, 4);

    window.Refresh();
    EXPECT_EQ(window.Changes, 5);
}

TEST(RecordWindowBinding, TheRecordClosingFreesTheWindowAndLaterNoticesReachNothing)
{
    TRecordedWarnings warnings;
    auto record = SmallRecord();
    auto other = SmallRecord();
    // Made with new because the closing record has it deleted. The QPointer turns null at that
    // moment, which tells a closing window from a freed one.
    QPointer<TCountingRecordWindow> window = new TCountingRecordWindow;
    window->SetSerialSpirometryRecord(*record);

    // The window survives this line: it is marked as closing and has no record, but is freed only
    // when the deferred events are sent.
    record.reset();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Closing());
    EXPECT_EQ(window->SerialSpirometryRecord(), nullptr);
    // Closing: neither a rebinding nor a refresh recalculates.
    window->SetSerialSpirometryRecord(*other);
    window->Refresh();
    EXPECT_EQ(window->Changes, 1);
    EXPECT_EQ(window->SerialSpirometryRecord(), nullptr);

    FreeClosedWindows();
    EXPECT_FALSE(window);
    // This record was offered to the window while it was closing. Had the window joined it, the
    // change would now reach a freed object.
    ChangeRecord(*other);
}

TEST(RecordWindowBinding, AWindowFreedFirstLeavesTheRecord)
{
    TRecordedWarnings warnings;
    auto record = SmallRecord();
    {
        // The inner scope ends the window before its record, the opposite order to the test above.
        TCountingRecordWindow window;
        window.SetSerialSpirometryRecord(*record);
    }
    // The record would call a freed client here.
    ChangeRecord(*record);
}

TEST(RecordWindowBinding, AWindowWithoutARecordDoesNotRecalculate)
{
    TRecordedWarnings warnings;
    TCountingRecordWindow window;
    // With no record there is nothing to recalculate and no range to suggest: the count stays 0
    // and the list stays empty.
    window.Refresh();
    EXPECT_EQ(window.Changes, 0);
    TVaskDateRangeListContainer ranges;
    window.SuggestDateRanges(ranges.Editable());
    EXPECT_EQ(ranges.Locked().Count(), 0);
}

TEST(RecordWindowBinding, SuggestsTheWholeRecordInWords)
{
    TRecordedWarnings warnings;
    // 1 March to 15 April 2021.
    auto record = PefRecord({0, 45}, {400, 420});
    TCountingRecordWindow window;
    // Day 31 after 1 March is 1 April, so day 45 is 15 April. Both readings are at noon, yet the
    // range must cover the whole of both days.
    window.SetSerialSpirometryRecord(*record);
    TVaskDateRangeListContainer ranges;
    window.SuggestDateRanges(ranges.Editable());
    ASSERT_EQ(ranges.Locked().Count(), 1);
    const TVaskDateRangeReadOnly& range = ranges.Locked().getDateRangeReadOnly(0);
    EXPECT_EQ(range.StartDT(), EncodeDate(2021, 3, 1));
    // To the last second of 15 April: 86399 of the day's 86400 seconds.
    EXPECT_NEAR(range.EndDT(), EncodeDate(2021, 4, 15) + 86399.0 / 86400.0, 1e-9);
    EXPECT_EQ(range.Description(), QStringLiteral("Whole Record (1st March to the 15th of April 2021)"));
}

TEST(RecordWindowBinding, TheWholeRecordRangeHoldsTheLastDaysReadings)
{
    TRecordedWarnings warnings;
    auto record = PefRecord({0, 1, 44, 45}, {400, 420, 410, 430});
    // At 23:30 this reading is later than the noon reading of the same day, so a range that
    // stopped at the last noon or at the start of 15 April would miss it.
    const TDateTime lastReading = EncodeDate(2021, 4, 15) + EncodeTime(23, 30, 0, 0);
    {
        // The scope closes the bracket before the window is bound, so the binding sees the
        // finished record.
        TUpdateBracket<TSpirometryRecord> bracket(record->Editable());
        record->Editable().AddReading(lastReading, {440}, {ortPEF});
    }
    TCountingRecordWindow window;
    window.SetSerialSpirometryRecord(*record);
    TVaskDateRangeListContainer ranges;
    window.SuggestDateRanges(ranges.Editable());
    ASSERT_EQ(ranges.Locked().Count(), 1);
    const TVaskDateRangeReadOnly& range = ranges.Locked().getDateRangeReadOnly(0);

    // As a comment, the last day carries it ("c" on the daily graph).
    record->Editable().AddComment(
        range.StartDT(), range.EndDT(), QStringLiteral("A"), QStringLiteral("c"), false);
    const TPseudoDayListReadOnly& days = window.Data().PseudoDays();
    ASSERT_GT(days.Count(), 0);
    const TPseudoDayReadOnly& lastDay = days.getPseudoDayReadOnly(days.Count() - 1);
    // A pseudo day may start at some hour of the day, so only its date is compared.
    EXPECT_EQ(std::floor(lastDay.StartDT()), EncodeDate(2021, 4, 15));
    EXPECT_EQ(lastDay.Comments().Count(), 1);
    EXPECT_FALSE(lastDay.Excluded());

    // As an exclusion, the last day's latest reading is left out too.
    record->Editable().AddComment(
        range.StartDT(), range.EndDT(), QStringLiteral("A"), QStringLiteral("e"), true);
    EXPECT_TRUE(record->Locked().Comments().Excluded(lastReading));
    // Asked for again instead of reusing days, because the second comment changes the record and
    // the window recalculates its data.
    const TPseudoDayListReadOnly& excluded = window.Data().PseudoDays();
    ASSERT_GT(excluded.Count(), 0);
    EXPECT_TRUE(excluded.getPseudoDayReadOnly(excluded.Count() - 1).Excluded());
}

namespace {

// Counts recalculations and changes of the interpretation apart, then leaves the work to the base
// class, so the window behaves as it would without the counters.
class TKeepingWindow : public TfCurrentSerialSpirometryRecordKeepsInterpretationMDI
{
public:
    int Changes = 0;
    int InterpretationChanges = 0;

    void ProcessRecordChange() override
    {
        ++Changes;
        TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::ProcessRecordChange();
    }
    void InterpretationChanged(TInterpretation& interpretation) override
    {
        ++InterpretationChanges;
        TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::InterpretationChanged(interpretation);
    }
};

// A week of readings with valid day markers, so that the wake-to-wake step applies.
std::unique_ptr<TSpirometryRecordContainer> MarkedWeek()
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    // The bracket closes as the function returns. Moving the unique_ptr leaves the container where
    // it is, so the reference held here stays good.
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    // Each day runs in order: waking at 7:00, readings of 408, 412, 416 and 420 at 8, 12, 16 and
    // 20 o'clock, and bed at 22:00.
    for (int day = 0; day < 7; ++day) {
        const TDateTime date = EncodeDate(2021, 3, 1) + day;
        editable.AddEvent(date + EncodeTime(7, 0, 0, 0), oeWakeUp);
        for (int hour : {8, 12, 16, 20})
            editable.AddReading(date + EncodeTime(hour, 0, 0, 0), {float(400 + hour)}, {ortPEF});
        editable.AddEvent(date + EncodeTime(22, 0, 0, 0), oeGoToBed);
    }
    return record;
}

} // namespace

TEST(RecordWindowKeepsInterpretation, SetInterpretationRecalculatesThatWindowOnly)
{
    TRecordedWarnings warnings;
    auto record = MarkedWeek();
    TKeepingWindow window;
    TKeepingWindow neighbour;
    window.SetSerialSpirometryRecord(*record);
    neighbour.SetSerialSpirometryRecord(*record);
    // The window keeps what the analysis applied of the record's own settings.
    EXPECT_TRUE(window.GetInterpretation().EqualTo(window.Data().Interpreter().InterpretationReadOnly()));
    // A copy and not a reference, so that the last comparison is with the neighbour's settings
    // from before the change.
    TInterpretationContainer neighbours;
    neighbours.Editable().Copy(neighbour.GetInterpretation());

    TInterpretationContainer wanted;
    wanted.Editable().Copy(window.GetInterpretation());
    // Turning Day round makes the wanted settings differ from the present ones, whichever value
    // the analysis had applied.
    wanted.Editable().SetDay(!wanted.Locked().Day());
    window.setInterpretation(wanted.Locked());

    // One recalculation for the binding and one for the new settings; the neighbour has only its
    // binding, though both show the same record.
    EXPECT_EQ(window.Changes, 2);
    EXPECT_EQ(window.InterpretationChanges, 1);
    EXPECT_EQ(neighbour.Changes, 1);
    EXPECT_TRUE(window.GetInterpretation().EqualTo(wanted.Locked()));
    EXPECT_TRUE(window.Data().Interpreter().InterpretationReadOnly().EqualTo(wanted.Locked()));
    EXPECT_TRUE(neighbour.GetInterpretation().EqualTo(neighbours.Locked()));

    TInterpretationContainer copied;
    window.copyInterpretation(copied.Editable());
    EXPECT_TRUE(copied.Locked().EqualTo(wanted.Locked()));
}

TEST(RecordWindowKeepsInterpretation, KeepsWhatTheAnalysisCouldApply)
{
    TRecordedWarnings warnings;
    // Readings without day markers: the wake-to-wake step cannot apply.
    auto record = PefRecord({0, 1, 2}, {400, 420, 440});
    TKeepingWindow window;
    window.SetSerialSpirometryRecord(*record);
    TInterpretationContainer wanted;
    wanted.Editable().Copy(window.GetInterpretation());
    // Asks for what these readings cannot give. The window keeps what the analysis applied and not
    // what was asked, so Day reads false below.
    wanted.Editable().SetDay(true);
    window.setInterpretation(wanted.Locked());
    EXPECT_FALSE(window.GetInterpretation().Day());
}

TEST(RecordWindowKeepsInterpretation, AClosingWindowNeitherCopiesNorTakesSettings)
{
    TRecordedWarnings warnings;
    auto record = MarkedWeek();
    QPointer<TKeepingWindow> window = new TKeepingWindow;
    window->SetSerialSpirometryRecord(*record);
    TInterpretationContainer kept;
    kept.Editable().Copy(window->GetInterpretation());

    record.reset();
    ASSERT_TRUE(window);
    TInterpretationContainer given;
    // Both flags are the opposite of the window's own, so a copy in either direction would show up
    // in the comparisons.
    given.Editable().SetDay(!kept.Locked().Day());
    given.Editable().SetCurbReadings(!kept.Locked().CurbReadings());
    TInterpretationContainer untouched;
    untouched.Editable().Copy(given.Locked());
    window->copyInterpretation(given.Editable());
    EXPECT_TRUE(given.Locked().EqualTo(untouched.Locked()));
    window->setInterpretation(given.Locked());
    EXPECT_TRUE(window->GetInterpretation().EqualTo(kept.Locked()));
    EXPECT_EQ(window->InterpretationChanges, 0);
    FreeClosedWindows();
    EXPECT_FALSE(window);
}
