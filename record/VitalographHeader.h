#pragma once

#include "foundation/core/TObject.h"

#include <QString>

#include <cstdint>

// What a record converted from a Vitalograph meter file carried beyond the
// demographic header. Kept in memory only: no record file holds it.
class TReadOnlyVitalographHeader : public TObject
{
public:
    QString ConvertedFromFilename() const { return FConvertedFromFilename; }
    QString Exposure() const { return FExposure; }
    QString Comments() const { return FComments; }
    QString Physician() const { return FPhysician; }
    float Weight() const { return FWeight; }
    int32_t Race() const { return FRace; }
    bool Smoker() const { return FSmoker; }
    int32_t FagsPerDay() const { return FFagsPerDay; }
    int32_t SmokingYears() const { return FSmokingYears; }
    int32_t NonSmokingYears() const { return FNonSmokingYears; }

protected:
    QString FConvertedFromFilename;
    QString FExposure;
    QString FComments;
    QString FPhysician;
    float FWeight = 0;
    int32_t FRace = 0;
    bool FSmoker = false;
    int32_t FFagsPerDay = 0;
    int32_t FSmokingYears = 0;
    int32_t FNonSmokingYears = 0;
};

// The setters; nothing is notified.
class TVitalographHeader : public TReadOnlyVitalographHeader
{
public:
    void SetConvertedFromFilename(const QString& v) { FConvertedFromFilename = v; }
    void SetExposure(const QString& v) { FExposure = v; }
    void SetComments(const QString& v) { FComments = v; }
    void SetPhysician(const QString& v) { FPhysician = v; }
    void SetWeight(float v) { FWeight = v; }
    void SetRace(int32_t v) { FRace = v; }
    void SetSmoker(bool v) { FSmoker = v; }
    void SetFagsPerDay(int32_t v) { FFagsPerDay = v; }
    void SetSmokingYears(int32_t v) { FSmokingYears = v; }
    void SetNonSmokingYears(int32_t v) { FNonSmokingYears = v; }

    // Takes all ten values of another header.
    void Copy(const TReadOnlyVitalographHeader& other) { TReadOnlyVitalographHeader::operator=(other); }
};
