/*
 * Checks how a timeline keeps itself sorted and adjusted, answers queries about position, order
 * and time of day, creates its items, and goes to and from XML. Filling or adding through the
 * editable view also sorts the list and moves wake-up and bed markers, so the timeline tests
 * compare the finished list without asking for either step. Clients are notified after that work
 * is done. Further tests cover the item factory, lists of references that answer the same queries,
 * and the comparison used to sort records.
 */
#include "record/SpirometryList.h"
#include "record/KDFExceptions.h"
#include "record/RecordSortMode.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryItemReferences.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TimelineFixture.h"

#include <gtest/gtest.h>

using namespace TimelineFixture;

namespace {

class SpirometryListTest : public ::testing::Test
{
protected:
    TSpirometryListContainer container;
    TSpirometryList& timeline = container.Editable();
};

TEST_F(SpirometryListTest, ItemsAtTheSameMinuteFollowTheRankOfTheirKind)
{
    // Time decides first: the custom item at 06:00 leads although its kind ranks last. At 07:00
    // the rank runs from wake-up through start of work, interpreted reading, medication, end of
    // work, bed and discontinuity to custom. The reading is an interpreted one, which leaves the
    // markers at their times.
    Fill(timeline,
        {"c 2 07:00", "d 2 07:00", "b 2 07:00", "e 2 07:00", "m 2 07:00", "ir 2 07:00", "s 2 07:00",
            "w 2 07:00", "m 2 08:00", "c 2 06:00"});
    EXPECT_EQ(Describe(container.Locked()),
        QStringList({"c 2 06:00", "w 2 07:00", "s 2 07:00", "ir 2 07:00", "m 2 07:00", "e 2 07:00",
            "b 2 07:00", "d 2 07:00", "c 2 07:00", "m 2 08:00"}));
}

TEST_F(SpirometryListTest, AddingOutsideABracketKeepsTheTimelineInOrder)
{
    timeline.AddEvent(At(2, 9, 0), oeMedication);
    timeline.AddEvent(At(1, 9, 0), oeMedication);
    timeline.AddEvent(At(2, 9, 0), oeStartWork);
    EXPECT_EQ(Describe(timeline), QStringList({"m 1 09:00", "s 2 09:00", "m 2 09:00"}));
}

struct AdjustCase
{
    // Becomes the end of the test name, so GoogleTest needs it to be unique among the cases and
    // free of blanks.
    const char* name;
    QStringList items;
    QStringList expected;
};

class AdjustEventMarkersTest : public ::testing::TestWithParam<AdjustCase>
{ };

TEST_P(AdjustEventMarkersTest, MarkersMoveToTheReadingInTheSameHour)
{
    TSpirometryListContainer container;
    Fill(container.Editable(), GetParam().items);
    EXPECT_EQ(Describe(container.Locked()), GetParam().expected);
}

// A wake-up marker later than a reading is put one minute before it, and a bed marker earlier than
// a reading one minute after it, if both are on the same day and their times round to the same
// hour. A reading at half past moves as well, because that one minute would cross the rounding
// edge: 07:29 rounds to 7 and 22:31 to 23, whereas 07:31 and 07:32 stay in hour 8, and 22:28 and
// 22:29 in hour 22.
INSTANTIATE_TEST_SUITE_P(Cases, AdjustEventMarkersTest,
    ::testing::Values(
        // Rounded hours 7 and 7: the wake-up marker goes before the reading.
        AdjustCase{"WakeAfterReading", {"r 1 06:50", "w 1 07:10"}, {"w 1 06:49", "r 1 06:50"}},
        // 07:30 rounds to 8 like 07:40; the reading moves in by two minutes first.
        AdjustCase{"WakeAfterReadingAtHalfPast", {"r 1 07:30", "w 1 07:40"}, {"w 1 07:31", "r 1 07:32"}},
        AdjustCase{"BedBeforeReading", {"b 1 22:10", "r 1 22:20"}, {"r 1 22:20", "b 1 22:21"}},
        // 22:25 and 22:30 both round to 22 (halves to even).
        AdjustCase{"BedBeforeReadingAtHalfPast", {"b 1 22:25", "r 1 22:30"}, {"r 1 22:28", "b 1 22:29"}},
        // Rounded hours 6 and 8.
        AdjustCase{"DifferentHours", {"r 1 06:20", "w 1 07:40"}, {"r 1 06:20", "w 1 07:40"}},
        AdjustCase{"ReadingOnTheDayBefore", {"r 1 07:00", "w 2 07:10"}, {"r 1 07:00", "w 2 07:10"}},
        AdjustCase{"BedBeforeReadingNextDay", {"b 1 07:00", "r 2 07:10"}, {"b 1 07:00", "r 2 07:10"}},
        // Interpreted readings do not pull markers.
        AdjustCase{"InterpretedReading", {"ir 1 06:50", "w 1 07:10"}, {"ir 1 06:50", "w 1 07:10"}},
        // Each marker takes the nearest reading on its wrong side; earlier ones are left.
        AdjustCase{"SeveralDays",
            {"r 1 06:40", "r 1 06:50", "w 1 07:10", "r 1 22:20", "b 1 22:10", "r 2 06:55", "w 2 07:05"},
            {"r 1 06:40", "w 1 06:49", "r 1 06:50", "r 1 22:20", "b 1 22:21", "w 2 06:54", "r 2 06:55"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A client that records what the timeline holds each time it is told of a change.
class TTimelineWatcher
{
public:
    explicit TTimelineWatcher(const TSpirometryListReadOnly& timeline)
        : FTimeline(timeline)
    { }
    TListNotificationFunction Function()
    {
        // The function is bound to this object, so the watcher must stay alive, and the timeline
        // it refers to as well, for as long as it is registered.
        return TListNotificationFunction(this, &TTimelineWatcher::Changed);
    }
    void Changed(TListNotificationType lnt)
    {
        // A list that is being freed is not to be read any more, so this notification takes no
        // snapshot.
        if (lnt != lntFreeing)
            Seen.push_back(Describe(FTimeline));
    }
    std::vector<QStringList> Seen;

private:
    const TSpirometryListReadOnly& FTimeline;
};

TEST_F(SpirometryListTest, ClientsHearOfAChangeOnlyOnceTheTimelineIsSortedAndAdjusted)
{
    timeline.AddEvent(At(1, 6, 50), oeReading);
    TTimelineWatcher watcher(container.Locked());
    container.RegisterClient(watcher.Function());
    // The new marker is also moved to 06:49 and sorted before the reading, yet the client is
    // called once and sees only the final state.
    timeline.AddEvent(At(1, 7, 10), oeWakeUp);
    ASSERT_EQ(watcher.Seen.size(), 1u);
    EXPECT_EQ(watcher.Seen[0], QStringList({"w 1 06:49", "r 1 06:50"}));

    // Edits re-sort and re-adjust too: 07:40 rounds to hour 8, away from
    // the reading, and then the reading moved to 07:30 rounds to 8 as well.
    watcher.Seen.clear();
    // Index 0 means a different item in each of these calls. The first moves the wake-up marker
    // from 06:49 to 07:40, which brings the reading to the front; the second therefore moves that
    // reading from 06:50 to 07:30.
    timeline.getSpirometry(0).SetDateTime(At(1, 7, 40));
    timeline.getSpirometry(0).SetDateTime(At(1, 7, 30));
    ASSERT_EQ(watcher.Seen.size(), 2u);
    EXPECT_EQ(watcher.Seen[0], QStringList({"r 1 06:50", "w 1 07:40"}));
    EXPECT_EQ(watcher.Seen[1], QStringList({"w 1 07:31", "r 1 07:32"}));
    container.UnregisterClient(watcher.Function());
}

struct OrderCase
{
    const char* name;
    QStringList items;
    TDateTime curDT;
    bool valid;
    // Zero when there is no break to point at, which does not by itself mean a valid order:
    // NoMarkers and BreaksAllBeforeCurDT expect zero together with an invalid result.
    TDateTime invalidAt;
};

class EventOrderTest : public ::testing::TestWithParam<OrderCase>
{ };

TEST_P(EventOrderTest, MarkersFollowTheAllowedOrder)
{
    TSpirometryListContainer container;
    Fill(container.Editable(), GetParam().items);
    const TSpirometryListReadOnly& timeline = container.Locked();
    // Starts as the opposite of the expected answer, so the test fails if the call leaves it
    // unset.
    bool valid = !GetParam().valid;
    EXPECT_EQ(DateTimeToMSecs(timeline.InValidEventDT(GetParam().curDT, valid)),
        DateTimeToMSecs(GetParam().invalidAt));
    EXPECT_EQ(valid, GetParam().valid);
    // ValidEventOrder takes no time to start from, so it is compared only in the cases that look
    // at the whole timeline.
    if (GetParam().curDT == 0) {
        EXPECT_EQ(timeline.ValidEventOrder(), GetParam().valid);
    }
}

// A valid day starts with a wake-up, may hold a start of work followed by its end, and closes with
// going to bed. The time expected is that of the marker that does not fit: the end of work at
// 17:00 if no start came before it, or if nothing follows it. In BreakAfterCurDT both days break
// at 08:00; the first break is earlier than 12:00 on day 1, so the one on day 2 is reported.
INSTANTIATE_TEST_SUITE_P(Cases, EventOrderTest,
    ::testing::Values(
        OrderCase{"WorkingDay", {"w 1 07:00", "s 1 08:00", "e 1 17:00", "b 1 22:00"}, 0, true, 0},
        OrderCase{"EndWithoutStart", {"w 1 07:00", "e 1 17:00", "b 1 22:00"}, 0, false, At(1, 17, 0)},
        OrderCase{"TrailingEndWork", {"w 1 07:00", "s 1 08:00", "e 1 17:00"}, 0, false, At(1, 17, 0)},
        OrderCase{"MedicationIgnored",
            {"m 1 06:00", "w 1 07:00", "m 1 07:30", "s 1 08:00", "m 1 12:00", "e 1 17:00", "b 1 22:00",
                "m 1 23:00"},
            0, true, 0},
        OrderCase{"Discontinuity", {"w 1 07:00", "d 1 12:00", "b 1 22:00"}, 0, true, 0},
        OrderCase{"FirstIsNotWakeUp", {"s 1 08:00", "e 1 17:00", "b 1 22:00"}, 0, false, At(1, 8, 0)},
        OrderCase{"NoMarkers", {"r 1 08:00"}, 0, false, 0},
        // Only breaks later than curDT count.
        OrderCase{"BreakAfterCurDT",
            {"w 1 07:00", "e 1 08:00", "b 1 22:00", "w 2 07:00", "e 2 08:00", "b 2 22:00"}, At(1, 12, 0),
            false, At(2, 8, 0)},
        OrderCase{"BreaksAllBeforeCurDT", {"w 1 07:00", "e 1 08:00", "b 1 22:00"}, At(1, 12, 0), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpirometryListTest, ValuesInATimeRangeAreInterpretedReadingsByTimeOfDay)
{
    Fill(timeline, {"ir 1 05:00", "ir 1 06:00", "ir 1 08:00", "ir 1 12:00", "ir 1 23:00", "r 1 23:30"});
    const auto selected = [this](TDateTime from, TDateTime to) {
        QStringList result;
        container.Locked().ProcessValuesInTimeRange(
            from, to, [&result](const TSpirometryItemReadOnly& item) { result << Describe(item); });
        return result;
    };
    // An end above 1 carries the window past midnight, here from 22:00 to 06:00 in the morning.
    // Only the time of day counts, so 05:00 and 23:00 of the same date both match, in timeline
    // order. The item at exactly 06:00 is left out, and so is the plain reading at 23:30.
    EXPECT_EQ(selected(EncodeTime(22, 0, 0, 0), 1 + EncodeTime(6, 0, 0, 0)),
        QStringList({"ir 1 05:00", "ir 1 23:00"}));
    // In this window the item at the start, 08:00, is left out and the one at the end, 12:00, is
    // taken.
    EXPECT_EQ(selected(EncodeTime(8, 0, 0, 0), EncodeTime(12, 0, 0, 0)), QStringList({"ir 1 12:00"}));
}

TEST_F(SpirometryListTest, PositionQueries)
{
    Fill(timeline,
        {"w 1 07:00", "r 1 08:00", "s 1 09:00", "r 1 10:00", "m 1 10:00", "e 1 17:00", "b 2 22:00"});
    const TSpirometryListReadOnly& l = container.Locked();
    // The items have the indexes 0 to 6 in the order given. Without a set of kinds the search
    // passes over readings, so 0 leads to 2. A start of -1 means before the first item when going
    // forward and after the last when going back; as a result, -1 means that nothing was found.
    EXPECT_EQ(l.NextEvent(-1), 0);
    EXPECT_EQ(l.NextEvent(0), 2);
    EXPECT_EQ(l.NextEvent({oeReading}, 1), 3);
    EXPECT_EQ(l.NextEvent({oeDiscontinuity}, -1), -1);
    EXPECT_EQ(l.PreviousEvent(-1), 6);
    EXPECT_EQ(l.PreviousEvent({oeReading}, -1), 3);
    EXPECT_EQ(l.PreviousEvent(2), 0);
    EXPECT_EQ(l.PreviousEvent(0), -1);
    EXPECT_EQ(l.NextEventAfterDT(At(1, 10, 0), DayMarkerEventTypes, -1), 5);
    EXPECT_EQ(l.PreviousEventBeforeDT(At(1, 10, 0), DayMarkerEventTypes, -1), 2);
    // The search by time is strict: the wake-up at exactly 07:00 does not count as before 07:00.
    EXPECT_EQ(l.PreviousEventBeforeDT(At(1, 7, 0), DayMarkerEventTypes, -1), -1);

    // Unlike the searches by kind, these two include an item at the time itself. The reading and
    // the medication share 10:00, so looking back gives the later index, 4, and looking ahead the
    // earlier one, 3.
    EXPECT_EQ(l.IndexBeforeDateTime(At(1, 10, 0)), 4);
    EXPECT_EQ(l.IndexBeforeDateTime(At(1, 6, 0)), -1);
    EXPECT_EQ(l.IndexBeforeDateTime(At(3, 0, 0)), 6);
    EXPECT_EQ(l.IndexAfterDateTime(At(1, 10, 0)), 3);
    EXPECT_EQ(l.IndexAfterDateTime(At(3, 0, 0)), -1);
    EXPECT_EQ(l.IndexAfterDateTime(At(1, 6, 0)), 0);
    const TDateTime halfSecond = 0.5 / 86400;
    // Times are fractions of a day held as floating point, so the lookup allows some distance:
    // half a second off still finds the item, a second and a half does not.
    EXPECT_EQ(l.IndexAtDateTime(At(1, 9, 0) + halfSecond), 2);
    EXPECT_EQ(l.IndexAtDateTime(At(1, 9, 0) - 3 * halfSecond), -1);

    EXPECT_EQ(l.DayCount(), 2);
    EXPECT_EQ(l.ReadingsOnlyCount(), 2);
    EXPECT_EQ(l.EventsOnlyCount(), 5);
    EXPECT_EQ(l.StartDate(), At(1, 0, 0));
    EXPECT_EQ(l.EndDate(), At(2, 0, 0));
    EXPECT_EQ(DateTimeToMSecs(l.EndDateTime()), DateTimeToMSecs(At(2, 22, 0)));

    TSpirometryListContainer empty;
    EXPECT_EQ(empty.Locked().DayCount(), 0);
    EXPECT_EQ(empty.Locked().StartDateTime(), 0);
    EXPECT_EQ(empty.Locked().IndexBeforeDateTime(At(1, 0, 0)), -1);
    EXPECT_EQ(empty.Locked().IndexAfterDateTime(At(1, 0, 0)), -1);
}

TEST_F(SpirometryListTest, TypedGettersRefuseAnotherKind)
{
    Fill(timeline, {"w 1 07:00", "r 1 08:00"});
    EXPECT_EQ(container.Locked().getReadingReadOnly(1).ItemType(), oeReading);
    // The kind is checked at run time, in the read-only getter and the editable one alike, while
    // an index past the end is a list error.
    EXPECT_TRUE(ErrorOf([&] { container.Locked().getReadingReadOnly(0); }).startsWith("EInvalidCast"));
    EXPECT_TRUE(ErrorOf([&] { timeline.getStartWork(1); }).startsWith("EInvalidCast"));
    EXPECT_EQ(ErrorOf([&] { container.Locked().getSpirometryReadOnly(2); }),
        "EListError: List index out of bounds (2)");
}

TEST_F(SpirometryListTest, AddReadingSetsTheGivenTypesOnly)
{
    // Values, qualities and types belong together by position. Types that are not listed keep the
    // value 0 and the quality tsNotSure.
    TSpirometryReadingContainer& first = timeline.AddReading(At(1, 8, 0), {420}, {tsYes}, {ortPEF}, 3);
    EXPECT_EQ(first.Locked().getValue(ortPEF), 420);
    EXPECT_EQ(first.Locked().getMeterQuality(ortPEF), tsYes);
    EXPECT_EQ(first.Locked().NBlows(), 3);
    for (KDFReadingType t : EnumValues<KDFReadingType>())
        if (t != ortPEF) {
            EXPECT_EQ(first.Locked().getValue(t), 0) << int(t);
            EXPECT_EQ(first.Locked().getMeterQuality(t), tsNotSure) << int(t);
        }
    timeline.AddReading(At(1, 9, 0), {3.5f, 400}, {}, {ortFEV1, ortPEF}, 0);
    timeline.AddEvent(At(1, 10, 0), oeInterpretedReading);
    EXPECT_EQ(container.Locked().ReadingTypesAvailable(), KDFReadingTypes({ortPEF, ortFEV1}));
    // The 3 passed with the first reading is only a count of blows; it brings no blow data with
    // it.
    EXPECT_FALSE(container.Locked().anyBlowData());

    // Too few reading types, or a date before 1900: nothing is added.
    EXPECT_EQ(ErrorOf([&] {
        timeline.AddReading(At(1, 11, 0), {1, 2}, {}, {ortPEF}, 0);
    }),
        "ERangeError: Range check error");
    // Day zero of TDateTime is 30 December 1899, so 1.5 is noon on the 31st, still before 1900.
    EXPECT_EQ(ErrorOf([&] { timeline.AddReading(1.5, {420}, {}, {ortPEF}, 0); }),
        "Exception: Dates before 1900 are not allowed");
    EXPECT_EQ(timeline.Count(), 3);
}

TEST_F(SpirometryListTest, AddRefusesDatesBefore1900AndTheCallerKeepsTheItem)
{
    std::unique_ptr<TSpirometryContainer> early =
        FactoryCreate(oeWakeUp, EncodeDateTime(1899, 12, 31, 23, 59, 0, 0));
    // Add may take over the item only once its date has passed the check: after the error the
    // caller's pointer still holds it, and after the successful call below it is empty. This text
    // ends in a full stop, unlike the one from AddReading, and the comparison includes it.
    EXPECT_EQ(
        ErrorOf([&] { timeline.Add(std::move(early)); }), "Exception: Dates before 1900 are not allowed.");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(timeline.Count(), 0);

    std::unique_ptr<TSpirometryContainer> first = FactoryCreate(oeWakeUp, EncodeDate(1900, 1, 1));
    EXPECT_TRUE(timeline.Add(std::move(first)));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(timeline.Count(), 1);
}

TEST(SpirometryFactoryTest, ElementNamesAndCodesGiveTheirKinds)
{
    const std::pair<const char*, TarvoEventType> names[] = {{"reading", oeReading},
        {"interpretedreading", oeInterpretedReading}, {"wakeup", oeWakeUp}, {"startwork", oeStartWork},
        {"endwork", oeEndWork}, {"gotobed", oeGoToBed}, {"medication", oeMedication},
        {"discontinuity", oeDiscontinuity}, {"custom", oeCustom}};
    for (const auto& [name, type] : names)
        EXPECT_EQ(FactoryCreateFromXMLName(QString::fromLatin1(name))->ItemType(), type) << name;
    // The position in this array is the code that stands for the kind in an item file, for example
    // 0 for a start of work and 5 for a reading. Custom items have a name above but no code here.
    const TarvoEventType codes[] = {oeStartWork, oeWakeUp, oeGoToBed, oeEndWork, oeMedication, oeReading,
        oeInterpretedReading, oeDiscontinuity};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(FactoryCreateFromKDFCode(code)->ItemType(), codes[code]) << code;

    EXPECT_EQ(ErrorOf([] { FactoryCreateFromKDFCode(8); }),
        "EKDFException: Unknown Event Type 0 in FactoryCreate.");
    EXPECT_EQ(ErrorOf([] { FactoryCreateFromKDFCode(9); }), "ERangeError: Range check error");
    EXPECT_EQ(ErrorOf([] { FactoryCreateFromXMLName("Reading"); }),
        "EKDFException: Unknown Event Type Reading in FactoryCreate.");
}

TEST(SpirometryFactoryTest, CopiesAreNewItemsWithTheSameValues)
{
    TSpirometryStartWorkContainer original(EncodeDate(2024, 3, 1), 2);
    std::unique_ptr<TSpirometryContainer> copy = FactoryCreateCopy(original.Locked());
    EXPECT_NE(copy.get(), static_cast<TSpirometryContainer*>(&original));
    EXPECT_EQ(copy->ItemType(), oeStartWork);
    EXPECT_EQ(copy->AsStartWork().Locked().ExposureIndex(), 2);
    EXPECT_EQ(copy->DateTime(), original.DateTime());
}

class TimelineXMLTest : public SpirometryListTest
{
protected:
    TXmlDocument document;
    TXmlNode root = document.CreateRoot(u"record");
    TStandInRecord record;
    std::shared_ptr<TRecordingUserMessages> messages = std::make_shared<TRecordingUserMessages>();

    // The element of an item of the kind, as the item writes it.
    void Child(TXmlNode parent, TarvoEventType kind, TDateTime dt)
    {
        // Writes the item without passing it through the timeline, so a test can put a date into
        // the XML that the timeline itself would refuse.
        FactoryCreate(kind, dt)->Locked().AddNodes(parent, record);
    }
};

TEST_F(TimelineXMLTest, DamagedItemsAreReportedAndTheOthersRead)
{
    TXmlNode node = root.NodeNew(u"timeline");
    Child(node, oeReading, At(1, 8, 0));
    Child(node, oeWakeUp, At(1, 7, 0));
    // Reported as record 2: the messages count the elements from zero in document order, not by
    // their place in the sorted list. The empty element that follows is record 3.
    Child(node, oeReading, EncodeDateTime(1899, 12, 31, 8, 0, 0, 0));
    node.NodeNew(u"gotobed");
    Child(node, oeMedication, At(1, 9, 0));

    timeline.ReadTimelineXML(node, record, messages.get());
    EXPECT_EQ(Describe(timeline), QStringList({"w 1 07:00", "r 1 08:00", "m 1 09:00"}));
    EXPECT_EQ(messages->Texts(),
        QStringList({"Invalid date (before 1900) in record 2",
            "Unknown error when reading record 3: TReadOnlyKDFRecord.ReadFromXML: No "
            "datetime node"}));
    for (const RecordedUserMessage& m : messages->Messages())
        EXPECT_TRUE(m.caption.isEmpty() && m.url.isEmpty());
}

TEST_F(TimelineXMLTest, AnElementOfNoKnownKindEndsTheReading)
{
    TXmlNode node = root.NodeNew(u"timeline");
    Child(node, oeReading, At(1, 8, 0));
    node.NodeNew(u"Reading").WriteDateTime(u"datetime", At(1, 9, 0));
    Child(node, oeWakeUp, At(1, 7, 0));
    EXPECT_EQ(ErrorOf([&] { timeline.ReadTimelineXML(node, record, messages.get()); }),
        "EKDFException: Unknown Event Type Reading in FactoryCreate.");
    // The reading before the unknown element stays in the list, and the wake-up after it is not
    // reached.
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 08:00"}));
}

TEST_F(TimelineXMLTest, WrittenTimelineReadsBackEqual)
{
    Fill(timeline, {"w 1 07:00", "r 1 07:30", "m 1 09:00", "e 1 17:00", "d 2 08:00", "b 2 22:00"});
    timeline.getReading(1).setValue(ortPEF, 455);
    container.Locked().AddNodes(root, record);

    TSpirometryListContainer copy;
    copy.Editable().ReadTimelineXML(root.FindNode(u"timeline"), record, messages.get());
    EXPECT_TRUE(copy.Locked().Equal(container.Locked()));
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(SpirometryListTest, ReferenceListsAnswerTheSameQueriesAndCopyBackSorted)
{
    Fill(timeline, {"w 1 07:00", "r 1 08:00", "b 1 22:00", "ir 1 09:00"});
    TSpirometryItemReadOnlyObjectListContainer references;
    // Added from the end, so the list starts out unsorted with the bed marker first. The query
    // below counts positions in that order and finds the plain reading at 2.
    for (int i = container.Count() - 1; i >= 0; --i)
        references.Editable().Add(&timeline.getSpirometry(i));
    EXPECT_EQ(Describe(references.Locked()).first(), "b 1 22:00");
    EXPECT_EQ(references.Locked().NextEvent({oeReading}, -1), 2);

    references.Editable().Sort();
    EXPECT_EQ(Describe(references.Locked()), Describe(timeline));
    EXPECT_NO_THROW(references.CheckClasses());
    EXPECT_NO_THROW(container.CheckClasses());
    EXPECT_EQ(references.Locked().IndexAtDateTime(At(1, 9, 0)), 2);
    // The same address shows that the list refers to the items of the timeline and holds no
    // copies.
    EXPECT_EQ(&references.getByIndex(0), &timeline.getSpirometryReadOnly(0));

    // Copying from an unsorted reference list leaves a sorted timeline with copies.
    references.Editable().Insert(0, &timeline.getSpirometry(2));
    TSpirometryListContainer copy;
    // The reference list now names the item of 09:00 twice, once at the front. Each entry is
    // copied as an item of its own, so the timeline gets five items, and sorting brings the two
    // together.
    copy.Editable().Copy(references.Locked());
    EXPECT_TRUE(copy.Locked().Sorted());
    EXPECT_EQ(Describe(copy.Locked()),
        QStringList({"w 1 07:00", "r 1 08:00", "ir 1 09:00", "ir 1 09:00", "b 1 22:00"}));
    EXPECT_NE(&copy.Locked().getSpirometryReadOnly(0), &timeline.getSpirometryReadOnly(0));
}

TEST(RecordSortModeTest, NamesThenIdThenFamilyNameThenStart)
{
    // Apart from the start, this key and the next differ only in upper and lower case. The start
    // can decide between them only if the texts are compared without regard to case.
    const TRecordSortKey early{"ann", "P1", "Smith", 45000};
    const TRecordSortKey late{"ANN", "p1", "smith", 45001};
    const TRecordSortKey bob{"Bob", "P0", "Adams", 44000};
    // Its id is higher but its family name and start come earlier than those of the first key. It
    // still sorts after that key, because the id is compared before either.
    const TRecordSortKey otherId{"Ann", "P2", "Adams", 40000};
    struct Case
    {
        TRecordSortMode mode;
        const TRecordSortKey& a;
        const TRecordSortKey& b;
        int expected;
    };
    // The descending name mode turns round only the start. Names still run from A to Z, which is
    // why bob against early gives 1 in that mode.
    const Case cases[] = {{rsmNamePidDateAsc, early, late, -1}, {rsmNamePidDateDesc, early, late, 1},
        {rsmNamePidDateAsc, early, bob, -1}, {rsmNamePidDateDesc, bob, early, 1},
        {rsmNamePidDateAsc, early, otherId, -1}, {rsmDateAsc, early, bob, 1}, {rsmDateDesc, early, bob, -1},
        {rsmDateAsc, early, early, 0}, {rsmNamePidDateAsc, early, early, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareRecordsForSort(c.mode, c.a, c.b), c.expected)
            << int(c.mode) << ' ' << c.a.FirstName.toStdString() << ' ' << c.b.FirstName.toStdString();
}

} // namespace
