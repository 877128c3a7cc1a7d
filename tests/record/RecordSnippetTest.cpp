/*
 * Copies a time range of one record into an XML snippet, pastes it into another record and checks
 * what arrives, what is refused and which change calls are sent. The fixture fills source with
 * four identical working days and leaves target untouched. A paste first merges the work exposures
 * the snippet needs, then adds its items, each moved by the difference between the paste time and
 * the start of the copied range. For a malformed snippet, a good one is saved as text, altered and
 * loaded again.
 */
#include "record/SpirometryRecord.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/KDFExceptions.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TDateTime At(int day, int hour, int minute = 0)
{
    return EncodeDateTime(2020, 3, day, hour, minute, 0, 0);
}

// A source record over 1 to 4 March: each day wake up 06:30, start work at
// 08:00 in "Bakery", end work 16:00, bed 22:30, readings at 07:00 and 18:00.
class RecordSnippetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSpirometryRecord& editable = source.Editable();
        // A new record already holds one exposure, at index 0, so Bakery gets index 1, the index
        // that the start-work events below pass.
        editable.Demographic().AddWorkExposure(QStringLiteral("Bakery"), true, 0x123456);
        // Spans the whole loop: six items a day for four days, 24 in all.
        TUpdateBracket<TSpirometryRecord> bracket(editable);
        for (int day = 1; day <= 4; ++day) {
            editable.AddEvent(At(day, 6, 30), oeWakeUp);
            // The day is part of the value: day 1 reads 401 and 411, day 4 reads 404 and 414, so a
            // value tells which reading it came from.
            editable.AddReading(At(day, 7), {400.0f + day}, {ortPEF});
            editable.Timeline().AddStartWorkEvent(At(day, 8), 1);
            editable.AddEvent(At(day, 16), oeEndWork);
            editable.AddReading(At(day, 18), {410.0f + day}, {ortPEF});
            editable.AddEvent(At(day, 22, 30), oeGoToBed);
        }
    }

    // Items of the record as "<type>@<msecs>".
    static std::vector<std::pair<TarvoEventType, int64_t>> Items(const TSpirometryRecordReadOnly& record)
    {
        std::vector<std::pair<TarvoEventType, int64_t>> items;
        const TSpirometryListReadOnly& timeline = record.Timeline();
        for (int i = 0; i < timeline.Count(); ++i) {
            const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
            // Whole milliseconds compare exactly, so a moved time can be checked with plain
            // equality.
            items.emplace_back(item.ItemType(), DateTimeToMSecs(item.DateTime()));
        }
        return items;
    }

    // A new fixture is built for each test, so no items, exposures or messages carry over from one
    // to the next.
    TSpirometryRecordContainer source;
    TSpirometryRecordContainer target;
    std::shared_ptr<TRecordingUserMessages> recorder = std::make_shared<TRecordingUserMessages>();
    // Borrowed from recorder, which owns the object and lives as long as the fixture.
    IProcessUserMessage* messages = recorder.get();
};

} // namespace

