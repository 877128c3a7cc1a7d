/*
 * Runs the patient chooser along one picking path that subclasses can narrow or redirect. The
 * list's Chosen signal ends in actnOkExecute, which stores the row's patient before handing it to
 * PatientChosen. FInternetPatientId carries the preselection in and the choice out, with -1 for
 * none.
 */
#include "windows/server/ChooseInternetPatient.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"

#include <QPushButton>
#include <QTreeWidget>

Tfchooseinternetpatient::Tfchooseinternetpatient(QWidget* parent)
    : TfInternetPatientListDialog(QStringLiteral("Choose Patient"), QSize(433, 422), parent)
{
    ConnectGuarded(frPatients, &TfrInternetList::Chosen, this, [this] {
        if (frPatients->anySelected())
            actnOkExecute();
    });
    ConnectGuarded(
        frPatients->lvpatients(), &QTreeWidget::itemSelectionChanged, this, [this] { actnOkUpdate(); });
}

void Tfchooseinternetpatient::initialise()
{
    TfInternetPatientListDialog::initialise();
    SetHelpUrl(HelpPages::ChooseServerPatient());
    actnOkUpdate();
}

bool Tfchooseinternetpatient::FormShow()
{
    // A failed listing answers false before the stored id is touched.
    if (!frPatients->listPatients(
            [this](const TInternetPersonalDetails& details) { return IncludePatient(details); }))
        return false;
    if (FInternetPatientId != -1 && !frPatients->matchPatientInList(FInternetPatientId))
        FInternetPatientId = -1;
    // An empty list has no row to select, which leaves Ok disabled.
    if (!frPatients->anySelected() && frPatients->Count() > 0)
        frPatients->SelectRow(0);
    frPatients->lvpatients()->setFocus();
    actnOkUpdate();
    return true;
}

void Tfchooseinternetpatient::actnOkUpdate()
{
    bok->setEnabled(frPatients->anySelected());
}

void Tfchooseinternetpatient::actnOkExecute()
{
    // A disabled Ok button does not stop a direct call, so the selection is tested again here.
    if (!frPatients->anySelected())
        return;
    FInternetPatientId = frPatients->selectedPatientId();
    PatientChosen(FInternetPatientId);
}

void Tfchooseinternetpatient::PatientChosen(int32_t)
{
    accept();
}

bool Tfchooseinternetpatient::IncludePatient(const TInternetPersonalDetails&)
{
    return true;
}

int ChooseInternetPatient(int32_t& id)
{
    if (!PatientsCanBeChosen())
        return QDialog::Rejected;
    TFormLease<Tfchooseinternetpatient> form;
    form->FInternetPatientId = id;
    const int result = form->ShowModal();
    // Written back whatever the result, so even a cancelled dialog can turn an unlisted id into
    // -1.
    id = form->FInternetPatientId;
    return result;
}
