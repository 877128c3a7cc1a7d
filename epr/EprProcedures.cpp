/*
 * Wraps each stored procedure in one method: build a TProcedureCall with the number of parameters,
 * stream the values in, run it, and read the result by column name. Binding goes by position
 * alone, so the count and the order of the values must match the procedure. pr_GetPatient runs on
 * the hospital index's connection, the others on the EPR's. A single row that is missing comes
 * back as none, and a missing list as an empty one.
 */
#include "epr/EprProcedures.h"

#include "epr/EprConnection.h"
#include "foundation/core/DateTimeConversions.h"

#include <QSqlQuery>

#include <utility>

namespace {

// A text as bound: never null, so an empty text reaches the procedure as "".
QVariant Text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// One call of a procedure through the ODBC call escape.
class TProcedureCall
{
public:
    TProcedureCall(const QSqlDatabase& database, const QString& name, int parameters)
        : FQuery(database)
    {
        QStringList marks;
        for (int i = 0; i < parameters; ++i)
            marks.append(QStringLiteral("?"));
        // For pf_AddAgent with 3 parameters the text becomes "{CALL pf_AddAgent(?, ?, ?)}". The
        // number must equal the count of values bound afterwards.
        PrepareQuery(FQuery,
            QStringLiteral("{CALL ") + name + QLatin1Char('(') + marks.join(QStringLiteral(", "))
                + QStringLiteral(")}"));
    }

    // Each value takes the next free position, and returning the call itself lets the values be
    // chained.
    TProcedureCall& operator<<(const QVariant& value)
    {
        FQuery.addBindValue(value);
        return *this;
    }

    // The reference points into this object, so the call must live as long as its rows are being
    // read.
    QSqlQuery& Run()
    {
        ExecQuery(FQuery);
        return FQuery;
    }

    QSqlQuery& Query() { return FQuery; }

private:
    QSqlQuery FQuery;
};

QString TextOf(const QSqlQuery& query, const char* column)
{
    return query.value(QString::fromLatin1(column)).toString();
}

int32_t IntegerOf(const QSqlQuery& query, const char* column)
{
    // NULL and text that is not a number both read as 0.
    return query.value(QString::fromLatin1(column)).toInt();
}

// Reads the query through to its end, so it can be used once per run.
QStringList Column(QSqlQuery& query, const char* column)
{
    QStringList values;
    while (query.next())
        values.append(TextOf(query, column));
    return values;
}

// The values the add and the update procedures share: the head up to the
// relative path and the body from the quality on; the add takes its own
// values around the user name between them.
void BindRecordHead(TProcedureCall& call, const TEprPeakFlowRecordRow& row)
{
    // Seven values, positions 0 to 6. Both procedures rely on this order.
    call << Text(row.pid) << Text(row.firstname) << Text(row.surname) << row.race << row.height
         << row.visittype << Text(row.relativepath);
}

void BindRecordBody(TProcedureCall& call, const TEprPeakFlowRecordRow& row)
{
    // Twenty-four values. Adding or moving one here changes both procedures and shifts the fixed
    // position of the record id in pf_AddPeakFlowRecord.
    call << row.quality << row.company << row.posgs << row.neggs << row.meter << row.confound << row.exposure
         << EprDateTimeValue(row.startdate) << EprDateTimeValue(row.enddate) << row.tarvo2b
         << Text(row.tarvo2bdesc) << row.narelabs << row.narelpcnt << Text(row.nareldesc) << row.hourly
         << Text(row.hourlydesc) << row.hasopinion << Text(row.interpretation) << Text(row.dailypic)
         << Text(row.hourlypic) << Text(row.hourlyfwpic) << Text(row.shifttrendspic)
         << Text(row.conclusionspic) << Text(row.datasheetpic);
}

} // namespace

QVariant EprDateTimeValue(TDateTime value)
{
    return DateTimeToQDateTime(value, Qt::UTC);
}

TDateTime EprDateTimeOf(const QVariant& value)
{
    // A null has no valid date-time to convert, so it is answered before the conversion.
    if (value.isNull())
        return 0;
    return QDateTimeToDateTime(value.toDateTime());
}

// The sources are functions and not connections: each call asks for its connection afresh, so none
// is held between calls.
TEprCallProcedures::TEprCallProcedures(TDatabaseSource epr, TDatabaseSource demographic)
    : FEpr(std::move(epr))
    , FDemographic(std::move(demographic))
{ }

std::optional<TEprHospitalPatient> TEprCallProcedures::pr_GetPatient(const QString& Patient_ID)
{
    TProcedureCall call(FDemographic(), QStringLiteral("pr_GetPatient"), 1);
    call << Text(Patient_ID);
    QSqlQuery& query = call.Run();
    if (!query.next())
        return std::nullopt;
    // The texts are copied out of the row before the call, and the query with it, is destroyed on
    // return.
    return TEprHospitalPatient{EprDateTimeOf(query.value(QStringLiteral("dob"))), TextOf(query, "forename1"),
        TextOf(query, "surname"), TextOf(query, "ethnic_group_code"), TextOf(query, "sex_code")};
}

// Runs on the EPR's connection, unlike pr_GetPatient, although both answer names from the hospital
// index.
std::optional<TEprPidCheckName> TEprCallProcedures::pf_GetPidCheck(const QString& pid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_GetPidCheck"), 1);
    call << Text(pid);
    QSqlQuery& query = call.Run();
    if (!query.next())
        return std::nullopt;
    return TEprPidCheckName{TextOf(query, "forename1"), TextOf(query, "surname")};
}

