/*
 * Turns the data gathered for an EPR request into messages for the user, split into those to tick
 * and those to read. NewRecordWarnings judges the data alone, while SaveIntoEprWarnings also
 * compares it with the facts of the record being saved. Both draw on the same text builders and
 * constants and leave their input unchanged. Within each list the messages stand in the order of
 * the checks, so moving a check moves its message.
 */
#include "epr/EprRequestWarnings.h"

#include "epr/NewRecordData.h"
#include "record/PatientTexts.h"

namespace {

const QString CR = QStringLiteral("\n");
// 1 January 3000: the missing-date value of personal details.
constexpr TDateTime MissingDate = 401769;

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Starts with a line break because it is appended to a finished sentence. The names ending in 2
// come from the hospital index, those ending in 1 from the request row.
QString HissNames(const TNewRecordData& data)
{
    return CR + QStringLiteral(" - HISS: ") + data.Surname2 + QStringLiteral(", ") + data.FirstName2 + CR
        + QStringLiteral(" - Database: ") + data.Surname1 + QStringLiteral(", ") + data.FirstName1;
}

// The race details: the record's own race (when known), the hospital's
// ethnic group and the earlier records' race.
QString RaceDetails(const TNewRecordData& data, TPredictedRace own)
{
    QString details;
    // NewRecordWarnings has no record of its own to show and passes orUnknown, which leaves this
    // line out.
    if (own != orUnknown)
        details += CR + QStringLiteral(" This Patient: ") + RaceToString(own);
    if (!data.HISSEthnicity.isEmpty())
        details += CR + QStringLiteral(" HISS: ") + data.HISSEthnicity;
    if (!data.SRace.isEmpty() && data.SRace.toLower() != QStringLiteral("unknown"))
        details += CR + QStringLiteral(" Database: ") + data.SRace;
    return details;
}

QString WorkplaceWarning(const QString& workplace)
{
    return QStringLiteral("Workplace entered as for the previous record (") + Quoted(workplace)
        + QStringLiteral("). Please check.");
}

QString ExposureWarning(const QString& exposure)
{
    return QStringLiteral("Please check Exposure Level (") + Quoted(exposure) + QStringLiteral(")");
}

// These texts are shared by both warning functions, so a change of wording shows in both.
const QString TreatmentsWarning =
    QStringLiteral("Treatments added as for the previous record. Please check.");
const QString JobsWarning = QStringLiteral("Jobs added as for the previous record. Please check.");
const QString AgentsWarning = QStringLiteral("Agents added as for the previous record. Please check.");

} // namespace

QString GoldStandardWarning(const QStringList& reasons)
{
    QString text = QStringLiteral("Previous gold standard records, this record will probably be a gold "
                                  "standard as well. Please check.");
    // A reason of 50 characters is shown whole; one of 51 loses its last character and gains the
    // dots.
    for (const QString& reason : reasons)
        text += CR + QStringLiteral(" - ") + reason.left(50)
            + (reason.size() > 50 ? QStringLiteral("...") : QString());
    return text;
}

// Expects data as getRecordData leaves it, with the meter, sex and race already converted. The
// checks are independent of each other, so one request can raise several warnings.
TEprRequestWarnings NewRecordWarnings(const TNewRecordData& data, bool research)
{
    TEprRequestWarnings warnings;
    // The hospital row was fetched by PID, so differing names suggest that the PID belongs to
    // someone else. When the index had no such patient, its names stay empty and a named request
    // is warned about too.
    if (!data.matchingNames())
        warnings.ToTick.append(
            QStringLiteral("Patient Name and PID do not match with HISS ") + HissNames(data));
    if (research && !data.GoldStandards.isEmpty())
        warnings.ToTick.append(GoldStandardWarning(data.GoldStandards));
    if (research && data.Sets.Count() > 0)
        warnings.ToTick.append(QStringLiteral(
            "Previous development sets which may or may not be appropriate for this record. Please check."));

    QStringList& read = warnings.ToRead;
    if (data.Race == orUnknown)
        read.append(QStringLiteral("Please check the patient's race - could not find a match")
            + RaceDetails(data, orUnknown));
    if (data.Meter == omUnknown)
        read.append(
            QStringLiteral("Please check the meter - could not find a match with ") + Quoted(data.SMeter));
    if (data.Sex == tsUnknown)
        read.append(QStringLiteral("Please check the patient's gender - could not find a match with ")
            + Quoted(data.SGender));
    // Zero is the default of both dates and of the height, so a value that was never filled in is
    // asked for here.
    if (data.StartDate <= 0)
        read.append(QStringLiteral("Please enter start date of the record"));
    if (data.DOB <= 0)
        read.append(QStringLiteral("Please enter patient's date of birth"));
    if (data.Height <= 0)
        read.append(QStringLiteral("Please enter patient's height"));
    if (data.Treatments.Count() > 0)
        read.append(TreatmentsWarning);
    if (data.Jobs.Count() > 0)
        read.append(JobsWarning);
    if (data.Agents.Locked().Count() > 0)
        read.append(AgentsWarning);
    if (!data.Workplace.isEmpty())
        read.append(WorkplaceWarning(data.Workplace));
    // getRecordData starts the level at "Original", so data from there raises this warning even
    // when the patient has no earlier records.
    if (!data.ExposureLevel.isEmpty())
        read.append(ExposureWarning(data.ExposureLevel));
    return warnings;
}

