/*
 * Reads, checks and writes the local file of patient identities, an XML document with patients,
 * records, a version and a hash. Loading refuses a damaged or too new document before the Read
 * functions turn it into objects. Saving to a named file runs under TPersonalDetailsFileRewrite,
 * which holds one lock until the file is replaced, and SavePersonalDetailsXml adds the hash as the
 * last change before the bytes are written. Loaders and savers tell the sink of a failure and
 * answer null or false, whereas SavePersonalDetailsXml throws and leaves the telling to the
 * functions above it.
 */
#include "server/PersonalDetailsFiles.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "record/SpirometryRecord.h"
#include "record/XmlValueForms.h"
#include "server/HelpPages.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFileRewrite.h"
#include "server/PersonalDetailsHash.h"
#include "server/PersonalDetailsXml.h"
#include "session/ProgramOptions.h"

#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <optional>

namespace {

// Both the version written into new files and the highest one that is opened. Raising it makes
// programs built with the lower number refuse the new files.
constexpr int PersonalDetailsVersion = 2;

const QString TwoLineBreaks = QStringLiteral("\r\n\r\n");
const QString CouldNotSave = QStringLiteral("Could not save the patient details");

QString HelpLink()
{
    return QString::fromLatin1(HelpPagePersonalDetailsFile);
}

QString Native(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString ReadingProblem(const QString& message)
{
    return QStringLiteral("Problem reading from the patient details file. Message returned: ") + message;
}

QString ConfiguredFile()
{
    return ProgramOptions().InternetPersonalDetailsFilename();
}

// The hourglass for the life of the scope, when the program has a screen.
class THourglassCursor
{
public:
    // A program without a QGuiApplication has no cursor to change. The answer is kept because
    // override cursors form a stack: a restore without its own set would take away a cursor put
    // there by other code.
    THourglassCursor()
        : FShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~THourglassCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore twice for one set.
    THourglassCursor(const THourglassCursor&) = delete;
    THourglassCursor& operator=(const THourglassCursor&) = delete;

private:
    bool FShown;
};

// The root's "version"; none when it is missing or not an integer.
std::optional<int32_t> DocumentVersion(const TPersonalDetailsXml& document)
{
    // In pugixml a child of a null node is again a null node, so a document without a root ends
    // here too.
    const pugi::xml_node version = document.Root().child("version");
    if (!version)
        return std::nullopt;
    try {
        return XmlTextToInteger(KpdText(version));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

void TellOpenFailure(IProcessUserMessage* sink, const QString& failureCaption, const QString& failureText,
    const QString& reason)
{
    TellUser(sink, failureCaption, failureText + QStringLiteral(". Message returned: ") + reason, HelpLink());
}

} // namespace

// A missing file passes, since a later save can create it. An existing one is loaded and checked
// in full, and the document is then thrown away.
bool CheckPersonalDetailsFile(const QString& fileName, IProcessUserMessage* sink)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return OpenPersonalDetailsXml(fileName, sink) != nullptr;
}

bool PersonalDetailsFileExists(const QString& fileName, IProcessUserMessage* sink)
{
    if (QFileInfo::exists(fileName))
        return true;
    TellUser(sink, QStringLiteral("Cannot find the patient details file"),
        QStringLiteral(
            "Cannot find the patient details file. If this message is a surprise please set the "
            "\"Patient Details File\" from the options window (Edit - Options from the main menu). "
            "Otherwise Tarvo will create a new one next time it needs to save any patient details.")
            + TwoLineBreaks + Native(fileName) + u'.',
        HelpLink());
    return false;
}

// True means the caller may go on, either because the file is there or because the person agreed.
// The file itself is not made here; the next save writes it.
bool ConfirmNewPersonalDetailsFile(const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        return true;
    if (!AskServerMessageAndUrl(QStringLiteral("Create a new patient details file?"),
            QStringLiteral("Would you like Tarvo to create a new patient details file?") + TwoLineBreaks
                + Native(fileName) + u'.',
            HelpLink()))
        return false;
    // The lock file and the new file both go into this folder, so it must exist before a rewrite
    // can open. mkpath also makes missing parent folders.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return true;
}

// Goes through the real opening of a rewrite, lock included, and lets go again without writing. It
// can wait as long as Open does, and the answer holds only for this moment, so a later save still
// has to check its own Open. reason is set only on failure.
bool PersonalDetailsFileWritable(const QString& fileName, QString& reason)
{
    TPersonalDetailsFileRewrite rewrite(fileName);
    if (rewrite.Open())
        return true;
    reason = rewrite.Reason();
    return false;
}

void ReportNewPersonalDetailsFile(const QString& fileName, IProcessUserMessage* sink)
{
    TellUser(sink, QStringLiteral("New patient details file created"),
        QStringLiteral("Tarvo has now created a new patient details file.") + TwoLineBreaks + Native(fileName)
            + u'.',
        HelpLink());
}

// The smallest document that passes PersonalDetailsXmlCorrupted, which asks for a root and an
// integer version. The hash is left to SavePersonalDetailsXml.
std::unique_ptr<TPersonalDetailsXml> NewPersonalDetailsXml()
{
    auto document = std::make_unique<TPersonalDetailsXml>();
    pugi::xml_node root = document->CreateRoot("personaldetails");
    root.append_child("records");
    root.append_child("patients");
    AddKpdChild(root, "version", QString::number(PersonalDetailsVersion));
    return document;
}

std::unique_ptr<TPersonalDetailsXml> OpenPersonalDetailsXml(
    const QString& fileName, IProcessUserMessage* sink)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TellUser(sink, QStringLiteral("Cannot open patient details file"),
            QStringLiteral("Cannot open patient details file, message returned: ") + file.errorString(),
            HelpLink());
        return nullptr;
    }
    // Parsing is finished within this call, so file may close on return.
    return LoadPersonalDetailsXml(file, sink);
}

