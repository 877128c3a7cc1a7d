#pragma once

#include "foundation/ui/VaskForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTarvoAgentContainer;

// "Agent": the name of a suspected agent, whether it is confirmed as the
// cause, and the results of the specific IgE and the inhalation challenge.
// "&Ok" writes the fields into the agent; "Cancel" writes nothing.
class Tfeditagent : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfeditagent(QWidget* parent = nullptr);

    // The agent being edited (not owned); setting it fills the fields.
    TTarvoAgentContainer* agent() const { return FAgent; }
    void SetAgent(TTarvoAgentContainer* value);

    QLabel* lblAgent;
    QLineEdit* edtAgent;
    QCheckBox* cbconfirmed;
    QLabel* lblIge;
    QComboBox* cbIge;
    QLabel* lblChallenge;
    QComboBox* cbChallenge;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    void OkClick();

    TTarvoAgentContainer* FAgent = nullptr;
};

// Shows the "Agent" dialog for the agent; answers whether the user pressed "&Ok".
bool EditAgent(TTarvoAgentContainer& agent);