// Where both sides carry a value, a conflict is reported; where the record lacks one, the user is
// told what was taken over or must still be entered.
TEprRequestWarnings SaveIntoEprWarnings(const TNewRecordData& data, const TEprRecordFacts& record)
{
    TEprRequestWarnings warnings;
    QStringList& tick = warnings.ToTick;
    QStringList& read = warnings.ToRead;
    // Ignores case but not blanks, unlike matchingNames(), which trims: "Ann " and "ann" differ
    // here and match there.
    const auto differs = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) != 0;
    };

    if (differs(data.FirstName1, record.FirstName) || differs(data.Surname1, record.FamilyName)
        || differs(data.PID, record.PatientID))
        tick.append(QStringLiteral("Patient Name and PID for this patient do not match with database ") + CR
            + QStringLiteral(" - This Patient: ") + record.PatientID + QStringLiteral(", ")
            + record.FamilyName + QStringLiteral(", ") + record.FirstName + CR
            + QStringLiteral(" - Database: ") + data.PID + QStringLiteral(", ") + data.Surname1
            + QStringLiteral(", ") + data.FirstName1);
    if (!data.matchingNames())
        tick.append(
            QStringLiteral("Patient Name and PID on database do not match with HISS ") + HissNames(data));
    if (!data.GoldStandards.isEmpty())
        tick.append(GoldStandardWarning(data.GoldStandards));
    if (data.Sets.Count() > 0)
        tick.append(QStringLiteral("Previous development sets added which may or may not be appropriate for "
                                   "this record. Please check."));
    // A request without a start date is not compared. Otherwise the comparison is exact, with no
    // tolerance.
    if (data.StartDate > 0 && data.StartDate != record.ReadingsStart)
        read.append(
            QStringLiteral("The start date does not match. Please check that this is the correct record."));

    // Three outcomes: a known meter on the record that differs from the request's, even from
    // omUnknown, must be ticked; a meter known only to the request passes silently; with neither
    // known the user is asked to check it.
    if (record.Meter != omUnknown || data.Meter != omUnknown) {
        if (record.Meter != omUnknown && record.Meter != data.Meter)
            tick.append(QStringLiteral("Meter type does not match, please check"));
    } else {
        read.append(QStringLiteral("Please check the type of meter - could not find a match with ")
            + Quoted(data.SMeter));
    }
    // Same scheme as the meter: tsMale on the record against tsUnknown from the hospital is a
    // mismatch to tick, while tsUnknown against tsMale says nothing.
    if (record.Sex != tsUnknown || data.Sex != tsUnknown) {
        if (record.Sex != tsUnknown && record.Sex != data.Sex)
            tick.append(QStringLiteral("Patient gender does not match with HISS, please check"));
    } else {
        read.append(QStringLiteral("Please check the patient's gender - could not find a match with ")
            + Quoted(data.SGender));
    }
    // Built ahead of the branches because both the mismatch and the no-match message end with it.
    const QString raceDetails = RaceDetails(data, record.Race);
    if (record.Race != orUnknown || data.Race != orUnknown) {
        if (record.Race != orUnknown && record.Race != data.Race)
            tick.append(QStringLiteral("Patient race does not match with HISS, please check") + raceDetails);
    } else {
        read.append(QStringLiteral("Please check the patient's race - could not find a match") + raceDetails);
    }

    // A record with its own date of birth gets no message here. For one without, the text depends
    // on whether the request's data can supply the date.
    if (record.DOB == 0 || record.DOB == MissingDate)
        read.append(data.DOB <= 0 ? QStringLiteral("Please enter patient's date of birth")
                                  : QStringLiteral("DOB entered as for previous record, please check"));
    if (record.Height == 0)
        read.append(data.Height <= 0 ? QStringLiteral("Please enter patient's height")
                                     : QStringLiteral("Height entered as for previous record, please check"));
    // From here on, values of earlier records are mentioned only when the record has none of its
    // own, since only then is there something to take over.
    if (data.Treatments.Count() > 0 && !record.HasTreatments)
        read.append(TreatmentsWarning);
    if (data.Jobs.Count() > 0 && !record.HasJobs)
        read.append(JobsWarning);
    if (data.Agents.Locked().Count() > 0 && !record.HasAgents)
        read.append(AgentsWarning);
    if (!data.Workplace.isEmpty() && record.Workplace.isEmpty())
        read.append(WorkplaceWarning(data.Workplace));
    if (!data.ExposureLevel.isEmpty() && record.Exposure.isEmpty())
        read.append(ExposureWarning(data.ExposureLevel));
    return warnings;
}
