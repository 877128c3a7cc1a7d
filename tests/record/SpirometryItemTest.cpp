/*
 * Checks the items of a spirometry record's timeline: event markers, custom values, readings,
 * their blows and interpreted readings. Small builders make readings and blows, which the tests
 * write through the Editable view and examine through the Locked one. Equality, date limits,
 * aggregates and copying are tested on free-standing containers. The last two tests hand readings
 * to a small list, because change messages and the refusal of duplicates need an item that belongs
 * to one. There the reading is filled first, then released to the list, and edited through a plain
 * pointer kept beforehand.
 */
#include "foundation/core/VaskList.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// A whole day number, so a time of day is added as a fraction: March5 + 7.0 / 24 is 07:00.
const TDateTime March5 = EncodeDate(2019, 3, 5);

// Builds a reading with just a date and a PEF value. The caller owns it, and a test that gives it
// to a list must release() it.
std::unique_ptr<TSpirometryReadingContainer> Reading(TDateTime at, float pef)
{
    auto reading = std::make_unique<TSpirometryReadingContainer>();
    reading->Editable().SetDateTime(at);
    reading->Editable().setValue(ortPEF, pef);
    return reading;
}

// Builds a blow with two values and a verdict. The verdict matters to calculateAggregates, which
// leaves out blows marked tsNo.
std::unique_ptr<TSpirometryBlowContainer> Blow(T3S good, float pef, float fev1)
{
    auto blow = std::make_unique<TSpirometryBlowContainer>();
    blow->Editable().setValue(ortPEF, pef);
    blow->Editable().setValue(ortFEV1, fev1);
    blow->Editable().SetGood(good);
    return blow;
}

// A minimal owning list of timeline items, standing in for the timeline:
// duplicates are its items' EqualTo, copies are readings.
class TItemListBaseReadOnly : public TVaskListBaseReadOnly
{
public:
    // The casts are unchecked, so the list may hold nothing but spirometry items. What counts as a
    // duplicate therefore differs by kind: readings compare date and contents, while start-work
    // items ignore the time.
    bool EqualTo(const TVaskAccessListObject& a, const TVaskAccessListObject& b) const override
    {
        return static_cast<const TSpirometryItemReadOnly&>(a).EqualTo(
            static_cast<const TSpirometryItemReadOnly&>(b));
    }
};
class TItemListBase : public TVaskListBase
{
public:
    // AsReading raises EInvalidCast for an event marker, so copying one through this list would
    // fail instead of giving a wrong copy.
    std::unique_ptr<TVaskContainerListObject> CreateCopy(const TVaskAccessListObject& a) const override
    {
        return std::make_unique<TSpirometryReadingContainer>(
            static_cast<const TSpirometryItemReadOnly&>(a).AsReading());
    }
};
class TItemList : public TVaskList
{
protected:
    // Sorting does nothing here, so a changed date never moves an item.
    void DoSort() override { }
};
class TItemListContainer : public TVaskListContainer
{
public:
    // Hands over the four parts that make up a list. The nested class used here is declared
    // further down, which works because constructor bodies are compiled once the whole class is
    // known.
    TItemListContainer()
    {
        SetParts(std::make_unique<TItemListBaseReadOnly>(), std::make_unique<TItemListBase>(),
            std::make_unique<TVaskListReadOnlyParts>(), std::make_unique<TItemList>());
    }
    // Gives write access even from a const container, since the const covers the pointer and not
    // the list behind it.
    TVaskList& List() const { return *FEditable; }

private:
    class TVaskListReadOnlyParts : public TVaskListReadOnly
    { };
};

} // namespace

