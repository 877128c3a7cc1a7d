/*
 * Holds a patient's anonymous details and moves them to and from XML. Scalar values sit in one
 * struct that can be compared, reset and assigned as a whole; jobs, agents and their record
 * counterparts live in lists owned through pointers. Writing leaves out most values that equal
 * their defaults, and reading puts the default back for a missing element, so the two methods must
 * change together. Changes run inside an edit, whose end tells the registered clients.
 */
#include "server/AnonymousPatientDetails.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "record/PatientTexts.h"
#include "record/XmlDocument.h"

namespace {

QString T4SText(T4S v)
{
    return T4SToText(v, QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No"),
        QStringLiteral("Various"));
}

// Takes the four texts in the same order as T4SText; a text changed in one only would no longer be
// read back as the answer that was written.
T4S TextT4S(const QString& s)
{
    return TextToT4S(s, QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No"),
        QStringLiteral("Various"));
}

// One "<item>" element with "name" and "exposed" per line.
void AddNamedLines(
    TXmlNode element, const char* listName, const char* itemName, const TVaskStringListReadOnly& lines)
{
    // An empty list writes no element at all, which ReadNamedLines takes as nothing to add.
    if (lines.Count() == 0)
        return;
    TXmlNode list = element.NodeNew(QLatin1String(listName));
    for (int i = 0; i < lines.Count(); ++i) {
        TXmlNode item = list.NodeNew(QLatin1String(itemName));
        item.WriteText("name", lines.getByIndex(i));
        item.WriteBool("exposed", lines.getBoolObject(i));
    }
}

// Appends to what lines already holds. A foreign element or an item without "name" raises an
// exception, and the lines added before it stay. A missing "exposed" is accepted and leaves the
// mark of the line untouched.
void ReadNamedLines(TXmlNode element, const char* listName, const char* itemName, TVaskStringList& lines)
{
    const TXmlNode list = element.FindNode(QLatin1String(listName));
    if (!list)
        return;
    for (const TXmlNode& item : list.Elements()) {
        if (!item.NameIs(QLatin1String(itemName)))
            throw Exception(QStringLiteral("Invalid XML: Only \"%1\" nodes allowed under \"%2\"")
                                .arg(QLatin1String(itemName), QLatin1String(listName)));
        const TXmlNode name = item.FindNode("name");
        if (!name)
            throw Exception(QStringLiteral("Invalid XML: Missing \"name\" node under \"%1\"")
                                .arg(QLatin1String(itemName)));
        // The mark goes to the index that Add returns, not to a loop position, because the list
        // may have held lines before.
        const int i = lines.Add(name.Value());
        if (const TXmlNode exposed = item.FindNode("exposed"))
            lines.setBoolObject(i, exposed.ValueAsBool());
    }
}

} // namespace

TBaseAnonymousPatientDetails::TBaseAnonymousPatientDetails()
    : FJobs(std::make_unique<TVaskStringListContainer>())
    , FAgents(std::make_unique<TTarvoAgentListContainer>())
    , FRecordWorkplaces(std::make_unique<TVaskStringListContainer>())
    , FRecordJobs(std::make_unique<TVaskStringListContainer>())
    , FRecordAgents(std::make_unique<TTarvoAgentListContainer>())
    , FNotifier(std::make_unique<TNotifier>())
{
    // Only the two record text lists are set to ignore duplicates; FJobs keeps the list's own
    // setting.
    FRecordWorkplaces->Editable().SetDuplicates(dupIgnore);
    FRecordJobs->Editable().SetDuplicates(dupIgnore);
}

TBaseAnonymousPatientDetails& TBaseAnonymousPatientDetails::operator=(
    const TBaseAnonymousPatientDetails& other)
{
    if (this != &other) {
        FValues = other.FValues;
        // Copies the contents and keeps the containers, so references to this object's lists, and
        // the parent links set on Jobs and Agents, still refer to the same lists afterwards.
        FJobs->Editable().Copy(other.FJobs->Locked());
        FAgents->Editable().Copy(other.FAgents->Locked());
        FRecordWorkplaces->Editable().Copy(other.FRecordWorkplaces->Locked());
        FRecordJobs->Editable().Copy(other.FRecordJobs->Locked());
        FRecordAgents->Editable().Copy(other.FRecordAgents->Locked());
    }
    return *this;
}

