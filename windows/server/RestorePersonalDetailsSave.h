#pragma once

#include "server/PersonalDetailsBackupRequests.h"

#include <QString>

#include <cstdint>

// The file name suggested for a restored backup: the date text of its row
// with every "/" made "-", " - ", the description and ".kpd". The description
// comes from the server, so path separators, control characters and leading
// dots are taken out of it: the name stays a bare name inside the folder the
// user chooses.
QString SuggestedBackupFileName(const QString& dateText, const QString& description);

// Restores one backup and, once it decrypts, saves its document as a
// personal-details file of the user's choice through the program's save
// dialog for such files, starting in the folder of the configured file with
// the suggested name. An existing file is replaced only after the user agrees
// and only by a whole new file, so a failed write leaves it as it was. The
// restore counts as successful once the backup decrypted, whether or not a
// file was written; the file written does not become the program's
// personal-details file.
class TCallRestorePersonalDetailsAndSave : public TCallRestorePersonalDetails
{
public:
    TCallRestorePersonalDetailsAndSave(int32_t backupid, const QString& passphrase, const QString& filename);

    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;

private:
    void SaveTo(const QString& fileName) const;

    QString ffilename;
};