TEST(SpirometryItem, TypeTables)
{
    // A null text means the matching function must raise for that type. The columns are
    // independent: oeNothing has a short description but no XML name, and oeCustom has an XML name
    // but is neither marker nor reading.
    const struct
    {
        TarvoEventType type;
        const char* xmlName;
        const char* shortDesc;
        const char* desc;
        bool marker;
        bool reading;
    } cases[] = {
        {oeNothing, nullptr, "n", nullptr, false, false},
        {oeWakeUp, "wakeup", "w", "Wake Up", true, false},
        {oeStartWork, "startwork", "s", "Start Work", true, false},
        {oeEndWork, "endwork", "e", "End Work", true, false},
        {oeGoToBed, "gotobed", "b", "Go To Bed", true, false},
        {oeMedication, "medication", "i", "Taken Medication", true, false},
        {oeReading, "reading", "r", nullptr, false, true},
        {oeInterpretedReading, "interpretedreading", "ir", nullptr, false, true},
        {oeDiscontinuity, "discontinuity", "d", "Discontinuity in Record", true, false},
        {oeCustom, "custom", nullptr, nullptr, false, false},
    };
    for (const auto& c : cases) {
        // The type's number is part of the message: oeReading is 6, so asking for its long
        // description must raise "Not an event marker: 6".
        const QString notMarker = QStringLiteral("EKDFException: Not an event marker: %1").arg(int(c.type));
        // Run for every type, so a named type is also shown to raise nothing. A missing XML name
        // gives a range error, unlike a missing description, which gives an EKDFException.
        EXPECT_EQ(ErrorOf([&] { EventTypeXMLName(c.type); }),
            c.xmlName ? NothingRaised : QStringLiteral("ERangeError: Range check error"));
        // Without this guard the call would raise for oeNothing and end the test at the first row.
        if (c.xmlName) {
            EXPECT_EQ(EventTypeXMLName(c.type), c.xmlName);
        }
        if (c.shortDesc)
            EXPECT_EQ(EventTypeShortDesc(c.type), c.shortDesc);
        else
            EXPECT_EQ(ErrorOf([&] { EventTypeShortDesc(c.type); }), notMarker);
        if (c.desc)
            EXPECT_EQ(EventTypeDesc(c.type), c.desc);
        else
            EXPECT_EQ(ErrorOf([&] { EventTypeDesc(c.type); }), notMarker);
        EXPECT_EQ(IsEventMarkerType(c.type), c.marker) << int(c.type);
        EXPECT_EQ(IsReadingType(c.type), c.reading) << int(c.type);
    }
}

TEST(SpirometryItem, ContainersHoldTheirKinds)
{
    TSpirometryEventContainer wake(oeWakeUp, March5);
    EXPECT_EQ(wake.ItemType(), oeWakeUp);
    EXPECT_EQ(wake.Locked().EventDesc(), "Wake Up");
    // The type given to the constructor picks the class of both views: oeWakeUp yields a wake-up
    // pair.
    EXPECT_EQ(wake.Locked().ClassName(), "TSpirometryWakeUpReadOnly");
    EXPECT_EQ(wake.Editable().ClassName(), "TSpirometryWakeUp");
    // Comparing addresses shows that AsEvent returns the object itself and not a copy.
    EXPECT_EQ(&wake.AsEvent(), &wake);
    EXPECT_EQ(ErrorOf([&] { wake.AsReading(); }), "EInvalidCast: Invalid class typecast");
    // Readings have a container of their own, so the event container refuses their type already in
    // its constructor.
    EXPECT_EQ(ErrorOf([] { TSpirometryEventContainer reading(oeReading); }),
        "EKDFException: Unknown Event Type 6 in FactoryCreate.");

    TSpirometryStartWorkContainer start(March5, 2);
    EXPECT_EQ(&start.AsEvent(), &start);
    EXPECT_EQ(start.Locked().AsStartWork().ExposureIndex(), 2);
    EXPECT_EQ(start.Locked().VShortEventDesc(), "s");

    auto reading = Reading(March5, 400);
    EXPECT_EQ(reading->Locked().AsReading().getValue(ortPEF), 400.0f);
    EXPECT_TRUE(reading->Locked().IsReading());
    EXPECT_FALSE(reading->Locked().IsEventMarker());
    EXPECT_EQ(ErrorOf([&] { reading->Locked().AsEvent(); }), "EInvalidCast: Invalid class typecast");
}

