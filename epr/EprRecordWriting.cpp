/*
 * Runs the two operations that bring a record into the EPR: adding a record file and saving a
 * record that is already there. Both set up the module's shared fields, check and repair the
 * record, compute scores, ask the user about the feedback, resolve lookup values and then write
 * files and rows. A result of false means the operation was given up, while a failure is an
 * exception. When writing fails, the files, the rows and the record's own settings go back to what
 * they were. The fields hold one operation at a time.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprExceptions.h"
#include "epr/EprFileUndo.h"
#include "epr/EprFolders.h"
#include "epr/EprLookupResolution.h"
#include "epr/EprRecordPreparation.h"
#include "epr/EprWriteQuestions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/Finally.h"
#include "foundation/core/NumberConversions.h"
#include "record/SpirometryRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ConfirmContinue = QStringLiteral("\r\nDo you wish to continue?");

// What writing the files changes on the record (an add also its mark and
// folder), put back when the operation fails after that.
struct TRecordBeforeWrite
{
    explicit TRecordBeforeWrite(const TSpirometryRecordReadOnly& record)
        : Filename(record.Filename())
        , InEPRDatabase(record.Demographic().InEPRDatabase())
        , Modified(record.Modified())
        , CheckOverwrite(record.CheckOverwrite())
        , AddToMRU(record.AddToMRU())
    { }

    void Restore(TSpirometryRecord& record) const
    {
        record.Demographic().SetInEPRDatabase(InEPRDatabase);
        record.SetFilename(Filename);
        // Put back after the mark and the filename, so whatever those two setters do to the
        // modified state is overwritten.
        record.SetModified(Modified);
        record.SetCheckOverwrite(CheckOverwrite);
        record.SetAddToMRU(AddToMRU);
    }

    QString Filename;
    bool InEPRDatabase;
    bool Modified;
    bool CheckOverwrite;
    bool AddToMRU;
};

} // namespace

// Called through TFinally on every way out of an operation, be it success, refusal or exception.
// The feedback and the picture names stay until the next PrepareRecord.
void TdmEPR::FreeOperationState()
{
    FRecordData.reset();
    FAllRecords.Editable().Clear();
}

// Starts the shared fields afresh; a picture name left from an earlier record would otherwise end
// up in this one's row. The container is only pointed to, so it must live as long as the
// operation. The patient ID is taken as it stands, before a repair.
void TdmEPR::PrepareRecord(TSpirometryRecordContainer& p)
{
    FFeedback.Clear();
    FRecord = &p;
    FFileStub = ExtractBareFileName(p.Locked().Filename());
    FIFileStub = FileStubDigits(FFileStub);
    FPatientID = p.Locked().Demographic().ID();
    FPeakFlowData.FRecordID = 0;
    FRelativePath.clear();
    FFilesPath.clear();
    FHospitalPid = false;
    FCombinedOK = false;
    for (QString* name : {&FDailyfn, &FHourlyfn, &FHourlyFWfn, &FShiftsfn, &FConclusionsfn, &FCombinedfn})
        name->clear();
}

QString TdmEPR::RootPath() const
{
    return getConfigVar(QStringLiteral("rootpath"));
}

// Sets both paths together so that they cannot disagree: the row stores the relative one, the
// files are written under the full one.
void TdmEPR::SetRelativePath(const QString& relativePath)
{
    FRelativePath = relativePath;
    FFilesPath = EprFilesPath(RootPath(), relativePath);
}

// Needs FRecordID and FFileStub. The folder comes from the database row and not from the patient
// ID, so a record keeps its folder even when its ID is repaired afterwards.
void TdmEPR::CheckExistingRecord()
{
    const std::optional<TDatabaseUpdateCheckData> row =
        Procedures().pf_getRecordCheckData(FPeakFlowData.FRecordID);
    if (!row)
        throw EEPR(QStringLiteral("This record (number ") + IntToStr(FPeakFlowData.FRecordID)
            + QStringLiteral(
                ") does not exist in the database. This is a serious problem. Please contact someone "
                "helpful, such as Vask."));
    if (row->Filename != FFileStub)
        throw EEPR(QStringLiteral("Filename (") + FFileStub + QStringLiteral(") does not match EPR (")
            + row->Filename + QStringLiteral(")."));
    SetRelativePath(row->RelativePath);
    TSpirometryRecord& record = FRecord->Editable();
    // cleanPath drops a trailing separator, so one slash is added to give the form FFilesPath has.
    // The comparison heeds letter case.
    const QString folder = QDir::cleanPath(QFileInfo(NativeFileName(record.Filename())).path()) + u'/';
    if (folder != FFilesPath) {
        FFeedback.Add(
            QStringLiteral("This file is set to be saved in the wrong location. This has been updated to: ")
                + EprRootWithSeparator(RootPath()) + row->RelativePath,
            false, false, true);
        record.SetFilename(QDir::toNativeSeparators(FFilesPath) + ExtractFileNamePart(record.Filename()));
    }
}

// This transaction is separate from the one for the record's rows, so lookup rows committed here
// stay even when writing the files fails later.
bool TdmEPR::ResolveLookupValuesInTransaction()
{
    {
        // Lives in its own block so that on a false result it is rolled back before ReopenEPR
        // runs.
        TEprTransaction transaction(EPRDatabase());
        if (ResolveLookupValues(*this, FRecord->Editable(), FPeakFlowData)) {
            transaction.Commit();
            return true;
        }
    }
    // The rows the pass added are gone with the transaction; the tables in
    // memory lose them too.
    ReopenEPR();
    return false;
}

bool TdmEPR::AddHistoricalRecordToDatabase(TSpirometryRecordContainer& p)
{
    const TFinally endOperation([this] { FreeOperationState(); });
    PrepareRecord(p);
    TSpirometryRecord& record = p.Editable();
    // Has to come before the path is set, because the folder is built from the repaired ID, and
    // TargetFilesExist looks in that folder.
    FPatientID = RepairPatientID(record, FFeedback);
    SetRelativePath(EprRelativePath(FPatientID, FFileStub));

    if (record.Demographic().InEPRDatabase())
        throw EEPR(QStringLiteral("This file is marked as already being in the database"));
    if (fileInDatabase(ExtractBareFileName(record.Filename())))
        throw EEPR(QStringLiteral("A record with this filename is already in the database"));
    if (TargetFilesExist())
        throw EEPR(QStringLiteral(
            "Some or all of the files to be saved already exist on the destination. This should not happen "
            "and "
            "means that there is a problem. Please contact someone helpful who can deal with these things."));

    FHospitalPid = CheckPidWithHospital(*this, FPatientID, record, FFeedback);
    RemoveFalseOpinions(record, FFeedback);
    RemoveUnknownSets(record, FFeedback);
    FixHistoricalTreatments(record, FFeedback);
    CalculateScores();
    const bool combinedPictureDue = CombineForCombinedPicture();

    // Without feedback there is no question and the add goes on.
    if (FFeedback.Count() > 0 && !AskEprAddFeedback(FFeedback.Text() + ConfirmContinue))
        return false;

    ReopenEPR();
    if (!ResolveLookupValuesInTransaction())
        return false;

    // Taken before the mark and the filename change, so it still holds the name of the source
    // file, which is also needed for the deletion at the end.
    const TRecordBeforeWrite before(record);
    try {
        record.Demographic().SetInEPRDatabase(true);
        record.SetFilename(QDir::toNativeSeparators(FFilesPath) + ExtractFileNamePart(record.Filename()));
        WriteFilesAndRows(combinedPictureDue, true);
    } catch (...) {
        // Nothing of this add stays: its files are gone (or back as they were,
        // as the patient's combined picture), the record goes back to the
        // file it came from.
        before.Restore(record);
        // WriteFilesAndRows has already unwound here, so rows and files were put back before the
        // record; the caller still learns of the failure.
        throw;
    }
    // The source goes only after files and rows are committed, so a failed add leaves it in place.
    // Had it been the target file itself, TargetFilesExist would have stopped the add.
    ForceDeleteFile(before.Filename);
    return true;
}

bool TdmEPR::SaveRecordInDatabase(TSpirometryRecordContainer& p)
{
    const TFinally endOperation([this] { FreeOperationState(); });
    PrepareRecord(p);
    // Must follow PrepareRecord, which sets the number to 0. CheckExistingRecord looks the row up
    // by it.
    FPeakFlowData.FRecordID = p.Locked().Demographic().EPRRecordID();
    TSpirometryRecord& record = p.Editable();
    if (!record.Demographic().InEPRDatabase())
        throw EEPR(QStringLiteral("This file is not marked as being in the database"));

    FHospitalPid = CheckPidWithHospital(*this, FPatientID, record, FFeedback);
    CheckExistingRecord();
    FPatientID = RepairPatientID(record, FFeedback);
    CalculateScores();
    const bool combinedPictureDue = CombineForCombinedPicture();

    if (FFeedback.Count() > 0) {
        const TDialogReturnType answer = AskEprSaveFeedback(FFeedback.Text() + ConfirmContinue);
        // Only these two answers let the save go on.
        if (answer != rtYes && answer != rtYesAll)
            return false;
    }

    if (!ResolveLookupValuesInTransaction())
        return false;

    record.Demographic().SetID(FPatientID);
    const TRecordBeforeWrite before(record);
    try {
        WriteFilesAndRows(combinedPictureDue, false);
    } catch (...) {
        // The files are back as they were; the record is still to be saved.
        before.Restore(record);
        throw;
    }
    return true;
}

// Writes the files first and the rows second, for an add and a save alike. SaveRecordFile,
// SaveCombinedPicture and SaveReportPictures share one undo, so a failure in the last also takes
// back the work of the first.
void TdmEPR::WriteFilesAndRows(bool combinedPictureDue, bool adding)
{
    // Declared before the transaction, so on an exception the transaction is destroyed first and
    // the files are put back after it.
    TEprFileUndo undo;
    SaveRecordFile(undo);
    if (combinedPictureDue)
        SaveCombinedPicture(undo);
    // Must come before the rows, because RecordRow reads the picture names set here.
    SaveReportPictures(undo);
    TEprTransaction transaction(EPRDatabase());
    if (adding) {
        InsertRecordRows(true, true);
    } else {
        // The old children go within the same transaction that writes the new ones, so a failed
        // update brings them back.
        DeleteRecordChildren();
        UpdateRecordRows();
    }
    // The database commits first: if this throws, undo is not yet committed and still restores the
    // files. The other way round, new files could be left beside old rows.
    transaction.Commit();
    undo.Commit();
}
