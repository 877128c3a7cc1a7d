/*
 * Turns files into open records, and separately anonymises open records and adds daily wake, work
 * and bed events. AddFromFilenames hands files to AddFromFilename, where OpenByExtension picks a
 * reader; the records wait in a TRecordsRead until they are admitted and moved to the caller's
 * list. Messages gather in a store in memory, from which AddFromFilenames works out its result,
 * and are then replayed to the caller. The event methods share SetEventsInfo: the dialog fills it,
 * InitialiseSetEvents moves its past-midnight times to the next day, and SetEvents uses them as
 * they stand.
 */
#include "app/Patients.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/PseudoDay.h"
#include "entry/EasyOneConverter.h"
#include "entry/MicroMedical.h"
#include "entry/MiniWrightDigital.h"
#include "entry/PatientChoice.h"
#include "entry/Piko1File.h"
#include "entry/Spida5Converter.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/Finally.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryItem.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"
#include "session/ExcelComProgram.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/entry/SetEventOptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {

QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// The file's folder and its name, found in any letter case; empty when neither spelling exists.
QString CompanionFile(const QString& fileName, const QString& extension)
{
    // For day1.dif and ".KDF" the search is for day1.KDF in the same folder, which also finds
    // day1.kdf on a case-sensitive disk.
    const QFileInfo companion(ChangeFileExtension(fileName, extension));
    return FindFileIgnoringCase(companion.absolutePath(), companion.fileName());
}

// The records read from a file until they are admitted or freed.
struct TRecordsRead
{
    // The objects are untyped pointers to TSpirometryRecordContainer, owned by this struct;
    // readers must add nothing else.
    PlatformStringList List;
    // Frees what was not taken, also when an exception cuts the loading short. Slots emptied by
    // Take hold null, which delete ignores.
    ~TRecordsRead()
    {
        for (int i = 0; i < List.Count(); ++i)
            delete static_cast<TSpirometryRecordContainer*>(List.Objects(i));
    }
    // Passes ownership to the caller and clears the slot, so that the destructor does not free the
    // record a second time. The list keeps its length, so the indexes of the other records stay
    // valid; taking the same index twice gives null.
    std::unique_ptr<TSpirometryRecordContainer> Take(int i)
    {
        std::unique_ptr<TSpirometryRecordContainer> record(
            static_cast<TSpirometryRecordContainer*>(List.Objects(i)));
        List.SetObjects(i, nullptr);
        return record;
    }
};

// A failed read is reported here and adds nothing to the target; the half-read record is freed by
// its unique_ptr.
void ReadKxf(const QString& fileName, IProcessUserMessage* messages, PlatformStringList& target)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    try {
        record->Editable().SetFilename(fileName);
        record->Editable().ReadFromKXF(messages);
    } catch (const std::exception& error) {
        ReportErrorToUser(
            messages, QStringLiteral("Unexpected error when loading from .kxf: ") + ErrorText(error));
        return;
    }
    // Ownership is given up only after AddObject has returned, so the record is still freed if the
    // description or the adding throws.
    target.AddObject(record->Locked().Description(), record.get());
    record.release();
}

// Unlike ReadKxf this catches nothing: a read error leaves as an exception, and AddFromFilename
// reports it as an unexpected error.
void ReadKdf(const QString& fileName, bool isKD1, IProcessUserMessage* messages, PlatformStringList& target)
{
    ReportToUser(messages,
        QStringLiteral(
            "This is an old format Tarvo file (.KDF, .KD1). It will be converted to the new Tarvo format "
            "(.KXF) when it is saved."));
    TextFile text;
    OpenTextRead(text, fileName);
    auto record = std::make_unique<TSpirometryRecordContainer>();
    record->Editable().SetFilename(fileName);
    record->Editable().ReadFromKDF(text, messages, isKD1);
    target.AddObject(record->Locked().Description(), record.get());
    record.release();
}

