/*
 * Turns a patient's record and its finished analysis into a paged report, drawing most of the
 * graphs on worker threads. BuildReport is the way in: StartWork begins further analyses and graph
 * drawing, BuildGraphs waits for the calendar-day analysis and hands it to the daily graph's work,
 * and CreateGraphs collects the results. The section methods then append to FDocument in page
 * order, each told whether something came before it, since that decides page breaks. Later
 * sections also read the graph counts left by earlier ones, so their order is fixed. The record
 * and analysis are held by pointer, not copied, and must outlive their use here.
 */
#include "reports/TarvoReportGenerator.h"

#include "analysis/BackgroundAnalysis.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/KorvoInterpretation.h"
#include "foundation/core/BackgroundWork.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/UserMessageHold.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportContainerCells.h"
#include "foundation/report/ReportDisplayObject.h"
#include "record/GraphPens.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/ReportFooter.h"
#include "reports/SolarData.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <tuple>

namespace {

// What the graphs read of the reference device, taken on its own thread.
struct TReferenceMetrics
{
    int DpiX;
    int DpiY;
    int Width;
    int Height;
};

// The exposure's curves by time of day against the main rest curve: the
// main analysis of variance, the marks of one timepoint test with the
// copy's modal waking times, and (with waking readings) the areas between
// the curves.
std::unique_ptr<TAveragePefByHourByShiftContainer> ExposureHourlyCopy(
    const TAveragePefByHourByShiftReadOnly& exposure, const TAveragePefByHourByShiftReadOnly& main,
    int customCount, bool withWakingReadings)
{
    auto copy = std::make_unique<TAveragePefByHourByShiftContainer>(customCount);
    const TAveragePefByHourByShift& h = *copy->Editable();
    // The whole copy comes first, so that the analysis of variance set next is the main analysis's
    // and is not overwritten by the exposure's.
    h.Copy(exposure);
    h.RestOneWayAnova().Copy(main.RestOneWayAnovaReadOnly());
    const TAveragePefByHourReadOnly& rest = main.Rest();
    const TModeWakingTimesByShift& waking = h.ModeWakingTimes();
    // Pairs each shift's curve with the modal waking times of the same shift. The rest curve's own
    // waking times are passed separately in the loop.
    const std::pair<const TAverageWorkPefByHour*, const TIntegerMaxMinModeTotalReadOnly*> curves[] = {
        {&h.Work(), &waking.getWork(0)},
        {&h.Day(), &waking.getDay(0)},
        {&h.Afternoon(), &waking.getAfternoon(0)},
        {&h.Night(), &waking.getNight(0)},
    };
    // One test runs per curve, chosen by the flag: the plain one for the copy with waking
    // readings, the timepoint one for the copy without. CreateExposureGraphs makes one copy of
    // each sort for an exposure.
    for (const auto& [curve, times] : curves) {
        if (withWakingReadings)
            h.FMarkSignificantHourlyDrops(rest, *curve, waking.getRest(0), *times);
        else
            h.FMarkSignificantHourlyDropsTimepointv2(rest, *curve, waking.getRest(0), *times);
    }
    // Without waking readings the areas stay as the copy brought them. The night curve goes
    // through its own area calculation, unlike the other three.
    if (withWakingReadings) {
        h.Work().calcAreaDifferences(rest, h.WorkRestAreas());
        h.Day().calcAreaDifferences(rest, h.DayRestAreas());
        h.Afternoon().calcAreaDifferences(rest, h.AfternoonRestAreas());
        h.Night().calcNSAreaDifferences(rest, h.NightRestAreas());
    }
    return copy;
}

// The exposure's curves from waking against the main rest curve from
// waking: both timepoint tests and the areas between the curves.
std::unique_ptr<TAveragePefByHourFromWakingByShiftContainer> ExposureFromWakeCopy(
    const TAveragePefByHourFromWakingByShiftReadOnly& exposure,
    const TAveragePefByHourFromWakingByShiftReadOnly& main)
{
    auto copy = std::make_unique<TAveragePefByHourFromWakingByShiftContainer>();
    const TAveragePefByHourFromWakingByShift& h = *copy->Editable();
    h.Copy(exposure);
    h.RestOneWayAnova().Copy(main.RestOneWayAnovaReadOnly());
    const TAveragePefByHourFromWakingReadOnly& rest = main.Rest();
    // Pairs each curve with the area object its result is written to, so that the loop cannot put
    // one shift's areas in another's place.
    const std::pair<const TAverageWorkPefByHourFromWaking*, TAreaDifferences*> curves[] = {
        {&h.Work(), &h.WorkRestAreas()},
        {&h.Day(), &h.DayRestAreas()},
        {&h.Afternoon(), &h.AfternoonRestAreas()},
        {&h.Night(), &h.NightRestAreas()},
    };
    // Here both tests run on each curve, where the hourly copy runs one of the two. No waking
    // times are passed, because these hours already count from waking.
    for (const auto& [curve, areas] : curves) {
        h.FMarkSignificantHourlyDrops(rest, *curve);
        h.FMarkSignificantHourlyDropsTimepointv2(rest, *curve);
        curve->calcAreaDifferences(rest, *areas);
    }
    return copy;
}

// The order is work, day, afternoon, night. All four elements have the same type, so code that
// unpacks them in another order would still compile and show the wrong shift's graph.
template <class TMetafile>
using TFourGraphs = std::tuple<std::unique_ptr<TMetafile>, std::unique_ptr<TMetafile>,
    std::unique_ptr<TMetafile>, std::unique_ptr<TMetafile>>;

// The graphs of the four drawers, in turn, for the record and its analysis,
// measured for a device of the reference's metrics.
template <class TMetafile, class TWork, class TDay, class TAfternoon, class TNight>
TFourGraphs<TMetafile> DrawGraphs(const TReferenceMetrics& metrics, const TSpirometryRecordReadOnly* patient,
    const TCalculateTarvo2bScore* data)
{
    // Built inside the function, so each task that calls it has a device of its own and touches no
    // window or printer from its thread.
    const ReferenceDevice device(metrics.DpiX, metrics.DpiY, metrics.Width, metrics.Height);
    // The drawer gets its record and analysis before DrawGraph runs, since drawing works from
    // them.
    const auto draw = [&](auto drawer) {
        auto graph = std::make_unique<TMetafile>(std::move(drawer));
        graph->Drawer().setVariables(patient, data, nullptr);
        graph->DrawGraph(device);
        return graph;
    };
    // Elements of a braced list are evaluated left to right, so the four graphs are drawn one
    // after another within the task.
    return {draw(std::make_unique<TWork>()), draw(std::make_unique<TDay>()),
        draw(std::make_unique<TAfternoon>()), draw(std::make_unique<TNight>())};
}

} // namespace

