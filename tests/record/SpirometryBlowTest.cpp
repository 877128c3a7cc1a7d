/*
 * Checks a single blow and the list of blows: the limit on values, equality, copying, and the
 * forms written to and read from XML and DIF text. The tests build most blows through one helper,
 * change them through Editable() and look at them through Locked(). Writers are compared with
 * exact text; readers get both the writers' own output and hand-made input with gaps and mistakes.
 * In the round trip the two header lines of a DIF section are taken off before the list reads the
 * rest.
 */
#include "record/SpirometryBlow.h"
#include "foundation/core/TextFileReaders.h"
#include "tests/record/CurveFixture.h"
#include "tests/record/TextFileFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

// The curves are moved into the blow, which then owns them; the null default leaves a blow without
// that curve. Types missing from the list stay at 0, so a test names just the values it cares
// about.
std::unique_ptr<TSpirometryBlowContainer> Blow(T3S good, std::vector<std::pair<KDFReadingType, float>> values,
    std::unique_ptr<TSpirometryGraphContainer> fvLoop = nullptr,
    std::unique_ptr<TSpirometryGraphContainer> vtGraph = nullptr)
{
    auto blow = std::make_unique<TSpirometryBlowContainer>();
    for (const auto& [t, v] : values)
        blow->Editable().setValue(t, v);
    blow->Editable().SetGood(good);
    blow->Editable().SetFVLoop(std::move(fvLoop));
    blow->Editable().SetVTGraph(std::move(vtGraph));
    return blow;
}

QStringList ChildTexts(TXmlNode node)
{
    QStringList texts;
    for (const TXmlNode& child : node.Elements())
        texts << child.Name() + u'=' + child.Value();
    return texts;
}

} // namespace

TEST(SpirometryBlow, ValuesRefuseTheReadingLimit)
{
    TSpirometryBlowContainer blow;
    blow.Editable().setValue(ortFEV1, 3.25f);
    blow.Editable().setValue(ortPEF, 2147483520.0f); // the largest float below 2^31
    // The limit has no float of its own: 2147483647 rounds up to 2147483648, since floats of this
    // size lie 128 or more apart. That makes it the next float after the one accepted above.
    EXPECT_EQ(ErrorOf([&] { blow.Editable().setValue(ortPEF, 2147483647.0f); }),
        "Exception: Readings over 2147483647are not allowed");
    EXPECT_EQ(blow.Locked().getValue(ortPEF), 2147483520.0f);
    EXPECT_EQ(blow.Locked().getValue(ortFEV1), 3.25f);
    EXPECT_EQ(ErrorOf([&] { blow.Locked().getValue(static_cast<KDFReadingType>(10)); }),
        "ERangeError: Range check error");
}

TEST(SpirometryBlow, EqualityComparesGoodValuesAndCurves)
{
    const auto base = Blow(tsYes, {{ortPEF, 500}}, FixedLoop(0, 0.1f, {1, 2}));
    // The other blow is built anew, so this holds by content and not by shared curves. The
    // comparisons below then change one part at a time.
    EXPECT_TRUE(base->Locked().EqualTo(Blow(tsYes, {{ortPEF, 500}}, FixedLoop(0, 0.1f, {1, 2}))->Locked()));
    EXPECT_FALSE(base->Locked().EqualTo(Blow(tsNo, {{ortPEF, 500}}, FixedLoop(0, 0.1f, {1, 2}))->Locked()));
    EXPECT_FALSE(base->Locked().EqualTo(Blow(tsYes, {{ortPEF, 501}}, FixedLoop(0, 0.1f, {1, 2}))->Locked()));
    EXPECT_FALSE(base->Locked().EqualTo(Blow(tsYes, {{ortPEF, 500}}, FixedLoop(0, 0.1f, {1, 3}))->Locked()));
    EXPECT_FALSE(base->Locked().EqualTo(Blow(tsYes, {{ortPEF, 500}})->Locked()));
    // A curve with no points still counts as a curve: XYGraph({}) differs from the null that base
    // has.
    EXPECT_FALSE(base->Locked().EqualTo(
        Blow(tsYes, {{ortPEF, 500}}, FixedLoop(0, 0.1f, {1, 2}), XYGraph({}))->Locked()));
}

