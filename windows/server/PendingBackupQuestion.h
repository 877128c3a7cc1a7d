#pragma once

#include "server/PendingRecordBackups.h"

// The question about a record's local backups that are waiting for the
// server, as a message box over the active window with one button for each
// choice: "Save the backup first", "Keep it for later" (the default, and the
// answer when the box is closed) and "Discard it".
TPendingBackupChoice AskAboutPendingBackupsInBox(const QString& caption, const QString& text);