void ReadWk1(const QString& fileName, IProcessUserMessage* messages, PlatformStringList& target)
{
    const std::unique_ptr<TExcelComProgram> prog = ProgramOptions().CreateExcelComObject();
    try {
        // Thrown only to reach the catch below, so that a missing client and one that fails to
        // open give the user the same message.
        if (!prog)
            throw Exception(QStringLiteral("No spreadsheet client"));
        prog->Open();
    } catch (const std::exception&) {
        ReportErrorToUser(messages,
            QStringLiteral(
                "Excel is required to open this type of file. Check that it is installed and that the "
                "correct version is specified in the options."));
        return;
    }
    // Set up only once Open has succeeded, so Close is not called on a program that never opened.
    // From here it runs on every way out, including an exception from the conversion.
    const TFinally close([&prog] { prog->Close(); });
    prog->SetVisible(false);
    TMicroMedical().AddFromMicroMedicalWK1(fileName, target, *prog, messages);
}

void ReadMdb(const QString& fileName, IProcessUserMessageNestable* messages, PlatformStringList& target)
{
    // Two kinds of database share the .MDB extension, so one converter is tried after the other.
    // Only an exception from the first leads to the second, and it goes unreported; a normal
    // return ends the reading, even if no record was added.
    try {
        TdmNIOSH().Convert(fileName, messages, target);
        return;
    } catch (const std::exception&) { }
    try {
        TdmSpida5().Convert(fileName, messages, target);
    } catch (const std::exception&) {
        ReportErrorToUser(messages, QStringLiteral("Tarvo can't convert this file"));
    }
}

// The other file of a Mini Wright Digital pair: "Sessions.csv" and
// "Demographic.csv" replaced by each other, ignoring case.
void ReadCsvPair(const QString& fileName, IProcessUserMessageNestable* messages, PlatformStringList& target)
{
    const QString sessionsName = QStringLiteral("Sessions.csv");
    const QString demographicName = QStringLiteral("Demographic.csv");
    QString demographic;
    QString sessions;
    // Either file of the pair may be chosen. Only the end of the name is tested, so a prefix is
    // kept: "A_sessions.csv" leads to "A_Demographic.csv".
    if (fileName.endsWith(sessionsName, Qt::CaseInsensitive)) {
        sessions = fileName;
        demographic = QString(fileName).replace(sessionsName, demographicName, Qt::CaseInsensitive);
    } else if (fileName.endsWith(demographicName, Qt::CaseInsensitive)) {
        demographic = fileName;
        sessions = QString(fileName).replace(demographicName, sessionsName, Qt::CaseInsensitive);
    } else {
        ReportErrorToUser(messages, QStringLiteral("Tarvo can't convert this file"));
        return;
    }
    // The partner as it is spelt on disk.
    const auto onDisk = [](const QString& name) {
        // The replacement has fixed capitals, while the disk may hold "DEMOGRAPHIC.CSV". When
        // nothing is found the name is passed on unchanged, and the converter has to deal with the
        // missing file.
        const QFileInfo info(name);
        const QString found = FindFileIgnoringCase(info.absolutePath(), info.fileName());
        return found.isEmpty() ? name : found;
    };
    TfMiniWrightDigital().Convert(onDisk(demographic), onDisk(sessions), target, messages);
}

// Copies what the store holds into the processor, each child store into a
// child of the same title.
void Replay(const IStoreUserMessages& store, IProcessUserMessage& into)
{
    // Messages go first, then statuses, then children, so the order in which messages and statuses
    // were mixed is not kept.
    for (const TStoreUserMessage& message : store.getUserMessages())
        into.processUserMessage(message.Caption(), message.MessageText(), message.Url());
    for (int i = 0; i < store.getStatusCount(); ++i)
        into.addStatus(store.getStatus(i));
    // Null when the receiver cannot hold children; the children's contents then go into the
    // receiver itself and their titles are lost.
    auto* nestable = dynamic_cast<IProcessUserMessageNestable*>(&into);
    for (int i = 0; i < store.getChildProcessorCount(); ++i) {
        const IStoreUserMessagesPtr child = store.getChildStore(i);
        if (nestable)
            Replay(*child, *nestable->createChildProcessor(child->getTitle()));
        else
            Replay(*child, into);
    }
}