// When null comes back the sink has already been told why, so callers pass the failure on without
// a message of their own.
std::unique_ptr<TPersonalDetailsXml> LoadPersonalDetailsXml(QIODevice& stream, IProcessUserMessage* sink)
{
    auto document = std::make_unique<TPersonalDetailsXml>();
    try {
        // Lives only inside the try, so the normal cursor is back before a message is shown,
        // whether from the handler or from the validity check.
        const THourglassCursor hourglass;
        // The stream is read from its start, wherever an earlier use left its position.
        stream.seek(0);
        document->LoadFromBytes(stream.readAll());
    } catch (const Exception& error) {
        // A stream that is not a file, such as a QBuffer, has no name, and the message then leaves
        // that place blank.
        const auto* file = qobject_cast<const QFileDevice*>(&stream);
        TellUser(sink, QStringLiteral("Could not open the patient details"),
            QStringLiteral("Error opening patient details file: ")
                + (file ? Native(file->fileName()) : QString()) + QStringLiteral(". Message returned: ")
                + error.Message(),
            HelpLink());
        return nullptr;
    }
    if (PersonalDetailsXmlInvalid(document.get(), sink))
        return nullptr;
    return document;
}

// False promises a document, a root and a version that converts to an integer;
// PersonalDetailsXmlInvalid relies on this. A null document counts as corrupted.
bool PersonalDetailsXmlCorrupted(const TPersonalDetailsXml* document, IProcessUserMessage* sink)
{
    if (document && document->Root() && DocumentVersion(*document))
        return false;
    TellUser(sink, QStringLiteral("Corrupted patient details file"),
        QStringLiteral(
            "The patient details file you are opening has been been corrupted and cannot be opened."),
        HelpLink());
    return true;
}

bool PersonalDetailsXmlInvalid(const TPersonalDetailsXml* document, IProcessUserMessage* sink)
{
    if (PersonalDetailsXmlCorrupted(document, sink))
        return true;
    // The version can be dereferenced because the check above has just found one. With the limit
    // at 2, a document of version 1 or 2 goes on and one of version 3 is refused.
    if (*DocumentVersion(*document) <= PersonalDetailsVersion)
        return false;
    TellUser(sink, QStringLiteral("Please upgrade Tarvo"),
        QStringLiteral(
            "The patient details file you are opening has been created with a newer version of Tarvo "
            "than this one. Please upgrade your version of Tarvo. Sorry for the inconvenience."),
        HelpLink());
    return true;
}

