#pragma once

#include "foundation/ui/VaskForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TBrowseFolder;

// "Save files from Tarvo 2 Beta version": the folder whose beta-format record
// files are to be uploaded, typed or chosen with "...". "&Ok" closes only on
// a folder that exists; otherwise it says "Please choose a valid directory."
// and stays open. The folder typed last is kept for the next showing.
class Tfsavetarvo2filessetup : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfsavetarvo2filessetup(QWidget* parent = nullptr);

    QString Folder() const;

    // Closes with OK when the folder exists.
    void OKClick();
    // Lets the user choose the folder, starting at the typed one.
    void BrowseClick();

    QLabel* lblfolder;
    QLineEdit* edtfolder;
    QPushButton* bbrowse;
    QLabel* lblrenamed;
    QLabel* lblmeter;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;
    TBrowseFolder* fdchoosefolder;

protected:
    void initialise() override;
};

// Shows the dialog; answers its modal result, and the folder typed in it.
int ChooseBetaFilesFolder(QString& folder);
