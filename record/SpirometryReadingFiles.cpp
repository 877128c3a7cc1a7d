// A reading in the record files: its KDF line, its XML element and its DIF sections.

#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/AssessmentTexts.h"
#include "record/KDFExceptions.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryReading.h"

namespace {

// These three texts go into the documents and are passed both to T3SToText when writing and to
// TextToT3S when reading, so a changed text would no longer match the one in existing documents.
const QString NotSureText = QStringLiteral("Not Sure");
const QString YesText = QStringLiteral("Yes");
const QString NoText = QStringLiteral("No");

// A value of a KDF line: fixed notation, 5 decimals, at least 8 characters.
QString KDFValueText(float value)
{
    // Short numbers are padded on the left and long ones are not cut: 3.25 gives " 3.25000" (8
    // characters), 412.5 gives "412.50000" (9).
    return Format(QStringLiteral("%8.5f"), {value});
}

void WriteLine(TextFile& file, const QString& text)
{
    WriteText(file, text);
    WriteNewLine(file);
}

} // namespace

// ---------------------------------------------------------------- KDF

void TSpirometryReadingReadOnly::CheckSavedValues() const
{
    // Tests every reading type, not just those the calling format writes, so SaveToOriginalKDF,
    // which stores ortPEF alone, also refuses a reading whose other values are not allowed.
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        if (!ReadingValueAllowed(getValue(t)))
            throw EKDFException(QStringLiteral("The value of ") + ReadingTypeName(t)
                + QStringLiteral(" of the reading at ") + MessageDateTime()
                + QStringLiteral(" is not a number that can be saved."));
    }
}

void TSpirometryReadingReadOnly::SaveToKDF(TextFile& file) const
{
    // The check comes before the first write, so a refused reading leaves no half-written line in
    // the file.
    CheckSavedValues();
    WriteKDFLineStart(file);
    QString values;
    // The line holds no type names, so a value is known by its place alone; ReadFromKDF walks the
    // same KDFLineValueOrder. The space is needed because a value of 8 or more digits and signs
    // carries no padding of its own. The line end is left to the caller.
    for (KDFReadingType t : KDFLineValueOrder)
        values += u' ' + KDFValueText(getValue(t));
    WriteText(file, values);
}

void TSpirometryReadingReadOnly::SaveToOriginalKDF(TextFile& file) const
{
    CheckSavedValues();
    WriteKDFLineStart(file);
    WriteText(file, u' ' + KDFValueText(getValue(ortPEF)));
}

bool TSpirometryReading::ReadFromKDF(TextFile& file, IProcessUserMessage* messages)
{
    // The first value is read outside the try, so a failure here reaches the caller instead of
    // becoming a message. The loop below starts at 1 and therefore relies on ortPEF being the
    // first entry of KDFLineValueOrder.
    SetReadValue(ortPEF, static_cast<float>(ReadFloat(file)), messages);
    for (std::size_t k = 1; k < KDFLineValueOrder.size(); ++k) {
        const KDFReadingType t = KDFLineValueOrder[k];
        float value = 0;
        try {
            value = static_cast<float>(ReadFloat(file));
        } catch (const Exception&) {
            TellUser(messages,
                QStringLiteral("Cannot read the ") + ReadingTypeName(t)
                    + QStringLiteral(" value of the reading at ") + MessageDateTime()
                    + QStringLiteral("; it and the values after it are left at 0"));
            // Values are told apart by position only, so after one that cannot be read the
            // following numbers could end up under the wrong type. The reading is kept with what
            // it has, and the method still returns true.
            break;
        }
        SetReadValue(t, value, messages);
    }
    return true;
}

// ---------------------------------------------------------------- XML

void TSpirometryReadingReadOnly::AddDescendantNodes(TXmlNode node, const ITimelineItemRecord&) const
{
    CheckSavedValues();
    // A count of 0 is left out, and ReadDescendantFromXML does not touch the count when the
    // element is absent.
    if (NBlows() != 0)
        node.WriteInteger("nblows", NBlows());

    TXmlNode qualities = node.NodeNew("qualitycriteria");
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        // tsNotSure is expressed by leaving the element out, so the parent node may stay empty.
        if (getMeterQuality(t) != tsNotSure)
            qualities.WriteText(
                ReadingTypeXMLName(t), T3SToText(getMeterQuality(t), NotSureText, YesText, NoText));
    }

    TXmlNode values = node.NodeNew("values");
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        // Zero values are left out except for ortPEF. Saving to a file removes empty elements, and
        // the reader throws without a "values" node, so the ortPEF element that is always written
        // keeps that node in place.
        if (t == ortPEF || getValue(t) != 0)
            values.WriteFloat(ReadingTypeXMLName(t), getValue(t));
    }

    if (SaveComment()) {
        TXmlNode comment = node.NodeNew("comment");
        if (!UserName().isEmpty())
            comment.WriteText("username", UserName());
        if (!Comment().isEmpty())
            comment.WriteText("comment", Comment());
        // The status is written whenever the comment element is, even if the user name and the
        // text are both empty.
        comment.WriteText("status", ReadingStatusToString(Status()));
    }

    Blows().AddNode(node.NodeNew("blows"));
}

