/*
 * Cleans up a record in memory and checks its patient before the EPR stores it. The repair steps
 * change the record directly and add a line to the feedback list for each change, and the calling
 * operation shows that list to the user before it writes. Repairs are told without flags, while
 * the hospital check sets flags that mark a research record or a showstopper.
 */
#include "epr/EprRecordPreparation.h"

#include "epr/DatabaseFeedback.h"
#include "epr/EprDatabaseModule.h"
#include "record/SpirometryRecord.h"

namespace {

const QString OldDatabaseLockNotice = QStringLiteral(
    "This file is currently stored in the Tarvo database and should not be viewed or modified elsewhere. If "
    "you wish to view this file please Extract it from the Tarvo Database.");

void Tell(TDatabaseErrorList& feedback, const QString& message)
{
    // With the first flag false the line is not marked for deletion on save, so the note of a
    // repair stays in tblErrors through later saves.
    feedback.Add(message, false, false, false);
}

} // namespace

// Only ASCII 0 to 9 count, so PF12-3a gives 123. The fallback of 0 gives RecordRow, which passes
// the result to StrToInt, a number even for a stub without digits.
QString FileStubDigits(const QString& stub)
{
    QString digits;
    for (const QChar c : stub)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// An ID of BCC12/3 with blanks around it becomes BCC12/3, then 12/3, then 123, and the record
// takes 123. An ID made up of nothing but removed characters comes back empty.
QString RepairPatientID(TSpirometryRecord& record, TDatabaseErrorList& feedback)
{
    const QString old = record.Demographic().ID();
    QString id = old.trimmed();
    id.remove(QStringLiteral("bcc"), Qt::CaseInsensitive);
    for (const QChar c : QStringLiteral(" \\/:*?\"<>|"))
        id.remove(c);
    // Removing a character can bring other white space to an end: 12, a tab and a slash leave 12
    // and the tab.
    id = id.trimmed();
    if (id.toLower() != old.toLower()) {
        Tell(feedback, QStringLiteral("Patient ID repaired from \"%1\" to \"%2\"").arg(old, id));
        record.Demographic().SetID(id);
    }
    return id;
}

void RemoveFalseOpinions(TSpirometryRecord& record, TDatabaseErrorList& feedback)
{
    TTarvoOpinionList& opinions = record.AllOpinions();
    // Runs from the end, so a deletion does not shift the entries still to be looked at.
    for (int i = opinions.Count() - 1; i >= 0; --i) {
        const TTarvoOpinionReadOnly& opinion = opinions.getOpinion(i)->ReadOnlyItem();
        if (opinion.ExpertScore() != esNone || opinion.Opinion() != OldDatabaseLockNotice)
            continue;
        // Copied before Delete, because opinion refers to an entry of the list.
        const QString text = opinion.Opinion();
        opinions.Delete(i);
        Tell(feedback, QStringLiteral("False Opinion from old database removed: ") + text);
    }
}

void RemoveUnknownSets(TSpirometryRecord& record, TDatabaseErrorList& feedback)
{
    TVaskStringList& sets = record.Demographic().DevSets();
    for (int i = sets.Count() - 1; i >= 0; --i) {
        const QString set = sets.getByIndex(i);
        // The match is exact, letter case included.
        if (set != QStringLiteral("Unknown - Unknown"))
            continue;
        sets.Delete(i);
        Tell(feedback, QStringLiteral("Unknown set in historical record removed: ") + set);
    }
}

void FixHistoricalTreatments(TSpirometryRecord& record, TDatabaseErrorList& feedback)
{
    TVaskStringList& treatments = record.Demographic().Treatments();
    for (int i = treatments.Count() - 1; i >= 0; --i) {
        if (treatments.getByIndex(i).toLower() == QStringLiteral("inhaled salbutamol")) {
            treatments.setByIndex(i, QStringLiteral("Inhaled short acting b-agonist"));
            Tell(feedback,
                QStringLiteral("Inhaled Salbutamol treatment in historical record changed to inhaled short "
                               "acting b-agonist"));
        }
        // Read again after the possible rename; the new name is not "Unknown", so a renamed
        // treatment stays. Unlike the rename, this comparison heeds letter case.
        const QString treatment = treatments.getByIndex(i);
        if (treatment == QStringLiteral("Unknown")) {
            treatments.Delete(i);
            Tell(feedback, QStringLiteral("Unknown treatment in historical record removed: ") + treatment);
        }
    }
}

// The answer becomes the module's FHospitalPid and decides nonhospitalrecord in the main row. A
// differing name still gives true, because the ID itself is known.
bool CheckPidWithHospital(
    TdmEPR& module, const QString& pid, const TSpirometryRecord& record, TDatabaseErrorList& feedback)
{
    const std::optional<TEprPidCheckName> names = module.HospitalPidNames(pid);
    if (!names) {
        feedback.Add(pid
                + QStringLiteral(
                    ": This is not a valid Patient ID and will be saved as a research record. These "
                    "cannot be seen via the epr but can still be opened by Tarvo."),
            true, false, false);
        return false;
    }
    const TDemographicReadOnly& demographic = record.Demographic();
    // One differing name is enough for the message; ANN and Ann count as equal.
    if (names->forename1.toLower() != demographic.FirstName().toLower()
        || names->surname.toLower() != demographic.FamilyName().toLower())
        feedback.Add(QStringLiteral("Patient name (") + demographic.PatientName()
                + QStringLiteral(") for this PID does not match HISS (") + names->forename1 + QLatin1Char(' ')
                + names->surname + QStringLiteral(")."),
            false, false, true);
    return true;
}