// A message found in a child is enough for false, even without an error status, so a mere notice
// can make the result of a loading false.
bool Clean(const TProcessUserMessagesStoreInMemory& store)
{
    return !store.anyChildHasStatus(ErrorStatus) && !store.anyChildHasMessages();
}

} // namespace

// An index outside the list, such as -1, gives null. The pointer is borrowed: the record stays
// with the list.
TSpirometryRecordContainer* TPatients::GetPatient(const TOpenRecordList& list, int index) const
{
    return index >= 0 && index < list.Count() ? &list.Record(index) : nullptr;
}

bool TPatients::AddFromFilenames(const QStringList& filenames, IProcessUserMessage* messages,
    const std::vector<int32_t>& eprrecordids, TTarvoLoadingOptions lo, TOpenRecordList& DstList)
{
    // Files beyond the end of eprrecordids get -1: with three files and two ids, the third file
    // has -1.
    const auto idOf = [&](qsizetype i) { return i < qsizetype(eprrecordids.size()) ? eprrecordids[i] : -1; };
    if (filenames.size() == 1) {
        // A single file needs no wait bar and no child store. The store is made even when the
        // caller passes no messages, because the result is read from it.
        auto store = std::make_shared<TProcessUserMessagesStoreInMemory>(filenames.first());
        AddFromFilename(filenames.first(), store.get(), idOf(0), lo, DstList);
        if (messages)
            Replay(*store, *messages);
        return Clean(*store);
    }

    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of Loading"));
    {
        const std::unique_ptr<IBatchWaitBar> bar = TakeBatchWaitBar();
        // Ends the wait when the block is left, also by an exception. It is declared after bar and
        // so runs before bar is destroyed; the block closes before the messages are replayed.
        const TFinally endWait([&bar] {
            if (bar)
                bar->EndWait();
        });
        if (bar)
            bar->StartWait(int(filenames.size()));
        // Cancelling takes effect between files: the file in progress is finished, and records
        // already added stay in the list.
        for (qsizetype i = 0; i < filenames.size() && !(bar && bar->Cancelled()); ++i) {
            const IProcessUserMessageNestablePtr child = store->createChildProcessor(filenames[i]);
            AddFromFilename(filenames[i], child.get(), idOf(i), lo, DstList);
            if (bar)
                bar->StepIt();
            // Lets the window system deliver pending clicks and repaints, without which a press on
            // Cancel would wait until the loop is over.
            QCoreApplication::processEvents();
        }
    }
    if (HasFileController())
        FileController().UpdateFiles();
    if (messages)
        Replay(*store, *messages);
    return Clean(*store);
}