TEST(SpirometryItem, Equality)
{
    // The 7.0 matters: 7 / 24 in whole numbers is 0, which would put both times at midnight and
    // make the "other time" cases meaningless.
    const TDateTime seven = March5 + 7.0 / 24;
    const TDateTime eight = March5 + 8.0 / 24;
    // Starts from the same 07:00, PEF 400 reading and changes one thing, so an unequal result can
    // only come from that change.
    auto readingWith = [&](auto change) {
        auto r = Reading(seven, 400);
        change(r->Editable());
        return r;
    };
    const auto reading = Reading(seven, 400);
    // Start-work items are equal by exposure and custom items by index and value, both whatever
    // their time. Wake-ups need the same time and kind, and readings must agree in all the fields
    // tried here. The values 2.5 and 2.75 are exact as floats, so rounding plays no part.
    const struct
    {
        const char* what;
        std::unique_ptr<TSpirometryContainer> a, b;
        bool equal;
    } cases[] = {
        {"start work, same exposure, other time", std::make_unique<TSpirometryStartWorkContainer>(seven, 1),
            std::make_unique<TSpirometryStartWorkContainer>(eight, 1), true},
        {"start work, other exposure", std::make_unique<TSpirometryStartWorkContainer>(seven, 1),
            std::make_unique<TSpirometryStartWorkContainer>(seven, 2), false},
        {"wake-ups at other times", std::make_unique<TSpirometryEventContainer>(oeWakeUp, seven),
            std::make_unique<TSpirometryEventContainer>(oeWakeUp, eight), false},
        {"wake-up and bed at one time", std::make_unique<TSpirometryEventContainer>(oeWakeUp, seven),
            std::make_unique<TSpirometryEventContainer>(oeGoToBed, seven), false},
        {"custom, same index and value, other time",
            std::make_unique<TSpirometryCustomContainer>(seven, 1, 2.5f),
            std::make_unique<TSpirometryCustomContainer>(eight, 1, 2.5f), true},
        {"custom, other value", std::make_unique<TSpirometryCustomContainer>(seven, 1, 2.5f),
            std::make_unique<TSpirometryCustomContainer>(seven, 1, 2.75f), false},
        {"readings alike", Reading(seven, 400), Reading(seven, 400), true},
        {"readings at other times", Reading(seven, 400), Reading(eight, 400), false},
        {"reading with other FEV1", Reading(seven, 400), readingWith([](auto& r) { r.setValue(ortFEV1, 3); }),
            false},
        {"reading with other quality", Reading(seven, 400),
            readingWith([](auto& r) { r.setMeterQuality(ortPEF, tsYes); }), false},
        {"reading with a comment", Reading(seven, 400),
            readingWith([](auto& r) { r.SetComment(rcsUnassigned, "", "x"); }), false},
        {"reading with a user name", Reading(seven, 400),
            readingWith([](auto& r) { r.SetComment(rcsUnassigned, "A", ""); }), false},
        {"reading with a status", Reading(seven, 400), readingWith([](auto& r) { r.SetStatus(rcsOK); }),
            false},
        {"reading with a blow count", Reading(seven, 400), readingWith([](auto& r) { r.SetNBlows(3); }),
            false},
        {"reading with a blow", Reading(seven, 400),
            readingWith([](auto& r) { r.Blows().Add(Blow(tsYes, 400, 0)); }), false},
        {"reading and interpreted reading", Reading(seven, 0),
            [&] {
                // Given the same date as the plain reading, whose PEF is 0, so that the date is
                // not what makes the two differ.
                auto i = std::make_unique<TSpirometryInterpretedReadingContainer>();
                i->Editable().SetDateTime(seven);
                return i;
            }(),
            false},
    };
    for (const auto& c : cases) {
        // Asked in both directions, since equality must not depend on which item is on the left.
        EXPECT_EQ(c.a->Locked().EqualTo(c.b->Locked()), c.equal) << c.what;
        EXPECT_EQ(c.b->Locked().EqualTo(c.a->Locked()), c.equal) << c.what;
    }
    // Values of another kind are never equal, whatever the date.
    const TSpirometryStartWorkContainer start(seven, 0);
    // Index and value are 0 like the exposure of the start-work item, so matching numbers must not
    // make the kinds equal.
    const TSpirometryCustomContainer custom(seven, 0, 0);
    const TSpirometryEventContainer wake(oeWakeUp, seven);
    EXPECT_FALSE(start.Locked().EqualValues(custom.Locked()));
    EXPECT_FALSE(custom.Locked().EqualValues(start.Locked()));
    EXPECT_FALSE(reading->Locked().EqualValues(wake.Locked()));
    EXPECT_FALSE(wake.Locked().EqualValues(TSpirometryEventContainer(oeGoToBed, seven).Locked()));
}

