/*
 * Writes the files an EPR record consists of: the record file, the pictures of its screen report,
 * and the daily picture combined over the patient's records. Each save makes sure the folder
 * exists and hands the target name to the caller's undo before writing, so a later failure can put
 * the earlier content back. The suffixes of the pictures written are left in the module's fields,
 * and the database rows are filled from them, so the files have to come before the rows.
 */
#include "epr/EmfPictureFile.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprExceptions.h"
#include "epr/EprFileUndo.h"
#include "epr/EprWriteQuestions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/UserMessageSuppress.h"
#include "foundation/report/ReferenceDevice.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/TarvoScreenReportGenerator.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The screen report is laid out for a 96-dpi screen, as the hospital's viewers show the pictures.
constexpr int PicturePixelsPerInch = 96;

const QString RecordFileExtension = QStringLiteral(".KXF");
const QString CombinedPictureName = QStringLiteral("dailyc.emf");

// The screen report of the record and its analysis, drawn.
class TDrawnScreenReport
{
public:
    TDrawnScreenReport(TSpirometryRecordContainer& record, const TCalculateTarvo2bScore& data)
    {
        FReport.UpdateReport(record, data, std::make_shared<TProcessMessageSupress>(), PicturePixelsPerInch,
            FReference, TarvoOptions().HideComplexScores());
        FReport.Draw();
    }
    const TTarvoScreenReportGenerator& operator*() const { return FReport; }
    const TTarvoScreenReportGenerator* operator->() const { return &FReport; }

private:
    // Declared before FReport, so it is built first and destroyed last and stays valid for the
    // report's whole life.
    const ReferenceDevice FReference{PicturePixelsPerInch, PicturePixelsPerInch, 1920, 1080};
    TTarvoScreenReportGenerator FReport;
};

} // namespace

void TdmEPR::ForceFilesPath() const
{
    // mkpath also makes missing parent folders and succeeds when the folder is already there, so
    // each save may call this.
    if (!QDir().mkpath(FFilesPath))
        throw EEPR(QStringLiteral("Could not Create directory for this file. This is a major problem. Please "
                                  "contact someone helpful."));
}

// One taken name is enough, in any letter case: for stub PF12 an existing pf12DAILY.EMF gives
// true. The patient's combined picture is not on the list, so an earlier one does not block an
// add.
bool TdmEPR::TargetFilesExist() const
{
    for (const char* suffix : {".KXF", "daily.gif", "daily.emf", "hourly.gif", "hourly.emf", "hourlyfw.gif",
             "hourlyfw.emf", "shift.gif", "shift.emf", "conclusions.gif", "conclusions.emf"})
        if (!FindFileIgnoringCase(FFilesPath, FFileStub + QLatin1String(suffix)).isEmpty())
            return true;
    return false;
}

void TdmEPR::SaveRecordFile(TEprFileUndo& undo)
{
    ForceFilesPath();
    TSpirometryRecordSaveable& record = FRecord->Saveable();
    record.SetAddToMRU(false);
    record.SetFilename(ChangeFileExtension(record.Filename(), RecordFileExtension));
    // The file is written under the spelling it already has, in any letter case.
    const QString name = NativeFileName(record.Filename());
    const QString existing = FindFileIgnoringCase(QFileInfo(name).path(), ExtractFileNamePart(name));
    // Has to come before the write, since afterwards the old content would be gone.
    undo.Keep(existing.isEmpty() ? name : existing);
    // A false result becomes an exception, so that the caller's undo runs.
    if (!SaveEprRecordFile(record))
        throw EEPR(
            QStringLiteral("The record file \"%1\" was not written, so the record has not been saved in "
                           "the EPR.")
                .arg(QDir::toNativeSeparators(name)));
}

void TdmEPR::SaveReportPictures(TEprFileUndo& undo)
{
    ForceFilesPath();
    const TDrawnScreenReport report(*FRecord, *FRecordData);
    const auto save = [&](const TVaskReportPicture* picture, const char* name, QString& savedName) {
        // A picture the report did not make leaves savedName empty, and RecordRow then stores no
        // file name for it.
        if (!picture)
            return;
        const QString file = FFilesPath + FFileStub + QLatin1String(name);
        undo.Keep(file);
        SavePictureAsEmf(*picture, file);
        // Only the suffix is remembered: for PF12 the file is PF12daily.emf and FDailyfn is
        // daily.emf.
        savedName = QLatin1String(name);
    };
    save(report->MaxMinMeanMetafile(), "daily.emf", FDailyfn);
    save(report->HourlyMetafile(), "hourly.emf", FHourlyfn);
    save(report->HourlyFromWakeMetafile(), "hourlyfw.emf", FHourlyFWfn);
    save(report->ShiftTrendsMetafile(), "shift.emf", FShiftsfn);
    save(report->ConclusionsMetafile(), "conclusions.emf", FConclusionsfn);
}

void TdmEPR::SaveCombinedPicture(TEprFileUndo& undo)
{
    ForceFilesPath();
    const TDrawnScreenReport report(FCombinedRecords.CombinedContainer(), *FCombinedRecords.CombinedData());
    if (const TVaskReportPicture* picture = report->MaxMinMeanMetafile()) {
        // Named after the patient and not the file stub, so two records of one patient in the same
        // folder share this file, and an earlier picture may have to be kept.
        const QString file = FFilesPath + FPatientID + CombinedPictureName;
        undo.Keep(file);
        SavePictureAsEmf(*picture, file);
        FCombinedfn = CombinedPictureName;
    }
}
