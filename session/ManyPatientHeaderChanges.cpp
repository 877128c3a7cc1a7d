/*
 * Compares an edited header with the combined header it was copied from and carries the
 * differences into records. A table of scalar fields and a set of list descriptions hold what is
 * special to each field, so the code that walks them stays general. The scalar table serves both
 * the listing and the writing, which keeps the two in agreement on what counts as a change there.
 * The combined header is only read, so every record of a batch is given the same set of
 * differences. Each step also appends to a log that the caller owns.
 */
#include "session/ManyPatientHeaderChanges.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/UpdateBracket.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using THeader = TDemographicReadOnly;

// One scalar field of the header: its name in the list of changes and in
// the log, whether the edited value counts as a change, and how it is
// written into a record.
struct TScalarField
{
    // The two names are kept apart because they are not always equal: the exposure text is "Level
    // of Exposure" in the list and "Level Of Exposure" in the log.
    const char* ListName;
    const char* LogName;
    // Looks at the combined and the edited header only. The record's own value plays no part, so a
    // changed field overwrites whatever the record held.
    std::function<bool(const THeader& combined, const THeader& edited)> Changed;
    std::function<void(const THeader& edited, TDemographic& header)> Write;
};

// Builds the test for one field from its getter. The getter pointer is captured by value, so the
// returned function stays usable after this call has ended. The comparison is the plain != of the
// field's type, without any tolerance for numbers.
template <class T> std::function<bool(const THeader&, const THeader&)> Differs(T (THeader::*get)() const)
{
    return [get](const THeader& combined, const THeader& edited) {
        return (combined.*get)() != (edited.*get)();
    };
}

// Differs, and the edited value is not the value that stands for "Various".
template <class T>
std::function<bool(const THeader&, const THeader&)> DiffersNotVarious(T (THeader::*get)() const, T various)
{
    // With the combined race at orVarious, leaving it alone gives equal values and no change, and
    // choosing a real race gives a change. Going from a real race to orVarious differs too, but
    // the last test rejects it, so the placeholder is not written into a record.
    return [get, various](const THeader& combined, const THeader& edited) {
        return (combined.*get)() != (edited.*get)() && (edited.*get)() != various;
    };
}

// Pairs a getter with the setter of the same field. T and S are deduced separately because a
// getter may return a value where the setter takes a reference; the call only needs the one to
// convert to the other.
template <class T, class S>
std::function<void(const THeader&, TDemographic&)> Writes(
    T (THeader::*get)() const, void (TDemographic::*set)(S))
{
    return [get, set](const THeader& edited, TDemographic& header) { (header.*set)((edited.*get)()); };
}

