/*
 * Runs TStandardEvents over records built in memory and checks which events end up in the
 * timeline. A table of cases drives one parameterised test: the options of a case are written into
 * SetEventsInfo, InitialiseSetEvents follows, and SetEvents then works on a record made from the
 * case's readings and earlier events. The last test looks at the side effects instead: a new work
 * exposure, the notice to the record's clients and the closing message. Both tests hand SetEvents
 * a runner that calls the procedure on the spot, so the results can be read as soon as it returns.
 */
#include "app/StandardEvents.h"

#include "foundation/core/DateTime.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/session/SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Monday 4 March 2024.
const TDateTime Monday = EncodeDate(2024, 3, 4);

// A TDateTime counts days and keeps the time as a fraction, so whole days can simply be added:
// On(1, 6, 1) is Tuesday 5 March at 06:01.
TDateTime On(int day, int hour, int minute)
{
    return Monday + day + EncodeTime(hour, minute, 0, 0);
}

struct TSetEventsCase
{
    const char* Name;
    int Days; // readings at 12:00 and 16:00 from Monday on
    std::vector<TItemAt> Before; // events already in the record
    // Changes fields of the fixture's SetEventsInfo; whatever a case leaves alone keeps its
    // default.
    std::function<void(TSetEventsOptions&)> Options;
    // Compared as a whole, so the events from Before must be listed again. In StartAfterALaterWake
    // the wake at 09:30 stays and work starts a minute after it, at 09:31 instead of 08:59.
    std::vector<TItemAt> After; // every event afterwards
};

std::vector<TItemAt> StartsOn(std::initializer_list<int> days)
{
    std::vector<TItemAt> starts;
    for (const int day : days)
        starts.push_back(ItemAt(oeStartWork, On(day, 8, 59)));
    return starts;
}

// Must stay below Monday, which On() reads, because these objects are initialised in the order
// they are written.
const TSetEventsCase SetEventsCases[] = {
    {"ThreeWorkTwoRest", 11, {},
        [](TSetEventsOptions& o) {
            // Eleven days, 0 to 10: work on 0 to 2, rest on 3 and 4, work on 5 to 7, rest on 8 and
            // 9, and day 10 begins the third round.
            o.WorkDayMethod = wdmConsecutive;
            o.ConsecutiveWorkDays = 3;
            o.ConsecutiveRestDays = 2;
            o.SetStartWork = true;
        },
        StartsOn({0, 1, 2, 5, 6, 7, 10})},
    {"NightWorkEndsNextDay", 1, {},
        [](TSetEventsOptions& o) {
            // The end at 06:00 lies before the start at 22:00, so it belongs to the next morning:
            // the event is due at 06:01 on day 1, although the readings are all on day 0.
            o.StartWork = EncodeTime(22, 0, 0, 0);
            o.EndWork = EncodeTime(6, 0, 0, 0);
            o.SetEndWork = true;
        },
        {ItemAt(oeEndWork, On(1, 6, 1))}},
    {"StartAfterALaterWake", 1, {ItemAt(oeWakeUp, On(0, 9, 30))},
        [](TSetEventsOptions& o) { o.SetStartWork = true; },
        {ItemAt(oeWakeUp, On(0, 9, 30)), ItemAt(oeStartWork, On(0, 9, 31))}},
    {"WakeAndBed", 1, {},
        [](TSetEventsOptions& o) {
            o.SetWake = true;
            o.SetBed = true;
        },
        {ItemAt(oeWakeUp, On(0, 7, 58)), ItemAt(oeGoToBed, On(0, 22, 2))}},
    {"OnlyWhereNoWakeYet", 2, {ItemAt(oeWakeUp, On(0, 7, 0))},
        [](TSetEventsOptions& o) {
            // Day 0 already has a wake at 07:00 and gains none; day 1 gets its own at 07:58.
            o.SetWake = true;
            o.AddIfPresent = aewWhenNoMatchingEvent;
        },
        {ItemAt(oeWakeUp, On(0, 7, 0)), ItemAt(oeWakeUp, On(1, 7, 58))}},
};

class StandardEventsTest : public SessionTest
{
protected:
    TStandardEvents standardEvents;
};

class SetEventsTest : public StandardEventsTest, public testing::WithParamInterface<TSetEventsCase>
{
protected:
    std::unique_ptr<TSpirometryRecordContainer> Record(int days, const std::vector<TItemAt>& events)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& r = record->Editable();
        for (int day = 0; day < days; ++day) {
            r.AddReading(On(day, 12, 0), {420}, {ortPEF});
            r.AddReading(On(day, 16, 0), {400}, {ortPEF});
        }
        for (const TItemAt& event : events)
            r.AddEvent(MSecsToDateTime(event.second), event.first);
        return record;
    }
    static void Direct(const TSimpleProc& proc) { proc(); }
};

TEST_P(SetEventsTest, AddsTheStandardEventsToEveryAnalysedDay)
{
    const TSetEventsCase& c = GetParam();
    auto record = Record(c.Days, c.Before);
    c.Options(standardEvents.SetEventsInfo);
    standardEvents.InitialiseSetEvents();

    EXPECT_TRUE(standardEvents.SetEvents(*record, Direct));

    EXPECT_EQ(Events(record->Locked()), c.After);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetEventsTest, testing::ValuesIn(SetEventsCases),
    [](const testing::TestParamInfo<TSetEventsCase>& info) { return info.param.Name; });

TEST_F(StandardEventsTest, ANewWorkExposureIsAddedForTheStartsOfWorkAndTheRecordTellsItsClientsOnce)
{
    // The client outlives the record, which tells it of its closing.
    QStringList heard;
    TRecordClientSpy spy(QStringLiteral("spy"), heard);
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& r = record->Editable();
    r.Demographic().Interpretation().WorkExposures().Add(QStringLiteral("Office"), true, 0x123456);
    r.AddReading(On(0, 12, 0), {420}, {ortPEF});
    // A new record has its default exposure; "Office" comes second.
    const int before = record->Locked().Demographic().Interpretation().WorkExposures().Count();
    ASSERT_EQ(before, 2);
    // Registered after the exposure and the reading went in, with the log cleared next, so that
    // what is heard afterwards comes from SetEvents.
    record->Locked().RegisterClient(spy);
    heard.clear();
    standardEvents.SetEventsInfo.SetStartWork = true;
    standardEvents.SetEventsInfo.WorkExposure = QStringLiteral("Bakery");

    standardEvents.SetEvents(*record, [](const TSimpleProc& proc) { proc(); });

    const TWorkExposureListReadOnly& exposures =
        record->Locked().Demographic().Interpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 3);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Description(), QStringLiteral("Bakery"));
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Colour(), DefaultWorkExposureColours[2]);
    const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
    int starts = 0;
    for (int i = 0; i < timeline.Count(); ++i)
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeStartWork) {
            ++starts;
            EXPECT_EQ(timeline.getStartWorkReadOnly(i).ExposureIndex(), 2);
        }
    EXPECT_EQ(starts, 1);
    // Two changes, the new exposure and the new event, reach the client as a single batch.
    EXPECT_EQ(heard, QStringList{QStringLiteral("spy:batch")}) << heard.join(u' ').toStdString();

    QStringList boxes;
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    });
    standardEvents.VCLEndSetEvents();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Finished adding events")});
}

} // namespace
