// Record snippets: the readings and day markers of a time range as a small
// XML document, copied out of one record and pasted into another.

#include "record/SpirometryRecord.h"

#include "foundation/core/UpdateBracket.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryFactory.h"

namespace {

const QString SnippetRootName = QStringLiteral("serialspirometryrecordsnippet");

TXmlNode RequiredNode(TXmlNode parent, const char* name)
{
    TXmlNode node = parent.FindNode(QLatin1StringView(name));
    if (!node)
        throw EInvalidXML(QStringLiteral("TPeakFlowPatient.insertXMLRecordsSnippet: No %1 node")
                              .arg(QLatin1StringView(name)));
    return node;
}

// insertat + (dt - sd), in whole milliseconds so that a move by whole days is exact.
TDateTime Moved(TDateTime dt, TDateTime sd, TDateTime insertat)
{
    return MSecsToDateTime(DateTimeToMSecs(insertat) + (DateTimeToMSecs(dt) - DateTimeToMSecs(sd)));
}

} // namespace

void TSpirometryRecordReadOnly::getXMLRecordsSnippet(
    TXmlDocument& xmldoc, TDateTime sd, TDateTime ed, bool events, bool readings) const
{
    TXmlNode root = xmldoc.CreateRoot(SnippetRootName);
    TXmlNode control = root.NodeNew("control");
    control.WriteDateTime("clipboardstartdate", sd);
    control.WriteDateTime("clipboardenddate", ed);
    Demographic().Interpretation().WorkExposures().AddNodes(control);
    TXmlNode timelineNode = root.NodeNew("timeline");

    const TSpirometryListReadOnly& timeline = Timeline();
    const int first = timeline.IndexAfterDateTime(sd);
    const int last = timeline.IndexBeforeDateTime(ed);
    if (first < 0 || last < 0 || last < first)
        return;
    for (int i = first; i <= last; ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        if ((readings && item.IsReading()) || (events && item.IsEventMarker()))
            item.AddNodes(timelineNode, *this);
    }
}

void TSpirometryRecord::getClipboardControlData(
    const TXmlDocument& xmldoc, TDateTime& sd, TDateTime& ed, IProcessUserMessage* messages)
{
    TXmlNode control = RequiredNode(xmldoc.Root(), "control");
    TXmlNode start = RequiredNode(control, "clipboardstartdate");
    TXmlNode end = RequiredNode(control, "clipboardenddate");
    TXmlNode exposures = RequiredNode(control, "workexposures");
    sd = start.ValueAsDateTime();
    ed = end.ValueAsDateTime();
    Demographic().Interpretation().WorkExposures().ReadFromXML(exposures, true, messages);
}

void TSpirometryRecord::insertXMLRecordsSnippet(
    const TXmlDocument& xmldoc, TDateTime insertat, bool events, bool readings, IProcessUserMessage* messages)
{
    TXmlNode root = xmldoc.Root();
    if (!root.NameIs(SnippetRootName))
        throw EInvalidXML(
            QStringLiteral("TPeakFlowPatient.insertXMLRecordsSnippet: Invalid root node name - ")
            + root.Name());
    TXmlNode timelineNode = root.FindNode("timeline");
    if (!timelineNode)
        throw EInvalidXML(QStringLiteral("TSpirometryRecord.insertXMLRecordsSnippet: No records node"));
    // Before any item, so that start-work items find their exposures by
    // description in the merged list.
    TDateTime sd = 0;
    TDateTime ed = 0;
    getClipboardControlData(xmldoc, sd, ed, messages);

    TUpdateBracket<TSpirometryRecord> bracket(*this);
    for (TXmlNode element : timelineNode.Elements()) {
        std::unique_ptr<TSpirometryContainer> item = FactoryCreateFromXMLName(element.NameView());
        // Custom values are never pasted: they are not read either, so that
        // one naming a timeline this record lacks does not stop the paste.
        if (item->ItemType() == oeCustom)
            continue;
        item->Editable().ReadFromXML(element, *this, messages);
        item->SetDateTime(Moved(item->DateTime(), sd, insertat));
        const TSpirometryItemReadOnly& view = item->Locked();
        if ((events && view.IsEventMarker()) || (readings && view.IsReading()))
            Add(std::move(item));
    }
}
