// Gathering the data of an EPR request for a new record.
#include "epr/EprDatabaseModule.h"

#include "epr/EprConnection.h"
#include "epr/NewRecordData.h"
#include "foundation/core/Exceptions.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A lookup name that counts: not empty and not "null" in any case.
bool Named(const QString& name)
{
    return !name.isEmpty() && name.compare(QStringLiteral("null"), Qt::CaseInsensitive) != 0;
}

// Compares after lowering the case, so notOne must be given in lower case. Repeats are kept: two
// earlier records with the same reason add it twice.
void AddGoldStandard(QStringList& reasons, const QString& name, const QString& notOne)
{
    const QString reason = name.toLower();
    if (!reason.isEmpty() && reason != QStringLiteral("unknown") && reason != notOne
        && reason != QStringLiteral("null"))
        reasons.append(reason);
}

// Binds the value instead of writing it into the statement. Forward-only is set before the query
// runs, as Qt requires, so callers can only step through the rows with next(); the result stands
// before its first row.
QSqlQuery Run(const QSqlDatabase& database, const QString& statement, const QVariant& value)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    PrepareQuery(query, statement);
    query.addBindValue(value);
    ExecQuery(query);
    return query;
}

// Guards the cast of a number read from the database: -1 or EnumCount<E> itself gives the
// fallback, 0 to EnumCount<E> - 1 gives the enumerator.
template <class E> E InRange(int32_t value, E fallback)
{
    return value >= 0 && value < EnumCount<E> ? E(value) : fallback;
}

} // namespace

// The order of the steps matters: the earlier records yield lastRecordId, which the treatments and
// sets are looked up by, and the meter, sex and race can be converted only once their texts have
// been gathered.
void TdmEPR::getRecordData(TNewRecordData& data, int32_t recordid, const QString& pid)
{
    data.PID = pid;
    data.RecordID = recordid;

    QSqlQuery request = Run(EPRDatabase(),
        QStringLiteral("SELECT m.firstname, m.surname, m.startdate, m.relativepath, m.filename, mt.name "
                       "FROM tblMain m LEFT JOIN tblMeters mt ON mt.id = m.meter WHERE m.recordid = ?"),
        recordid);
    // Without a request row these fields keep what data held on entry.
    if (request.next()) {
        data.FirstName1 = request.value(0).toString();
        data.Surname1 = request.value(1).toString();
        data.StartDate = EprDateTimeOf(request.value(2));
        data.RelFilePath = request.value(3).toString();
        data.Filename = request.value(4).toString();
        data.SMeter = request.value(5).toString();
    }

    // The defaults go in before the loop, which overwrites a text only with a name that counts; so
    // "Original" survives when no earlier record names an exposure level.
    data.ExposureLevel = QStringLiteral("Original");
    data.Workplace.clear();
    data.SRace.clear();
    data.Height = 0;
    data.GoldStandards.clear();
    int32_t lastRecordId = -1;
    QSqlQuery earlier = Run(EPRDatabase(),
        QStringLiteral(
            "SELECT m.recordid, m.height, r.name, c.name, e.name, p.name, n.name FROM tblMain m "
            "LEFT JOIN tblRace r ON r.id = m.race LEFT JOIN tblCompanies c ON c.id = m.company "
            "LEFT JOIN tblExposureLevels e ON e.id = m.exposure LEFT JOIN tblPosGS p ON p.id = m.posgs "
            "LEFT JOIN tblNegGS n ON n.id = m.neggs WHERE m.pid = ? AND m.plotted = 1 "
            "ORDER BY m.startdate"),
        pid);
    // Rows come oldest first, so the latest usable name wins: races "A", "null", "B" leave "B",
    // while "A", "null" leave "A". The height is the largest seen instead, and a NULL height reads
    // as 0 and changes nothing.
    while (earlier.next()) {
        data.Height = std::max(data.Height, earlier.value(1).toFloat());
        if (const QString race = earlier.value(2).toString(); Named(race))
            data.SRace = race;
        if (const QString company = earlier.value(3).toString(); Named(company))
            data.Workplace = company;
        if (const QString exposure = earlier.value(4).toString(); Named(exposure))
            data.ExposureLevel = exposure;
        AddGoldStandard(
            data.GoldStandards, earlier.value(5).toString(), QStringLiteral("not a positive gold standard"));
        AddGoldStandard(
            data.GoldStandards, earlier.value(6).toString(), QStringLiteral("not a negative gold standard"));
        // Ends as the id of the plotted record with the latest start date, or stays -1 when there
        // is none.
        lastRecordId = earlier.value(0).toInt();
    }

    data.Jobs.Clear();
    for (const TEprPatientJob& job : Procedures().pf_getPatientJobs(pid)) {
        data.Jobs.Add(job.jobname);
        // The list is sorted, so the job's place is looked up by name after adding. A repeated
        // name finds its existing entry and overwrites the flag.
        data.Jobs.SetIntegerObjects(data.Jobs.IndexOf(job.jobname), job.exposed ? 1 : 0);
    }

    TTarvoAgentList& agents = data.Agents.Editable();
    agents.Clear();
    // Unlike the jobs, the first row of a name wins and later ones are skipped. Result numbers
    // outside their enumerations become tsNotSure and ocrNotDone.
    for (const TEprPatientAgent& agent : Procedures().pf_getPatientAgents(pid))
        if (agents.IndexOfName(agent.agentname) < 0)
            agents.Add(std::make_unique<TTarvoAgentContainer>(agent.agentname, false,
                InRange(agent.igeresult, tsNotSure), InRange(agent.challengeresult, ocrNotDone)));

    data.Treatments.Clear();
    data.Treatments.AddStrings(Procedures().pf_getTreatments(lastRecordId));
    data.Sets.Clear();
    data.Sets.AddStrings(Procedures().pf_getSets(lastRecordId));

    if (const std::optional<TEprHospitalPatient> patient = Procedures().pr_GetPatient(pid)) {
        data.DOB = patient->dob;
        data.FirstName2 = patient->forename1;
        data.Surname2 = patient->surname;
        data.HISSEthnicity = patient->ethnic_group_code;
        data.SGender = patient->sex_code;
    }

    // A meter name that cannot be matched must not end the gathering; omUnknown makes the warnings
    // ask the user, quoting SMeter.
    try {
        data.Meter = StringToMeterType(data.SMeter);
    } catch (const Exception&) {
        data.Meter = omUnknown;
    }
    const QString sex = data.SGender.toLower();
    // Only the single letters count, in either case: "F" gives tsFemale, "female" gives tsUnknown.
    data.Sex = sex == QStringLiteral("m") ? tsMale : sex == QStringLiteral("f") ? tsFemale : tsUnknown;
    data.Race = orUnknown;
    if (!data.SRace.isEmpty()) {
        try {
            data.Race = StringToRace(data.SRace);
        } catch (const Exception&) {
            data.Race = orUnknown;
        }
    }
    // The hospital's ethnic group is only the second source, used when the earlier records gave no
    // race or one that could not be matched.
    if (data.Race == orUnknown && !data.HISSEthnicity.isEmpty())
        data.Race = EthnicGroupToRace(data.HISSEthnicity);
}
