#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ScopedHook.h"

#include <functional>

class IProcessUserMessage;
class TSpirometryRecordContainer;

// The save of an open record to the stores its header names: the record
// server (InInternetDatabase), the EPR (InEPRDatabase, only while the EPR
// link is in use) or, for a record of neither, a local KXF file. Start-up
// registers SaveSpirometryRecordWithServer as the record-save road
// (session/RecordSaving.h), through which closing, Save and Save All reach it.
// Every path leaves the record saved or still marked modified.

// The whole road, in the record's update bracket (SaveInUpdateBracket): an
// error becomes "Cannot Save Record" / "Unexpected Error: " + its message.
bool SaveSpirometryRecordWithServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew);

// Routes a modified record to its stores (a record that is not modified:
// false, nothing sent):
// - a server record goes to SaveRecordToServer;
// - unless the wizard was cancelled, an EPR record goes to SaveRecordToEPR
//   while UsingEPR answers yes; otherwise "Cannot Save Record" / "This record
//   needs to be saved to the EPR and the program is not in EPR mode". A failed
//   EPR save, or one after a failed server save, leaves the record modified;
// - a record of neither store, unless isNew, is saved by SaveRecordToLocalFile.
// True only when the record went to the server and every store saved it;
// callers that need to know whether a local or EPR save worked read the
// record's modified flag.
bool SaveRecordToStores(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew);

// Sends the record with TCallSaveSpirometryRecordWithLocalBackup. A record
// whose patient is not known to the server (InternetPatientID -1) goes
// through the new-internet-record wizard first; when the wizard is cancelled
// nothing is sent, WizardCancelled is set and the answer is false. A record
// with local backups waiting for the server asks the person about them first
// (SettlePendingRecordBackups); when one that was to go first does not reach
// the server, nothing more is sent and the answer is false.
bool SaveRecordToServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool showStartDate);

// True at once for a record not marked as in the EPR; otherwise the answer of
// the registered EPR saver. Raises "The EPR link is not installed." when none
// is registered.
bool SaveRecordToEPR(TSpirometryRecordContainer& record);

// Whether the wizard was cancelled during the last save (reset by every save).
bool WizardCancelled();
// The start date of the last wizard closed with OK (0 before the first).
TDateTime LastNewRecordStartDate();

// The EPR link's save of a record: answers whether it was written.
using TEprRecordSaver = std::function<bool(TSpirometryRecordContainer&)>;
TEprRecordSaver RegisterEprRecordSaver(TEprRecordSaver saver);
using TScopedEprRecordSaver = TScopedHook<TEprRecordSaver, RegisterEprRecordSaver>;

// The new-internet-record wizard over the record (showing the start date when
// asked): answers whether it was closed with OK, with its start date. By
// default (and when an empty one is registered) TfNewInternetRecord.
using TNewInternetRecordWizard =
    std::function<bool(TSpirometryRecordContainer& record, bool showStartDate, TDateTime& startDate)>;
TNewInternetRecordWizard RegisterNewInternetRecordWizard(TNewInternetRecordWizard wizard);
using TScopedNewInternetRecordWizard = TScopedHook<TNewInternetRecordWizard, RegisterNewInternetRecordWizard>;
