/*
 * Ties an open record to a request received from the EPR, reusing the base class's dialog.
 * ShowModal refuses a record already in the EPR, then lends the record to the other methods
 * through FExistingPatient while the base dialog runs. ShowRecordData fills the form's gaps from
 * FData, and ListWarnings sets the record's facts against that same request.
 */
#include "windows/epr/SaveAsNewEPRRecord.h"

#include "epr/EprExceptions.h"
#include "epr/EprRequestWarnings.h"
#include "epr/NewRecordData.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// A date of birth of 1 January 3000 stands for none.
bool HasDOB(TDateTime dob)
{
    // Zero and negative values count as no date too.
    return dob > 0 && dob != EncodeDate(3000, 1, 1);
}

bool ListHolds(const QListWidget& list, const QString& text)
{
    // MatchFixedString alone ignores case; with the second flag "Day" and "day" are different
    // entries.
    return !list.findItems(text, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty();
}

} // namespace

TfSaveAsNewEPRRecord::TfSaveAsNewEPRRecord(QWidget* parent)
    : TfNewEPRRecord(parent)
{
    // No start date is asked for, as ListWarnings takes it from the record's own timeline.
    setWindowTitle(QStringLiteral("Save into EPR"));
    lblStartDate->hide();
    dtpStartDate->hide();
}

int TfSaveAsNewEPRRecord::ShowModal(TSpirometryRecordContainer& record)
{
    if (record.Locked().Demographic().InEPRDatabase())
        throw EEPR(QStringLiteral("This peak flow record is already in the EPR"));
    FExistingPatient = &record.Locked();
    // Holds a reference to the member pointer itself, so it is reset on return and on an exception
    // alike and never outlives the caller's record.
    const struct TForget
    {
        const TSpirometryRecordReadOnly*& patient;
        ~TForget() { patient = nullptr; }
    } forget{FExistingPatient};
    return TfNewEPRRecord::ShowModal(record);
}

void TfSaveAsNewEPRRecord::ShowRecordData()
{
    ReadRecordToForm();
    TDemographic& copy = FOurPatient->Editable().Demographic();
    copy.SetEPRRecordID(FData->RecordID);
    // The record's own values decide, not those an earlier request filled in.
    const TDemographicReadOnly& own =
        FExistingPatient ? FExistingPatient->Demographic() : FOurPatient->Locked().Demographic();
    // Names are replaced only as a whole: a record with just a family name keeps its empty first
    // name, so two sources never mix.
    if (own.FirstName().isEmpty() && own.FamilyName().isEmpty()) {
        edtFirstName->setText(FData->FirstName1);
        edtMiddleNames->clear();
        edtFamilyName->setText(FData->Surname1);
    }
    if (own.ID().isEmpty())
        PatientID->setText(FData->PID);
    if (!HasDOB(own.DOB()))
        ShowDOB();
    if (own.Race() == orUnknown)
        ShowRace();
    if (own.Height() == 0)
        ShowHeight();
    if (own.Sex() == tsUnknown)
        ShowSex();
    if (own.MeterType() == omUnknown)
        ShowMeter();
    if (own.Workplace().isEmpty())
        edtWorkplace->setText(FData->Workplace);
    if (own.Exposure().isEmpty())
        ShowExposure();
    if (own.Jobs().Count() == 0)
        ShowJobs();
    if (own.Agents().Count() == 0)
        ShowAgents();
    if (own.Treatments().Count() == 0) {
        clbTreatments->clear();
        for (int i = 0; i < FData->Treatments.Count(); ++i)
            clbTreatments->addItem(FData->Treatments[i]);
    }
    // Sets are merged, not replaced: A and B in the list with B and C in the request give A, B, C.
    for (int i = 0; i < FData->Sets.Count(); ++i) {
        if (!ListHolds(*clbDevSets, FData->Sets[i]))
            clbDevSets->addItem(FData->Sets[i]);
    }
}

void TfSaveAsNewEPRRecord::ListWarnings()
{
    // Names and ID come from the form, so the user's edits count; the rest comes from the record,
    // so values filled in from the EPR do not pass as its own.
    TEprRecordFacts facts;
    facts.FirstName = edtFirstName->text();
    facts.FamilyName = edtFamilyName->text();
    facts.PatientID = PatientID->text();
    if (FExistingPatient) {
        const TDemographicReadOnly& own = FExistingPatient->Demographic();
        facts.ReadingsStart = FExistingPatient->Timeline().StartDate();
        facts.Meter = own.MeterType();
        facts.Sex = own.Sex();
        facts.Race = own.Race();
        facts.DOB = own.DOB();
        facts.Height = own.Height();
        facts.HasTreatments = own.Treatments().Count() > 0;
        facts.HasJobs = own.Jobs().Count() > 0;
        facts.HasAgents = own.Agents().Count() > 0;
        facts.Workplace = own.Workplace();
        facts.Exposure = own.Exposure();
    }
    ShowWarnings(SaveIntoEprWarnings(*FData, facts));
}
