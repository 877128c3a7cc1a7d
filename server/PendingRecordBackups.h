#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/core/UserMessageProcessor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

// The local backups of a server record that are still waiting to reach the
// server (LocalRecordBackups.h), met when the record is opened or saved. A
// backup may hold the only copy of changes, so the person is told and
// chooses; nothing is deleted without that choice.

enum class TPendingBackupMoment { Opening, Saving };

enum class TPendingBackupChoice {
    // Each backup is sent to the server, oldest first, before the record is
    // opened or saved (which then makes it the latest version).
    SaveBackupFirst,
    // The backups stay for "Save local backups"; the record is opened or saved.
    KeepForLater,
    // The backups are deleted for good; the record is opened or saved.
    Discard,
};

// How the person is asked: caption and text, answered with a choice. The
// windows put in a box with a button for each choice; without one the
// question goes to the log and the answer is KeepForLater, which deletes
// nothing. Tests answer for the person.
using TPendingBackupQuestion =
    std::function<TPendingBackupChoice(const QString& caption, const QString& text)>;

TPendingBackupChoice AskAboutPendingBackups(const QString& caption, const QString& text);
// Replaces the question (an empty one restores the default); answers the one replaced.
TPendingBackupQuestion SetPendingBackupQuestion(TPendingBackupQuestion question);
using TScopedPendingBackupQuestion = TScopedHook<TPendingBackupQuestion, SetPendingBackupQuestion>;

// The caption and text of the question for the backups (full paths, oldest
// first) of the record described.
QString PendingBackupsCaption();
QString PendingBackupsQuestion(
    TPendingBackupMoment moment, const QString& recordDescription, const QStringList& backups);

enum class TPendingBackupsSettled {
    None, // the record has no backup waiting: nothing was asked
    Uploaded, // every backup reached the server and was deleted
    Kept,
    Discarded,
    UploadFailed, // a backup did not reach the server: it and those after it stay
};

// Asks about the backups waiting for the server record id, if any, and does
// what the person chose. Uploads read each backup and send it with
// TCallSaveLocalRecordBackup (the default format and channel, waiting over
// parent), their messages going to sink; the first that fails stops them.
// The caller opens or saves the record unless the answer is UploadFailed.
TPendingBackupsSettled SettlePendingRecordBackups(int32_t internetRecordId, TPendingBackupMoment moment,
    const QString& recordDescription, const IProcessUserMessagePtr& sink, QWidget* parent);
