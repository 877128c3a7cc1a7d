/*
 * Settles whether one file may be replaced, from a mode and, where needed, the user's answer.
 * CanOverwrite loads the fields and CanOverwriteTS works on them; an answer is reduced to mode 0
 * or 2, so asked and preset choices share the later steps. GlobalOverwriteCheck hands out one
 * shared object, so its result must be read before the next check starts.
 */
#include "foundation/ui/OverwriteCheck.h"

#include "foundation/core/Finally.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/YesNoCancelAll.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Whether a new file can take the place of this one: it must be a file (not a
// folder), writable once its read-only bit is cleared, in a folder where the
// replacement can be made.
bool MakeReplaceable(const QString& filename)
{
    const QFileInfo info(filename);
    if (info.isDir())
        return false;
    const QFileDevice::Permissions permissions = info.permissions();
    if (!(permissions & QFileDevice::WriteOwner)
        && !QFile::setPermissions(filename, permissions | QFileDevice::WriteOwner))
        return false;
    // A QFileInfo may keep the permissions it read earlier, so new ones are made to see the change
    // above.
    return QFileInfo(filename).isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

} // namespace

TDialogReturnType TOverwriteCheck::CanOverwrite(
    uint8_t OverMode, const QString& Filename, bool msg, bool EnableAll, const QString& AllChoiceIdentifier)
{
    OverwriteMode = OverMode;
    OverwriteFilename = Filename;
    OverwriteMsg = msg;
    OverwriteEnableAll = EnableAll;
    OverwriteAllChoiceId = AllChoiceIdentifier;
    CanOverwriteTS();
    return OverwriteResult;
}

void TOverwriteCheck::CanOverwriteTS()
{
    OverwriteResult = rtYes;
    if (!QFileInfo::exists(OverwriteFilename))
        return;

    uint8_t mode = OverwriteMode;
    bool asked = false;
    if (mode == 1) {
        const TFormLease<TfYesNoCancelAll> form;
        OverwriteResult = form->ShowModal(OverwriteFilename + " already exists, Overwrite?", rtYes,
            OverwriteEnableAll, true, QString(), OverwriteAllChoiceId);
        asked = true;
        if (OverwriteResult == rtCancel)
            return;
        // Only the local mode changes; OverwriteMode stays 1, which the last test below relies on.
        mode = OverwriteResult == rtNo ? 0 : 2;
    }

    if (mode != 0) {
        if (!MakeReplaceable(OverwriteFilename)) {
            ShowMessageBox(
                OverwriteFilename + " could not be overwritten, check that it is not already open", MB_OK);
            OverwriteResult = rtNo;
        } else if (!asked) {
            OverwriteResult = rtYes;
        }
        return;
    }

    if (!asked)
        OverwriteResult = rtNo;
    // A user who has just answered No needs no further notice, so mode 1 stays quiet.
    if (OverwriteMsg && OverwriteMode != 1)
        ShowMessageBox(OverwriteFilename + " already exists and will not be overwritten", MB_OK);
}

TOverwriteCheck& GlobalOverwriteCheck()
{
    static TOverwriteCheck check;
    return check;
}
