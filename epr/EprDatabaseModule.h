#pragma once

#include "analysis/CombineAndSplitRecords.h"
#include "epr/DatabaseFeedback.h"
#include "epr/EprConnection.h"
#include "epr/EprLookupTables.h"
#include "epr/EprProcedures.h"
#include "foundation/core/TObject.h"
#include "foundation/core/UserMessageSuppress.h"
#include "record/SpirometryRecordList.h"

#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PlatformStringList;
class TCalculateTarvo2bScore;
class TEprFileUndo;
class TNewRecordData;
class TSpirometryRecordContainer;

// Settings of the EPR logins under "Options\EPR" (names only; the passwords
// are the secrets EPRPasswordSecret and DemographicPasswordSecret of the
// secret store, read at connect time and never kept).
inline constexpr const char* EPRSettingsPath = "Options\\EPR";
inline constexpr const char* EPRLoginNameSetting = "EPRLoginName";
inline constexpr const char* DemographicLoginNameSetting = "DemographicLoginName";
inline constexpr const char* EPRPasswordSecret = "EPRPassword";
inline constexpr const char* DemographicPasswordSecret = "DemographicPassword";

// The one module that talks to the EPR database ("peakflow") and the
// hospital index ("Demographics"): the two connections, the eleven lookup
// tables and the configuration held in memory, the stored procedures and the
// per-operation state of the writing operations.
//
// Users take the program's module with CreateForm and hand it back with
// FreeForm (best through TEprModuleLease), so the connections opened at
// start-up stay open for later uses. Main thread only; database failures
// raise EDatabaseError.
class TdmEPR : public TObject
{
public:
    TdmEPR();
    ~TdmEPR() override;
    TdmEPR(const TdmEPR&) = delete;
    TdmEPR& operator=(const TdmEPR&) = delete;

    // The program's module, made on first use and kept until the application
    // ends; uses may nest.
    static TdmEPR* CreateForm();
    // Hands the module back; it keeps its connections for the next user.
    void FreeForm() { }

    // Close the connection and give it this configured connection string.
    void SetEPRConnectionString(const QString& connectionString);
    void SetDemographicConnectionString(const QString& connectionString);
    // Connects to the EPR with its login and reads the lookup tables in the
    // order agents, negative and positive gold standards between, ... (see
    // AllLookupTables) and then the configuration.
    void OpenAllEPR();
    // Disconnects the EPR and opens it again, so that the lookup tables in
    // memory are those of the database (and rows added by a rolled-back
    // transaction are gone from them).
    void ReopenEPR();
    // Connects to the hospital index with its login.
    void OpenAllDemographic();
    // The configuration value of that name (ignoring case); empty when the
    // EPR holds none.
    QString getConfigVar(const QString& id) const;
    // Empties the list and adds every development set name, in order ignoring case.
    void listDevSets(PlatformStringList& list);
    // Whether a record row has exactly that file name.
    bool fileInDatabase(const QString& filestub);
    // Whether the hospital index knows the PID.
    bool HospitalPidCheck(const QString& pid);
    // The hospital index's first name and surname of the PID; none when it does not know it.
    std::optional<TEprPidCheckName> HospitalPidNames(const QString& pid);
    // Fills data for the request row of recordid and the patient pid: the
    // request row with its meter's name, the patient's earlier plotted
    // records in order of start date, their jobs and agents, the treatments
    // and development sets of the latest of them, and the hospital index's
    // row; meter, sex and race are read from their texts (unknown when they
    // do not read).
    void getRecordData(TNewRecordData& data, int32_t recordid, const QString& pid);

    // Moves an open record that is not yet in the EPR into the EPR's folder
    // tree and inserts its rows: the patient ID repaired and checked with the
    // hospital index, the old database's leftovers cleaned up, the scores
    // calculated, the patient's earlier records combined for the combined
    // graph, the feedback confirmed by the user, the lookup values resolved
    // (first transaction), then the pictures and the record file written and
    // the rows inserted (second transaction); the file the record came from
    // is deleted at the end. False when the user declined or quit, with
    // nothing written. Refusals raise EEPR, database faults EDatabaseError.
    // When the record file is not written (EEPR) or the second transaction
    // fails (rolled back), the files this add made are deleted, a file it
    // wrote over (the patient's combined picture) is put back byte for byte,
    // the record takes back its file name and mark and the file it came from
    // stays; then the error goes on. The lookup rows of the first
    // transaction stay.
    bool AddHistoricalRecordToDatabase(TSpirometryRecordContainer& p);
    // Rewrites the rows, pictures and file of a record that is in the EPR
    // (its EPRRecordID); the user confirms the feedback through the
    // yes/no/cancel-all question. False when the user declined or quit. The
    // record file is written first: when it is not written (EEPR) or the
    // second transaction fails, no row changes and every file the save wrote
    // is put back as it was, the record keeping its changes and still to be
    // saved; then the error goes on.
    bool SaveRecordInDatabase(TSpirometryRecordContainer& p);

    // The lookup table of that table name ignoring case; none for a name
    // that is not one of the eleven.
    TEprLookupTable* LookupTable(const QString& table);
    // The eleven lookup tables in the order OpenAllEPR reads them.
    const std::vector<TEprLookupTable*>& AllLookupTables() const { return FLookupTables; }

    QSqlDatabase EPRDatabase() const { return cEPR.Database(); }
    QSqlDatabase DemographicDatabase() const { return cDemographic.Database(); }
    // The query shared by the module and the dialogs, on the EPR connection.
    QSqlQuery& qTemp();
    IEprProcedures& Procedures() { return *FProcedures; }