std::optional<TDatabaseUpdateCheckData> TEprCallProcedures::pf_getRecordCheckData(int32_t recordid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_getRecordCheckData"), 1);
    call << recordid;
    QSqlQuery& query = call.Run();
    if (!query.next())
        return std::nullopt;
    // The fields are filled by position and five of them are texts, so two swapped columns would
    // still compile.
    return TDatabaseUpdateCheckData{TextOf(query, "relativepath"), TextOf(query, "filename"),
        TextOf(query, "firstname"), TextOf(query, "surname"), TextOf(query, "pid"),
        EprDateTimeOf(query.value(QStringLiteral("startdate")))};
}

std::vector<TEprPatientJob> TEprCallProcedures::pf_getPatientJobs(const QString& pid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_getPatientJobs"), 1);
    call << Text(pid);
    QSqlQuery& query = call.Run();
    std::vector<TEprPatientJob> jobs;
    // The exposed column arrives as an integer: any value but 0 counts as exposed, and a NULL
    // counts as not exposed.
    while (query.next())
        jobs.push_back({TextOf(query, "jobname"), IntegerOf(query, "exposed") != 0});
    return jobs;
}

std::vector<TEprPatientAgent> TEprCallProcedures::pf_getPatientAgents(const QString& pid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_getPatientAgents"), 1);
    call << Text(pid);
    QSqlQuery& query = call.Run();
    std::vector<TEprPatientAgent> agents;
    while (query.next())
        agents.push_back(
            {TextOf(query, "agentname"), IntegerOf(query, "challengeresult"), IntegerOf(query, "igeresult")});
    return agents;
}

// Treatments and sets are asked for by record id, while jobs and agents go by the patient's PID.
QStringList TEprCallProcedures::pf_getTreatments(int32_t recordid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_getTreatments"), 1);
    call << recordid;
    return Column(call.Run(), "treatmentname");
}

QStringList TEprCallProcedures::pf_getSets(int32_t recordid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_getSets"), 1);
    call << recordid;
    return Column(call.Run(), "setname");
}

int32_t TEprCallProcedures::pf_AddPeakFlowRecord(const TEprPeakFlowRecordRow& row)
{
    // Counted from 0: the head fills 0 to 6, the file names 7 and 8, the user name 9, the plot
    // values 10 to 13 and the body 14 to 37. That leaves 38 for the record id and 39 for the last
    // flag, 40 in all.
    constexpr int recordIdPosition = 38;
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddPeakFlowRecord"), 40);
    BindRecordHead(call, row);
    call << Text(row.filename) << row.ifilename;
    call << Text(row.usernamemodified);
    call << row.plotted << EprDateTimeValue(row.plotdate) << row.copyinnotes << row.stored;
    BindRecordBody(call, row);
    // Bound as InOut so that the procedure can write the new id into this parameter; it is read
    // back with boundValue, which has to wait until Run has finished.
    call.Query().bindValue(recordIdPosition, row.recordid, QSql::InOut);
    call.Query().bindValue(recordIdPosition + 1, int(row.nonhospitalrecord));
    call.Run();
    return call.Query().boundValue(recordIdPosition).toInt();
}

void TEprCallProcedures::pf_upatePeakFlowRecord(const TEprPeakFlowRecordRow& row)
{
    // 7 head values, the user name, 24 body values and the 2 at the end make 34.
    TProcedureCall call(FEpr(), QStringLiteral("pf_upatePeakFlowRecord"), 34);
    BindRecordHead(call, row);
    call << Text(row.usernamemodified);
    BindRecordBody(call, row);
    // Here the record id is a plain input that selects the row, so row.recordid must be set before
    // the call.
    call << row.recordid << int(row.nonhospitalrecord);
    call.Run();
}

// Like the other adding calls below, it answers nothing: a normal return means success, and a
// failure arrives as an exception.
void TEprCallProcedures::pf_AddTreatment(int32_t recordid, int32_t treatmentid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddTreatment"), 2);
    call << recordid << treatmentid;
    call.Run();
}

void TEprCallProcedures::pf_AddAgent(int32_t recordid, int32_t agentid, int32_t confirmedid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddAgent"), 3);
    call << recordid << agentid << confirmedid;
    call.Run();
}

void TEprCallProcedures::pf_AddDevSet(int32_t recordid, int32_t setid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddDevSet"), 2);
    call << recordid << setid;
    call.Run();
}

void TEprCallProcedures::pf_AddJob(int32_t recordid, int32_t jobid, int32_t exposedid)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddJob"), 3);
    call << recordid << jobid << exposedid;
    call.Run();
}

void TEprCallProcedures::pf_AddOpinion(int32_t recordid, const QString& opinion, const QString& score,
    const QString& username, TDateTime opiniondate)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddOpinion"), 5);
    // Opinion, score and user name are three texts in a row, so a wrong order would be stored
    // without an error.
    call << recordid << Text(opinion) << Text(score) << Text(username) << EprDateTimeValue(opiniondate);
    call.Run();
}

void TEprCallProcedures::pf_AddError(
    int32_t recordid, const QString& error, TDateTime errordate, bool deleteonsave, bool combined)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_AddError"), 5);
    // The two flags are bound as integers, so true reaches the procedure as 1 and false as 0.
    call << recordid << Text(error) << EprDateTimeValue(errordate) << int(deleteonsave) << int(combined);
    call.Run();
}

// Keyed by the patient's PID and not by a record id, as the combined picture covers several
// records. An empty picture text is bound as "" and not as NULL.
void TEprCallProcedures::pf_setCombinedPic(const QString& pid, bool anyerrors, const QString& combinedpic)
{
    TProcedureCall call(FEpr(), QStringLiteral("pf_setCombinedPic"), 3);
    call << Text(pid) << int(anyerrors) << Text(combinedpic);
    call.Run();
}
