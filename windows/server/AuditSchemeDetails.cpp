/*
 * Edits one patient's identifying details and anonymous audit details in a tabbed dialog and saves
 * both through one server call. ShowAuditSchemeDetails sets the patient id, fills the choice lists
 * and then loads, in that order, because loaded values are selected by looking up their text in
 * the lists. Loading goes from the notifier, or from defaults for a new patient, into
 * FPatientDetails and FPersonalDetails and on into the controls. Saving goes the other way:
 * controls, file confirmation, server call, notifier, and then the form closes. The job and agent
 * frames hold pointers into FPatientDetails, so they are bound again on loading and released in
 * the destructor.
 */
#include "windows/server/AuditSchemeDetails.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "record/Demographic.h"
#include "record/PatientTexts.h"
#include "server/CallEngine.h"
#include "server/PatientChangeNotifier.h"
#include "server/PatientDataRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/AgentsFrame.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"
#include "windows/base/JobsFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The same words fill the lists, turn a stored value into text and parse the chosen text back, so
// all three uses must share these constants. Various takes part in the two conversions but is not
// handed to FillT3SStrings, which fills the lists.
const QString NotSure = QStringLiteral("Not Sure");
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString Various = QStringLiteral("Various");

// These are suggestions for an editable box. The region is saved as its text, not as a position,
// so the order may change freely, but rewording an entry does not touch regions already saved
// under the old wording.
const QStringList Regions = {QStringLiteral("Worldwide (Tarvo Audit Scheme)"),
    QStringLiteral("Midlands, UK (Tolvan Surveillance Scheme)"),
    QStringLiteral("Scotland (Scottish Tolvan Surveillance Scheme)"),
    QStringLiteral("South Africa (SORDSA Surveillance Scheme)"),
    QStringLiteral("France (ONAP Surveillance Scheme)")};

// The smoking entries in the order of TarvoSmoking: the position is the value.
constexpr int SmokingEntries = 4;

// The control must already have its parent, since the label is created under the same one. With
// the buddy set, an ampersand in the caption becomes a shortcut: "First &Name" moves the focus to
// edtFirstName on Alt+N.
QLabel* Label(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

QLabel* Note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The minimum is day 0 of TDateTime, and Qt moves an earlier date up to the minimum. The display
// format follows the user's short date format, so it differs between locales.
QDateEdit* DatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setMinimumDate(DateTimeToQDate(0));
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

// Clearing and refilling makes Qt select the first entry, so any earlier selection is lost. The
// load that follows has to set the selection it wants.
void FillList(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
    // Lets the list drop down in full without scrolling: 14 entries show 14 rows instead of Qt's
    // default 10. The lower bound keeps the value at 1 for an empty list.
    box->setMaxVisibleItems(std::max(1, int(entries.size())));
}

// The match is exact and case-sensitive: "yes" does not select "Yes". When nothing matches,
// findText gives -1 and the box is left with no selection instead of keeping the previous
// patient's.
void SelectText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ShowDate(QDateEdit* picker, TDateTime value)
{
    picker->setDate(DateTimeToQDate(value));
}

QString T4SText(T4S value)
{
    return T4SToText(value, NotSure, Yes, No, Various);
}

// The list's three answers and "Various"; "Not Sure" for any other text.
T4S ChosenT4S(const QComboBox* box)
{
    try {
        return TextToT4S(box->currentText(), NotSure, Yes, No, Various);
    } catch (const Exception&) {
        return t4sNotSure;
    }
}

// Parses the shown text, although FillControls selects this box by position. A text the conversion
// rejects becomes smkUnknown here, so the exception does not break off ReadControls halfway.
TarvoSmoking ChosenSmoking(const QComboBox* box)
{
    try {
        return StringToSmoking(box->currentText());
    } catch (const Exception&) {
        return smkUnknown;
    }
}

// The whole day picked; the missing date when the picker holds none.
TDateTime PickedDay(const QDateEdit* picker)
{
    const QDate date = picker->date();
    // Rounding down drops any time of day: 45000.75 would become 45000. The validity check comes
    // first so that an invalid date is not converted at all.
    return date.isValid() ? std::floor(QDateToDateTime(date)) : NoDateOfBirth;
}

// For a count of 3 and "jobs" the text begins "Tarvo has found 3 jobs from this patient's
// records." The noun must be Latin-1, as it goes through QLatin1String.
QString FoundText(int count, const char* what)
{
    return QStringLiteral("Tarvo has found %1 %2 from this patient's records. ")
               .arg(count)
               .arg(QLatin1String(what))
        + QStringLiteral("Click on \"Add Existing\" to auto fill these.");
}

} // namespace

