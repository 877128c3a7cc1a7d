/*
 * Plots rest-day and work-day PEF over one day of clock time in fixed two-hour bins. The virtual
 * LoadData fills the shared fields with curve pointers, copied areas, work times, texts and the
 * axis start; each derived loader runs its parent first and overwrites what differs. Measure
 * reloads before it lays out the graph, and Draw uses the fields as they stand, so Measure has to
 * come first. Most pointers lead into the analysis, which must stay alive; the night graph points
 * at turned copies that it owns.
 */
#include "graphs/AverageHourGraphs.h"

#include "analysis/AveragePefByHourByShift.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"

namespace {

// Six two-hour bins are the twelve hours between the usual axis start of 00:30 and the night start
// of 12:30. This number and the FStartTime set by the night loader must change together, or the
// labels would no longer match the bins.
constexpr int NightRotation = 6;
// The table rows are bin start, bin end, numbers of readings and area; DrawTable has the same four
// in its pixel offsets.
constexpr int32_t TableLines = 4;
// The 30 is fixed text, not the minutes of the time. Bin edges lie at half past, so a tiny
// rounding error in the day fraction cannot change the hour that is printed.
const QString BinLabelFormat = QStringLiteral("hh:30");

TDateTime HourTime(int32_t hour)
{
    // Hour 6 gives 0.25 of a day; the 24.0 keeps the division from being done in whole numbers.
    return hour / 24.0;
}

bool AnyPlotted(const TAveragePefByHourReadOnly& curve, int32_t minimum)
{
    // The number of bins is fixed, so no length test is needed. Only the number of readings
    // decides here; the mean is not looked at.
    for (int bin = 0; bin < HourBinCount; ++bin)
        if (curve.getPEF(bin).Count() >= minimum)
            return true;
    return false;
}

} // namespace

// --- All work days ---------------------------------------------------------

void TGraphAverageHourRestWork::LoadData()
{
    const TCalculateTarvo2bScore& analysis = Analysis();
    const TAveragePefByHourByShiftReadOnly& hours = analysis.AverageHour();
    FRest = &hours.Rest();
    FShift = &hours.Work();
    // This second work curve is used just for the second flags and required drops in Curves; the
    // plotted means and the counts in the table come from FShift.
    FShiftNoWakeReadings = &analysis.AverageHourNoWakeReadings().Work();
    LoadAreas(hours.WorkRestAreas());
    FABCScore = hours.WorkRestAreas().TotalAreaPerHour();
    // Index 0 holds the start times of work and index 1 the end times.
    FShiftStart = &hours.ModeWorkTimes().getWork(0);
    FShiftEnd = &hours.ModeWorkTimes().getWork(1);
    FTimepointValid = false;
    FRestColour = QColor(0, 0, 255);
    FShiftColour = QColor(255, 0, 0);
    FShiftText = QStringLiteral("Work");
    FTitle = QStringLiteral("Average Hour for Rest and Work days");
    FStartTime = EncodeTime(0, 30, 0, 0);
}

void TGraphAverageHourRestWork::LoadAreas(const TAreaDifferences& Areas)
{
    // Every bin is written, also those beyond the end of Areas, so nothing from an earlier load
    // stays behind. A missing bin gets area 0 and a false flag, and the flag is what leaves its
    // table cell blank.
    for (int bin = 0; bin < HourBinCount; ++bin) {
        const bool exists = bin < Areas.Count();
        FAreas[bin] = exists ? Areas.getArea(bin) : 0;
        FAnyAreas[bin] = exists && Areas.getAnyArea(bin);
    }
}

bool TGraphAverageHourRestWork::AnyWorkData()
{
    // Reloads first, so the question can be asked before Measure; it also resets the fields to the
    // current analysis.
    LoadData();
    return AnyPlotted(*FShift, FMinReadingsForAverage);
}

bool TGraphAverageHourRestWork::AnyRestData()
{
    LoadData();
    return AnyPlotted(*FRest, FMinReadingsForAverage);
}

THourlyCurves TGraphAverageHourRestWork::Curves() const
{
    THourlyCurves curves;
    // One loop serves all the vectors because each has one entry per bin. The means and customs
    // are pointers into FRest and FShift, so the result must not outlive them.
    for (int bin = 0; bin < HourBinCount; ++bin) {
        curves.Rest.push_back(&FRest->getPEF(bin));
        curves.Work.push_back(&FShift->getPEF(bin));
        curves.Drops.push_back(FShift->getSignificantDrop(bin));
        curves.RestCustoms.push_back(&FRest->getCustoms(bin));
        curves.WorkCustoms.push_back(&FShift->getCustoms(bin));
        // The first flags are the significant drops of the full work curve; the second flags and
        // their limits come from the curve without waking readings.
        curves.FirstFlags.push_back(FShift->getSignificantDrop(bin));
        curves.SecondFlags.push_back(FShiftNoWakeReadings->getSignificantDropTimepointv2(bin));
        curves.RequiredDrops.push_back(FShiftNoWakeReadings->getRequiredDropsTimepointv2(bin));
    }
    curves.Drop = FShift->Drop();
    return curves;
}