// The scalar fields in the order they are written into a record.
const std::vector<TScalarField>& ScalarFields()
{
    // Built once, on the first call, and then shared. ListingOrder refers to the rows by position,
    // so a row that is inserted, removed or moved needs the same change there; a new row missing
    // from ListingOrder would be written into records but not listed.
    static const std::vector<TScalarField> fields = {
        {"First Name", "First Name", Differs(&THeader::FirstName),
            Writes(&THeader::FirstName, &TDemographic::SetFirstName)},
        {"Middle Names", "Middle Names", Differs(&THeader::MiddleNames),
            Writes(&THeader::MiddleNames, &TDemographic::SetMiddleNames)},
        {"Family Name", "Family Name", Differs(&THeader::FamilyName),
            Writes(&THeader::FamilyName, &TDemographic::SetFamilyName)},
        {"Patient ID", "Patient ID", Differs(&THeader::ID), Writes(&THeader::ID, &TDemographic::SetID)},
        {"DOB", "DOB", Differs(&THeader::DOB), Writes(&THeader::DOB, &TDemographic::SetDOB)},
        {"Age", "Age", Differs(&THeader::Age), Writes(&THeader::Age, &TDemographic::SetAge)},
        {"Race", "Race", DiffersNotVarious(&THeader::Race, orVarious),
            Writes(&THeader::Race, &TDemographic::SetRace)},
        {"Sex", "Sex", DiffersNotVarious(&THeader::Sex, tsVarious),
            Writes(&THeader::Sex, &TDemographic::SetSex)},
        {"Height", "Height", Differs(&THeader::Height), Writes(&THeader::Height, &TDemographic::SetHeight)},
        {"Meter Type", "Meter Type", DiffersNotVarious(&THeader::MeterType, omVarious),
            Writes(&THeader::MeterType, &TDemographic::SetMeterType)},
        {"Meter Name", "Meter Name", Differs(&THeader::MeterName),
            Writes(&THeader::MeterName, &TDemographic::SetMeterName)},
        {"Patient Instruction", "Patient Instruction", Differs(&THeader::Instruction),
            Writes(&THeader::Instruction, &TDemographic::SetInstruction)},
        {"Confounding Factors", "Confounding Factors",
            DiffersNotVarious(&THeader::ConfoundingFactors, cfVarious),
            Writes(&THeader::ConfoundingFactors, &TDemographic::SetConfoundingFactors)},
        {"Half Scale", "Half Scale", Differs(&THeader::HalfScale),
            Writes(&THeader::HalfScale, &TDemographic::SetHalfScale)},
        {"Workplace", "Workplace", Differs(&THeader::Workplace),
            Writes(&THeader::Workplace, &TDemographic::SetWorkplace)},
        {"Level of Exposure", "Level Of Exposure", Differs(&THeader::Exposure),
            Writes(&THeader::Exposure, &TDemographic::SetExposure)},
        {"Positive Gold Standard", "Positive Gold Standard",
            DiffersNotVarious(&THeader::PosGSReason, pgsVarious),
            Writes(&THeader::PosGSReason, &TDemographic::SetPosGSReason)},
        {"Negative Gold Standard", "Negative Gold Standard",
            DiffersNotVarious(&THeader::NegGSReason, ngsVarious),
            Writes(&THeader::NegGSReason, &TDemographic::SetNegGSReason)},
    };
    return fields;
}

// The positions in ScalarFields() in the order the list of changes names them.
constexpr int ListingOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 11, 15, 16, 17};

// Compares position by position, so the order matters: {A, B} against {B, A} already differs at
// index 0.
bool TextListsDiffer(const TVaskStringListReadOnly& a, const TVaskStringListReadOnly& b)
{
    // Equal counts are a precondition of the loop, which uses the count of a to index b as well.
    if (a.Count() != b.Count())
        return true;
    for (int i = 0; i < a.Count(); ++i)
        if (a.getByIndex(i) != b.getByIndex(i))
            return true;
    return false;
}

bool AgentListsDiffer(const TTarvoAgentListReadOnly& a, const TTarvoAgentListReadOnly& b)
{
    if (a.Count() != b.Count())
        return true;
    // The agents are compared as whole objects under oastAll, not by name, so two agents with one
    // name can still differ.
    for (int i = 0; i < a.Count(); ++i)
        if (!a.getAgentReadOnly(i).EqualTo(b.getAgentReadOnly(i), oastAll))
            return true;
    return false;
}

bool WorkExposuresDiffer(const TWorkExposureListReadOnly& a, const TWorkExposureListReadOnly& b)
{
    if (a.Count() != b.Count())
        return true;
    // Only the descriptions are compared. A different Included or Colour value alone does not make
    // the lists differ.
    for (int i = 0; i < a.Count(); ++i)
        if (!SameText(a.getWorkExposureReadOnly(i).Description(), b.getWorkExposureReadOnly(i).Description()))
            return true;
    return false;
}

// The cast does no range check, so callers have to stay within 0 and EnumCount - 1, as the loops
// here do.
KDFReadingType ReadingType(int ordinal)
{
    return KDFReadingType(ordinal);
}

// Takes the getter as a parameter, so one loop serves the predicted values and both limits. The
// floats are compared exactly, and the first reading type that differs ends the search.
bool AnyReadingTypeValueDiffers(
    const THeader& a, const THeader& b, float (THeader::*get)(KDFReadingType) const)
{
    for (int t = 0; t < EnumCount<KDFReadingType>; ++t)
        if ((a.*get)(ReadingType(t)) != (b.*get)(ReadingType(t)))
            return true;
    return false;
}

