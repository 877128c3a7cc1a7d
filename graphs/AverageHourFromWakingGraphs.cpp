/*
 * Plots rest-day and work-day PEF against two-hour steps since waking. The virtual LoadData points
 * FRest, FShift and FAreas at results held by the analysis; each derived loader calls a parent
 * loader first and then sets what differs. Measure reloads, works out how many steps the axis
 * needs and hands the gathered curves to the layout. Draw reads the same fields without loading,
 * so Measure has to come first, and the analysis must outlive both calls because the pointers own
 * nothing.
 */
#include "graphs/AverageHourFromWakingGraphs.h"

#include "analysis/AveragePefByHourFromWaking.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"

#include <algorithm>

namespace {

// The table rows are the step label, the numbers of readings and the area. DrawTable spells out
// the same three rows in its pixel offsets, so a new row means changing both.
constexpr int32_t TableLines = 3;
constexpr Extended MinutesPerStep = 120;
// Below this many steps the graph still shows ten categories.
constexpr int32_t LeastHoursUsed = 9;

// The rest and work lists can differ in length and can be shorter than the axis, so a step past
// the end counts as 0 readings instead of being fetched.
int32_t Count(const TExtendedMaxMinMeanTotalSDListReadOnly& steps, int i)
{
    return i < steps.Count() ? steps.getByIndex(i)->Count() : 0;
}

bool AnyPlotted(const TAveragePefByHourFromWakingReadOnly& curve, int32_t minimum)
{
    const TExtendedMaxMinMeanTotalSDListReadOnly& steps = curve.Averages();
    for (int i = 0; i < steps.Count(); ++i) {
        const TExtendedMaxMinMeanTotalSDReadOnly& step = *steps.getByIndex(i);
        // Enough readings alone do not count: a step whose mean is 0 is passed over.
        if (step.Count() >= minimum && step.Mean() > 0)
            return true;
    }
    return false;
}

} // namespace

// --- Common ground -----------------------------------------------------------

void TGraphAverageHourFromWaking::LoadData()
{
    // FShift and FAreas are left as they were. A derived loader has to set FShift, because
    // AnyWorkData, Curves and DrawTable dereference it without a check; FAreas may stay null.
    FRest = &Analysis().AverageHourFromWake().Rest();
    FRestColour = QColor(0, 0, 255);
    FShiftColour = QColor(255, 0, 0);
    FTimepointValid = false;
}

bool TGraphAverageHourFromWaking::AnyWorkData()
{
    // Loading here lets a caller ask before Measure has run.
    LoadData();
    return AnyPlotted(*FShift, FMinReadingsForAverage);
}

bool TGraphAverageHourFromWaking::AnyRestData()
{
    LoadData();
    return AnyPlotted(*FRest, FMinReadingsForAverage);
}

THourlyCurves TGraphAverageHourFromWaking::Curves() const
{
    // The position in each vector is the step number, and rest and work keep their own lengths.
    // The steps are pointers into the analysis results, not copies.
    THourlyCurves curves;
    const auto fill = [](const TAveragePefByHourFromWakingReadOnly& curve, auto& steps, auto& customs) {
        const TExtendedMaxMinMeanTotalSDListReadOnly& averages = curve.Averages();
        for (int i = 0; i < averages.Count(); ++i)
            steps.push_back(averages.getByIndex(i));
        const TExtendedMaxMinMeanTotalSDListOfLists& lists = curve.Customs();
        for (int i = 0; i < lists.Count(); ++i)
            customs.push_back(lists.getByIndex(i)->Locked());
    };
    fill(*FRest, curves.Rest, curves.RestCustoms);
    fill(*FShift, curves.Work, curves.WorkCustoms);
    const TT3SListReadOnly& drops = FShift->SignificantDrops();
    for (int i = 0; i < drops.Count(); ++i)
        curves.Drops.push_back(drops.getT3S(i));
    // The first flags repeat the significant drops; the second flags and their required drops come
    // from separate lists.
    curves.FirstFlags = curves.Drops;
    curves.Drop = FShift->Drop();
    const TT3SListReadOnly& second = FShift->SignificantDropsTimepointv2();
    for (int i = 0; i < second.Count(); ++i)
        curves.SecondFlags.push_back(second.getT3S(i));
    const TExtendedListReadOnly& required = FShift->RequiredDropsTimepointv2();
    for (int i = 0; i < required.Count(); ++i)
        curves.RequiredDrops.push_back(required.getExtended(i));
    return curves;
}

