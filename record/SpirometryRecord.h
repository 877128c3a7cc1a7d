#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskListObjects.h"
#include "record/Demographic.h"
#include "record/KDFSkippedLines.h"
#include "record/SpirometryList.h"
#include "record/SpirometryRecordClient.h"
#include "record/TarvoComment.h"
#include "record/TarvoOpinion.h"
#include "record/TimelineItemRecord.h"
#include "record/VitalographHeader.h"
#include "record/XmlDocument.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class TSpirometryRecordContainer;

// One patient's serial peak-flow record: the demographic header with its
// analysis settings and work exposures, the timeline of readings and day
// events, the comments and the expert opinions, the record's file name and
// its status flags.
//
// One data object (TSpirometryRecordBase) holds everything; the container
// owns it and three views onto it:
//
//   TSpirometryRecordReadOnly   getters, descriptions, comparisons, client
//                               registration, snippets out, de-identification
//   TSpirometryRecord           editing, update brackets, reading files and snippets
//   TSpirometryRecordSaveable   writing files
//
// Clients (ISerialSpirometryRecordClient) hear of every change once it is
// complete: the last registered client first; registering delivers cBatch at
// once; changes made inside an update bracket are dropped and the outermost
// EndUpdates sends one cBatch; destroying the record delivers cClosing and
// nothing after it.

// The record's data. Only the views and the container touch it.
class TSpirometryRecordBase : public TVaskBaseListObject
{
public:
    TSpirometryRecordBase();
    ~TSpirometryRecordBase() override;
    TSpirometryRecordBase(const TSpirometryRecordBase&) = delete;
    TSpirometryRecordBase& operator=(const TSpirometryRecordBase&) = delete;

    QString FFilename;
    bool FModified = false;
    bool FCheckOverwrite = false;
    std::unique_ptr<TDemographicContainer> FDemographic;
    std::unique_ptr<TVitalographHeader> FVHeader;
    bool FReadOnly = false;
    bool FAllowSave = true;
    bool FAddToMRU = true;
    // Every comment and opinion, deleted ones included; the reference lists
    // hold those not deleted, in the same order (declared after the full
    // lists so that they go first).
    std::unique_ptr<TTarvoCommentListContainer> FAllComments;
    std::unique_ptr<TTarvoCommentReadOnlyObjectListContainer> FComments;
    std::unique_ptr<TTarvoOpinionListContainer> FAllOpinions;
    std::unique_ptr<TTarvoOpinionReadOnlyObjectListContainer> FOpinions;
    TSpirometryRecordContainer* FParentContainer = nullptr;
    std::unique_ptr<TSpirometryListContainer> FTimeline;
    std::vector<ISerialSpirometryRecordClient*> FClientList;
    int32_t FUpdateCount = 0;
    PlatformStringList FReturnStrings;
    // Set once cClosing has gone out: nobody is notified any more.
    bool FClosed = false;

    // Calls every client, last registered first, unless an update bracket is
    // open and the call is not forced.
    void NotifyClients(TRecordChangeType changeType, bool forced = false);
    // Sends cClosing to every client, then detaches them all.
    void Close();

    // The handlers of the full comment and opinion lists, the header and the timeline.
    void CommentsChanged(TListNotificationType lnt);
    void OpinionsChanged(TListNotificationType lnt);
    void DemographicChanged(TListNotificationType lnt);
    void TimelineChanged(TListNotificationType lnt);
    void RegisterChangeHandlers();
};

// The read-only view: what windows, reports and the analysis look at.
class TSpirometryRecordReadOnly : public TVaskAccessListObject, public ITimelineItemRecord
{
public:
    QString Filename() const { return Data().FFilename; }
    // Unsaved changes exist and the record may be saved at all.
    bool Modified() const { return Data().FModified && Data().FAllowSave; }
    bool CheckOverwrite() const { return Data().FCheckOverwrite; }
    bool IsReadOnly() const { return Data().FReadOnly; }
    // May be saved: the allow-save flag is set and the record is not read-only.
    bool AllowSave() const { return Data().FAllowSave && !Data().FReadOnly; }
    bool AddToMRU() const { return Data().FAddToMRU; }
    bool Updating() const { return Data().FUpdateCount > 0; }

