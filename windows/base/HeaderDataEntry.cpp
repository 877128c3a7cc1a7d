/*
 * Edits the header of a spirometry record in a tabbed dialog, working on a private copy. ShowModal
 * makes the copy, FormShow fills the controls from it, and OK checks the typed numbers and writes
 * the controls back; the copy returns to the caller's record only after an acceptance that changed
 * it. Work exposures change the copy at once, and the job and agent frames are handed its lists,
 * while the other controls mostly wait for the save. One set of numeric fields serves all reading
 * types in turn, with FlastReadingType telling whose values they hold.
 */
#include "windows/base/HeaderDataEntry.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskListBox.h"
#include "record/AssessmentTexts.h"
#include "record/GraphPens.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "windows/base/AgentsFrame.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/EprSelectValue.h"
#include "windows/base/HelpPages.h"
#include "windows/base/JobsFrame.h"
#include "windows/base/NewWorkExposure.h"
#include "windows/base/WorkExposureItemDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Choosing an entry adds this very text to the treatment list, and the list's text is what gets
// stored, so a changed wording here gives new records a different treatment name.
const QStringList TreatmentMenu = {QStringLiteral("No Treatment"),
    QStringLiteral("Inhaled short acting b-agonist"), QStringLiteral("Inhaled long acting b-agonist"),
    QStringLiteral("Inhaled Steroids"), QStringLiteral("Oral Steroids"), QStringLiteral("Nasal Steroids"),
    QStringLiteral("Inhaled Anti-Cholinergic Bronchodialtor"),
    QStringLiteral("Oral Anti-Cholinergic Bronchodilator"), QStringLiteral("Inhaled Cromoglycate Therapy"),
    QStringLiteral("Oral Leukotriene Antagonists"), QStringLiteral("Beta Blockers")};

// The exposure is stored as text and found again by text, so rewording an entry would leave
// records that hold the old wording without a selection.
const QStringList ExposureLevels = {QStringLiteral("Unknown"), QStringLiteral("None"),
    QStringLiteral("Original"), QStringLiteral("Increased"), QStringLiteral("Decreased"),
    QStringLiteral("Unchanged")};

// A year of 365.25 days in milliseconds.
constexpr int64_t MSecsPerYear = 31557600000;

// The picker's first day stands for "no date".
const QDate NoDate(1899, 12, 30);

// The label goes on the page its buddy sits on, so the buddy must have been given its parent
// first. The buddy link lets the letter marked with & move the focus to the field.
QLabel* Label(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// The value a field shows for `value` in `format`, read back as the field reads it.
double ShownValue(const QString& format, double value)
{
    // A value of 1.756 in the format "%1.2f" is shown as 1.76 and comes back as 1.76. The C locale
    // reads a dot as the decimal sign whatever the user's own locale is.
    return QLocale::c().toDouble(Format(format, {value}));
}

// Whether the value typed into a field can be stored: a whole-number field
// reads a number beyond its range as 0, and one beyond a single-precision
// field would be stored as an infinity that no file can hold.
bool FitsTheRecord(const TNumericEdit& field)
{
    // The bound depends on the field's mode: the largest float for a decimal field, 2147483647 for
    // a whole-number one. The absolute value is tested, so negative numbers meet the same bound,
    // and a field without a number counts as 0 and fits.
    const double largest = field.Mode() == neetFloat ? double(std::numeric_limits<float>::max())
                                                     : double(std::numeric_limits<int32_t>::max());
    return std::fabs(field.NumberValue().value_or(0)) <= largest;
}

// The value typed into a field, or the stored value when the field still
// shows it (rounding for display never changes a stored value) or holds a
// value too large to store (TypedValuesFit tells the user).
float TypedOrStored(const TNumericEdit& field, const QString& format, float stored)
{
    // With 1.756 stored and 1.76 shown, an untouched field answers 1.756 again, while typing 1.80
    // answers 1.80. The comparison is exact, so `format` must be the one the field was filled
    // with; otherwise an untouched field could look edited and the rounded number would be stored.
    const double typed = field.Value();
    return typed == ShownValue(format, stored) || !FitsTheRecord(field) ? stored : float(typed);
}

void SetIndexIfListed(QComboBox* box, int index)
{
    // An index outside the list becomes -1, no selection. WriteFormToRecord skips boxes at -1, so
    // a stored value that cannot be shown survives the save.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// Order and letter case count: "A, B" against "B, A" differs, although both hold the same lines.
bool ListsDiffer(const TVaskStringListReadOnly& stored, const QListWidget& list)
{
    if (stored.Count() != list.count())
        return true;
    for (int i = 0; i < list.count(); ++i) {
        if (stored.getByIndex(i) != list.item(i)->text())
            return true;
    }
    return false;
}

// Replaces the stored lines by the list's when they differ.
void StoreList(TVaskStringList& stored, const QListWidget& list)
{
    // An unchanged list is not rewritten, so it gives the record no cause to count as modified,
    // which is what ShowModal looks at before copying back.
    if (!ListsDiffer(stored, list))
        return;
    // Lives to the end of the function, so the clearing and all the additions fall inside one
    // update.
    TUpdateBracket<TVaskStringList> bracket(stored);
    stored.Clear();
    for (int i = 0; i < list.count(); ++i)
        stored.Add(list.item(i)->text());
}

void FillList(QListWidget* list, const TVaskStringListReadOnly& lines)
{
    list->clear();
    for (int i = 0; i < lines.Count(); ++i)
        list->addItem(lines.getByIndex(i));
}

// Puts the reading type back on every path out of the scope.
class TReadingTypeGuard
{
public:
    // Remembers the type in force at construction; the settings are held by reference and must
    // outlive the guard.
    explicit TReadingTypeGuard(TInterpretation& settings)
        : FSettings(settings)
        , FType(settings.ReadingType())
    { }
    // Runs when an exception leaves the scope as well, so a failed calculation cannot leave the
    // borrowed type behind.
    ~TReadingTypeGuard() { FSettings.SetReadingType(FType); }
    TReadingTypeGuard(const TReadingTypeGuard&) = delete;
    TReadingTypeGuard& operator=(const TReadingTypeGuard&) = delete;

private:
    TInterpretation& FSettings;
    KDFReadingType FType;
};

} // namespace

TfHeaderDataEntry::TfHeaderDataEntry(QWidget* parent)
    : TVaskForm(parent)
    , pcData(new QTabWidget(this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QStringLiteral("&Cancel"), this))
    , HelpBtn(new QPushButton(QStringLiteral("&Help"), this))
{
    setWindowTitle(QStringLiteral("Patient Demographics"));
    SetHelpUrl(HelpPages::PatientDemographics());
    resize(411, 420);
    CancelBtn->setToolTip(QStringLiteral("Discard changes for current patient and close window"));

    // The tabs come first because FillLists and UpdateActions reach into controls from several of
    // them. The combo boxes are connected through activated, which fires on a user's choice and
    // not on filling, so FillLists sets off none of their handlers.
    BuildPatientTab();
    BuildRecordTab();
    BuildWorkplaceTab();
    BuildReadingsTab();
    BuildFurtherUseTab();
    FillLists();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcData, 1);
    layout->addLayout(DialogButtonRow(HelpBtn, OKBtn, CancelBtn));
    BindHelpButton(HelpBtn);

    // Asks CanSave again on the click, since the button shows the state as it was at the last
    // UpdateActions.
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] {
        if (CanSave())
            RunGuarded([this] { actnSaveExecute(); });
    });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    UpdateActions();
}

