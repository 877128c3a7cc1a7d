/*
 * Turns the texts of a record into row ids of the lookup tables, correcting the texts on the way.
 * ResolveLookupValues drives the pass: agents in a loop of their own, the other lists through
 * ResolveList, the single texts through ResolveText, and each of them ends in ResolveLookupValue,
 * which searches, asks the decider and adds. A quit travels back up as false and stops everything
 * after it. Record and ids are changed as the walk goes on, so after a false they are partly
 * filled.
 */
#include "epr/EprLookupResolution.h"

#include "epr/DatabaseFeedback.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprLookupTables.h"
#include "epr/EprNewValueDecider.h"
#include "record/SpirometryRecord.h"

#include <functional>

// The table is searched first and the decider is asked only on a miss. A hit keeps the record's
// own spelling: "baker" against a row "Baker" answers the row's id with Text still "baker".
TEprLookupAnswer ResolveLookupValue(const QSqlDatabase& database, TEprLookupTable& table,
    const QString& value, const QString& valuedesc, bool allowremove)
{
    TEprLookupAnswer answer;
    answer.Text = value;
    answer.Id = table.LocateRefreshing(database, value);
    if (answer.Id)
        return answer;

    bool quit = false;
    bool removed = false;
    // The decider reports through quit and removed as well as through its result, so both flags
    // are looked at before the text means anything.
    const QString confirmed =
        EprNewValueDecider().ConfirmValue(value, valuedesc, table, quit, allowremove, removed);
    if (quit) {
        answer.Quit = true;
        return answer;
    }
    // Removal counts only when it was offered. A decider that sets the flag without the offer
    // falls through to the text handling, where an empty answer adds the original value.
    if (removed && allowremove) {
        answer.Removed = true;
        answer.Text.clear();
        return answer;
    }
    // The comparison is exact, case included. For "Bakr", the answer "Baker" switches to that row,
    // while "Bakr" itself or an empty text goes on to the insert below.
    if (!confirmed.isEmpty() && confirmed != value) {
        answer.Text = confirmed;
        answer.Id = table.LocateRefreshing(database, confirmed);
        if (answer.Id)
            return answer;
        // The chosen spelling has gone from the table since it was offered:
        // it is kept as a value of its own rather than losing the row's id.
        answer.Id = table.AddValue(database, confirmed);
        return answer;
    }
    answer.Id = table.AddValue(database, value);
    return answer;
}

namespace {

// Walks a list of texts from its last item to its first; `keep` hears of
// each value kept with its index and id. A removed item leaves the list.
bool ResolveList(const QSqlDatabase& database, TEprLookupTable& table, TVaskStringList& list,
    const QString& valuedesc, const std::function<void(int, int32_t)>& keep)
{
    // Going backwards keeps the indexes right when an item is deleted: removing item 1 of three
    // moves only item 2, which has been handled already. It also means ids are collected in
    // reverse, so A, B, C yields the ids of C, B, A.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const QString value = list.getByIndex(i);
        const TEprLookupAnswer answer = ResolveLookupValue(database, table, value, valuedesc, true);
        if (answer.Quit)
            return false;
        if (answer.Removed) {
            list.Delete(i);
            continue;
        }
        if (answer.Text != value)
            list.setByIndex(i, answer.Text);
        // The id can be dereferenced here because ResolveLookupValue leaves it unset only for a
        // quit or a removal, and both are handled above.
        keep(i, *answer.Id);
    }
    return true;
}

// One text of the record; `set` takes the confirmed text, `id` the row's id.
bool ResolveText(const QSqlDatabase& database, TEprLookupTable& table, const QString& value,
    const QString& valuedesc, const std::function<void(const QString&)>& set, int32_t& id)
{
    // Removal is not offered, as a single text has no list item to delete. An empty text is looked
    // up like any other and may get a row of its own.
    const TEprLookupAnswer answer = ResolveLookupValue(database, table, value, valuedesc, false);
    if (answer.Quit)
        return false;
    set(answer.Text);
    id = answer.Id.value_or(0);
    return true;
}

} // namespace