// No record file holds a year beyond four digits: a paste moving an item
// past 9999 stops there, as one moving it before 1900 does.
TEST(SpirometryItem, ContainerDateRefusesDatesBefore1900AndAfter9999)
{
    TSpirometryEventContainer wake(oeWakeUp, March5);
    // One minute before the first allowed day. The check comes before the date is stored, so the
    // old date must survive the refusal.
    EXPECT_EQ(ErrorOf([&] { wake.SetDateTime(EncodeDateTime(1899, 12, 31, 23, 59, 0, 0)); }),
        "Exception: Dates before 1900 are not allowed");
    EXPECT_EQ(wake.DateTime(), March5);
    // 1 January 10000 is day 2958466: 2958465 days from 30 December 1899 to 31 December 9999.
    EXPECT_EQ(ErrorOf([&] { wake.SetDateTime(2958466); }), "Exception: Dates after 9999 are not allowed");
    EXPECT_EQ(wake.DateTime(), March5);
    // The upper limit is exclusive at day 2958466, so the last millisecond before it must still be
    // accepted.
    const TDateTime lastMillisecond = EncodeDateTime(9999, 12, 31, 23, 59, 59, 999);
    wake.SetDateTime(lastMillisecond);
    EXPECT_EQ(wake.DateTime(), lastMillisecond);
    wake.SetDateTime(EncodeDate(1900, 1, 1));
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2, the lowest date the container
    // accepts.
    EXPECT_EQ(wake.DateTime(), 2.0);
    // The views' own setter stores any date.
    static_cast<TSpirometryWakeUp&>(wake.Editable()).SetDateTime(1.5);
    // 1.5 is noon on 31 December 1899, a date the container's own setter would refuse.
    EXPECT_EQ(wake.DateTime(), 1.5);
}

TEST(SpirometryReading, ValuesAndCommentSetters)
{
    auto reading = Reading(March5, 400);
    TSpirometryReading& r = reading->Editable();
    // A float has no room for 2147483647 and rounds it to 2147483648, which is just over the
    // limit.
    EXPECT_EQ(ErrorOf([&] { r.setValue(ortPEF, 2147483647.0f); }),
        "Exception: Readings over 2147483647are not allowed");
    EXPECT_EQ(r.getValue(ortPEF), 400.0f);
    EXPECT_EQ(ErrorOf([&] { r.getMeterQuality(static_cast<KDFReadingType>(12)); }),
        "ERangeError: Range check error");

    // A comment is worth saving once it has a status or some text that is not white space. A user
    // name alone does not count, nor do blanks and line breaks.
    EXPECT_FALSE(r.SaveComment());
    r.SetComment(rcsUnassigned, "Dr A", "  \r\n ");
    EXPECT_FALSE(r.SaveComment());
    r.SetComment(rcsSuspect, "Dr A", "");
    EXPECT_TRUE(r.SaveComment());
    r.SetComment(rcsUnassigned, "", " low ");
    EXPECT_TRUE(r.SaveComment());
    // White space is ignored only when deciding whether to save; the text itself is kept
    // untrimmed.
    EXPECT_EQ(r.Comment(), " low ");
}