// The analyses a build makes beside its own, all from the record and one
// copy of the analysis settings, begun on worker threads at once.
struct TTarvoReportGenerator::TBesideAnalyses
{
    // The generator and the record are kept by reference in the running analyses and must outlive
    // this object. The settings are copied, so the caller's may change afterwards.
    TBesideAnalyses(const TTarvoReportGenerator& generator, const TSpirometryRecordReadOnly& patient,
        const TInterpretationReadOnly& settings);

    // Declared first and so destroyed last: the analyses below read it by reference while they
    // run.
    TInterpretationContainer Settings;
    // The calendar-day analysis.
    std::unique_ptr<TBackgroundAnalysis> Solar;
    // The daily graph's analysis keeping the excluded ranges in, when the
    // record marks any.
    std::unique_ptr<TBackgroundAnalysis> KeptRanges;
    // One analysis per work exposure in the exposures' order, with two or more.
    std::vector<std::unique_ptr<TBackgroundAnalysis>> Exposures;
};

TTarvoReportGenerator::TBesideAnalyses::TBesideAnalyses(const TTarvoReportGenerator& generator,
    const TSpirometryRecordReadOnly& patient, const TInterpretationReadOnly& settings)
{
    // The copy is complete before the first analysis begins, because the worker threads read it
    // without a lock. Nothing in this struct changes it later.
    Settings.Editable().Copy(settings);
    const TInterpretationReadOnly& used = Settings.Locked();
    // The kind and the exposure number are captured by value, as they are parameters gone once
    // this call returns. The rest is captured by reference to objects that live longer.
    const auto begin = [&](TBesideAnalysis kind, int exposure) {
        return std::make_unique<TBackgroundAnalysis>(
            [&generator, &patient, &used, kind, exposure](IProcessUserMessage* messages) {
                return generator.MakeBesideAnalysis(kind, patient, used, exposure, messages);
            });
    };
    // The -1 stands for no exposure; MakeBesideAnalysis does not look at the number for this kind
    // or for the kept ranges.
    Solar = begin(TBesideAnalysis::CalendarDays, -1);
    if (patient.Comments().AnyExclusions())
        KeptRanges = begin(TBesideAnalysis::KeptRanges, -1);
    // With three exposures, analyses 0, 1 and 2 are begun. With one or none the list stays empty,
    // and CreateGraphs then skips the exposure graphs.
    const int count = used.WorkExposures().Count();
    if (count > 1)
        for (int i = 0; i < count; ++i)
            Exposures.push_back(begin(TBesideAnalysis::Exposure, i));
}