bool ResolveLookupValues(TdmEPR& module, TSpirometryRecord& record, TDatabasePeakFlowData& ids)
{
    const QSqlDatabase database = module.EPRDatabase();
    TDemographic& demographic = record.Demographic();

    ids.FAgentIDs.Editable().Clear();
    ids.FAgentConfirmedIDs.Editable().Clear();
    TTarvoAgentList& agents = demographic.Agents();
    // The same backward walk as ResolveList, written out because the items are agent objects with
    // a confirmed flag and not plain texts.
    for (int i = agents.Count() - 1; i >= 0; --i) {
        TTarvoAgent& agent = agents.getAgent(i)->EditableItem();
        const TEprLookupAnswer answer = ResolveLookupValue(
            database, module.dsAgentsConstrain, agent.Agent(), QStringLiteral("agent"), true);
        if (answer.Quit)
            return false;
        if (answer.Removed) {
            agents.Delete(i);
            continue;
        }
        agent.SetAgent(answer.Text);
        // Id and flag are added together and a removed agent adds neither, so equal positions
        // belong together. A confirmed agent A followed by an unconfirmed B gives the ids of B, A
        // and the flags 0, 1.
        ids.FAgentIDs.Editable().Add(*answer.Id);
        ids.FAgentConfirmedIDs.Editable().Add(agent.Confirmed() ? 1 : 0);
    }

    ids.FJobIDs.Editable().Clear();
    ids.FJobExposedIDs.Editable().Clear();
    TVaskStringList& jobs = demographic.Jobs();
    // The exposed flag is read inside the walk, while i is still the job's index; a later deletion
    // further down the list would shift it.
    if (!ResolveList(database, module.dsJobsConstrain, jobs, QStringLiteral("job"), [&](int i, int32_t id) {
            ids.FJobIDs.Editable().Add(id);
            ids.FJobExposedIDs.Editable().Add(jobs.getBoolObject(i) ? 1 : 0);
        }))
        return false;

    ids.FTreatmentIDs.Editable().Clear();
    if (!ResolveList(database, module.dsTreatmentsConstrain, demographic.Treatments(),
            QStringLiteral("treatment"), [&](int, int32_t id) { ids.FTreatmentIDs.Editable().Add(id); }))
        return false;

    ids.FSetIDs.Editable().Clear();
    if (!ResolveList(database, module.dsDevSetsConstrain, demographic.DevSets(),
            QStringLiteral("development set"), [&](int, int32_t id) { ids.FSetIDs.Editable().Add(id); }))
        return false;

    // The && chain stops at the first quit, so the texts after it are not asked about and their
    // ids keep whatever they held before. True needs all seven to be resolved.
    return ResolveText(
               database, module.dsRace, demographic.RaceString(), QStringLiteral("race"),
               [&](const QString& v) { demographic.SetRaceString(v); }, ids.FRaceID)
        && ResolveText(
            database, module.dsCompany, demographic.Workplace(), QStringLiteral("company"),
            [&](const QString& v) { demographic.SetWorkplace(v); }, ids.FCompanyID)
        && ResolveText(
            database, module.dsConfound, demographic.ConfoundingFactorsString(),
            QStringLiteral("confounding factor"),
            [&](const QString& v) { demographic.SetConfoundingFactorsString(v); }, ids.FConfoundID)
        && ResolveText(
            database, module.dsPosGS, demographic.PosGSReasonString(),
            QStringLiteral("positive gold standard reason"),
            [&](const QString& v) { demographic.SetPosGSReasonString(v); }, ids.FPosGSID)
        && ResolveText(
            database, module.dsNegGS, demographic.NegGSReasonString(),
            QStringLiteral("negative gold standard reason"),
            [&](const QString& v) { demographic.SetNegGSReasonString(v); }, ids.FNegGSID)
        && ResolveText(
            database, module.dsMeter, demographic.MeterTypeName(), QStringLiteral("meter"),
            [&](const QString& v) { demographic.SetMeterTypeString(v); }, ids.FMeterID)
        && ResolveText(
            database, module.dsExposure, demographic.Exposure(), QStringLiteral("exposure level"),
            [&](const QString& v) { demographic.SetExposure(v); }, ids.FExposureLevelID);
}