    const TDemographicReadOnly& Demographic() const { return Data().FDemographic->Locked(); }
    const TDemographicReadOnly& DemographicReadOnly() const { return Demographic(); }
    const TReadOnlyVitalographHeader& VHeader() const { return *Data().FVHeader; }
    const TSpirometryListReadOnly& Timeline() const { return Data().FTimeline->Locked(); }
    const TSpirometryListReadOnly& TimelineReadOnly() const { return Timeline(); }
    // The comments and opinions not marked deleted, and all of them.
    const TTarvoCommentListReadOnly& Comments() const { return Data().FComments->Locked(); }
    const TTarvoCommentListReadOnly& AllComments() const { return Data().FAllComments->Locked(); }
    const TTarvoOpinionListReadOnly& Opinions() const { return Data().FOpinions->Locked(); }
    const TTarvoOpinionListReadOnly& AllOpinions() const { return Data().FAllOpinions->Locked(); }

    // The container that owns this record, as clients receive it.
    TSpirometryRecordContainer& Container() const { return *Data().FParentContainer; }

    // Appends the client and calls it at once with cBatch (also inside an
    // update bracket). The record never frees a client.
    void RegisterClient(ISerialSpirometryRecordClient& client) const;
    // Removes the first registration of the client; an unknown one is ignored.
    void UnregisterClient(ISerialSpirometryRecordClient& client) const;

    // "<name>, <ID>, <file>": the patient name, the ID, or "No name or
    // hospital number" when both are empty, then the bare file name.
    QString DescriptionNoDates() const;
    // DescriptionNoDates, ": ", start date, " - ", end date (the user's short date form).
    QString Description() const;
    // Name and ID as above, then the full file name.
    QString LongDescriptionNoDates() const;
    // LongDescriptionNoDates, ": ", start date, " - ", end date, ", ", the bare file name.
    QString LongDescription() const;

    // One line per current comment, then a sentence for every reading that
    // carries a comment. The list is the record's own buffer, overwritten by
    // the next call of either function.
    const PlatformStringList& CommentStrings() const;
    // One line per current opinion: its text and " (<user>)" when there is a user name.
    const PlatformStringList& OpinionStrings() const;

    // The file names (exactly), the headers, the timelines and the full
    // comment and opinion lists are equal.
    bool EqualTo(const TSpirometryRecordReadOnly& p) const;
    // The patient names and the patient IDs are equal without regard to case.
    bool EqualNameIDTo(const TSpirometryRecordReadOnly& p) const;

    // True when s, lower-cased (A-Z only), contains none of the patient ID,
    // first name, middle names and family name, each lower-cased. An empty
    // detail never matches.
    bool checkForPersonalDetails(const QString& s) const;
    // The check above for every current comment and opinion and for every reading's comment.
    bool checkForPersonalDetails() const;

    // Fills an empty document with the snippet of the readings (when
    // readings) and day markers (when events) from sd to ed, with the range
    // and the record's work exposures.
    void getXMLRecordsSnippet(
        TXmlDocument& xmldoc, TDateTime sd, TDateTime ed, bool events, bool readings) const;

    // Removes the identifying elements of a record document in place: under
    // "demographic" the first "patientid", "height", "firstname",
    // "familyname", "middlenames" and "dob". A document without the record or
    // the header element raises EInvalidXML and stays as it was.
    void RemoveIdentifiableNodes(TXmlDocument& doc) const;

    // Copies another record's data (file name, flags, header, Vitalograph
    // header, comments, opinions, timeline, Modified), without notifying of
    // its own. AllowSave and the clients are not copied.
    void AssignData(const TVaskAccessListObject& other) override;

    // What the timeline items need of their record.
    const TWorkExposureListReadOnly& ItemWorkExposures() const override;
    const TCustomTimelineListReadOnly& ItemCustomTimelines() const override;

protected:
    TSpirometryRecordBase& Data() const { return static_cast<TSpirometryRecordBase&>(*FBase); }
};

