/*
 * Checks the items of a timeline (readings, markers, starts of work, custom values and interpreted
 * readings) in their KDF, XML and DIF forms. Items are built in code, written through Locked() and
 * compared as exact text, or read through Editable() and compared with what is expected. The XML
 * calls also take a record, because the XML names an exposure or custom timeline while the item
 * holds its index. Bad input is either repaired or zeroed with a message, or raised to the caller,
 * and the tests fix which of these applies.
 */
#include "foundation/core/ListIndexError.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"
#include "record/WorkExposure.h"
#include "tests/record/TextFileFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Day and month differ, so a swapped order would show up in the lines and messages that hold this
// date: 05 03 2019 or 05/03/2019.
const TDateTime March5At0730 = EncodeDateTime(2019, 3, 5, 7, 30, 0, 0);

// The record as the items see it: two work exposures and one custom timeline.
class TStubRecord : public ITimelineItemRecord
{
public:
    // The order of these calls sets the indexes the tests rely on: Bakery and Inhaler puffs get 1.
    // Repairs fall back to index 0, so finding 1 proves a match by name. An entry put in front of
    // them would shift these.
    TStubRecord()
    {
        FExposures.Editable().Add("Unknown Exposure", false, 0);
        FExposures.Editable().Add("Bakery", true, 0);
        FCustom.Editable().Add(std::make_unique<TCustomTimelineContainer>("Symptoms", 0.0f, 10.0f, 0));
        FCustom.Editable().Add(std::make_unique<TCustomTimelineContainer>("Inhaler puffs", 0.0f, 8.0f, 0));
    }
    // Both getters hand out references into this stub, so it has to outlive the calls that use it.
    const TWorkExposureListReadOnly& ItemWorkExposures() const override { return FExposures.Locked(); }
    const TCustomTimelineListReadOnly& ItemCustomTimelines() const override { return FCustom.Locked(); }

private:
    TWorkExposureListContainer FExposures;
    TCustomTimelineListContainer FCustom;
};

std::unique_ptr<TSpirometryReadingContainer> Reading(
    TDateTime at, std::vector<std::pair<KDFReadingType, float>> values)
{
    // Types not given stay at 0, which is also how the readers leave a value they could not take,
    // so expected results can be built with this helper.
    auto reading = std::make_unique<TSpirometryReadingContainer>();
    reading->Editable().SetDateTime(at);
    for (const auto& [t, v] : values)
        reading->Editable().setValue(t, v);
    return reading;
}

// The ten values all differ, so two values stored or written in each other's place would be
// noticed. The order here is not that of a KDF line, where FEV3 stands after FEF2575.
const std::vector<std::pair<KDFReadingType, float>> TenValues = {{ortPEF, 450}, {ortFEV1, 3.21f},
    {ortFEV3, 3.5f}, {ortFEV6, 3.9f}, {ortFVC, 4.25f}, {ortFEF25, 6.5f}, {ortFEF50, 5.75f},
    {ortFEF75, 2.125f}, {ortFEF2575, 4.5f}, {ortPIF, 1234.5f}};

QStringList ChildTexts(TXmlNode node)
{
    // A null node gives an empty list, which the comment cases use for an element that was not
    // written.
    QStringList texts;
    for (const TXmlNode& child : node.Elements())
        texts << child.Name() + u'=' + child.Value();
    return texts;
}

// The item's element written into a fresh document.
TXmlNode Written(
    TXmlDocument& document, const TSpirometryItemReadOnly& item, const ITimelineItemRecord& record)
{
    item.AddNodes(document.CreateRoot("timeline"), record);
    return document.Root().Elements().first();
}

