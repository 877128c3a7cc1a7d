#pragma once

#include "entry/DatabaseConverter.h"

// Turns a Spida 5 database into one new record per patient the user chooses
// ("Spida 5 database conversion"). Tables read:
//
//   PATIENT_DETAILS  id, first_name, last_name, dob, medication, height (cm),
//                    sex, weight (1/100 kg), race, smoker, occupation
//   EXAM_RESULTS     one examination: ID (the patient), DATE, TEST1..TEST30
//                    (the INDEX of each of its tests)
//   TEST_RESULTS     one blow: INDEX, the values in hundredths (litres and
//                    L/s), FVL_COUNT pairs of the flow-volume curve in FVL and
//                    VTL_COUNT pairs of the volume-time curve in VTL
//
// A patient is "last_name, first_name, dob" (dob "dd/mm/yyyy"): patients
// that agree on all three become one record. A curve point whose second
// number is negative is dropped, and the patient is told once that some
// graphs miss points.
class TdmSpida5 : public TDatabaseConverter
{
public:
    static const QString Caption;

    // As TdmNIOSH::Convert. A failure to read the patients' details is first
    // reported as "Could not read demographic information from this Spida 5
    // database file: " and the message.
    void Convert(const QString& filename, IProcessUserMessageNestable* messageprocessor,
        PlatformStringList& ObjectRecipient);
    void Convert(const IJetDatabase& database, IProcessUserMessageNestable* messageprocessor,
        PlatformStringList& ObjectRecipient);

protected:
    QStringList ReadPatientNames(const IJetDatabase& database) override;
    void Build(const IJetDatabase& database) override;
    void Finish(TChosenPatient& patient) override;

private:
    void ReadDemographics(const IJetDatabase& database);
    void ReadReadings(const IJetDatabase& database);

    IProcessUserMessageNestable* FMessages = nullptr;
};

// The patient name of a row of PATIENT_DETAILS.
QString Spida5PatientName(const TJetTable& patients, int row);
