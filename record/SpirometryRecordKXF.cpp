// Reading and writing the record as a KXF document.

#include "record/SpirometryRecord.h"

#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "record/KDFExceptions.h"
#include "record/ModelMessages.h"
#include "record/SpirometryCustom.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int32_t KXFVersion = 2;

// Gives each custom timeline whose file held an end of its scale out of
// range the scale that covers the values read for it.
void SettleRefusedScales(const std::vector<TRefusedScale>& refused, TCustomTimelineList& timelines,
    const TSpirometryListReadOnly& items)
{
    for (const TRefusedScale& r : refused) {
        std::vector<float> values;
        for (int i = 0; i < items.Count(); ++i) {
            const auto* custom =
                dynamic_cast<const TSpirometryCustomReadOnly*>(&items.getSpirometryReadOnly(i));
            if (custom && custom->CustomIndex() == r.Index)
                values.push_back(custom->Value());
        }
        TCustomTimeline& timeline = timelines.getCustomTimeline(r.Index);
        const auto [lo, hi] = FallbackScale(r.Min ? std::nullopt : std::optional<float>(timeline.Min()),
            r.Max ? std::nullopt : std::optional<float>(timeline.Max()), values);
        timeline.SetMin(lo);
        timeline.SetMax(hi);
    }
}

// Tells of the temporary files that an interrupted save of fileName left
// beside it: the atomic writer writes to fileName + "." + six letters or
// digits and renames that in place, so a save killed before the rename
// leaves such a file. Their names are the writer's random ones, not a name
// this record owns, so they are reported, never removed.
void ReportLeftoverTemporaries(const QString& fileName)
{
    const QFileInfo file(fileName);
    static const QRegularExpression random(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QStringList names =
        file.dir().entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!random.match(name.mid(file.fileName().size())).hasMatch())
            continue;
        ShowModelMessage(QStringLiteral("A temporary file of an interrupted save of %1 is still there: %2")
                             .arg(QDir::toNativeSeparators(fileName),
                                 QDir::toNativeSeparators(file.dir().filePath(name))));
    }
}

} // namespace

// ---------------------------------------------------------------- writing

void TSpirometryRecordSaveable::AddNodes(TXmlNode node) const
{
    TXmlNode record = node.NodeNew("serialspirometryrecord");
    record.WriteInteger("version", KXFVersion);
    TXmlNode demographic = record.NodeNew("demographic");
    TSpirometryRecordReadOnly::Demographic().AddNodes(demographic);
    Comments().AddNodes(demographic);
    Opinions().AddNodes(demographic);
    TSpirometryRecordReadOnly::Timeline().AddNodes(record, *this);
}

bool TSpirometryRecordSaveable::SaveToXMLNoOverwriteCheck()
{
    TXmlDocument document;
    AddNodes(document.CreateRoot("serialspirometryrecords"));
    ReportLeftoverTemporaries(Filename());
    document.SaveToFile(Filename());
    SetCheckOverwrite(false);
    SetModified(false);
    return true;
}

// ---------------------------------------------------------------- reading

void TSpirometryRecord::ReadFromXMLNode(TXmlNode node, IProcessUserMessage* messages)
{
    TXmlNode record = node.FindNode("serialspirometryrecord");
    if (!record) {
        TellUser(messages, QStringLiteral("Invalid XML: serialspirometryrecord node missing."));
        return;
    }
    TXmlNode demographic = record.FindNode("demographic");
    if (!demographic) {
        TellUser(messages, QStringLiteral("Invalid XML: demographic node missing."));
        return;
    }
    const std::vector<TRefusedScale> refusedScales = Demographic().ReadDemographicXML(demographic, messages);
    AllComments().ReadFromXML(demographic.FindNode("comments"), messages);
    AllOpinions().ReadFromXML(demographic.FindNode("opinions"), messages);
    if (TXmlNode timeline = record.FindNode("timeline"))
        Timeline().ReadTimelineXML(timeline, *this, messages);
    SettleRefusedScales(
        refusedScales, Demographic().CustomTimelines(), TSpirometryRecordReadOnly::Timeline());

    // Last, so that a file of a newer version is shown in full but cannot be changed.
    TXmlNode version = record.FindNode("version");
    if (!version) {
        TellUser(messages, QStringLiteral("Invalid XML: version node missing."));
        return;
    }
    if (version.ValueAsInteger() > KXFVersion) {
        TellUser(messages,
            QStringLiteral(
                "This file was saved by a newer version of Tarvo so has been opened as read only to "
                "avoid overwriting any extra information from the newer version."));
        SetIsReadOnly(true);
    }
}

bool TSpirometryRecord::ApplyForceEditable(bool forceeditable)
{
    if (!forceeditable)
        return false;
    const bool wasReadOnly = IsReadOnly();
    SetIsReadOnly(false);
    return wasReadOnly;
}

void TSpirometryRecord::ReadFromKXF(IProcessUserMessage* messages)
{
    TXmlDocument document;
    try {
        document.LoadFromFile(Filename());
        TUpdateBracket<TSpirometryRecord> bracket(*this);
        ReadFromKXF(document, messages, false);
    } catch (const Exception& e) {
        // Said just before the caller shows the error itself.
        const QString file = QDir::toNativeSeparators(Filename());
        const QString element = XmlElementOfFailedValue(e.Message());
        TellUser(messages,
            element.isEmpty() ? QStringLiteral("Error in %1:").arg(file)
                              : QStringLiteral("Error in %1 at element %2:").arg(file, element));
        throw;
    }
    ValidateWorkExposures(messages);
    SetAgeAfterReading();
    SetModified(false);
    SetCheckOverwrite(false);
}

bool TSpirometryRecord::ReadFromKXF(
    const TXmlDocument& kxf, IProcessUserMessage* messages, bool forceeditable)
{
    ReadFromXMLNode(kxf.Root(), messages);
    return ApplyForceEditable(forceeditable);
}

bool TSpirometryRecord::ReadFromKXFString(
    const QString& kxf, IProcessUserMessage* messages, bool forcemodifiable)
{
    // The text is parsed as it stands (UTF-8 inside the parser), so names and
    // comments keep every character.
    TXmlDocument document;
    document.LoadFromString(kxf);
    ReadFromKXF(document, messages, false);
    return ApplyForceEditable(forcemodifiable);
}

bool TSpirometryRecord::ReadFromKXFStream(QIODevice& s, IProcessUserMessage* messages, bool forcemodifiable)
{
    TXmlDocument document;
    document.LoadFromStream(s);
    return ReadFromKXF(document, messages, forcemodifiable);
}

// ---------------------------------------------------------------- de-identification

void TSpirometryRecordReadOnly::RemoveIdentifiableNodes(TXmlDocument& doc) const
{
    TXmlNode record = doc.Root().FindNode("serialspirometryrecord");
    if (!record)
        throw EInvalidXML(QStringLiteral("Invalid XML: serialspirometryrecord node missing."));
    TXmlNode demographic = record.FindNode("demographic");
    if (!demographic)
        throw EInvalidXML(QStringLiteral("Invalid XML: demographic node missing."));
    for (const char* name : {"patientid", "height", "firstname", "familyname", "middlenames", "dob"}) {
        if (TXmlNode node = demographic.FindNode(QLatin1StringView(name)))
            node.Delete();
    }
}