TfHeaderDataEntry::~TfHeaderDataEntry() = default;

void TfHeaderDataEntry::BuildPatientTab()
{
    tsPatient = new QWidget(pcData);
    lblPatientNotice = new QLabel(
        QStringLiteral("No personally identifiable details are ever sent to or stored on the Tarvo Server."),
        tsPatient);
    lblPatientNotice->setWordWrap(true);
    edtFirstName = new QLineEdit(tsPatient);
    edtMiddleNames = new QLineEdit(tsPatient);
    edtFamilyName = new QLineEdit(tsPatient);
    PatientID = new QLineEdit(tsPatient);
    PatientID->setMaxLength(14);
    PatientID->setToolTip(QStringLiteral("The patient ID (maximum of 14 characters)"));
    dtpDOB = new QDateEdit(tsPatient);
    dtpDOB->setCalendarPopup(true);
    // QDateEdit shows its special text when the date equals the minimum, so the minimum has to be
    // NoDate for "no date" to appear in place of a day in 1899.
    dtpDOB->setMinimumDate(NoDate);
    dtpDOB->setSpecialValueText(QStringLiteral("no date"));
    dtpDOB->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    neAge = new TNumericEdit(tsPatient);
    neAge->SetMode(neetInteger);
    neHeight = new TNumericEdit(tsPatient);
    neHeight->SetMode(neetFloat);
    // StoreAgeHeightSexRace asks the field for this same format when it decides whether the height
    // was edited.
    neHeight->SetFloatFormat(QStringLiteral("%1.2f"));
    cbRace = new QComboBox(tsPatient);
    cbSex = new QComboBox(tsPatient);
    btnCalculate2 = new QPushButton(QStringLiteral("Calculate Predicteds"), tsPatient);

    auto* form = new QFormLayout;
    form->addRow(Label(QStringLiteral("First &Name"), edtFirstName), edtFirstName);
    form->addRow(Label(QStringLiteral("Middle Names"), edtMiddleNames), edtMiddleNames);
    form->addRow(Label(QStringLiteral("Family Name"), edtFamilyName), edtFamilyName);
    form->addRow(Label(QStringLiteral("Patient &ID"), PatientID), PatientID);
    form->addRow(Label(QStringLiteral("Date of Birth"), dtpDOB), dtpDOB);
    form->addRow(Label(QStringLiteral("Age"), neAge), neAge);
    form->addRow(Label(QStringLiteral("Height (m)"), neHeight), neHeight);
    form->addRow(Label(QStringLiteral("Race"), cbRace), cbRace);
    form->addRow(Label(QStringLiteral("Sex"), cbSex), cbSex);
    auto* page = new QVBoxLayout(tsPatient);
    page->addWidget(lblPatientNotice);
    page->addLayout(form);
    page->addWidget(btnCalculate2, 0, Qt::AlignRight);
    page->addStretch(1);
    pcData->addTab(tsPatient, QStringLiteral("Patient Info"));

    // editingFinished comes on Enter or when the focus leaves, so the age is worked out from a
    // finished date and not after every key.
    ConnectGuarded(dtpDOB, &QDateEdit::editingFinished, this, [this] { dtpDOBExit(); });
    ConnectGuarded(btnCalculate2, &QPushButton::clicked, this, [this] { CalculatePredictedsClick(); });
}

void TfHeaderDataEntry::BuildRecordTab()
{
    tsrecord = new QWidget(pcData);
    cbMeterType = new QComboBox(tsrecord);
    edtMeterName = new QLineEdit(tsrecord);
    clbTreatments = new QListWidget(tsrecord);
    btnAddTreatment = new QToolButton(tsrecord);
    btnAddTreatment->setText(QStringLiteral("Add"));
    btnAddTreatment->setPopupMode(QToolButton::InstantPopup);
    pmTreatments = new QMenu(btnAddTreatment);
    btnAddTreatment->setMenu(pmTreatments);
    // Two buttons with the same caption share this place: one opens the menu of treatments, the
    // other chooses from the EPR table. SetEPRControls shows one of them at a time.
    btnAddTreatmentEPR = new QPushButton(QStringLiteral("Add"), tsrecord);
    btnRenameTreatment = new QPushButton(QStringLiteral("Rename"), tsrecord);
    btnRemoveTreatment = new QPushButton(QStringLiteral("Remove"), tsrecord);
    cbConfound = new QComboBox(tsrecord);
    cbHalfScale = new QCheckBox(QStringLiteral("Show graphs at half normal scale"), tsrecord);
    cbInstruction = new QComboBox(tsrecord);
    lblInstruction = Label(QStringLiteral("Patient Instruction"), cbInstruction);
    cbExposures = new QComboBox(tsrecord);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAddTreatment);
    buttons->addWidget(btnAddTreatmentEPR);
    buttons->addWidget(btnRenameTreatment);
    buttons->addWidget(btnRemoveTreatment);
    buttons->addStretch(1);
    auto* treatments = new QHBoxLayout;
    treatments->addWidget(clbTreatments, 1);
    treatments->addLayout(buttons);

    auto* form = new QFormLayout;
    form->addRow(Label(QStringLiteral("Meter &Type"), cbMeterType), cbMeterType);
    form->addRow(Label(QStringLiteral("&Meter Name (if Other)"), edtMeterName), edtMeterName);
    auto* page = new QVBoxLayout(tsrecord);
    page->addLayout(form);
    page->addWidget(Label(QStringLiteral("Treatments"), clbTreatments));
    page->addLayout(treatments, 1);
    auto* lower = new QFormLayout;
    lower->addRow(Label(QStringLiteral("Confounding factors"), cbConfound), cbConfound);
    lower->addRow(cbHalfScale);
    lower->addRow(lblInstruction, cbInstruction);
    lower->addRow(Label(QStringLiteral("Level of Exposure"), cbExposures), cbExposures);
    page->addLayout(lower);
    pcData->addTab(tsrecord, QStringLiteral("Record Info"));

    // Covers a choice made by the user; ReadRecordToForm sets the box in code, which does not fire
    // activated, and so calls the rule itself.
    ConnectGuarded(cbMeterType, &QComboBox::activated, this, [this] { MeterNameRule(); });
    ConnectGuarded(cbInstruction, &QComboBox::activated, this, [this] { MeterNameRule(); });
    ConnectGuarded(btnAddTreatmentEPR, &QPushButton::clicked, this, [this] {
        QString value;
        // The false asks for the values without reopening the table first. A cancelled chooser
        // adds nothing.
        if (ChooseEPRValue(QStringLiteral("tblTreatmentsConstrain"), QStringLiteral("name"),
                QStringLiteral("Treatment"), false, value))
            AddListItem(clbTreatments, value, QStringLiteral("Treatment: "));
    });
    ConnectGuarded(btnRenameTreatment, &QPushButton::clicked, this, [this] {
        RenameListItem(clbTreatments, QStringLiteral("Treatment:"), QStringLiteral("Treatment: "));
    });
    ConnectGuarded(btnRemoveTreatment, &QPushButton::clicked, this, [this] {
        // takeItem hands the item over to the caller, so it is deleted here. Without a current row
        // it answers null, and deleting null does nothing.
        delete clbTreatments->takeItem(clbTreatments->currentRow());
        UpdateActions();
    });
    ConnectGuarded(clbTreatments, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
}

