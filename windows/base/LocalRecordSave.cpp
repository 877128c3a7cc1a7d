/*
 * Saves a record to a local file in three steps: get a name, settle its extension, then write,
 * after an overwrite question where one is due. The file name and the CheckOverwrite flag are kept
 * in the record, so a later step reads what an earlier one left there, and a false answer ends the
 * save.
 */
#include "windows/base/LocalRecordSave.h"

#include "foundation/core/FileNames.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/OverwriteCheck.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "windows/base/GlobalFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString KXFExtension = QStringLiteral(".kxf");

// The existing file that the name means in any letter case; the name itself
// when there is none.
QString ExistingSpelling(const QString& name)
{
    const QString found = FindFileIgnoringCase(QFileInfo(name).path(), ExtractFileNamePart(name));
    return found.isEmpty() ? name : found;
}

} // namespace

bool ChooseRecordFileName(TSpirometryRecordContainer& record, QFileDialog& dialog, const QString& extension)
{
    if (!record.Locked().Filename().isEmpty())
        return true;
    dialog.selectFile(ProgramOptions().AutoGenereateFilename(extension));
    if (!ExecuteFileDialog(dialog))
        return false;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return false;
    // Taken only after a file was chosen, so a cancelled dialog leaves the record unedited.
    TSpirometryRecord& editable = record.Editable();
    const TUpdateBracket updates(editable);
    editable.SetFilename(QDir::toNativeSeparators(chosen));
    editable.SetCheckOverwrite(true);
    return true;
}

bool SaveRecordToLocalFile(TSpirometryRecordContainer& record)
{
    if (!ChooseRecordFileName(record, SaveKXFDialog(), KXFExtension))
        return false;
    const QString name = record.Locked().Filename();
    if (!name.endsWith(KXFExtension))
        record.Editable().SetFilename(ChangeFileExtension(name, KXFExtension));
    return SaveRecordWithOverwriteCheck(record.Saveable());
}

bool SaveRecordWithOverwriteCheck(TSpirometryRecordSaveable& record)
{
    // Comes before the question and the write, so both use the name on disk: for "Test.kxf" with
    // "TEST.KXF" present, the latter is asked about and written.
    record.SetFilename(ExistingSpelling(record.Filename()));
    if (record.CheckOverwrite()
        && GlobalOverwriteCheck().CanOverwrite(
               1, record.Filename(), true, false, QStringLiteral("recordsaveoverwrite"))
            != rtYes)
        return false;
    return record.SaveToXMLNoOverwriteCheck();
}
