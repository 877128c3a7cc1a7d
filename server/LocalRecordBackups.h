#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class IProcessUserMessage;
class TSpirometryRecordContainer;
class TSpirometryRecordSaveable;

// Encrypted local backups (KEB files) of records that could not be sent to
// the record server, uploaded later. A backup is "<InternetRecordID>.keb" in
// the folder "Tarvo" of the user's application-data folder (made with mode
// 0700; files 0600); a backup of a record that already has one waiting goes
// beside it as "<InternetRecordID>-<n>.keb" (n from 2), so that no backup
// ever replaces another. Its content is the record's KXF document (identity
// and plain workplace included), encrypted with EncryptStreamWithPassPhrase
// under the secret "LocalBackupPassPhrase"; a KEB file therefore decrypts to
// a KXF document.
//
// A backup may be the only copy of what was typed: it is deleted only once
// its own content has reached the server (TCallSaveLocalRecordBackup) or
// when the person chose to discard it (PendingRecordBackups.h).

inline constexpr const char* LocalBackupPassPhraseSecret = "LocalBackupPassPhrase";

// The folder, ending in a separator.
QString LocalRecordBackupFolder();
// "<folder><id>.keb", the first backup of the record.
QString LocalRecordBackupFileName(int32_t internetRecordId);
// The backups of the server record waiting in the folder ("<id>.keb" and
// "<id>-<n>.keb", any letter case), oldest first (by the time each was
// written, then by name); none when the folder is missing.
QStringList PendingLocalRecordBackups(int32_t internetRecordId);
// The backup files given, oldest first by the time each was written; files
// written at the same time keep their order. Of two backups of one record,
// the later is sent last and so becomes the latest version on the server.
QStringList OldestFirst(const QStringList& backups);

// The pass phrase of the backups, as the person who looks after Tarvo stored
// it once for the site; it must stay the same for as long as backups may
// exist, so the program never makes one up. Raises Exception with
// LocalBackupPassPhraseNotSetUp() when the secret store holds none, and
// ESecretStoreError when the store does not answer.
QByteArray LocalBackupPassPhrase();
QString LocalBackupPassPhraseNotSetUp();

// Writes the record's backup, whole or not at all, under the first free name
// of its server record id, and answers the text for the user: that the backup
// was made, or "Could not create a backup of the record on your computer.
// Unexpected error: " and the reason. Earlier backups stay as they were.
// Without the pass phrase nothing is written.
QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record);
// The same, telling in written whether the backup is now on disk.
QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record, bool& written);
// Decrypts the backup file under the pass phrase and reads it into the
// record (messages to sink); raises EInOutError when the file cannot be
// read, the pass phrase's errors, and the reader's on a broken document.
void ReadLocalRecordBackup(
    const QString& fileName, TSpirometryRecordContainer& record, IProcessUserMessage* sink);
