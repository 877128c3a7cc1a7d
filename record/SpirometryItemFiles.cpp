// The record-file forms every timeline item shares: the start of its KDF
// line and the frame of its XML element.

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/TextFileWriters.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryItem.h"
#include "record/TimelineTexts.h"

// Leaves the line open after the code and a space, so a code of 5 gives the date-time followed by
// "05 ". EventTypeToKDFCode comes before the first write, so a kind that raises leaves no partial
// line in the file.
void TSpirometryItemReadOnly::WriteKDFLineStart(TextFile& file) const
{
    // The code first: a kind without one (custom) raises before anything is written.
    const int32_t code = EventTypeToKDFCode(ItemType());
    WriteDateTimeFormatted(file, DateTime(), KDFItemDateTimeFormat);
    WriteSpace(file);
    WriteIntegerZeroPadded(file, code, 2);
    WriteSpace(file);
}

void TSpirometryItemReadOnly::SaveToKDF(TextFile& file) const
{
    WriteKDFLineStart(file);
}

void TSpirometryItemReadOnly::SaveToOriginalKDF(TextFile& file) const
{
    WriteKDFLineStart(file);
}

// The shared form takes nothing from the file, reports no message and counts as success.
bool TSpirometryItemReadOnly::ReadFromKDF(TextFile&, IProcessUserMessage*)
{
    return true;
}

QString TSpirometryItemReadOnly::MessageDateTime() const
{
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DateTime());
}

void TSpirometryItemReadOnly::AddNodes(TXmlNode parent, const ITimelineItemRecord& record) const
{
    // The element is created and dated before AddDescendantNodes runs, so an override adds its own
    // nodes to an element that already has its datetime.
    TXmlNode node = parent.NodeNew(GetXMLNodeName());
    node.WriteDateTime("datetime", DateTime());
    AddDescendantNodes(node, record);
}

void TSpirometryItemReadOnly::AddDescendantNodes(TXmlNode, const ITimelineItemRecord&) const
{ }

void TSpirometryItemReadOnly::ReadFromXML(
    TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages)
{
    const TXmlNode dateTime = node.FindNode("datetime");
    // The check comes before the field is set, so an element without a datetime raises and leaves
    // the item's date as it was.
    if (!dateTime)
        throw EInvalidXML(QStringLiteral("TReadOnlyKDFRecord.ReadFromXML: No datetime node"));
    // The date goes straight into the field, without the 1900 check; ReadTimelineXML tests it once
    // the whole item is read.
    MutableFieldsAs<TSpirometryItemBase>().FDateTime = dateTime.ValueAsDateTime();
    ReadDescendantFromXML(node, record, messages);
}

void TSpirometryItemReadOnly::ReadDescendantFromXML(
    TXmlNode, const ITimelineItemRecord&, IProcessUserMessage*)
{ }
