/*
 * Keeps a list of file names, newest first, and mirrors its head into a submenu as clickable
 * entries. A change alters FMRUList or a count, then goes through Trim and Rebuild, and both do
 * nothing while a BeginUpdates bracket is open. Rebuild throws the old entries away and makes new
 * ones, so an entry holds its own copy of its file name. Nothing reaches the settings store until
 * Save is called.
 */
#include "app/MRUFileList.h"

#include "foundation/core/ProgramInformation.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "windows/base/MRUFileListMoreDialog.h"

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

#include <algorithm>

namespace {

const QString MRUKey = QStringLiteral("MRU");
const QString FilesKey = QStringLiteral("MRU\\Files");
const QString DisplayCountName = QStringLiteral("Number of files to display");
const QString StoreCountName = QStringLiteral("Number of files to store");

// A name missing from the store reads as 0; onError is answered only when the read itself raises.
int LoadCount(const QString& name, int onError)
{
    try {
        return ProgramInformation().LoadInteger(MRUKey, name, 0);
    } catch (const std::exception&) {
        return onError;
    }
}

} // namespace

TMRUFileList::TMRUFileList()
{
    Load();
}

TMRUFileList::~TMRUFileList()
{
    RemoveItems();
}

void TMRUFileList::Load()
{
    FMaxMRUDCount = LoadCount(DisplayCountName, 4);
    FMaxMRUSCount = LoadCount(StoreCountName, 10);
    try {
        // Names are read under "0", "1", ... until the first empty one, so a gap in the numbers
        // hides all names after it.
        for (int i = 0;; ++i) {
            const QString name = ProgramInformation().LoadString(FilesKey, QString::number(i), QString());
            if (name.isEmpty())
                break;
            FMRUList.append(name);
        }
    } catch (const std::exception&) {
        // An unreadable name ends the list.
    }
}

void TMRUFileList::Save() const
{
    TProgramInformation& store = ProgramInformation();
    store.SaveInteger(MRUKey, DisplayCountName, FMaxMRUDCount);
    store.SaveInteger(MRUKey, StoreCountName, FMaxMRUSCount);
    // The old names go first: after saving 3 names over 10, the names "3" to "9" would otherwise
    // stay and be loaded next time.
    store.DeletePath(FilesKey);
    for (int i = 0; i < FMRUList.size(); ++i)
        store.SaveString(FilesKey, QString::number(i), FMRUList[i]);
}

void TMRUFileList::BeginUpdates()
{
    ++FUpdateCount;
}

void TMRUFileList::EndUpdates()
{
    // The test for a positive count lets an EndUpdates without its BeginUpdates pass without
    // effect.
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        Rebuild();
        Trim();
    }
}

void TMRUFileList::SetMaxMRUDisplayCount(int count)
{
    FMaxMRUDCount = count;
    Rebuild();
}

void TMRUFileList::SetMaxMRUStoreCount(int count)
{
    FMaxMRUSCount = count;
    Trim();
    if (FMaxMRUDCount > FMaxMRUSCount)
        FMaxMRUDCount = FMaxMRUSCount;
    Rebuild();
}

void TMRUFileList::SetActionClient(QMenu* menu)
{
    // Must run before the menu changes: with no new menu Rebuild returns at once, and the old menu
    // would keep its entries.
    RemoveItems();
    FActionClient = menu;
    Rebuild();
}

void TMRUFileList::FileClosed(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // Runs from the end, so a removal does not shift names still to be compared.
    for (int i = FMRUList.size() - 1; i >= 0; --i)
        if (FMRUList[i].compare(fileName, Qt::CaseInsensitive) == 0)
            FMRUList.removeAt(i);
    FMRUList.prepend(fileName);
    Trim();
    Rebuild();
}

void TMRUFileList::Trim()
{
    if (FUpdateCount > 0 || FMRUList.isEmpty())
        return;
    while (FMRUList.size() > FMaxMRUSCount)
        FMRUList.removeLast();
}

void TMRUFileList::RemoveItems()
{
    // An entry belongs to its menu; if the menu went first, the QPointer is null and the delete
    // does nothing.
    for (const QPointer<QAction>& action : FActions)
        delete action.data();
    FActions.clear();
}

void TMRUFileList::Rebuild()
{
    if (FUpdateCount > 0 || !FActionClient)
        return;
    RemoveItems();
    // With 12 names and a display count of 4, the entries "&0" to "&3" are made and "&More ...."
    // follows.
    const int shown = std::min<int>(FMRUList.size(), std::max(FMaxMRUDCount, 0));
    for (int i = 0; i < shown; ++i) {
        const QString fileName = FMRUList[i];
        // A "&" of the name is doubled so that the menu shows it.
        QString caption = QString(fileName).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (i <= 9)
            caption = QStringLiteral("&") + QString::number(i) + QLatin1Char(' ') + caption;
        auto* action = new QAction(caption, FActionClient);
        action->setData(fileName);
        // The entry is also the context object, so the connection ends with it.
        ConnectGuarded(
            action, &QAction::triggered, action, [this, fileName] { emit MRUFileClicked(fileName); });
        FActionClient->addAction(action);
        FActions.append(action);
    }
    if (FMRUList.size() > FMaxMRUDCount) {
        auto* more = new QAction(QStringLiteral("&More ...."), FActionClient);
        ConnectGuarded(more, &QAction::triggered, more, [this] { MoreClick(); });
        FActionClient->addAction(more);
        FActions.append(more);
    }
}

void TMRUFileList::MoreClick()
{
    // Without a receiver the user's choice would go nowhere, so the dialog is not opened.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TMRUFileList::MRUFilesClicked)))
        return;
    TFormLease<TfMRUFileListMoreDialog> dialog;
    dialog->SetFiles(FMRUList);
    if (dialog->ShowModal() == mrOk)
        emit MRUFilesClicked(dialog->SelectedFiles());
}