void TGraphAverageHourFromWaking::Measure()
{
    THourlyGraph::Measure();
    LoadData();
    const THourlyCurves curves = Curves();
    // FHourCount ends as the highest plotted step of either curve, not as a count: rest plotted up
    // to step 7 and work up to step 11 give 11. Unplotted steps at the end do not lengthen the
    // axis.
    FHourCount = 0;
    for (const auto* series : {&curves.Rest, &curves.Work})
        for (size_t i = 0; i < series->size(); ++i)
            if (Plotted((*series)[i]))
                FHourCount = std::max(FHourCount, CheckedInt32(static_cast<int64_t>(i)));
    // FHoursUsed is the index of the last category, hence the extra one in FNumCategories. A last
    // plotted step of 4 gives 9 and ten categories; a last step of 12 gives 12 and thirteen.
    FHoursUsed = FHourCount > LeastHoursUsed - 1 ? FHourCount : LeastHoursUsed;
    FNumCategories = CheckedAdd(FHoursUsed, 1);
    MeasureHourly(curves, QStringLiteral("00-00"), 6);
}

void TGraphAverageHourFromWaking::Draw()
{
    const THourlyCurves curves = Curves();
    DrawGraphTitle(0, FTitle);
    {
        TCanvasSettingsGuard guard(Canvas());
        DrawShiftRanges();
    }
    DrawValueAxisWithLimits();
    DrawTable();
    {
        TCanvasSettingsGuard guard(Canvas());
        // Shaded before the data, so that the curves are painted over the period and not hidden by
        // it.
        DrawShiftPeriod();
    }
    // The last argument grows with the font: a height of 30 gives 2, a height of 7 gives 0.
    DrawData(curves, CheckedInt32(Round(FFontHeight / 15.0L)));
    DrawWatermark();
}

void TGraphAverageHourFromWaking::DrawTable()
{
    TGraphCanvas& canvas = Canvas();
    const KDFReadingType type = ReadingType();
    const TDemographicReadOnly& header = PatientRecord().Demographic();
    {
        TCanvasSettingsGuard guard(canvas);
        canvas.SetBrush(Qt::NoBrush);
        const int32_t h = FFontHeight;
        // With PlotBottom() 400 and h 20, a is 401, the rows start at 402, 422 and 442, and the
        // table ends at 463.
        const int32_t a = CheckedAdd(PlotBottom(), 1);
        const int32_t tableBottom = a + 3 * h + 2;
        for (int32_t s = 0; s <= FHoursUsed; ++s) {
            const int32_t x0 = CategoryLeft(s);
            // A cell draws just its left and bottom edges; the next cell supplies the right one,
            // and the line after the loop closes the last.
            canvas.MoveTo(x0, a);
            canvas.LineTo(x0, tableBottom);
            canvas.LineTo(x0 + FCategoryWidth + 1, tableBottom);

            // Step 3 reads 06-08 and step 12 reads 24-26: these are hours since waking, so they
            // run past 24 without wrapping.
            const QString label = Format(QStringLiteral("%.2d"), {2 * s}) + QStringLiteral("-")
                + Format(QStringLiteral("%.2d"), {2 * s + 2});
            const int32_t x = CentredX(label, x0, CategoryRight(s));
            canvas.SetFontColour(Qt::black);
            canvas.TextOut(x, a + 1, label);

            const QString work = IntToStr(Count(FShift->Averages(), s));
            const QString rest = IntToStr(Count(FRest->Averages(), s));
            canvas.SetFontColour(FShiftColour);
            canvas.TextOut(x, a + h + 1, work);
            canvas.SetFontColour(FRestColour);
            // Right-aligned to the label, while the work count is left-aligned to it: a label at
            // 100, 50 wide, puts a rest count 16 wide at 134.
            canvas.TextOut(x + canvas.TextWidth(label) - canvas.TextWidth(rest), a + h + 1, rest);
            // The areas may be absent, their list may be shorter than the axis, and a step may
            // have no area; in each case the cell stays blank.
            if (FAreas && s < FAreas->Count() && FAreas->getAnyArea(s)) {
                canvas.SetFontColour(Qt::black);
                canvas.TextOut(x, a + 2 * h + 1, header.FormatForReadingTypes(type, FAreas->getArea(s)));
            }
        }
        // Runs from the top of the plot through the table: since a is PlotBottom() + 1, the end
        // point is the same pixel row as tableBottom.
        canvas.MoveTo(LastCategoryRight(), PlotTop());
        canvas.LineTo(LastCategoryRight(), PlotBottom() + 3 * h + 3);
    }
    // Without areas the score is still printed, as 0.
    const float abc = FAreas ? FAreas->TotalAreaPerHour() : 0;
    DrawBoxesAndLegend(TableLines,
        QStringLiteral("ABC Score: ") + header.FormatForReadingTypes(type, abc) + QStringLiteral(" ")
            + ReadingTypeUnits(type) + QStringLiteral("/hour"),
        QStringLiteral("Hours From Waking, Number of Readings And Areas ("));
}

int32_t TGraphAverageHourFromWaking::MinutesX(int32_t Minutes) const
{
    // With PlotLeft() 100 and categories 40 wide, 90 minutes gives 100 + 90 * 40 / 120 = 130. A
    // time beyond the last step is held at the right edge, so shading cannot run out of the plot
    // there.
    const int32_t x =
        CheckedInt32(Round(PlotLeft() + static_cast<Extended>(Minutes) * FCategoryWidth / MinutesPerStep));
    return std::min(x, LastCategoryRight());
}

