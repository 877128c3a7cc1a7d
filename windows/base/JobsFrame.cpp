/*
 * Edits a list of jobs in a check list and leaves the caller's string list alone until getJobs
 * runs. UpdateJobs fills the check list from FJobs, the buttons then change the check list alone,
 * and getJobs writes the result back, so a caller needs SetJobs and UpdateJobs before the editing
 * and getJobs after it. Typed and picked jobs both go through AddJob, which, like AddJobs and the
 * rename, asks IndexOfJob to keep out duplicates.
 */
#include "windows/base/JobsFrame.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskStringList.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskListBox.h"
#include "windows/base/EprSelectValue.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrJobs::TfrJobs(QWidget* parent)
    : QWidget(parent)
    , clbJobs(new TVaskCheckListBox(this))
    , btnAdd(new QPushButton(QStringLiteral("Add"), this))
    , btnAddEPR(new QPushButton(QStringLiteral("Add"), this))
    , btnRename(new QPushButton(QStringLiteral("Rename"), this))
    , btnRemove(new QPushButton(QStringLiteral("Remove"), this))
{
    // Both Add buttons carry the same caption, so just one may show at a time; it is the plain one
    // until UpdateJobs asks EPRLinkInUse.
    btnAddEPR->hide();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnAddEPR);
    buttons->addWidget(btnRename);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clbJobs, 1);
    layout->addLayout(buttons);

    ConnectGuarded(btnAdd, &QPushButton::clicked, this, [this] { actnAddJobExecute(); });
    ConnectGuarded(btnAddEPR, &QPushButton::clicked, this, [this] { actnAddJobEPRExecute(); });
    ConnectGuarded(btnRename, &QPushButton::clicked, this, [this] { actnRenameJobExecute(); });
    ConnectGuarded(btnRemove, &QPushButton::clicked, this, [this] { actnDeleteJobExecute(); });
    // A double click renames under the same condition as the Rename button.
    ConnectGuarded(clbJobs, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnRename->isEnabled())
            RunGuarded([this] { actnRenameJobExecute(); });
    });
    ConnectGuarded(clbJobs, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

void TfrJobs::UpdateJobs()
{
    const bool epr = EPRLinkInUse();
    btnAddEPR->setVisible(epr);
    btnAdd->setVisible(!epr);
    clbJobs->clear();
    if (FJobs)
        AddJobs(*FJobs);
    // Needed besides the call in AddJobs, which is skipped when FJobs is null.
    UpdateActions();
}

void TfrJobs::AddJobs(const TVaskStringListReadOnly& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const QString job = list.getByIndex(i);
        // With "Baker" already listed, "baker" is skipped and the tick of the first one stays.
        if (IndexOfJob(job) >= 0)
            continue;
        clbJobs->AddItem(job);
        clbJobs->SetChecked(clbJobs->count() - 1, list.getBoolObject(i));
    }
    UpdateActions();
}

void TfrJobs::getJobs()
{
    if (!FJobs)
        return;
    // The comparison is exact and in order, so a job renamed from "baker" to "Baker" or a changed
    // tick counts as a difference. An equal list is left untouched.
    bool same = FJobs->Count() == clbJobs->count();
    for (int i = 0; same && i < clbJobs->count(); ++i)
        same = FJobs->getByIndex(i) == clbJobs->item(i)->text()
            && FJobs->getBoolObject(i) == clbJobs->Checked(i);
    if (same)
        return;
    TUpdateBracket<TVaskStringList> bracket(*FJobs);
    FJobs->Clear();
    for (int i = 0; i < clbJobs->count(); ++i) {
        // The tick goes to the line number that Add returns, not to i.
        const int line = FJobs->Add(clbJobs->item(i)->text());
        FJobs->setBoolObject(line, clbJobs->Checked(i));
    }
}

void TfrJobs::AddJob(const QString& text)
{
    if (IndexOfJob(text) >= 0) {
        ShowAlreadyEntered(text);
        return;
    }
    clbJobs->AddItem(text);
    clbJobs->SetChecked(clbJobs->count() - 1, true);
    UpdateActions();
}

int TfrJobs::IndexOfJob(const QString& text, int except) const
{
    // The default -1 for `except` matches no row, so the whole list is searched.
    for (int i = 0; i < clbJobs->count(); ++i) {
        if (i != except && SameText(clbJobs->item(i)->text(), text))
            return i;
    }
    return -1;
}

void TfrJobs::ShowAlreadyEntered(const QString& text) const
{
    ShowMessageBox(QStringLiteral("Job \"") + text + QStringLiteral("\" has already been entered."), MB_OK);
}

void TfrJobs::UpdateActions()
{
    const bool chosen = clbJobs->currentRow() >= 0;
    btnRename->setEnabled(chosen);
    btnRemove->setEnabled(chosen);
}

void TfrJobs::actnAddJobExecute()
{
    QString text;
    if (InputQuery(QGuiApplication::applicationDisplayName(), QStringLiteral("Job:"), text))
        AddJob(text);
}

void TfrJobs::actnAddJobEPRExecute()
{
    QString value;
    if (ChooseEPRValue(
            QStringLiteral("tblJobsConstrain"), QStringLiteral("name"), QStringLiteral("Job"), false, value))
        AddJob(value);
}

void TfrJobs::actnRenameJobExecute()
{
    const int row = clbJobs->currentRow();
    if (row < 0)
        return;
    QString text = clbJobs->item(row)->text();
    if (!InputQuery(QGuiApplication::applicationDisplayName(), QStringLiteral("Job:"), text))
        return;
    // The row itself is left out of the search, so that changing only the letter case of a job is
    // allowed.
    if (IndexOfJob(text, row) >= 0) {
        ShowAlreadyEntered(text);
        return;
    }
    clbJobs->item(row)->setText(text);
}

void TfrJobs::actnDeleteJobExecute()
{
    const int row = clbJobs->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete clbJobs->takeItem(row);
    UpdateActions();
}