// The work one build begins on the worker threads: the analyses beside its
// own and the graphs but the exposure and number preference ones. A picture may be painted on any
// thread, a window read only on its own, so the graphs are measured on a
// device of the reference's metrics. The daily graph's plot waits for the
// calendar-day analysis only before it is drawn, for its suspect-pattern
// marks.
struct TTarvoReportGenerator::TReportWork
{
    // Declared first so that it outlives the graph work below, which may still be waiting on the
    // kept-ranges analysis held in it.
    std::unique_ptr<TBesideAnalyses> Beside;
    // The analysis keeping the excluded ranges in, or what it raised, taken
    // once for the daily graph's two drawers.
    std::once_flag KeptTaken;
    // Shared, since the plot's drawer and the drawer of the rest both hold the same analysis.
    std::shared_ptr<const TCalculateTarvo2bScore> Kept;
    std::exception_ptr KeptFailure;
    // The daily graph's plot, drawn beside the rest of it.
    std::optional<TBackgroundWork<std::shared_ptr<const QPicture>>> DailyPlot;
    // Holds a reference to DailyPlot, which it takes the plot from, so it is declared after it and
    // destroyed before it.
    std::optional<TBackgroundWork<std::unique_ptr<TDrawMaxMinMeanGraphToMetaFile>>> Daily;
    std::optional<TBackgroundWork<TFourGraphs<TMetafileGraphAverageHourFromWake>>> FromWake;
    std::optional<TBackgroundWork<TFourGraphs<TMetafileGraphAverageHour>>> Hours;
    std::optional<TBackgroundWork<TFourGraphs<TMetafileGraphNthDayOfPeriod>>> Periods;
    // Last, so that it goes first: a build stopped before the calendar-day
    // analysis is taken breaks the promise, and the daily graph's work ends.
    std::promise<const TCalculateTarvo2bScore*> Solar;
};

// An empty document is made at once, so that the first build has one to move into FLastDocument
// and the accessors have one before any build.
TTarvoReportGenerator::TTarvoReportGenerator(IProcessUserMessage* messageprocessor)
    : FDocument(std::make_unique<TVaskReportDocument>())
    , fmessageprocessor(messageprocessor)
{ }

TTarvoReportGenerator::~TTarvoReportGenerator()
{
    FSolarData.reset();
    FreeGraphs();
}

// Keeps pointers to the record and the analysis, which ExposureAnalysis may still read after the
// build, so both must stay alive as long as the generator is used. A failure while the graphs are
// made is rethrown to the caller, and no section is added then.
bool TTarvoReportGenerator::BuildReport(TSpirometryRecordContainer& patient,
    const TCalculateTarvo2bScore& data, bool HideComplexScores, const QPaintDevice& refdc, bool forPrinter)
{
    CPatient = &patient;
    FPatient = &patient.Locked();
    FData = &data;
    FForPrinter = forPrinter;
    // In basic mode the record's settings take the mode's values when first
    // read; they are read here, before the work below reads them elsewhere.
    FPatient->Demographic().Interpretation();
    // Collects the messages of the build, which are passed on after BuildGraphs has ended, whether
    // it succeeded or threw. On failure they are told before the exception goes on.
    THeldUserMessages told;
    try {
        BuildGraphs(HideComplexScores, refdc, &told);
    } catch (...) {
        told.TellTo(fmessageprocessor);
        throw;
    }
    told.TellTo(fmessageprocessor);
    // The footer is added after BuildGraphs because FreeReport replaces FDocument there; added
    // earlier, it would land on the previous document.
    AddReportFooter(FDocument->Footer(), *FPatient);
    // Each section is told whether an earlier one added anything. That decides whether it starts a
    // new page or continues from the top of an empty report.
    FAnyMaxMinMean = AddMaxMinMeanSection();
    FAnyHourly = AddHourlySection(FAnyMaxMinMean);
    FAnyHourlyFromWake = AddHourlyFromWakeSection(FAnyMaxMinMean || FAnyHourly);
    FAnyShiftTrends = AddShiftTrendsSection(FAnyMaxMinMean || FAnyHourly || FAnyHourlyFromWake);
    FAnyConclusions =
        AddConclusionsSection(FAnyMaxMinMean || FAnyHourly || FAnyHourlyFromWake || FAnyShiftTrends);
    return FAnyConclusions;
}

// The work object lives on this stack frame, and the tasks refer to it, so they must be finished
// or abandoned before it returns. CreateGraphs takes the result of each graph task before that.
void TTarvoReportGenerator::BuildGraphs(
    bool HideComplexScores, const QPaintDevice& refdc, IProcessUserMessage* told)
{
    TReportWork work;
    StartWork(work, HideComplexScores, refdc);
    // Made aside and only then kept, so that a failure leaves the previous
    // build whole.
    FSolarData = work.Beside->Solar->Take(told);
    // Releases the two daily graph tasks, which wait for this pointer. It has to come before
    // CreateGraphs, whose take of the daily graph would otherwise wait for a task that cannot end.
    work.Solar.set_value(FSolarData.get());
    FreeReport();
    CreateGraphs(refdc, work, told);
}