TEST(SpirometryBlow, CopiesHaveCurvesOfTheirOwn)
{
    const auto source = Blow(tsNo, {{ortPEF, 420}}, FixedLoop(0.5f, 0.01f, {1, 2, 3}), XYGraph({{1, 2}}));
    TSpirometryBlowContainer copy(source->Locked());
    ASSERT_TRUE(copy.Locked().EqualTo(source->Locked()));
    // Different pointers and an edit that does not travel back show a deep copy; a shared curve
    // would turn the source's 1 into 7.
    EXPECT_NE(copy.Locked().FVLoop(), source->Locked().FVLoop());
    copy.Editable().FVLoop()->setDataPointY(0, 7);
    EXPECT_EQ(source->Locked().FVLoop()->getDataPointY(0), 1.0f);

    // Copying a blow without curves removes the copy's curves.
    copy.Editable().Copy(Blow(tsYes, {})->Locked());
    EXPECT_FALSE(copy.Locked().FVLoopAvailable());
    EXPECT_FALSE(copy.Locked().VTGraphAvailable());
    EXPECT_EQ(copy.Locked().getValue(ortPEF), 0.0f);
}

TEST(SpirometryBlowList, CurveAvailabilityAndEquality)
{
    TSpirometryBlowListContainer blows;
    blows.Editable().Add(Blow(tsYes, {{ortPEF, 400}}, FixedLoop(0, 1, {1})));
    blows.Editable().Add(Blow(tsYes, {{ortPEF, 410}}));
    EXPECT_TRUE(blows.Locked().AnyFVLoopAvailable());
    EXPECT_FALSE(blows.Locked().AnyVTGraphAvailable());

    TSpirometryBlowListContainer copy;
    copy.Editable().Copy(blows.Locked());
    EXPECT_TRUE(copy.Locked().Equal(blows.Locked()));
    copy.Editable().setSpirometryBlow(1, Blow(tsYes, {{ortPEF, 411}}));
    EXPECT_FALSE(copy.Locked().Equal(blows.Locked()));
    // Blows keep the order they were added in, even when sorted once.
    copy.Editable().Sort();
    EXPECT_EQ(copy.Locked().getReadOnly(0).getValue(ortPEF), 400.0f);
}

TEST(SpirometryBlowXML, BlowElementFormatsValuesByType)
{
    TSpirometryBlowListContainer blows;
    // The values pick out the rounding of each type: 512.4 becomes a whole 512 and 3.456 keeps two
    // decimals as 3.46. Types left at 0 get no element.
    blows.Editable().Add(Blow(tsNotSure, {{ortPEF, 512.4f}, {ortFEV1, 3.456f}}));
    blows.Editable().Add(
        Blow(tsNo, {{ortFEF25, 0.5f}, {ortPIF, 99.5f}}, FixedLoop(0, 0.5f, {1}), XYGraph({{1, 2}})));
    TXmlDocument document;
    blows.Locked().AddNode(document.CreateRoot("blows"));

    const QList<TXmlNode> elements = document.Root().Elements();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(ChildTexts(elements[0]), QStringList({"quality=Not Sure", "values="}));
    EXPECT_EQ(ChildTexts(elements[0].FindNode("values")), QStringList({"pef=512", "fev1=3.46"}));
    // Halves go away from zero; the curves follow the values.
    EXPECT_EQ(ChildTexts(elements[1]), QStringList({"quality=No", "values=", "fvloop=", "vtgraph="}));
    // 0.5 tells the rules apart: rounding half to even would give 0 here, where going away from
    // zero gives 1. 99.5 becomes 100 under both.
    EXPECT_EQ(ChildTexts(elements[1].FindNode("values")), QStringList({"fef25=1", "pif=100"}));
    EXPECT_EQ(elements[1].FindNode("fvloop").Elements().first().Name(), "fixedspace");
    EXPECT_EQ(elements[1].FindNode("vtgraph").Elements().first().Name(), "xy");
}

TEST(SpirometryBlowXML, ReadingReportsUnreadableValuesAndKeepsTheBlow)
{
    TXmlDocument document;
    // The first blow mixes a value that is no number, one with a decimal comma and one at the
    // refused limit. The second has no quality and an upper-case value name.
    document.LoadFromString(
        "<blows>"
        "<blow><quality>Yes</quality><values><pef>abc</pef><fev1>3,25</fev1><pif>2147483647</pif></values>"
        "<vtgraph><xy><xvalues><x>1</x></xvalues><yvalues><y>2</y></yvalues></xy></vtgraph></blow>"
        "<anything><values><PEF>300</PEF></values></anything>"
        "</blows>");
    TSpirometryBlowListContainer blows;
    TRecordingUserMessages messages;
    blows.Editable().ReadFromXML(document.Root(), &messages, "05/03/2019 07:30");

    // Text that is not a number and a number over the limit lead to the same message, with the
    // blow counted from 0. FEV1 causes none, because 3,25 is read as 3.25. The date text comes
    // straight from the caller's argument.
    EXPECT_EQ(messages.Texts(),
        QStringList({"Cannot convert Pef reading (abc) for blow 0 at 05/03/2019 07:30",
            "Cannot convert Pif reading (2147483647) for blow 0 at 05/03/2019 07:30"}));
    EXPECT_EQ(
        messages.Messages().front(), (RecordedUserMessage{QString(), messages.Texts().front(), QString()}));
    ASSERT_EQ(blows.Count(), 2);
    const TSpirometryBlowReadOnly& first = blows.Locked().getReadOnly(0);
    EXPECT_EQ(first.Good(), tsYes);
    EXPECT_EQ(first.getValue(ortPEF), 0.0f);
    EXPECT_EQ(first.getValue(ortFEV1), 3.25f);
    EXPECT_EQ(first.getValue(ortPIF), 0.0f);
    EXPECT_FALSE(first.FVLoopAvailable());
    ASSERT_TRUE(first.VTGraphAvailable());
    EXPECT_EQ(first.VTGraph()->NumDataPoints(), 1);
    // Any element name is a blow; value names match without regard to case.
    EXPECT_EQ(blows.Locked().getReadOnly(1).getValue(ortPEF), 300.0f);
    EXPECT_EQ(blows.Locked().getReadOnly(1).Good(), tsNotSure);
}

