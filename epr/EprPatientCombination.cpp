/*
 * Scores the current record and combines it with the patient's other plotted, undeleted records,
 * whose names come from the database and whose contents come from their files. Failure has two
 * levels. A record that cannot be read or that overlaps another only clears FCombinedOK, and the
 * combination goes ahead without it. An exception outside that reading step leaves
 * CombinePatientRecords, and CombineForCombinedPicture turns it into a feedback message.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EprConnection.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprFolders.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/UserMessageSuppress.h"
#include "record/SpirometryRecord.h"

#include <QSqlQuery>
#include <QVariant>

#include <exception>
#include <memory>

namespace {

QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

bool OverlapsAny(const TSpirometryRecordContainer& record, const TSpirometryRecordListReadOnly& gathered)
{
    for (int i = 0; i < gathered.Count(); ++i) {
        const TSpirometryRecordListBase::ContainerType& other = *gathered.Container(i);
        if (DateRangesOverlap(
                record.StartDateTime(), record.EndDateTime(), other.StartDateTime(), other.EndDateTime()))
            return true;
    }
    return false;
}

} // namespace

// A new calculator is made on each call, so no result of an earlier calculation carries over. The
// record's interpretation is handed to it before Calculate runs.
void TdmEPR::CalculateScores()
{
    TProcessMessageSupress messages;
    const TSpirometryRecordReadOnly& record = FRecord->Locked();
    FRecordData = std::make_unique<TCalculateTarvo2bScore>();
    FRecordData->Interpreter().setInterpretation(record.Demographic().Interpretation(), record);
    FRecordData->Calculate(record, &messages);
}

void TdmEPR::CombinePatientRecords()
{
    TSpirometryRecordList& all = FAllRecords.Editable();
    all.Clear();
    // The current record goes in first, from memory, which is why the query leaves its file out.
    // The others are then tested for overlap against it too.
    all.Add(std::make_unique<TSpirometryRecordContainer>(FRecord->Locked()));

    QSqlQuery query(EPRDatabase());
    query.setForwardOnly(true);
    PrepareQuery(query,
        QStringLiteral(
            "SELECT filename, relativepath FROM tblMain WHERE pid = ? AND plotted = 1 AND deleted = 0 "
            "AND filename <> ? ORDER BY startdate, recordid"));
    query.addBindValue(FRecord->Locked().Demographic().ID());
    query.addBindValue(FFileStub);
    ExecQuery(query);

    FCombinedOK = true;
    // Once one record cannot join, neither can any after it.
    bool adding = true;
    TProcessMessageSupress messages;
    while (query.next()) {
        const QString filename = query.value(0).toString();
        if (filename == FFileStub)
            continue;
        auto other = std::make_unique<TSpirometryRecordContainer>();
        try {
            const QString folder = EprFilesPath(RootPath(), query.value(1).toString());
            const QString name = filename + QStringLiteral(".KXF");
            // When no file matches in any case, the name as built is used, and an exception from
            // reading it is caught below.
            const QString existing = FindFileIgnoringCase(folder, name);
            other->Editable().SetFilename(existing.isEmpty() ? folder + name : existing);
            other->Editable().ReadFromKXF(&messages);
        } catch (const std::exception&) {
            FCombinedOK = false;
            adding = false;
            continue;
        }
        // Rows come by start date, so the earlier record stays. With A current and B, C, D read in
        // turn, an overlap of C with B leaves A and B in the list; D is not added either, and
        // FCombinedOK is false.
        if (adding && OverlapsAny(*other, FAllRecords.Locked())) {
            FCombinedOK = false;
            adding = false;
        }
        if (adding)
            all.Add(std::move(other));
    }

    FCombinedRecords.IgnoreMeterLinearity = true;
    FCombinedRecords.Combine(FAllRecords.Locked());
    // Failing this check does not undo the combination, it only marks it as not OK. With the
    // current record alone there is nothing to disagree with, hence the count.
    if (!FCombinedRecords.ValidMeterLinearity() && all.Count() >= 2)
        FCombinedOK = false;
    // The combined analysis is made here, so that its failure is one of the combination.
    FCombinedRecords.CombinedData();
}

// True means that a combination was made, not that it is complete: FCombinedOK can still be false.
// For a PID that is not a hospital one it answers false without any feedback.
bool TdmEPR::CombineForCombinedPicture()
{
    if (!FHospitalPid)
        return false;
    try {
        CombinePatientRecords();
        return true;
    } catch (const std::exception& error) {
        // CombinePatientRecords sets the flag to true before it combines, and an exception from
        // the query leaves the value of an earlier call, so it has to be cleared here.
        FCombinedOK = false;
        FFeedback.Add(
            QStringLiteral("Unable to combine all records for this patient. The combined graph will "
                           "not be updated. Error reported is: ")
                + MessageOf(error),
            true, true, false);
        return false;
    }
}