// The exposures hang below the header's interpretation, not on the header itself. The returned
// reference points into the header and is valid only as long as that list exists.
const TWorkExposureListReadOnly& WorkExposures(const THeader& header)
{
    return header.Interpretation().WorkExposures();
}

// A list of the header as the apply step sees it: its size, the text of an
// entry, whether another list of the same kind has an entry, and the edits.
struct TListKind
{
    QString Removed;
    QString Added;
    // Count, Text and Find take a read-only header, so the same functions work on the combined
    // header, the edited one and the record's own.
    std::function<int(const THeader&)> Count;
    std::function<QString(const THeader&, int)> Text;
    // The position in `in` of the entry at `index` of `from`; -1 when none.
    std::function<int(const THeader& from, int index, const THeader& in)> Find;
    // Deletes entry `index` of the record; false when it stayed.
    std::function<bool(TSpirometryRecord& record, int index)> Delete;
    // TextList leaves this one empty. It has to be set before the kind reaches ApplyList, since
    // calling an empty std::function throws.
    std::function<void(const THeader& from, int index, TDemographic& header)> Add;
};

// Fills in what the plain text lists have in common. Adding is left to the caller, because each
// list has its own add method and the jobs need an extra step after it.
TListKind TextList(const QString& name, const TVaskStringListReadOnly& (THeader::*list)() const,
    void (TDemographic::*remove)(int))
{
    TListKind kind;
    kind.Removed = name + QStringLiteral(" removed: ");
    kind.Added = name + QStringLiteral(" added: ");
    kind.Count = [list](const THeader& h) { return (h.*list)().Count(); };
    kind.Text = [list](const THeader& h, int i) { return (h.*list)().getByIndex(i); };
    kind.Find = [list](const THeader& from, int i, const THeader& in) {
        return (in.*list)().IndexOf((from.*list)().getByIndex(i));
    };
    // The remove method reports nothing, so the deletion counts as done. ApplyList calls this only
    // with an index that Find has just returned for the same record.
    kind.Delete = [remove](TSpirometryRecord& record, int i) {
        (record.Demographic().*remove)(i);
        return true;
    };
    return kind;
}

