/*
 * Checks the two forms of a curve, evenly spaced points and free x-y pairs, on their own and
 * inside the container that picks the form. Curves are made by fixture helpers or parsed from
 * small documents, then read point by point, copied, written and read back. The container finds
 * the form by the name of the element below the one it is given, so the XML tests hand it the
 * parent. Error texts are compared word for word.
 */
#include "record/SpirometryGraph.h"
#include "record/KDFExceptions.h"
#include "record/XmlDocument.h"
#include "tests/record/CurveFixture.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// The first element below the root of a document made from text.
TXmlNode ParsedElement(TXmlDocument& document, const QString& text)
{
    // The extra root lets the tested element itself be the parent that the reader is given.
    document.LoadFromString(QStringLiteral("<root>") + text + QStringLiteral("</root>"));
    return document.Root().Elements().first();
}

} // namespace

TEST(SpirometryGraph, EvenlySpacedPointsAndLimits)
{
    const auto curve = FixedCurve(0.5f, 0.01f, {1, -2, 3});
    // The x of a point is the first x plus its index times the spacing, so here 0.5 + 2 * 0.01 =
    // 0.52.
    EXPECT_FLOAT_EQ(curve->getDataPointX(2), 0.52f);
    EXPECT_FLOAT_EQ(curve->GetMaxX(), 0.52f);
    EXPECT_EQ(curve->GetMaxY(), 3.0f);

    // With no points the last x lies one spacing before the first.
    EXPECT_FLOAT_EQ(FixedCurve(0.5f, 0.01f, {})->GetMaxX(), 0.49f);
    // Maxima start from 0.
    EXPECT_EQ(FixedCurve(0.5f, 0.01f, {-1, -4})->GetMaxY(), 0.0f);
    EXPECT_EQ(XYCurve({{-1, 2}, {-3, 1}})->GetMaxX(), 0.0f);
    EXPECT_EQ(XYCurve({{1, 2}, {7, 1}})->GetMaxX(), 7.0f);
}

TEST(SpirometryGraph, PointErrors)
{
    auto fixed = FixedCurve(0, 1, {1, 2, 3});
    EXPECT_EQ(ErrorOf([&] { fixed->getDataPointY(3); }), "Exception: Index out of bounds");
    EXPECT_EQ(ErrorOf([&] { fixed->getDataPointX(-1); }), "Exception: Index out of bounds");
    // Index 0 exists here, so the refusal comes from the form of the curve and not from the
    // bounds.
    EXPECT_EQ(ErrorOf([&] { fixed->SetDataPointX(0, 1); }),
        "Exception: Cannot edit x data points, they are evenly spaced");
    EXPECT_EQ(ErrorOf([&] { fixed->SetNumDataPoints(-1); }), "ERangeError: Range check error");

    auto xy = XYCurve({{1, 2}});
    EXPECT_EQ(ErrorOf([&] { xy->SetDataPointX(1, 5); }), "Exception: Index out of bounds");
    // An evenly spaced graph is not converted into pairs; the cast fails instead.
    EXPECT_EQ(ErrorOf([&] { xy->AssignGraph(*fixed); }), "EInvalidCast: Invalid class typecast");
    EXPECT_EQ(ErrorOf([] { TSpirometryGraphBase::FactoryCreate("spline"); }),
        "EInvalidXML: TSuperReadingGraph.CreateAppropriate: unrecognised graph data type - spline");
}

TEST(SpirometryGraph, EqualityAndCopies)
{
    TSpirometryGraphContainer a(FixedCurve(0.5f, 0.01f, {1, 2, 3}));
    TSpirometryGraphContainer same(FixedCurve(0.5f, 0.01f, {1, 2, 3}));
    TSpirometryGraphContainer longer(FixedCurve(0.5f, 0.01f, {1, 2, 3, 4}));
    // Differs in the first x alone, so equality has to look beyond the y values.
    TSpirometryGraphContainer shifted(FixedCurve(0.6f, 0.01f, {1, 2, 3}));
    EXPECT_TRUE(a.Locked().EqualTo(same.Locked()));
    EXPECT_FALSE(a.Locked().EqualTo(longer.Locked()));
    EXPECT_FALSE(a.Locked().EqualTo(shifted.Locked()));

    // A copy has its own points of the same form.
    TSpirometryGraphContainer copy(a.Locked());
    EXPECT_EQ(copy.Locked().XMLNodeName(), "fixedspace");
    copy.Editable().setDataPointY(0, 9);
    EXPECT_EQ(a.Locked().getDataPointY(0), 1.0f);
    // Copying over an edited curve drops the edit: the 9 becomes 1 again.
    copy.Editable().Copy(a.Locked());
    EXPECT_TRUE(copy.Locked().EqualTo(a.Locked()));

    TSpirometryGraphContainer xy(XYCurve({{1, 2}, {3, 4}}));
    xy.Editable().setDataPointX(1, 5);
    // Growing the curve keeps the points it has and adds the new one at 0, 0.
    xy.Editable().SetNumDataPoints(3);
    EXPECT_EQ(xy.Locked().NumDataPoints(), 3);
    EXPECT_EQ(xy.Locked().getDataPointX(1), 5.0f);
    EXPECT_EQ(xy.Locked().getDataPointX(2), 0.0f);
    EXPECT_EQ(xy.Locked().getDataPointY(2), 0.0f);
}

