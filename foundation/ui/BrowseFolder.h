#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QDialog;
class QWidget;
class TBrowseFolderDialog;

// Flags of the folder browser. Only bfStatusText changes this browser (it
// gives the dialog its status line); the others are kept for the forms that
// set them: every item this browser offers is a file-system folder, and there
// are no computers or printers to browse.
enum TBrowseInfoFlags {
    bfFileSysDirsOnly = 1,
    bfDontGoBelowDomain = 2,
    bfStatusText = 4,
    bfFileSysAncestors = 8,
    bfBrowseForComputer = 4096,
    bfBrowseForPrinter = 8192,
};
Q_DECLARE_FLAGS(TBrowseInfoFlagSet, TBrowseInfoFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBrowseInfoFlagSet)

// The folder the tree starts at. foDesktopExpanded is the whole file system;
// the places the desktop has no folder for (control panel, printers, recycle
// bin, computer, network and the like) start at the home folder.
enum TSHFolders {
    foDesktop,
    foDesktopExpanded,
    foPrograms,
    foControlPanel,
    foPrinters,
    foPersonal,
    foFavorites,
    foStartup,
    foRecent,
    foSendto,
    foRecycleBin,
    foStartMenu,
    foDesktopDirectory,
    foMyComputer,
    foNetwork,
    foNetworkNeighborhood,
    foFonts,
    foTemplates,
};

enum TCustomButtonType { btPushButton, btCheckBox };

// The folder a root stands for on this machine.
QString RootFolderPath(TSHFolders root);

// A path shortened for the browser's status line: at most 35 characters when
// it has more than two parts, by putting "..." in place of the second part and
// then dropping the parts after it while more than three remain.
QString ShortenPathForStatus(const QString& path, QChar separator);

// Lets the user choose a folder in a modal dialog: a tree of folders under a
// chosen root, a preselected directory, the selected path in a status line,
// and optionally one push button or check box of the caller's own.
class TBrowseFolder : public QObject
{
    Q_OBJECT
public:
    explicit TBrowseFolder(QObject* owner = nullptr);
    ~TBrowseFolder() override;

    // Shows the dialog; true when the user chose a folder with OK, which then
    // is Directory and SelectedDirectory.
    bool Execute();

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    // The window the dialog belongs to; the active window when none.
    QWidget* Parent() const { return FParent; }
    void SetParent(QWidget* parent) { FParent = parent; }
    // The name of the chosen folder.
    const QString& DisplayName() const { return FDisplayName; }
    // The directory to preselect; after OK the chosen one.
    const QString& Directory() const { return FDirectory; }
    void SetDirectory(const QString& directory) { FDirectory = directory; }
    // The directory selected in the open dialog; setting it while the dialog is open selects it.
    const QString& SelectedDirectory() const { return FSelectedDirectory; }
    void SetSelectedDirectory(const QString& directory);
    TBrowseInfoFlagSet Flags() const { return FFlags; }
    void SetFlags(TBrowseInfoFlagSet flags) { FFlags = flags; }
    bool ShowPathInStatusArea() const { return FShowPathInStatusArea; }
    void SetShowPathInStatusArea(bool show) { FShowPathInStatusArea = show; }
    TSHFolders RootFolder() const { return FRootFolder; }
    void SetRootFolder(TSHFolders root) { FRootFolder = root; }

    bool CustomButtonVisible() const { return FCustomButtonVisible; }
    void SetCustomButtonVisible(bool visible) { FCustomButtonVisible = visible; }
    bool CustomButtonEnabled() const { return FCustomButtonEnabled; }
    void SetCustomButtonEnabled(bool enabled);
    const QString& CustomButtonCaption() const { return FCustomButtonCaption; }
    void SetCustomButtonCaption(const QString& caption);
    // Values of 0 or less become 75.
    int CustomButtonWidth() const { return FCustomButtonWidth; }
    void SetCustomButtonWidth(int width);
    TCustomButtonType CustomButtonType() const { return FCustomButtonType; }
    void SetCustomButtonType(TCustomButtonType type) { FCustomButtonType = type; }
    // The check box's state; read back when the dialog closes with OK.
    bool CustomButtonChecked() const { return FCustomButtonChecked; }
    void SetCustomButtonChecked(bool checked) { FCustomButtonChecked = checked; }
    // Enable the custom button together with OK.
    bool SyncCustomButton() const { return FSyncCustomButton; }
    void SetSyncCustomButton(bool sync) { FSyncCustomButton = sync; }

    // While the dialog is open (from the signals): the dialog and its added
    // control, or none; the status line, the selection and the OK button.
    QDialog* Dialog() const;
    QAbstractButton* CustomButton() const;
    void SetStatusText(const QString& text);
    void SetSelectionPath(const QString& path);
    void EnableOK(bool enabled);

signals:
    // The dialog is built, its directory preselected, and about to show.
    void Initialized(QDialog* dialog);
    // The folder selected in the tree changed (the status line and OK already follow it).
    void SelectionChanged(QDialog* dialog, const QString& directory);
    // The custom push button was clicked (a check box tells nothing).
    void CustomButtonClicked(QDialog* dialog);

private:
    friend class TBrowseFolderDialog;
    void TreeSelectionChanged(const QString& directory);

    QString FTitle;
    QPointer<QWidget> FParent;
    QString FDisplayName;
    QString FDirectory;
    QString FSelectedDirectory;
    TBrowseInfoFlagSet FFlags = TBrowseInfoFlagSet(bfFileSysDirsOnly) | bfStatusText;
    bool FShowPathInStatusArea = false;
    TSHFolders FRootFolder = foDesktopExpanded;
    bool FCustomButtonVisible = false;
    bool FCustomButtonEnabled = true;
    QString FCustomButtonCaption;
    int FCustomButtonWidth = 75;
    TCustomButtonType FCustomButtonType = btPushButton;
    bool FCustomButtonChecked = false;
    bool FSyncCustomButton = false;
    TBrowseFolderDialog* FDialog = nullptr;
};
