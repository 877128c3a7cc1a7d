// Predicted values from the reference equations: ARTP/BTS 1994 for PEF, FEV1
// and FVC, Knudson 1983 for FEV3 and the mid-expiratory flows.

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "record/Demographic.h"

#include <cmath>

namespace {

// The Knudson equations hold for these heights (metres) and ages only. The
// stored height is compared as it is held, so a typed 1.4732 lies just below
// the men's lower bound.
constexpr double KnudsonMaleMinHeight = 1.4732;
constexpr double KnudsonMaleMaxHeight = 2.032;
constexpr int KnudsonMaleMinAge = 18;
constexpr int KnudsonMaleMaxAge = 85;
constexpr double KnudsonFemaleMinHeight = 1.4224;
constexpr double KnudsonFemaleMaxHeight = 1.8288;
constexpr int KnudsonFemaleMinAge = 18;
constexpr int KnudsonFemaleMaxAge = 88;

// The coefficients of one Knudson value: c0 + cH * H(cm) + cA * A + cA2 * A^2.
struct TKnudsonTerms
{
    Extended c0;
    Extended cH;
    Extended cA;
    Extended cA2 = 0;
};

// One Knudson value in its age bands: men under 25 and from 25; women under
// 20, from 20 and from 70.
struct TKnudsonEquation
{
    TKnudsonTerms maleYoung;
    TKnudsonTerms maleAdult;
    TKnudsonTerms femaleYoung;
    TKnudsonTerms femaleAdult;
    TKnudsonTerms femaleElderly;
};

constexpr TKnudsonEquation KnudsonFEV1 = {{-6.1181, 0.0519, 0.0636}, {-6.5147, 0.0665, -0.0292},
    {-3.7622, 0.0351, 0.0694}, {-1.8210, 0.0332, -0.0190}, {2.6539, 0.0143, -0.0397}};
constexpr TKnudsonEquation KnudsonFEV3 = {{-5.531, 0.052, 0.066}, {-5.245, 0.063, -0.031},
    {-3.417, 0.033, 0.086}, {-1.633, 0.035, -0.023}, {-1.633, 0.035, -0.023}};
constexpr TKnudsonEquation KnudsonFEF50 = {{-6.3851, 0.0543, 0.1150}, {-5.5409, 0.0684, -0.0366},
    {-2.3040, 0.0288, 0.1111}, {-0.4371, 0.0320, -0.0240}, {6.2402, 0.0118, -0.0755}};
constexpr TKnudsonEquation KnudsonFEF75 = {{-4.2421, 0.0397, -0.0057}, {-2.4827, 0.0310, -0.0230},
    {-4.4009, 0.0243, 0.2923, -0.0075}, {-0.1822, 0.0174, -0.0254}, {1.8894, 0, -0.0172}};
constexpr TKnudsonEquation KnudsonFEF2575 = {{-6.1990, 0.0539, 0.0749}, {-4.5175, 0.0579, -0.0363},
    {-2.8007, 0.0279, 0.1275}, {-0.4057, 0.0300, -0.0309}, {6.3706, 0, -0.0615}};

float Evaluate(const TKnudsonTerms& t, float heightMetres, int age)
{
    const Extended h = Extended(heightMetres) * 100;
    const Extended a = age;
    return static_cast<float>(t.c0 + t.cH * h + t.cA * a + t.cA2 * a * a);
}

// The value in litres (or litres per second), 0 outside the equations' range.
float Knudson(const TKnudsonEquation& e, TSex sex, float height, int age)
{
    if (sex == tsMale) {
        if (height < KnudsonMaleMinHeight || height > KnudsonMaleMaxHeight || age < KnudsonMaleMinAge
            || age > KnudsonMaleMaxAge)
            return 0;
        return Evaluate(age < 25 ? e.maleYoung : e.maleAdult, height, age);
    }
    if (height < KnudsonFemaleMinHeight || height > KnudsonFemaleMaxHeight || age < KnudsonFemaleMinAge
        || age > KnudsonFemaleMaxAge)
        return 0;
    if (age < 20)
        return Evaluate(e.femaleYoung, height, age);
    return Evaluate(age < 70 ? e.femaleAdult : e.femaleElderly, height, age);
}

// A flow in litres per second, held as a Single, in litres per minute.
float PerMinute(float perSecond)
{
    return static_cast<float>(Extended(perSecond) * 60);
}

// The ARTP/BTS 1994 equations (height in metres), each held as a Single
// before the race factor.
float PEFARTPBTS1994(bool male, Extended h, Extended a)
{
    return PerMinute(
        static_cast<float>(male ? 6.14L * h - 0.043L * a + 0.15L : 5.50L * h - 0.030L * a - 1.11L));
}

float FEV1ARTPBTS1994(bool male, Extended h, Extended a)
{
    return static_cast<float>(male ? 4.30L * h - 0.029L * a - 2.49L : 3.95L * h - 0.025L * a - 2.60L);
}

float FVCARTPBTS1994(bool male, Extended h, Extended a)
{
    return static_cast<float>(male ? 5.76L * h - 0.026L * a - 4.34L : 4.43L * h - 0.026L * a - 2.89L);
}

bool HasPredictedInputs(const TDemographicReadOnly& header)
{
    return header.Age() != 0 && header.Height() != 0 && (header.Sex() == tsMale || header.Sex() == tsFemale);
}

} // namespace

