// The header's "demographic" element of KXF documents.

#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "record/AssessmentTexts.h"
#include "record/Demographic.h"
#include "record/PatientTexts.h"
#include "record/ReadingTypes.h"
#include "record/SingleValues.h"

#include <optional>

namespace {

// The element of a reading type's value: its short name in lower case ("fev1").
QString ReadingTypeElement(KDFReadingType type)
{
    // AddNodes and ReadDemographicXML both take their element names from here, so a changed
    // reading type name also changes what is found in documents already saved.
    return LowerCase(ReadingTypeName(type));
}

// These three words must stay the same as those ReadDemographicXML passes to TextToT3S, or a saved
// value would not be recognised when read back.
QString HalfScaleText(T3S value)
{
    return T3SToText(value, QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No"));
}

// Writes "<listName>" holding one "<itemName>" per entry, each with its "name".
void AddNameList(
    TXmlNode node, const char* listName, const char* itemName, const TVaskStringListReadOnly& list)
{
    // An empty list leaves no element at all, and the reader then finds nothing to add.
    if (list.Count() == 0)
        return;
    TXmlNode listNode = node.NodeNew(QLatin1StringView(listName));
    for (int i = 0; i < list.Count(); ++i)
        listNode.NodeNew(QLatin1StringView(itemName)).WriteText("name", list.getByIndex(i));
}

// Calls read for each child named itemName exactly, reporting every other child.
template <class Read>
void ReadList(TXmlNode listNode, const QString& itemName, const QString& complaint,
    IProcessUserMessage* processor, Read read)
{
    // A child with another name is reported and passed over, and reading goes on with the next
    // one, so one stray element does not cost the rest of the list.
    for (const TXmlNode& child : listNode.Elements()) {
        if (child.NameIs(itemName))
            read(child);
        else
            TellUser(processor, complaint);
    }
}

// The name of a list entry: its "name" child, or the entry's own text when
// the name is written bare ("<treatment>Oral Steroids</treatment>"). An entry
// without either would come out of the next save as nothing: it is reported
// and not read.
std::optional<QString> EntryName(const TXmlNode& item, IProcessUserMessage* processor)
{
    // A "name" child decides even when it is empty: the entry's own text is used only when there
    // is no such child. An entry with an empty "name" is therefore reported and not read.
    const TXmlNode name = item.FindNode("name");
    const QString text = name ? name.Value() : item.Value();
    if (text.isEmpty()) {
        TellUser(processor,
            QStringLiteral("Invalid XML: A \"") + item.Name()
                + QStringLiteral("\" without a name was not read."));
        return std::nullopt;
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------- KXF

void TDemographicReadOnly::AddNodes(TXmlNode node) const
{
    // Leaves out empty texts. The optional values below follow the same idea: a field at its "not
    // entered" value gets no element, and the reader leaves a field without an element as it was.
    auto textIfAny = [&node](const char* name, const QString& value) {
        if (!value.isEmpty())
            node.WriteText(QLatin1StringView(name), value);
    };
    textIfAny("patientid", ID());
    textIfAny("firstname", FirstName());
    textIfAny("middlenames", MiddleNames());
    textIfAny("familyname", FamilyName());
    if (DOBEntered())
        node.WriteDateTime("dob", DOB());
    // An age of 0 means that none was entered, as does a height of 0 below.
    if (Age() != 0)
        node.WriteInteger("age", Age());
    if (Sex() != tsUnknown)
        node.WriteText("sex", SexString());
    if (Race() != orUnknown)
        node.WriteText("race", RaceString());
    if (Height() != 0)
        node.WriteFloat("height", Height());
    if (MeterType() != omUnknown)
        node.WriteText("metertype", MeterTypeName());
    textIfAny("metername", MeterName());
    textIfAny("meterserialnumber", MeterSerialNumber());
    textIfAny("exposure", Exposure());
    textIfAny("workplace", Workplace());
    if (Instruction() != itUnknown)
        node.WriteText("instruction", InstructionTypeToString(Instruction()));
    if (ConfoundingFactors() != cfNotChecked)
        node.WriteText("confoundingfactors", ConfoundingFactorsString());
    if (PosGSReason() != pgsNot)
        node.WriteText("posgs", PosGSReasonString());
    if (NegGSReason() != ngsNot)
        node.WriteText("neggs", NegGSReasonString());
    // The value left out here is "No", not "Not Sure", so an uncertain answer is written and
    // survives a save.
    if (HalfScale() != tsNo)
        node.WriteText("halfscale", HalfScaleText(HalfScale()));
    // The two database flags are written even when false, since a flag has no "not entered" value
    // that could be left out.
    node.WriteBool("ineprdatabase", InEPRDatabase());
    // The two kinds of database id mark "none" differently: 0 for the EPR record, -1 for the
    // internet record and patient. Each test must use its own marker, or the marker would be saved
    // as if it were a real id.
    if (EPRRecordID() != 0)
        node.WriteInteger("eprrecordid", EPRRecordID());
    node.WriteBool("ininternetdatabase", InInternetDatabase());
    if (InternetRecordID() != -1)
        node.WriteInteger("internetrecordid", InternetRecordID());
    if (InternetPatientID() != -1)
        node.WriteInteger("internetpatientid", InternetPatientID());

    // Jobs do not go through AddNameList because each one also carries its "exposed" flag, stored
    // in the list beside the text at the same index.
    if (Jobs().Count() > 0) {
        TXmlNode jobs = node.NodeNew("jobs");
        for (int i = 0; i < Jobs().Count(); ++i) {
            TXmlNode job = jobs.NodeNew("job");
            job.WriteText("name", Jobs().getByIndex(i));
            job.WriteBool("exposed", Jobs().getBoolObject(i));
        }
    }
    AddNameList(node, "treatments", "treatment", Treatments());
    AddNameList(node, "devsets", "devset", DevSets());
    // The agents are given the parent node and the name of their element, whereas on reading they
    // are given the element itself.
    if (Agents().Count() > 0)
        Agents().AddNodes(QStringLiteral("agents"), node);
    if (CustomTimelines().Count() > 0)
        CustomTimelines().AddNodes(node);
    // Name and value are both written for each entry, even if one is empty. The reader accepts an
    // entry that has only one of them.
    if (SupplementalInformation().Count() > 0) {
        TXmlNode list = node.NodeNew("supplementalinformations");
        for (int i = 0; i < SupplementalInformation().Count(); ++i) {
            TXmlNode entry = list.NodeNew("supplementalinformation");
            entry.WriteText("name", SupplementalInformation().getName(i));
            entry.WriteText("value", SupplementalInformation().getValue(i));
        }
    }

    // This element is written even when it stays empty. Inside it a value of 0 means "none" and is
    // left out: with only a PEF of 480 set, it holds that single value.
    TXmlNode predicteds = node.NodeNew("predicteds");
    for (KDFReadingType type : EnumValues<KDFReadingType>())
        if (getPredicteds(type) != 0)
            predicteds.WriteFloat(ReadingTypeElement(type), getPredicteds(type));

    // The limits as stored: a save never drops limits that the current mode does not show.
    TXmlNode limits = node.NodeNew("normalreadinglimits");
    // Both parents are made before the loop, so one pass over the reading types can fill them side
    // by side. A type may have just one of its limits, and each is tested for 0 by itself.
    TXmlNode upper = limits.NodeNew("upper");
    TXmlNode lower = limits.NodeNew("lower");
    for (KDFReadingType type : EnumValues<KDFReadingType>()) {
        if (StoredLowerLimit(type) != 0)
            lower.WriteFloat(ReadingTypeElement(type), StoredLowerLimit(type));
        if (StoredUpperLimit(type) != 0)
            upper.WriteFloat(ReadingTypeElement(type), StoredUpperLimit(type));
    }

    // The interpretation gets the header's node to write into. The reader looks for it as a child
    // named "interpretation".
    Interpretation().AddNodes(node);
}

// Fills the header from its element, one optional child after another. Nothing is reset first: a
// field whose child is missing keeps its value, and jobs, treatments, devsets and supplemental
// entries are added to those already there, so a faithful load needs a fresh header. Problems in
// the lists go to processor and reading continues. The result comes from the custom timelines and
// is empty when the document has none.
std::vector<TRefusedScale> TDemographic::ReadDemographicXML(TXmlNode node, IProcessUserMessage* processor)
{
    // The test asks whether the element exists, not whether it has content, so an element that is
    // present but empty sets an empty text.
    if (TXmlNode n = node.FindNode("patientid"))
        SetID(n.Value());
    if (TXmlNode n = node.FindNode("firstname"))
        SetFirstName(n.Value());
    if (TXmlNode n = node.FindNode("middlenames"))
        SetMiddleNames(n.Value());
    if (TXmlNode n = node.FindNode("familyname"))
        SetFamilyName(n.Value());

    if (TXmlNode n = node.FindNode("dob"))
        SetDOB(n.ValueAsDateTime());
    // Set after the date of birth, so that an age written in the document has the last word.
    if (TXmlNode n = node.FindNode("age"))
        SetAge(n.ValueAsInteger());

    if (TXmlNode n = node.FindNode("sex"))
        SetSex(TextToSex(n.Value(), QStringLiteral("Unknown"), QStringLiteral("Male"),
            QStringLiteral("Female"), QStringLiteral("Various")));
    if (TXmlNode n = node.FindNode("race"))
        SetRaceString(n.Value());
    // The document's number is wider than the Single that the header holds. When ReadSingle gives
    // no value, the height stays as it was. The predicted values and limits below are handled in
    // the same way.
    if (TXmlNode n = node.FindNode("height"))
        if (const auto height = ReadSingle(n.ValueAsFloat(), QStringLiteral("height"), processor))
            SetHeight(*height);

    if (TXmlNode n = node.FindNode("metertype"))
        SetMeterTypeString(n.Value());
    if (TXmlNode n = node.FindNode("metername"))
        SetMeterName(n.Value());
    if (TXmlNode n = node.FindNode("meterserialnumber"))
        SetMeterSerialNumber(n.Value());
    if (TXmlNode n = node.FindNode("exposure"))
        SetExposure(n.Value());
    if (TXmlNode n = node.FindNode("workplace"))
        SetWorkplace(n.Value());

    if (TXmlNode n = node.FindNode("instruction"))
        SetInstruction(StringToInstructionType(n.Value()));
    if (TXmlNode n = node.FindNode("confoundingfactors"))
        SetConfoundingFactorsString(n.Value());
    if (TXmlNode n = node.FindNode("PosGS"))
        SetPosGSReasonString(n.Value());
    if (TXmlNode n = node.FindNode("NegGS"))
        SetNegGSReasonString(n.Value());

    if (TXmlNode n = node.FindNode("halfscale"))
        SetHalfScale(
            TextToT3S(n.Value(), QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No")));

    // Stored straight into the base fields, unlike its neighbours, which go through setters.
    // AddNodes writes no element for it.
    if (TXmlNode n = node.FindNode("extractedfromdatabase"))
        BaseFields().FExtractedFromDatabase = n.ValueAsBool();
    if (TXmlNode n = node.FindNode("ineprdatabase"))
        SetInEPRDatabase(n.ValueAsBool());
    if (TXmlNode n = node.FindNode("eprrecordid"))
        SetEPRRecordID(n.ValueAsInteger());
    if (TXmlNode n = node.FindNode("ininternetdatabase"))
        SetInInternetDatabase(n.ValueAsBool());

    // A server id of 0 stands for none.
    if (TXmlNode n = node.FindNode("internetrecordid")) {
        const int32_t id = n.ValueAsInteger();
        // AddNodes leaves out only -1, so a 0 kept here would be written again by the next save.
        // An id of 0 becomes -1 and disappears, while 42 stays 42.
        SetInternetRecordID(id == 0 ? -1 : id);
    }
    if (TXmlNode n = node.FindNode("internetpatientid")) {
        const int32_t id = n.ValueAsInteger();
        SetInternetPatientID(id == 0 ? -1 : id);
    }

    if (TXmlNode n = node.FindNode("jobs"))
        ReadList(n, QStringLiteral("job"),
            QStringLiteral("Invalid XML: Only \"job\" nodes allowed under \"jobs\""), processor,
            [this](const TXmlNode& job) {
                // Add returns the position of the new job, which ties the flag to the right entry.
                // Without an "exposed" child the flag stays as Add left it.
                const int i = Jobs().Add(job.ReadText("name"));
                if (TXmlNode exposed = job.FindNode("exposed"))
                    Jobs().setBoolObject(i, exposed.ValueAsBool());
            });
    if (TXmlNode n = node.FindNode("treatments"))
        ReadList(n, QStringLiteral("treatment"),
            QStringLiteral("InvalidXML: Only \"treatment\" nodes allowed under \"treatments\""), processor,
            [this, processor](const TXmlNode& item) {
                // EntryName has already reported an entry without a name, so here it is simply not
                // added.
                if (const auto name = EntryName(item, processor))
                    Treatments().Add(*name);
            });
    if (TXmlNode n = node.FindNode("devsets"))
        ReadList(n, QStringLiteral("devset"),
            QStringLiteral("Invalid XML: Only \"devset\" nodes allowed under \"devsets\""), processor,
            [this, processor](const TXmlNode& item) {
                if (const auto name = EntryName(item, processor))
                    DevSets().Add(*name);
            });
    // The agents read their own children and report to the same processor.
    if (TXmlNode n = node.FindNode("agents"))
        Agents().ReadFromXML(n, processor);
    if (TXmlNode n = node.FindNode("supplementalinformations"))
        ReadList(n, QStringLiteral("supplementalinformation"),
            QStringLiteral("Invalid XML: Only \"supplementalinformation\" nodes allowed under "
                           "\"supplementalinformations\""),
            processor, [this, processor](const TXmlNode& item) {
                // An entry with a value keeps it under an empty name; one with neither is nothing
                // that a save could keep.
                const QString name = item.ReadText("name");
                const QString value = item.ReadText("value");
                if (name.isEmpty() && value.isEmpty())
                    TellUser(processor,
                        QStringLiteral("Invalid XML: A \"supplementalinformation\" without a name or a value "
                                       "was not read."));
                else
                    SupplementalInformation().AddnameValuePair(name, value);
            });

    // Goes by the known reading types rather than by the children present. An element with an
    // unknown name is thus ignored without a message, unlike a stray child in the lists above.
    if (TXmlNode n = node.FindNode("predicteds"))
        for (KDFReadingType type : EnumValues<KDFReadingType>())
            if (TXmlNode value = n.FindNode(ReadingTypeElement(type)))
                if (const auto predicted = ReadSingle(value.ValueAsFloat(),
                        QStringLiteral("predicted ") + ReadingTypeElement(type), processor))
                    setPredicteds(type, *predicted);
    if (TXmlNode n = node.FindNode("normalreadinglimits")) {
        const TXmlNode lower = n.FindNode("lower");
        const TXmlNode upper = n.FindNode("upper");
        // Each limit is looked up and set by itself, so a type with only an upper limit leaves its
        // lower limit untouched.
        for (KDFReadingType type : EnumValues<KDFReadingType>()) {
            if (TXmlNode value = lower.FindNode(ReadingTypeElement(type)))
                if (const auto limit = ReadSingle(value.ValueAsFloat(),
                        QStringLiteral("lower limit ") + ReadingTypeElement(type), processor))
                    setLowerLimits(type, *limit);
            if (TXmlNode value = upper.FindNode(ReadingTypeElement(type)))
                if (const auto limit = ReadSingle(value.ValueAsFloat(),
                        QStringLiteral("upper limit ") + ReadingTypeElement(type), processor))
                    setUpperLimits(type, *limit);
        }
    }

    // Reads into the interpretation object the header already holds, rather than putting a new one
    // in its place.
    if (TXmlNode n = node.FindNode("interpretation"))
        Fields().FInterpretation->Editable().ReadFromXML(n, processor);
    // This must stay the last step, because it returns: anything placed after it would be skipped
    // for documents with custom timelines.
    if (TXmlNode n = node.FindNode("customtimelines"))
        return CustomTimelines().ReadFromXML(n, false, processor);
    return {};
}