TEST(SpirometryReading, AggregatesTakeTheLargestValueOfBlowsNotMarkedBad)
{
    // The starting 999 is higher than any blow, so it would show up if the old value took part in
    // the maximum.
    auto reading = Reading(March5, 999);
    TSpirometryReading& r = reading->Editable();
    r.setMeterQuality(ortPEF, tsYes);
    r.SetNBlows(3);
    r.Blows().Add(Blow(tsYes, 400, 3));
    r.Blows().Add(Blow(tsNo, 500, 4));
    r.Blows().Add(Blow(tsNotSure, 450, 2.5f));
    r.calculateAggregates();
    // Each type is maximised by itself. PEF takes 450 from the third blow, as 500 belongs to a bad
    // one, while FEV1 takes 3 from the first, as 4 is bad and 2.5 is smaller. A blow marked
    // tsNotSure counts.
    EXPECT_EQ(r.getValue(ortPEF), 450.0f);
    EXPECT_EQ(r.getValue(ortFEV1), 3.0f);
    EXPECT_EQ(r.getMeterQuality(ortPEF), tsYes);
    EXPECT_EQ(r.NBlows(), 3);

    // With only bad blows nothing is left to take a maximum of, so every type becomes 0, including
    // the PEF that was 999.
    auto bad = Reading(March5, 999);
    bad->Editable().Blows().Add(Blow(tsNo, 500, 4));
    bad->Editable().Blows().Add(Blow(tsNo, 300, -1));
    bad->Editable().calculateAggregates();
    for (KDFReadingType t : EnumValues<KDFReadingType>())
        EXPECT_EQ(bad->Locked().getValue(t), 0.0f) << int(t);
}

TEST(SpirometryReading, AddBlowBuildsTheWholeBlowFirst)
{
    auto reading = Reading(March5, 400);
    TSpirometryReading& r = reading->Editable();
    auto loop = std::make_unique<TSpirometryGraphContainer>(std::make_unique<TSpirometryGraphXY>());
    // Noted before the move empties the pointer, to prove later that the blow holds this very
    // graph.
    const TSpirometryGraphContainer* loopAddress = loop.get();
    // Values and types are paired by position: 410 goes to ortPEF and 3.5 to ortFEV6. ortPIF has
    // no value left and stays 0. The null last argument means there is no VT graph.
    r.AddBlow(tsYes, {410, 3.5f}, {ortPEF, ortFEV6, ortPIF}, std::move(loop), nullptr);
    // An assertion, because reading blow 0 of an empty list below would make no sense.
    ASSERT_EQ(r.Blows().Count(), 1);
    const TSpirometryBlowReadOnly& blow = r.Blows().Locked().getReadOnly(0);
    EXPECT_EQ(blow.getValue(ortPEF), 410.0f);
    EXPECT_EQ(blow.getValue(ortFEV6), 3.5f);
    EXPECT_EQ(blow.getValue(ortPIF), 0.0f);
    EXPECT_EQ(blow.Good(), tsYes);
    EXPECT_EQ(blow.FVLoop(), &loopAddress->Locked());
    EXPECT_FALSE(blow.VTGraphAvailable());

    EXPECT_EQ(ErrorOf([&] {
        // Too few values are allowed, too many are not: the second value here has no type to go
        // to.
        r.AddBlow(tsYes, {1, 2}, {ortPEF}, nullptr, nullptr);
    }),
        "ERangeError: Range check error");
    EXPECT_EQ(ErrorOf([&] {
        // The first value is fine and the second is over the limit. The failure comes halfway, yet
        // the count below must stay 1, so no half-filled blow may reach the list.
        r.AddBlow(tsYes, {1, 3e9f}, {ortPEF, ortFEV1}, nullptr, nullptr);
    }),
        "Exception: Readings over 2147483647are not allowed");
    EXPECT_EQ(r.Blows().Count(), 1);
}

