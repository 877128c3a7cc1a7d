/*
 * Adapts the inherited header editor, mostly in the constructor: labels and group titles are
 * rewritten through a table of text pairs, and choice lists get an extra entry for mixed values.
 * After that only two overrides differ from the base: a picked date of birth goes straight into
 * the record's demographic data without touching the age, and the confidence interval calculation
 * does nothing.
 */
#include "windows/entry/AllPatientHeaderDataEntry.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "record/AssessmentTexts.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/SpirometryRecord.h"
#include "windows/base/HelpPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace {

// The editor's labels and the texts this form gives them.
const std::pair<const char*, const char*> SetLabels[] = {{"First &Name", "Set First &Name"},
    {"Patient &ID", "Set Patient &ID"}, {"Date of Birth", "Set Date of Birth"},
    {"Middle Names", "Set Middle Names"}, {"Family Name", "Set Family Name"}, {"Age", "Set Age"},
    {"Height (m)", "Set Height (m)"}, {"Race", "Set Race"}, {"Sex", "Set Sex"},
    {"Treatments", "Set Treatments"}, {"Meter &Type", "Set Meter &Type"},
    {"&Meter Name (if Other)", "Set &Meter Name (if Other)"},
    {"Patient Instruction", "Set Patient Instruction"}, {"Confounding factors", "Set Confounding factors"},
    {"Level of Exposure", "Set Level of Exposure"}, {"Agents", "Set Agents"}, {"Workplace", "Set Workplace"},
    {"Work Exposures", "Set Work Exposures"}, {"Jobs", "Set Jobs"},
    {"Acceptable Range", "Set Acceptable Range"}, {"Predicted Value", "Set Predicted Value"},
    {"Positive Gold Standard", "Set Positive Gold Standard"},
    {"Negative Gold Standard", "SetNegative Gold Standard"}};

// Compares the whole text, including case and the & of the shortcut key, so a label changed in the
// base form must be changed in the table too. A text without an entry comes back as it was.
QString SetLabel(const QString& text)
{
    for (const auto& [from, to] : SetLabels)
        if (text == QLatin1String(from))
            return QString::fromLatin1(to);
    return text;
}

// The picker's first day stands for "no date".
const QDate NoDate(1899, 12, 30);

} // namespace

TfAllPatientHeaderDataEntry::TfAllPatientHeaderDataEntry(QWidget* parent)
    : TfHeaderDataEntry(parent)
{
    setWindowTitle(QStringLiteral("Set All Patient Data"));
    SetHelpUrl(HelpPages::ManyPatientDataEntry());
    // The base constructor has already run, so its labels exist by now; one created later would
    // keep its plain text.
    for (QLabel* label : findChildren<QLabel*>())
        label->setText(SetLabel(label->text()));
    for (QGroupBox* box : findChildren<QGroupBox*>())
        box->setTitle(SetLabel(box->title()));
    cbHalfScale->setText(QStringLiteral("Show all graphs at half normal scale"));

    // The extra entries go in at the end, so the indexes of the entries already in the lists do
    // not shift.
    cbMeterType->addItem(MeterTypeToString(omVarious));
    cbRace->addItem(RaceToString(orVarious));
    cbSex->addItem(QStringLiteral("Various"));
    cbConfound->addItem(ConfoundingFactorsToString(cfVarious));
    cbPosGS->addItem(PosGSReasonToString(pgsVarious));
    cbNegGS->addItem(NegGSReasonToString(ngsVarious));
    cbInstruction->addItem(QStringLiteral("Various"));
    cbExposures->addItem(QStringLiteral("Various"));
    // Set after the additions, so that the count includes the new entry and the open list shows it
    // without scrolling.
    for (QComboBox* box : {cbMeterType, cbRace, cbSex, cbConfound, cbInstruction, cbExposures})
        box->setMaxVisibleItems(box->count());
}

void TfAllPatientHeaderDataEntry::UpdateAgeFromDOB()
{
    if (!FOurPatient)
        return;
    const QDate picked = dtpDOB->date();
    // The "no date" day leaves the stored date of birth alone; it does not erase it.
    if (picked == NoDate)
        return;
    const TDateTime dob = QDateToDateTime(picked);
    TDemographic& header = FOurPatient->Editable().Demographic();
    // The floor drops a time of day from the stored date: 36526.75 becomes 36526, which equals the
    // same day picked again, so nothing is written.
    if (dob > Now() || std::floor(header.DOB()) == dob)
        return;
    header.SetDOB(dob);
}

// Empty, so a call through the base class leaves the record and the controls as they are.
void TfAllPatientHeaderDataEntry::CalculateConfidenceInterval()
{ }
