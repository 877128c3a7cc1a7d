#pragma once

#include <QString>

class TDatabaseErrorList;
class TSpirometryRecord;

// The steps that ready a record for the EPR before anything is written: the
// digits of its file stub, the repair of its patient ID and the clean-up of
// what records from the old database carry. Each change is told in the
// operation's feedback list.

// Every decimal digit of the stub, in order; "0" when there is none.
QString FileStubDigits(const QString& stub);

// The record's patient ID trimmed, without "bcc" (any letter case) and
// without blanks and the characters \ / : * ? " < > |, trimmed again. When
// that differs from the ID as it stood (ignoring case), the record takes it
// and the feedback says "Patient ID repaired from "<old>" to "<new>"".
// Gives the repaired ID.
QString RepairPatientID(TSpirometryRecord& record, TDatabaseErrorList& feedback);

// Deletes every opinion (deleted ones too) without a score whose text is the
// old database's lock notice.
void RemoveFalseOpinions(TSpirometryRecord& record, TDatabaseErrorList& feedback);
// Deletes every development set "Unknown - Unknown".
void RemoveUnknownSets(TSpirometryRecord& record, TDatabaseErrorList& feedback);
// Renames "inhaled salbutamol" (any letter case) to "Inhaled short acting
// b-agonist" and deletes every treatment "Unknown".
void FixHistoricalTreatments(TSpirometryRecord& record, TDatabaseErrorList& feedback);

class TdmEPR;

// Looks the patient ID up in the hospital index and answers whether it is
// there. An unknown ID is told as a research record (to be deleted on
// save); a known one whose first name and family name differ, ignoring case,
// from the index's is told as a showstopper.
bool CheckPidWithHospital(
    TdmEPR& module, const QString& pid, const TSpirometryRecord& record, TDatabaseErrorList& feedback);
