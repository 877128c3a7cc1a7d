/*
 * Shows the user's backups and restores the chosen one. Each time the dialog is shown, a list
 * request fills the tree from the server's answer. The tree is also the dialog's only record of
 * the backups: a restore reads the id, date and description back from the selected row, asks for
 * the passphrase and passes them to a request that decrypts and saves. The dialog accepts only
 * when that call succeeded.
 */
#include "windows/server/RestorePersonalDetails.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "record/DMYDates.h"
#include "server/ServiceLocator.h"
#include "server/ServiceTarvoProxy.h"
#include "windows/server/RestorePersonalDetailsSave.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values are the tree's column positions and must keep the order of the header labels set in
// the constructor. Rows are written and read back through them.
enum Column { IdColumn, DateColumn, DescriptionColumn };

} // namespace

TListPersonalDetailsBackupsInListView::TListPersonalDetailsBackupsInListView(QTreeWidget& listview)
    : flistview(listview)
{ }

// The old rows are removed here and not before the call, so a call that fails before reaching this
// point leaves the list as it was.
bool TListPersonalDetailsBackupsInListView::processRequest(const IProcessUserMessagePtr&)
{
    flistview.clear();
    for (int i = 0; i < fbackups.Count(); ++i) {
        const ttarvopersonaldetailsfilebackup& backup = fbackups.Items(i);
        // Giving the tree as parent appends the row and makes the tree its owner, so clear()
        // deletes it.
        auto* row = new QTreeWidgetItem(&flistview);
        row->setText(IdColumn, QString::number(backup.backupid));
        row->setText(DateColumn, DateToDMYString(backup.backupdate));
        row->setText(DescriptionColumn, backup.backupdescription);
    }
    return true;
}

Tfrestorepersonaldetails::Tfrestorepersonaldetails(QWidget* parent)
    : TVaskForm(parent)
    , Label1(new QLabel(QStringLiteral("Your backups:"), this))
    , lvbackups(new QTreeWidget(this))
    , bRestore(new QPushButton(QStringLiteral("Restore"), this))
    , bcancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Restore Personal Details file"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(440, 320);

    lvbackups->setHeaderLabels({QStringLiteral("id"), QStringLiteral("Date"), QStringLiteral("Description")});
    lvbackups->setRootIsDecorated(false);
    // Rows stay in the order in which they were added, which is the server's.
    lvbackups->setSortingEnabled(false);
    lvbackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvbackups->setSelectionMode(QAbstractItemView::SingleSelection);
    // The hidden column still holds its text, and actnRestoreExecute takes the backup id from it.
    lvbackups->setColumnHidden(IdColumn, true);
    // 75 pixels, or wider where the font needs it to show a whole date.
    lvbackups->setColumnWidth(DateColumn,
        std::max(75, lvbackups->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16));
    lvbackups->setColumnWidth(DescriptionColumn, 325);
    Label1->setBuddy(lvbackups);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRestore);
    buttons->addWidget(bcancel);
    buttons->addWidget(bhelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvbackups);
    layout->addLayout(buttons);

    // Enter in the dialog presses Restore, provided the button is enabled.
    bRestore->setDefault(true);
    bRestore->setAutoDefault(true);
    ConnectGuarded(bRestore, &QPushButton::clicked, this, [this] { actnRestoreExecute(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a row answers a double-click; the empty space below the rows does not.
    ConnectGuarded(lvbackups, &QTreeWidget::itemDoubleClicked, this, [this] { actnRestoreExecute(); });
    // Restore follows the selection, so it is enabled only while a row is chosen.
    ConnectGuarded(lvbackups, &QTreeWidget::itemSelectionChanged, this,
        [this] { bRestore->setEnabled(!lvbackups->selectedItems().isEmpty()); });
    BindHelpButton(bhelp);
}

// Puts back the result, selection and button left by an earlier use. The rows themselves stay
// until the listing that follows the show event replaces them.
void Tfrestorepersonaldetails::initialise()
{
    setResult(QDialog::Rejected);
    lvbackups->clearSelection();
    bRestore->setEnabled(false);
}

void Tfrestorepersonaldetails::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    RunGuarded([this] { ListBackups(); });
}

void Tfrestorepersonaldetails::ListBackups()
{
    // The request keeps a reference to the tree, not a copy. The tree belongs to this dialog and
    // so has to stay alive while the call runs.
    TTarvoServerAsyncCall call(std::make_shared<TProcessMessageInPopup>(),
        TTarvoServerServiceLocator::MessageFormat(), TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TListPersonalDetailsBackupsInListView>(*lvbackups),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(this);
    // Worked out from the tree and not simply switched off: a successful listing has removed the
    // selected row, but after a failed one the old row may still be selected.
    bRestore->setEnabled(!lvbackups->selectedItems().isEmpty());
}

// Both the Restore button and a double-click on a row end here, so the selection is checked again
// and not taken for granted.
void Tfrestorepersonaldetails::actnRestoreExecute()
{
    const QList<QTreeWidgetItem*> selected = lvbackups->selectedItems();
    if (selected.isEmpty()) {
        ShowMessageBox(QStringLiteral("Please choose a backup to restore"), MB_OK);
        return;
    }
    const QTreeWidgetItem& row = *selected.constFirst();
    // Reverses the QString::number of processRequest: id 17 was stored as "17" and becomes 17
    // again.
    const int32_t backupid = row.text(IdColumn).toInt();
    const QString filename = SuggestedBackupFileName(row.text(DateColumn), row.text(DescriptionColumn));
    QString passphrase;
    // Cancelling the passphrase box leaves the dialog open with its selection, and nothing is
    // sent.
    if (!PasswordQuery(QStringLiteral("Please enter the passphrase for this backup"),
            QStringLiteral("Passphrase"), passphrase))
        return;
    TTarvoServerAsyncCall call(std::make_shared<TProcessMessageInPopup>(),
        TTarvoServerServiceLocator::MessageFormat(), TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallRestorePersonalDetailsAndSave>(backupid, passphrase, filename),
        std::make_shared<TServiceTarvoProxy>());
    passphrase.fill(u'\0');
    passphrase.clear();
    call.callMessage(this);
    // Success means that the backup was decrypted. Cancelling the file dialog therefore closes
    // this window too, while a failed call leaves it open for another try.
    if (call.WasCallSuccessfull())
        accept();
}

// The modal result is not needed, because the restore has done all its work before the dialog
// closes.
void ShowRestorePersonalDetails()
{
    TFormLease<Tfrestorepersonaldetails> form;
    form->ShowModal();
}