void TGraphAverageHourRestWork::Measure()
{
    THourlyGraph::Measure();
    LoadData();
    FNumCategories = HourBinCount;
    MeasureHourly(Curves(), QStringLiteral("00:00"), 7);
}

void TGraphAverageHourRestWork::Draw()
{
    DrawGraphTitle(0, FTitle);
    {
        TCanvasSettingsGuard guard(Canvas());
        // Both shadings come before the border, curves, axis and table, so that these are painted
        // on top of them.
        DrawShiftRanges();
    }
    {
        TCanvasSettingsGuard guard(Canvas());
        DrawShiftPeriod();
    }
    {
        TCanvasSettingsGuard guard(Canvas());
        // The right border of the plot itself; DrawTable continues it downwards from the pixel
        // below PlotBottom().
        Canvas().MoveTo(LastCategoryRight(), PlotBottom());
        Canvas().LineTo(LastCategoryRight(), PlotTop() - 1);
    }
    DrawData(Curves(), 0);
    DrawValueAxisWithLimits();
    DrawTable();
    DrawWatermark();
}

void TGraphAverageHourRestWork::DrawTable()
{
    TGraphCanvas& canvas = Canvas();
    const KDFReadingType type = ReadingType();
    const TDemographicReadOnly& header = PatientRecord().Demographic();
    {
        TCanvasSettingsGuard guard(canvas);
        canvas.SetBrush(Qt::NoBrush);
        const int32_t h = FFontHeight;
        // With PlotBottom() 400 and h 20, a is 401, the rows start at 402, 422, 442 and 462, and
        // the table ends at 483.
        const int32_t a = CheckedAdd(PlotBottom(), 1);
        const int32_t tableBottom = a + 4 * h + 2;
        for (int s = 0; s < HourBinCount; ++s) {
            const int32_t x0 = CategoryLeft(s);
            const int32_t x1 = CategoryRight(s);
            // Left and bottom edges only; the next cell gives the right edge, and the last one is
            // closed after the loop.
            canvas.MoveTo(x0, a);
            canvas.LineTo(x0, tableBottom);
            canvas.LineTo(x1, tableBottom);

            // One twelfth of a day is two hours. From 00:30, bin 0 reads 00:30 to 02:30 and bin 11
            // reads 22:30 to 00:30, the end falling on the next day. On the night axis bin 5 is
            // the one from 22:30 to 00:30.
            const QString from = FormatDateTime(BinLabelFormat, FStartTime + s / 12.0);
            const QString to = FormatDateTime(BinLabelFormat, FStartTime + (s + 1) / 12.0);
            // Centred for the start label and then shared by all rows, so the column has one left
            // edge.
            const int32_t x = CentredX(from, x0, x1);
            canvas.SetFontColour(Qt::black);
            canvas.TextOut(x, PlotBottom() + 2, from);
            canvas.TextOut(x, a + h + 1, to);

            const QString work = IntToStr(FShift->getPEF(s).Count());
            const QString rest = IntToStr(FRest->getPEF(s).Count());
            canvas.SetFontColour(FShiftColour);
            canvas.TextOut(x, a + 2 * h + 1, work);
            canvas.SetFontColour(FRestColour);
            // Ends where the start label ends, so the rest count sits at the right and the work
            // count at the left of the cell.
            canvas.TextOut(x + canvas.TextWidth(from) - canvas.TextWidth(rest), a + 2 * h + 1, rest);
            if (FAnyAreas[s]) {
                canvas.SetFontColour(Qt::black);
                canvas.TextOut(x, a + 3 * h + 1, header.FormatForReadingTypes(type, FAreas[s]));
            }
        }
        canvas.MoveTo(LastCategoryRight(), a);
        canvas.LineTo(LastCategoryRight(), tableBottom);
    }
    DrawBoxesAndLegend(TableLines,
        QStringLiteral("ABC score: ") + header.FormatForReadingTypes(type, FABCScore) + QStringLiteral(" ")
            + ReadingTypeTitleShort(type) + QStringLiteral("/hour"),
        QStringLiteral("Time of Day, Number of Readings And Areas ("));
}

