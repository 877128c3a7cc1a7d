/*
 * Writes a decrypted backup to a file the user picks. The base request does its work first, and
 * only its failure makes processRequest answer false; after that a cancelled dialog, a refused
 * overwrite or a failed write still answers true. SaveTo reports write errors itself.
 */
#include "windows/server/RestorePersonalDetailsSave.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "server/PersonalDetailsXml.h"
#include "session/ProgramOptions.h"
#include "windows/base/GlobalFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

// For example "05/03/2021" with "..\Home/PC" gives "05-03-2021 - HomePC.kpd". Dots are dropped
// only while nothing has been kept yet, so "/.x" becomes "x" but "v1.2" keeps its dot.
QString SuggestedBackupFileName(const QString& dateText, const QString& description)
{
    QString safe;
    for (const QChar c : description) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            continue;
        if (safe.isEmpty() && c == u'.')
            continue;
        safe += c;
    }
    QString date = dateText;
    date.replace(u'/', u'-');
    return date + QStringLiteral(" - ") + safe + QStringLiteral(".kpd");
}

TCallRestorePersonalDetailsAndSave::TCallRestorePersonalDetailsAndSave(
    int32_t backupid, const QString& passphrase, const QString& filename)
    : TCallRestorePersonalDetails(backupid, passphrase)
    , ffilename(filename)
{ }

bool TCallRestorePersonalDetailsAndSave::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    if (!TCallRestorePersonalDetails::processRequest(UserMessageProcessor))
        return false;
    QFileDialog& dialog = SaveKPDDialog();
    // The folder is set before the name, because the suggested name has no path and is meant for
    // that folder.
    dialog.setDirectory(QFileInfo(ProgramOptions().InternetPersonalDetailsFilename()).absolutePath());
    dialog.selectFile(ffilename);
    if (!ExecuteFileDialog(dialog) || dialog.selectedFiles().isEmpty())
        return true;
    const QString fileName = dialog.selectedFiles().constFirst();
    // Cancel is the default button, so pressing Enter does not overwrite. A refusal ends the save
    // without asking for another name.
    if (QFileInfo::exists(fileName)
        && ShowMessageBox(QStringLiteral("\"") + fileName
                   + QStringLiteral("\" already exists, do you want to overwrite it?"),
               MB_OKCANCEL | MB_DEFBUTTON2)
            != IDOK)
        return true;
    SaveTo(fileName);
    return true;
}

void TCallRestorePersonalDetailsAndSave::SaveTo(const QString& fileName) const
{
    // The old file goes only once the new one is whole.
    QSaveFile file(fileName);
    const QByteArray document = fpersonaldetails->SaveToBytes();
    // The conditions run in order and stop at the first failure: opening, writing every byte, then
    // commit, which puts the new file in place. Without a commit, QSaveFile discards what was
    // written.
    if (file.open(QIODevice::WriteOnly) && file.write(document) == document.size() && file.commit())
        return;
    ShowMessageAndUrlBox(QStringLiteral("Cannot restore the patient details"),
        QStringLiteral(
            "Cannot restore the patient details as the patient details file you chose could not be "
            "opened, message returned: ")
            + file.errorString(),
        failureUrlReceiveRequest(), false);
}
