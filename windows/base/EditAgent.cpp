/*
 * Edits one agent in a modal dialog. EditAgent borrows a form, SetAgent copies the agent's values
 * into the fields, and OkClick copies them back before closing with mrOk, so the agent stays
 * untouched until then. The IgE and challenge results travel as the texts shown in the combo
 * boxes, which means the same strings must be used for filling the lists, selecting an entry and
 * reading it back.
 */
#include "windows/base/EditAgent.h"

#include "foundation/core/VaskTypes.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "record/PatientTexts.h"
#include "record/TarvoAgent.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The IgE results as the dialog names them.
const QString IgENotDone = QStringLiteral("Not done");
const QString IgEPositive = QStringLiteral("Positive");
const QString IgENegative = QStringLiteral("Negative");

} // namespace

Tfeditagent::Tfeditagent(QWidget* parent)
    : TVaskForm(parent)
    , lblAgent(new QLabel(QStringLiteral("Agent Name"), this))
    , edtAgent(new QLineEdit(this))
    , cbconfirmed(new QCheckBox(QStringLiteral("Confirmed as the cause of occupational asthma?"), this))
    , lblIge(new QLabel(QStringLiteral("Specific IgE to the agent?"), this))
    , cbIge(new QComboBox(this))
    , lblChallenge(new QLabel(QStringLiteral("Specific inhalation challenge to the agent?"), this))
    , cbChallenge(new QComboBox(this))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Agent"));
    SetHelpUrl(HelpPages::PatientDemographics());
    lblAgent->setBuddy(edtAgent);
    lblIge->setBuddy(cbIge);
    lblChallenge->setBuddy(cbChallenge);
    // "Not done" has to stay first, because initialise selects index 0 for an agent without a
    // result.
    cbIge->addItems({IgENotDone, IgEPositive, IgENegative});
    QStringList challenges;
    FillChallengeResultStrings(challenges);
    cbChallenge->addItems(challenges);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAgent);
    layout->addWidget(edtAgent);
    layout->addWidget(cbconfirmed);
    layout->addWidget(lblIge);
    layout->addWidget(cbIge);
    layout->addWidget(lblChallenge);
    layout->addWidget(cbChallenge);
    layout->addStretch(1);
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));
    resize(340, 260);

    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Drops the agent and empties the fields, so that nothing from one agent is left when the form is
// used for another.
void Tfeditagent::initialise()
{
    FAgent = nullptr;
    edtAgent->clear();
    cbconfirmed->setChecked(false);
    cbIge->setCurrentIndex(0);
    cbChallenge->setCurrentIndex(0);
}

void Tfeditagent::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    edtAgent->setFocus();
}

void Tfeditagent::SetAgent(TTarvoAgentContainer* value)
{
    // Null only detaches the form; the fields keep what they show.
    FAgent = value;
    if (!FAgent)
        return;
    const TTarvoAgentReadOnly& agent = FAgent->ReadOnlyItem();
    edtAgent->setText(agent.Agent());
    cbconfirmed->setChecked(agent.Confirmed());
    // findText gives -1 for a text that is not in the list, which leaves the box without a
    // selection.
    cbIge->setCurrentIndex(
        cbIge->findText(T3SToText(agent.IgEResult(), IgENotDone, IgEPositive, IgENegative)));
    cbChallenge->setCurrentIndex(cbChallenge->findText(ChallengeResultToString(agent.ChallengeResult())));
}

void Tfeditagent::OkClick()
{
    // Without an agent there is nothing to write, yet the dialog still closes with mrOk.
    if (FAgent) {
        TTarvoAgent& agent = FAgent->EditableItem();
        agent.SetAgent(edtAgent->text());
        agent.SetConfirmed(cbconfirmed->isChecked());
        agent.SetIgEResult(TextToT3S(cbIge->currentText(), IgENotDone, IgEPositive, IgENegative));
        agent.SetChallengeResult(StringToChallengeResult(cbChallenge->currentText()));
    }
    done(mrOk);
}

bool EditAgent(TTarvoAgentContainer& agent)
{
    TFormLease<Tfeditagent> form;
    // The form keeps only a pointer, so the agent must live until ShowModal returns.
    form->SetAgent(&agent);
    return form->ShowModal() == mrOk;
}