// The order of the push_back calls is the order in which the lists are changed and logged:
// treatments, jobs, agents, work exposures, development sets.
std::vector<TListKind> ListKinds()
{
    std::vector<TListKind> kinds;

    TListKind treatments =
        TextList(QStringLiteral("Treatment"), &THeader::Treatments, &TDemographic::DeleteTreatment);
    treatments.Add = [](const THeader& from, int i, TDemographic& header) {
        header.AddTreatment(from.Treatments().getByIndex(i));
    };
    kinds.push_back(std::move(treatments));

    TListKind jobs = TextList(QStringLiteral("Job"), &THeader::Jobs, &TDemographic::DeleteJob);
    jobs.Add = [](const THeader& from, int i, TDemographic& header) {
        // The job keeps its exposed tick.
        header.AddJob(from.Jobs().getByIndex(i));
        // The position is looked up after the add, because the job's index in the edited list says
        // nothing about its index in the record. If the job is not found, the tick is skipped, as
        // -1 is no valid index. Only a set tick is carried over.
        const int added = header.Jobs().IndexOf(from.Jobs().getByIndex(i));
        if (added >= 0 && from.Jobs().getBoolObject(i))
            header.Jobs().setBoolObject(added, true);
    };
    kinds.push_back(std::move(jobs));

    TListKind agents;
    agents.Removed = QStringLiteral("Agent removed: ");
    agents.Added = QStringLiteral("Agent added: ");
    agents.Count = [](const THeader& h) { return h.Agents().Count(); };
    // The log shows the agent's name alone, while Find passes the whole agent to IndexOf.
    agents.Text = [](const THeader& h, int i) { return h.Agents().getAgentReadOnly(i).Agent(); };
    agents.Find = [](const THeader& from, int i, const THeader& in) {
        return in.Agents().IndexOf(from.Agents().getAgentReadOnly(i));
    };
    agents.Delete = [](TSpirometryRecord& record, int i) {
        record.Demographic().DeleteAgent(i);
        return true;
    };
    agents.Add = [](const THeader& from, int i, TDemographic& header) {
        // Makes a new container from the edited agent and hands its ownership to the record's
        // list, so records changed in one batch do not share an agent object.
        header.Agents().Add(std::make_unique<TTarvoAgentContainer>(from.Agents().getAgentReadOnly(i)));
    };
    kinds.push_back(std::move(agents));

    TListKind exposures;
    exposures.Removed = QStringLiteral("Work Exposure removed: ");
    exposures.Added = QStringLiteral("Work Exposure added: ");
    exposures.Count = [](const THeader& h) { return WorkExposures(h).Count(); };
    exposures.Text = [](const THeader& h, int i) {
        return WorkExposures(h).getWorkExposureReadOnly(i).Description();
    };
    // The description identifies an exposure, in the log as well as in the search.
    exposures.Find = [](const THeader& from, int i, const THeader& in) {
        return WorkExposures(in).IndexOfDescription(
            WorkExposures(from).getWorkExposureReadOnly(i).Description());
    };
    exposures.Delete = [](TSpirometryRecord& record, int i) {
        // A record keeps at least one exposure for its work periods.
        const int before = WorkExposures(record.Demographic()).Count();
        // Returning false makes ApplyList leave out the "removed" line. Deletions run before
        // additions, so a record whose only exposure is A keeps A when the edit replaces A with B,
        // and then holds both.
        if (before <= 1)
            return false;
        // Goes through the record and not its header, which is why Delete is given the whole
        // record.
        record.DeleteWorkExposure(i);
        // The count tells whether the exposure really went: from 3 to 2 is true, still 3 is false
        // and is not logged.
        return WorkExposures(record.Demographic()).Count() < before;
    };
    exposures.Add = [](const THeader& from, int i, TDemographic& header) {
        const TWorkExposureReadOnly& exposure = WorkExposures(from).getWorkExposureReadOnly(i);
        // Passes on the description together with the tick and the colour, although only the
        // description decided that the entry is new.
        header.AddWorkExposure(exposure.Description(), exposure.Included(), exposure.Colour());
    };
    kinds.push_back(std::move(exposures));

    TListKind sets =
        TextList(QStringLiteral("Development Set"), &THeader::DevSets, &TDemographic::DeleteDevSet);
    sets.Add = [](const THeader& from, int i, TDemographic& header) {
        header.AddDevSet(from.DevSets().getByIndex(i));
    };
    kinds.push_back(std::move(sets));
    return kinds;
}

// Works by membership, not by position. With {A, B, C} combined, {A, C, D} edited and {B, C} in
// the record, B is deleted at the record's index 0, A and C are kept, and D is added, which leaves
// {C, D}.
void ApplyList(const TListKind& kind, const THeader& edited, const THeader& combined,
    TSpirometryRecord& record, QStringList& log)
{
    for (int i = kind.Count(combined) - 1; i >= 0; --i) {
        if (kind.Find(combined, i, edited) >= 0)
            continue;
        // The index i belongs to the combined list. The record's own index is looked up anew for
        // each entry, because the record may hold other entries and earlier deletions shift the
        // later ones.
        const int own = kind.Find(combined, i, record.Demographic());
        // The test for own comes first so that Delete is not called with -1. An entry the record
        // lacks is passed over without a log line.
        if (own >= 0 && kind.Delete(record, own))
            log << kind.Removed + kind.Text(combined, i);
    }
    for (int i = 0; i < kind.Count(edited); ++i) {
        // Tests the combined list and not the record, so whether the record already has the entry
        // is not checked before Add.
        if (kind.Find(edited, i, combined) >= 0)
            continue;
        kind.Add(edited, i, record.Demographic());
        log << kind.Added + kind.Text(edited, i);
    }
}

