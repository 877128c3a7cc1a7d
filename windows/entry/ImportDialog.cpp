/*
 * Builds the window that the import dialogs share and shows what FImport reports. FImport holds
 * the record, the counters and the earliest date-time, and the lines it logs come back through
 * AddLine into the read-only memo. Because a dialog is used again, SetPatient and initialise clear
 * what the last use left.
 */
#include "windows/entry/ImportDialog.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskMemo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TfImportDialog::TfImportDialog(QWidget* parent)
    : TVaskForm(parent)
    , mresults(new TVaskMemo(this))
    , btnFinished(new QPushButton(QStringLiteral("Finished"), this))
    , FCommands(new QHBoxLayout)
    , btnHelp(new QPushButton(QStringLiteral("Help"), this))
{
    mresults->setReadOnly(true);
    mresults->setLineWrapMode(QPlainTextEdit::NoWrap);
    mresults->setMinimumSize(520, 300);
    // The callback keeps a bare this. FImport is a member, so it does not outlive the dialog it
    // writes to.
    FImport.SetLog([this](const QString& line) { AddLine(line); });
    // Only the dialogs that offer their help page on a button show it; F1 works in all.
    btnHelp->hide();
    ConnectGuarded(btnFinished, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnHelp);
    bottom->addStretch(1);
    bottom->addWidget(btnFinished);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FCommands);
    layout->addWidget(mresults, 1);
    layout->addLayout(bottom);
}

void TfImportDialog::SetPatient(TSpirometryRecord* patient)
{
    FImport.SetPatient(patient);
    FImport.ClearEarliest();
}

void TfImportDialog::initialise()
{
    mresults->clear();
}

void TfImportDialog::AddLine(const QString& line)
{
    mresults->appendPlainText(line);
}

void TfImportDialog::ShowSummary()
{
    ShowMessageBox(FImport.Summary(), MB_OK);
    mresults->verticalScrollBar()->setValue(mresults->verticalScrollBar()->maximum());
}

void TfImportDialog::ShowFailure(const std::exception& error)
{
    // An Exception carries its text as a QString in Message(); for other exceptions the bytes of
    // what() are read as UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString text =
        QStringLiteral("Unexpected Error: ") + (own ? own->Message() : QString::fromUtf8(error.what()));
    AddLine(text);
    ShowMessageBox(text, MB_OK | MB_ICONERROR);
}