// Moves the current document to FLastDocument, in place of the one kept there, and starts an empty
// one. The sections of the new build are added to that.
void TTarvoReportGenerator::FreeReport()
{
    FreeGraphs();
    HideWinControls();
    FLastDocument = std::move(FDocument);
    FDocument = std::make_unique<TVaskReportDocument>();
}

// Can be called again on graphs already freed, as happens in a build: FreeReport calls it, then
// CreateGraphs.
void TTarvoReportGenerator::FreeGraphs()
{
    maxminmean.reset();
    wah.reset();
    dah.reset();
    aah.reset();
    nah.reset();
    eah.reset();
    wahfw.reset();
    dahfw.reset();
    aahfw.reset();
    nahfw.reset();
    eahfw.reset();
    wnth.reset();
    dnth.reset();
    anth.reset();
    nnth.reset();
    onf.reset();
    tnf.reset();
    // Cleared after the graphs, because the exposure graphs' drawers were given pointers into
    // these copies.
    FExposureAnalyses.clear();
    FExposureCopies.clear();
    FExposureFromWakeCopies.clear();
}

// Must run on the thread that owns the device, as it reads the device's metrics. The tasks capture
// the work object and this generator by reference, so neither may move, and FPatient and FData
// must not change, until they end.
void TTarvoReportGenerator::StartWork(TReportWork& work, bool HideComplexScores, const QPaintDevice& refdc)
{
    work.Beside =
        std::make_unique<TBesideAnalyses>(*this, *FPatient, FData->Interpreter().InterpretationReadOnly());
    // Plain numbers are copied out here, so that no task touches the device itself.
    const TReferenceMetrics metrics{refdc.logicalDpiX(), refdc.logicalDpiY(), refdc.width(), refdc.height()};
    // Stays empty when the record marks no exclusions or the ranges are not to be shown; the
    // drawers then have no source to ask.
    TDrawMaxMinMeanGraph::TKeptRangesSource keptRanges;
    if (work.Beside->KeptRanges && ShowsExcludedRanges(*FPatient, *FData))
        keptRanges = [&work] {
            // Both drawers get the analysis, or both what it raised.
            std::call_once(work.KeptTaken, [&work] {
                // The exception is caught inside the call because std::call_once treats a throwing
                // call as not done. The second drawer would then try to take the same analysis
                // again.
                try {
                    work.Kept = work.Beside->KeptRanges->Take(nullptr);
                } catch (...) {
                    work.KeptFailure = std::current_exception();
                }
            });
            if (work.KeptFailure)
                std::rethrow_exception(work.KeptFailure);
            return work.Kept;
        };
    // Each call builds a separate drawer, so the two daily tasks share no drawing state. The
    // settings it needs are captured by value, FForPrinter among them.
    const auto dailyDrawer = [this, metrics, HideComplexScores, keptRanges, forPaper = FForPrinter] {
        const ReferenceDevice device(metrics.DpiX, metrics.DpiY, metrics.Width, metrics.Height);
        auto drawer = std::make_unique<TDrawMaxMinMeanGraphToMetaFile>(
            device, nullptr, nullptr, HideComplexScores, nullptr, *FData, *FPatient, keptRanges);
        drawer->SetForPaper(forPaper);
        return drawer;
    };
    // The daily graph is the largest picture of the report: its plot and
    // the rest are drawn side by side.
    const std::shared_future<const TCalculateTarvo2bScore*> solar = work.Solar.get_future().share();
    // The drawer is built before solar.get() blocks, so that part runs while the calendar-day
    // analysis is still being made. A shared future is used because two tasks read the one result.
    work.DailyPlot.emplace([dailyDrawer, solar] {
        auto plot = dailyDrawer();
        plot->SetSolarData(solar.get());
        return plot->DrawPlot();
    });
    // The plot is handed over as a function, so this task can draw its own part before asking for
    // it. The calendar-day analysis is set after drawing, since the suspect-pattern marks come
    // with the plot.
    work.Daily.emplace([dailyDrawer, solar, &plot = *work.DailyPlot] {
        auto graph = dailyDrawer();
        graph->DrawGraphOverPlot([&plot] { return plot.Take(); });
        graph->SetSolarData(solar.get());
        return graph;
    });
    // Begins one task for a set of four graphs. The function passed must return the tuple type
    // that the optional holds, so its first template argument has to match the field's.
    const auto draw = [&](auto& graphs, auto make) {
        graphs.emplace([this, metrics, make] { return make(metrics, FPatient, FData); });
    };
    draw(work.FromWake,
        DrawGraphs<TMetafileGraphAverageHourFromWake, TGraphAverageHourFromWakingWork,
            TGraphAverageHourFromWakingDay, TGraphAverageHourFromWakingAfternoon,
            TGraphAverageHourFromWakingNight>);
    draw(work.Hours,
        DrawGraphs<TMetafileGraphAverageHour, TGraphAverageHourRestWork, TGraphAverageHourRestDay,
            TGraphAverageHourRestAfternoon, TGraphAverageHourRestNight>);
    draw(work.Periods,
        DrawGraphs<TMetafileGraphNthDayOfPeriod, TGraphNthDayOfPeriodWork, TGraphNthDayOfPeriodDay,
            TGraphNthDayOfPeriodAfternoon, TGraphNthDayOfPeriodNight>);
}

