/*
 * Lists the patients of the audit scheme in the inherited chooser and opens the details window for
 * the chosen one or for a new one, while the list stays open behind it. ChooseAuditSchemePatient
 * shows nothing if the check of the personal details file fails. After a details window that ended
 * with mrOk the list is built again, and after any other result it is left alone.
 */
#include "windows/server/ChooseAuditSchemePatient.h"

#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "server/InternetPersonalDetails.h"
#include "server/PersonalDetailsFiles.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/AuditSchemeDetails.h"
#include "windows/server/InternetPatientList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

Tfchoosepatientanonymousdetails::Tfchoosepatientanonymousdetails(QWidget* parent)
    : Tfchooseinternetpatient(parent)
    , bnewpatient(new QPushButton(QStringLiteral("New Patient"), this))
{
    bok->setText(QStringLiteral("View Details"));
    bcancel->setText(QStringLiteral("Done"));
    bnewpatient->setToolTip(QStringLiteral("Discard changes for current patient and close window"));
    FButtonRow->insertWidget(1, bnewpatient);
    ConnectGuarded(bnewpatient, &QPushButton::clicked, this, [this] { actnNewPatientExecute(); });
}

void Tfchoosepatientanonymousdetails::initialise()
{
    Tfchooseinternetpatient::initialise();
    SetHelpUrl(HelpPages::AuditSchemePatients());
}

void Tfchoosepatientanonymousdetails::showEvent(QShowEvent* event)
{
    Tfchooseinternetpatient::showEvent(event);
    pcPatients->setFocus();
}

// The order matters: relisting replaces the rows, the patient is then selected again in the new
// list, and the button state is updated last.
void Tfchoosepatientanonymousdetails::PatientChosen(int32_t internetPatientId)
{
    if (ShowAuditSchemeDetails(internetPatientId) != mrOk)
        return;
    ListPatientsAgain();
    frPatients->matchPatientInList(internetPatientId);
    actnOkUpdate();
}

// Read-only patients are left out of the list, since the details window could not save them.
bool Tfchoosepatientanonymousdetails::IncludePatient(const TInternetPersonalDetails& details)
{
    return !details.ReadOnlyPatient;
}

void Tfchoosepatientanonymousdetails::actnNewPatientExecute()
{
    // Passing -1 asks for a blank form. Just the modal result comes back, not the new id, so the
    // new patient is not selected afterwards as in PatientChosen.
    if (ShowAuditSchemeDetails(-1) != mrOk)
        return;
    ListPatientsAgain();
    actnOkUpdate();
}

void Tfchoosepatientanonymousdetails::ListPatientsAgain()
{
    frPatients->listPatients(
        [this](const TInternetPersonalDetails& details) { return IncludePatient(details); });
}

void ChooseAuditSchemePatient(int32_t internetPatientId)
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!CheckPersonalDetailsFile(ProgramOptions().InternetPersonalDetailsFilename(), popups.get()))
        return;
    TFormLease<Tfchoosepatientanonymousdetails> form;
    form->FInternetPatientId = internetPatientId;
    form->ShowModal();
}