// Exceptions derived from std::exception stop here as an error message and a false result, so one
// bad file does not end a batch. False also follows from an error status left by the reader or
// from a record the file controller refuses.
bool TPatients::AddFromFilename(const QString& Filename, IProcessUserMessageNestable* messages,
    int32_t eprrecordid, TTarvoLoadingOptions lo, TOpenRecordList& DstList)
{
    bool result = true;
    try {
        TRecordsRead read;
        OpenByExtension(Filename, messages, read.List);
        // A file that could not be read is a failure, also without records.
        if (messages && messages->hasStatus(ErrorStatus))
            result = false;
        const int count = read.List.Count();
        int added = 0;
        for (int j = 0; j < count; ++j) {
            // Readers that make one child processor per record are matched by position, so record
            // j reports under child j. Records without a child report to the file's own processor.
            IProcessUserMessage* recordMessages = messages && j < messages->getChildProcessorCount()
                ? messages->getChildProcessor(j).get()
                : messages;
            std::unique_ptr<TSpirometryRecordContainer> record = read.Take(j);
            // A record read as read-only (from a newer version) keeps its flags as read.
            if (!record->Locked().IsReadOnly()) {
                TSpirometryRecord& editable = record->Editable();
                // Read before the id and the loading options are set, and put back afterwards, so
                // that these steps do not by themselves mark the record as changed. A record its
                // reader left marked as modified stays marked.
                const bool modified = record->Locked().Modified();
                editable.Demographic().SetEPRRecordID(eprrecordid);
                // A failure here costs only the options: the user is told, the modified flag is
                // still restored, and the record can still be admitted.
                try {
                    editable.ApplyLoadingOptions(lo);
                } catch (const std::exception&) {
                    ReportToUser(
                        recordMessages, QStringLiteral("Unable to apply loading options to the patient."));
                }
                editable.SetModified(modified);
            }
            // A refused record is freed at the continue, as record still owns it. Without a file
            // controller nothing is refused.
            if (HasFileController() && !FileController().CanAdd(record->Locked(), recordMessages, lo)) {
                result = false;
                continue;
            }
            // Copied out before the move: inside one call the order of evaluation is not fixed,
            // and the pointer could already be empty when the description is read.
            const QString description = record->Locked().Description();
            DstList.Add(description, std::move(record));
            ++added;
        }
        // Summarises files of several records only. With 3 of 5 admitted the user reads "Only 3
        // out of 5 patients opened from this file."; with 0 of 5 an error is reported.
        if (count > 1 && added < count) {
            if (added > 0) {
                ReportToUser(messages,
                    QStringLiteral("Only ") + IntToStr(added) + QStringLiteral(" out of ") + IntToStr(count)
                        + QStringLiteral(" patients opened from this file."));
            } else {
                ReportErrorToUser(messages, QStringLiteral("Nothing converted from this file."));
                result = false;
            }
        }
    } catch (const std::exception& error) {
        ReportErrorToUser(messages, QStringLiteral("Unexpected Error: ") + ErrorText(error));
        result = false;
    }
    // Outside the try block, so it also runs after a failed file.
    if (HasFileController())
        FileController().UpdateFiles();
    return result;
}

void TPatients::OpenByExtension(
    const QString& Filename, IProcessUserMessageNestable* messages, PlatformStringList& target)
{
    // Also turns away a folder, which exists but is not a file.
    if (!QFileInfo(Filename).isFile()) {
        ReportErrorToUser(messages, QStringLiteral("This file does not exist."));
        return;
    }
    if (HasFileController() && FileController().DuplicateFilename(Filename)) {
        ReportErrorToUser(messages, QStringLiteral("This record is already open"));
        return;
    }
    // Upper case makes the comparisons below ignore case, so "a.kxf" and "a.KXF" are read alike.
    const QString extension = GetFileExtension(Filename).toUpper();
    if (extension == QStringLiteral(".KXF")) {
        ReadKxf(Filename, messages, target);
    } else if (extension == QStringLiteral(".KDF") || extension == QStringLiteral(".KD1")) {
        ReadKdf(Filename, extension == QStringLiteral(".KD1"), messages, target);
    } else if (extension == QStringLiteral(".DIF")) {
        // A .DIF is not read itself; it leads to the data file beside it, .KDF before .KD1.
        // ReadKdf then gives the record the name of that file, not of the .DIF.
        if (const QString kdf = CompanionFile(Filename, QStringLiteral(".KDF")); !kdf.isEmpty())
            ReadKdf(kdf, false, messages, target);
        else if (const QString kd1 = CompanionFile(Filename, QStringLiteral(".KD1")); !kd1.isEmpty())
            ReadKdf(kd1, true, messages, target);
        else
            ReportErrorToUser(messages, QStringLiteral("No corresponding KDF file for this DIF file."));
    } else if (extension == QStringLiteral(".WK1")) {
        ReadWk1(Filename, messages, target);
    } else if (extension == QStringLiteral(".MDB")) {
        ReadMdb(Filename, messages, target);
    } else if (extension == QStringLiteral(".PK1")) {
        ReadPiko1File(Filename, messages, target);
    } else if (extension == QStringLiteral(".CSV")) {
        ReadCsvPair(Filename, messages, target);
    } else {
        ReportErrorToUser(messages, QStringLiteral("This type of file cannot be opened by Tarvo"));
    }
}