void TTarvoReportGenerator::CreateGraphs(
    const QPaintDevice& refdc, TReportWork& work, IProcessUserMessage* told)
{
    FreeGraphs();
    // The two exposure lists are made even when they stay empty, because the hourly sections ask
    // for their Count without checking for null.
    eah = std::make_unique<TMetafileGraphAverageHourWEList>();
    eahfw = std::make_unique<TMetafileGraphAverageHourFromWakeWEList>();
    if (!work.Beside->Exposures.empty())
        CreateExposureGraphs(refdc, work.Beside->Exposures, told);
    onf = std::make_unique<TMetafileGraphNumberPreference>(std::make_unique<TGraphOnesNumberPreference>());
    tnf = std::make_unique<TMetafileGraphNumberPreference>(std::make_unique<TGraphTensNumberPreference>());
    // These two are drawn on the calling thread with the real device, and from the calendar-day
    // analysis rather than the main one. FSolarData must therefore be set before this method runs.
    for (TMetafileGraphNumberPreference* graph : {onf.get(), tnf.get()}) {
        graph->Drawer().setVariables(FPatient, FSolarData.get(), nullptr);
        graph->DrawGraph(refdc);
    }
    // The names follow the work, day, afternoon, night order of TFourGraphs in all three lines. An
    // exception raised by a task would leave the later graphs unset.
    std::tie(wahfw, dahfw, aahfw, nahfw) = work.FromWake->Take();
    std::tie(wah, dah, aah, nah) = work.Hours->Take();
    std::tie(wnth, dnth, anth, nnth) = work.Periods->Take();
    maxminmean = work.Daily->Take();
}

// Expects one analysis per exposure, at the exposure's own index. That holds because the analyses
// were begun from a copy of the same interpretation settings.
void TTarvoReportGenerator::CreateExposureGraphs(const QPaintDevice& refdc,
    std::vector<std::unique_ptr<TBackgroundAnalysis>>& analyses, IProcessUserMessage* told)
{
    const TWorkExposureListReadOnly& exposures =
        FData->Interpreter().InterpretationReadOnly().WorkExposures();
    // From the last exposure to the first, each inserted at the front, so
    // the lists keep the exposures' order.
    for (int i = exposures.Count() - 1; i >= 0; --i) {
        std::unique_ptr<TCalculateTarvo2bScore> exposureData = analyses[size_t(i)]->Take(told);
        const TWorkExposureReadOnly& exposure = exposures.getWorkExposureReadOnly(i);

        // Passed to both hourly copies, so that each is made for the record's number of custom
        // timelines.
        const int customCount = FPatient->Demographic().CustomTimelines().Count();
        FExposureCopies.push_back(
            ExposureHourlyCopy(exposureData->AverageHour(), FData->AverageHour(), customCount, true));
        // The reference stays good when the next copy is added: the list holds pointers, so its
        // growth moves those and not the container.
        const TAveragePefByHourByShiftReadOnly& hours = *FExposureCopies.back()->Locked();
        FExposureCopies.push_back(ExposureHourlyCopy(exposureData->AverageHourNoWakeReadings(),
            FData->AverageHourNoWakeReadings(), customCount, false));
        const TAveragePefByHourByShiftReadOnly& hoursNoWaking = *FExposureCopies.back()->Locked();
        auto hourly =
            std::make_unique<TMetafileGraphAverageHourWE>(std::make_unique<TGraphAverageHourRestWE>());
        hourly->Drawer().setVariables(FPatient, &exposure, FData, &hours, &hoursNoWaking, nullptr);
        // An exposure without work data gets no graph, so a place in the list is not an exposure's
        // index. With exposures 0, 1 and 2 and no work data for 1, the loop inserts 2, then 0, and
        // the list reads 0, 2.
        if (hourly->Drawer().AnyWorkData()) {
            hourly->DrawGraph(refdc);
            // The list takes over the graph here, hence the release.
            eah->Insert(0, hourly.release());
        }
        FExposureFromWakeCopies.push_back(
            ExposureFromWakeCopy(exposureData->AverageHourFromWake(), FData->AverageHourFromWake()));
        auto fromWake = std::make_unique<TMetafileGraphAverageHourFromWakeWE>(
            std::make_unique<TGraphAverageHourFromWakingRestWE>());
        fromWake->Drawer().setVariables(
            FPatient, &exposure, FData, FExposureFromWakeCopies.back()->Locked(), nullptr);
        if (fromWake->Drawer().AnyWorkData()) {
            fromWake->DrawGraph(refdc);
            eahfw->Insert(0, fromWake.release());
        }
        // Moved last, after both sets of copies have been made from it. Every exposure's analysis
        // is kept, including those that got no graph.
        FExposureAnalyses.push_back(std::move(exposureData));
    }
    // In the exposures' order, for the work exposures table.
    std::reverse(FExposureAnalyses.begin(), FExposureAnalyses.end());
}