void TGraphAverageHourFromWaking::ShadeTimes(int32_t Start, int32_t End, int32_t Inset)
{
    if (Start == End)
        return;
    ShadeRect(MinutesX(Start), MinutesX(End), Inset, CheckedAdd(CheckedSub(PlotBottom(), Inset), 1));
}

void TGraphAverageHourFromWaking::DrawShiftPeriod()
{
    DrawModalPeriod(FShift->ModeStartTimes(), FShift->ModeEndTimes());
}

// --- The kinds of work day ---------------------------------------------------

void TGraphAverageHourFromWakingWork::LoadData()
{
    TGraphAverageHourFromWaking::LoadData();
    const TAveragePefByHourFromWakingByShiftReadOnly& steps = Analysis().AverageHourFromWake();
    // All work days, whatever the shift. This class does not derive from the one with the ranges,
    // so it shows the modal period alone.
    FShift = &steps.Work();
    FAreas = &steps.WorkRestAreas();
    FShiftText = QStringLiteral("Working");
    FTitle = QStringLiteral("Average Hour from Waking for Rest and Work days");
}

void TGraphAverageHourFromWakingShift::DrawShiftRanges()
{
    // FShift is read at drawing time, so a derived class gets its own ranges just by setting it in
    // LoadData.
    DrawTimeRanges(FShift->ModeStartTimes(), FShift->ModeEndTimes());
}

void TGraphAverageHourFromWakingShift::DrawShiftPeriod()
{
    DrawModalPeriodWithRanges(FShift->ModeStartTimes(), FShift->ModeEndTimes());
}

void TGraphAverageHourFromWakingDay::LoadData()
{
    TGraphAverageHourFromWaking::LoadData();
    const TAveragePefByHourFromWakingByShiftReadOnly& steps = Analysis().AverageHourFromWake();
    FShift = &steps.Day();
    FAreas = &steps.DayRestAreas();
    FShiftText = QStringLiteral("Day Shifts");
    FTitle = QStringLiteral("Average Hour from Waking for Rest and Day Shift days");
}

void TGraphAverageHourFromWakingAfternoon::LoadData()
{
    // Calls the common loader, not the day one, so all four fields below must be set here; none
    // has a usable value to inherit.
    TGraphAverageHourFromWaking::LoadData();
    const TAveragePefByHourFromWakingByShiftReadOnly& steps = Analysis().AverageHourFromWake();
    FShift = &steps.Afternoon();
    FAreas = &steps.AfternoonRestAreas();
    FShiftText = QStringLiteral("Afternoon Shifts");
    FTitle = QStringLiteral("Average Hour from Waking for Rest and Afternoon Shift days");
}

void TGraphAverageHourFromWakingNight::LoadData()
{
    TGraphAverageHourFromWaking::LoadData();
    const TAveragePefByHourFromWakingByShiftReadOnly& steps = Analysis().AverageHourFromWake();
    // Night needs no turned axis here: hours since waking start at 0 whatever the clock says, so
    // midnight does not split the shift.
    FShift = &steps.Night();
    FAreas = &steps.NightRestAreas();
    FShiftText = QStringLiteral("Night Shifts");
    FTitle = QStringLiteral("Average Hour from Waking for Rest and Night Shift days");
}

// --- One work exposure -------------------------------------------------------

void TGraphAverageHourFromWakingRestWE::setVariables(const TSpirometryRecordReadOnly* P,
    const TWorkExposureReadOnly* WE, const TCalculateTarvo2bScore* RestData,
    const TAveragePefByHourFromWakingByShiftReadOnly* wehourlydata, const QImage* W)
{
    // RestData becomes the analysis that the base reads. The exposure pointers are stored
    // unchecked; LoadData tests them.
    TGraphAverageHourFromWakingDay::setVariables(P, RestData, W);
    FWorkExposure = WE;
    FWorkExposureAverageHour = wehourlydata;
}

void TGraphAverageHourFromWakingRestWE::LoadData()
{
    // Of what the day loader sets, the blue rest colour and the false timepoint flag remain; the
    // work curve, areas, texts and shift colour are replaced below.
    TGraphAverageHourFromWakingDay::LoadData();
    // Tested before the first dereference, so a graph that was given no exposure stops with a
    // message at its first load.
    if (!FWorkExposure || !FWorkExposureAverageHour)
        throw Exception(QStringLiteral("The graph has no work exposure."));
    FShift = &FWorkExposureAverageHour->Work();
    FRest = &Analysis().AverageHourFromWake().Rest();
    FAreas = &FWorkExposureAverageHour->WorkRestAreas();
    FShiftText = FWorkExposure->Description();
    FTitle = QStringLiteral("Average Hour From Waking Rest and ") + FWorkExposure->Description();
    // Replaces the common red, so the work counts in the table also take the exposure's colour.
    FShiftColour = bgrToQColor(FWorkExposure->Colour());
}
