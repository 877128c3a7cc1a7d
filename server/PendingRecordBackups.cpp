/*
 * Settles what happens to local backups of a record that still wait for the server, before that
 * record is saved or opened. SettlePendingRecordBackups looks up the backups, has the question
 * text built for the moment, asks through a replaceable function, and then uploads, deletes or
 * leaves the files. The value it returns tells the caller which of these happened, with a separate
 * value for an upload that failed. The function that asks is shared state of the whole program.
 */
#include "server/PendingRecordBackups.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/TellUser.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "server/CallEngine.h"
#include "server/LocalRecordBackups.h"
#include "server/RecordRequests.h"
#include "server/ServiceLocator.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString TwoLineBreaks = QStringLiteral("\r\n\r\n");

// The static is created on first use, so a question can be installed even while other globals are
// still being set up. The reference lets SetPendingBackupQuestion replace the very object that
// AskAboutPendingBackups calls.
TPendingBackupQuestion& Question()
{
    static TPendingBackupQuestion question;
    return question;
}

// Reads the backup and sends it; answers whether the server took it (and the
// file is then gone).
bool UploadBackup(const QString& fileName, const IProcessUserMessagePtr& sink, QWidget* parent)
{
    TSpirometryRecordContainer record;
    // A backup that cannot be read becomes a message and a false answer, so the caller handles it
    // like a failed upload and no exception leaves the loop over the backups.
    try {
        ReadLocalRecordBackup(fileName, record, sink.get());
    } catch (const std::exception& error) {
        TellUser(sink.get(), PendingBackupsCaption(),
            QStringLiteral("The local backup \"%1\" could not be read, so it has not been sent: %2")
                .arg(QFileInfo(fileName).fileName(), QString::fromUtf8(error.what())));
        return false;
    }
    TTarvoServerAsyncCall call(sink, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallSaveLocalRecordBackup>(record, fileName),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(parent);
    // The result is asked for straight after callMessage, so this relies on the call having
    // finished by then.
    return call.WasCallSuccessfull();
}

} // namespace

TPendingBackupChoice AskAboutPendingBackups(const QString& caption, const QString& text)
{
    if (Question())
        return Question()(caption, text);
    // With no question installed, nobody can choose, so the answer is the one that neither sends
    // nor deletes a file. noquote keeps the line breaks of the text readable in the log; otherwise
    // they would be written as escapes.
    qWarning().noquote() << caption << ":" << text << "(answered: keep it for later)";
    return TPendingBackupChoice::KeepForLater;
}

TPendingBackupQuestion SetPendingBackupQuestion(TPendingBackupQuestion question)
{
    // Hands back the previous question, so a caller can put it back later. Passing an empty one
    // returns to the logged default answer.
    return std::exchange(Question(), std::move(question));
}

QString PendingBackupsCaption()
{
    return QStringLiteral("Local backup waiting for the Tarvo Server");
}