// The editable view. The container refuses it for a read-only record.
class TSpirometryRecord : public TSpirometryRecordReadOnly
{
public:
    using TSpirometryRecordReadOnly::AllComments;
    using TSpirometryRecordReadOnly::AllOpinions;
    using TSpirometryRecordReadOnly::Demographic;
    using TSpirometryRecordReadOnly::Timeline;
    using TSpirometryRecordReadOnly::VHeader;
    TDemographic& Demographic() { return Data().FDemographic->Editable(); }
    TVitalographHeader& VHeader() { return *Data().FVHeader; }
    TSpirometryList& Timeline() { return Data().FTimeline->Editable(); }
    TTarvoCommentList& AllComments() { return Data().FAllComments->Editable(); }
    TTarvoOpinionList& AllOpinions() { return Data().FAllOpinions->Editable(); }

    // A different name (exact comparison) sets CheckOverwrite and notifies
    // cDemographic; the same name changes nothing.
    void SetFilename(const QString& v);
    // The flags are stored without notifying.
    void SetModified(bool v) { Data().FModified = v; }
    void SetCheckOverwrite(bool v) { Data().FCheckOverwrite = v; }
    void SetIsReadOnly(bool v) { Data().FReadOnly = v; }
    void SetAddToMRU(bool v) { Data().FAddToMRU = v; }

    // Takes the item into the timeline (which orders it), marks the record
    // modified and notifies cBatch. A date before 1900 raises "Dates before
    // 1900 are not allowed." and the item is freed.
    void Add(std::unique_ptr<TSpirometryContainer> rec);
    // A new reading at dt holding values[i] for readingTypes[i].
    TSpirometryReadingContainer& AddReading(
        TDateTime dt, const std::vector<float>& values, const std::vector<KDFReadingType>& readingTypes);
    // A new item of that kind at dt.
    void AddEvent(TDateTime dt, TarvoEventType eType);
    // Appends a comment (sd, ed: its period; un: user name; c: text; e: excludes readings).
    void AddComment(TDateTime sd, TDateTime ed, const QString& un, const QString& c, bool e);
    // Appends an opinion dated d, or now when d is 0.
    void AddOpinion(const QString& un, const QString& o, TExpertScore es, TDateTime d);

    // Sets the age to the whole number of 365.25-day years from the date of
    // birth to the timeline's first date-time. An empty timeline leaves the
    // age as it is.
    void setAgeFromDOBAndStartDate();
    // After reading a file: when a date of birth was entered, lies before now
    // and above 0, the age becomes the whole number of 365.25-day years from
    // it to the timeline's start day. An empty timeline leaves the age as it is.
    void SetAgeAfterReading();
    // Completes the day markers at both ends so that the record starts with
    // waking and ends with going to bed.
    void TidyMarkersAtStartAndEnd();
    // Takes p's data in one update bracket; forceeditable clears the read-only flag.
    void Copy(const TSpirometryRecordReadOnly& p, bool forceeditable);
    // Deletes work exposure Index after asking (OK/Cancel); start-work items
    // using it go to exposure 0, those above it move down by one. A bad
    // index raises "Index <Index> out of bounds" before asking.
    void DeleteWorkExposure(int Index);
    // Resets start-work items whose exposure index is outside the list to
    // exposure 0, reporting each to messages.
    void ValidateWorkExposures(IProcessUserMessage* messages);
    // Clears AddToMRU for loNoAddToMRU and sets the read-only flag for loReadOnly.
    void ApplyLoadingOptions(TTarvoLoadingOptions lo);

    // The record's update bracket; see the class comment. A bracket around
    // the timeline or header marks the record modified even when nothing changed.
    void BeginUpdates();
    void EndUpdates();