void TSpirometryReading::ReadDescendantFromXML(
    TXmlNode node, const ITimelineItemRecord&, IProcessUserMessage* messages)
{
    enum { PartNBlows, PartMeterQuality, PartQualityCriteria, PartValues, PartComment, PartBlows, Parts };
    // The names must stand in the order of the enum above, because parts is filled by these
    // positions and read by the Part constants.
    static constexpr std::array<QLatin1StringView, Parts> PartNames{QLatin1StringView("nblows"),
        QLatin1StringView("meterquality"), QLatin1StringView("qualitycriteria"), QLatin1StringView("values"),
        QLatin1StringView("comment"), QLatin1StringView("blows")};
    std::array<TXmlNode, Parts> parts;
    node.FindNodes(PartNames, parts);

    if (const TXmlNode nBlows = parts[PartNBlows]) {
        const int32_t n = nBlows.ValueAsInteger();
        // The range is checked before the cast to uint8_t, which would otherwise turn 256 into 0
        // without notice.
        CheckIndex(n, 256);
        SetNBlows(static_cast<uint8_t>(n));
    }

    // The meter qualities are written as "qualitycriteria"; documents may also
    // hold them as "meterquality". The written name is read last, so it wins.
    for (const TXmlNode qualities : {parts[PartMeterQuality], parts[PartQualityCriteria]}) {
        if (!qualities)
            continue;
        const TReadingTypeElements q = ReadingTypeElements(qualities);
        for (KDFReadingType t : EnumValues<KDFReadingType>()) {
            // Only types present in the node are set, so a quality found under "meterquality"
            // alone survives the second pass.
            if (const TXmlNode quality = q[ReadingValueIndex(t)])
                setMeterQuality(t, TextToT3S(quality.Value(), NotSureText, YesText, NoText));
        }
    }

    const TXmlNode values = parts[PartValues];
    // This is the one child that must exist. By now the blow count and the qualities may already
    // have been stored, so the caller is left with a partly read reading when this throws.
    if (!values)
        throw EInvalidXML(QStringLiteral("TKDFReading.ReadDescendantFromXML: no values node"));
    const TReadingTypeElements v = ReadingTypeElements(values);
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        if (const TXmlNode value = v[ReadingValueIndex(t)])
            SetReadValue(t, static_cast<float>(value.ValueAsFloat()), messages);
    }

    if (const TXmlNode comment = parts[PartComment]) {
        // The texts and the status go straight into the data object, and a missing child leaves
        // its field as it was.
        TSpirometryReadingBase& fields = MutableFieldsAs<TSpirometryReadingBase>();
        if (const TXmlNode userName = comment.FindNode("username"))
            fields.FUserName = userName.Value();
        if (const TXmlNode text = comment.FindNode("comment"))
            fields.FComment = text.Value();
        if (const TXmlNode status = comment.FindNode("status"))
            fields.FStatus = StringToReadingStatus(status.Value());
    }

    if (const TXmlNode blows = parts[PartBlows])
        Blows().ReadFromXML(blows, messages, MessageDateTime());
}

// ---------------------------------------------------------------- DIF

void TSpirometryReadingReadOnly::SaveToDIF(TextFile& file, int index) const
{
    // The INDEX line ties the section to its item. The text is trimmed at both ends only, and the
    // :ENDCOMMENTS: line marks where it stops.
    if (SaveComment()) {
        WriteLine(file, QStringLiteral("RECORDCOMMENT:"));
        WriteLine(file, QStringLiteral("STATUS:") + IntToStr(static_cast<int>(Status())));
        WriteLine(file, QStringLiteral("INDEX:") + IntToStr(index));
        WriteLine(file, QStringLiteral("USERNAME:") + UserName());
        WriteLine(file, QStringLiteral("COMMENTS:") + Trim(Comment()));
        WriteLine(file, QStringLiteral(":ENDCOMMENTS:"));
        WriteLine(file, QStringLiteral("ENDRECORDCOMMENT:"));
    }
    // Blows are written whether or not the comment section was, under the same index.
    if (Blows().Count() > 0)
        Blows().SaveToDIF(file, index);
}