TEST(SpirometryGraph, XMLElementsRoundTrip)
{
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("fvloop");
    // 1.23456 is rounded to four significant digits, 1.235. Leading zeros do not count as digits,
    // so -0.001234 keeps all of its four.
    FixedCurve(0.5f, 0.01f, {1.23456f, 2.5f, -0.001234f})->AddNode(root);
    TXmlNode fixed = root.FindNode("fixedspace");
    // The first x and the spacing are written without a leading zero, unlike the y values below,
    // so the reader has to accept .5 too.
    EXPECT_EQ(fixed.FindNode("firstx").Value(), ".5");
    EXPECT_EQ(fixed.FindNode("spacingx").Value(), ".01");
    QStringList ys;
    for (const TXmlNode& y : fixed.FindNode("yvalues").Elements())
        ys << y.Name() + u'=' + y.Value();
    EXPECT_EQ(ys, QStringList({"y=1.235", "y=2.5", "y=-0.001234"}));

    const auto read = TSpirometryGraphContainer::ReadFromXML(root);
    ASSERT_EQ(read->Locked().XMLNodeName(), "fixedspace");
    EXPECT_EQ(read->Locked().NumDataPoints(), 3);
    EXPECT_FLOAT_EQ(read->Locked().getDataPointX(1), 0.51f);
    EXPECT_FLOAT_EQ(read->Locked().getDataPointY(0), 1.235f);
    EXPECT_FLOAT_EQ(read->Locked().getDataPointY(2), -0.001234f);

    TXmlDocument xyDocument;
    TXmlNode vt = xyDocument.CreateRoot("vtgraph");
    XYCurve({{0.25f, 1}, {1000, 2.75f}})->AddNode(vt);
    const auto xy = TSpirometryGraphContainer::ReadFromXML(vt);
    // These coordinates fit in four digits, so the points must match exactly.
    EXPECT_TRUE(xy->Locked().Graph().EqualPoints(*XYCurve({{0.25f, 1}, {1000, 2.75f}})));
}

TEST(SpirometryGraph, XYWithUnequalListsIsCutToTheShorter)
{
    TXmlDocument document;
    const TXmlNode vt = ParsedElement(document,
        "<vtgraph><xy><xvalues><x>1</x><x>2</x><x>3</x></xvalues>"
        "<yvalues><y>10</y><y>20</y></yvalues></xy></vtgraph>");
    const auto curve = TSpirometryGraphContainer::ReadFromXML(vt);
    // Three x values and two y values make two points; the x of 3 is dropped, which leaves index 2
    // out of bounds.
    EXPECT_TRUE(curve->Locked().Graph().EqualPoints(*XYCurve({{1, 10}, {2, 20}})));
    EXPECT_EQ(ErrorOf([&] { curve->Locked().getDataPointX(2); }), "Exception: Index out of bounds");
}

TEST(SpirometryGraph, XMLStructureErrors)
{
    // Each document spoils one part of the structure. The name of a point matches by exact case,
    // so X is refused where x is expected. Some faults in an xy curve are reported under the name
    // of the fixed spacing reader; the texts are compared as they stand, so changing one breaks
    // this table.
    const struct
    {
        const char* xml;
        const char* raised;
    } cases[] = {
        {"<fvloop/>", "EInvalidXML: TReadingGraph.ReadFromXML: no graph node"},
        {"<fvloop><spline/></fvloop>",
            "EInvalidXML: TSuperReadingGraph.CreateAppropriate: unrecognised graph data type - spline"},
        {"<fvloop><fixedspace><spacingx>1</spacingx><yvalues/></fixedspace></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: No firstx node"},
        {"<fvloop><fixedspace><firstx>1</firstx><yvalues/></fixedspace></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: No spacingx node"},
        {"<fvloop><fixedspace><firstx>1</firstx><spacingx>1</spacingx></fixedspace></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: No yvalues node"},
        {"<fvloop><fixedspace><firstx>1</firstx><spacingx>1</spacingx><yvalues><y>1</y><z>2</z></yvalues>"
         "</fixedspace></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: invalid node found in values - z"},
        {"<fvloop><xy><yvalues/></xy></fvloop>", "EInvalidXML: TXYReadingGraph.ReadFromXML: No xvalues node"},
        {"<fvloop><xy><xvalues><X>1</X></xvalues><yvalues/></xy></fvloop>",
            "EInvalidXML: TXYReadingGraph.ReadFromXML: invalid node found in xvalues - X"},
        {"<fvloop><xy><xvalues/></xy></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: No yvalues node"},
        {"<fvloop><xy><xvalues/><yvalues><x>1</x></yvalues></xy></fvloop>",
            "EInvalidXML: TFixedSpacingReadingGraph.ReadFromXML: invalid node found in yvalues - x"},
        {"<fvloop><xy><xvalues><x>a</x></xvalues><yvalues/></xy></fvloop>",
            "Exception: Cannot convert value to float"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        const TXmlNode node = ParsedElement(document, c.xml);
        EXPECT_EQ(ErrorOf([&] { TSpirometryGraphContainer::ReadFromXML(node); }), c.raised) << c.xml;
    }
}
