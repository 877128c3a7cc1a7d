#pragma once

#include "entry/DatabaseConverter.h"

// Turns an EasyOne database into one new record per patient the user
// chooses ("EasyOne database conversion"). Tables read:
//
//   TestDescr  one test: Name (the patient), BirthDate, Height (cm), Weight,
//              Gender, Smoker, Ethnic (first row of the name), Date,
//              PatientID (the day's wake, start and end of work as "hhnn"
//              in characters 1-4, 5-8 and 9-12, "____" when not given),
//              AutoQCOn, SerNr, RecNum
//   Trial      one blow of a test (SerNr, RecNum; PrePost 0 only): Date,
//              the values, stored negative (L/s and litres), Accept, and
//              the flow-volume and volume-time curves (16-bit samples)
//   PrePost    QCGrade 3 or 11 marks the test's time as going to bed
//
// Each test of a patient is one reading, with a blow per Trial row.
class TdmNIOSH : public TDatabaseConverter
{
public:
    static const QString Caption;

    // Opens the file read-only and converts it; the records go to
    // ObjectRecipient as the description with the record, which the
    // recipient's holder owns from then on. A file that is not a database,
    // a missing table or a value that does not read raises, every record
    // built so far freed.
    void Convert(const QString& filename, IProcessUserMessageNestable* messageprocessor,
        PlatformStringList& ObjectRecipient);
    void Convert(const IJetDatabase& database, IProcessUserMessageNestable* messageprocessor,
        PlatformStringList& ObjectRecipient);

protected:
    QStringList ReadPatientNames(const IJetDatabase& database) override;
    void Build(const IJetDatabase& database) override;

private:
    void ReadDemographics(const TJetTable& tests);
    void ReadEvents(const TJetTable& tests);
    void ReadBedEvents(const TJetTable& tests, const TJetTable& prePost);
    void ReadReadings(const TJetTable& tests, const TJetTable& trials);
};