void CheckKDFLines()
{
    const struct
    {
        const char* what;
        std::function<std::unique_ptr<TSpirometryContainer>()> make;
        // Date, time and a two-digit code come first. PEF is then padded to ten places and the
        // others to eight, with a space between fields: 3.21000 gets one pad space, while
        // 1234.50000 needs ten places and widens its field instead of being cut.
        QByteArray line;
        // This form stops after PEF and leaves out the exposure number of a start of work; lines
        // without values are the same in both forms.
        QByteArray pefOnly;
    } cases[] = {
        {"reading with PEF only",
            [] {
                return Reading(March5At0730, {{ortPEF, 450}});
            },
            "05 03 2019 07 30 00 05  450.00000  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000  "
            "0.00000  "
            "0.00000  0.00000",
            "05 03 2019 07 30 00 05  450.00000"},
        {"reading with ten values", [] { return Reading(March5At0730, TenValues); },
            "05 03 2019 07 30 00 05  450.00000  3.21000  3.90000  4.25000  6.50000  5.75000  2.12500  "
            "4.50000  "
            "3.50000 1234.50000",
            "05 03 2019 07 30 00 05  450.00000"},
        {"wake up",
            [] {
                return std::make_unique<TSpirometryEventContainer>(
                    oeWakeUp, EncodeDateTime(2019, 3, 5, 6, 45, 10, 0));
            },
            "05 03 2019 06 45 10 01 ", "05 03 2019 06 45 10 01 "},
        {"start work", [] { return std::make_unique<TSpirometryStartWorkContainer>(March5At0730, 2); },
            "05 03 2019 07 30 00 00 2", "05 03 2019 07 30 00 00 "},
        {"end work", [] { return std::make_unique<TSpirometryEventContainer>(oeEndWork, March5At0730); },
            "05 03 2019 07 30 00 03 ", "05 03 2019 07 30 00 03 "},
        {"go to bed", [] { return std::make_unique<TSpirometryEventContainer>(oeGoToBed, March5At0730); },
            "05 03 2019 07 30 00 02 ", "05 03 2019 07 30 00 02 "},
        {"medication", [] { return std::make_unique<TSpirometryEventContainer>(oeMedication, March5At0730); },
            "05 03 2019 07 30 00 04 ", "05 03 2019 07 30 00 04 "},
        {"discontinuity",
            [] { return std::make_unique<TSpirometryEventContainer>(oeDiscontinuity, March5At0730); },
            "05 03 2019 07 30 00 07 ", "05 03 2019 07 30 00 07 "},
        {"interpreted reading",
            [] {
                auto item = std::make_unique<TSpirometryInterpretedReadingContainer>();
                item->Editable().SetDateTime(March5At0730);
                // The value of 450 must not reach the line, which ends after the code 06.
                item->Editable().SetReading(450);
                return item;
            },
            "05 03 2019 07 30 00 06 ", "05 03 2019 07 30 00 06 "},
    };
    TTextFileFixture files;
    for (const auto& c : cases) {
        const auto item = c.make();
        EXPECT_EQ(files.Written([&](TextFile& f) { item->Locked().SaveToKDF(f); }), c.line) << c.what;
        EXPECT_EQ(files.Written([&](TextFile& f) { item->Locked().SaveToOriginalKDF(f); }), c.pefOnly)
            << c.what;
    }

    // A custom item has no KDF line and writes nothing.
    TSpirometryCustomContainer custom(March5At0730, 0, 1);
    // The error is caught inside the writing callback, so that Written still returns its bytes and
    // the test can see that nothing was put out before the error.
    QString raised;
    EXPECT_EQ(
        files.Written([&](TextFile& f) { raised = ErrorOf([&] { custom.Locked().SaveToKDF(f); }); }), "");
    EXPECT_EQ(raised, "ERangeError: Range check error");
}

} // namespace

TEST(SpirometryItemKDF, LinesAreByteExact)
{
    CheckKDFLines();
}

TEST(SpirometryItemKDF, LinesIgnoreACommaDecimalLocale)
{
    const ScopedLocale comma(CommaDecimalLocale);
    REQUIRE_INSTALLED(comma.Active(), "The de_DE.UTF-8 locale", "locales");
    CheckKDFLines();
}

