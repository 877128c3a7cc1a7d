/*
 * Asks for a folder in a small fixed-size dialog and hands its text back to the caller. The text
 * in edtfolder is the only state: the user types it or BrowseClick fills it in, Folder() reads it,
 * and OKClick accepts it only if it names an existing directory. ChooseBetaFilesFolder runs the
 * whole exchange, and its caller should use the folder only when the result is Accepted, since
 * other results come with unchecked text.
 */
#include "windows/server/SaveTarvo2FilesSetup.h"

#include "foundation/core/FileNames.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/BrowseFolder.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfsavetarvo2filessetup::Tfsavetarvo2filessetup(QWidget* parent)
    : TVaskForm(parent)
    , lblfolder(new QLabel(QStringLiteral("Folder containing Tarvo 2 Beta files"), this))
    , edtfolder(new QLineEdit(this))
    , bbrowse(new QPushButton(QStringLiteral("..."), this))
    , lblrenamed(new QLabel(
          QStringLiteral(
              "All Tarvo 2 Beta files in this directory will be saved in the new internet database. "
              "After saving the files will be renamed with a \".old\" extension. If you wish to "
              "continue using the files with the Tarvo 2 Beta version then remove this extension."),
          this))
    , lblmeter(new QLabel(
          QStringLiteral(
              "Any files that have been linearised will be marked as using Mini-Wright non linear "
              "meter. Other files will be marked as using an unknown meter, which will mean that "
              "Tarvo will not be able to \"pseudo day interpret\" the files as it likes to. This is "
              "not a problem but if you wish to correct the problem simply set the meter type in "
              "each record."),
          this))
    , bok(new QPushButton(QStringLiteral("&Ok"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
    , fdchoosefolder(new TBrowseFolder(this))
{
    setWindowTitle(QStringLiteral("Save files from Tarvo 2 Beta version"));
    // setWindowFlags replaces the whole set, so the title bar and the close button have to be
    // named again beside the fixed-size hint.
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(361, 313);
    lblfolder->setBuddy(edtfolder);
    lblrenamed->setWordWrap(true);
    lblmeter->setWordWrap(true);
    bbrowse->setFixedWidth(25);
    fdchoosefolder->SetFlags(bfFileSysDirsOnly | bfStatusText);
    fdchoosefolder->SetShowPathInStatusArea(true);
    fdchoosefolder->SetParent(this);

    // The two inner layouts are created without a parent; addLayout below makes the outer layout
    // their owner, so nothing here needs deleting. The stretch factor of 1 gives the edit box all
    // the width that the 25-pixel browse button leaves.
    auto* folder = new QHBoxLayout;
    folder->addWidget(edtfolder, 1);
    folder->addWidget(bbrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bok);
    buttons->addWidget(bcancel);
    buttons->addWidget(bhelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblfolder);
    layout->addLayout(folder);
    layout->addWidget(lblrenamed);
    layout->addWidget(lblmeter);
    layout->addStretch();
    layout->addLayout(buttons);

    // Enter in the folder box presses this button, so the keyboard goes through the same check in
    // OKClick as the mouse.
    bok->setDefault(true);
    ConnectGuarded(bok, &QPushButton::clicked, this, [this] { OKClick(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(bbrowse, &QPushButton::clicked, this, [this] { BrowseClick(); });
    SetHelpUrl(HelpPages::BetaFiles());
    BindHelpButton(bhelp);
}

void Tfsavetarvo2filessetup::initialise()
{
    // The form is reused between showings, so the result of the last one is cleared before the
    // user acts. The text of edtfolder is left alone, which is how the last folder is kept.
    setResult(QDialog::Rejected);
    edtfolder->setFocus();
}

QString Tfsavetarvo2filessetup::Folder() const
{
    return edtfolder->text();
}

void Tfsavetarvo2filessetup::OKClick()
{
    // The trimmed copy serves only to turn away an empty or blank text before IsDirectory is
    // asked. The directory check, and the text the caller gets, use the folder exactly as typed,
    // outer spaces included.
    if (!Folder().trimmed().isEmpty() && IsDirectory(Folder()))
        accept();
    else
        ShowMessageBox(QStringLiteral("Please choose a valid directory."), MB_OK);
}

void Tfsavetarvo2filessetup::BrowseClick()
{
    fdchoosefolder->SetDirectory(Folder());
    // A cancelled choice leaves the typed text as it was. A chosen folder is only put in the box;
    // it is still checked when the user presses "&Ok".
    if (fdchoosefolder->Execute())
        edtfolder->setText(fdchoosefolder->Directory());
}

int ChooseBetaFilesFolder(QString& folder)
{
    TFormLease<Tfsavetarvo2filessetup> setup;
    const int result = setup->ShowModal();
    // Copied out whatever the result, so the caller's string is overwritten even after Cancel. It
    // has to be read here, while the lease still holds the form.
    folder = setup->Folder();
    return result;
}