TEST_F(RecordSnippetTest, PastedItemsMoveByExactlyTheOffset)
{
    TXmlDocument snippet;
    // The range opens at 06:00, half an hour before the first item. Pasting at 06:00 on the 8th
    // therefore moves everything by seven days, and the wake-up stays at 06:30 instead of landing
    // on the paste time.
    source.Locked().getXMLRecordsSnippet(snippet, At(1, 6), At(3, 23, 59), true, true);

    QStringList log;
    TRecordClientSpy client(QStringLiteral("T"), log);
    target.Locked().RegisterClient(client);
    // Drops anything logged while registering, so that only the calls made by the paste are
    // compared.
    log.clear();
    target.Editable().insertXMLRecordsSnippet(snippet, At(8, 6), true, true, messages);
    // The merged exposure ("Bakery") first, then the items in one bracket.
    EXPECT_EQ(log, QStringList({"T:demographic", "T:batch"}));
    // The client is a local and dies before target, a fixture member, so it has to be taken off
    // the record here.
    target.Locked().UnregisterClient(client);

    // Every item of 1 to 3 March, seven days later to the millisecond.
    std::vector<std::pair<TarvoEventType, int64_t>> expected;
    for (const auto& [type, msecs] : Items(source.Locked())) {
        if (msecs <= DateTimeToMSecs(At(3, 23, 59)))
            expected.emplace_back(type, msecs + 7 * int64_t(86400000));
    }
    // Three days of six items; day 4 lies past the end of the range. The fixed count also keeps
    // the comparison below from passing on two empty lists.
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_EQ(Items(target.Locked()), expected);
    // The readings keep their values; the start-work items keep their exposure.
    EXPECT_EQ(target.Locked().Timeline().getReadingReadOnly(1).getValue(ortPEF), 401.0f);
    // Item 2 is the first day's start of work, after the wake-up and the 07:00 reading. Bakery
    // lands at index 1 because target held only its initial exposure.
    EXPECT_EQ(target.Locked().Timeline().getStartWorkReadOnly(2).ExposureIndex(), 1);
    EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(RecordSnippetTest, GroupsChosenOnCopyAndOnPaste)
{
    TXmlDocument eventsOnly;
    // The first flag takes events and the second readings, in the copy and in the paste alike.
    source.Locked().getXMLRecordsSnippet(eventsOnly, At(1, 0), At(3, 23, 59), true, false);
    const QList<TXmlNode> elements = eventsOnly.Root().FindNode("timeline").Elements();
    // Four events a day over three days, without the six readings.
    EXPECT_EQ(elements.size(), 12);
    for (const TXmlNode& element : elements)
        EXPECT_NE(element.Name(), QStringLiteral("reading"));

    // The snippet has only events and the paste takes only readings, so nothing is left to add.
    target.Editable().insertXMLRecordsSnippet(eventsOnly, At(10, 0), false, true, messages);
    EXPECT_EQ(target.Locked().Timeline().Count(), 0);

    TXmlDocument both;
    source.Locked().getXMLRecordsSnippet(both, At(1, 0), At(1, 23, 59), true, true);
    target.Editable().insertXMLRecordsSnippet(both, At(10, 0), false, true, messages);
    // Day 1 has six items, of which the two readings pass the filter.
    EXPECT_EQ(target.Locked().Timeline().Count(), 2);
    EXPECT_EQ(target.Locked().Timeline().ReadingsOnlyCount(), 2);
}

TEST_F(RecordSnippetTest, RangeAfterTheLastItemGivesAnEmptyTimeline)
{
    TXmlDocument snippet;
    source.Locked().getXMLRecordsSnippet(snippet, At(20, 0), At(21, 0), true, true);
    // The node has to be there even when empty, because a paste refuses a snippet that lacks it.
    ASSERT_TRUE(snippet.Root().FindNode("timeline"));
    EXPECT_FALSE(snippet.Root().FindNode("timeline").HasElements());
    TDateTime sd = 0, ed = 0;
    target.Editable().getClipboardControlData(snippet, sd, ed, messages);
    // The control data gives the range that was asked for, so it is known even with no items to
    // take it from.
    EXPECT_EQ(sd, At(20, 0));
    EXPECT_EQ(ed, At(21, 0));
}

TEST_F(RecordSnippetTest, UnknownExposureIsAppendedWithItsDefaultColour)
{
    // Mill takes index 1 in target, the index Bakery has in source, so the pasted exposure cannot
    // keep its number.
    target.Editable().Demographic().AddWorkExposure(QStringLiteral("Mill"), true, 0x654321);
    TXmlDocument snippet;
    source.Locked().getXMLRecordsSnippet(snippet, At(2, 0), At(2, 23, 59), true, true);
    target.Editable().insertXMLRecordsSnippet(snippet, At(2, 0), true, true, messages);

    const TWorkExposureListReadOnly& exposures =
        target.Locked().Demographic().Interpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 3);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Colour(), 0x654321);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Description(), QStringLiteral("Bakery"));
    // The colour goes by the new index, 2; the source's 0x123456 does not come across.
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Colour(), DefaultWorkExposureColours[2]);
    const TSpirometryListReadOnly& timeline = target.Locked().Timeline();
    // Searching from -1 lets an item at index 0 be found too.
    const int startWork = timeline.NextEvent({oeStartWork}, -1);
    ASSERT_GE(startWork, 0);
    // The event held 1 in source. Unless renumbered to 2 it would now point at Mill.
    EXPECT_EQ(timeline.getStartWorkReadOnly(startWork).ExposureIndex(), 2);
}

