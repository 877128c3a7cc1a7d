#include "windows/server/ChooseInternetPatient.h"

#include "foundation/ui/FormCache.h"
#include "server/PersonalDetailsFiles.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

Tfchooseinternetpatient::Tfchooseinternetpatient(QWidget* parent)
    : TVaskForm(parent)
    , pcPatients(new QTabWidget(this))
    , frPatients(new TfrInternetPatientList)
    , bok(new QPushButton(QStringLiteral("Ok"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
    , FButtonRow(new QHBoxLayout)
{
    setWindowTitle(QStringLiteral("Choose Patient"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(433, 422);
    pcPatients->addTab(frPatients, QStringLiteral("Patients"));
    bok->setDefault(true);
    bcancel->setToolTip(QStringLiteral("Discard changes for current patient and close window"));
    FButtonRow->addStretch();
    FButtonRow->addWidget(bok);
    FButtonRow->addWidget(bcancel);
    FButtonRow->addWidget(bhelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPatients, 1);
    layout->addLayout(FButtonRow);
    BindHelpButton(bhelp);
    connect(bok, &QPushButton::clicked, this, [this] { actnOkExecute(); });
    connect(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    frPatients->OnChoose = [this] {
        if (frPatients->anySelected())
            actnOkExecute();
    };
    connect(frPatients->lvpatients(), &QTreeWidget::itemSelectionChanged, this, [this] { actnOkUpdate(); });
}

Tfchooseinternetpatient::~Tfchooseinternetpatient() = default;

void Tfchooseinternetpatient::initialise()
{
    SetHelpUrl(HelpPages::ChooseServerPatient());
    FInternetPatientId = -1;
    frPatients->clearPatients();
    actnOkUpdate();
}

void Tfchooseinternetpatient::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    if (!FormShow())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void Tfchooseinternetpatient::hideEvent(QHideEvent* event)
{
    frPatients->clearPatients();
    TVaskForm::hideEvent(event);
}

bool Tfchooseinternetpatient::FormShow()
{
    if (!frPatients->listPatients(
            [this](const TInternetPersonalDetails& details) { return IncludePatient(details); }))
        return false;
    if (FInternetPatientId != -1 && !frPatients->matchPatientInList(FInternetPatientId))
        FInternetPatientId = -1;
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
    const IProcessUserMessagePtr popups = PopupUserMessages();
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    if (!CheckPersonalDetailsFile(fileName, popups.get())
        || !PersonalDetailsFileExists(fileName, popups.get()))
        return QDialog::Rejected;
    TFormLease<Tfchooseinternetpatient> form;
    form->FInternetPatientId = id;
    const int result = form->ShowModal();
    id = form->FInternetPatientId;
    return result;
}