// Returns the analysis kept from the build, or makes one into the caller's holder when there is
// none, as with a single exposure. The reference lasts as long as that holder or until the next
// build clears the kept ones, so the caller must keep the holder alive.
const TCalculateTarvo2bScore& TTarvoReportGenerator::ExposureAnalysis(
    int index, std::unique_ptr<TCalculateTarvo2bScore>& made) const
{
    if (index >= 0 && size_t(index) < FExposureAnalyses.size())
        return *FExposureAnalyses[size_t(index)];
    made = MakeBesideAnalysis(TBesideAnalysis::Exposure, *FPatient,
        FData->Interpreter().InterpretationReadOnly(), index, fmessageprocessor);
    return *made;
}

// Runs on worker threads during a build and on the caller's thread from ExposureAnalysis. The
// settings may be shared by several running analyses, so they are read but not changed here.
std::unique_ptr<TCalculateTarvo2bScore> TTarvoReportGenerator::MakeBesideAnalysis(TBesideAnalysis kind,
    const TSpirometryRecordReadOnly& patient, const TInterpretationReadOnly& settings, int exposure,
    IProcessUserMessage* messages) const
{
    switch (kind) {
    case TBesideAnalysis::CalendarDays:
        return CalculateSolarData(patient, settings.ExcludeReadings(), messages);
    case TBesideAnalysis::KeptRanges:
        return CalculateKeepingExcludedRanges(patient, settings, messages);
    case TBesideAnalysis::Exposure:
        break;
    }
    // A private copy, because the inclusion flags are about to change and the other analyses read
    // the shared settings at the same time.
    TInterpretationContainer only;
    only.Editable().Copy(settings);
    TWorkExposureList& exposures = only.Editable().WorkExposures();
    // Leaves one exposure included: for exposure 1 of three, the flags become false, true, false.
    // An index that matches none would leave them all out.
    for (int i = 0; i < exposures.Count(); ++i)
        exposures.getWorkExposure(i).SetIncluded(i == exposure);
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    // The interpretation is set before Calculate, so that the calculation sees the changed
    // inclusion flags.
    analysis->Interpreter().setInterpretation(only.Locked(), patient);
    analysis->Calculate(patient, messages);
    return analysis;
}

// Any value other than tsYes counts as not half scale.
bool TTarvoReportGenerator::HalfScale() const
{
    return FPatient->Demographic().HalfScale() == tsYes;
}

// Zero or a negative value means that no predicted value is held.
bool TTarvoReportGenerator::HasPredicted() const
{
    return FPatient->Demographic().Predicted() > 0;
}

bool TTarvoReportGenerator::IsPef() const
{
    return FPatient->Demographic().AnalysedReadingType() == ortPEF;
}

void TTarvoReportGenerator::AddHalfScaleWatermark(TVaskReportDocumentObjectList& list) const
{
    if (HalfScale())
        AddSetWatermark(list, TarvoOptions().HalfScaleBitmaps());
}

// Returns before adding anything when there is no data, so that the next section still finds
// itself first and adds no page break.
bool TTarvoReportGenerator::AddMaxMinMeanSection()
{
    if (!maxminmean->AnyData())
        return false;
    AddHalfScaleWatermark(*FDocument);
    AddSetSpacings(*FDocument, {0, 0, 0, 20}, {});
    AddMaxMinMeanGraph();
    AddWorkExposureLegend();
    AddCommentsAndOpinions();
    return true;
}

void TTarvoReportGenerator::AddMaxMinMeanGraph()
{
    AddMetafile(*FDocument, maxminmean->MetaFile(), crpBelow, crpCenterWidth, true, true);
}

