/*
 * Lets the user pick a folder from a file-system tree in a modal dialog. TBrowseFolder keeps the
 * settings and results between runs; Execute builds a dialog from them on the stack and points
 * FDialog at it for that run alone. When the tree's current folder changes, the dialog calls back
 * into the browser, which updates the status line and OK and then emits its signal. Methods that
 * act on the open dialog do nothing to it when there is none. Directory changes only on
 * acceptance, while SelectedDirectory follows the tree even if the user then cancels.
 */
#include "foundation/ui/BrowseFolder.h"

#include "foundation/core/Finally.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int defaultCustomButtonWidth = 75;
constexpr qsizetype statusPathLength = 35;

QString ExistingOrHome(const QString& path)
{
    // A location that is empty, missing or not a folder is replaced by the home folder, so the
    // tree is not rooted at a standard folder this machine lacks.
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QDir::homePath();
}

QString StandardFolder(QStandardPaths::StandardLocation location)
{
    return ExistingOrHome(QStandardPaths::writableLocation(location));
}

} // namespace

QString RootFolderPath(TSHFolders root)
{
    switch (root) {
    case foDesktopExpanded:
        return QDir::rootPath();
    case foDesktop:
    case foDesktopDirectory:
        return StandardFolder(QStandardPaths::DesktopLocation);
    case foPrograms:
    case foStartMenu:
        return StandardFolder(QStandardPaths::ApplicationsLocation);
    case foPersonal:
        return StandardFolder(QStandardPaths::DocumentsLocation);
    case foFonts:
        return StandardFolder(QStandardPaths::FontsLocation);
    case foControlPanel:
    case foPrinters:
    case foFavorites:
    case foStartup:
    case foRecent:
    case foSendto:
    case foRecycleBin:
    case foMyComputer:
    case foNetwork:
    case foNetworkNeighborhood:
    case foTemplates:
        break;
    }
    return QDir::homePath();
}

QString ShortenPathForStatus(const QString& path, QChar separator)
{
    QStringList parts = path.split(separator);
    // With two parts or fewer there is no middle to cut, so such a path is returned whole however
    // long it is.
    if (path.size() <= statusPathLength || parts.size() <= 2)
        return path;
    parts[1] = QStringLiteral("...");
    // "/srv/data/projects/reports/archive/monthly" has 42 characters and an empty first part. With
    // "..." for "srv" it is still 42; dropping "data" gives 37 and dropping "projects" gives 28,
    // "/.../reports/archive/monthly". The last part is kept, so a very long folder name can still
    // exceed the limit.
    while (parts.join(separator).size() > statusPathLength && parts.size() > 3)
        parts.removeAt(2);
    return parts.join(separator);
}

