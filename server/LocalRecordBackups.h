#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TSpirometryRecordReadOnly;
class TSpirometryRecordSaveable;

// Encrypted local backups (KEB files) of records that could not be sent to
// the record server, uploaded later. One file per server record,
// "<InternetRecordID>.keb" in the folder "Tarvo" of the user's
// application-data folder (made with mode 0700; files 0600). Its content is
// the record's KXF document (identity and plain workplace included),
// encrypted with EncryptStreamWithPassPhrase under the secret
// "LocalBackupPassPhrase"; a KEB file therefore decrypts to a KXF document.

inline constexpr const char* LocalBackupPassPhraseSecret = "LocalBackupPassPhrase";

// The folder, ending in a separator.
QString LocalRecordBackupFolder();
QString LocalRecordBackupFileName(int32_t internetRecordId);

// The pass phrase of the backups, as the person who looks after Tarvo stored
// it once for the site; it must stay the same for as long as backups may
// exist, so the program never makes one up. Raises Exception with
// LocalBackupPassPhraseNotSetUp() when the secret store holds none, and
// ESecretStoreError when the store does not answer.
QByteArray LocalBackupPassPhrase();
QString LocalBackupPassPhraseNotSetUp();

// Writes the record's backup, replacing an earlier one only once the new one
// is whole, and answers the text for the user: that the backup was made, or
// "Could not create a backup of the record on your computer. Unexpected
// error: " and the reason (an earlier backup then stays as it was). Without
// the pass phrase nothing is written.
QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record);
// The same, telling in written whether the backup is now on disk.
QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record, bool& written);
// Deletes the record's backup; a missing one is no error.
void DeleteLocalRecordBackup(const TSpirometryRecordReadOnly& record);
// Deletes the backup of that server record id; a missing one is no error.
void DeleteLocalRecordBackup(int32_t internetRecordId);
