#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

class TNewRecordData;

// The warnings of tying a record to an EPR request: those the user must tick
// to confirm and those to read. A line break inside a warning is "\n".
struct TEprRequestWarnings
{
    QStringList ToTick;
    QStringList ToRead;
};

// The warnings of a new record started from the request; research adds the
// gold-standard and development-set warnings.
TEprRequestWarnings NewRecordWarnings(const TNewRecordData& data, bool research);

// What Save into EPR compares of the record being saved.
struct TEprRecordFacts
{
    QString FirstName;
    QString FamilyName;
    QString PatientID;
    // Start of the record's readings.
    TDateTime ReadingsStart = 0;
    TarvoMeterType Meter = omUnknown;
    TSex Sex = tsUnknown;
    TPredictedRace Race = orUnknown;
    // 0 or 1 January 3000 when the record has none.
    TDateTime DOB = 0;
    float Height = 0;
    bool HasTreatments = false;
    bool HasJobs = false;
    bool HasAgents = false;
    QString Workplace;
    QString Exposure;
};

// The warnings of saving the record into the request's row.
TEprRequestWarnings SaveIntoEprWarnings(const TNewRecordData& data, const TEprRecordFacts& record);

// "Previous gold standard records, ..." with each earlier reason on a line of
// its own, cut to 50 characters and "..." when longer.
QString GoldStandardWarning(const QStringList& reasons);