TEST(SpirometryBlowXML, StructureErrorsPassOnAndKeepEarlierBlows)
{
    // Errors in the structure are raised to the caller, unlike bad values, which are reported as
    // messages. Each faulty blow follows a valid one with PEF 400.
    const struct
    {
        const char* blow;
        const char* raised;
    } cases[] = {
        {"<blow><quality>Maybe</quality><values/></blow>", "Exception: Error in T3S value"},
        {"<blow><values/><fvloop/></blow>", "EInvalidXML: TReadingGraph.ReadFromXML: no graph node"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        document.LoadFromString(
            QStringLiteral("<blows><blow><values><pef>400</pef></values></blow>%1</blows>")
                .arg(QString::fromLatin1(c.blow)));
        TSpirometryBlowListContainer blows;
        EXPECT_EQ(ErrorOf([&] { blows.Editable().ReadFromXML(document.Root(), nullptr, "x"); }), c.raised)
            << c.blow;
        // The count of 1 shows that the valid blow stays in the list and the failed one is not
        // left there half read.
        EXPECT_EQ(blows.Count(), 1) << c.blow;
    }
}

namespace {

void CheckDIFSectionText()
{
    TSpirometryBlowListContainer blows;
    blows.Editable().Add(
        Blow(tsYes, {{ortPEF, 450}, {ortFEV1, 3.21f}, {ortPIF, 1.23456f}}, FixedLoop(0, 0.5f, {1, 2.25f})));
    TTextFileFixture files;
    const QByteArray text = files.Written([&](TextFile& f) { blows.Locked().SaveToDIF(f, 7); });
    // Unlike the XML, the DIF text has a line for a value of 0 too. 1.23456 comes out with four
    // significant digits as 1.235, and the 7 given to SaveToDIF becomes the index. The quality has
    // no line, and a missing curve has no section.
    EXPECT_EQ(text,
        "BLOWDATA:\r\nBLOWDATAINDEX:7\r\nBLOW:\r\n"
        "BDPEF:450\r\nBDFEV1:3.21\r\nBDFEV3:0\r\nBDFEV6:0\r\nBDFVC:0\r\n"
        "BDFEF25:0\r\nBDFEF50:0\r\nBDFEF75:0\r\nBDFEF2575:0\r\nBDPIF:1.235\r\n"
        "FVLOOP:\r\nFIXEDSPACEGRAPH:\r\nFSGFIRSTX:0\r\nFSGSPACING:0.5\r\nFSGDATA:\r\n1\r\n2.25\r\n"
        "FSGENDDATA:\r\nENDANYGRAPH:\r\nENDFVLOOP:\r\n"
        "ENDBLOW:\r\nENDBLOWDATA:\r\n");
}

} // namespace

TEST(SpirometryBlowDIF, SectionHasTheWrittenForm)
{
    CheckDIFSectionText();
}

TEST(SpirometryBlowDIF, SectionIgnoresACommaDecimalLocale)
{
    const ScopedLocale comma(CommaDecimalLocale);
    // Without the locale installed the check below would run with a decimal point and prove
    // nothing, so its presence is tested first.
    REQUIRE_INSTALLED(comma.Active(), "The de_DE.UTF-8 locale", "locales");
    CheckDIFSectionText();
}

TEST(SpirometryBlowDIF, RoundTripKeepsFourSignificantDigitsAndResetsGood)
{
    TSpirometryBlowListContainer blows;
    blows.Editable().Add(Blow(tsYes, {{ortPEF, 512.4f}, {ortFEV1, 3.456f}, {ortFEF2575, 4.5f}},
        FixedLoop(0.02f, 0.01f, {0.1f, 1.23456f, 7.5f}), XYGraph({{0, 0}, {0.5f, 2.125f}})));
    blows.Editable().Add(Blow(tsNo, {{ortPEF, 498}}, nullptr, XYGraph({{0.25f, 1000.4f}})));
    blows.Editable().Add(Blow(tsNotSure, {}));

    TTextFileFixture files;
    QByteArray text = files.Written([&](TextFile& f) { blows.Locked().SaveToDIF(f, 3); });
    text += "NEXT:\r\n";
    TextFile& file = files.Reading(text);
    // The caller consumes these two lines; ReadFromDIF then starts at the first BLOW line.
    EXPECT_EQ(ReadRestOfLine(file), "BLOWDATA:");
    EXPECT_EQ(ReadRestOfLine(file), "BLOWDATAINDEX:3");
    TSpirometryBlowListContainer read;
    read.Editable().ReadFromDIF(file, nullptr, "x");
    // The section ends at its own end line.
    EXPECT_EQ(ReadRestOfLine(file), "NEXT:");

    ASSERT_EQ(read.Count(), 3);
    const TSpirometryBlowReadOnly& first = read.Locked().getReadOnly(0);
    // The text carries no quality, so the blow saved as tsYes comes back as not sure.
    EXPECT_EQ(first.Good(), tsNotSure);
    EXPECT_EQ(first.getValue(ortPEF), 512.4f);
    EXPECT_EQ(first.getValue(ortFEV1), 3.456f);
    EXPECT_EQ(first.getValue(ortFEF2575), 4.5f);
    ASSERT_TRUE(first.FVLoopAvailable());
    EXPECT_EQ(first.FVLoop()->XMLNodeName(), "fixedspace");
    EXPECT_EQ(first.FVLoop()->NumDataPoints(), 3);
    EXPECT_FLOAT_EQ(first.FVLoop()->getDataPointX(2), 0.04f);
    EXPECT_EQ(first.FVLoop()->getDataPointY(1), 1.235f);
    EXPECT_EQ(first.FVLoop()->getDataPointY(2), 7.5f);
    ASSERT_TRUE(first.VTGraphAvailable());
    EXPECT_TRUE(first.VTGraph()->EqualTo(XYGraph({{0, 0}, {0.5f, 2.125f}})->Locked()));

    const TSpirometryBlowReadOnly& second = read.Locked().getReadOnly(1);
    EXPECT_EQ(second.Good(), tsNotSure);
    EXPECT_FALSE(second.FVLoopAvailable());
    EXPECT_TRUE(second.VTGraph()->EqualTo(XYGraph({{0.25f, 1000}})->Locked()));
    EXPECT_TRUE(read.Locked().getReadOnly(2).EqualTo(Blow(tsNotSure, {})->Locked()));
}

TEST(SpirometryBlowDIF, ReadingAcceptsCommasLineFeedsAndCutOffSections)
{
    TTextFileFixture files;
    // Lines before the first BLOW and the unknown name BDXYZ are passed over. XY data alternates x
    // and y, one number per line, so 0,5 and 1,25 make a point and the 2 is left alone. The second
    // blow stops in the middle of its loop.
    TextFile& file =
        files.Reading("SOMETHING:\n1\n"
                      "BLOW:\nBDPEF:450,5\nBDXYZ:3\nVTGRAPH:\nXYGRAPH:\nXYGDATA:\n0,5\n1,25\n2\n"
                      "XYGENDDATA:\nENDANYGRAPH:\nENDVTGRAPH:\nENDBLOW:\n"
                      "BLOW:\nBDFEV1:2.5\nFVLOOP:\nFIXEDSPACEGRAPH:\nFSGFIRSTX:0,5\nFSGDATA:\n3\n");
    TSpirometryBlowListContainer read;
    read.Editable().ReadFromDIF(file, nullptr, "x");
    ASSERT_EQ(read.Count(), 2);
    const TSpirometryBlowReadOnly& first = read.Locked().getReadOnly(0);
    EXPECT_EQ(first.getValue(ortPEF), 450.5f);
    // An x without its y is dropped.
    EXPECT_TRUE(first.VTGraph()->EqualTo(XYGraph({{0.5f, 1.25f}})->Locked()));
    const TSpirometryBlowReadOnly& second = read.Locked().getReadOnly(1);
    EXPECT_EQ(second.getValue(ortFEV1), 2.5f);
    ASSERT_TRUE(second.FVLoopAvailable());
    // The first x does not depend on the spacing, which the text never gives: 0.5 + 0 * spacing =
    // 0.5. The blow is kept although its end lines are absent.
    EXPECT_EQ(second.FVLoop()->getDataPointX(0), 0.5f);
    EXPECT_EQ(second.FVLoop()->getDataPointY(0), 3.0f);
}
