// Blows in the record files: their XML elements and the BLOWDATA section of
// the DIF companion file.

#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "record/DIFLines.h"
#include "record/KDFExceptions.h"
#include "record/ReadingTypes.h"
#include "record/SingleValues.h"
#include "record/SpirometryBlow.h"

namespace {

const QString NotSureText = QStringLiteral("Not Sure");
const QString YesText = QStringLiteral("Yes");
const QString NoText = QStringLiteral("No");

// A blow without this curve gets no element, so ReadFromXML finds no node for it and leaves the
// curve unset.
void AddCurveNode(TXmlNode blow, const char* name, const TSpirometryGraphReadOnly* curve)
{
    if (curve)
        curve->Graph().AddNode(blow.NodeNew(name));
}

// The name makes both framing lines: "FVLOOP" gives "FVLOOP:" before the points and "ENDFVLOOP:"
// after them. TSpirometryBlow::ReadFromDIF recognises the opening lines by fixed texts, so a name
// changed or added here must be changed there too.
void SaveCurveToDIF(TextFile& file, const QString& name, const TSpirometryGraphReadOnly* curve)
{
    if (!curve)
        return;
    WriteDIFLine(file, name + u':');
    curve->Graph().SaveToDIF(file);
    WriteDIFLine(file, QStringLiteral("END") + name + u':');
}

// A curve read without a single point holds nothing that a save could keep
// (its element would be left out as empty): the blow keeps none.
std::unique_ptr<TSpirometryGraphContainer> Kept(std::unique_ptr<TSpirometryGraphContainer> curve)
{
    // The null test must come first because Locked needs a curve; a null curve is handed back as
    // null.
    if (curve && curve->Locked().NumDataPoints() == 0)
        return nullptr;
    return curve;
}

} // namespace

// ---------------------------------------------------------------- one blow

void TSpirometryBlowReadOnly::AddNode(TXmlNode parent) const
{
    TXmlNode blow = parent.NodeNew("blow");
    // ReadFromXML passes the same three texts in the same order to TextToT3S; both calls must
    // change together or saved blows lose their quality.
    blow.WriteText("quality", T3SToText(Good(), NotSureText, YesText, NoText));
    TXmlNode values = blow.NodeNew("values");
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        // A value of 0 can be left out because ReadFromXML skips a missing element, which leaves
        // the value of a new blow at 0.
        if (getValue(t) != 0)
            values.WriteText(ReadingTypeXMLName(t), FormatReadingTypeValue(t, getValue(t)));
    }
    // A blow whose values are all 0 (an aborted blow) still writes its PEF, as
    // a reading does: an empty "values" element would be removed on saving.
    if (!values.HasElements())
        values.WriteText(ReadingTypeXMLName(ortPEF), FormatReadingTypeValue(ortPEF, 0));
    AddCurveNode(blow, "fvloop", FVLoop());
    AddCurveNode(blow, "vtgraph", VTGraph());
}

// Unlike the XML form, this writes a line for each reading type even when its value is 0, and it
// does not write the quality.
void TSpirometryBlowReadOnly::SaveToDIF(TextFile& file) const
{
    WriteDIFLine(file, QStringLiteral("BLOW:"));
    for (KDFReadingType t : EnumValues<KDFReadingType>())
        WriteDIFLine(file, ReadingTypeDIFBlowTag(t) + DIFNumberText(getValue(t), ReadingTypeDIFBlowTag(t)));
    SaveCurveToDIF(file, QStringLiteral("FVLOOP"), FVLoop());
    SaveCurveToDIF(file, QStringLiteral("VTGRAPH"), VTGraph());
    WriteDIFLine(file, QStringLiteral("ENDBLOW:"));
}

// Serves both the XML and the DIF reader. It only tells the user: the blow keeps the value it had
// before the failed read.
void TSpirometryBlow::ReportUnreadValue(
    KDFReadingType t, const QString& text, IProcessUserMessage* messages, const QString& label)
{
    TellUser(messages,
        QStringLiteral("Cannot convert ") + ReadingTypeMessageWord(t) + QStringLiteral(" reading (") + text
            + QStringLiteral(") for blow ") + label);
}

void TSpirometryBlow::ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& label)
{
    if (const TXmlNode quality = node.FindNode("quality"))
        SetGood(TextToT3S(quality.Value(), NotSureText, YesText, NoText));

    // A blow without "values" has all its values 0: files written before
    // the writer kept the element of such a blow have none.
    const TXmlNode values = node.FindNode("values");
    // The elements are gathered once and then picked by ReadingValueIndex, so the loop need not
    // search the node for each type. Without "values" the empty set makes the loop skip each type.
    const TReadingTypeElements found = values ? ReadingTypeElements(values) : TReadingTypeElements();
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        const TXmlNode value = found[ReadingValueIndex(t)];
        if (!value)
            continue;
        // The try block covers a single value, so unreadable text costs only that value and the
        // loop goes on with the next type.
        try {
            setValue(t, static_cast<float>(value.ValueAsFloat()));
        } catch (const Exception&) {
            ReportUnreadValue(t, value.Value(), messages, label);
        }
    }

    if (const TXmlNode fvLoop = node.FindNode("fvloop"))
        SetFVLoop(Kept(TSpirometryGraphContainer::ReadFromXML(
            fvLoop, messages, QStringLiteral("the flow-volume loop of blow ") + label)));
    if (const TXmlNode vtGraph = node.FindNode("vtgraph"))
        SetVTGraph(Kept(TSpirometryGraphContainer::ReadFromXML(
            vtGraph, messages, QStringLiteral("the volume-time graph of blow ") + label)));
}

