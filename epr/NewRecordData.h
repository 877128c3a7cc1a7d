#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoAgent.h"
#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the EPR and the hospital index hold for a request of a new record:
// the request row, the patient's earlier plotted records and the hospital
// index's row (gathered by TdmEPR::getRecordData).
class TNewRecordData : public TObject
{
public:
    TNewRecordData();

    // Date of birth from the hospital index; 0 when it has none.
    TDateTime DOB = 0;
    // Start date of the request row.
    TDateTime StartDate = 0;
    // Names in the request row and in the hospital index.
    QString FirstName1;
    QString Surname1;
    QString FirstName2;
    QString Surname2;
    // Ethnic group and sex codes of the hospital index.
    QString HISSEthnicity;
    QString SGender;
    // Meter name of the request row.
    QString SMeter;
    // Race, company and exposure level of the latest earlier record that has one
    // (a name "null" in any case counts as none); the exposure level is
    // "Original" when none has one.
    QString SRace;
    QString PID;
    QString Workplace;
    QString ExposureLevel;
    // The patient's earlier jobs, sorted, each with its exposed flag
    // (IntegerObjects 1 or 0; a job listed twice keeps its last flag).
    PlatformStringList Jobs;
    // Development sets and treatments of the latest earlier record, sorted.
    PlatformStringList Sets;
    PlatformStringList Treatments;
    // The patient's earlier agents, each name once (its first row).
    TTarvoAgentListContainer Agents;
    // Gold-standard reasons of the earlier records, lower case, in record order.
    QStringList GoldStandards;
    // Largest height of the earlier records; 0 when none.
    float Height = 0;
    TarvoMeterType Meter = omUnknown;
    TSex Sex = tsUnknown;
    TPredictedRace Race = orUnknown;
    int32_t RecordID = 0;
    QString RelFilePath;
    QString Filename;

    // The first names of the request and of the hospital index are equal
    // after trimming blanks and ignoring case, and the surnames likewise.
    bool matchingNames() const;
};
