#pragma once

#include "foundation/core/DialogReturnType.h"
#include "foundation/core/TObject.h"

#include <QString>

#include <cstdint>

// Decides whether a file may be written over an existing one. It writes and
// deletes nothing: on rtYes the caller replaces the file atomically (QSaveFile
// or write-then-rename), so a failed write leaves the old file whole.
//
// OverwriteMode 0 keeps an existing file, 1 asks (yes/no, with "All" under
// OverwriteAllChoiceId and Cancel when OverwriteEnableAll), any other value
// overwrites without asking. Before answering rtYes for an existing file the
// check makes sure it can be replaced (its read-only bit is cleared); when it
// cannot, it says so and answers rtNo.
class TOverwriteCheck : public TObject
{
public:
    uint8_t OverwriteMode = 0;
    TDialogReturnType OverwriteResult = rtYes;
    QString OverwriteFilename;
    bool OverwriteMsg = false;
    bool OverwriteEnableAll = false;
    QString OverwriteAllChoiceId;

    // Stores the arguments in the fields and runs CanOverwriteTS; rtYes means
    // write the file, anything else means leave it.
    TDialogReturnType CanOverwrite(uint8_t OverMode, const QString& Filename, bool msg, bool EnableAll,
        const QString& AllChoiceIdentifier);
    // The check on the fields as they stand; the answer is left in OverwriteResult.
    void CanOverwriteTS();
};

// The program's overwrite check; each call overwrites its fields.
TOverwriteCheck& GlobalOverwriteCheck();
