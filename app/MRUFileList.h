#pragma once

#include "windows/base/RecentFileCounts.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;

// The recently closed record files, most recent first, kept in the settings
// store under "MRU" ("Number of files to display", "Number of files to
// store") and "MRU\Files" ("0", "1", ...). The first names are shown as
// entries of a submenu ("&0 name" ... "&9 name", then the bare name), with
// "&More ...." when more are kept; an entry hands its file to MRUFileClicked,
// "&More ...." lets the user pick several for MRUFilesClicked.
//
// Loads when made; saves only through Save (the shell calls it at shut-down).
class TMRUFileList : public IRecentFileCounts
{
public:
    using TMRUFileClickedEvent = std::function<void(const QString& fileName)>;
    using TMRUFilesClickedEvent = std::function<void(const QStringList& fileNames)>;

    TMRUFileList();
    ~TMRUFileList() override;
    TMRUFileList(const TMRUFileList&) = delete;
    TMRUFileList& operator=(const TMRUFileList&) = delete;

    // Writes both counts and the names; raises the store's error.
    void Save() const;

    // While a bracket is open the submenu is not rebuilt nor the list
    // trimmed; the outermost end rebuilds, then trims.
    void BeginUpdates();
    void EndUpdates();

    int MaxMRUDisplayCount() const override { return FMaxMRUDCount; }
    void SetMaxMRUDisplayCount(int count) override;
    int MaxMRUStoreCount() const override { return FMaxMRUSCount; }
    // Also lowers the display count to the store count when it is larger.
    void SetMaxMRUStoreCount(int count) override;

    // The submenu that shows the entries (none: nothing is shown).
    QMenu* ActionClient() const { return FActionClient; }
    void SetActionClient(QMenu* menu);

    // A record file was closed: its name goes to the top (once, case ignored).
    void FileClosed(const QString& fileName);

    const QStringList& Files() const { return FMRUList; }

    TMRUFileClickedEvent MRUFileClicked;
    TMRUFilesClickedEvent MRUFilesClicked;

    // Opens the more-files dialog (the "&More ...." entry).
    void MoreClick();

private:
    void Load();
    void Trim();
    void Rebuild();
    void RemoveItems();

    int FMaxMRUDCount = 0;
    int FMaxMRUSCount = 0;
    QStringList FMRUList;
    QPointer<QMenu> FActionClient;
    int FUpdateCount = 0;
    QList<QPointer<QAction>> FActions;
};
