#pragma once

#include "analysis/Complexes.h"
#include "analysis/Periods.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"
#include "foundation/core/XYAnalysis.h"
#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class EQualityNotCalculated : public Exception
{
public:
    using Exception::Exception;
};

// The timepoint grade of one working shift.
class TTimepointQuality : public TObject
{
public:
    bool Quality() const { return FQuality; }
    const QString& QualityStatement() const { return FQualityStatement; }
    // The result text, or why there is none.
    const QString& Statement() const { return FStatement; }

private:
    friend class TTarvoQuality;
    bool FQuality = false;
    QString FQualityStatement;
    QString FStatement;
};

// The area-between-curves grade of one working shift.
class TABCQuality : public TObject
{
public:
    bool Quality() const { return FQuality; }
    const QString& QualityStatement() const { return FQualityStatement; }

private:
    friend class TTarvoQuality;
    bool FQuality = false;
    QString FQualityStatement;
};

// Shifts graded for the ABC score and the timepoint analysis, in this order.
enum TQualityShift { qsDay, qsAfternoon, qsNight, qsWork };
constexpr int QualityShiftCount = 4;

// What the grades read of a finished analysis; the analysis gathers it.
struct TQualityInput
{
    // The analysed days; every day's start and end date-times.
    const TPseudoDayListReadOnly* days = nullptr;
    // PEF readings counted on each analysed day.
    std::vector<int> readingsPerDay;
    // The periods and complexes, whose quality flags the grading sets.
    TPeriodList* periods = nullptr;
    TComplexList* complexes = nullptr;
    // All non-zero readings against time.
    const TXYAnalysisReadOnly* readings = nullptr;
    KDFReadingType readingType = ortPEF;
    // Shares of the ones and tens digits 0 .. 9.
    std::array<Extended, 10> ones{};
    std::array<Extended, 10> tens{};
    // Total length in days of the shift's periods, per graded shift, and of
    // the rest periods; mean number of readings per day with readings.
    std::array<Extended, QualityShiftCount> shiftDays{};
    Extended restDays = 0;
    Extended meanReadingsPerDay = 0;
    // Per graded shift: compared bins, drops and the result of the timepoint
    // test of the shift's working curve, and its modal waking hour.
    struct TTimepoint
    {
        int comparedBins = 0;
        int drops = 0;
        T3S result = tsNotSure;
        int modalWakingHour = 0;
    };
    std::array<TTimepoint, QualityShiftCount> timepoint{};
    int restModalWakingHour = 0;
};

// The quality grades of one analysis.
class TTarvoQuality : public TObject
{
public:
    TTarvoQuality();

    // Grades the analysis and sets the period and complex quality flags.
    void CheckQuality(const TQualityInput& input);

    // Every getter but Slope raises EQualityNotCalculated before CheckQuality.
    const QString& Tarvo2QualityStatement() const;
    const QString& SlopeStatement() const;
    Extended Slope() const { return FSlope; }
    const QString& NumPrefStatement() const;
    bool Tarvo2Quality() const;
    bool Rounding50() const;
    bool Rounding25() const;
    bool Fabrication() const;
    const QStringList& ThreeReadingDates() const;
    const std::vector<int>& ThreeReadingIndices() const;
    const QStringList& InvalidPeriod() const;
    const QStringList& InvalidComplex() const;
    const TABCQuality& ABC(TQualityShift shift) const;
    const TTimepointQuality& Timepoint(TQualityShift shift) const;
    const TABCQuality& ABCDay() const { return ABC(qsDay); }
    const TABCQuality& ABCAfternoon() const { return ABC(qsAfternoon); }
    const TABCQuality& ABCNight() const { return ABC(qsNight); }
    const TABCQuality& ABCWork() const { return ABC(qsWork); }
    const TTimepointQuality& TimepointDay() const { return Timepoint(qsDay); }
    const TTimepointQuality& TimepointAfternoon() const { return Timepoint(qsAfternoon); }
    const TTimepointQuality& TimepointNight() const { return Timepoint(qsNight); }
    const TTimepointQuality& TimepointWork() const { return Timepoint(qsWork); }

private:
    void RequireCalculated() const;
    bool CheckReadingsPerDay(const TQualityInput& input);
    void CheckPeriods(const TQualityInput& input);
    bool CheckComplexes(const TQualityInput& input);
    void AppendReason(const QString& reason);
    void GradeABC(const TQualityInput& input, TQualityShift shift);
    void GradeTimepoint(const TQualityInput& input, TQualityShift shift);

    bool FTarvo2Quality = false;
    std::array<TABCQuality, QualityShiftCount> FABC;
    std::array<TTimepointQuality, QualityShiftCount> FTimepoint;
    Extended FSlope = 0;
    bool FFabrication = false;
    bool FRounding50 = false;
    bool FRounding25 = false;
    bool FQualityCalculated = false;
    std::vector<int> FThreeReadingIndices;
    QStringList FThreeReadingStrings;
    QStringList FInvalidPeriodStrings;
    QStringList FInvalidComplexStrings;
    QString FTarvo2QualityStatement;
    QString FSlopeStatement;
    QString FNumPrefStatement;
};

// The shift whose curves and grades the reports show: each of day,
// afternoon and night scores 3 (timepoint and ABC both positive and of
// quality), 2 (ABC only), 1 (timepoint only) or 0, plus its share of the
// working readings; the largest wins, day before afternoon before night.
// With no working readings the day shift.
struct TShiftReportScore
{
    bool timepointPositive = false; // tsYes with timepoint quality
    bool abcPositive = false; // ABC-positive areas with ABC quality
    int readings = 0;
};

TarvoShiftType ChooseWorkShiftToReport(int workReadings, const std::array<TShiftReportScore, 3>& shifts);
