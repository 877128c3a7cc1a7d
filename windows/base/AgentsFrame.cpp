/*
 * Shows an agent list that belongs to someone else as a table and lets the user add, edit and
 * remove its entries. SetAgents only stores the pointer, so the table follows a new list once
 * UpdateAgents runs, and the list must outlive its use here. Each row carries the list position of
 * its agent; ChosenAgent reads that back for Edit and Remove. Every accepted change ends in
 * UpdateAgents, which rebuilds the rows and positions and then sets the buttons.
 */
#include "windows/base/AgentsFrame.h"

#include "foundation/core/PlatformText.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "record/PatientTexts.h"
#include "record/TarvoAgent.h"
#include "windows/base/EditAgent.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Anything but a definite yes or no leaves the cell empty.
QString IgEText(T3S result)
{
    switch (result) {
    case tsYes:
        return QStringLiteral("+ve");
    case tsNo:
        return QStringLiteral("-ve");
    default:
        return QString();
    }
}

} // namespace

TfrAgents::TfrAgents(QWidget* parent)
    : QWidget(parent)
    , lvagents(new QTreeWidget(this))
    , btnAdd(new QPushButton(QStringLiteral("Add"), this))
    , btnEdit(new QPushButton(QStringLiteral("Edit"), this))
    , btnRemove(new QPushButton(QStringLiteral("Remove"), this))
{
    lvagents->setRootIsDecorated(false);
    lvagents->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvagents->setSortingEnabled(false);
    lvagents->setHeaderLabels({QStringLiteral("Agent"), QStringLiteral("Confirmed"), QStringLiteral("IgE"),
        QStringLiteral("Challenge")});
    const int widths[] = {60, 65, 35, 65};
    for (int column = 0; column < 4; ++column)
        lvagents->setColumnWidth(column, widths[column]);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvagents, 1);
    layout->addLayout(buttons);

    ConnectGuarded(btnAdd, &QPushButton::clicked, this, [this] { actnAddNewAgentExecute(); });
    ConnectGuarded(btnEdit, &QPushButton::clicked, this, [this] { actnRenameAgentExecute(); });
    ConnectGuarded(btnRemove, &QPushButton::clicked, this, [this] { actnDeleteAgentExecute(); });
    // A double click takes the same path as Edit and is ignored while that button is disabled.
    ConnectGuarded(lvagents, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnEdit->isEnabled())
            RunGuarded([this] { actnRenameAgentExecute(); });
    });
    ConnectGuarded(lvagents, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    // No row exists yet, so Edit and Remove start disabled.
    UpdateActions();
}

void TfrAgents::UpdateAgents()
{
    lvagents->clear();
    if (FAgents) {
        const TTarvoAgentListReadOnly& agents = FAgents->Locked();
        QStringList shown;
        for (int i = 0; i < agents.Count(); ++i) {
            const TTarvoAgentReadOnly& agent = agents.getAgentReadOnly(i);
            // Names are compared without regard to case, and the first agent of a name supplies
            // the values shown; later ones stay in the list without a row.
            const bool listed = std::any_of(shown.begin(), shown.end(),
                [&](const QString& name) { return SameText(name, agent.Agent()); });
            if (listed)
                continue;
            shown << agent.Agent();
            auto* row = new QTreeWidgetItem(lvagents,
                {agent.Agent(), agent.Confirmed() ? QStringLiteral("yes") : QStringLiteral("no"),
                    IgEText(agent.IgEResult()), ChallengeResultToString(agent.ChallengeResult())});
            // Skipped duplicates make row numbers and list positions differ: Flour, flour, Latex
            // give two rows, and the second row, Latex, keeps position 2.
            row->setData(0, Qt::UserRole, i);
        }
    }
    UpdateActions();
}

void TfrAgents::AddAgents(const TTarvoAgentListReadOnly& list)
{
    if (!FAgents)
        return;
    TTarvoAgentList& agents = FAgents->Editable();
    for (int i = 0; i < list.Count(); ++i) {
        const TTarvoAgentReadOnly& agent = list.getAgentReadOnly(i);
        // The search also covers agents added earlier in this loop, so a name repeated in the
        // incoming list goes in once.
        if (agents.IndexOfName(agent.Agent()) < 0)
            agents.Add(std::make_unique<TTarvoAgentContainer>(agent));
    }
    UpdateAgents();
}

int TfrAgents::ChosenAgent() const
{
    const QTreeWidgetItem* row = lvagents->currentItem();
    return row ? row->data(0, Qt::UserRole).toInt() : -1;
}

void TfrAgents::UpdateActions()
{
    const bool chosen = lvagents->currentItem() != nullptr && lvagents->topLevelItemCount() > 0;
    btnEdit->setEnabled(chosen);
    btnRemove->setEnabled(chosen);
}

void TfrAgents::actnAddNewAgentExecute()
{
    if (!FAgents)
        return;
    // The new agent stays outside the list until the dialog is accepted; on cancel it is freed
    // here and the list gains nothing.
    auto agent = std::make_unique<TTarvoAgentContainer>(QString(), false, tsNotSure, ocrNotDone);
    if (!EditAgent(*agent))
        return;
    FAgents->Editable().Add(std::move(agent));
    UpdateAgents();
}

void TfrAgents::actnRenameAgentExecute()
{
    const int index = ChosenAgent();
    if (!FAgents || index < 0)
        return;
    // The list's own agent is edited in place. All rows are refilled because a changed name can
    // hide or reveal duplicates.
    if (EditAgent(*FAgents->Editable().getAgent(index)))
        UpdateAgents();
}

void TfrAgents::actnDeleteAgentExecute()
{
    const int index = ChosenAgent();
    if (!FAgents || index < 0) {
        ShowMessageBox(QStringLiteral("Please choose an agent to delete"), MB_OK);
        return;
    }
    // Later agents move down one position, so the refill must follow to renew the positions held
    // by the rows. Another agent of the deleted name then gets the row.
    FAgents->Editable().Delete(index);
    UpdateAgents();
}