void ApplyReadingTypeValues(
    const THeader& edited, const THeader& combined, TDemographic& header, QStringList& log)
{
    struct TValues
    {
        const char* Log;
        float (THeader::*Get)(KDFReadingType) const;
        void (TDemographic::*Set)(KDFReadingType, float);
    };
    // The log texts end in a blank because the name of the reading type is appended directly.
    const TValues values[] = {{"Predicted ", &THeader::getPredicteds, &TDemographic::setPredicteds},
        {"Upper Acceptable range ", &THeader::getUpperLimits, &TDemographic::setUpperLimits},
        {"Lower Acceptable Range ", &THeader::getLowerLimits, &TDemographic::setLowerLimits}};
    for (int t = 0; t < EnumCount<KDFReadingType>; ++t) {
        const KDFReadingType type = ReadingType(t);
        // The reading type is the outer loop, so the log keeps the predicted value, upper limit
        // and lower limit of one type together.
        for (const TValues& value : values) {
            if ((edited.*value.Get)(type) == (combined.*value.Get)(type))
                continue;
            (header.*value.Set)(type, (edited.*value.Get)(type));
            log << QString::fromLatin1(value.Log) + ReadingTypeName(type);
        }
    }
}

} // namespace

void ListChanges(
    const TSpirometryRecordReadOnly& combined, const TSpirometryRecordReadOnly& edited, QStringList& list)
{
    const THeader& c = combined.Demographic();
    const THeader& e = edited.Demographic();
    // Also skips names that were in the caller's list before the call, as the check covers the
    // whole list.
    const auto add = [&list](const QString& name) {
        if (!list.contains(name))
            list << name;
    };
    for (int index : ListingOrder) {
        // The entry is a position in the table, not the rank in the listing: ListingOrder[11] is
        // 12, so Confounding Factors is tested before Patient Instruction, which is row 11.
        const TScalarField& field = ScalarFields()[size_t(index)];
        if (field.Changed(c, e))
            add(QString::fromLatin1(field.ListName));
    }
    if (TextListsDiffer(c.Treatments(), e.Treatments()))
        add(QStringLiteral("Treatments"));
    if (TextListsDiffer(c.Jobs(), e.Jobs()))
        add(QStringLiteral("Jobs"));
    if (TextListsDiffer(c.DevSets(), e.DevSets()))
        add(QStringLiteral("Development Sets"));
    if (AgentListsDiffer(c.Agents(), e.Agents()))
        add(QStringLiteral("Agents"));
    if (WorkExposuresDiffer(WorkExposures(c), WorkExposures(e)))
        add(QStringLiteral("Work Exposures"));
    if (AnyReadingTypeValueDiffers(c, e, &THeader::getPredicteds))
        add(QStringLiteral("Predicteds"));
    // Both limits share one name. The lower limits are compared only when no upper limit differs.
    if (AnyReadingTypeValueDiffers(c, e, &THeader::getUpperLimits)
        || AnyReadingTypeValueDiffers(c, e, &THeader::getLowerLimits))
        add(QStringLiteral("Acceptable Ranges"));
}

void ApplyHeaderChanges(const TSpirometryRecordReadOnly& edited, const TSpirometryRecordReadOnly& combined,
    TSpirometryRecord& record, QStringList& log)
{
    const THeader& c = combined.Demographic();
    const THeader& e = edited.Demographic();
    for (const TScalarField& field : ScalarFields()) {
        if (!field.Changed(c, e))
            continue;
        // The log line follows from the edit alone, so it also appears for a record that already
        // had the new value.
        field.Write(e, record.Demographic());
        log << QString::fromLatin1(field.LogName);
    }
    for (const TListKind& kind : ListKinds())
        ApplyList(kind, e, c, record, log);
    ApplyReadingTypeValues(e, c, record.Demographic(), log);
}

void ApplyChanges(const TSpirometryRecordReadOnly& edited, const TSpirometryRecordReadOnly& combined,
    TFileController& controller, QStringList& log)
{
    // Both brackets need a name: an unnamed temporary would be destroyed at the end of its
    // statement and bracket nothing. The one for the controller is destroyed last, after the loop
    // and after every record's own bracket.
    const TUpdateBracket<TFileController> all(controller);
    for (int i = 0; i < controller.DestCount(); ++i) {
        TSpirometryRecordContainer& record = controller.getDestRecord(i);
        const TUpdateBracket<TSpirometryRecord> one(record.Editable());
        // The description is read before the changes go in, so the log identifies the record as it
        // was.
        log << record.Locked().Description() << QString();
        ApplyHeaderChanges(edited, combined, record.Editable(), log);
        log << QString();
    }
}
