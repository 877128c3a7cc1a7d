// Curves in the record files: their XML elements and their DIF lines.

#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "record/DIFLines.h"
#include "record/KDFExceptions.h"
#include "record/SingleValues.h"
#include "record/SpirometryGraph.h"

namespace {

// Ends a curve of either form, so one constant serves both writers, both curve readers and the
// search for a curve in the container's ReadFromDIF.
const QString EndAnyGraph = QStringLiteral("ENDANYGRAPH:");
const QString CurvePoint = QStringLiteral("a curve point");

// A point of a curve; one beyond the range of a float is reported and read as 0.
float PointOf(Extended value, IProcessUserMessage* messages)
{
    // A value ReadSingle gives up on still yields a point. Dropping it would shorten the curve,
    // shift later points along an evenly spaced curve and swap x with y in the alternating DIF
    // data of a free one.
    return ReadSingle(value, CurvePoint, messages).value_or(0.0f);
}

// Appends one child named itemName per value, each "%.4g".
void WritePoints(TXmlNode list, const char* itemName, const std::vector<float>& values)
{
    for (float v : values)
        list.WriteText(itemName, DIFNumberText(v, list.Path() + u'/' + QLatin1StringView(itemName)));
}

// The values of the children of list, each of which must be named itemName
// exactly; another name raises EInvalidXML invalidPrefix + name.
std::vector<float> ReadPoints(
    TXmlNode list, const char* itemName, const QString& invalidPrefix, IProcessUserMessage* messages)
{
    // Values gather in a local vector, so a wrongly named child raises before the caller's array
    // is replaced.
    std::vector<float> values;
    const QList<TXmlNode> children = list.Elements();
    values.reserve(children.size());
    for (const TXmlNode& child : children) {
        if (!child.NameIs(itemName))
            throw EInvalidXML(invalidPrefix + child.Name());
        values.push_back(PointOf(child.ValueAsFloat(), messages));
    }
    return values;
}

// Turns the null node of a failed search into EInvalidXML with the caller's text, so callers can
// use the result without testing it.
TXmlNode RequiredNode(TXmlNode node, const char* name, const QString& missing)
{
    TXmlNode child = node.FindNode(name);
    if (!child)
        throw EInvalidXML(missing);
    return child;
}

// Reads data lines up to endTag (consumed) or the end of the file.
std::vector<float> ReadDataLines(TextFile& file, const QString& endTag, IProcessUserMessage* messages)
{
    // Only a line exactly equal to endTag ends the block early. At the end of the file the values
    // read so far are returned without an error, and an empty block gives an empty vector.
    std::vector<float> values;
    while (!file.Eof()) {
        const QString line = ReadDIFLine(file);
        if (line == endTag)
            break;
        values.push_back(PointOf(DIFDataNumber(line), messages));
    }
    return values;
}

} // namespace

// ---------------------------------------------------------------- evenly spaced

void TSpirometryGraphFixedSpacing::AddNode(TXmlNode parent) const
{
    // No x values are written, since they follow from the first x and the spacing: with firstx 0.5
    // and spacingx 0.25, point 2 lies at 2 * 0.25 + 0.5 = 1.0.
    TXmlNode node = parent.NodeNew(GetXMLNodeName());
    node.WriteFloat("firstx", FFirstX);
    node.WriteFloat("spacingx", FSpacing);
    WritePoints(node.NodeNew("yvalues"), "y", FYVals);
}