// The dialog of one Execute: the folder tree, the status line, the optional
// control of the caller's own and OK/Cancel.
class TBrowseFolderDialog : public QDialog
{
public:
    TBrowseFolderDialog(TBrowseFolder& browser, QWidget* owner)
        : QDialog(owner)
        , FBrowser(browser)
    {
        setWindowTitle(QApplication::translate("TBrowseFolder", "Browse for Folder"));
        auto* layout = new QVBoxLayout(this);
        if (!browser.Title().isEmpty()) {
            auto* title = new QLabel(browser.Title(), this);
            title->setWordWrap(true);
            layout->addWidget(title);
        }
        const QString root = RootFolderPath(browser.RootFolder());
        FModel.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        FModel.setRootPath(root);
        FTree.setModel(&FModel);
        // Setting the model's root path makes it load and watch the folder but does not confine
        // the view; the root index does that.
        FTree.setRootIndex(FModel.index(root));
        FTree.setHeaderHidden(true);
        // Column 0 is the name; the remaining file details are hidden.
        for (int column = 1; column < FModel.columnCount(); ++column)
            FTree.hideColumn(column);
        layout->addWidget(&FTree);
        FStatus.setVisible(browser.Flags().testFlag(bfStatusText));
        layout->addWidget(&FStatus);

        auto* row = new QHBoxLayout;
        if (browser.CustomButtonVisible())
            row->addWidget(MakeCustomButton());
        row->addStretch();
        FButtons.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        row->addWidget(&FButtons);
        layout->addLayout(row);
        resize(320, 400);

        connect(&FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(&FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The connection must follow setModel, which gives the tree a new selection model.
        connect(FTree.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FBrowser.TreeSelectionChanged(FModel.filePath(current)); });
        // Nothing is selected yet. This comes after the custom button is made, so a synchronised
        // button starts disabled too, whatever its own enabled setting.
        EnableOK(false);
    }

    QAbstractButton* CustomButton() const { return FCustomButton; }
    QString CurrentPath() const { return FModel.filePath(FTree.currentIndex()); }

    void Select(const QString& path)
    {
        // A path the model cannot find leaves the selection alone. Otherwise, changing the current
        // index raises the same signal as a click, so the browser is updated the same way.
        const QModelIndex index = FModel.index(QDir::cleanPath(path));
        if (!index.isValid())
            return;
        FTree.setCurrentIndex(index);
        FTree.scrollTo(index);
    }

    void SetStatusText(const QString& text) { FStatus.setText(text); }

    void EnableOK(bool enabled)
    {
        FButtons.button(QDialogButtonBox::Ok)->setEnabled(enabled);
        if (FBrowser.SyncCustomButton() && FCustomButton)
            FCustomButton->setEnabled(enabled);
    }

    // Centred across the window it was opened over, a quarter of that window's height below its top.
    void PlaceOver(const QWidget* window)
    {
        if (!window)
            return;
        const QRect over = window->frameGeometry();
        // A 320 wide dialog over a window at left 100 and 800 wide goes to 100 + 480 / 2 = 340.
        move(over.left() + (over.width() - width()) / 2, over.top() + over.height() / 4);
    }

    void done(int result) override
    {
        // Accepting and rejecting both arrive here, so the result is tested to keep a cancelled
        // dialog from changing the stored check state.
        if (result == Accepted && FBrowser.CustomButtonType() == btCheckBox && FCustomButton)
            FBrowser.SetCustomButtonChecked(FCustomButton->isChecked());
        QDialog::done(result);
    }

private:
    QAbstractButton* MakeCustomButton()
    {
        if (FBrowser.CustomButtonType() == btCheckBox) {
            auto* box = new QCheckBox(FBrowser.CustomButtonCaption(), this);
            box->setChecked(FBrowser.CustomButtonChecked());
            FCustomButton = box;
        } else {
            FCustomButton = new QPushButton(FBrowser.CustomButtonCaption(), this);
            connect(FCustomButton, &QAbstractButton::clicked, this,
                [this] { emit FBrowser.CustomButtonClicked(this); });
        }
        FCustomButton->setFixedSize(FBrowser.CustomButtonWidth(), 23);
        FCustomButton->setEnabled(FBrowser.CustomButtonEnabled());
        return FCustomButton;
    }

    TBrowseFolder& FBrowser;
    // The model is declared before the tree so that it is destroyed after it. These widgets become
    // children of the dialog through its layout, but as members they are destroyed, and leave
    // their parent, before the base class deletes its remaining children.
    QFileSystemModel FModel;
    QTreeView FTree;
    QLabel FStatus;
    QDialogButtonBox FButtons;
    QAbstractButton* FCustomButton = nullptr;
};

TBrowseFolder::TBrowseFolder(QObject* owner)
    : QObject(owner)
{ }

TBrowseFolder::~TBrowseFolder() = default;

bool TBrowseFolder::Execute()
{
    // The explicit parent wins, then the QObject owner if it is a widget, then the active window.
    QWidget* owner = FParent;
    if (!owner)
        owner = qobject_cast<QWidget*>(parent());
    if (!owner)
        owner = QApplication::activeWindow();

    TBrowseFolderDialog dialog(*this, owner ? owner->window() : nullptr);
    FDialog = &dialog;
    // Declared after the dialog, so the pointer is cleared before the dialog is destroyed, on
    // early returns as well.
    const TFinally forgetDialog([this] { FDialog = nullptr; });

    dialog.PlaceOver(QApplication::activeWindow() ? QApplication::activeWindow() : owner);
    // FDialog must already be set here, because preselecting calls TreeSelectionChanged, which
    // reaches the status line and OK through it.
    if (QFileInfo(FDirectory).isDir())
        dialog.Select(FDirectory);
    emit Initialized(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString chosen = dialog.CurrentPath();
    // A caller can enable OK itself with nothing selected; the empty path then counts as no
    // choice.
    if (chosen.isEmpty())
        return false;
    FDirectory = chosen;
    FSelectedDirectory = chosen;
    // A root such as "/" has no file name, so its full path is used; "/srv/data" gives "data".
    FDisplayName = QFileInfo(chosen).fileName().isEmpty() ? chosen : QFileInfo(chosen).fileName();
    return true;
}

void TBrowseFolder::TreeSelectionChanged(const QString& directory)
{
    FSelectedDirectory = directory;
    if (FShowPathInStatusArea)
        SetStatusText(ShortenPathForStatus(QDir::toNativeSeparators(directory), QDir::separator()));
    // OK is updated before the signal goes out, so a handler can still disable it for a folder it
    // does not accept.
    EnableOK(!directory.isEmpty());
    emit SelectionChanged(FDialog, directory);
}

void TBrowseFolder::SetSelectedDirectory(const QString& directory)
{
    // With the dialog open, a successful selection overwrites this with the model's form of the
    // path; a path that is not found stays stored while the tree keeps its selection.
    FSelectedDirectory = directory;
    if (FDialog)
        FDialog->Select(directory);
}

void TBrowseFolder::SetCustomButtonEnabled(bool enabled)
{
    FCustomButtonEnabled = enabled;
    if (QAbstractButton* button = CustomButton())
        button->setEnabled(enabled);
}

void TBrowseFolder::SetCustomButtonCaption(const QString& caption)
{
    FCustomButtonCaption = caption;
    if (QAbstractButton* button = CustomButton())
        button->setText(caption);
}

void TBrowseFolder::SetCustomButtonWidth(int width)
{
    // The width is read when a dialog is built, so unlike the caption and enabled state it does
    // not alter one already open.
    FCustomButtonWidth = width > 0 ? width : defaultCustomButtonWidth;
}

QDialog* TBrowseFolder::Dialog() const
{
    return FDialog;
}

QAbstractButton* TBrowseFolder::CustomButton() const
{
    // Also null when the open dialog was built without a custom control.
    return FDialog ? FDialog->CustomButton() : nullptr;
}

void TBrowseFolder::SetStatusText(const QString& text)
{
    if (FDialog)
        FDialog->SetStatusText(text);
}

void TBrowseFolder::SetSelectionPath(const QString& path)
{
    if (FDialog)
        FDialog->Select(path);
}

void TBrowseFolder::EnableOK(bool enabled)
{
    if (FDialog)
        FDialog->EnableOK(enabled);
}