TEST(SpirometryItemKDF, ReadingLinesKeepWhatWasReadBeforeABadValue)
{
    TTextFileFixture files;
    {
        auto reading = Reading(March5At0730, {});
        TRecordingUserMessages messages;
        // The reader starts behind the date and code, so the text holds just the values, in the
        // order of a line: the ninth, 3.50000, belongs to FEV3.
        EXPECT_TRUE(reading->Editable().ReadFromKDF(
            files.Reading(
                " 450.00000  3.21000  3.90000  4.25000  6.50000  5.75000  2.12500  4.50000  3.50000 "
                "1234.50000\r\n"),
            &messages));
        EXPECT_TRUE(reading->Locked().EqualTo(Reading(March5At0730, TenValues)->Locked()));
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
    {
        auto reading = Reading(March5At0730, {});
        TRecordingUserMessages messages;
        // After text that is not a number the reader gives up on the line: 450 is kept, FEV1
        // fails, and 3.9 and 4.2 are ignored even though they are readable. The call still returns
        // true, and one message names the first value lost.
        EXPECT_TRUE(reading->Editable().ReadFromKDF(files.Reading(" 450.00000 abc 3.9 4.2\n"), &messages));
        EXPECT_TRUE(reading->Locked().EqualTo(Reading(March5At0730, {{ortPEF, 450}})->Locked()));
        EXPECT_EQ(messages.Texts(),
            QStringList({"Cannot read the FEV1 value of the reading at 05/03/2019 07:30; it "
                         "and the values after it are left at 0"}));
    }
    {
        // A short line leaves the missing values at 0.
        auto reading = Reading(March5At0730, {});
        TRecordingUserMessages messages;
        reading->Editable().ReadFromKDF(files.Reading(" 450 3.5\n"), &messages);
        EXPECT_TRUE(
            reading->Locked().EqualTo(Reading(March5At0730, {{ortPEF, 450}, {ortFEV1, 3.5f}})->Locked()));
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
    auto reading = Reading(March5At0730, {});
    // Here the very first value is unreadable and no receiver for messages is given; the error
    // goes to the caller.
    EXPECT_EQ(ErrorOf([&] { reading->Editable().ReadFromKDF(files.Reading(" abc 3.2\n"), nullptr); }),
        "EInOutError: Invalid numeric input");
    {
        // A value no reading holds is reported and left at 0; the values after it are read.
        auto refused = Reading(March5At0730, {});
        TRecordingUserMessages messages;
        // Numbers out of range, unlike unreadable text, do not stop the line. 3000000000 is over
        // the limit and -1E+0039 is beyond what a float holds, so PEF and FEV1 stay at 0. The
        // third place in a line is FEV6, which gets 4.5.
        EXPECT_TRUE(refused->Editable().ReadFromKDF(files.Reading(" 3000000000 -1E+0039 4.5\n"), &messages));
        EXPECT_TRUE(refused->Locked().EqualTo(Reading(March5At0730, {{ortFEV6, 4.5f}})->Locked()));
        EXPECT_EQ(messages.Texts(),
            QStringList(
                {"Readings over 2147483647are not allowed: the PEF value of the reading at 05/03/2019 "
                 "07:30 is left at 0",
                    "Readings over 2147483647are not allowed: the FEV1 value of the reading at 05/03/2019 "
                    "07:30 is "
                    "left at 0"}));
    }

    TSpirometryStartWorkContainer start;
    // For a start of work the rest of the line is the exposure index alone; no record is needed to
    // read it.
    EXPECT_TRUE(start.Editable().ReadFromKDF(files.Reading("2\n"), nullptr));
    EXPECT_EQ(start.Locked().ExposureIndex(), 2);
}

TEST(SpirometryReadingXML, ElementHoldsTheChildrenInOrderAndReadsBack)
{
    const TStubRecord record;
    auto reading = Reading(March5At0730, {{ortPEF, 450}, {ortFEV1, 3.21f}, {ortFEF2575, 4.5f}});
    TSpirometryReading& r = reading->Editable();
    r.setMeterQuality(ortPEF, tsYes);
    r.setMeterQuality(ortFEV1, tsNo);
    // The number of blows is a value of its own and not the length of the list: 3 is written here
    // although two blows are added.
    r.SetNBlows(3);
    // Outer spaces and the line break are part of the comment and must survive XML.
    r.SetComment(rcsSuspect, "Dr A", " low after shift\r\nrecheck ");
    auto loop = std::make_unique<TSpirometryGraphFixedSpacing>();
    loop->SetFirstX(0.5f);
    loop->SetSpacing(0.01f);
    loop->SetNumDataPoints(2);
    loop->SetDataPointY(1, 6.25f);
    auto curve = std::make_unique<TSpirometryGraphXY>();
    curve->SetNumDataPoints(1);
    curve->SetDataPointX(0, 1.5f);
    curve->SetDataPointY(0, 2.75f);
    // Values and types pair up by position: 455 goes with PEF and 3.2 with FEV1. A null curve
    // means the blow has none.
    r.AddBlow(tsYes, {455, 3.2f}, {ortPEF, ortFEV1},
        std::make_unique<TSpirometryGraphContainer>(std::move(loop)), nullptr);
    r.AddBlow(tsNo, {430}, {ortPEF}, nullptr, std::make_unique<TSpirometryGraphContainer>(std::move(curve)));

    TXmlDocument document;
    const TXmlNode element = Written(document, reading->Locked(), record);
    EXPECT_EQ(element.Name(), "reading");
    QStringList names;
    for (const TXmlNode& child : element.Elements())
        names << child.Name();
    EXPECT_EQ(names, QStringList({"datetime", "nblows", "qualitycriteria", "values", "comment", "blows"}));
    EXPECT_EQ(element.FindNode("datetime").Value(), "2019-03-05T07:30:00.000Z");
    EXPECT_EQ(element.FindNode("nblows").Value(), "3");
    // Qualities that were never set have no element; they read back as not sure.
    EXPECT_EQ(ChildTexts(element.FindNode("qualitycriteria")), QStringList({"pef=Yes", "fev1=No"}));
    EXPECT_EQ(ChildTexts(element.FindNode("values")), QStringList({"pef=450", "fev1=3.21", "fef2575=4.5"}));
    EXPECT_EQ(ChildTexts(element.FindNode("comment")),
        QStringList({"username=Dr A", "comment= low after shift\r\nrecheck ", "status=Checked and Suspect"}));
    EXPECT_EQ(element.FindNode("blows").Elements().size(), 2);

    // Through the saved text and back.
    TXmlDocument reread;
    reread.LoadFromBytes(document.SaveToBytes());
    TSpirometryReadingContainer read;
    TRecordingUserMessages messages;
    read.Editable().ReadFromXML(reread.Root().Elements().first(), record, &messages);
    EXPECT_TRUE(read.Locked().EqualTo(reading->Locked()));
    EXPECT_EQ(read.Locked().getMeterQuality(ortFEV1), tsNo);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(SpirometryReadingXML, EmptyPartsAndTheOlderQualityName)
{
    const TStubRecord record;
    TXmlDocument document;
    const TXmlNode element = Written(document, Reading(March5At0730, {})->Locked(), record);
    // The containers stay even when empty, while a blow count that was not set and an empty
    // comment get no element.
    EXPECT_EQ(ChildTexts(element),
        QStringList({"datetime=2019-03-05T07:30:00.000Z", "qualitycriteria=", "values=", "blows="}));
    // PEF is written even at 0, so the values element of an empty reading has one child.
    EXPECT_EQ(ChildTexts(element.FindNode("values")), QStringList({"pef=0"}));

    TXmlDocument older;
    // An older element name, MeterQuality, is read like qualitycriteria, and its children need not
    // follow the order of writing: fvc stands before pef here. A date without a time means
    // midnight, and the missing blow list is no error.
    older.LoadFromString("<reading><datetime>2019-03-05</datetime><MeterQuality><fvc>No</fvc><pef>Yes</pef>"
                         "</MeterQuality><values><pef>400</pef></values></reading>");
    TSpirometryReadingContainer read;
    read.Editable().ReadFromXML(older.Root(), record, nullptr);
    EXPECT_EQ(read.Locked().getMeterQuality(ortPEF), tsYes);
    EXPECT_EQ(read.Locked().getMeterQuality(ortFVC), tsNo);
    EXPECT_EQ(read.Locked().getMeterQuality(ortFEV1), tsNotSure);
    EXPECT_EQ(read.Locked().DateTime(), EncodeDate(2019, 3, 5));
}

TEST(SpirometryReadingXML, ReaderErrors)
{
    const TStubRecord record;
    // Each case breaks one thing and is read without a message receiver. The datetime and values
    // elements are required; a count of 256, a quality other than the known names and an unknown
    // status are raised as errors. So is a PEF that is not a number, in contrast to one that is
    // merely too large, as the next test shows.
    const struct
    {
        const char* children;
        const char* raised;
    } cases[] = {
        {"<values><pef>1</pef></values>", "EInvalidXML: TReadOnlyKDFRecord.ReadFromXML: No datetime node"},
        {"<datetime>2019-03-05</datetime>", "EInvalidXML: TKDFReading.ReadDescendantFromXML: no values node"},
        {"<datetime>2019-03-05</datetime><nblows>256</nblows><values/>", "ERangeError: Range check error"},
        {"<datetime>2019-03-05</datetime><qualitycriteria><pef>Good</pef></qualitycriteria><values/>",
            "Exception: Error in T3S value"},
        {"<datetime>2019-03-05</datetime><values><pef>abc</pef></values>",
            "Exception: Cannot convert value to float"},
        {"<datetime>2019-03-05</datetime><values/><comment><status>Fine</status></comment>",
            "Exception: Cannot convert to a Reading Status: Fine"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        document.LoadFromString(QStringLiteral("<reading>%1</reading>").arg(QString::fromLatin1(c.children)));
        TSpirometryReadingContainer read;
        EXPECT_EQ(ErrorOf([&] { read.Editable().ReadFromXML(document.Root(), record, nullptr); }), c.raised)
            << c.children;
    }
}

TEST(SpirometryReadingXML, ValuesNoReadingHoldsAreReportedAndTheReadingKept)
{
    const TStubRecord record;
    TXmlDocument document;
    // 3E12 lies over the limit on readings and -1e39 beyond the range of a float. Both leave a 0
    // and a message, and FVC after them is still read.
    document.LoadFromString("<reading><datetime>2019-03-05T07:30:00.000Z</datetime><values><pef>3E12</pef>"
                            "<fev1>-1e39</fev1><fvc>4.5</fvc></values></reading>");
    TSpirometryReadingContainer read;
    TRecordingUserMessages messages;
    read.Editable().ReadFromXML(document.Root(), record, &messages);
    EXPECT_TRUE(read.Locked().EqualTo(Reading(March5At0730, {{ortFVC, 4.5f}})->Locked()));
    EXPECT_EQ(messages.Texts(),
        QStringList(
            {"Readings over 2147483647are not allowed: the PEF value of the reading at 05/03/2019 07:30 "
             "is left at 0",
                "Readings over 2147483647are not allowed: the FEV1 value of the reading at 05/03/2019 07:30 "
                "is left "
                "at 0"}));
}

TEST(SpirometryReadingDIF, CommentSectionAndBlowData)
{
    const TStubRecord record;
    // Each case gives the same comment in both forms. A comment is left out when its status is
    // unassigned and its text is blank, even if a user name is set; a status such as suspect is
    // enough to have it written. XML keeps the spaces around "low" and omits empty parts, while
    // DIF trims the text and writes a line for empty parts.
    const struct
    {
        KDFReadingCommentStatus status;
        const char* userName;
        const char* comment;
        bool withBlow;
        QStringList xmlComment; // empty: no "comment" element
        QByteArray dif;
    } cases[] = {
        {rcsUnassigned, "Dr A", "  \r\n  ", false, {}, ""},
        {rcsSuspect, "", "", false, {"status=Checked and Suspect"},
            "RECORDCOMMENT:\r\nSTATUS:2\r\nINDEX:4\r\nUSERNAME:\r\nCOMMENTS:\r\n:ENDCOMMENTS:"
            "\r\nENDRECORDCOMMENT:\r\n"},
        {rcsUnassigned, "Dr A", "  low  ", false, {"username=Dr A", "comment=  low  ", "status=Unchecked"},
            "RECORDCOMMENT:\r\nSTATUS:0\r\nINDEX:4\r\nUSERNAME:Dr A\r\nCOMMENTS:low\r\n:ENDCOMMENTS:\r\n"
            "ENDRECORDCOMMENT:\r\n"},
        {rcsNotOK, "", "", true, {"status=Checked and Bad"},
            "RECORDCOMMENT:\r\nSTATUS:3\r\nINDEX:4\r\nUSERNAME:\r\nCOMMENTS:\r\n:ENDCOMMENTS:"
            "\r\nENDRECORDCOMMENT:\r\n"
            "BLOWDATA:\r\nBLOWDATAINDEX:4\r\nBLOW:\r\nBDPEF:400\r\nBDFEV1:0\r\nBDFEV3:0\r\nBDFEV6:0\r\nBDFVC:"
            "0\r\n"
            "BDFEF25:0\r\nBDFEF50:0\r\nBDFEF75:0\r\nBDFEF2575:0\r\nBDPIF:0\r\nENDBLOW:\r\nENDBLOWDATA:\r\n"},
    };
    TTextFileFixture files;
    for (const auto& c : cases) {
        auto reading = Reading(March5At0730, {{ortPEF, 400}});
        reading->Editable().SetComment(c.status, c.userName, c.comment);
        if (c.withBlow)
            reading->Editable().AddBlow(tsYes, {400}, {ortPEF}, nullptr, nullptr);
        // The 4 becomes the index of both sections, comment first and blow data second, so both
        // carry the same number.
        EXPECT_EQ(files.Written([&](TextFile& f) { reading->Locked().SaveToDIF(f, 4); }), c.dif) << c.comment;
        TXmlDocument document;
        const TXmlNode comment = Written(document, reading->Locked(), record).FindNode("comment");
        EXPECT_EQ(ChildTexts(comment), c.xmlComment) << c.comment;
        EXPECT_EQ(comment.IsNull(), c.xmlComment.isEmpty()) << c.comment;
    }
}

TEST(SpirometryStartWorkXML, ExposureByDescriptionWithRepairs)
{
    const TStubRecord record;
    TXmlDocument document;
    // Index 1 is written as the description Bakery, so the record must hold that exposure; reading
    // looks the text up again in the record it is given.
    const TXmlNode element =
        Written(document, TSpirometryStartWorkContainer(March5At0730, 1).Locked(), record);
    EXPECT_EQ(ChildTexts(element), QStringList({"datetime=2019-03-05T07:30:00.000Z", "exposure=Bakery"}));
    TSpirometryStartWorkContainer read;
    read.Editable().ReadFromXML(element, record, nullptr);
    EXPECT_EQ(read.Locked().ExposureIndex(), 1);
    EXPECT_EQ(read.Locked().DateTime(), March5At0730);

    const struct
    {
        const char* exposure;
        const char* message;
    } repairs[] = {
        {"<exposure>Mill</exposure>",
            "Invalid XML: Invalid Exposure Node Mill in kxf file at 05/03/2019 07:30. The first work "
            "exposure will "
            "be used"},
        {"",
            "InvalidXML: Exposure node missing under startwork at 05/03/2019 07:30 in kxf file. The first "
            "work "
            "exposure will be used"},
    };
    for (const auto& c : repairs) {
        TXmlDocument repaired;
        repaired.LoadFromString(
            QStringLiteral("<startwork><datetime>2019-03-05T07:30:00.000Z</datetime>%1</startwork>")
                .arg(QString::fromLatin1(c.exposure)));
        // Starting from index 1 makes sure that the 0 found afterwards was set by the repair and
        // is not just the initial value.
        TSpirometryStartWorkContainer item(March5At0730, 1);
        TRecordingUserMessages messages;
        item.Editable().ReadFromXML(repaired.Root(), record, &messages);
        EXPECT_EQ(item.Locked().ExposureIndex(), 0) << c.exposure;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.exposure;
        EXPECT_EQ(messages.Messages().front(), (RecordedUserMessage{QString(), c.message, QString()}));
    }

    // An exposure index the record does not have ends the writing.
    TXmlDocument failed;
    // Writing has no repair: index 5 in a record with two exposures raises the list's own error.
    EXPECT_EQ(
        ErrorOf([&] { Written(failed, TSpirometryStartWorkContainer(March5At0730, 5).Locked(), record); }),
        "EListError: List index out of bounds (5)");
}

TEST(SpirometryCustomXML, NameAndValueWithRepairs)
{
    const TStubRecord record;
    TXmlDocument document;
    const TXmlNode element =
        Written(document, TSpirometryCustomContainer(March5At0730, 1, 2.5f).Locked(), record);
    EXPECT_EQ(ChildTexts(element),
        QStringList({"datetime=2019-03-05T07:30:00.000Z", "name=Inhaler puffs", "value=2.5"}));
    TSpirometryCustomContainer read;
    read.Editable().ReadFromXML(element, record, nullptr);
    // The expected item has date 0 while the element holds 5 March, so this equality covers the
    // index and the value but not the date.
    EXPECT_TRUE(read.Locked().EqualTo(TSpirometryCustomContainer(0, 1, 2.5f).Locked()));

    // A value that is missing or no number becomes 0 and leaves the name's index alone; a missing
    // name falls back to index 0 and keeps the value 4. Each repair gives exactly one message.
    const struct
    {
        const char* children;
        int index;
        float value;
        const char* message;
    } repairs[] = {
        {"<name>Inhaler puffs</name><value>many</value>", 1, 0,
            "InvalidXML: Cannot convert \"value\" to a number undercustom at 05/03/2019 07:30 in kxf file. A "
            "value "
            "of zero will be used."},
        {"<name>Inhaler puffs</name>", 1, 0,
            "InvalidXML: Value node missing under custom at 05/03/2019 07:30 in kxf file. A value of zero "
            "will be "
            "used."},
        {"<value>4</value>", 0, 4,
            "InvalidXML: Name node missing under custom at 05/03/2019 07:30 in kxf file. This will be put "
            "with the "
            "first type of custom data"},
    };
    for (const auto& c : repairs) {
        TXmlDocument repaired;
        repaired.LoadFromString(
            QStringLiteral("<custom><datetime>2019-03-05T07:30:00.000Z</datetime>%1</custom>")
                .arg(QString::fromLatin1(c.children)));
        TSpirometryCustomContainer item;
        TRecordingUserMessages messages;
        item.Editable().ReadFromXML(repaired.Root(), record, &messages);
        EXPECT_EQ(item.Locked().CustomIndex(), c.index) << c.children;
        EXPECT_EQ(item.Locked().Value(), c.value) << c.children;
        EXPECT_EQ(messages.Texts(), QStringList({c.message})) << c.children;
    }
}

// The timeline reader reports the refusal and drops the value.
TEST(SpirometryCustomXML, AValueWithoutItsTimelineIsRefusedNamingItsDateTime)
{
    const TStubRecord withTimelines;
    // A record with empty lists: there is no index 0 to fall back to, so even a missing name,
    // which is repaired elsewhere, has to be refused.
    const struct TNoTimelines : ITimelineItemRecord
    {
        const TWorkExposureListReadOnly& ItemWorkExposures() const override { return Exposures.Locked(); }
        const TCustomTimelineListReadOnly& ItemCustomTimelines() const override { return Custom.Locked(); }
        TWorkExposureListContainer Exposures;
        TCustomTimelineListContainer Custom;
    } withoutTimelines;
    // A name the record does not know is refused even when other timelines exist. A start of work
    // differs here: its unknown exposure is repaired to the first one.
    const struct
    {
        // The table holds references, so both records are declared before it and outlive it.
        const ITimelineItemRecord& record;
        const char* children;
        const char* raised;
    } cases[] = {
        {withTimelines, "<name>Cough</name><value>4</value>",
            "EKDFException: The custom value at 05/03/2019 07:30 was not read: the record has no custom "
            "timeline \"Cough\"."},
        {withoutTimelines, "<name>Symptoms</name><value>4</value>",
            "EKDFException: The custom value at 05/03/2019 07:30 was not read: the record has no custom "
            "timeline \"Symptoms\"."},
        {withoutTimelines, "<value>4</value>",
            "EKDFException: The custom value at 05/03/2019 07:30 was not read: the record has no custom "
            "timeline."},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        document.LoadFromString(
            QStringLiteral("<custom><datetime>2019-03-05T07:30:00.000Z</datetime>%1</custom>")
                .arg(QString::fromLatin1(c.children)));
        TSpirometryCustomContainer item;
        EXPECT_EQ(ErrorOf([&] { item.Editable().ReadFromXML(document.Root(), c.record, nullptr); }), c.raised)
            << c.children;
    }
}

TEST(SpirometryItemXML, MarkersAndInterpretedReadingsHoldTheirDateOnly)
{
    const TStubRecord record;
    TSpirometryInterpretedReadingContainer interpreted;
    interpreted.Editable().SetDateTime(March5At0730);
    interpreted.Editable().SetReading(450);
    const auto source = Reading(March5At0730, {{ortPEF, 450}});
    // Neither the value nor the solar reading reaches the XML, so reading it back gives 0 and a
    // null pointer.
    interpreted.Editable().SetSolarReading(&source->Locked());
    TXmlDocument document;
    const TXmlNode element = Written(document, interpreted.Locked(), record);
    EXPECT_EQ(element.Name(), "interpretedreading");
    EXPECT_EQ(ChildTexts(element), QStringList({"datetime=2019-03-05T07:30:00.000Z"}));
    TSpirometryInterpretedReadingContainer read;
    read.Editable().ReadFromXML(element, record, nullptr);
    EXPECT_EQ(read.Locked().DateTime(), March5At0730);
    EXPECT_EQ(read.Locked().Reading(), 0.0f);
    EXPECT_EQ(read.Locked().SolarReading(), nullptr);

    // The reader stores any date; the timeline checks the 1900 limit.
    TXmlDocument old;
    old.LoadFromString("<gotobed><datetime>1899-12-31T23:59:00.000Z</datetime></gotobed>");
    // The kind is fixed by the constructor and the date is taken from the element; on writing, the
    // kind decides the element name.
    TSpirometryEventContainer bed(oeGoToBed);
    bed.Editable().ReadFromXML(old.Root(), record, nullptr);
    EXPECT_EQ(bed.DateTime(), EncodeDateTime(1899, 12, 31, 23, 59, 0, 0));
    TXmlDocument written;
    EXPECT_EQ(ChildTexts(Written(written, bed.Locked(), record)),
        QStringList({"datetime=1899-12-31T23:59:00.000Z"}));
    EXPECT_EQ(written.Root().Elements().first().Name(), "gotobed");
}