void TfHeaderDataEntry::BuildWorkplaceTab()
{
    tsWorkplace = new QWidget(pcData);
    auto* notice =
        new QLabel(QStringLiteral("These details are stored on the Tarvo Server. Please leave out any "
                                  "information that would identify an individual."),
            tsWorkplace);
    notice->setWordWrap(true);
    edtWorkplace = new QLineEdit(tsWorkplace);
    btnChooseWorkplace = new QPushButton(QStringLiteral("Choose"), tsWorkplace);
    frJobs = new TfrJobs(tsWorkplace);
    clbWorkExposures = new QListWidget(tsWorkplace);
    // The list does not take ownership of its delegate; the delegate is freed because the list is
    // also its parent.
    clbWorkExposures->setItemDelegate(new TWorkExposureItemDelegate(clbWorkExposures));
    btnAddWorkExposure = new QPushButton(QStringLiteral("Add"), tsWorkplace);
    btnEditWorkExposure = new QPushButton(QStringLiteral("Edit"), tsWorkplace);
    btnRemoveWorkExposure = new QPushButton(QStringLiteral("Remove"), tsWorkplace);
    frAgents = new TfrAgents(tsWorkplace);

    auto* workplace = new QHBoxLayout;
    workplace->addWidget(Label(QStringLiteral("Workplace"), edtWorkplace));
    workplace->addWidget(edtWorkplace, 1);
    workplace->addWidget(btnChooseWorkplace);

    auto* jobs = new QGroupBox(QStringLiteral("Jobs"), tsWorkplace);
    auto* jobsLayout = new QVBoxLayout(jobs);
    jobsLayout->addWidget(new QLabel(QStringLiteral("(tick if exposed)"), jobs));
    frJobs->setParent(jobs);
    jobsLayout->addWidget(frJobs);

    auto* exposures = new QGroupBox(QStringLiteral("Work Exposures"), tsWorkplace);
    auto* exposureButtons = new QVBoxLayout;
    exposureButtons->addWidget(btnAddWorkExposure);
    exposureButtons->addWidget(btnEditWorkExposure);
    exposureButtons->addWidget(btnRemoveWorkExposure);
    exposureButtons->addStretch(1);
    auto* exposuresLayout = new QHBoxLayout(exposures);
    clbWorkExposures->setParent(exposures);
    exposuresLayout->addWidget(clbWorkExposures, 1);
    exposuresLayout->addLayout(exposureButtons);
    for (QPushButton* button : {btnAddWorkExposure, btnEditWorkExposure, btnRemoveWorkExposure})
        button->setParent(exposures);

    auto* agents = new QGroupBox(QStringLiteral("Agents"), tsWorkplace);
    auto* agentsLayout = new QVBoxLayout(agents);
    frAgents->setParent(agents);
    agentsLayout->addWidget(frAgents);

    auto* page = new QVBoxLayout(tsWorkplace);
    page->addWidget(notice);
    page->addLayout(workplace);
    page->addWidget(jobs, 1);
    page->addWidget(exposures, 1);
    page->addWidget(agents, 1);
    pcData->addTab(tsWorkplace, QStringLiteral("Workplace"));

    ConnectGuarded(btnChooseWorkplace, &QPushButton::clicked, this, [this] {
        QString value;
        if (ChooseEPRValue(QStringLiteral("tblCompanies"), QStringLiteral("name"),
                QStringLiteral("Workplace"), false, value))
            edtWorkplace->setText(value);
    });
    ConnectGuarded(btnAddWorkExposure, &QPushButton::clicked, this, [this] { AddWorkExposureClick(); });
    ConnectGuarded(btnEditWorkExposure, &QPushButton::clicked, this, [this] { EditWorkExposureClick(); });
    ConnectGuarded(btnRemoveWorkExposure, &QPushButton::clicked, this, [this] { RemoveWorkExposureClick(); });
    ConnectGuarded(clbWorkExposures, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
}

void TfHeaderDataEntry::BuildReadingsTab()
{
    tsReadings = new QWidget(pcData);
    pnlReadingType = new QWidget(tsReadings);
    cbReadingTypes = new QComboBox(pnlReadingType);
    auto* typeRow = new QHBoxLayout(pnlReadingType);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(Label(QStringLiteral("Reading Type"), cbReadingTypes));
    typeRow->addWidget(cbReadingTypes, 1);

    auto* predicted = new QWidget(tsReadings);
    nePredicted = new TNumericEdit(predicted);
    btnCalculate = new QPushButton(QStringLiteral("Calculate Predicteds"), predicted);
    auto* predictedRow = new QHBoxLayout(predicted);
    predictedRow->setContentsMargins(0, 0, 0, 0);
    predictedRow->addWidget(Label(QStringLiteral("Predicted Value"), nePredicted));
    predictedRow->addWidget(nePredicted, 1);
    predictedRow->addWidget(btnCalculate);

    pnlLimits = new QWidget(tsReadings);
    neLowerRange = new TNumericEdit(pnlLimits);
    neUpperRange = new TNumericEdit(pnlLimits);
    neLower95 = new TNumericEdit(pnlLimits);
    neUpper95 = new TNumericEdit(pnlLimits);
    // The 95% limits are results, filled by CalculateConfidenceInterval. StorePredicteds leaves
    // them out, so they are for display alone.
    neLower95->setReadOnly(true);
    neUpper95->setReadOnly(true);
    auto* limits = new QGridLayout(pnlLimits);
    limits->setContentsMargins(0, 0, 0, 0);
    limits->addWidget(Label(QStringLiteral("Acceptable Range"), neLowerRange), 0, 0);
    limits->addWidget(neLowerRange, 0, 1);
    limits->addWidget(neUpperRange, 0, 2);
    limits->addWidget(
        new QLabel(QStringLiteral("Or leave blank to use the 95% Confidence Interval"), pnlLimits), 1, 0, 1,
        3);
    limits->addWidget(neLower95, 2, 1);
    limits->addWidget(Label(QStringLiteral("to"), neUpper95), 2, 2, Qt::AlignLeft);
    limits->addWidget(neUpper95, 3, 2);

    auto* page = new QVBoxLayout(tsReadings);
    page->addSpacing(10);
    page->addWidget(pnlReadingType);
    page->addWidget(predicted);
    page->addWidget(pnlLimits);
    page->addStretch(1);
    pcData->addTab(tsReadings, QStringLiteral("Readings"));

    ConnectGuarded(cbReadingTypes, &QComboBox::activated, this, [this] { cbReadingTypesSelect(); });
    ConnectGuarded(btnCalculate, &QPushButton::clicked, this, [this] { CalculatePredictedsClick(); });
}

void TfHeaderDataEntry::BuildFurtherUseTab()
{
    tsFurtherUse = new QWidget(pcData);
    cbPosGS = new TMultiLineComboBox(tsFurtherUse);
    cbNegGS = new TMultiLineComboBox(tsFurtherUse);
    clbDevSets = new QListWidget(tsFurtherUse);
    // As with the treatments, one Add button asks for free text and the other offers the EPR
    // table, and SetEPRControls decides which is seen.
    btnAddDevSet = new QPushButton(QStringLiteral("Add"), tsFurtherUse);
    btnAddDevSetEPR = new QPushButton(QStringLiteral("Add"), tsFurtherUse);
    btnRenameDevSet = new QPushButton(QStringLiteral("Rename"), tsFurtherUse);
    btnRemoveDevSet = new QPushButton(QStringLiteral("Remove"), tsFurtherUse);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAddDevSet);
    buttons->addWidget(btnAddDevSetEPR);
    buttons->addWidget(btnRenameDevSet);
    buttons->addWidget(btnRemoveDevSet);
    buttons->addStretch(1);
    auto* sets = new QHBoxLayout;
    sets->addWidget(clbDevSets, 1);
    sets->addLayout(buttons);

    auto* page = new QVBoxLayout(tsFurtherUse);
    page->addWidget(Label(QStringLiteral("Positive Gold Standard"), cbPosGS));
    page->addWidget(cbPosGS);
    page->addWidget(Label(QStringLiteral("Negative Gold Standard"), cbNegGS));
    page->addWidget(cbNegGS);
    page->addWidget(Label(QStringLiteral("Development Sets"), clbDevSets));
    page->addLayout(sets, 1);
    pcData->addTab(tsFurtherUse, QStringLiteral("Further Use"));

    ConnectGuarded(btnAddDevSet, &QPushButton::clicked, this, [this] { AddDevSet(); });
    ConnectGuarded(btnAddDevSetEPR, &QPushButton::clicked, this, [this] {
        QString value;
        if (ChooseEPRValue(QStringLiteral("tblSetsConstrain"), QStringLiteral("name"),
                QStringLiteral("Development Set"), false, value))
            AddListItem(clbDevSets, value, QStringLiteral("Set: "));
    });
    ConnectGuarded(btnRenameDevSet, &QPushButton::clicked, this,
        [this] { RenameListItem(clbDevSets, QStringLiteral("Development Set:"), QStringLiteral("Set: ")); });
    ConnectGuarded(btnRemoveDevSet, &QPushButton::clicked, this, [this] {
        delete clbDevSets->takeItem(clbDevSets->currentRow());
        UpdateActions();
    });
    ConnectGuarded(clbDevSets, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
}

void TfHeaderDataEntry::FillLists()
{
    // One string list is handed to every fill function in turn, which relies on each call
    // replacing the earlier contents. For the boxes whose index is cast to an enumeration on
    // saving, such as meter type, sex and instruction, the strings must stand in the enumeration's
    // order.
    QStringList items;
    FillMeterTypeStrings(items, false);
    cbMeterType->addItems(items);
    FillReadingTypeStrings(items);
    cbReadingTypes->addItems(items);
    FillRaceStrings(items, false);
    cbRace->addItems(items);
    FillSexStrings(items, false);
    cbSex->addItems(items);
    FillInstructionTypeStrings(items, false);
    cbInstruction->addItems(items);
    FillConfoundingFactorsStrings(items, false);
    cbConfound->addItems(items);
    FillPosGSReasonStrings(items, false);
    cbPosGS->addItems(items);
    FillNegGSReasonStrings(items, false);
    cbNegGS->addItems(items);
    cbExposures->addItems(ExposureLevels);
    for (QComboBox* box : {cbReadingTypes, cbRace, cbSex, cbInstruction, cbConfound,
             static_cast<QComboBox*>(cbPosGS), static_cast<QComboBox*>(cbNegGS), cbExposures})
        box->setCurrentIndex(0);

    // Each action adds its own caption through AddListItem, so a treatment chosen twice is refused
    // like one typed twice. The action after the loop asks for the text instead.
    for (const QString& treatment : TreatmentMenu) {
        ConnectGuarded(pmTreatments->addAction(treatment), &QAction::triggered, this, [this, treatment] {
            RunGuarded(
                [this, treatment] { AddListItem(clbTreatments, treatment, QStringLiteral("Treatment: ")); });
        });
    }
    ConnectGuarded(pmTreatments->addAction(QStringLiteral("Other (please specify)")), &QAction::triggered,
        this, [this] { AddOtherTreatment(); });
}

// Returns the form to a state tied to no record: the copy is freed, the frames let go of its lists
// and the list controls are emptied. The text edits are not cleared here; ReadRecordToForm
// overwrites them at the next show.
void TfHeaderDataEntry::initialise()
{
    FOriginalPatient = nullptr;
    FOurPatient.reset();
    frJobs->SetJobs(nullptr);
    frAgents->SetAgents(nullptr);
    clbWorkExposures->clear();
    clbTreatments->clear();
    clbDevSets->clear();
    frJobs->clbJobs->clear();
    frAgents->lvagents->clear();
}

TSpirometryRecord& TfHeaderDataEntry::Our() const
{
    // Dereferences the copy without a test, so it may be called only while FOurPatient is set,
    // that is between its creation in ShowModal and the end of that call.
    return FOurPatient->Editable();
}

bool TfHeaderDataEntry::CanSave() const
{
    // Looks at the original record and not at the copy, because the original is what an accepted
    // edit is written into.
    return FOriginalPatient && !FOriginalPatient->Locked().IsReadOnly();
}

// Has to be called after anything that changes a selection, a list or the copy, as the buttons
// keep the state given here until the next call.
void TfHeaderDataEntry::UpdateActions()
{
    OKBtn->setEnabled(CanSave());
    const bool treatment = clbTreatments->currentRow() >= 0;
    btnRenameTreatment->setEnabled(treatment);
    btnRemoveTreatment->setEnabled(treatment);
    const bool set = clbDevSets->currentRow() >= 0;
    btnRenameDevSet->setEnabled(set);
    btnRemoveDevSet->setEnabled(set);
    const bool exposure = clbWorkExposures->currentRow() >= 0;
    btnEditWorkExposure->setEnabled(exposure && FOurPatient);
    // The last remaining exposure cannot be removed; RemoveWorkExposureClick keeps the same rule.
    // With one exposure listed the button stays disabled even when it is selected.
    btnRemoveWorkExposure->setEnabled(exposure && FOurPatient && clbWorkExposures->count() > 1);
    btnAddWorkExposure->setEnabled(FOurPatient != nullptr);
}

// Exactly one Add button of each pair is visible afterwards. Choosing a workplace from a table is
// offered with the EPR link alone; the edit itself can always be typed into.
void TfHeaderDataEntry::SetEPRControls()
{
    const bool epr = EPRLinkInUse();
    btnAddDevSet->setVisible(!epr);
    btnAddTreatment->setVisible(!epr);
    btnAddDevSetEPR->setVisible(epr);
    btnAddTreatmentEPR->setVisible(epr);
    btnChooseWorkplace->setVisible(epr);
}

// Runs one whole editing cycle: take a copy, fill the form, show it, and copy back if accepted and
// changed. The caller's record must live until this returns, as its address is kept meanwhile.
int TfHeaderDataEntry::ShowModal(TSpirometryRecordContainer& record)
{
    FOriginalPatient = &record;
    SetEPRControls();
    FOurPatient = std::make_unique<TSpirometryRecordContainer>();
    // Cleared on every way out: the copy never outlives the cycle.
    const struct TDiscard
    {
        TfHeaderDataEntry& form;
        ~TDiscard()
        {
            // The frames hold pointers into the copy's header, so they let go before the copy is
            // destroyed.
            form.frJobs->SetJobs(nullptr);
            form.frAgents->SetAgents(nullptr);
            form.FOurPatient.reset();
            form.FOriginalPatient = nullptr;
        }
    } discard{*this};
    Our().Copy(record.Locked(), true);
    // Copying may itself count as a change; clearing the flag makes Modified tell of the edits
    // made from here on.
    Our().SetModified(false);

    // Fills the controls before the dialog opens, and needs the copy to be in place already.
    FormShow();
    const int result = TVaskForm::ShowModal();
    // Cancelling, or accepting without a change, leaves the original untouched, its own modified
    // state included.
    if (result == mrOk && FOurPatient->Locked().Modified())
        record.Editable().Copy(FOurPatient->Locked(), false);
    return result;
}

// Outside research mode the Further Use tab, the instruction, the reading type and the limits are
// hidden but still filled and still written on saving, so their stored values pass through.
void TfHeaderDataEntry::FormShow()
{
    const bool research = TarvoOptions().checkUIMode(uimResearch);
    pcData->setTabVisible(pcData->indexOf(tsFurtherUse), research);
    lblInstruction->setVisible(research);
    cbInstruction->setVisible(research);
    pnlReadingType->setVisible(research);
    pnlLimits->setVisible(research);
    // Must come before ReadRecordToForm, whose last step shows the values of the type selected
    // here. With the type row hidden, the first type is the one the user edits.
    cbReadingTypes->setCurrentIndex(0);
    ReadRecordToForm();
    pcData->setCurrentWidget(tsPatient);
    edtFirstName->setFocus();
    UpdateActions();
}

void TfHeaderDataEntry::actnSaveExecute()
{
    // A number too large to store keeps the dialog open with the focus on its field. Nothing has
    // been written to the copy by then.
    if (!TypedValuesFit({neHeight, nePredicted, neLowerRange, neUpperRange}))
        return;
    WriteFormToRecord(&Our());
    done(mrOk);
}

// Fills every tab from the copy. Boxes found by text get -1 when the record holds a text they do
// not offer, which shows as no selection and, through the checks in WriteFormToRecord, keeps the
// stored value.
void TfHeaderDataEntry::ReadRecordToForm()
{
    if (!FOurPatient)
        return;
    const TDemographicReadOnly& header = FOurPatient->Locked().Demographic();
    edtFirstName->setText(header.FirstName());
    edtMiddleNames->setText(header.MiddleNames());
    edtFamilyName->setText(header.FamilyName());
    PatientID->setText(header.ID());
    cbMeterType->setCurrentIndex(cbMeterType->findText(header.MeterTypeName()));
    switch (header.HalfScale()) {
    case tsNotSure:
        // The third state is offered only while the stored answer is "not sure"; for a plain yes
        // or no the user can switch between those two alone.
        cbHalfScale->setTristate(true);
        cbHalfScale->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        cbHalfScale->setTristate(false);
        cbHalfScale->setChecked(header.HalfScale() == tsYes);
        break;
    }
    edtMeterName->setText(header.MeterName());
    // Follows both the meter type and the meter name, since it reads the first and may clear the
    // second.
    MeterNameRule();
    SetIndexIfListed(cbInstruction, header.Instruction());
    neAge->SetIntegerValue(header.Age());
    const TDateTime dob = header.DOB();
    // No date of birth (0, or the header's own 1 January 3000) shows as none.
    dtpDOB->setDate(dob == 0 || dob == NoDateOfBirth ? NoDate : DateTimeToQDate(dob));
    // The age can be typed only when no past date of birth gives it. A date of 0 or the header's 1
    // January 3000 leaves the field enabled; a past date disables it.
    neAge->setEnabled(!(dob != 0 && dob < Now()));
    neHeight->clear();
    neHeight->SetFloatValue(header.Height());
    cbRace->setCurrentIndex(cbRace->findText(header.RaceString()));
    cbSex->setCurrentIndex(cbSex->findText(header.SexString()));
    edtWorkplace->setText(header.Workplace());
    cbExposures->setCurrentIndex(cbExposures->findText(header.Exposure()));
    cbConfound->setCurrentIndex(cbConfound->findText(header.ConfoundingFactorsString()));
    SetIndexIfListed(cbPosGS, header.PosGSReason());
    SetIndexIfListed(cbNegGS, header.NegGSReason());
    FillTreatments();
    // From here the frames and lists are filled. The agent and job frames receive pointers into
    // the copy, whereas treatments and development sets are copied line by line and return through
    // StoreList.
    FillAgents();
    FillWorkExposures();
    FillDevSets();
    FillJobs();
    ShowReadingType();
}

// Writes the controls into `record`, which on saving is the copy itself. The steps for age,
// height, sex, race and predicted values work on the copy whatever record is passed.
void TfHeaderDataEntry::WriteFormToRecord(TSpirometryRecord* record)
{
    if (!record)
        return;
    TDemographic& header = record->Demographic();
    header.SetFirstName(edtFirstName->text());
    header.SetMiddleNames(edtMiddleNames->text());
    header.SetFamilyName(edtFamilyName->text());
    header.SetID(PatientID->text());
    // A value the lists do not offer ("Various") shows as no selection and stays as it is.
    if (cbMeterType->currentIndex() >= 0)
        header.SetMeterType(TarvoMeterType(cbMeterType->currentIndex()));
    // Empty unless the meter is one of the two "other" types, because MeterNameRule clears the
    // edit for the rest.
    header.SetMeterName(edtMeterName->text());
    header.SetWorkplace(edtWorkplace->text());
    if (cbInstruction->currentIndex() >= 0)
        header.SetInstruction(TInstructionType(cbInstruction->currentIndex()));
    // Turns the box's three states back into the three answers; the partly checked state falls to
    // the default branch and is stored as "not sure".
    switch (cbHalfScale->checkState()) {
    case Qt::Unchecked:
        header.SetHalfScale(tsNo);
        break;
    case Qt::Checked:
        header.SetHalfScale(tsYes);
        break;
    default:
        header.SetHalfScale(tsNotSure);
        break;
    }
    if (cbConfound->currentIndex() >= 0)
        header.SetConfoundingFactors(TConfoundingfactors(cbConfound->currentIndex()));
    if (cbPosGS->currentIndex() >= 0)
        header.SetPosGSReason(TPosGSReason(cbPosGS->currentIndex()));
    if (cbNegGS->currentIndex() >= 0)
        header.SetNegGSReason(TNegGSReason(cbNegGS->currentIndex()));
    if (cbExposures->currentIndex() >= 0)
        header.SetExposure(cbExposures->currentText());
    // Comes before StoreAgeHeightSexRace, which reads the age field: the age worked out from the
    // date must be in the field by then, or the old number would be stored over it.
    UpdateAgeFromDOB();
    frJobs->getJobs();
    // The frame was given the copy's own job list, so nothing needs copying when the copy is the
    // target. Another record gets the jobs only if its own differ.
    if (record != &Our() && !header.Jobs().EqualTo(Our().Demographic().Jobs()))
        header.Jobs().Copy(Our().Demographic().Jobs());
    StoreList(header.Treatments(), *clbTreatments);
    StoreList(header.DevSets(), *clbDevSets);
    StoreAgeHeightSexRace();
    // Stores the values of the reading type on show; those of the other types were stored when the
    // user switched away from them.
    StorePredicteds();
}

void TfHeaderDataEntry::StoreAgeHeightSexRace()
{
    if (!FOurPatient)
        return;
    TDemographic& header = Our().Demographic();
    header.SetAge(neAge->IntegerValue());
    // Keeps the unrounded height when the two decimals shown were not edited.
    header.SetHeight(TypedOrStored(*neHeight, neHeight->FloatFormat(), header.Height()));
    if (cbSex->currentIndex() >= 0)
        header.SetSex(TSex(cbSex->currentIndex()));
    if (cbRace->currentIndex() >= 0)
        header.SetRaceString(cbRace->currentText());
}

void TfHeaderDataEntry::StorePredicteds()
{
    if (!FOurPatient)
        return;
    TDemographic& header = Our().Demographic();
    // Files the numbers under FlastReadingType and not under the combo's selection: during a
    // switch the box already names the new type while the fields still hold the old type's
    // numbers. The format is also the old type's, as the fields were filled with it.
    const QString format = ReadingTypeFormat(FlastReadingType);
    header.setPredicteds(
        FlastReadingType, TypedOrStored(*nePredicted, format, header.getPredicteds(FlastReadingType)));
    header.setLowerLimits(
        FlastReadingType, TypedOrStored(*neLowerRange, format, header.getLowerLimits(FlastReadingType)));
    header.setUpperLimits(
        FlastReadingType, TypedOrStored(*neUpperRange, format, header.getUpperLimits(FlastReadingType)));
}

// Sets up the five numeric fields for the selected type and loads its predicted value and limits
// from the copy. Whatever the three loaded fields held is overwritten, so values worth keeping
// must be stored first.
void TfHeaderDataEntry::ShowReadingType()
{
    // No selection (-1) is taken as the first type.
    const int index = std::max(0, cbReadingTypes->currentIndex());
    const auto type = KDFReadingType(index);
    const TNEEntryType mode = ReadingTypeEntryType(type) == retInteger ? neetInteger : neetFloat;
    const QString format = ReadingTypeFormat(type);
    // Mode and format are set before the values, so that the numbers are shown in the new type's
    // form.
    for (TNumericEdit* field : {nePredicted, neLowerRange, neUpperRange, neLower95, neUpper95}) {
        field->SetMode(mode);
        field->SetFloatFormat(format);
    }
    if (FOurPatient) {
        const TDemographicReadOnly& header = FOurPatient->Locked().Demographic();
        const std::pair<TNumericEdit*, float> shown[] = {{nePredicted, header.getPredicteds(type)},
            {neLowerRange, header.getLowerLimits(type)}, {neUpperRange, header.getUpperLimits(type)}};
        for (const auto& [field, value] : shown) {
            field->clear();
            field->SetFloatValue(value);
        }
    }
    // Set last: from now on StorePredicteds files the fields' numbers under this type.
    FlastReadingType = type;
}

void TfHeaderDataEntry::cbReadingTypesSelect()
{
    // The box has already moved when this runs. If a typed number is too large, it goes back to
    // the type whose numbers are still in the fields, and nothing is stored or reloaded.
    if (!TypedValuesFit({nePredicted, neLowerRange, neUpperRange})) {
        // The values typed for the reading type shown stay to be corrected.
        const QSignalBlocker blocker(cbReadingTypes);
        cbReadingTypes->setCurrentIndex(int(FlastReadingType));
        return;
    }
    // Storing must come first, because ShowReadingType replaces the field contents with the new
    // type's numbers and the edits to the old type would be lost.
    StorePredicteds();
    ShowReadingType();
}

// Works out the age in whole years at the start of the record, or today when the timeline is
// empty, so the age of an old record does not grow with time. A start 14610 days after the birth
// gives 14610 / 365.25 = 40 years; 14600 days give 39.97, cut to 39.
void TfHeaderDataEntry::UpdateAgeFromDOB()
{
    if (!FOurPatient)
        return;
    const QDate picked = dtpDOB->date();
    const TDateTime dob = picked == NoDate ? 0 : QDateToDateTime(picked);
    const TDateTime now = Now();
    // Without a date, or with one in the future, no age can be worked out: the field is opened for
    // typing and the copy is not touched.
    if (dob == 0 || dob > now) {
        neAge->setEnabled(true);
        return;
    }
    TDemographic& header = Our().Demographic();
    header.SetDOB(dob);
    const TSpirometryListReadOnly& timeline = FOurPatient->Locked().Timeline();
    const TDateTime start = timeline.Count() > 0 ? FOurPatient->StartDateTime() : now;
    // Dates count in days; rounding to whole milliseconds removes the small error of the fraction,
    // which could otherwise put an exact number of years just below it and lose a year in the
    // whole-number division.
    const int64_t ms = std::llround((start - dob) * MSecsPerDay);
    neAge->SetIntegerValue(int(ms / MSecsPerYear));
    header.SetAge(neAge->IntegerValue());
    // The age now follows from the date, so it is closed for typing.
    neAge->setEnabled(false);
}

void TfHeaderDataEntry::dtpDOBExit()
{
    UpdateAgeFromDOB();
}

// Serves the button on the patient tab and the one on the readings tab. The calculation reads the
// copy, so the typed age, height, sex and race are stored there first.
void TfHeaderDataEntry::CalculatePredictedsClick()
{
    if (!TypedValuesFit({neHeight}))
        return;
    StoreAgeHeightSexRace();
    // After the typed age has been stored, so that an age given by the date of birth wins.
    UpdateAgeFromDOB();
    try {
        Our().Demographic().CalculatePredicteds();
    } catch (const std::exception&) {
        // A height that would give infinite predicted values is no missing height.
        ShowMessageBox(PredictableHeight(Our().Demographic().Height())
                ? QStringLiteral("The age, sex and height must be entered to calculate the predicted values.")
                : QStringLiteral("The height is too large to calculate the predicted values."),
            MB_OK);
    }
    // Runs after success and failure alike, and reloads the fields of the reading type on show
    // from the copy.
    ShowReadingType();
}

// Stops at the first field whose number cannot be stored, names it to the user and answers false.
// The order of the list is therefore the order in which problems are reported, one at a time.
bool TfHeaderDataEntry::TypedValuesFit(std::initializer_list<TNumericEdit*> fields)
{
    for (TNumericEdit* field : fields) {
        if (FitsTheRecord(*field))
            continue;
        // Both limits fall to the last name, as they share the one label "Acceptable Range".
        const QString name = field == neHeight ? QStringLiteral("Height (m)")
            : field == nePredicted             ? QStringLiteral("Predicted Value")
                                               : QStringLiteral("Acceptable Range");
        // The field's tab is brought to the front before the focus is set, since a field on a
        // hidden page cannot take it. The focus is set before the message, so the user returns to
        // the right field.
        pcData->setCurrentWidget(field == neHeight ? tsPatient : tsReadings);
        field->setFocus();
        ShowMessageBox(QStringLiteral("The value typed for ") + name
                + QStringLiteral(" is too large to be kept. Please correct it."),
            MB_OK);
        return false;
    }
    return true;
}

void TfHeaderDataEntry::MeterNameRule()
{
    // Compares the index directly with the meter type values, which relies on the box listing the
    // types in enumeration order. No selection (-1) counts as not "other".
    const int meter = cbMeterType->currentIndex();
    const bool other = meter == omOtherNonLinear || meter == omOtherLinear;
    edtMeterName->setEnabled(other);
    QPalette palette = edtMeterName->palette();
    palette.setColor(QPalette::Base,
        other ? palette.color(QPalette::Active, QPalette::Base)
              : palette.color(QPalette::Active, QPalette::Button));
    edtMeterName->setPalette(palette);
    // A name belongs to an "other" meter only, so switching to a listed meter drops the typed one,
    // and switching back starts empty.
    if (!other)
        edtMeterName->clear();
}

void TfHeaderDataEntry::FillTreatments()
{
    if (FOurPatient)
        FillList(clbTreatments, FOurPatient->Locked().Demographic().Treatments());
    // Refilling clears the selection, so Rename and Remove have to be disabled again.
    UpdateActions();
}

void TfHeaderDataEntry::FillDevSets()
{
    if (FOurPatient)
        FillList(clbDevSets, FOurPatient->Locked().Demographic().DevSets());
    UpdateActions();
}

void TfHeaderDataEntry::FillAgents()
{
    // The frame works on the container inside the copy, not on a list of its own. Without a copy
    // it gets null, so it keeps no pointer to one that is gone.
    frAgents->SetAgents(FOurPatient ? &Our().Demographic().AgentsContainer() : nullptr);
    frAgents->UpdateAgents();
}

void TfHeaderDataEntry::FillJobs()
{
    frJobs->SetJobs(FOurPatient ? &Our().Demographic().Jobs() : nullptr);
    frJobs->UpdateJobs();
}

// Rebuilds the list from the copy after each change. Items stand in the record's order, and
// editing and removing use the row as the record's index, so the list must not be sorted or
// filtered.
void TfHeaderDataEntry::FillWorkExposures()
{
    const int row = clbWorkExposures->currentRow();
    clbWorkExposures->clear();
    if (FOurPatient) {
        const TWorkExposureListReadOnly& exposures =
            FOurPatient->Locked().Demographic().Interpretation().WorkExposures();
        for (int i = 0; i < exposures.Count(); ++i) {
            const TWorkExposureReadOnly& exposure = exposures.getWorkExposureReadOnly(i);
            auto* item = new QListWidgetItem(exposure.Description(), clbWorkExposures);
            // The colour travels with the item under a role of its own, changed from the record's
            // BGR order to a QColor for the delegate to draw.
            item->setData(TWorkExposureItemDelegate::ColourRole, bgrToQColor(exposure.Colour()));
        }
    }
    // Selects the same position again if it still exists. After row 1 of three is removed, the
    // next exposure is selected; after the last, row 2, is removed, two items remain and nothing
    // is.
    if (row >= 0 && row < clbWorkExposures->count())
        clbWorkExposures->setCurrentRow(row);
    UpdateActions();
}

void TfHeaderDataEntry::AddWorkExposureClick()
{
    TFormLease<TfNewWorkExposure> form;
    // The suggested colour depends on how many exposures are listed: the third one added is
    // offered the default colour for index 2.
    form->setData(QString(), bgrToQColor(DefaultWorkExposureColour(clbWorkExposures->count())));
    if (form->ShowModal() != mrOk)
        return;
    // Goes into the copy at once, without waiting for OK; cancelling the header dialog still
    // discards it with the copy.
    Our().Demographic().AddWorkExposure(form->ExposureName(), true, qColorToBgr(form->Colour()));
    FillWorkExposures();
}

void TfHeaderDataEntry::EditWorkExposureClick()
{
    const int row = clbWorkExposures->currentRow();
    if (row < 0)
        return;
    // Refers into the copy and is read only to fill the small dialog, before the rename below
    // changes the entry.
    const TWorkExposureReadOnly& exposure =
        FOurPatient->Locked().Demographic().Interpretation().WorkExposures().getWorkExposureReadOnly(row);
    TFormLease<TfNewWorkExposure> form;
    form->setData(exposure.Description(), bgrToQColor(exposure.Colour()));
    if (form->ShowModal() != mrOk)
        return;
    Our().Demographic().RenameWorkExposure(row, form->ExposureName(), qColorToBgr(form->Colour()));
    FillWorkExposures();
}

void TfHeaderDataEntry::RemoveWorkExposureClick()
{
    const int row = clbWorkExposures->currentRow();
    // Repeats the condition of the button, so the rule of keeping one exposure does not depend on
    // the button's state alone.
    if (row < 0 || clbWorkExposures->count() <= 1)
        return;
    // Deleting is asked of the record itself, whereas adding and renaming are asked of its header.
    Our().DeleteWorkExposure(row);
    FillWorkExposures();
}

// Adds the text unless SameText finds it in the list already; then the user is told and the list
// stays as it is. `kind` opens that message, as in "Set: A, has already been entered".
void TfHeaderDataEntry::AddListItem(QListWidget* list, const QString& text, const QString& kind)
{
    for (int i = 0; i < list->count(); ++i) {
        if (SameText(list->item(i)->text(), text)) {
            ShowMessageBox(kind + text + QStringLiteral(", has already been entered"), MB_OK);
            return;
        }
    }
    list->addItem(text);
    UpdateActions();
}

// Changes the selected item's text after asking for the new one. The change stays in the list
// control until saving, when StoreList notices the difference.
void TfHeaderDataEntry::RenameListItem(QListWidget* list, const QString& prompt, const QString& kind)
{
    const int row = list->currentRow();
    if (row < 0)
        return;
    QString text = list->item(row)->text();
    if (!InputQuery(QGuiApplication::applicationDisplayName(), prompt, text))
        return;
    for (int i = 0; i < list->count(); ++i) {
        // The item's own row is left out, so confirming the text unchanged is accepted. The
        // comparison is exact here, unlike the SameText used for adding.
        if (i != row && list->item(i)->text() == text) {
            ShowMessageBox(kind + text + QStringLiteral(", has already been entered"), MB_OK);
            return;
        }
    }
    list->item(row)->setText(text);
}

void TfHeaderDataEntry::AddOtherTreatment()
{
    QString text;
    // A cancelled question adds nothing; an accepted text meets the same duplicate check as the
    // menu's treatments.
    if (InputQuery(QGuiApplication::applicationDisplayName(), QStringLiteral("Treatment:"), text))
        AddListItem(clbTreatments, text, QStringLiteral("Treatment: "));
}

void TfHeaderDataEntry::AddDevSet()
{
    QString text;
    if (InputQuery(QGuiApplication::applicationDisplayName(), QStringLiteral("Development Set:"), text))
        AddListItem(clbDevSets, text, QStringLiteral("Set: "));
}

// Runs the analysis on the copy for the selected reading type and shows the resulting 95% limits.
// The type is switched in the copy's own settings, because the analysis takes its interpretation
// from there, and is put back before the limits are shown.
void TfHeaderDataEntry::CalculateConfidenceInterval()
{
    if (!FOurPatient)
        return;
    const auto type = KDFReadingType(std::max(0, cbReadingTypes->currentIndex()));
    // Declared outside the inner block, so its results can still be read after the guard has
    // restored the reading type.
    TCalculateTarvo2bScore analysis;
    {
        TInterpretation& settings = Our().Demographic().Interpretation();
        // Must be made before SetReadingType, or it would remember the borrowed type as the one to
        // restore.
        const TReadingTypeGuard restore(settings);
        settings.SetReadingType(type);
        const TSpirometryRecordReadOnly& copy = FOurPatient->Locked();
        analysis.Interpreter().setInterpretation(copy.Demographic().SolarInterpretation(), copy);
        TProcessMessageInPopup messages;
        analysis.Calculate(copy, &messages);
    }
    neLower95->clear();
    neLower95->SetFloatValue(double(analysis.XYAnalysis().Lower95SDNormalY()));
    neUpper95->clear();
    neUpper95->SetFloatValue(double(analysis.XYAnalysis().Upper95SDNormalY()));
}

// Takes a leased form for one editing cycle. ShowModal drops its pointer to the record before
// returning, so the form keeps none when the lease ends.
int EditHeaderData(TSpirometryRecordContainer& record)
{
    TFormLease<TfHeaderDataEntry> form;
    return form->ShowModal(record);
}