std::unique_ptr<TInternetPersonalDetailsList> LoadPersonalDetailsRecords(IProcessUserMessage* sink)
{
    const std::unique_ptr<TPersonalDetailsXml> document = OpenPersonalDetailsXml(ConfiguredFile(), sink);
    return document ? ReadPersonalDetailsRecords(*document, sink) : nullptr;
}

std::unique_ptr<TInternetPersonalDetailsList> ReadPersonalDetailsRecords(
    TPersonalDetailsXml& document, IProcessUserMessage* sink)
{
    // Content can be well-formed XML and still make the reading throw. The partly filled list is
    // then destroyed, so the caller gets the whole list or null, never some of the records.
    try {
        auto list = std::make_unique<TInternetPersonalDetailsList>();
        list->readRecordsFromXMLRoot(document.Root());
        return list;
    } catch (const Exception& error) {
        TellUser(sink, QStringLiteral("Could not open the patient details"), ReadingProblem(error.Message()),
            HelpLink());
        return nullptr;
    }
}

std::unique_ptr<TInternetPersonalDetailsList> LoadPersonalDetailsPatients(IProcessUserMessage* sink)
{
    const std::unique_ptr<TPersonalDetailsXml> document = OpenPersonalDetailsXml(ConfiguredFile(), sink);
    return document ? ReadPersonalDetailsPatients(*document, sink) : nullptr;
}

std::unique_ptr<TInternetPersonalDetailsList> ReadPersonalDetailsPatients(
    TPersonalDetailsXml& document, IProcessUserMessage* sink)
{
    try {
        auto list = std::make_unique<TInternetPersonalDetailsList>();
        list->readPatientsFromXMLRoot(document.Root());
        return list;
    } catch (const Exception& error) {
        TellUser(sink, QStringLiteral("Could not load the patient details"), ReadingProblem(error.Message()),
            HelpLink());
        return nullptr;
    }
}

bool LoadOnePersonalDetails(TInternetPersonalDetails& details, IProcessUserMessage* sink)
{
    const std::unique_ptr<TPersonalDetailsXml> document = OpenPersonalDetailsXml(ConfiguredFile(), sink);
    return document && ReadOnePersonalDetails(*document, details, sink);
}

// Nothing is rolled back if reading throws part-way, so details should not be used after a false
// answer.
bool ReadOnePersonalDetails(
    TPersonalDetailsXml& document, TInternetPersonalDetails& details, IProcessUserMessage* sink)
{
    try {
        details.readFromXMLRoot(document.Root());
        return true;
    } catch (const Exception& error) {
        TellUser(sink, QStringLiteral("Could not open the patien details"), ReadingProblem(error.Message()),
            HelpLink());
        return false;
    }
}

namespace {

// The file's document, to look up what it holds; none, and nothing told,
// when the file does not exist or cannot be read.
std::unique_ptr<TPersonalDetailsXml> DocumentToLookUp(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return nullptr;
    return OpenPersonalDetailsXml(fileName, nullptr);
}

} // namespace

// A missing or unreadable file gives the same false as a file without the patient, so false alone
// does not prove that the patient is absent.
bool PersonalDetailsFileHoldsPatient(const QString& fileName, int32_t internetPatientId)
{
    const std::unique_ptr<TPersonalDetailsXml> document = DocumentToLookUp(fileName);
    if (!document)
        return false;
    const pugi::xml_node root = document->Root();
    if (FindPersonalDetailsElement(root.child("patients"), "patient", "internetpatientid", internetPatientId))
        return true;
    // The patients section had no match, but a record may still name the patient. The comparison
    // is on trimmed text: 42 matches " 42 " but not "042".
    const QString id = QString::number(internetPatientId);
    for (const pugi::xml_node record : root.child("records").children("record"))
        if (KpdText(record.child("internetpatientid")).trimmed() == id)
            return true;
    return false;
}

