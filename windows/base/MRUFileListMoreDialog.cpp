/*
 * Lets the user pick one or more names from a list of files. The caller passes the names to
 * SetFiles, runs the dialog and, once it is accepted, reads SelectedFiles; OK, Cancel and a double
 * click only close it, and opening the files is left to the caller.
 */
#include "windows/base/MRUFileListMoreDialog.h"

#include "foundation/ui/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfMRUFileListMoreDialog::TfMRUFileListMoreDialog(QWidget* parent)
    : TVaskForm(parent)
    , FileListBox(new QListWidget(this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowTitle(QStringLiteral("Please select the files you wish to open ..."));
    FileListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    OKBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileListBox);
    layout->addLayout(buttons);
    resize(420, 300);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(FileListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfMRUFileListMoreDialog::SetFiles(const QStringList& files)
{
    FileListBox->clear();
    FileListBox->addItems(files);
    // In this selection mode making row 0 current also selects it, so OK at once answers the first
    // file; an empty list has no row to choose.
    if (FileListBox->count() > 0)
        FileListBox->setCurrentRow(0);
    FileListBox->setFocus();
}

QStringList TfMRUFileListMoreDialog::SelectedFiles() const
{
    QStringList files;
    for (int i = 0; i < FileListBox->count(); ++i)
        if (FileListBox->item(i)->isSelected())
            files.append(FileListBox->item(i)->text());
    return files;
}
