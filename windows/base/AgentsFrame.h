#pragma once

#include <QWidget>

class QPushButton;
class QTreeWidget;
class TTarvoAgentListContainer;
class TTarvoAgentListReadOnly;

// The agents of a header: one row per agent name (the first agent of each
// name, case ignored) with whether it is confirmed and its IgE and challenge
// results; "Add", "Edit" and "Remove" change the list at once. Each row
// remembers the position of the agent it shows, so Edit and Remove act on
// that agent.
class TfrAgents : public QWidget
{
    Q_OBJECT
public:
    explicit TfrAgents(QWidget* parent = nullptr);

    // The list edited (not owned).
    TTarvoAgentListContainer* Agents() const { return FAgents; }
    void SetAgents(TTarvoAgentListContainer* value) { FAgents = value; }

    // Refills the rows from Agents.
    void UpdateAgents();
    // Appends a copy of every agent whose exact name Agents does not hold yet.
    void AddAgents(const TTarvoAgentListReadOnly& list);

    // The position in Agents of the agent of the chosen row; -1 when none.
    int ChosenAgent() const;

    QTreeWidget* lvagents;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnRemove;

private:
    void actnAddNewAgentExecute();
    void actnRenameAgentExecute();
    void actnDeleteAgentExecute();
    void UpdateActions();

    TTarvoAgentListContainer* FAgents = nullptr;
};
