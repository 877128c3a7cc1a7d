/*
 * Fills a TDemographic supplied by the caller with one fixed set of values, so tests that share it
 * start from the same header. Plain fields come first, then the lists, then the predicted values
 * and limits.
 */
#pragma once

#include "record/Demographic.h"

// A header with every field and list filled.
inline void Fill(TDemographic& h)
{
    h.SetID(QStringLiteral("AB12"));
    h.SetFirstName(QStringLiteral("Ann"));
    h.SetMiddleNames(QStringLiteral("Jo"));
    h.SetFamilyName(QStringLiteral("Lee"));
    h.SetDOB(25000);
    h.SetAge(40);
    h.SetSex(tsFemale);
    h.SetRace(orAsian);
    h.SetHeight(1.65f);
    h.SetMeterType(omOtherNonLinear);
    h.SetMeterName(QStringLiteral("Home made"));
    h.SetMeterSerialNumber(QStringLiteral("SN-1"));
    h.SetExposure(QStringLiteral("Flour dust"));
    h.SetWorkplace(QStringLiteral("Bakery"));
    h.SetInstruction(itNurse);
    h.SetHalfScale(tsNotSure);
    h.SetConfoundingFactors(cfPresent);
    h.SetPosGSReason(pgsChallenge);
    h.SetNegGSReason(ngsRelocated);
    h.SetInEPRDatabase(true);
    h.SetEPRRecordID(12);
    h.SetInInternetDatabase(true);
    h.SetInternetRecordID(345);
    h.SetInternetPatientID(678);
    h.SetPatientDetailsReadOnlyPatient(true);
    h.AddJob(QStringLiteral("Baker"));
    // Index 0 is the job added just above, so this has to follow AddJob.
    h.Jobs().setBoolObject(0, true);
    h.AddTreatment(QStringLiteral("Inhaler"));
    h.AddDevSet(QStringLiteral("Set A"));
    h.AddAgent(QStringLiteral("Flour"));
    h.AddSupplementalInfo(QStringLiteral("Smoker=No"));
    // Both the name and the value contain the equals sign that separates them in "Smoker=No", so a
    // split at the first one would give the wrong pair.
    h.SupplementalInformation().AddnameValuePair(QStringLiteral("a=b"), QStringLiteral("c=d"));
    h.CustomTimelines().Add(std::make_unique<TCustomTimelineContainer>(QStringLiteral("Pain"), 0, 10, 0xFF));
    h.setPredicteds(ortPEF, 450);
    h.setPredicteds(ortFEV1, 3.25f);
    h.setLowerLimits(ortFEV1, 1.5f);
    h.setUpperLimits(ortFEV1, 6.5f);
    h.Interpretation().SetDay(false);
}
