/*
 * Works out the clinic's own audit figures from the list of record entries, and formats figures
 * read from the server's XML. The per-patient functions first group the entries with ByPatient, so
 * they visit patients by ascending id whatever the order of the list. NewPatientIds supplies the
 * ids that CountRecordsPerNewPatient expects. Nothing is kept between calls; each function walks
 * the whole list again.
 */
#include "server/AuditCentreFigures.h"

#include "foundation/core/IntegerMaxMinMeanTotalSD.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "record/DMYDates.h"
#include "server/InternetPersonalDetailsList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The record entries of each server patient, by ascending id.
std::map<int32_t, std::vector<const TInternetPersonalDetails*>> ByPatient(
    const TInternetPersonalDetailsList& records)
{
    // The vectors hold plain pointers to entries of the list, so the map must not outlive it. A
    // patient gets a key only together with an entry, so no vector is empty.
    std::map<int32_t, std::vector<const TInternetPersonalDetails*>> patients;
    for (int i = 0; i < records.Count(); ++i) {
        const TInternetPersonalDetails& entry = *records.getByIndex(i);
        patients[entry.InternetPatientId].push_back(&entry);
    }
    return patients;
}

QString Attribute(const pugi::xml_node& node, const char* name)
{
    // pugixml gives an empty string for an absent attribute, so a missing number simply fails to
    // parse in FormatAuditValue.
    return QString::fromUtf8(node.attribute(name).value());
}

} // namespace

bool TAuditPeriod::Contains(TDateTime date) const
{
    const int64_t ms = DateTimeToMSecs(date);
    // A date equal to EndExclusive belongs to the next period, so two periods that share a
    // boundary never both count a record.
    return ms >= DateTimeToMSecs(StartInclusive) && ms < DateTimeToMSecs(EndExclusive);
}

QString TAuditPeriod::Text() const
{
    return DateToDMYString(StartInclusive) + QStringLiteral(" to ") + DateToDMYString(EndExclusive);
}

QList<int32_t> PeriodRecordIds(const TInternetPersonalDetailsList& records, const TAuditPeriod& period)
{
    QList<int32_t> ids;
    for (int i = 0; i < records.Count(); ++i) {
        const TInternetPersonalDetails& entry = *records.getByIndex(i);
        if (period.Contains(entry.StartDate))
            ids.append(entry.InternetRecordId);
    }
    return ids;
}

QList<int32_t> NewPatientIds(const TInternetPersonalDetailsList& records, const TAuditPeriod& period)
{
    QList<int32_t> ids;
    for (const auto& [patientId, entries] : ByPatient(records)) {
        // The minimum is taken over every entry, not just those in the period: a patient with one
        // record before the period and one inside it is not new. Dereferencing the result relies
        // on ByPatient giving no empty vectors.
        const auto earliest =
            std::min_element(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
                return DateTimeToMSecs(a->StartDate) < DateTimeToMSecs(b->StartDate);
            });
        if (period.Contains((*earliest)->StartDate))
            ids.append(patientId);
    }
    return ids;
}

void CountRecordsPerNewPatient(const TInternetPersonalDetailsList& records,
    const QList<int32_t>& newPatientIds, TIntegerMaxMinMeanTotalSD& accumulator)
{
    accumulator.Initialise();
    // An id without entries in the list adds nothing, not a zero. A new patient with three
    // entries, one of them in the period, adds 3.
    for (const auto& [patientId, entries] : ByPatient(records))
        if (newPatientIds.contains(patientId))
            accumulator.Update(static_cast<int32_t>(entries.size()));
    accumulator.Finalise();
}

std::vector<TCommonWorkplace> CommonWorkplaces(
    const TInternetPersonalDetailsList& records, const TAuditPeriod& period)
{
    std::vector<TCommonWorkplace> counted;
    for (const auto& [patientId, entries] : ByPatient(records)) {
        // Made afresh for each patient, so several records of one patient at the same workplace
        // count once.
        std::set<QString> seen;
        for (const TInternetPersonalDetails* entry : entries) {
            const QString name = entry->workplace.trimmed();
            const QString key = name.toCaseFolded();
            // The insertion must stay last: an entry outside the period would otherwise use up the
            // key and hide a later entry that counts.
            if (!period.Contains(entry->StartDate) || name.isEmpty() || key == QStringLiteral("unknown")
                || !seen.insert(key).second)
                continue;
            // If patient 1 has "Acme " and "acme" and patient 2 has "ACME", the result is "Acme"
            // with 2 patients. The first spelling is the one met first by patient id, not by list
            // position.
            const auto known = std::find_if(counted.begin(), counted.end(),
                [&](const TCommonWorkplace& w) { return w.Name.compare(name, Qt::CaseInsensitive) == 0; });
            if (known == counted.end())
                counted.push_back({name, 1});
            else
                ++known->Patients;
        }
    }
    std::erase_if(counted, [](const TCommonWorkplace& w) { return w.Patients < 2; });
    // The stable sort leaves workplaces with equal counts in the order they were first met.
    std::stable_sort(counted.begin(), counted.end(),
        [](const TCommonWorkplace& a, const TCommonWorkplace& b) { return a.Patients > b.Patients; });
    return counted;
}

QString FormatAuditValue(const pugi::xml_node& figure)
{
    int32_t numerator = 0;
    int32_t denominator = 0;
    if (!TryStrToInt(Attribute(figure, "numerator"), numerator)
        || !TryStrToInt(Attribute(figure, "denominator"), denominator)) {
        // One number may have parsed before the other failed; clearing both sends the figure to
        // the "No data entered" branch.
        numerator = 0;
        denominator = 0;
    }
    if (denominator == 0)
        return QStringLiteral("No data entered");
    // The cast prevents integer division: 1 of 4 gives 0.25 and so "1 of 4 (25%)", and an average
    // of 7 over 2 gives "3.5".
    const double quotient = static_cast<double>(numerator) / denominator;
    if (Attribute(figure, "datatype") == QStringLiteral("average"))
        return Format(QStringLiteral("%.1f"), {quotient});
    return Format(QStringLiteral("%d of %d (%.0f%%)"), {numerator, denominator, quotient * 100});
}