QString PendingBackupsQuestion(
    TPendingBackupMoment moment, const QString& recordDescription, const QStringList& backups)
{
    // Selects singular or plural wording throughout the text: one file gives "A local backup of
    // this record is", two give "2 local backups of this record are". The caller has already left
    // when the list is empty.
    const bool one = backups.size() == 1;
    QString text = one ? QStringLiteral("A local backup of this record is still waiting to be saved to the "
                                        "Tarvo Server:")
                       : QStringLiteral("%1 local backups of this record are still waiting to be saved to "
                                        "the Tarvo Server:")
                             .arg(backups.size());
    text += TwoLineBreaks + recordDescription;
    // Files are named in the order of the list, which is also the order of uploading, so "the last
    // backup" in the choices below is the last one named here.
    for (const QString& backup : backups) {
        const QFileInfo file(backup);
        const QDateTime written = file.lastModified();
        // The time is invalid when the file cannot be found any more, and then the name stands
        // alone. Time and name go into a single arg call, so a file name that itself contains %1
        // is not taken for a placeholder.
        text += LineBreak
            + (written.isValid()
                    ? QStringLiteral("backup written %1 (%2)")
                          .arg(DateTimeToDMYString(QDateTimeToDateTime(written)), file.fileName())
                    : QStringLiteral("backup %1").arg(file.fileName()));
    }
    text += TwoLineBreaks
        + (one ? QStringLiteral("It was kept on this computer when a save could not reach the server, and "
                                "may hold changes that nobody else has.")
               : QStringLiteral("They were kept on this computer when saves could not reach the server, "
                                "and may hold changes that nobody else has."))
        + TwoLineBreaks;
    // These pieces are set into the middle of sentences, so their spaces and punctuation matter:
    // "the backup is" joined with " sent to the server now". The next one starts with a semicolon
    // and ends with the full stop.
    const QString backupsAre = one ? QStringLiteral("the backup is") : QStringLiteral("the backups are");
    const QString later = QStringLiteral("; \"Save local backups\" (Tools menu) sends %1 later, and then %2 "
                                         "the latest version.")
                              .arg(one ? QStringLiteral("it") : QStringLiteral("them"),
                                  one ? QStringLiteral("it becomes") : QStringLiteral("the last becomes"));
    // The two texts differ in what ends up as the latest version. When saving, the record in hand
    // is sent after the backups and so replaces them as the latest; when opening, nothing follows
    // the backups, so the last of them is what opens.
    if (moment == TPendingBackupMoment::Saving) {
        text += QStringLiteral("Save the backup first: ") + backupsAre
            + QStringLiteral(" sent to the server now, then this record, which becomes the latest version.")
            + TwoLineBreaks + QStringLiteral("Keep it for later: this record is saved and ") + backupsAre
            + QStringLiteral(" kept on this computer") + later + TwoLineBreaks
            + QStringLiteral("Discard it: ") + backupsAre
            + QStringLiteral(" deleted for good and this record is saved.");
    } else {
        text += QStringLiteral("Save the backup first: ") + backupsAre
            + QStringLiteral(" sent to the server now and the record opens as ")
            + (one ? QStringLiteral("the backup holds it.") : QStringLiteral("the last backup holds it."))
            + TwoLineBreaks + QStringLiteral("Keep it for later: the copy on the server opens and ")
            + backupsAre + QStringLiteral(" kept on this computer") + later + TwoLineBreaks
            + QStringLiteral("Discard it: ") + backupsAre
            + QStringLiteral(" deleted for good and the copy on the server opens.");
    }
    return text;
}

TPendingBackupsSettled SettlePendingRecordBackups(int32_t internetRecordId, TPendingBackupMoment moment,
    const QString& recordDescription, const IProcessUserMessagePtr& sink, QWidget* parent)
{
    // A negative id gives None without a lookup or a question, the same answer as for a record
    // with no backups waiting.
    if (internetRecordId < 0)
        return TPendingBackupsSettled::None;
    const QStringList backups = PendingLocalRecordBackups(internetRecordId);
    if (backups.isEmpty())
        return TPendingBackupsSettled::None;
    switch (AskAboutPendingBackups(
        PendingBackupsCaption(), PendingBackupsQuestion(moment, recordDescription, backups))) {
    case TPendingBackupChoice::SaveBackupFirst:
        // Sends in list order and stops at the first failure, so a later backup never overtakes an
        // earlier one. With three files of which the second fails, the first is on the server and
        // gone from this computer, while the second and third stay, and the answer is
        // UploadFailed.
        for (const QString& backup : backups) {
            if (UploadBackup(backup, sink, parent))
                continue;
            // Tells what the failure means for the record, in addition to the message UploadBackup
            // gives for an unreadable file. The caller must not go on to save or open the record
            // after this answer, since the text says it did not happen.
            TellUser(sink.get(), PendingBackupsCaption(),
                QStringLiteral("The local backup \"%1\" has not reached the Tarvo Server, so this record has "
                               "not been %2. The backup stays on this computer.")
                    .arg(QFileInfo(backup).fileName(),
                        moment == TPendingBackupMoment::Saving ? QStringLiteral("saved")
                                                               : QStringLiteral("opened")));
            return TPendingBackupsSettled::UploadFailed;
        }
        return TPendingBackupsSettled::Uploaded;
    case TPendingBackupChoice::Discard:
        // This is the one choice that removes files without sending them, and it covers the whole
        // list named in the question.
        for (const QString& backup : backups)
            ForceDeleteFile(backup);
        return TPendingBackupsSettled::Discarded;
    case TPendingBackupChoice::KeepForLater:
        break;
    }
    // Reached when the files are kept. Nothing was touched, so the question can come again the
    // next time this record is saved or opened.
    return TPendingBackupsSettled::Kept;
}