void TSpirometryGraphFixedSpacing::ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString&)
{
    // All three nodes are looked up before any field is stored, so a missing one raises with the
    // curve unchanged.
    const TXmlNode firstX =
        RequiredNode(node, "firstx", QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: No firstx node"));
    const TXmlNode spacing = RequiredNode(
        node, "spacingx", QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: No spacingx node"));
    const TXmlNode yValues = RequiredNode(
        node, "yvalues", QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: No yvalues node"));
    FFirstX = ReadSingle(firstX.ValueAsFloat(), QStringLiteral("firstx"), messages).value_or(FFirstX);
    FSpacing = ReadSingle(spacing.ValueAsFloat(), QStringLiteral("spacingx"), messages).value_or(FSpacing);
    FYVals = ReadPoints(yValues, "y",
        QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: invalid node found in values - "), messages);
}

void TSpirometryGraphFixedSpacing::SaveToDIF(TextFile& file) const
{
    // This first line tells the forms apart. The container's ReadFromDIF consumes it to choose the
    // class, so the curve's own ReadFromDIF starts at the line after it.
    WriteDIFLine(file, QStringLiteral("FIXEDSPACEGRAPH:"));
    WriteDIFLine(file, QStringLiteral("FSGFIRSTX:") + DIFNumberText(FFirstX, QStringLiteral("FSGFIRSTX:")));
    WriteDIFLine(
        file, QStringLiteral("FSGSPACING:") + DIFNumberText(FSpacing, QStringLiteral("FSGSPACING:")));
    WriteDIFLine(file, QStringLiteral("FSGDATA:"));
    for (float y : FYVals)
        WriteDIFLine(file, DIFNumberText(y, CurvePoint));
    WriteDIFLine(file, QStringLiteral("FSGENDDATA:"));
    WriteDIFLine(file, EndAnyGraph);
}

void TSpirometryGraphFixedSpacing::ReadFromDIF(TextFile& file, IProcessUserMessage* messages)
{
    // Tags may come in any order and unknown ones are passed over. A tag that is absent leaves its
    // field as it was, and a second FSGDATA: block replaces the first. ReadDataLines consumes
    // FSGENDDATA:, so this loop goes on with the line after it.
    while (!file.Eof()) {
        const TDIFTagLine line = ReadDIFTagLine(file);
        if (line.Tag == EndAnyGraph)
            return;
        if (line.Tag == QLatin1String("FSGFIRSTX:"))
            FFirstX = ReadSingle(DIFTagNumber(line.Value), line.Tag, messages).value_or(FFirstX);
        else if (line.Tag == QLatin1String("FSGSPACING:"))
            FSpacing = ReadSingle(DIFTagNumber(line.Value), line.Tag, messages).value_or(FSpacing);
        else if (line.Tag == QLatin1String("FSGDATA:"))
            FYVals = ReadDataLines(file, QStringLiteral("FSGENDDATA:"), messages);
    }
}

// ---------------------------------------------------------------- x-y

void TSpirometryGraphXY::AddNode(TXmlNode parent) const
{
    TXmlNode node = parent.NodeNew(GetXMLNodeName());
    WritePoints(node.NodeNew("xvalues"), "x", FXVals);
    WritePoints(node.NodeNew("yvalues"), "y", FYVals);
}

// The two lists are read independently and paired by position, x value i with y value i.
void TSpirometryGraphXY::ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& name)
{
    const TXmlNode xValues =
        RequiredNode(node, "xvalues", QStringLiteral("TXYReadingGraph.ReadFromXML: No xvalues node"));
    FXVals = ReadPoints(xValues, "x",
        QStringLiteral("TXYReadingGraph.ReadFromXML: invalid node found in xvalues - "), messages);
    const TXmlNode yValues = RequiredNode(
        node, "yvalues", QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: No yvalues node"));
    FYVals = ReadPoints(yValues, "y",
        QStringLiteral("TFixedSpacingReadingGraph.ReadFromXML: invalid node found in yvalues - "), messages);
    // The counts must be reported before EqualiseLengths, which makes them equal. With 5 x and 3 y
    // values the message gives 5 and 3, and then both arrays are cut to 3.
    if (FXVals.size() != FYVals.size())
        TellUser(messages,
            QStringLiteral("The x and y values of %1 differ in number (%2 and %3); the values without a "
                           "partner were not read.")
                .arg(name)
                .arg(FXVals.size())
                .arg(FYVals.size()));
    EqualiseLengths();
}

void TSpirometryGraphXY::SaveToDIF(TextFile& file) const
{
    WriteDIFLine(file, QStringLiteral("XYGRAPH:"));
    WriteDIFLine(file, QStringLiteral("XYGDATA:"));
    // The loop counts y values but indexes both arrays, so it relies on FXVals being at least as
    // long as FYVals. The readers end with EqualiseLengths to keep the two in step.
    for (std::size_t i = 0; i < FYVals.size(); ++i) {
        WriteDIFLine(file, DIFNumberText(FXVals[i], CurvePoint));
        WriteDIFLine(file, DIFNumberText(FYVals[i], CurvePoint));
    }
    WriteDIFLine(file, QStringLiteral("XYGENDDATA:"));
    WriteDIFLine(file, EndAnyGraph);
}

void TSpirometryGraphXY::ReadFromDIF(TextFile& file, IProcessUserMessage* messages)
{
    while (!file.Eof()) {
        const TDIFTagLine line = ReadDIFTagLine(file);
        if (line.Tag == EndAnyGraph)
            break;
        // Lines before, between and after data blocks are ignored; only ENDANYGRAPH: or the end of
        // the file stops the loop.
        if (line.Tag != QLatin1String("XYGDATA:"))
            continue;
        // The data lines alternate: x of point 0, its y, x of point 1, ...
        const std::vector<float> data = ReadDataLines(file, QStringLiteral("XYGENDDATA:"), messages);
        // A later data block replaces the points of an earlier one instead of adding to them.
        FXVals.clear();
        FYVals.clear();
        // The test on i + 1 leaves out a last x without its y: 5 values give points from indexes
        // 0, 1 and 2, 3, and the fifth value is dropped without a message.
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            FXVals.push_back(data[i]);
            FYVals.push_back(data[i + 1]);
        }
    }
    EqualiseLengths();
}

// ---------------------------------------------------------------- the curve of a blow

std::unique_ptr<TSpirometryGraphContainer> TSpirometryGraphContainer::ReadFromDIF(
    TextFile& file, IProcessUserMessage* messages)
{
    while (!file.Eof()) {
        const QString line = ReadDIFLine(file);
        // The section closed before a form line appeared, so there is no curve. The closing line
        // is consumed here, just as a curve's reader would consume it.
        if (line == EndAnyGraph)
            return nullptr;
        std::unique_ptr<TSpirometryGraphBase> graph;
        if (line == QLatin1String("FIXEDSPACEGRAPH:"))
            graph = std::make_unique<TSpirometryGraphFixedSpacing>();
        else if (line == QLatin1String("XYGRAPH:"))
            graph = std::make_unique<TSpirometryGraphXY>();
        // The form line is already consumed, and the curve reads on from there to its own end
        // line. If the file stops first, the container still gets the points read so far.
        if (graph) {
            graph->ReadFromDIF(file, messages);
            return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
        }
        // An unrecognised line is skipped together with the one after it, so that second line is
        // never compared with the form or end lines. The test covers an odd last line with nothing
        // after it.
        if (!file.Eof())
            ReadNextLine(file);
    }
    return nullptr;
}

std::unique_ptr<TSpirometryGraphContainer> TSpirometryGraphContainer::ReadFromXML(
    TXmlNode node, IProcessUserMessage* messages, const QString& name)
{
    // Only the first child element is read; further ones are ignored.
    const QList<TXmlNode> children = node.Elements();
    if (children.isEmpty())
        throw EInvalidXML(QStringLiteral("TReadingGraph.ReadFromXML: no graph node"));
    // The element's name chooses the class, and FactoryCreate raises for a name it does not know.
    // If reading then fails, the unique_ptr destroys the partly read curve and no container is
    // made.
    std::unique_ptr<TSpirometryGraphBase> graph =
        TSpirometryGraphBase::FactoryCreate(children.first().Name());
    graph->ReadFromXML(children.first(), messages, name);
    return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
}