bool PersonalDetailsFileHoldsRecord(const QString& fileName, int32_t internetRecordId)
{
    const std::unique_ptr<TPersonalDetailsXml> document = DocumentToLookUp(fileName);
    return document
        && FindPersonalDetailsElement(
            document->Root().child("records"), "record", "internetrecordid", internetRecordId);
}

// True is the bad answer, and the sink has then been told. Details without a patient node count as
// tampered with as well, because there is nothing to check the hash against; the hash check is not
// run for them.
bool PersonalDetailsTampered(const TInternetPersonalDetails& details, const QString& caption,
    const QString& url, IProcessUserMessage* sink)
{
    if (details.PatientNodeAvailable() && details.PatientHashCheck())
        return false;
    TellUser(sink, caption,
        QStringLiteral("The patient details file has been tampered with. Tarvo will not open the record for "
                       "security reasons"),
        url);
    return true;
}

// The order matters. Empty elements go first so that the hash covers the document in the form it
// is stored, and the old hash goes before the new one is computed, which keeps it out of the input
// and avoids a second hash element. A change to the document after that would leave a hash
// computed from other content.
void SavePersonalDetailsXml(QIODevice& stream, TPersonalDetailsXml& document)
{
    document.RemoveEmptyElements();
    pugi::xml_node root = document.Root();
    pugi::xml_node hash = root.child("hash");
    if (hash)
        root.remove_child(hash);
    const QString fileHash = PersonalDetailsFileHash(document);
    AddKpdChild(root, "hash", fileHash);
    const QByteArray bytes = document.SaveToBytes();
    // write can take fewer bytes than given without throwing. Raising here keeps callers from
    // going on with a cut document.
    if (stream.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Stream write error. ") + stream.errorString());
}

// Serialising into memory lets a failure show itself before the target file is touched.
QByteArray PersonalDetailsXmlBytes(TPersonalDetailsXml& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SavePersonalDetailsXml(buffer, document);
    return bytes;
}

// Merges one identity into the file: takes the lock, loads the old document or starts a new one,
// writes the details into it and replaces the file as a whole.
bool SavePersonalDetailsToFile(const TInternetPersonalDetails& details, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption)
{
    try {
        // Must come before the load and outlive the replacement. If the file were read before the
        // lock was held, an identity saved by another program in between would be lost when this
        // one writes.
        TPersonalDetailsFileRewrite rewrite(fileName);
        if (!rewrite.Open()) {
            TellOpenFailure(sink, failureCaption, failureText, rewrite.Reason());
            return false;
        }
        std::unique_ptr<TPersonalDetailsXml> document =
            rewrite.Existed() ? LoadPersonalDetailsXml(rewrite.File(), sink) : NewPersonalDetailsXml();
        // Loading has already told the sink. Stopping here leaves a damaged or newer file as it
        // is, rather than replacing it with a document that holds only these details.
        if (!document)
            return false;
        try {
            // The merge may fill in the details' audit workplace from the file: work on a copy.
            TInternetPersonalDetails merged;
            merged.Copy(details);
            merged.SaveDateTime = details.SaveDateTime;
            merged.writeToXMLRoot(document->Root());
            rewrite.Replace(PersonalDetailsXmlBytes(*document));
        } catch (const Exception& error) {
            TellUser(sink, CouldNotSave, QStringLiteral("Unexpected Error: ") + error.Message(), HelpLink());
            return false;
        }
        // Existed still gives the state found by Open, although the file is there by now. The
        // message comes after Replace, so it is not shown for a file that could not be written.
        if (!rewrite.Existed())
            ReportNewPersonalDetailsFile(fileName, sink);
        return true;
    } catch (const Exception& error) {
        TellUser(sink, CouldNotSave, QStringLiteral("Unexpected Error: ") + error.Message(), HelpLink());
        return false;
    }
}

bool SaveRecordPersonalDetails(const TSpirometryRecordReadOnly& record, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption)
{
    TInternetPersonalDetails details;
    details.readFromSpirometryRecord(record);
    return SavePersonalDetailsToFile(details, fileName, sink, failureText, failureCaption);
}

bool SaveRecordPersonalDetails(
    const TSpirometryRecordReadOnly& record, const QString& fileName, IProcessUserMessage* sink)
{
    // One text serves as caption and as the start of the message, to which TellOpenFailure adds
    // the reason.
    const QString text = QStringLiteral("Cannot open patient details file");
    return SaveRecordPersonalDetails(record, fileName, sink, text, text);
}

// Unlike SavePersonalDetailsToFile, this does not load or merge the old content. The list becomes
// the whole file, so it must already hold every entry that is to remain; with A and B in the file
// and only B in the list, A is gone afterwards.
bool SavePersonalDetailsListToFile(TInternetPersonalDetailsList& list, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption,
    const QString& newFileUrl, const QString& newFileText)
{
    const auto writeFailed = [&](const QString& message) {
        TellUser(sink, CouldNotSave,
            QStringLiteral("Unexpected Error: ") + message + QStringLiteral("when saving \"")
                + Native(fileName) + u'"',
            HelpLink());
        return false;
    };
    try {
        TPersonalDetailsFileRewrite rewrite(fileName);
        if (!rewrite.Open()) {
            TellOpenFailure(sink, failureCaption, failureText, rewrite.Reason());
            return false;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TPersonalDetailsXml document;
        list.writeToBlankXMLRoot(document);
        SavePersonalDetailsXml(buffer, document);
        // Reached only when the list has been serialised in full, so an exception before this
        // leaves the old file unchanged.
        rewrite.Replace(bytes);
        if (!rewrite.Existed())
            TellUser(sink, QStringLiteral("New patient details file created"), newFileText, newFileUrl);
        return true;
    } catch (const Exception& error) {
        return writeFailed(error.Message());
    }
}

// Writes in place into a stream the caller has opened, without taking a lock or going through a
// replacement file; a caller that needs either must arrange it. The bytes are complete before the
// stream is touched, so a list that cannot be serialised leaves it unchanged.
bool WritePersonalDetailsListToStream(TInternetPersonalDetailsList& list, QIODevice& stream,
    IProcessUserMessage* sink, bool fileExisted, const QString& newFileUrl, const QString& newFileText)
{
    try {
        TPersonalDetailsXml document;
        list.writeToBlankXMLRoot(document);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SavePersonalDetailsXml(buffer, document);
        if (!stream.seek(0) || stream.write(bytes) != bytes.size())
            throw EInOutError(QStringLiteral("Stream write error. ") + stream.errorString());
        // Writing from the start does not shorten a file. If 300 new bytes go over 500 old ones,
        // 200 old bytes stay behind the end of the document, so the file is cut to the new size.
        if (auto* file = qobject_cast<QFileDevice*>(&stream); file && !file->resize(bytes.size()))
            throw EInOutError(QStringLiteral("Stream write error. ") + file->errorString());
        // The same cut for a memory stream, made on its byte array. When the new content is
        // longer, write has already grown the array and this changes nothing.
        if (auto* buffer = qobject_cast<QBuffer*>(&stream))
            buffer->buffer().truncate(bytes.size());
        // The caller has to say whether the file was there before, since an open stream no longer
        // shows it.
        if (!fileExisted)
            TellUser(sink, QStringLiteral("New patient details file created"), newFileText, newFileUrl);
        return true;
    } catch (const Exception& error) {
        const auto* file = qobject_cast<const QFileDevice*>(&stream);
        TellUser(sink, CouldNotSave,
            QStringLiteral("Unexpected Error: ") + error.Message() + QStringLiteral("when saving \"")
                + (file ? Native(file->fileName()) : QString()) + u'"',
            HelpLink());
        return false;
    }
}

// Supplies the usual help page and wording for the message about a new file.
bool SavePersonalDetailsListToStream(
    TInternetPersonalDetailsList& list, QIODevice& stream, IProcessUserMessage* sink, bool fileExisted)
{
    return WritePersonalDetailsListToStream(list, stream, sink, fileExisted, HelpLink(),
        QStringLiteral("Tarvo has now created a new patient details file."));
}
