#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VaskTypedLists.h"
#include "foundation/core/VerySimpleList.h"

#include <QString>

#include <cstdint>

// One feedback message of an EPR operation.
class TDatabaseError : public TObject
{
public:
    TDatabaseError(const QString& e, bool deleteonsave, bool combined, bool showstopper);

    // The text shown to the user and stored in the EPR's error table.
    QString error;
    // The stored row is deleted when the record is saved again.
    bool deleteonsave = false;
    // The message is about the patient's combined graph; with deleteonsave the
    // stored rows of every record of the patient go when any of them is saved.
    bool combined = false;
    // A serious mismatch; kept in memory only.
    bool showstopper = false;
};

// The feedback messages of the current operation, owned.
class TDatabaseErrorList : public TVerySimpleListOf<TDatabaseError>
{
public:
    // Appends a new message.
    void Add(const QString& e, bool deleteonsave, bool combined, bool showstopper);
    using TVerySimpleListOf::Insert;
    // Every message text in list order, joined by CR LF, without a final break.
    QString Text() const;
};

// The row of a record that the EPR holds, as the update check reads it.
struct TDatabaseUpdateCheckData
{
    QString RelativePath;
    QString Filename;
    QString Firstname;
    QString FamilyName;
    QString pid;
    TDateTime startdate = 0;
};

// The lookup ids and the EPR record id of the current operation. The link
// fills and reads the record id, the id lists and the ids from FCompanyID to
// FRaceID; the other ids are kept for lookups the link does not use.
class TDatabasePeakFlowData : public TObject
{
public:
    int32_t FRecordID = 0;
    int32_t FInternetPatientID = 0;
    TIntegerListContainer FAgentIDs;
    TIntegerListContainer FTreatmentIDs;
    TIntegerListContainer FSetIDs;
    TIntegerListContainer FJobIDs;
    TIntegerListContainer FAgentConfirmedIDs;
    TIntegerListContainer FAgentIgEIDs;
    TIntegerListContainer FAgentChallengeResultIDs;
    TIntegerListContainer FJobExposedIDs;
    int32_t FCompanyID = 0;
    int32_t FPosGSID = 0;
    int32_t FNegGSID = 0;
    int32_t FMeterID = 0;
    int32_t FConfoundID = 0;
    int32_t FExposureLevelID = 0;
    int32_t FRaceID = 0;
    int32_t FSmokingId = 0;
    int32_t FSubsequentHistoryID = 0;
    int32_t FT3SNotSure = 0;
    int32_t FT3SYes = 0;
    int32_t FT3SNo = 0;
    int32_t FT4SNotSure = 0;
    int32_t FT4SYes = 0;
    int32_t FT4SNo = 0;
    int32_t FT4SVarious = 0;
    int32_t FTAuditTimelineNotsure = 0;
    int32_t FTAuditTimelineByVisit1 = 0;
    int32_t FTAuditTimelineByVisit2 = 0;
    int32_t FTAuditTimelineByVisit3 = 0;
    int32_t FTAuditTimelineAfterVisit3 = 0;
};