void TPatients::Anonymise(const TOpenRecordList& list)
{
    // Patient names (folded) and their pseudonyms, for this call.
    QHash<QString, QString> pseudonyms;
    for (int i = 0; i < list.Count(); ++i) {
        TSpirometryRecord& record = list.Record(i).Editable();
        const QString name = record.Demographic().PatientName().toCaseFolded();
        // Looking up a new name inserts an empty entry, so size() below already counts it and
        // numbering starts at 001. Patients named A, B and a get Anom001, Anom002 and Anom001.
        // Records with an empty name share one pseudonym. The reference stays valid because
        // nothing more is inserted during this pass.
        QString& pseudonym = pseudonyms[name];
        if (pseudonym.isEmpty())
            pseudonym = QStringLiteral("Anom") + Format(QStringLiteral("%.3d"), {int64_t(pseudonyms.size())});
        const TUpdateBracket updates(record);
        TDemographic& demographic = record.Demographic();
        demographic.SetFirstName(pseudonym);
        demographic.SetMiddleNames(QString());
        demographic.SetFamilyName(QString());
        demographic.SetID(QStringLiteral("Anom"));
        demographic.SetWorkplace(QStringLiteral("Anom"));
    }
}

// The hooks capture this, so the TPatients object must outlive them. The one-file hook wraps its
// arguments into lists of one and so takes the single-file path of AddFromFilenames.
TShellHooks TPatients::FileOpeningHooks()
{
    TShellHooks hooks;
    hooks.AddRecordFiles = [this](const QStringList& fileNames, IProcessUserMessage* messages,
                               const std::vector<int32_t>& eprRecordIds, TTarvoLoadingOptions lo,
                               TOpenRecordList& target) {
        return AddFromFilenames(fileNames, messages, eprRecordIds, lo, target);
    };
    hooks.AddRecordFile = [this](const QString& fileName, IProcessUserMessage* messages, int32_t eprRecordId,
                              TTarvoLoadingOptions lo, TOpenRecordList& target) {
        return AddFromFilenames({fileName}, messages, {eprRecordId}, lo, target);
    };
    return hooks;
}

// The record is not used: one record or many, the same dialog and the same options apply.
bool TPatients::VCLStartSetEventsOne(TSpirometryRecordContainer&)
{
    return VCLStartSetEventsMany();
}

bool TPatients::VCLStartSetEventsMany()
{
    TFormLease<TfSetEventOptions> form;
    // The dialog starts from the stored options and writes back only on OK, so any other way of
    // closing it leaves SetEventsInfo as it was and returns false.
    form->setFormFromOptions(SetEventsInfo);
    if (form->ShowModal() != mrOk)
        return false;
    form->setOptionsFromForm(SetEventsInfo);
    return true;
}

// Times are fractions of a day, so adding 1 means the next day. For a night shift from 22:00
// (0.917) to 06:00 (0.25) the end becomes 1.25. Equal times stay as they are, and a second call
// changes nothing, since 1.25 is no longer below 0.917. SetEvents does not call this itself.
void TPatients::InitialiseSetEvents()
{
    if (SetEventsInfo.EndWork < SetEventsInfo.StartWork)
        SetEventsInfo.EndWork += 1;
    if (SetEventsInfo.Bed < SetEventsInfo.Wake)
        SetEventsInfo.Bed += 1;
}