// Starts after the "BLOW:" line, which the list's reader has already taken, and takes the
// "ENDBLOW:" line itself. If the file ends first, the blow keeps what was read so far. A line
// whose tag matches nothing is passed over without a message.
void TSpirometryBlow::ReadFromDIF(TextFile& file, IProcessUserMessage* messages, const QString& label)
{
    while (!file.Eof()) {
        const TDIFTagLine line = ReadDIFTagLine(file);
        if (line.Tag == QLatin1String("ENDBLOW:"))
            return;
        bool isCurve = false;
        if (line.Tag == QLatin1String("FVLOOP:")) {
            SetFVLoop(Kept(TSpirometryGraphContainer::ReadFromDIF(file, messages)));
            isCurve = true;
        } else if (line.Tag == QLatin1String("VTGRAPH:")) {
            SetVTGraph(Kept(TSpirometryGraphContainer::ReadFromDIF(file, messages)));
            isCurve = true;
        }
        // A curve line is finished here; going on to the loop below would only compare its tag
        // with the reading types.
        if (isCurve) {
            // The section's closing "ENDFVLOOP:" or "ENDVTGRAPH:" line.
            if (!file.Eof())
                ReadNextLine(file);
            continue;
        }
        for (KDFReadingType t : EnumValues<KDFReadingType>()) {
            if (line.Tag == ReadingTypeDIFBlowTag(t)) {
                // A value has to pass two tests before it is stored: the text must yield a number,
                // and ReadingValueAllowed must accept that number. Failing either one leads to the
                // same message, which quotes the trimmed text.
                const std::optional<float> value = SingleOf(DIFTagNumber(line.Value));
                if (value && ReadingValueAllowed(*value))
                    setValue(t, *value);
                else
                    ReportUnreadValue(t, Trim(line.Value), messages, label);
                // Leaves only the search through the types; the outer loop then reads the next
                // line.
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- the list

void TSpirometryBlowListReadOnly::AddNode(TXmlNode root) const
{
    // The blows go directly under root in list order. That order matters, because a blow is named
    // in messages by its position.
    for (int i = 0; i < Count(); ++i)
        getReadOnly(i).AddNode(root);
}

void TSpirometryBlowListReadOnly::SaveToDIF(TextFile& file, int index) const
{
    WriteDIFLine(file, QStringLiteral("BLOWDATA:"));
    WriteDIFLine(file, QStringLiteral("BLOWDATAINDEX:") + IntToStr(index));
    for (int i = 0; i < Count(); ++i)
        getReadOnly(i).SaveToDIF(file);
    WriteDIFLine(file, QStringLiteral("ENDBLOWDATA:"));
}

// Each child element is read as a blow whatever its name, so node must hold nothing but blows.
void TSpirometryBlowList::ReadFromXML(
    TXmlNode node, IProcessUserMessage* messages, const QString& readingDateTime)
{
    const QList<TXmlNode> children = node.Elements();
    for (qsizetype i = 0; i < children.size(); ++i) {
        auto blow = std::make_unique<TSpirometryBlowContainer>();
        // The blow is read completely before it joins the list, so an exception on the way leaves
        // no half-read blow behind. Numbering starts at 0: a message about the second child speaks
        // of blow "1 at" the reading's date-time.
        blow->Editable().ReadFromXML(
            children[i], messages, IntToStr(i) + QStringLiteral(" at ") + readingDateTime);
        Add(std::move(blow));
    }
}

// Reads blows until "ENDBLOWDATA:" or the end of the file, whichever comes first; blows already
// added stay in the list.
void TSpirometryBlowList::ReadFromDIF(
    TextFile& file, IProcessUserMessage* messages, const QString& readingDateTime)
{
    while (!file.Eof()) {
        const QString line = ReadDIFLine(file);
        if (line == QLatin1String("ENDBLOWDATA:"))
            return;
        if (line == QLatin1String("BLOW:")) {
            auto blow = std::make_unique<TSpirometryBlowContainer>();
            // Count is taken before the blow is added, so it equals the position the blow is about
            // to get: with two blows in the list the next one is labelled 2.
            blow->Editable().ReadFromDIF(
                file, messages, IntToStr(Count()) + QStringLiteral(" at ") + readingDateTime);
            Add(std::move(blow));
        } else if (!file.Eof()) {
            ReadNextLine(file);
        }
    }
}
