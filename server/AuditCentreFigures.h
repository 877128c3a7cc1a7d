#pragma once

#include "foundation/core/DateTime.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace pugi {
class xml_node;
}
class TInternetPersonalDetailsList;
class TIntegerMaxMinMeanTotalSD;

// The clinic's figures of the audit centre report, worked out from the record
// entries of the local personal-details file. A period runs from its start
// (included) to its end (excluded); start dates are compared in whole
// milliseconds.
struct TAuditPeriod
{
    TDateTime StartInclusive = 0;
    TDateTime EndExclusive = 0;

    bool Contains(TDateTime date) const;
    // "dd/mm/yyyy to dd/mm/yyyy".
    QString Text() const;
};

// The server record ids of the records starting in the period, in list order.
QList<int32_t> PeriodRecordIds(const TInternetPersonalDetailsList& records, const TAuditPeriod& period);

// The server patient ids, ascending, of the patients whose earliest record
// starts in the period.
QList<int32_t> NewPatientIds(const TInternetPersonalDetailsList& records, const TAuditPeriod& period);

// Initialises the accumulator, adds the number of record entries (whatever
// their dates) of each patient of newPatientIds, and finalises it.
void CountRecordsPerNewPatient(const TInternetPersonalDetailsList& records,
    const QList<int32_t>& newPatientIds, TIntegerMaxMinMeanTotalSD& accumulator);

struct TCommonWorkplace
{
    QString Name;
    int Patients = 0;
};

// The workplaces of records starting in the period that more than one
// patient shares, most patients first. Workplaces are trimmed and compared
// without regard to case, keep the spelling of their first occurrence, and
// leave out empty ones and "unknown".
std::vector<TCommonWorkplace> CommonWorkplaces(
    const TInternetPersonalDetailsList& records, const TAuditPeriod& period);

// The value text of one figure of the server's audit document: "No data
// entered" when numerator or denominator do not parse or the denominator is
// 0; the quotient as "%.1f" for the datatype "average"; otherwise
// "n of d (p%)".
QString FormatAuditValue(const pugi::xml_node& figure);