bool PredictableHeight(float height)
{
    if (!std::isfinite(height))
        return false;
    // Where the height alone nears the end of a Single's range, no age moves
    // a value by as much as one step of an Extended; the Knudson equations
    // hold for heights of about 2 m only.
    for (const bool male : {true, false}) {
        if (!std::isfinite(PEFARTPBTS1994(male, height, 0))
            || !std::isfinite(FEV1ARTPBTS1994(male, height, 0))
            || !std::isfinite(FVCARTPBTS1994(male, height, 0)))
            return false;
    }
    return true;
}

bool TDemographicReadOnly::checkPredictedData() const
{
    return HasPredictedInputs(*this) && PredictableHeight(Height());
}

void TDemographicReadOnly::echeckPredictedData() const
{
    if (!HasPredictedInputs(*this))
        throw Exception(
            QStringLiteral("The Age, Sex and Height are required to calculate predicted values."));
    if (!PredictableHeight(Height()))
        throw Exception(QStringLiteral("The Height is too large to calculate predicted values."));
}

float TDemographicReadOnly::raceAdjust(float pred) const
{
    if (Race() == orUnknown || Race() == orWhite)
        return pred;
    return static_cast<float>(Extended(pred) * 0.9L);
}

float TDemographicReadOnly::calculatePredictedPEFARTPBTS1994() const
{
    echeckPredictedData();
    return PEFARTPBTS1994(Sex() == tsMale, Height(), Age());
}

float TDemographicReadOnly::calculatePredictedFEV1ARTPBTS1994() const
{
    echeckPredictedData();
    return raceAdjust(FEV1ARTPBTS1994(Sex() == tsMale, Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFVCARTPBTS1994() const
{
    echeckPredictedData();
    return raceAdjust(FVCARTPBTS1994(Sex() == tsMale, Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFEV1Knudson1983() const
{
    echeckPredictedData();
    return raceAdjust(Knudson(KnudsonFEV1, Sex(), Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFEV3Knudson1983() const
{
    echeckPredictedData();
    return raceAdjust(Knudson(KnudsonFEV3, Sex(), Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFEF50Knudson1983() const
{
    echeckPredictedData();
    return PerMinute(Knudson(KnudsonFEF50, Sex(), Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFEF75Knudson1983() const
{
    echeckPredictedData();
    return PerMinute(Knudson(KnudsonFEF75, Sex(), Height(), Age()));
}

float TDemographicReadOnly::calculatePredictedFEF2575Knudson1983() const
{
    echeckPredictedData();
    return PerMinute(Knudson(KnudsonFEF2575, Sex(), Height(), Age()));
}

void TDemographic::CalculatePredicteds()
{
    echeckPredictedData();
    setPredicteds(ortPEF, calculatePredictedPEFARTPBTS1994());
    setPredicteds(ortFEV1, calculatePredictedFEV1ARTPBTS1994());
    setPredicteds(ortFVC, calculatePredictedFVCARTPBTS1994());
    setPredicteds(ortFEV3, calculatePredictedFEV3Knudson1983());
    setPredicteds(ortFEF50, calculatePredictedFEF50Knudson1983());
    setPredicteds(ortFEF75, calculatePredictedFEF75Knudson1983());
    setPredicteds(ortFEF2575, calculatePredictedFEF2575Knudson1983());
}
