#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/SpirometryRecordClient.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class PlatformStringList;
class TOpenRecordList;
class TSpirometryRecordContainer;

// Opening record files of every kind by their extension (one file may give
// several records: the converters ask which patients to take) and admitting
// each record through the open-records registry. Start-up registers one; the
// main window, the EPR opening and the supplemental-information import open
// files through it.
class TRecordFileOpening
{
public:
    virtual ~TRecordFileOpening() = default;

    // Opens the files in order into DstList, each file's messages in a child
    // of the store "Results of Loading" (one file: a store titled with its
    // name), then shown under messages. The wait bar, when free, runs over
    // the files with Cancel: a pressed Cancel stops before the next file. The
    // EPR record ids, when given, belong to the files in order. True when no
    // file gave a message at all (replaced in tests by a loader of their own).
    virtual bool AddFromFilenames(const QStringList& filenames, IProcessUserMessage* messages,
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
};

// The opening in place; none before start-up registers one (and in tests
// that put in none), and then no file opens.
TRecordFileOpening* RecordFileOpening();
// Puts an opening in place (none removes it); answers the one it replaces.
TRecordFileOpening* RegisterRecordFileOpening(TRecordFileOpening* opening);
using TScopedRecordFileOpening = TScopedHook<TRecordFileOpening*, RegisterRecordFileOpening>;

// Opens one record file into the registry's "Use these files:" list through
// the opening in place; answers the record the list took, or none (refused,
// or no opening in place). Raises what reading the file raises.
TSpirometryRecordContainer* AddRecordFileToDst(
    const QString& fileName, IProcessUserMessage* messages, int32_t eprRecordId, TTarvoLoadingOptions lo);