int32_t TGraphAverageHourRestWork::TimeX(TDateTime t) const
{
    // Whole milliseconds, so that a time half way across a pixel is exactly half way.
    int64_t msecs = DateTimeToMSecs(t);
    // A time before the axis start belongs to the next day: on the 00:30 axis, 00:00 is moved on
    // by 24 hours and lands 23.5 hours in, near the right edge, not left of the plot.
    const int64_t start = DateTimeToMSecs(FStartTime);
    if (msecs < start)
        msecs += MSecsPerDay;
    // FXScaleWidth stands for 24 hours. At 480 pixels, 08:00 on the 00:30 axis is 7.5 hours in,
    // which is 150 pixels. The cast comes before the division, so the fraction survives until
    // Round.
    const Extended offset = static_cast<Extended>(msecs - start) * FXScaleWidth / MSecsPerDay;
    return CheckedInt32(Round(PlotLeft() + offset));
}

void TGraphAverageHourRestWork::ShadeTimes(int32_t StartHour, int32_t EndHour, int32_t Inset)
{
    if (StartHour == EndHour)
        return;
    const int32_t start = TimeX(HourTime(StartHour));
    const int32_t end = TimeX(HourTime(EndHour));
    const int32_t bottom = CheckedSub(PlotBottom(), Inset);
    // The pixels are compared, not the hours, because the wrap depends on the axis start. From 22
    // to 6 on the 00:30 axis, the end lies left of the start and two rectangles are needed; on the
    // 12:30 axis the same period is 9.5 to 17.5 hours in and needs one.
    if (end < start) {
        ShadeRect(start, LastCategoryRight(), Inset, bottom);
        ShadeRect(CategoryLeft(0), end, Inset, bottom);
    } else {
        ShadeRect(start, end, Inset, bottom);
    }
}

void TGraphAverageHourRestWork::DrawShiftPeriod()
{
    DrawModalPeriod(*FShiftStart, *FShiftEnd);
}

// --- Day shifts --------------------------------------------------------------

void TGraphAverageHourRestDay::LoadData()
{
    // The rest curve, both colours and the axis start are kept from the parent; the fields below
    // are replaced with the day-shift results.
    TGraphAverageHourRestWork::LoadData();
    const TCalculateTarvo2bScore& analysis = Analysis();
    const TAveragePefByHourByShiftReadOnly& hours = analysis.AverageHour();
    FShift = &hours.Day();
    FShiftNoWakeReadings = &analysis.AverageHourNoWakeReadings().Day();
    LoadAreas(hours.DayRestAreas());
    FABCScore = hours.DayRestAreas().TotalAreaPerHour();
    FShiftStart = &hours.ModeWorkTimes().getDay(0);
    FShiftEnd = &hours.ModeWorkTimes().getDay(1);
    // Taken from the quality of the day timepoint, where the all-work loader sets false.
    FTimepointValid = analysis.Quality().TimepointDay().Quality();
    FShiftText = QStringLiteral("Day Shift");
    FTitle = QStringLiteral("Average Hour for Rest and Day Shift days");
}

void TGraphAverageHourRestDay::DrawShiftRanges()
{
    // Works from FShiftStart and FShiftEnd, so the derived graphs get their own ranges by setting
    // these two in LoadData.
    DrawTimeRanges(*FShiftStart, *FShiftEnd);
}

void TGraphAverageHourRestDay::DrawShiftPeriod()
{
    DrawModalPeriodWithRanges(*FShiftStart, *FShiftEnd);
}

// --- Afternoon shifts --------------------------------------------------------

void TGraphAverageHourRestAfternoon::LoadData()
{
    // Runs the day loader and then replaces each field that it set. A field left out here would
    // silently keep its day-shift value.
    TGraphAverageHourRestDay::LoadData();
    const TCalculateTarvo2bScore& analysis = Analysis();
    const TAveragePefByHourByShiftReadOnly& hours = analysis.AverageHour();
    FShift = &hours.Afternoon();
    FShiftNoWakeReadings = &analysis.AverageHourNoWakeReadings().Afternoon();
    LoadAreas(hours.AfternoonRestAreas());
    FABCScore = hours.AfternoonRestAreas().TotalAreaPerHour();
    FShiftStart = &hours.ModeWorkTimes().getAfternoon(0);
    FShiftEnd = &hours.ModeWorkTimes().getAfternoon(1);
    FTimepointValid = analysis.Quality().TimepointAfternoon().Quality();
    FShiftText = QStringLiteral("Afternoon Shift");
    FTitle = QStringLiteral("Average Hour for Rest and Afternoon Shift days");
}

