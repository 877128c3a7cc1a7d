#pragma once

#include "foundation/ui/VaskForm.h"
#include "server/PersonalDetailsBackupRequests.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// Lists the user's backups into a list view: the hidden id, the date as
// "dd/mm/yyyy" and the description, one row per backup in the server's order.
class TListPersonalDetailsBackupsInListView : public TCallListPersonalDetailsBackups
{
public:
    explicit TListPersonalDetailsBackupsInListView(QTreeWidget& listview);

    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;

private:
    QTreeWidget& flistview;
};

// "Restore Personal Details file": lists the user's backups when shown; "Restore"
// (or a double-click on a row) asks for the backup's pass phrase in a masked
// box, fetches and decrypts the backup and saves it as a file of the user's
// choice. The dialog closes with OK once a backup was decrypted and stays
// open after a failed call (a wrong pass phrase among them).
class Tfrestorepersonaldetails : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfrestorepersonaldetails(QWidget* parent = nullptr);

    // Lists the backups again; a failed call keeps the rows shown before.
    void ListBackups();
    // Restores the selected backup.
    void actnRestoreExecute();

    QLabel* Label1;
    QTreeWidget* lvbackups;
    QPushButton* bRestore;
    QPushButton* bcancel;
    QPushButton* bhelp;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
};

// Shows "Restore Personal Details file" modally; the main window's Restore
// Patient Details runs it.
void ShowRestorePersonalDetails();