TEST(SpirometryReading, CopiesAreDeepAndInterpretedReadingsShareTheirSource)
{
    auto source = Reading(March5, 400);
    source->Editable().SetComment(rcsOK, "Dr A", "fine");
    source->Editable().Blows().Add(Blow(tsYes, 400, 3));
    TSpirometryReadingContainer copy(source->Locked());
    EXPECT_TRUE(copy.Locked().EqualTo(source->Locked()));
    // Changes the copy's blow to 401; the source still showing 400 proves that the blows were
    // copied and not shared.
    copy.Editable().Blows().getSpirometryBlow(0).setValue(ortPEF, 401);
    EXPECT_EQ(source->Locked().Blows().getReadOnly(0).getValue(ortPEF), 400.0f);
    EXPECT_EQ(ErrorOf([&] { copy.Editable().AssignData(TSpirometryEventContainer(oeWakeUp).Locked()); }),
        "EInvalidCast: Invalid class typecast");

    TSpirometryInterpretedReadingContainer interpreted;
    interpreted.Editable().SetReading(3.5f);
    // Only the address is kept, and copying passes on the same address. The source must therefore
    // outlive both interpreted readings, as it does here by being declared first.
    interpreted.Editable().SetSolarReading(&source->Locked());
    TSpirometryInterpretedReadingContainer second(interpreted.Locked());
    EXPECT_EQ(second.Locked().Reading(), 3.5f);
    EXPECT_EQ(second.Locked().SolarReading(), &source->Locked());
}

TEST(SpirometryReading, BlowChangesAreEditsOfTheReadingInItsList)
{
    QStringList heard;
    TSpyClient client(heard, "timeline");
    TItemListContainer list;
    auto reading = Reading(March5, 400);
    reading->Editable().Blows().Add(Blow(tsYes, 400, 3));
    reading->Editable().Blows().Add(Blow(tsYes, 390, 3));
    // The list takes ownership on the next line, so this pointer is valid only as long as the list
    // holds the item.
    TSpirometryReadingContainer* item = reading.get();
    list.List().AddObject(reading.release());
    // Registered after the item is added, so that adding it is not among the messages heard.
    list.RegisterClient(client.Function());

    // Neither call touches the reading's own setters. A change inside a blow and the removal of
    // one must both travel up to the list, each as one edit.
    item->Editable().Blows().getSpirometryBlow(0).setValue(ortFEV1, 3.5f);
    item->Editable().Blows().Delete(1);
    EXPECT_EQ(heard, QStringList({"timeline:lntEdit", "timeline:lntEdit"}));

    // A refused value changes nothing and is no edit.
    heard.clear();
    // 3e9 is over the limit of 2147483647.
    EXPECT_ANY_THROW(item->Editable().setValue(ortPEF, 3e9f));
    EXPECT_TRUE(heard.isEmpty());
    list.UnregisterClient(client.Function());
}

TEST(SpirometryReading, RefusedEditGetsItsBlowsBack)
{
    TItemListContainer list;
    auto first = Reading(March5, 400);
    // Both readings get the same date and an identical blow, leaving PEF 400 against 410 as their
    // only difference.
    first->Editable().Blows().Add(Blow(tsYes, 400, 3));
    auto second = Reading(March5, 410);
    second->Editable().Blows().Add(Blow(tsYes, 400, 3));
    TSpirometryReadingContainer* item = second.get();
    list.List().AddObject(first.release());
    list.List().AddObject(second.release());
    list.List().SetAllowDuplicates(false);

    // Turning 410 into 400 makes the second reading equal to the first, which the list now
    // refuses. The new value must be undone and the blows must be back in the reading, as the next
    // checks show.
    EXPECT_THROW(item->Editable().setValue(ortPEF, 400), EVaskListDuplicateException);
    EXPECT_EQ(item->Locked().getValue(ortPEF), 410.0f);
    ASSERT_EQ(item->Locked().Blows().Count(), 1);
    EXPECT_TRUE(item->Locked().Blows().getReadOnly(0).EqualTo(Blow(tsYes, 400, 3)->Locked()));
    // The list is free for the next edit.
    item->Editable().Blows().getSpirometryBlow(0).setValue(ortPEF, 405);
    EXPECT_EQ(item->Locked().Blows().getReadOnly(0).getValue(ortPEF), 405.0f);
}
