#pragma once

#include "epr/DatabaseFeedback.h"
#include "foundation/core/DateTime.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The hospital index's row of a patient.
// The names of a patient in the hospital index, for the name check of a
// record bound for the EPR.
struct TEprPidCheckName
{
    QString forename1;
    QString surname;
};

struct TEprHospitalPatient
{
    TDateTime dob = 0;
    QString forename1;
    QString surname;
    QString ethnic_group_code;
    QString sex_code;
};

// A job of the patient's earlier records.
struct TEprPatientJob
{
    QString jobname;
    bool exposed = false;
};

// An agent of the patient's earlier records.
struct TEprPatientAgent
{
    QString agentname;
    int32_t challengeresult = 0;
    int32_t igeresult = 0;
};

// The values of a record's row, in the order the add procedure takes them.
// The update procedure takes the same without filename, ifilename, plotted,
// plotdate, copyinnotes and stored, and with recordid as an input.
struct TEprPeakFlowRecordRow
{
    QString pid;
    QString firstname;
    QString surname;
    int32_t race = 0;
    double height = 0;
    int32_t visittype = 0;
    QString relativepath;
    QString filename;
    int32_t ifilename = 0;
    QString usernamemodified;
    int32_t plotted = 0;
    TDateTime plotdate = 0;
    int32_t copyinnotes = 0;
    int32_t stored = 0;
    int32_t quality = 0;
    int32_t company = 0;
    int32_t posgs = 0;
    int32_t neggs = 0;
    int32_t meter = 0;
    int32_t confound = 0;
    int32_t exposure = 0;
    TDateTime startdate = 0;
    TDateTime enddate = 0;
    double tarvo2b = 0;
    QString tarvo2bdesc;
    double narelabs = 0;
    double narelpcnt = 0;
    QString nareldesc;
    double hourly = 0;
    QString hourlydesc;
    int32_t hasopinion = 0;
    QString interpretation;
    QString dailypic;
    QString hourlypic;
    QString hourlyfwpic;
    QString shifttrendspic;
    QString conclusionspic;
    QString datasheetpic;
    int32_t recordid = 0;
    int16_t nonhospitalrecord = 0;
};

// The stored procedures the EPR link calls, one operation each, parameters
// in the procedures' order. Failures raise EDatabaseError.
class IEprProcedures
{
public:
    virtual ~IEprProcedures() = default;

    // On the hospital index: the patient's row; none when it has none.
    virtual std::optional<TEprHospitalPatient> pr_GetPatient(const QString& Patient_ID) = 0;
    // The names the hospital index holds for the PID; none when it does not know it.
    virtual std::optional<TEprPidCheckName> pf_GetPidCheck(const QString& pid) = 0;
    // The row of the record; none when the id is unknown.
    virtual std::optional<TDatabaseUpdateCheckData> pf_getRecordCheckData(int32_t recordid) = 0;
    virtual std::vector<TEprPatientJob> pf_getPatientJobs(const QString& pid) = 0;
    virtual std::vector<TEprPatientAgent> pf_getPatientAgents(const QString& pid) = 0;
    virtual QStringList pf_getTreatments(int32_t recordid) = 0;
    virtual QStringList pf_getSets(int32_t recordid) = 0;
    // Inserts the row and answers the new record id.
    virtual int32_t pf_AddPeakFlowRecord(const TEprPeakFlowRecordRow& row) = 0;
    // Rewrites the row of row.recordid.
    virtual void pf_upatePeakFlowRecord(const TEprPeakFlowRecordRow& row) = 0;
    virtual void pf_AddTreatment(int32_t recordid, int32_t treatmentid) = 0;
    virtual void pf_AddAgent(int32_t recordid, int32_t agentid, int32_t confirmedid) = 0;
    virtual void pf_AddDevSet(int32_t recordid, int32_t setid) = 0;
    virtual void pf_AddJob(int32_t recordid, int32_t jobid, int32_t exposedid) = 0;
    virtual void pf_AddOpinion(int32_t recordid, const QString& opinion, const QString& score,
        const QString& username, TDateTime opiniondate) = 0;
    virtual void pf_AddError(
        int32_t recordid, const QString& error, TDateTime errordate, bool deleteonsave, bool combined) = 0;
    virtual void pf_setCombinedPic(const QString& pid, bool anyerrors, const QString& combinedpic) = 0;
};

// The procedures through the ODBC call escape "{CALL name(?, ...)}", every
// value bound, result rows read by column name. Names are written unquoted.
class TEprCallProcedures : public IEprProcedures
{
public:
    using TDatabaseSource = std::function<QSqlDatabase()>;
    // epr: the EPR's connection; demographic: the hospital index's.
    TEprCallProcedures(TDatabaseSource epr, TDatabaseSource demographic);

    std::optional<TEprHospitalPatient> pr_GetPatient(const QString& Patient_ID) override;
    std::optional<TEprPidCheckName> pf_GetPidCheck(const QString& pid) override;
    std::optional<TDatabaseUpdateCheckData> pf_getRecordCheckData(int32_t recordid) override;
    std::vector<TEprPatientJob> pf_getPatientJobs(const QString& pid) override;
    std::vector<TEprPatientAgent> pf_getPatientAgents(const QString& pid) override;
    QStringList pf_getTreatments(int32_t recordid) override;
    QStringList pf_getSets(int32_t recordid) override;
    int32_t pf_AddPeakFlowRecord(const TEprPeakFlowRecordRow& row) override;
    void pf_upatePeakFlowRecord(const TEprPeakFlowRecordRow& row) override;
    void pf_AddTreatment(int32_t recordid, int32_t treatmentid) override;
    void pf_AddAgent(int32_t recordid, int32_t agentid, int32_t confirmedid) override;
    void pf_AddDevSet(int32_t recordid, int32_t setid) override;
    void pf_AddJob(int32_t recordid, int32_t jobid, int32_t exposedid) override;
    void pf_AddOpinion(int32_t recordid, const QString& opinion, const QString& score,
        const QString& username, TDateTime opiniondate) override;
    void pf_AddError(int32_t recordid, const QString& error, TDateTime errordate, bool deleteonsave,
        bool combined) override;
    void pf_setCombinedPic(const QString& pid, bool anyerrors, const QString& combinedpic) override;

private:
    TDatabaseSource FEpr;
    TDatabaseSource FDemographic;
};

// A date-time as it is bound to a statement: the local clock values in a
// QDateTime of Qt::UTC, so no change of daylight-saving time moves it.
QVariant EprDateTimeValue(TDateTime value);
// A date-time read from a result; 0 for a null.
TDateTime EprDateTimeOf(const QVariant& value);