    // --- KXF documents. Structural problems are reported to messages (empty
    // caption and help address) and reading goes on or stops; parser, load
    // and conversion errors propagate. A read adds to what the record holds.
    // Reads the file named by Filename in an update bracket, repairs the
    // work exposures, fixes the age, then clears Modified and CheckOverwrite.
    void ReadFromKXF(IProcessUserMessage* messages);
    // Reads a loaded document. With forceeditable, returns whether reading
    // left the record read-only and clears that flag; otherwise returns false.
    bool ReadFromKXF(const TXmlDocument& kxf, IProcessUserMessage* messages, bool forceeditable);
    // The document as text, every character kept. No bracket, no exposure
    // repair, no age fix; Modified stays as the reading left it.
    bool ReadFromKXFString(const QString& kxf, IProcessUserMessage* messages, bool forcemodifiable);
    bool ReadFromKXFStream(QIODevice& s, IProcessUserMessage* messages, bool forcemodifiable);

    // --- KDF/KD1 item files with their DIF companion (Windows-1252; CR LF
    // or LF line ends). Lines and sections that do not read are reported to
    // messages (empty caption and help address) or skipped, and reading goes
    // on; an item code outside 0..7 or an item dated before 1900 ends the
    // whole reading with its error, keeping the items read so far.
    // Reads the file named by Filename; a ".KD1" extension (in any case)
    // marks readings taken on a linear scale. A missing file raises EInOutError.
    void ReadFromKDF(IProcessUserMessage* messages);
    // Reads an item file open for reading (the default line style reads CR LF
    // and LF ends alike and keeps short lines apart), then its
    // DIF companion (the item file's name with the extension ".DIF" in any
    // case). Afterwards the record holds at least one work exposure, is not
    // modified, and is read-only when the companion came from a newer version.
    // A save of the pair that was interrupted is completed first (the item
    // file is then read again from the start), or raises before anything is
    // read (CompleteInterruptedKDFSave); the pending files of one cut short
    // before its marker are removed, with a message (RemoveUnfinishedKDFSave).
    void ReadFromKDF(TextFile& text, IProcessUserMessage* messages, bool isKD1);
    // For each day index (counted from the timeline's first day) a comment
    // excluding the readings of that whole day, 00:00:00 to 23:59:59.
    void convertOldFormatDayData(const std::vector<int>& excdays);

    // --- Snippets.
    // Adds the snippet's items moved so that its start falls at insertat:
    // markers when events, readings when readings. Structural errors raise
    // EInvalidXML before anything changes; an item that fails to read stops
    // the paste midway, the items added so far stay and the clients hear one cBatch.
    void insertXMLRecordsSnippet(const TXmlDocument& xmldoc, TDateTime insertat, bool events, bool readings,
        IProcessUserMessage* messages);
    // The snippet's range into sd and ed; merges its work exposures into the record's.
    void getClipboardControlData(
        const TXmlDocument& xmldoc, TDateTime& sd, TDateTime& ed, IProcessUserMessage* messages);

private:
    void ReadFromXMLNode(TXmlNode node, IProcessUserMessage* messages);
    TKDFSkippedLines ReadKDFItems(TextFile& text, IProcessUserMessage* messages);
    void ReadDIF(const QString& filename, IProcessUserMessage* messages, std::vector<int>& excdays,
        const TKDFSkippedLines& skipped);
    void ReadDIFSections(TextFile& file, IProcessUserMessage* messages, std::vector<int>& excdays,
        const TKDFSkippedLines& skipped);
    void ReadDIFHeader(TextFile& file, const QString& tag, IProcessUserMessage* messages);
    void ReadDIFRecordComment(TextFile& file, IProcessUserMessage* messages, const TKDFSkippedLines& skipped);
    void ReadDIFBlowData(TextFile& file, IProcessUserMessage* messages, const TKDFSkippedLines& skipped);
    // The timeline position of the item a DIF entry names by its position
    // among the item file's lines. Nothing when that line was skipped: the
    // entry is then reported with the line's number and dropped.
    std::optional<int> DIFEntryPosition(int32_t difPosition, const TKDFSkippedLines& skipped,
        const QString& entry, IProcessUserMessage* messages);
    void ReadDIFDay(TextFile& file, IProcessUserMessage* messages, std::vector<int>& excdays);
    // The timeline item at index when it is a reading, otherwise null.
    TSpirometryReading* ReadingAt(int index);
    bool ApplyForceEditable(bool forceeditable);
    void SetAge(TDateTime from, TDateTime to);
};