namespace {

// The position of the exposure of that description (ignoring case), added
// when the record lacks it; 0 for none.
int32_t WorkExposureIndex(TSpirometryRecord& record, const QString& description)
{
    if (description.isEmpty())
        return 0;
    TWorkExposureList& exposures = record.Demographic().Interpretation().WorkExposures();
    for (int i = 0; i < exposures.Count(); ++i)
        if (exposures.Locked().getWorkExposureReadOnly(i).Description().compare(
                description, Qt::CaseInsensitive)
            == 0)
            return i;
    // Taken before the adding, so it is the index of the new last exposure. The remainder starts
    // the colours again from the first when there are more exposures than colours.
    const int position = exposures.Count();
    exposures.Add(
        description, true, DefaultWorkExposureColours[position % DefaultWorkExposureColours.size()]);
    return position;
}

// A time of day in whole milliseconds.
TDateTime MinutesLater(TDateTime value, int minutes)
{
    // Counting in whole milliseconds keeps fractions of a day from rounding the minutes. A
    // negative count goes back: 07:00 is 25,200,000 ms, and -2 minutes gives 25,080,000 ms, or
    // 06:58.
    return MSecsToDateTime(DateTimeToMSecs(value) + int64_t(minutes) * 60 * 1000);
}

// The first event of each kind among the day's items.
struct TDayEvents
{
    // These point into the day's list and own nothing; null means that the day has no such event.
    // After SetEvents has deleted records they are only tested for null, not followed.
    const TSpirometryItemReadOnly* Wake = nullptr;
    const TSpirometryItemReadOnly* StartWork = nullptr;
    const TSpirometryItemReadOnly* EndWork = nullptr;
    const TSpirometryItemReadOnly* Bed = nullptr;

    explicit TDayEvents(const TSpirometryListReadOnly& items)
    {
        for (int i = 0; i < items.Count(); ++i) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(i);
            // Picks the address of the member to fill, or null for an item of another type. The
            // test below keeps the earliest match in list order.
            const TSpirometryItemReadOnly** first = item.ItemType() == oeWakeUp ? &Wake
                : item.ItemType() == oeStartWork                                ? &StartWork
                : item.ItemType() == oeEndWork                                  ? &EndWork
                : item.ItemType() == oeGoToBed                                  ? &Bed
                                                                                : nullptr;
            if (first && !*first)
                *first = &item;
        }
    }
    bool Any() const { return Wake || StartWork || EndWork || Bed; }
};

} // namespace

