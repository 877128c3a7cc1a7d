#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IProcessUserMessageNestable;
class PlatformStringList;
class TSpirometryRecordContainer;

// Turns the pair of CSV files that the Mini Wright Digital meter's own
// software exports into one new record per patient the user chooses.
//
//   Demographic.csv  a header line, then per patient: ID, family name, first
//                    name, date of birth "dd/mm/yyyy", sex ("1" female, "0"
//                    male, anything else unknown), height in centimetres
//   Sessions.csv     a header line, then per reading: patient ID, date
//                    "dd/mm/yyyy", time "hh:mm", FEV1 in litres and PEF in
//                    L/min, both with a point (or the user's own decimal
//                    separator) before the decimals
//
// Both files are UTF-8 when valid, otherwise Windows-1252. One converter
// serves one conversion.
class TfMiniWrightDigital
{
public:
    // The caption of the choice of patients.
    static const QString Caption;

    TfMiniWrightDigital();
    ~TfMiniWrightDigital();
    TfMiniWrightDigital(const TfMiniWrightDigital&) = delete;
    TfMiniWrightDigital& operator=(const TfMiniWrightDigital&) = delete;

    // Reads every patient of demographic, lets the user choose among them
    // (all ticked), then adds the readings of sessions to the chosen ones and
    // hands them to ObjectRecipient, from the last patient of demographic to
    // the first: the record's description with the record, which the
    // recipient's holder owns from then on. The records are marked modified.
    //
    // Problems of a line go on to the next one: a reading for an ID that
    // demographic lacks is reported to messageprocessor ("Reading found for
    // unknown patient with ID: " and the ID), one that does not read to the
    // patient's own child processor ("Invalid reading found: " and the line;
    // one child per chosen patient, made in the order of the hand-over).
    // A reading of an ID that two patients share goes to the first of them.
    // Cancel reports "Cancelled by user" with the status "error" and hands
    // over nothing. An error that stops the conversion (a file that cannot be
    // read) is reported as "Unexpected Error: " and its message with the
    // status "error", then raised again; the records not handed over are freed.
    void Convert(const QString& demographic, const QString& sessions, PlatformStringList& ObjectRecipient,
        IProcessUserMessageNestable* messageprocessor);

    // The names of every patient read, then of the chosen ones.
    const QStringList& PatientNames() const { return FPatientNames; }

private:
    struct TRecordInHand;

    void ReadDemographics(const QString& fileName);
    void ReadSessions(const QString& fileName, IProcessUserMessageNestable* messageprocessor);
    void HandOver(PlatformStringList& ObjectRecipient);

    // Every record read from the demographics file, in its order, with the
    // child processor of a chosen one.
    std::vector<TRecordInHand> frecords;
    QStringList FPatientNames;
};