Tfanonymouspatientdetails::Tfanonymouspatientdetails(QWidget* parent)
    : TVaskForm(parent)
    , pcDetails(new QTabWidget(this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QStringLiteral("&Cancel"), this))
    , HelpBtn(new QPushButton(QStringLiteral("&Help"), this))
{
    setWindowTitle(QStringLiteral("Tarvo Audit Scheme"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CancelBtn->setToolTip(QStringLiteral("Discard changes for current patient and close window"));

    // These calls must stay ahead of the connections below, because BuildWorkplacePage creates the
    // two "Add Existing" buttons that are connected there. Their order is also the order of the
    // tabs, and showEvent relies on the Patient tab being index 0.
    BuildPatientPage();
    BuildClinicalPage();
    BuildAuditPage();
    BuildWorkplacePage();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcDetails, 1);
    layout->addLayout(DialogButtonRow(HelpBtn, OKBtn, CancelBtn));
    BindHelpButton(HelpBtn);
    setFixedSize(640, 600);

    // OK does not close the form by itself: actnSaveExecute calls done once the save has
    // succeeded. Cancel closes at once, without reading the controls or calling the notifier.
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { actnSaveExecute(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ConnectGuarded(btnAddExistingJobs, &QPushButton::clicked, this, [this] { actnAddExistingJobsExecute(); });
    ConnectGuarded(
        btnAddExistingAgents, &QPushButton::clicked, this, [this] { actnAddExistingAgentsExecute(); });
}

// C++ destroys FPatientDetails after this body but before the QWidget base deletes the child
// frames. Without the reset the frames would for a while hold pointers to lists that no longer
// exist.
Tfanonymouspatientdetails::~Tfanonymouspatientdetails()
{
    // The frames must not look at the lists once the details are gone.
    frJobs->SetJobs(nullptr);
    frAgents->SetAgents(nullptr);
}

void Tfanonymouspatientdetails::BuildPatientPage()
{
    auto* page = new QWidget(pcDetails);
    // The controls are created in the order of their rows, which is also Qt's default Tab order. A
    // new field should be created in its place here as well as added to the form layout.
    edtFirstName = new QLineEdit(page);
    PatientID = new QLineEdit(page);
    PatientID->setMaxLength(14);
    PatientID->setToolTip(QStringLiteral("The patient ID (maximum of 14 characters)"));
    dtpDOB = DatePicker(page);
    edtMiddleNames = new QLineEdit(page);
    edtFamilyName = new QLineEdit(page);
    neHeight = new TNumericEdit(page);
    neHeight->SetMode(neetFloat);
    // Float mode lets the box carry fractions of a metre, and the format shows two decimals, so
    // 1.7 reads as 1.70.
    neHeight->SetFloatFormat(QStringLiteral("%1.2f"));
    cbRace = new QComboBox(page);
    cbSex = new QComboBox(page);

    auto* form = new QFormLayout;
    form->addRow(Label(QStringLiteral("First &Name"), edtFirstName), edtFirstName);
    form->addRow(Label(QStringLiteral("Patient &ID"), PatientID), PatientID);
    form->addRow(Label(QStringLiteral("Date of Birth"), dtpDOB), dtpDOB);
    form->addRow(Label(QStringLiteral("Middle Names"), edtMiddleNames), edtMiddleNames);
    form->addRow(Label(QStringLiteral("Family Name"), edtFamilyName), edtFamilyName);
    form->addRow(Label(QStringLiteral("Height (m)"), neHeight), neHeight);
    form->addRow(Label(QStringLiteral("Race"), cbRace), cbRace);
    form->addRow(Label(QStringLiteral("Sex"), cbSex), cbSex);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(Note(
        QStringLiteral("No personally identifiable details are ever sent to or stored on the Tarvo Server."),
        page));
    layout->addStretch(1);
    pcDetails->addTab(page, QStringLiteral("Patient"));
}

void Tfanonymouspatientdetails::BuildClinicalPage()
{
    auto* page = new QWidget(pcDetails);
    cbsmokinghistory = new QComboBox(page);
    cbatopy = new QComboBox(page);
    cbpreviousasthma = new QComboBox(page);
    edtpd20atwork = new QLineEdit(page);
    edtpd20awayfromwork = new QLineEdit(page);
    dtpfirstexposure = DatePicker(page);
    cbimprovingweekends = new QComboBox(page);
    cbimprovingholidays = new QComboBox(page);
    cbregion = new QComboBox(page);
    cbregion->setEditable(true);
    // A region may be typed freely. NoInsert keeps typed text out of the drop-down list when Enter
    // is pressed, while currentText still returns it for saving.
    cbregion->setInsertPolicy(QComboBox::NoInsert);
    cboamorelikelythannot = new QComboBox(page);

    // Captions at the left, wrapped where long; each note under its control.
    auto* grid = new QGridLayout;
    int row = 0;
    // The caption and its control share a row because the counter moves on after the second
    // addWidget. The first call uses row 0 and leaves row at 1, the smoking note then takes row 1
    // in the control column, and the atopy row becomes 2.
    const auto add = [&](const QString& caption, QWidget* control) {
        QLabel* label = Label(caption, control);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    };
    const auto note = [&](const QString& text) { grid->addWidget(Note(text, page), row++, 1); };
    add(QStringLiteral("Smoking History at Diagnosis"), cbsmokinghistory);
    note(QStringLiteral("(Ex-Smoker > 6 months)"));
    add(QStringLiteral("Atopy (Positive skin prick test or Specific IgE to a common non occupational "
                       "allergen)"),
        cbatopy);
    add(QStringLiteral("Pre Existing Asthma"), cbpreviousasthma);
    add(QStringLiteral("PD20 At Work"), edtpd20atwork);
    add(QStringLiteral("PD20 Away From Work"), edtpd20awayfromwork);
    add(QStringLiteral("Date of First Exposure to the Causative Agent"), dtpfirstexposure);
    add(QStringLiteral("Improves on days off"), cbimprovingweekends);
    add(QStringLiteral("Improves on holiday"), cbimprovingholidays);
    add(QStringLiteral("Region"), cbregion);
    note(QStringLiteral("Please select the region. This will link to regional surveillance schemes, new ones "
                        "can be added."));
    add(QStringLiteral("Occupational asthma more likely than not"), cboamorelikelythannot);
    // Spare width goes to the captions, which wrap, while the control column keeps at least 320
    // pixels.
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 320);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    pcDetails->addTab(page, QStringLiteral("Clinical"));
}

void Tfanonymouspatientdetails::BuildAuditPage()
{
    auto* page = new QWidget(pcDetails);
    // The boxes are children of the group box, not of the page, so that Label creates their
    // captions inside the group too. FillChoiceLists gives all six the same timeline entries.
    auto* completed = new QGroupBox(QStringLiteral("When completed"), page);
    cboccupationalhistory = new QComboBox(completed);
    cbfev1fvc = new QComboBox(completed);
    cbserialpeakflows = new QComboBox(completed);
    cbspecificige = new QComboBox(completed);
    cbemploymentadvice = new QComboBox(completed);
    cbcompensationadvice = new QComboBox(completed);
    auto* form = new QFormLayout(completed);
    form->addRow(
        Label(QStringLiteral("Full Occupational History"), cboccupationalhistory), cboccupationalhistory);
    form->addRow(Label(QStringLiteral("FEV1 / FVC"), cbfev1fvc), cbfev1fvc);
    form->addRow(Label(QStringLiteral("Serial Peak Flows"), cbserialpeakflows), cbserialpeakflows);
    form->addRow(Label(QStringLiteral("Specific IgE"), cbspecificige), cbspecificige);
    form->addRow(Label(QStringLiteral("Employment Advice"), cbemploymentadvice), cbemploymentadvice);
    form->addRow(Label(QStringLiteral("Compensation Advice"), cbcompensationadvice), cbcompensationadvice);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(completed);
    layout->addWidget(Note(
        QStringLiteral("The Briitish Thoracic Society occupational asthma guidelines recommend collecting "
                       "the above data by the patient's second visit. Please record what has been done "
                       "for this patient by each visit. This can be used for your records and the "
                       "aggregated data can be used by Tarvo to report trends."),
        page));
    layout->addStretch(1);
    pcDetails->addTab(page, QStringLiteral("Audit"));
}

void Tfanonymouspatientdetails::BuildWorkplacePage()
{
    auto* page = new QWidget(pcDetails);
    cbWorkplace = new QComboBox(page);
    // The list offers the workplaces found in the patient's records, but another one can be typed.
    // Whatever the box shows is saved as auditworkplace in the personal details.
    cbWorkplace->setEditable(true);
    cbWorkplace->setInsertPolicy(QComboBox::NoInsert);
    auto* workplace = new QHBoxLayout;
    workplace->addWidget(Label(QStringLiteral("Workplace"), cbWorkplace));
    workplace->addWidget(cbWorkplace, 1);

    auto* jobs = new QGroupBox(QStringLiteral("Jobs"), page);
    frJobs = new TfrJobs(jobs);
    // Created empty, as the count is not known until a patient is loaded. FillControls writes the
    // text, and UpdateExistingActions decides whether it is seen.
    lexistingjobs = Note(QString(), jobs);
    btnAddExistingJobs = new QPushButton(QStringLiteral("Add Existing"), jobs);
    auto* jobsExisting = new QHBoxLayout;
    jobsExisting->addWidget(lexistingjobs, 1);
    jobsExisting->addWidget(btnAddExistingJobs, 0, Qt::AlignTop);
    auto* jobsLayout = new QVBoxLayout(jobs);
    jobsLayout->addWidget(new QLabel(QStringLiteral("(tick if exposed)"), jobs));
    jobsLayout->addWidget(frJobs, 1);
    jobsLayout->addLayout(jobsExisting);

    auto* agents = new QGroupBox(QStringLiteral("Agents"), page);
    frAgents = new TfrAgents(agents);
    lexistingagents = Note(QString(), agents);
    btnAddExistingAgents = new QPushButton(QStringLiteral("Add Existing"), agents);
    auto* agentsExisting = new QHBoxLayout;
    agentsExisting->addWidget(lexistingagents, 1);
    agentsExisting->addWidget(btnAddExistingAgents, 0, Qt::AlignTop);
    auto* agentsLayout = new QVBoxLayout(agents);
    agentsLayout->addWidget(frAgents, 1);
    agentsLayout->addLayout(agentsExisting);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(workplace);
    layout->addWidget(jobs, 1);
    layout->addWidget(agents, 1);
    layout->addWidget(
        Note(QStringLiteral("These details are stored on the Tarvo Server. Please leave out any "
                            "information that would identify an individual."),
            page));
    pcDetails->addTab(page, QStringLiteral("Workplace"));
}

// Puts the form back to a new, editable patient that has not been loaded. FInternetPatientID
// therefore has to be set after this has run and before LoadPatient, which takes -1 as a request
// for a blank form.
void Tfanonymouspatientdetails::initialise()
{
    SetHelpUrl(HelpPages::AuditSchemeDetails());
    FInternetPatientID = -1;
    FReadOnly = false;
    FOpenedOK = false;
}

void Tfanonymouspatientdetails::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    SetHelpUrl(HelpPages::AuditSchemeDetails());
    // The tab is switched before the focus is set, because edtFirstName sits on the first page and
    // could otherwise be on a hidden one.
    pcDetails->setCurrentIndex(0);
    edtFirstName->setFocus();
}

// Must run before LoadPatient, since SelectText can find a value only if its entry is already
// there. One string list is passed to the filling functions in turn, so each is relied on to
// replace what the previous one left.
void Tfanonymouspatientdetails::FillChoiceLists()
{
    QStringList entries;
    FillSmokingStrings(entries, false);
    // The order of these entries matters: FillControls uses the stored smoking value directly as
    // the position in this box.
    FillList(cbsmokinghistory, entries);
    FillT3SStrings(entries, NotSure, Yes, No);
    for (QComboBox* box :
        {cbatopy, cbpreviousasthma, cbimprovingweekends, cbimprovingholidays, cboamorelikelythannot})
        FillList(box, entries);
    FillRaceStrings(entries, false);
    FillList(cbRace, entries);
    cbRace->setCurrentIndex(0);
    FillSexStrings(entries, false);
    FillList(cbSex, entries);
    cbSex->setCurrentIndex(0);
    FillTimelineStrings(entries);
    for (QComboBox* box : {cboccupationalhistory, cbfev1fvc, cbserialpeakflows, cbspecificige,
             cbemploymentadvice, cbcompensationadvice})
        FillList(box, entries);
    // Filling selects the first region for the moment. Both ways through LoadPatient reset the
    // box, so this selection does not reach the user as an answer.
    FillList(cbregion, Regions);
}

void Tfanonymouspatientdetails::LoadPatient()
{
    if (FInternetPatientID == -1) {
        FPatientDetails.Editable().setDefaults();
        FPersonalDetails.Copy(TInternetPersonalDetails());
        ClearControls();
        FReadOnly = false;
        FOpenedOK = true;
    } else {
        const std::shared_ptr<TPatientChangeNotifier> notifier = TPatientChangeNotifier::Acquire();
        // The notifier's patient is used as it stands only if the id matches, the details are
        // valid and no update is due. If it holds 12 and the form wants 15, patient 15 is made
        // current first; if the form wants 12 and nothing is due, that call is skipped.
        if (notifier->InternetPatientId() != FInternetPatientID || !notifier->ValidDetails()
            || notifier->UpdateRequired())
            notifier->forceNewPatient(FInternetPatientID, nullptr, nullptr);
        // Validity is asked again because forceNewPatient may have failed. The code below still
        // fills the controls in that case, but ShowAuditSchemeDetails tests FOpenedOK and does not
        // show the form.
        FOpenedOK = notifier->ValidDetails();
        if (!FOpenedOK)
            setResult(mrCancel);
        FPatientDetails.Editable().Copy(notifier->AnonDetails());
        FPersonalDetails.Copy(notifier->PersonalDetails());
        FillControls();
        FReadOnly = notifier->IsReadOnly();
    }
    // Set on both paths, so a button disabled for a read-only patient is enabled again for the
    // next editable one.
    OKBtn->setEnabled(!FReadOnly);
}

void Tfanonymouspatientdetails::ClearControls()
{
    for (QLineEdit* edit :
        {edtFirstName, PatientID, edtMiddleNames, edtFamilyName, edtpd20atwork, edtpd20awayfromwork})
        edit->clear();
    ShowDate(dtpDOB, NoDateOfBirth);
    ShowDate(dtpfirstexposure, NoDateOfBirth);
    neHeight->SetFloatValue(0);
    // Race and sex start with no selection, unlike the answer boxes below, which start on their
    // first entry. Left untouched, they are read back as empty text.
    cbRace->setCurrentIndex(-1);
    cbSex->setCurrentIndex(-1);
    for (QComboBox* box : {cbsmokinghistory, cbatopy, cbpreviousasthma, cbimprovingweekends,
             cbimprovingholidays, cboamorelikelythannot, cboccupationalhistory, cbfev1fvc, cbserialpeakflows,
             cbspecificige, cbemploymentadvice, cbcompensationadvice})
        box->setCurrentIndex(0);
    cbregion->setCurrentIndex(-1);
    cbregion->setEditText(QString());
    cbWorkplace->clear();
    cbWorkplace->setEditText(QString());
    // The frames are bound after LoadPatient has set the defaults, so they show the new patient's
    // lists and not those of the patient before.
    BindFrames();
    lexistingjobs->clear();
    lexistingagents->clear();
    UpdateExistingActions();
}

void Tfanonymouspatientdetails::FillControls()
{
    const TInternetPersonalDetails& person = FPersonalDetails;
    edtFirstName->setText(person.FirstName);
    edtMiddleNames->setText(person.MiddleNames);
    edtFamilyName->setText(person.FamilyName);
    PatientID->setText(person.PatientId);
    ShowDate(dtpDOB, person.DOB);
    neHeight->SetFloatValue(person.PatientHeight);
    SelectText(cbSex, person.Sex);
    SelectText(cbRace, person.Race);

    const TAnonymousPatientDetailsReadOnly& details = FPatientDetails.Locked();
    const int smoking = int(details.Smoking());
    // The value doubles as the position: 2 selects the third entry, while 4 or more lies outside
    // the four entries and leaves the box with no selection.
    cbsmokinghistory->setCurrentIndex(smoking < SmokingEntries ? smoking : -1);
    SelectText(cbatopy, T4SText(details.Atopy()));
    SelectText(cbpreviousasthma, T4SText(details.preExistingAsthma()));
    SelectText(cbimprovingweekends, T4SText(details.ImprovingWeekends()));
    SelectText(cbimprovingholidays, T4SText(details.ImprovingHolidays()));
    SelectText(cboamorelikelythannot, T4SText(details.OAMoreLikelyThanNot()));
    edtpd20atwork->setText(details.PD20AtWork());
    edtpd20awayfromwork->setText(details.PD20AwayFromWork());
    ShowDate(dtpfirstexposure, details.FirstExposure());
    // The six timeline values travel as text: TimelineToText here and TextToTimeline in
    // ReadControls must agree with the entries from FillTimelineStrings, or the box stays
    // unselected.
    SelectText(cboccupationalhistory, TimelineToText(details.OccupationHistory()));
    SelectText(cbfev1fvc, TimelineToText(details.FEV1FVC()));
    SelectText(cbserialpeakflows, TimelineToText(details.SerialPEFs()));
    SelectText(cbspecificige, TimelineToText(details.SpecificIgE()));
    SelectText(cbemploymentadvice, TimelineToText(details.EmploymentAdvice()));
    SelectText(cbcompensationadvice, TimelineToText(details.CompensationAdvice()));
    // The selection is cleared before the text is set, as a change of index makes Qt overwrite the
    // edit text. In the other order the stored region would be wiped.
    cbregion->setCurrentIndex(-1);
    cbregion->setEditText(details.NotificationRegion());
    // Shows a long region from its beginning instead of scrolled to its end.
    cbregion->lineEdit()->setCursorPosition(0);

    QStringList workplaces;
    for (int i = 0; i < details.RecordWorkplaces().Count(); ++i)
        workplaces << details.RecordWorkplaces().getByIndex(i);
    workplaces.sort();
    cbWorkplace->clear();
    cbWorkplace->addItems(workplaces);
    // Adding items to the empty box selects the first workplace in sorted order. That is undone
    // here so that the patient's own auditworkplace is shown, even when it is not among the listed
    // ones.
    cbWorkplace->setCurrentIndex(-1);
    cbWorkplace->setEditText(person.auditworkplace);

    BindFrames();
    // The texts are written even for a count of 0; UpdateExistingActions then hides them.
    lexistingagents->setText(FoundText(details.RecordAgents().Count(), "agents"));
    lexistingjobs->setText(FoundText(details.RecordJobs().Count(), "jobs"));
    UpdateExistingActions();
}

// The frames receive addresses inside FPatientDetails, not lists of their own, so this has to
// follow any load that replaces the details. The Update calls come after the Set calls so that the
// frames redraw from the new lists.
void Tfanonymouspatientdetails::BindFrames()
{
    TAnonymousPatientDetails& details = FPatientDetails.Editable();
    frJobs->SetJobs(&details.Jobs());
    frJobs->UpdateJobs();
    frAgents->SetAgents(&details.AgentsContainer());
    frAgents->UpdateAgents();
}

// Jobs and agents are decided separately: with 2 recorded jobs and no agents, just the jobs text
// and button appear. The test looks at the patient's records, not at what the frames hold, so a
// button stays visible after it has been used.
void Tfanonymouspatientdetails::UpdateExistingActions()
{
    const TAnonymousPatientDetailsReadOnly& details = FPatientDetails.Locked();
    const bool jobs = details.RecordJobs().Count() > 0;
    lexistingjobs->setVisible(jobs);
    btnAddExistingJobs->setVisible(jobs);
    const bool agents = details.RecordAgents().Count() > 0;
    lexistingagents->setVisible(agents);
    btnAddExistingAgents->setVisible(agents);
}

// The recorded jobs go to the frame, which is bound to the job list being edited. Nothing is sent
// to the server until OK, so BindFrames must have run before this.
void Tfanonymouspatientdetails::actnAddExistingJobsExecute()
{
    frJobs->AddJobs(FPatientDetails.Locked().RecordJobs());
}

void Tfanonymouspatientdetails::actnAddExistingAgentsExecute()
{
    frAgents->AddAgents(FPatientDetails.Locked().RecordAgents());
}

// The counterpart of FillControls: a field added to one has to be added to the other, or it is
// shown without being saved or saved without being shown. It changes the form's details even if
// the save is later declined or fails.
void Tfanonymouspatientdetails::ReadControls()
{
    TInternetPersonalDetails& person = FPersonalDetails;
    person.FirstName = edtFirstName->text();
    person.MiddleNames = edtMiddleNames->text();
    person.FamilyName = edtFamilyName->text();
    person.PatientId = PatientID->text();
    person.DOB = QDateToDateTime(dtpDOB->date());
    person.PatientHeight = float(neHeight->Value());
    person.Sex = cbSex->currentText();
    person.Race = cbRace->currentText();
    person.auditworkplace = cbWorkplace->currentText();

    TAnonymousPatientDetails& details = FPatientDetails.Editable();
    details.SetSmoking(ChosenSmoking(cbsmokinghistory));
    details.SetAtopy(ChosenT4S(cbatopy));
    details.SetpreExistingAsthma(ChosenT4S(cbpreviousasthma));
    details.SetImprovingWeekends(ChosenT4S(cbimprovingweekends));
    details.SetImprovingHolidays(ChosenT4S(cbimprovingholidays));
    details.SetOAMoreLikelyThanNot(ChosenT4S(cboamorelikelythannot));
    details.SetPD20AtWork(edtpd20atwork->text());
    details.SetPD20AwayFromWork(edtpd20awayfromwork->text());
    details.SetFirstExposure(PickedDay(dtpfirstexposure));
    details.SetOccupationHistory(TextToTimeline(cboccupationalhistory->currentText()));
    details.SetFEV1FVC(TextToTimeline(cbfev1fvc->currentText()));
    details.SetSerialPEFs(TextToTimeline(cbserialpeakflows->currentText()));
    details.SetSpecificIgE(TextToTimeline(cbspecificige->currentText()));
    details.SetEmploymentAdvice(TextToTimeline(cbemploymentadvice->currentText()));
    details.SetCompensationAdvice(TextToTimeline(cbcompensationadvice->currentText()));
    details.SetNotificationRegion(cbregion->currentText());
    // Called for its effect on the bound job list, as no result is used. It must come before the
    // details are sent.
    frJobs->getJobs();
}

void Tfanonymouspatientdetails::actnSaveExecute()
{
    // OKBtn is disabled for a read-only patient, but this method is public and can be called
    // without the button.
    if (FReadOnly)
        return;
    ReadControls();
    // Declining here ends the save before anything is sent. The form stays open with the typed
    // values, and OK can be pressed again.
    if (!ConfirmNewPersonalDetailsFile(ProgramOptions().InternetPersonalDetailsFilename()))
        return;
    TTarvoServerAsyncCall call(PopupUserMessages(), TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallSavePatientAnonymousDetails>(FPatientDetails, FPersonalDetails),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(this);
    // Returning without done keeps the form open after a failed call. The id and the notifier are
    // left as they were.
    if (!call.WasCallSuccessfull())
        return;
    // The old id is kept to tell a new patient from an existing one. A new patient goes from -1
    // to, say, 57 and is announced with newPatient; patient 12 stays 12 and is announced with
    // patientChanged.
    const int32_t previous = FInternetPatientID;
    FInternetPatientID = FPersonalDetails.InternetPatientId;
    // The plain hint is used only when the call has not already dealt with a success message of
    // its own.
    if (!call.SuccessMessageProcessed())
        SetMainFormHint(QStringLiteral("Details Saved"));
    const std::shared_ptr<TPatientChangeNotifier> notifier = TPatientChangeNotifier::Acquire();
    if (FInternetPatientID == previous)
        notifier->patientChanged(ipctAllDetailsWithData, &FPersonalDetails, &FPatientDetails.Locked());
    else
        notifier->newPatient(FInternetPatientID, &FPersonalDetails, &FPatientDetails.Locked());
    done(mrOk);
}

int ShowAuditSchemeDetails(int32_t internetPatientId)
{
    TFormLease<Tfanonymouspatientdetails> form;
    form->FInternetPatientID = internetPatientId;
    form->FillChoiceLists();
    form->LoadPatient();
    // A failed load answers mrCancel, so callers treat it like a cancelled edit. The lease is
    // released on both ways out.
    if (!form->FOpenedOK)
        return mrCancel;
    return form->ShowModal();
}