bool TPatients::SetEvents(TSpirometryRecordContainer& record, const TVclProcOfObject& Proc)
{
    const TSetEventsOptions& o = SetEventsInfo;
    TSpirometryRecord& editable = record.Editable();

    // A fresh analysis of the record, under its own interpretation, supplies the pseudo-days. It
    // must live until the loop ends, because days refers into it.
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    analysis->Interpreter().setInterpretation(
        record.Locked().Demographic().SolarInterpretation(), record.Locked());
    analysis->Calculate(record.Locked(), PopupUserMessages().get());

    // Both ends of the update bracket go through Proc, which lets the caller decide how they are
    // run. The guard is made after BeginUpdates, so EndUpdates follows only a begun update, and
    // also when an exception leaves the method.
    Proc([&editable] { editable.BeginUpdates(); });
    const TFinally endUpdates([&] { Proc([&editable] { editable.EndUpdates(); }); });
    // Inside the bracket, so that the record's clients hear of the run once.
    const int32_t exposure = WorkExposureIndex(editable, o.WorkExposure);
    const TPseudoDayListReadOnly& days = analysis->PseudoDays();
    TSpirometryList& timeline = editable.Timeline();
    // With 5 work days and 2 rest days the cycle is 7: days 0 to 4 are work, 5 and 6 rest, and 7
    // is work again. The pattern counts from the record's first pseudo-day, whatever the direction
    // of the loop. A cycle of 0 gives no work days and avoids a division by zero.
    const int cycle = o.ConsecutiveWorkDays + o.ConsecutiveRestDays;
    for (int n = days.Count() - 1; n >= 0; --n) {
        const TPseudoDayReadOnly& day = days.ReadOnlyItem(n);
        // Taken before the deletions, so an event deleted below still counts as present when
        // AddIfPresent is applied.
        const TDayEvents present(day.Records());
        // Wake time of day, read before any deletion.
        const std::optional<int32_t> wakeTime =
            present.Wake ? std::optional<int32_t>(TimeOfDayMSecs(present.Wake->DateTime())) : std::nullopt;
        TarvoEventTypes toDelete;
        if (o.DeleteWake)
            toDelete.Include(oeWakeUp);
        if (o.DeleteStartWork)
            toDelete.Include(oeStartWork);
        if (o.DeleteEndWork)
            toDelete.Include(oeEndWork);
        if (o.DeleteBed)
            toDelete.Include(oeGoToBed);
        if (!toDelete.IsEmpty())
            timeline.DeleteRecordsByTime(day.StartDT(), day.EndDT(), toDelete);

        // Midnight of the calendar day on which the pseudo-day starts; the option times are added
        // to it.
        const TDateTime base = std::floor(day.StartDT());
        // With DayOfWeek giving 1 for Sunday, as in Delphi, Monday is (2 + 5) % 7 = 0 and Sunday
        // is (1 + 5) % 7 = 6, so WorkDays starts at Monday. The added second keeps the moment
        // clear of the midnight boundary.
        const bool workDay = o.WorkDayMethod == wdmDaysOfWeek
            ? o.WorkDays[(DayOfWeek(base + EncodeTime(0, 0, 1, 0)) + 5) % 7]
            : cycle > 0 && n % cycle < o.ConsecutiveWorkDays;
        // Decides whether an event may be added: its option must be set, and then AddIfPresent
        // looks at nothing, at the same kind of event, or at all four kinds.
        const auto allowed = [&](bool set, const TSpirometryItemReadOnly* same) {
            if (!set)
                return false;
            switch (o.AddIfPresent) {
            case aewAlways:
                return true;
            case aewWhenNoMatchingEvent:
                return same == nullptr;
            case aewWhenNoEvents:
                return !present.Any();
            }
            return false;
        };
        // Small offsets keep events in order when option times coincide: wake and start of work
        // both at 07:00 become 06:58 and 06:59, and end of work and bed both at 17:00 become 17:01
        // and 17:02.
        if (allowed(o.SetWake, present.Wake))
            timeline.AddEvent(base + MinutesLater(o.Wake, -2), oeWakeUp);
        if (allowed(o.SetBed, present.Bed))
            timeline.AddEvent(base + MinutesLater(o.Bed, 2), oeGoToBed);
        if (workDay && allowed(o.SetStartWork, present.StartWork)) {
            TDateTime start = MinutesLater(o.StartWork, -1);
            // Work must not start before the recorded wake-up. With work set to 08:00, start is
            // 07:59; a wake-up recorded at 08:30 moves it to 08:31. This uses the day's own event,
            // not the Wake option.
            if (wakeTime && *wakeTime > DateTimeToMSecs(start))
                start = MinutesLater(MSecsToDateTime(*wakeTime), 1);
            timeline.AddStartWorkEvent(base + start, exposure);
        }
        // An end time past midnight falls on the next day: 1.25 gives 06:01 on the day after base.
        if (workDay && allowed(o.SetEndWork, present.EndWork))
            timeline.AddEvent(base + MinutesLater(o.EndWork, 1), oeEndWork);
    }
    // There is no false result; a failure leaves as an exception.
    return true;
}

void TPatients::VCLEndSetEvents()
{
    ShowMessageBox(QStringLiteral("Finished adding events"), MB_OK);
}
