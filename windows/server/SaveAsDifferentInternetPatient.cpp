#include "windows/server/SaveAsDifferentInternetPatient.h"

#include "foundation/ui/FormCache.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetails.h"
#include "server/PersonalDetailsFiles.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TfSaveAsDifferentInternetPatient::TfSaveAsDifferentInternetPatient(QWidget* parent)
    : TVaskForm(parent)
    , frPatients(new TfrInternetPatientList)
    , lsamepatient(new QLabel(QStringLiteral("The record is already saved to this patient."), this))
    , pconfirm(new QWidget(this))
    , cbconfirm(new QCheckBox(pconfirm))
    , lconfirm(new QLabel(pconfirm))
    , bok(new QPushButton(QStringLiteral("Ok"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Save to Different Patient"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(581, 453);
    auto* pages = new QTabWidget(this);
    pages->addTab(frPatients, QStringLiteral("Patients"));
    lsamepatient->setVisible(false);
    lconfirm->setWordWrap(true);
    lconfirm->setBuddy(cbconfirm);
    auto* confirmRow = new QHBoxLayout(pconfirm);
    confirmRow->setContentsMargins(0, 0, 0, 0);
    confirmRow->addWidget(cbconfirm, 0, Qt::AlignTop);
    confirmRow->addWidget(lconfirm, 1);
    pconfirm->setVisible(false);
    bok->setDefault(true);
    bcancel->setToolTip(QStringLiteral("Discard changes for current patient and close window"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bok);
    buttons->addWidget(bcancel);
    buttons->addWidget(bhelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(lsamepatient);
    layout->addWidget(pconfirm);
    layout->addLayout(buttons);
    BindHelpButton(bhelp);
    connect(bok, &QPushButton::clicked, this, [this] { actnOkExecute(); });
    connect(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbconfirm, &QCheckBox::toggled, this, [this] { actnOkUpdate(); });
    connect(
        frPatients->lvpatients(), &QTreeWidget::itemSelectionChanged, this, [this] { PatientSelected(); });
}

TfSaveAsDifferentInternetPatient::~TfSaveAsDifferentInternetPatient() = default;

void TfSaveAsDifferentInternetPatient::initialise()
{
    SetHelpUrl(HelpPages::SaveToDifferentServerPatient());
    FInternetPatientId = -1;
    FSerialSpirometryRecord = nullptr;
    frPatients->clearPatients();
    cbconfirm->setChecked(false);
    actnOkUpdate();
}

void TfSaveAsDifferentInternetPatient::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    if (!FormShow())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TfSaveAsDifferentInternetPatient::hideEvent(QHideEvent* event)
{
    frPatients->clearPatients();
    TVaskForm::hideEvent(event);
}

bool TfSaveAsDifferentInternetPatient::FormShow()
{
    cbconfirm->setChecked(false);
    const bool listed = frPatients->listPatients(
        [](const TInternetPersonalDetails& details) { return !details.ReadOnlyPatient; });
    frPatients->lvpatients()->setFocus();
    actnOkUpdate();
    return listed;
}

void TfSaveAsDifferentInternetPatient::PatientSelected()
{
    cbconfirm->setChecked(false);
    if (frPatients->anySelected())
        lconfirm->setText(QStringLiteral("Please confirm that you want to save this record. The patient "
                                         "details will change to \"")
            + frPatients->selectedPatientDetails().DescribePatient() + QLatin1Char('"'));
    actnOkUpdate();
}

void TfSaveAsDifferentInternetPatient::actnOkUpdate()
{
    const bool selected = frPatients->anySelected();
    const bool same = selected && frPatients->selectedPatientId() == FInternetPatientId;
    lsamepatient->setVisible(same);
    pconfirm->setVisible(selected && !same);
    bok->setEnabled(pconfirm->isVisibleTo(this) && cbconfirm->isChecked());
}

void TfSaveAsDifferentInternetPatient::actnOkExecute()
{
    actnOkUpdate();
    if (!bok->isEnabled() || !FSerialSpirometryRecord)
        return;
    const TInternetPersonalDetails& patient = frPatients->selectedPatientDetails();
    FInternetPatientId = patient.InternetPatientId;
    patient.writePatientToSpirometryRecord(*FSerialSpirometryRecord);
    accept();
}

bool SaveToDifferentPatient(TSpirometryRecordContainer& record)
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    if (!CheckPersonalDetailsFile(fileName, popups.get())
        || !PersonalDetailsFileExists(fileName, popups.get()))
        return false;
    TFormLease<TfSaveAsDifferentInternetPatient> form;
    TSpirometryRecordSaveable& saveable = record.Saveable();
    form->SetRecord(saveable);
    form->FInternetPatientId = saveable.Demographic().InternetPatientID();
    return form->ShowModal() == QDialog::Accepted;
}
