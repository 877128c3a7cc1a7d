#pragma once

#include "foundation/core/UserMessageProcessor.h"
#include "record/SpirometryRecordClient.h"
#include "session/BatchSteps.h"
#include "session/SetEventsOptions.h"
#include "session/ShellHooks.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class PlatformStringList;
class TOpenRecordList;
class TSpirometryRecordContainer;

// The operations on lists of open records: opening record files of every
// kind by their extension (one file may give several records) and admitting
// each record through the open-records registry, and anonymising records.
// Start-up makes one and puts its opening behind the shell's file-opening
// hooks, which the main window's OpenFiles and lower libraries call.
class TPatients
{
public:
    virtual ~TPatients() = default;

    // The record of item index; none when the list has no such item.
    TSpirometryRecordContainer* GetPatient(const TOpenRecordList& list, int index) const;

    // Opens the files in order into DstList, each file's messages in a child
    // of the store "Results of Loading" (one file: a store titled with its
    // name), then shown under messages. The main window's wait bar, when
    // free, runs over the files with Cancel: a pressed Cancel stops before
    // the next file. The EPR record ids, when given, belong to the files in
    // order. True when no file gave a message at all.
    bool AddFromFilenames(const QStringList& filenames, IProcessUserMessage* messages,
        const std::vector<int32_t>& eprrecordids, TTarvoLoadingOptions lo, TOpenRecordList& DstList);
    // Opens one file into DstList: its records are read (OpenByExtension),
    // each gets its EPR record id and the loading options and is admitted by
    // the registry, its problems going to the child j of messages when that
    // has children (one per patient of a converted file), else to messages.
    // Refused records are freed. False when a record was refused or the
    // file failed ("Unexpected Error: " and the message, status "error").
    bool AddFromFilename(const QString& Filename, IProcessUserMessageNestable* messages, int32_t eprrecordid,
        TTarvoLoadingOptions lo, TOpenRecordList& DstList);
    // Reads the file by its extension (any letter case) into new records
    // added to target under their descriptions, their holder owning them
    // (replaced in tests by a reader of their own).
    virtual void OpenByExtension(
        const QString& Filename, IProcessUserMessageNestable* messages, PlatformStringList& target);

    // Replaces the identifying details of every record of the list: the
    // first name becomes "Anom" and a number of three digits, the same for
    // records of one patient name (ignoring case), counted from 1 on every
    // call; middle and family names emptied; ID and workplace "Anom".
    void Anonymise(const TOpenRecordList& list);

    // --- Adding standard events (the steps of a batch run over records).
    // The settings last used; they start at their defaults.
    TSetEventsOptions SetEventsInfo;
    // Shows "Add Standard Event Times" with SetEventsInfo; true on OK, which keeps the settings shown.
    bool VCLStartSetEventsOne(TSpirometryRecordContainer& record);
    bool VCLStartSetEventsMany();
    // An end of work before the start, or a bed time before waking, moves to the next day.
    void InitialiseSetEvents();
    // Adds the standard events to every analysed day of the record, from the
    // last day to the first, in one update bracket of the record opened and
    // closed through Proc (closed also when a step raises): wake at Wake - 2
    // minutes, bed at Bed + 2 minutes, and on work days start of work at
    // StartWork - 1 minute (or a minute after a later wake) and end of work
    // at EndWork + 1 minute, each when it is set and AddIfPresent allows.
    // Events of the kinds to delete go first. A work exposure named in the
    // settings and missing from the record is added with the palette colour
    // of its position (inside the bracket: the record's clients hear of the
    // whole run once). Always true.
    bool SetEvents(TSpirometryRecordContainer& record, const TVclProcOfObject& Proc);
    void FinaliseSetEvents() { }
    // "Finished adding events".
    void VCLEndSetEvents();

    // The shell's file-opening hooks, opening through this object.
    TShellHooks FileOpeningHooks();
};