// Adds a coloured square and a description for each exposure. The exposures come from the record's
// own settings, not from the analysis.
void TTarvoReportGenerator::AddWorkExposureLegend()
{
    AddSetStyle(*FDocument, 0);
    const TWorkExposureListReadOnly& exposures = FPatient->Demographic().Interpretation().WorkExposures();
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> groups;
    for (int i = 0; i < exposures.Count(); ++i) {
        const TWorkExposureReadOnly& exposure = exposures.getWorkExposureReadOnly(i);
        std::vector<std::unique_ptr<TVaskReportDocumentObject>> group;
        // Brush and pen are drawing state for what follows, so they go in ahead of the square. The
        // brush is cleared again before the text, or the exposure's colour would still be in force
        // there.
        group.push_back(CreateSetBrush(bgrToQColor(exposure.Colour()), Qt::SolidPattern));
        group.push_back(CreateSetPen(Qt::black, Qt::SolidLine, 1));
        group.push_back(
            CreateDisplayObject(CreateRectangleCell(50, 50, false, false, cmtMM10, cmtMM10), crpRight, {}));
        group.push_back(CreateSetBrush(Qt::white, Qt::NoBrush));
        group.push_back(CreateDisplayObject(
            CreateSingleLineTextCell(exposure.Description(), false, false), crpRight, {}));
        // Square and text are wrapped in one list, so that the arrangement below places them as a
        // unit and cannot part them.
        groups.push_back(
            CreateDisplayObject(CreateHorizontalList(false, false, std::move(group)), crpRight, {}));
    }
    AddArrangeHorizontal(*FDocument, cmtRmg, 100, crpBelow, {}, true, true, std::move(groups));
}

// Call it after a graph has been placed. The first call in a section adds the watermark, and each
// call replaces the position settings, so a page break asked for by the section applies to its
// first graph alone.
void TTarvoReportGenerator::GraphAdded(bool& sectionAny, TVaskReportChangePositionTypes& modifiers,
    TVaskReportPositionFromCellType& positioner, TVaskReportChangePositionTypes nextModifiers,
    TVaskReportPositionFromCellType nextPositioner)
{
    if (!sectionAny)
        AddHalfScaleWatermark(*FDocument);
    positioner = nextPositioner;
    modifiers = nextModifiers;
    sectionAny = true;
}

// Places the picture with the current position settings before GraphAdded overwrites them; the
// other way round, the first graph would lose its page break.
void TTarvoReportGenerator::AddGraphPicture(const TMetafileGraph& graph, bool& sectionAny,
    TVaskReportChangePositionTypes& modifiers, TVaskReportPositionFromCellType& positioner,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportChangePositionTypes nextModifiers,
    TVaskReportPositionFromCellType nextPositioner)
{
    AddMetafile(*FDocument, *graph.Metafile(), positioner, modifiers, allowSplitAcross, allowSplitDown);
    GraphAdded(sectionAny, modifiers, positioner, nextModifiers, nextPositioner);
}

// Leaves the number of graphs added in FNumHourlyGraphs, which the from-waking and shift trend
// sections read to choose their layout.
bool TTarvoReportGenerator::AddHourlySection(bool previous)
{
    FNumHourlyGraphs = 0;
    bool any = false;
    TVaskReportChangePositionTypes modifiers;
    TVaskReportPositionFromCellType positioner = crpBelow;
    // The page change travels with the first graph, so a section that adds none makes no empty
    // page through it.
    if (previous) {
        AddSetOrientation(*FDocument, QPageLayout::Portrait);
        modifiers = crpPageDown | crpLeftOfPage | crpTopOfPage;
    }
    if (FForPrinter)
        modifiers |= crpCenterWidth;
    AddSetSpacings(*FDocument, {0, 0, 50, 0}, {});
    const auto add = [&](const TMetafileGraph& graph) {
        AddGraphPicture(graph, any, modifiers, positioner, true, false, {}, crpBelow);
        ++FNumHourlyGraphs;
    };
    // The combined work graph needs more than one working shift type; with exactly one, that
    // shift's own graph below serves. With no working type it is added if there is rest data to
    // show.
    const int workingTypes = FData->PseudoDays().getNumWorkingShiftTypes();
    if ((workingTypes > 1 && wah->Drawer().AnyWorkData())
        || (workingTypes == 0 && wah->Drawer().AnyRestData()))
        add(*wah);
    for (TMetafileGraphAverageHour* graph : {dah.get(), aah.get(), nah.get()})
        if (graph->Drawer().AnyWorkData())
            add(*graph);
    // Counts graphs, not exposures: if just one of three exposures had work data, no exposure
    // graph is added.
    if (eah->Count() >= 2)
        for (int i = 0; i < eah->Count(); ++i)
            add(*eah->getByIndex(i));
    return any;
}

