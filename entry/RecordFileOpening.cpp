/*
 * Turns file names into spirometry records in an open-records list, gathering what went wrong as
 * messages. AddFromFilenames runs AddFromFilename for each file, which has OpenByExtension pick a
 * reader by extension, then stamps the records and asks the file controller to admit them. Between
 * reading and admission the records belong to a TRecordsRead, so an exception frees them. Messages
 * are collected in an in-memory store and copied to the caller's processor after the loading, and
 * the success of a batch is judged from that store.
 */
#include "entry/RecordFileOpening.h"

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
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "record/SpirometryRecord.h"
#include "session/ExcelComProgram.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>
#include <set>
#include <utility>

namespace {

QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// The file's folder and its name, found in any letter case; empty when neither spelling exists.
QString CompanionFile(const QString& fileName, const QString& extension)
{
    const QFileInfo companion(ChangeFileExtension(fileName, extension));
    return FindFileIgnoringCase(companion.absolutePath(), companion.fileName());
}

// The records read from a file until they are admitted or freed.
struct TRecordsRead
{
    PlatformStringList List;
    // The list holds raw pointers that this struct owns. A slot emptied by Take holds null, which
    // delete ignores, so a record handed on is not freed a second time.
    ~TRecordsRead()
    {
        for (int i = 0; i < List.Count(); ++i)
            delete static_cast<TSpirometryRecordContainer*>(List.Objects(i));
    }
    std::unique_ptr<TSpirometryRecordContainer> Take(int i)
    {
        std::unique_ptr<TSpirometryRecordContainer> record(
            static_cast<TSpirometryRecordContainer*>(List.Objects(i)));
        // The slot is emptied while the list keeps its length, so the indexes of the records still
        // to be taken do not shift.
        List.SetObjects(i, nullptr);
        return record;
    }
};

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
    // The record is let go only after the list holds its pointer: if Description or AddObject
    // raises, the unique_ptr still frees it.
    target.AddObject(record->Locked().Description(), record.get());
    record.release();
}

void ReadKdf(const QString& fileName, bool isKD1, IProcessUserMessage* messages, PlatformStringList& target)
{
    // The notice goes out before the file is opened, so it is there even when the reading fails.
    TellUser(messages,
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
    // A missing program and one that fails to open lead to the same message: the exception thrown
    // for a null prog goes no further than the catch below, and its text is not shown.
    try {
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
    // Set up only once Open has succeeded, so Close is not called on a program that did not start,
    // but does run when the import below raises.
    const TFinally close([&prog] { prog->Close(); });
    prog->SetVisible(false);
    TMicroMedical().AddFromMicroMedicalWK1(fileName, target, *prog, messages);
}

void ReadMdb(const QString& fileName, IProcessUserMessageNestable* messages, PlatformStringList& target)
{
    // The extension does not tell which of two database layouts the file has, so the NIOSH
    // converter is tried first and an exception from it leads on to the Spida 5 one. The text of
    // the first exception is dropped.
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
    // Only the end of the name is compared, so a prefix is allowed: "Ward2 Sessions.csv" is paired
    // with "Ward2 Demographic.csv". Either file of the pair may be the one chosen.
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
    for (const TStoreUserMessage& message : store.getUserMessages())
        into.processUserMessage(message.Caption(), message.MessageText(), message.Url());
    for (int i = 0; i < store.getStatusCount(); ++i)
        into.addStatus(store.getStatus(i));
    // A processor that cannot nest gets the messages of the children straight into itself, so only
    // the titles are lost.
    auto* nestable = dynamic_cast<IProcessUserMessageNestable*>(&into);
    for (int i = 0; i < store.getChildProcessorCount(); ++i) {
        const IStoreUserMessagesPtr child = store.getChildStore(i);
        if (nestable)
            Replay(*child, *nestable->createChildProcessor(child->getTitle()));
        else
            Replay(*child, into);
    }
}

bool Clean(const TProcessUserMessagesStoreInMemory& store)
{
    return !store.anyChildHasStatus(ErrorStatus) && !store.anyChildHasMessages();
}

// Returns a reference to the pointer, so that RegisterRecordFileOpening can swap it; it is null
// until the first registration.
TRecordFileOpening*& InPlace()
{
    static TRecordFileOpening* opening = nullptr;
    return opening;
}

} // namespace

bool TRecordFileOpening::AddFromFilenames(const QStringList& filenames, IProcessUserMessage* messages,
    const std::vector<int32_t>& eprrecordids, TTarvoLoadingOptions lo, TOpenRecordList& DstList)
{
    // There may be fewer ids than files: with the ids {7} and two files, the second file gets -1.
    const auto idOf = [&](qsizetype i) { return i < qsizetype(eprrecordids.size()) ? eprrecordids[i] : -1; };
    if (filenames.size() == 1) {
        auto store = std::make_shared<TProcessUserMessagesStoreInMemory>(filenames.first());
        AddFromFilename(filenames.first(), store.get(), idOf(0), lo, DstList);
        if (messages)
            Replay(*store, *messages);
        return Clean(*store);
    }

    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of Loading"));
    {
        const std::unique_ptr<IBatchWaitBar> bar = TakeBatchWaitBar();
        // Declared after bar, so it is destroyed first and EndWait still has a bar to act on, also
        // when an exception leaves the block. The block closes before the messages are replayed,
        // so the wait has ended by then.
        const TFinally endWait([&bar] {
            if (bar)
                bar->EndWait();
        });
        if (bar)
            bar->StartWait(int(filenames.size()));
        // Cancel is looked at before each file, so the file in hand is finished and records
        // already added stay in DstList.
        for (qsizetype i = 0; i < filenames.size() && !(bar && bar->Cancelled()); ++i) {
            const IProcessUserMessageNestablePtr child = store->createChildProcessor(filenames[i]);
            AddFromFilename(filenames[i], child.get(), idOf(i), lo, DstList);
            if (bar)
                bar->StepIt();
            // Pending events are handled between files, which lets a press of Cancel get through
            // while the loop holds the thread.
            QCoreApplication::processEvents();
        }
    }
    if (HasFileController())
        FileController().UpdateFiles();
    if (messages)
        Replay(*store, *messages);
    return Clean(*store);
}

bool TRecordFileOpening::AddFromFilename(const QString& Filename, IProcessUserMessageNestable* messages,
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
            // Child j belongs to record j, so a converter must create its children in the order in
            // which it adds its records. With three records and two children, the third record
            // writes to messages itself.
            IProcessUserMessage* recordMessages = messages && j < messages->getChildProcessorCount()
                ? messages->getChildProcessor(j).get()
                : messages;
            // From here the record belongs to this pass of the loop: a refusal frees it, and the
            // move into DstList hands it on.
            std::unique_ptr<TSpirometryRecordContainer> record = read.Take(j);
            // A record read as read-only (from a newer version) keeps its flags as read.
            if (!record->Locked().IsReadOnly()) {
                TSpirometryRecord& editable = record->Editable();
                // The flag is remembered before the id and the options are written and put back
                // afterwards, so a file that was merely opened does not count as changed.
                const bool modified = record->Locked().Modified();
                editable.Demographic().SetEPRRecordID(eprrecordid);
                // Options that cannot be applied give a message only; the record still goes on to
                // admission.
                try {
                    editable.ApplyLoadingOptions(lo);
                } catch (const std::exception&) {
                    TellUser(
                        recordMessages, QStringLiteral("Unable to apply loading options to the patient."));
                }
                editable.SetModified(modified);
            }
            // Without a file controller there is no registry to ask, and the record is added
            // unasked.
            if (HasFileController() && !FileController().CanAdd(record->Locked(), recordMessages, lo)) {
                result = false;
                continue;
            }
            // Taken before the move, since record is empty once it has been handed to Add.
            const QString description = record->Locked().Description();
            DstList.Add(description, std::move(record));
            ++added;
        }
        // The summary is only for files with several records: three read and one refused gives
        // "Only 2 out of 3 patients opened from this file.", while a single refused record gets no
        // line here.
        if (count > 1 && added < count) {
            if (added > 0) {
                TellUser(messages,
                    QStringLiteral("Only ") + IntToStr(added) + QStringLiteral(" out of ") + IntToStr(count)
                        + QStringLiteral(" patients opened from this file."));
            } else {
                ReportErrorToUser(messages, QStringLiteral("Nothing converted from this file."));
                result = false;
            }
        }
    } catch (const std::exception& error) {
        // Records admitted before the exception stay in DstList; those not yet taken were freed
        // with read when the try block was left.
        ReportErrorToUser(messages, QStringLiteral("Unexpected Error: ") + ErrorText(error));
        result = false;
    }
    if (HasFileController())
        FileController().UpdateFiles();
    return result;
}