TBaseAnonymousPatientDetails::~TBaseAnonymousPatientDetails()
{
    // Runs in the destructor's body, while the values, the lists and the notifier still exist; the
    // members are destroyed only after it.
    FNotifier->NotifyClients(lntFreeing);
}

bool TAnonymousPatientDetailsReadOnly::EqualTo(const TAnonymousPatientDetailsReadOnly& other) const
{
    return Values() == other.Values() && Jobs().EqualTo(other.Jobs()) && Agents().EqualTo(other.Agents())
        && RecordWorkplaces().EqualTo(other.RecordWorkplaces()) && RecordJobs().EqualTo(other.RecordJobs())
        && RecordAgents().EqualTo(other.RecordAgents());
}

// Element names and default values here are matched by ReadFromXML. For example, an atopy of
// t4sNotSure writes nothing, and reading finds no "atopy" and sets t4sNotSure again.
void TAnonymousPatientDetailsReadOnly::AddNodes(TXmlNode element) const
{
    const TAnonymousPatientDetailsValues& v = Values();
    if (v.FDatabasePatientID != -1)
        element.WriteInteger("databasepatientid", v.FDatabasePatientID);
    if (v.FSmoking != smkUnknown)
        element.WriteText("smoking", SmokingToString(v.FSmoking));
    const auto writeT4S = [&element](const char* name, T4S value) {
        if (value != t4sNotSure)
            element.WriteText(QLatin1String(name), T4SText(value));
    };
    writeT4S("atopy", v.FAtopy);
    writeT4S("preexistingasthma", v.FpreExistingAsthma);
    writeT4S("improvingweekends", v.FImprovingWeekends);
    writeT4S("improvingholidays", v.FImprovingHolidays);
    const auto writeText = [&element](const char* name, const QString& value) {
        if (!value.isEmpty())
            element.WriteText(QLatin1String(name), value);
    };
    writeText("subsequenthistory", v.FSubsequentHistory);
    writeText("pd20atwork", v.FPD20AtWork);
    writeText("pd20awayfromwork", v.FPD20AwayFromWork);
    if (v.FFirstExposure != 0)
        element.WriteDateTime("firstexposure", v.FFirstExposure);
    // Stored as raw bytes, not through WriteText, so the reader has to use RawValue with
    // AnsiToString to get the same text.
    if (!v.FNotificationRegion.isEmpty())
        element.NodeNew("notificationregion").SetRawValue(StringToAnsi(v.FNotificationRegion));
    writeT4S("oamorelikelythannot", v.FOAMoreLikelyThanNot);
    const auto writeTimeline = [&element](const char* name, TAuditTimeline value) {
        if (value != atnotsure)
            element.WriteText(QLatin1String(name), TimelineToText(value));
    };
    writeTimeline("occupationhistory", v.FOccupationHistory);
    writeTimeline("fev1fvc", v.FFEV1FVC);
    writeTimeline("serialpefs", v.FSerialPEFs);
    writeTimeline("specificige", v.FSpecificIgE);
    writeTimeline("employmentadvice", v.FEmploymentAdvice);
    writeTimeline("compensationadvice", v.FCompensationAdvice);
    writeText("workplace", v.FWorkplace);
    AddNamedLines(element, "jobs", "job", Jobs());
    // The count is tested here because the agents write their own list element; with no agents,
    // "agents" is left out as an empty "jobs" is.
    if (Agents().Count() > 0)
        Agents().AddNodes(QStringLiteral("agents"), element);
    AddNamedLines(element, "recordworkplaces", "workplace", RecordWorkplaces());
    AddNamedLines(element, "recordjobs", "job", RecordJobs());
    if (RecordAgents().Count() > 0)
        RecordAgents().AddNodes(QStringLiteral("recordagents"), element);
}

// The inherited end comes first, so clients are told after it has run. There is no test for
// nesting: each call tells them, also one made inside an outer edit.
void TAnonymousPatientDetails::EndEdit()
{
    TVaskItem::EndEdit();
    Notifier().NotifyClients(lntEdit);
}