bool TTarvoReportGenerator::AddHourlyFromWakeSection(bool previous)
{
    FNumHourlyFWGraphs = 0;
    bool any = false;
    const TVaskReportChangePositionTypes following = crpLeftOfPage | crpCenterWidth;
    TVaskReportChangePositionTypes modifiers = following;
    TVaskReportPositionFromCellType positioner = crpBelow;
    // A new page is skipped in one case: printing with exactly one hourly graph, when this section
    // follows below it. The count must come from this build's hourly section, so that has to run
    // first.
    if (previous && (FNumHourlyGraphs == 0 || FNumHourlyGraphs > 1 || !FForPrinter)) {
        AddSetOrientation(*FDocument, QPageLayout::Portrait);
        modifiers |= crpPageDown | crpTopOfPage;
    }
    const auto add = [&](const TMetafileGraph& graph) {
        AddGraphPicture(graph, any, modifiers, positioner, true, false, following, crpBelow);
        ++FNumHourlyFWGraphs;
    };
    const int workingTypes = FData->PseudoDays().getNumWorkingShiftTypes();
    if ((workingTypes > 1 && wahfw->Drawer().AnyWorkData())
        || (workingTypes == 0 && wahfw->Drawer().AnyRestData()))
        add(*wahfw);
    for (TMetafileGraphAverageHourFromWake* graph : {dahfw.get(), aahfw.get(), nahfw.get()})
        if (graph->Drawer().AnyWorkData())
            add(*graph);
    // As in the hourly section, a lone exposure graph is left out.
    if (eahfw->Count() >= 2)
        for (int i = 0; i < eahfw->Count(); ++i)
            add(*eahfw->getByIndex(i));
    return any;
}

// Picks one of three layouts: first in the report, following on from at most one graph of each
// hourly sort when printing, or a new page.
bool TTarvoReportGenerator::AddShiftTrendsSection(bool previous)
{
    AddSetOrientation(*FDocument, QPageLayout::Landscape);
    TVaskReportChangePositionTypes modifiers;
    bool splitDown = true;
    if (!previous) {
        // With one hourly and one from-waking graph on paper, the trends follow on and may not
        // split down. With two hourly graphs, the last branch starts a new page instead.
        if (FForPrinter)
            modifiers = crpCenterHeight;
    } else if (FForPrinter && (FAnyHourly || FAnyHourlyFromWake) && FNumHourlyGraphs <= 1
        && FNumHourlyFWGraphs <= 1) {
        modifiers = crpLeftOfPage | crpCenterWidth | crpLeftIfDown | crpCenterHeightIfDown;
        splitDown = false;
    } else {
        modifiers = crpPageDown | crpLeftOfPage | crpTopOfPage;
        if (FForPrinter)
            modifiers |= crpCenterHeight;
    }
    AddSetStyle(*FDocument, 0);
    bool any = false;
    TVaskReportPositionFromCellType positioner = crpBelow;
    // Graphs after the first go to the right of the one before, not below as in the hourly
    // sections.
    const auto add = [&](const TMetafileGraph& graph) {
        AddGraphPicture(graph, any, modifiers, positioner, false, splitDown, {}, crpRight);
    };
    // There is no fallback to rest data here: with no working shift type the combined graph is
    // left out.
    if (FData->PseudoDays().getNumWorkingShiftTypes() > 1 && wnth->Drawer().AnyData())
        add(*wnth);
    for (TMetafileGraphNthDayOfPeriod* graph : {dnth.get(), anth.get(), nnth.get()})
        if (graph->Drawer().AnyData())
            add(*graph);
    return any;
}

void TTarvoReportGenerator::AddExplanations()
{
    // Without a day interpreter there is nothing to explain, and the method adds nothing.
    const TKorvoInterpretation* day = FData->Interpreter().DayInterpreter();
    if (day == nullptr)
        return;
    const TExplanationList& explanations = day->Explanations();
    for (int i = 0; i < explanations.Count(); ++i) {
        const TExplanationObject& e = *explanations.getByIndex(i);
        // Explanations of types other than 0 and 1 are passed over.
        if (e.ExpType != 0 && e.ExpType != 1)
            continue;
        // One paragraph per explanation, with day and month but no year, such as "03/04 - 09/04, "
        // followed by the text.
        AddParagraph(*FDocument,
            FormatDateTime(QStringLiteral("dd/mm"), e.StartDate) + QStringLiteral(" - ")
                + FormatDateTime(QStringLiteral("dd/mm"), e.EndDate) + QStringLiteral(", ") + e.Explanation,
            100, cmtPcnt, crpBelow, {}, false, false);
    }
}
