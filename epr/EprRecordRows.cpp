/*
 * Turns the record, its analysis and the looked-up IDs into rows of the EPR database. RecordRow
 * gives the main row, and the child rows for treatments, agents, sets, jobs, opinions and errors
 * hang on its record ID. An insert gets that ID from the main row it adds; an update expects the
 * old children to be deleted first and writes them anew. Scores, lookup IDs and picture names must
 * be ready beforehand, and the caller holds the transaction that makes the several statements one
 * change.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EprConnection.h"
#include "epr/EprDatabaseModule.h"
#include "foundation/core/AccountName.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/NumberConversions.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

#include <QSqlQuery>

namespace {

void RunWithRecordIdAndPid(
    const QSqlDatabase& database, const QString& statement, int32_t recordid, const QString& pid = QString())
{
    QSqlQuery query(database);
    PrepareQuery(query, statement);
    // Values are bound by position, so the record ID must belong to the statement's first
    // placeholder.
    query.addBindValue(recordid);
    if (!pid.isNull())
        query.addBindValue(pid);
    ExecQuery(query);
}

// The analysis's quality grade as 1 or 0; 0 when the analysis could not grade the record.
int32_t QualityGrade(const TCalculateTarvo2bScore& data)
{
    // Only a missing grade is turned into 0; another exception passes on and ends the write.
    try {
        return data.Quality().Tarvo2Quality() ? 1 : 0;
    } catch (const EQualityNotCalculated&) {
        return 0;
    }
}

} // namespace

// Clears what AddRecordChildren then writes again from memory. Without this a save would give the
// same record a second set of children.
void TdmEPR::DeleteRecordChildren()
{
    const QSqlDatabase database = EPRDatabase();
    const int32_t recordid = FPeakFlowData.FRecordID;
    // A table name cannot be a bound value, so it is put into the text; the names come from this
    // fixed list alone.
    for (const char* table : {"tblAgents", "tblTreatments", "tblSets", "tblJobs", "tblOpinions"})
        RunWithRecordIdAndPid(database,
            QStringLiteral("DELETE FROM %1 WHERE recordid = ?").arg(QLatin1String(table)), recordid);
    // Errors without the deleteonsave mark stay, which keeps the notes of earlier repairs.
    RunWithRecordIdAndPid(
        database, QStringLiteral("DELETE FROM tblErrors WHERE recordid = ? AND deleteonsave = 1"), recordid);
    // Combined errors go from every record with this patient ID, not just from the one being
    // saved, hence the search through tblMain.
    QSqlQuery combined(database);
    PrepareQuery(combined,
        QStringLiteral("DELETE FROM tblErrors WHERE deleteonsave = 1 AND combined = 1 AND recordid IN "
                       "(SELECT recordid FROM tblMain WHERE pid = ?)"));
    combined.addBindValue(FRecord->Locked().Demographic().ID());
    ExecQuery(combined);
}

// Needs FRecordData, the IDs set while resolving the lookup values and the names left by
// SaveReportPictures. Called before the pictures are saved, it would give empty picture names.
TEprPeakFlowRecordRow TdmEPR::RecordRow() const
{
    const TSpirometryRecordReadOnly& record = FRecord->Locked();
    const TDemographicReadOnly& demographic = record.Demographic();
    const TCalculateTarvo2bScore& data = *FRecordData;
    TEprPeakFlowRecordRow row;
    row.pid = demographic.ID();
    row.firstname = demographic.FirstName();
    row.surname = demographic.FamilyName();
    row.race = FPeakFlowData.FRaceID;
    row.height = demographic.Height();
    row.visittype = 1;
    row.relativepath = FRelativePath;
    // The stub has no extension; CheckExistingRecord later compares the stored name with the stub
    // of the record's file.
    row.filename = FFileStub;
    // The digits of the stub as a number: PF12 gives 12, a stub without digits gives 0.
    row.ifilename = StrToInt(FIFileStub);
    row.usernamemodified = GetCurrentAccountName();
    // TEprRecordSearch finds only rows with plotted = 1, so without this the record would not show
    // up in a search.
    row.plotted = 1;
    row.plotdate = Now();
    row.quality = QualityGrade(data);
    row.company = FPeakFlowData.FCompanyID;
    row.posgs = FPeakFlowData.FPosGSID;
    row.neggs = FPeakFlowData.FNegGSID;
    row.meter = FPeakFlowData.FMeterID;
    row.confound = FPeakFlowData.FConfoundID;
    row.exposure = FPeakFlowData.FExposureLevelID;
    row.startdate = FRecord->StartDate();
    row.enddate = FRecord->EndDate();
    row.tarvo2b = data.Quillance2();
    row.tarvo2bdesc = QStringLiteral("Tarvo 2b score, all complexes");
    row.narelabs = data.NarelWR();
    row.narelpcnt = data.NarelPredicted();
    row.nareldesc = QStringLiteral("Narel score on interpreted data");
    row.hourly = data.AverageHour().WorkRestAreas().TotalArea();
    row.hourlydesc =
        QStringLiteral("Area difference (L/Min) between average work and rest graphs by time of day");
    // The search AwaitingOpinion selects the rows that have 0 here.
    row.hasopinion = record.Opinions().Count() > 0 ? 1 : 0;
    row.interpretation = data.Interpreter().Interpretation().Description();
    // Puts the stub before the suffix, so PF12 and daily.emf give PF12daily.emf. An empty suffix
    // means that no picture was saved, and gives a null string instead of the bare stub.
    const auto picture = [this](
                             const QString& name) { return name.isEmpty() ? QString() : FFileStub + name; };
    row.dailypic = picture(FDailyfn);
    row.hourlypic = picture(FHourlyfn);
    row.hourlyfwpic = picture(FHourlyFWfn);
    row.shifttrendspic = picture(FShiftsfn);
    row.conclusionspic = picture(FConclusionsfn);
    // Still 0 during an add, as PrepareRecord left it; the database gives the number only when the
    // row is inserted.
    row.recordid = FPeakFlowData.FRecordID;
    row.nonhospitalrecord = FHospitalPid ? 0 : 1;
    return row;
}

void TdmEPR::AddRecordChildren()
{
    IEprProcedures& procedures = Procedures();
    const int32_t recordid = FPeakFlowData.FRecordID;
    const TIntegerListReadOnly& treatments = FPeakFlowData.FTreatmentIDs.Locked();
    for (int i = 0; i < treatments.Count(); ++i)
        procedures.pf_AddTreatment(recordid, treatments.getInteger(i));
    const TIntegerListReadOnly& agents = FPeakFlowData.FAgentIDs.Locked();
    // Runs parallel to the agents: entry i of both lists belongs together, so this list must be at
    // least as long as the other.
    const TIntegerListReadOnly& confirmed = FPeakFlowData.FAgentConfirmedIDs.Locked();
    for (int i = 0; i < agents.Count(); ++i)
        procedures.pf_AddAgent(recordid, agents.getInteger(i), confirmed.getInteger(i));
    const TIntegerListReadOnly& sets = FPeakFlowData.FSetIDs.Locked();
    for (int i = 0; i < sets.Count(); ++i)
        procedures.pf_AddDevSet(recordid, sets.getInteger(i));
    const TIntegerListReadOnly& jobs = FPeakFlowData.FJobIDs.Locked();
    // Paired with the jobs by index in the same way.
    const TIntegerListReadOnly& exposed = FPeakFlowData.FJobExposedIDs.Locked();
    for (int i = 0; i < jobs.Count(); ++i)
        procedures.pf_AddJob(recordid, jobs.getInteger(i), exposed.getInteger(i));
    const TTarvoOpinionListReadOnly& opinions = FRecord->Locked().Opinions();
    for (int i = 0; i < opinions.Count(); ++i) {
        const TTarvoOpinionReadOnly& opinion = opinions.getOpinionReadOnly(i);
        procedures.pf_AddOpinion(
            recordid, opinion.Opinion(), opinion.ExpertScoreDescription(), opinion.UserName(), opinion.DT());
    }
    // These are the lines of the current operation, since PrepareRecord empties the list. Each is
    // stored with its flags, which decide whether the next save removes it.
    for (int i = 0; i < FFeedback.Count(); ++i) {
        const TDatabaseError& error = *FFeedback.getByIndex(i);
        procedures.pf_AddError(recordid, error.error, Now(), error.deleteonsave, error.combined);
    }
}

void TdmEPR::InsertRecordRows(bool copyinnotes, bool stored)
{
    Procedures().pf_setCombinedPic(
        FRecord->Locked().Demographic().ID(), !FCombinedOK, FRelativePath + FPatientID + FCombinedfn);
    TEprPeakFlowRecordRow row = RecordRow();
    row.copyinnotes = copyinnotes ? 1 : 0;
    row.stored = stored ? 1 : 0;
    // The children are linked through this number, so it has to be taken before AddRecordChildren
    // runs.
    FPeakFlowData.FRecordID = Procedures().pf_AddPeakFlowRecord(row);
    AddRecordChildren();
}

// Call DeleteRecordChildren first. The row's copyinnotes and stored keep their defaults here, as
// only an insert sets them.
void TdmEPR::UpdateRecordRows()
{
    Procedures().pf_setCombinedPic(
        FRecord->Locked().Demographic().ID(), !FCombinedOK, FRelativePath + FPatientID + FCombinedfn);
    Procedures().pf_upatePeakFlowRecord(RecordRow());
    AddRecordChildren();
}