void TAnonymousPatientDetails::setDefaults()
{
    StartEdit();
    // Closes the edit on every way out, so an exception while a list is being emptied cannot leave
    // it open.
    const TFinally end([this] { EndEdit(); });
    // Replaces the struct directly, not through the setters, each of which would open an edit and
    // tell the clients for its own field.
    EditableFields().FValues = TAnonymousPatientDetailsValues();
    Jobs().Clear();
    Agents().Clear();
    RecordWorkplaces().Clear();
    RecordJobs().Clear();
    RecordAgents().Clear();
}

void TAnonymousPatientDetails::Copy(const TAnonymousPatientDetailsReadOnly& source)
{
    StartEdit();
    // The edit also ends, and clients are told, when the copying raises an error.
    const TFinally end([this] { EndEdit(); });
    AssignData(source);
}

// Scalars are overwritten while lists grow. Each setter is an edit of its own, so clients hear of
// each changed value separately and can see the details half read.
void TAnonymousPatientDetails::ReadFromXML(TXmlNode element)
{
    SetDatabasePatientID(element.ReadInteger("databasepatientid", -1));
    if (const TXmlNode smoking = element.FindNode("smoking"))
        SetSmoking(StringToSmoking(smoking.Value()));
    else
        SetSmoking(smkUnknown);
    const auto readT4S = [&element](const char* name) {
        const TXmlNode node = element.FindNode(QLatin1String(name));
        return node ? TextT4S(node.Value()) : t4sNotSure;
    };
    SetAtopy(readT4S("atopy"));
    SetpreExistingAsthma(readT4S("preexistingasthma"));
    SetImprovingWeekends(readT4S("improvingweekends"));
    SetImprovingHolidays(readT4S("improvingholidays"));
    SetSubsequentHistory(element.ReadText("subsequenthistory"));
    SetPD20AtWork(element.ReadText("pd20atwork"));
    SetPD20AwayFromWork(element.ReadText("pd20awayfromwork"));
    SetFirstExposure(element.ReadDateTime("firstexposure", NoDateOfBirth));
    const TXmlNode region = element.FindNode("notificationregion");
    SetNotificationRegion(region ? AnsiToString(region.RawValue()) : QString());
    SetOAMoreLikelyThanNot(readT4S("oamorelikelythannot"));
    const auto readTimeline = [&element](const char* name) {
        const TXmlNode node = element.FindNode(QLatin1String(name));
        return node ? TextToTimeline(node.Value()) : atnotsure;
    };
    SetOccupationHistory(readTimeline("occupationhistory"));
    SetFEV1FVC(readTimeline("fev1fvc"));
    SetSerialPEFs(readTimeline("serialpefs"));
    SetSpecificIgE(readTimeline("specificige"));
    SetEmploymentAdvice(readTimeline("employmentadvice"));
    SetCompensationAdvice(readTimeline("compensationadvice"));
    SetWorkplace(element.ReadText("workplace"));
    // The lists come after all scalars, and the agents after the text lists. A bad item in "jobs"
    // therefore leaves the new scalars in place, but neither the record lists nor any agents are
    // read.
    ReadNamedLines(element, "jobs", "job", Jobs());
    ReadNamedLines(element, "recordworkplaces", "workplace", RecordWorkplaces());
    ReadNamedLines(element, "recordjobs", "job", RecordJobs());
    if (const TXmlNode agents = element.FindNode("agents"))
        Agents().ReadFromXML(agents, nullptr);
    if (const TXmlNode agents = element.FindNode("recordagents"))
        RecordAgents().ReadFromXML(agents, nullptr);
}

TAnonymousPatientDetailsContainer::TAnonymousPatientDetailsContainer()
{
    TAnonymousPatientDetails& details = Editable();
    // The three record lists get no parent here, unlike Jobs and Agents.
    details.Jobs().SetParentAccessListObject(&details);
    details.Agents().SetParentAccessListObject(&details);
}

TAnonymousPatientDetailsContainer::~TAnonymousPatientDetailsContainer()
{
    // The lists outlive the view they report their changes to.
    TAnonymousPatientDetails& details = Editable();
    // The links are cut in this body, before the base class destructor runs, because Editable is
    // still usable here.
    details.Jobs().SetParentAccessListObject(nullptr);
    details.Agents().SetParentAccessListObject(nullptr);
}
