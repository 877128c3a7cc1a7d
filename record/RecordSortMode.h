#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

#include <cstdint>

// The orders of a list of records.
enum TRecordSortMode : uint8_t { rsmNamePidDateAsc, rsmNamePidDateDesc, rsmDateAsc, rsmDateDesc };

// What a record is sorted by: the names and patient ID of its demographic
// header and the start of its timeline (0 for an empty timeline).
struct TRecordSortKey
{
    QString FirstName;
    QString PatientID;
    QString FamilyName;
    TDateTime StartDateTime = 0;
};

// -1, 0 or 1. The name modes compare the first name, then the patient ID,
// then the family name (each ignoring the case of A to Z), then the start
// date-time, earliest first (Asc) or latest first (Desc); the date modes
// compare the start date-time only. Date-times are compared in whole milliseconds.
int CompareRecordsForSort(TRecordSortMode mode, const TRecordSortKey& a, const TRecordSortKey& b);
