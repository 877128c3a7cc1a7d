/*
 * Builds the common window of the patient-picking dialogs and ties its list to the window's
 * visibility. Showing runs the derived dialog's FormShow, which fills frPatients; hiding empties
 * it, so whatever is needed from a selected row has to be taken before the window hides.
 * PatientsCanBeChosen stands apart from the class and tests the personal-details file.
 */
#include "windows/server/InternetPatientListDialog.h"

#include "foundation/ui/ConnectGuarded.h"
#include "server/PersonalDetailsFiles.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/server/InternetPatientList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfInternetPatientListDialog::TfInternetPatientListDialog(const QString& caption, QSize size, QWidget* parent)
    : TVaskForm(parent)
    , pcPatients(new QTabWidget(this))
    , frPatients(new TfrInternetPatientList)
    , bok(new QPushButton(QStringLiteral("Ok"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
    , FButtonRow(new QHBoxLayout)
    , FLayout(new QVBoxLayout(this))
{
    setWindowTitle(caption);
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size);
    pcPatients->addTab(frPatients, QStringLiteral("Patients"));
    bok->setDefault(true);
    bcancel->setToolTip(QStringLiteral("Discard changes for current patient and close window"));
    FButtonRow->addStretch();
    FButtonRow->addWidget(bok);
    FButtonRow->addWidget(bcancel);
    FButtonRow->addWidget(bhelp);
    FLayout->addWidget(pcPatients, 1);
    FLayout->addLayout(FButtonRow);
    BindHelpButton(bhelp);
    ConnectGuarded(bok, &QPushButton::clicked, this, [this] { actnOkExecute(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfInternetPatientListDialog::~TfInternetPatientListDialog() = default;

void TfInternetPatientListDialog::AddUnderList(QWidget* widget)
{
    // The button row is the last item of FLayout, so count() - 1 is the slot just above it: with
    // only the tabs and the row present the first widget goes to 1, the next to 2.
    FLayout->insertWidget(FLayout->count() - 1, widget);
}

void TfInternetPatientListDialog::initialise()
{
    FInternetPatientId = -1;
    frPatients->clearPatients();
}

void TfInternetPatientListDialog::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    // The close is posted with a zero delay, so reject runs after this show event has returned and
    // not from inside it.
    if (!FormShow())
        SingleShotGuarded(0, this, &QDialog::reject);
}

void TfInternetPatientListDialog::hideEvent(QHideEvent* event)
{
    frPatients->clearPatients();
    TVaskForm::hideEvent(event);
}

bool PatientsCanBeChosen()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    // The existence test runs only when the first check has passed.
    return CheckPersonalDetailsFile(fileName, popups.get())
        && PersonalDetailsFileExists(fileName, popups.get());
}