// --- Night shifts ------------------------------------------------------------

TGraphAverageHourRestNight::TGraphAverageHourRestNight() = default;

void TGraphAverageHourRestNight::LoadData()
{
    TGraphAverageHourRestDay::LoadData();
    const TCalculateTarvo2bScore& analysis = Analysis();
    const TAveragePefByHourByShiftReadOnly& hours = analysis.AverageHour();
    const TAveragePefByHourByShiftReadOnly& noWake = analysis.AverageHourNoWakeReadings();
    FTimepointValid = analysis.Quality().TimepointNight().Quality();
    // Moves the left edge to 12:30; TimeX, and through it the shading, and the bin labels follow
    // from this one field.
    FStartTime = EncodeTime(12, 30, 0, 0);
    FABCScore = hours.NightRestAreas().TotalAreaPerHour();

    // The turned results go into containers owned by the graph, and the analysis keeps its clock
    // order. Clock bin 6, from 12:30 to 14:30, has to come first on this axis; as six is half of
    // twelve, turning either way gives the same order.
    FRestC.Editable()->CopyRotated(hours.Rest(), NightRotation);
    FWorkC.Editable()->CopyRotated(hours.Night(), NightRotation);
    FRestCNoWakeReadings.Editable()->CopyRotated(noWake.Rest(), NightRotation);
    FWorkCNoWakeReadings.Editable()->CopyRotated(noWake.Night(), NightRotation);
    // A local object is enough, because LoadAreas copies the values into the arrays. The areas
    // need the same turn as the curves, or they would stand under the wrong bins.
    TAreaDifferences areas;
    areas.AssignRotated(hours.NightRestAreas(), NightRotation);
    LoadAreas(areas);
    // Replaces the pointers into the analysis that the day loader set. These lead to members of
    // the graph, filled again on each load.
    FRest = FRestC.Locked();
    FShift = FWorkC.Locked();
    FShiftNoWakeReadings = FWorkCNoWakeReadings.Locked();

    FShiftStart = &hours.ModeWorkTimes().getNight(0);
    FShiftEnd = &hours.ModeWorkTimes().getNight(1);
    FShiftText = QStringLiteral("Night Shift");
    FTitle = QStringLiteral("Average Hour for Rest and Night Shift days");
}

// --- One work exposure -------------------------------------------------------

void TGraphAverageHourRestWE::setVariables(const TSpirometryRecordReadOnly* P,
    const TWorkExposureReadOnly* WE, const TCalculateTarvo2bScore* RestData,
    const TAveragePefByHourByShiftReadOnly* WEData,
    const TAveragePefByHourByShiftReadOnly* WEDataNoWakeReadings, const QImage* W)
{
    // RestData becomes the analysis that the base reads, while both sets of exposure results are
    // kept apart from it. Null pointers are not refused until LoadData.
    TGraphAverageHourRestDay::setVariables(P, RestData, W);
    FWorkExposure = WE;
    FWorkExposureData = WEData;
    FWorkExposureDataNoWakeReadings = WEDataNoWakeReadings;
}

void TGraphAverageHourRestWE::LoadData()
{
    TGraphAverageHourRestDay::LoadData();
    // All three are dereferenced below, so one missing pointer is enough to stop the load.
    if (!FWorkExposure || !FWorkExposureData || !FWorkExposureDataNoWakeReadings)
        throw Exception(QStringLiteral("The graph has no work exposure."));
    const TAveragePefByHourByShiftReadOnly& exposure = *FWorkExposureData;
    // The day loader has just set this from the day shifts of the main analysis, which say nothing
    // about the exposure.
    FTimepointValid = false;
    FShiftStart = &exposure.ModeWorkTimes().getWork(0);
    FShiftEnd = &exposure.ModeWorkTimes().getWork(1);
    FABCScore = exposure.WorkRestAreas().TotalAreaPerHour();
    FRest = &Analysis().AverageHour().Rest();
    // The exposure's Work() curve is used although the parent is the day graph; curve, areas,
    // score and work times must all come from the exposure results to agree with each other.
    FShift = &exposure.Work();
    FShiftNoWakeReadings = &FWorkExposureDataNoWakeReadings->Work();
    LoadAreas(exposure.WorkRestAreas());
    FShiftText = FWorkExposure->Description();
    FTitle = QStringLiteral("Average Hour for Rest and ") + FWorkExposure->Description();
    // Replaces the red set by the first loader, so the work counts in the table take the
    // exposure's colour too.
    FShiftColour = bgrToQColor(FWorkExposure->Colour());
}