// Writing files; the container refuses this view when saving is not allowed.
class TSpirometryRecordSaveable : public TSpirometryRecord
{
public:
    // Stores the flag, inside an edit of the record, when it changes.
    void SetAllowSave(bool v);

    // Appends a "serialspirometryrecord" element with "version" 2,
    // "demographic" (header, current comments, current opinions) and "timeline".
    void AddNodes(TXmlNode node) const;
    // Writes the record to Filename as a KXF document (empty elements removed),
    // replacing the file only once the new one is whole, then clears
    // CheckOverwrite and Modified. A failure raises and leaves the old file and
    // the flags as they were. Asks nothing and creates no folder. A temporary
    // file that an interrupted save left beside the file is reported through
    // ShowModelMessage and left where it is.
    bool SaveToXMLNoOverwriteCheck();
    // Writes the record as its item file (Filename) and DIF companion: an
    // existing companion of the item file's name with ".dif" in any case is
    // replaced in place, otherwise "<name>.dif" is created. Missing folders
    // are made. Refused before either file is touched: a record whose DIF
    // version is above 2 (NewerDIFVersionRefusal) and a record holding
    // custom items (EKDFException). Both files are replaced together only
    // once both are written whole (KDFPairCommit.h); a failure before that
    // raises and leaves the old files and the flags as they were. Clears
    // CheckOverwrite and Modified.
    bool SaveToKDFNoOverwriteCheck();
    // The item file's lines: the header line, then one line per timeline item.
    void SaveToKDF(TextFile& file) const;
    // The DIF companion's sections: header, reading comments and blows,
    // supplemental information, every comment and every opinion.
    void SaveToDIF(TextFile& file) const;
    // The companion's file name for Filename (see SaveToKDFNoOverwriteCheck).
    QString DIFFileName() const;
};

// Owns one record: its data and its views.
class TSpirometryRecordContainer : public TVaskContainerListObject
{
public:
    using ReadOnlyType = TSpirometryRecordReadOnly;
    using EditableType = TSpirometryRecord;
    using BaseType = TSpirometryRecordBase;

    TSpirometryRecordContainer();
    // A new record holding a copy of p (read-only when p is).
    explicit TSpirometryRecordContainer(const TSpirometryRecordReadOnly& p);
    // Clients receive cClosing first, while the record is still whole.
    ~TSpirometryRecordContainer() override;

    const TSpirometryRecordReadOnly& Locked() const
    {
        return static_cast<const TSpirometryRecordReadOnly&>(*ReadOnly());
    }
    const TSpirometryRecordReadOnly& GetLocked() const { return Locked(); }
    // Raises "This record is read only." for a read-only record.
    TSpirometryRecord& Editable() const;
    TSpirometryRecord& GetEditable() const { return Editable(); }
    // Raises "This record cannot be saved." when AllowSave is false.
    TSpirometryRecordSaveable& Saveable() const;
    TSpirometryRecordSaveable& GetSaveable() const { return Saveable(); }

    const TSpirometryRecordReadOnly& ReadOnlyItem() const { return Locked(); }
    TSpirometryRecord& EditableItem() const { return Editable(); }

    // The timeline's first and last date-times and their days; 0 when empty.
    TDateTime StartDate() const { return Locked().Timeline().StartDate(); }
    TDateTime StartDateTime() const { return Locked().Timeline().StartDateTime(); }
    TDateTime EndDate() const { return Locked().Timeline().EndDate(); }
    TDateTime EndDateTime() const { return Locked().Timeline().EndDateTime(); }

private:
    TSpirometryRecordSaveable& Views() const
    {
        return static_cast<TSpirometryRecordSaveable&>(*TVaskContainerListObject::Editable());
    }
};