    TEprLookupTable dsAgentsConstrain{QStringLiteral("tblAgentsConstrain")};
    TEprLookupTable dsNegGS{QStringLiteral("tblNegGS")};
    TEprLookupTable dsConfound{QStringLiteral("tblConfound")};
    TEprLookupTable dsPosGS{QStringLiteral("tblPosGS")};
    TEprLookupTable dsTreatmentsConstrain{QStringLiteral("tblTreatmentsConstrain")};
    TEprLookupTable dsDevSetsConstrain{QStringLiteral("tblSetsConstrain")};
    TEprLookupTable dsCompany{QStringLiteral("tblCompanies")};
    TEprLookupTable dsExposure{QStringLiteral("tblExposureLevels")};
    TEprLookupTable dsMeter{QStringLiteral("tblMeters")};
    TEprLookupTable dsRace{QStringLiteral("tblRace")};
    TEprLookupTable dsJobsConstrain{QStringLiteral("tblJobsConstrain")};
    TEprConfiguration dsConfiguration;

private:
    TEprConnection cEPR{QStringLiteral("epr")};
    TEprConnection cDemographic{QStringLiteral("demographic")};
    std::unique_ptr<QSqlQuery> FqTemp;
    std::unique_ptr<IEprProcedures> FProcedures;
    std::vector<TEprLookupTable*> FLookupTables;

protected:
    // The steps of the writing operations (EprRecordWriting.cpp and beside it).
    // Remembers the record, its file stub and its digits and its patient ID; empties the feedback.
    void PrepareRecord(TSpirometryRecordContainer& p);
    // Frees the analysis and the gathered records, as every writing operation does on every path.
    void FreeOperationState();
    // The EPR root path as configured, and the record folder under it for file access.
    QString RootPath() const;
    void SetRelativePath(const QString& relativePath);
    // The EPR's row of the record (FPeakFlowData.FRecordID) must exist and
    // carry the record's file stub; a record in another folder is moved to
    // the row's folder with a showstopper message.
    void CheckExistingRecord();
    // The analysis of the record under its own settings, kept in FRecordData.
    void CalculateScores();
    // Gathers the record and the patient's earlier plotted records that do
    // not overlap it into FAllRecords and combines them.
    void CombinePatientRecords();
    // CombinePatientRecords for a hospital PID, a failure told in the
    // feedback; answers whether the combined picture is due.
    bool CombineForCombinedPicture();
    // The first transaction: the lookup pass, committed when the user went
    // through it; false (rolled back) when the user quit.
    bool ResolveLookupValuesInTransaction();
    // Deletes the record's child rows and its feedback rows marked for
    // deletion, with the patient's combined ones.
    void DeleteRecordChildren();
    // The record's rows: the combined picture, the record row (inserted, or
    // rewritten), its treatments, agents, sets, jobs, opinions and feedback.
    void InsertRecordRows(bool copyinnotes, bool stored);
    void UpdateRecordRows();
    // The record row's values as the add procedure takes them.
    TEprPeakFlowRecordRow RecordRow() const;
    void AddRecordChildren();
    // The record file and the pictures, then the second transaction: the
    // record's rows inserted (adding) or rewritten. Unless the rows commit,
    // every file written is put back as it was (a new one removed).
    void WriteFilesAndRows(bool combinedPictureDue, bool adding);
    // Creates the record folder with its parents; EEPR when that fails.
    void ForceFilesPath() const;
    // The writers of the record folder; each keeps in undo the files it is
    // about to write. The record as FFileStub + ".KXF" in its folder; EEPR
    // when the file is not written (an overwrite declined).
    void SaveRecordFile(TEprFileUndo& undo);
    // The five pages of the screen report of the record, and the daily page
    // of the combined record, as pictures in the record folder.
    void SaveReportPictures(TEprFileUndo& undo);
    void SaveCombinedPicture(TEprFileUndo& undo);
    // Whether any file the add would write (or its old ".gif" form) exists, in any letter case.
    bool TargetFilesExist() const;

    // State of the current writing operation, overwritten by each operation.
    TDatabaseErrorList FFeedback;
    TDatabasePeakFlowData FPeakFlowData;
    // The patient's records gathered for the combined graph.
    TSpirometryRecordListContainer FAllRecords;
    TProcessMessageSupress FCombineMessages;
    TCombineAndSplitRecords FCombinedRecords{&FCombineMessages};
    // The record being written (not owned) and its analysis, made and freed by each operation.
    TSpirometryRecordContainer* FRecord = nullptr;
    std::unique_ptr<TCalculateTarvo2bScore> FRecordData;
    QString FFileStub;
    QString FIFileStub;
    QString FPatientID;
    QString FRelativePath;
    QString FFilesPath;
    bool FHospitalPid = false;
    bool FCombinedOK = false;
    QString FDailyfn;
    QString FHourlyfn;
    QString FHourlyFWfn;
    QString FShiftsfn;
    QString FConclusionsfn;
    QString FCombinedfn;
};

// Frees the program's module and closes its connections; the next
// CreateForm makes a new one. The application's end does it; a program whose
// application object outlives main (a static one) calls it before main ends.
void FreeEprModule();

// Borrows the program's module for the life of the scope.
class TEprModuleLease
{
public:
    TEprModuleLease()
        : FModule(TdmEPR::CreateForm())
    { }
    ~TEprModuleLease() { FModule->FreeForm(); }
    TEprModuleLease(const TEprModuleLease&) = delete;
    TEprModuleLease& operator=(const TEprModuleLease&) = delete;

    TdmEPR& operator*() const { return *FModule; }
    TdmEPR* operator->() const { return FModule; }

private:
    TdmEPR* FModule;
};