TEST_F(RecordSnippetTest, StructuralErrorsAreRefusedBeforeAnyChange)
{
    TXmlDocument good;
    source.Locked().getXMLRecordsSnippet(good, At(1, 0), At(1, 23, 59), true, true);
    const QString text = good.SaveToString();
    struct Case
    {
        QString from;
        QString to;
        const char* raised;
    };
    const Case cases[] = {
        {QStringLiteral("serialspirometryrecordsnippet>"), QStringLiteral("SERIALSPIROMETRYRECORDSNIPPET>"),
            "EInvalidXML: TPeakFlowPatient.insertXMLRecordsSnippet: Invalid root node name - "
            "SERIALSPIROMETRYRECORDSNIPPET"},
        {QStringLiteral("timeline>"), QStringLiteral("lines>"),
            "EInvalidXML: TSpirometryRecord.insertXMLRecordsSnippet: No records node"},
        {QStringLiteral("control>"), QStringLiteral("controls>"),
            "EInvalidXML: TPeakFlowPatient.insertXMLRecordsSnippet: No control node"},
        {QStringLiteral("clipboardstartdate>"), QStringLiteral("start>"),
            "EInvalidXML: TPeakFlowPatient.insertXMLRecordsSnippet: No clipboardstartdate node"},
        {QStringLiteral("clipboardenddate>"), QStringLiteral("end>"),
            "EInvalidXML: TPeakFlowPatient.insertXMLRecordsSnippet: No clipboardenddate node"},
        {QStringLiteral("<workexposures>"), QStringLiteral("<exposures>"),
            "EInvalidXML: TPeakFlowPatient.insertXMLRecordsSnippet: No workexposures node"},
    };
    for (const Case& c : cases) {
        QString broken = text;
        // Most patterns leave out the opening bracket, so one replacement changes both the start
        // and the end tag and the XML stays well formed.
        broken.replace(c.from, c.to);
        // This pattern includes the bracket and matches the start tag alone, so the end tag needs
        // its own replacement or the text would not load.
        if (c.to == QStringLiteral("<exposures>"))
            broken.replace(QStringLiteral("</workexposures>"), QStringLiteral("</exposures>"));
        TXmlDocument document;
        document.LoadFromString(broken);
        TSpirometryRecordContainer record;
        EXPECT_EQ(ErrorOf([&] {
            record.Editable().insertXMLRecordsSnippet(document, At(5, 0), true, true, messages);
        }),
            QString::fromUtf8(c.raised));
        EXPECT_EQ(record.Locked().Timeline().Count(), 0) << c.raised;
        // One is the exposure a new record starts with; a merged Bakery would make it two.
        EXPECT_EQ(record.Locked().Demographic().Interpretation().WorkExposures().Count(), 1) << c.raised;
    }
}

TEST_F(RecordSnippetTest, AnUnknownItemStopsThePasteMidwayKeepingWhatCame)
{
    TXmlDocument snippet;
    source.Locked().getXMLRecordsSnippet(snippet, At(1, 0), At(1, 23, 59), true, true);
    // A third element of no item kind, with items after it.
    TXmlDocument broken;
    broken.LoadFromString(snippet.SaveToString().replace(QStringLiteral("<startwork>"),
        QStringLiteral("<bogus><datetime>2020-03-01</datetime></bogus><startwork>")));
    // Makes sure the text replacement took effect, with the wake-up and the 07:00 reading before
    // the unknown element.
    ASSERT_EQ(broken.Root().FindNode("timeline").Elements().at(2).Name(), QStringLiteral("bogus"));

    QStringList log;
    TRecordClientSpy client(QStringLiteral("T"), log);
    target.Locked().RegisterClient(client);
    log.clear();
    EXPECT_EQ(
        ErrorOf([&] { target.Editable().insertXMLRecordsSnippet(broken, At(1, 0), true, true, messages); }),
        QStringLiteral("EKDFException: Unknown Event Type bogus in FactoryCreate."));
    // The merged exposure ("Bakery") first, then the items in one bracket.
    EXPECT_EQ(log, QStringList({"T:demographic", "T:batch"}));
    // The two items ahead of the unknown element stay and the four after it are not reached. The
    // update is closed although an exception left the paste, so the record can be used again.
    EXPECT_EQ(target.Locked().Timeline().Count(), 2);
    EXPECT_FALSE(target.Locked().Updating());
    target.Locked().UnregisterClient(client);
}

// Custom values are never pasted; one naming a timeline the target lacks
// does not stop the paste of the items after it.
TEST_F(RecordSnippetTest, ACustomValueIsPassedOverEvenWithoutItsTimeline)
{
    TXmlDocument snippet;
    source.Locked().getXMLRecordsSnippet(snippet, At(1, 0), At(1, 23, 59), true, true);
    TXmlDocument withCustom;
    // At 07:30 the custom value falls between the 07:00 reading and the 08:00 start of work, and
    // target has no timeline called Cough.
    withCustom.LoadFromString(snippet.SaveToString().replace(QStringLiteral("<startwork>"),
        QStringLiteral("<custom><datetime>2020-03-01T07:30:00.000Z</datetime><name>Cough</name>"
                       "<value>3</value></custom><startwork>")));
    target.Editable().insertXMLRecordsSnippet(withCustom, At(1, 0), true, true, messages);
    // Day 1's six items, the custom value not among them.
    EXPECT_EQ(target.Locked().Timeline().Count(), 6);
    EXPECT_TRUE(recorder->Texts().isEmpty()) << recorder->Texts().join(u'|').toStdString();
}