void TRecordFileOpening::OpenByExtension(
    const QString& Filename, IProcessUserMessageNestable* messages, PlatformStringList& target)
{
    if (!QFileInfo(Filename).isFile()) {
        ReportErrorToUser(messages, QStringLiteral("This file does not exist."));
        return;
    }
    if (HasFileController() && FileController().DuplicateFilename(Filename)) {
        ReportErrorToUser(messages, QStringLiteral("This record is already open"));
        return;
    }
    const QString extension = GetFileExtension(Filename).toUpper();
    if (extension == QStringLiteral(".KXF")) {
        ReadKxf(Filename, messages, target);
    } else if (extension == QStringLiteral(".KDF") || extension == QStringLiteral(".KD1")) {
        ReadKdf(Filename, extension == QStringLiteral(".KD1"), messages, target);
    } else if (extension == QStringLiteral(".DIF")) {
        // The .DIF itself is not read: it only leads to the data file beside it, the .KDF being
        // preferred when both kinds exist.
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

TRecordFileOpening* RecordFileOpening()
{
    return InPlace();
}

TRecordFileOpening* RegisterRecordFileOpening(TRecordFileOpening* opening)
{
    return std::exchange(InPlace(), opening);
}

TSpirometryRecordContainer* AddRecordFileToDst(
    const QString& fileName, IProcessUserMessage* messages, int32_t eprRecordId, TTarvoLoadingOptions lo)
{
    TRecordFileOpening* opening = RecordFileOpening();
    if (!opening)
        return nullptr;
    TOpenRecordList& target = FileController().DstList();
    // The addresses of the records held before the load, against which the list is compared
    // afterwards.
    std::set<const TSpirometryRecordContainer*> before;
    for (int i = 0; i < target.Count(); ++i)
        before.insert(&target.Record(i));
    if (!opening->AddFromFilenames({fileName}, messages, {eprRecordId}, lo, target))
        return nullptr;
    // The list keeps its own order: the record taken is the one it did not hold before.
    for (int i = target.Count() - 1; i >= 0; --i)
        if (!before.count(&target.Record(i)))
            return &target.Record(i);
    return nullptr;
}
