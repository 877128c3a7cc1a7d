#pragma once

#include "windows/base/RecentFileCounts.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;

// The recently closed record files, most recent first, kept in the settings
// store under "MRU" ("Number of files to display", "Number of files to
// store") and "MRU\Files" ("0", "1", ...). The first names are shown as
// entries of a submenu ("&0 name" ... "&9 name", then the bare name), with
// "&More ...." when more are kept; an entry tells its file through MRUFileClicked,
// "&More ...." lets the user pick several for MRUFilesClicked.
//
// Loads when made; saves only through Save (the shell calls it at shut-down).
class TMRUFileList : public QObject, public IRecentFileCounts
{
    Q_OBJECT
public:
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

    // Opens the more-files dialog (the "&More ...." entry) when something takes MRUFilesClicked.
    void MoreClick();

signals:
    // The file of the entry clicked.
    void MRUFileClicked(const QString& fileName);
    // The files picked in the more-files dialog (none when OK was pressed without a pick).
    void MRUFilesClicked(const QStringList& fileNames);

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
