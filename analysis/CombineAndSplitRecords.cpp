/*
 * Merges several spirometry records into one and cuts the result into parts by date range,
 * analysing the combined record and the parts. Combine sorts the input by date, copies the
 * earliest record as the base and then merges in the header, timeline, comments and opinions of
 * each later one. Splitting reads that combined timeline and the same input list, so it needs a
 * Combine first. The split points come from the caller or from the discontinuity markers that
 * Combine places in long gaps. Problems found on the way either raise or, where the matching
 * Ignore switch is on, are only recorded in flags.
 */
#include "analysis/CombineAndSplitRecords.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/Finally.h"
#include "foundation/core/UpdateBracket.h"
#include "record/DMYDates.h"
#include "record/MeterTypes.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryReading.h"
#include "record/TarvoAgent.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A TDateTime counts in days, so one second is 1000 / 86400000 of a day.
constexpr TDateTime OneSecond = 1000.0 / MSecsPerDay;
constexpr TDateTime OneHour = 1.0 / 24;

// Both the linearising of readings and the merging of predicted values and limits walk this list,
// so a reading type left out of it would be skipped by both.
constexpr KDFReadingType AllReadingTypes[] = {
    ortPEF, ortFEV1, ortFEV3, ortFEV6, ortFVC, ortFEF25, ortFEF50, ortFEF75, ortFEF2575, ortPIF};

// omMiniWrightNonLinear is in neither this list nor IsNonLinearMeter. It therefore never makes a
// mixture impossible by itself, because its readings can be converted to the linear scale.
bool IsLinearMeter(TarvoMeterType m)
{
    switch (m) {
    case omMiniWrightLinear:
    case omEasyOne:
    case omPiko1:
    case omVitalographDiary:
    case omSpida5:
    case omMiniWrightDigital:
    case omAsma1:
    case omOtherLinear:
        return true;
    default:
        return false;
    }
}

// These types don't say which scale the readings are on, or name one without a conversion here, so
// they can't be mixed with linear meters.
bool IsNonLinearMeter(TarvoMeterType m)
{
    return m == omUnknown || m == omOtherNonLinear || m == omVarious;
}

// A value of 0 is a value not measured and stays so.
void LineariseItem(TSpirometryContainer& item, TarvoMeterType meter)
{
    if (item.ItemType() != oeReading)
        return;
    TSpirometryReading& reading = item.AsReading().Editable();
    for (KDFReadingType type : AllReadingTypes) {
        const float value = reading.getValue(type);
        if (value != 0)
            reading.setValue(type, static_cast<float>(LineariseReading(meter, type, value)));
    }
}

// The comparison is exact, so texts that differ only in case count as different. Returns -1 when
// the text is absent.
int IndexOfText(const TVaskStringListReadOnly& list, const QString& text)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (list.getByIndex(i) == text)
            return i;
    }
    return -1;
}

// The list to must be the very list that add appends to. The search then also sees texts added
// during this call, and a text that occurs twice in from is added once.
void AddMissingTexts(const TVaskStringListReadOnly& from, const TVaskStringListReadOnly& to,
    const std::function<void(const QString&)>& add)
{
    for (int i = 0; i < from.Count(); ++i) {
        const QString text = from.getByIndex(i);
        if (IndexOfText(to, text) < 0)
            add(text);
    }
}

// A missing agent is added as a new container built from it, so the source record's own container
// isn't handed over.
void AddMissingAgents(const TTarvoAgentListReadOnly& from, TTarvoAgentList& to)
{
    for (int i = 0; i < from.Count(); ++i) {
        const TTarvoAgentReadOnly& agent = from.getAgentReadOnly(i);
        if (to.IndexOf(agent) < 0)
            to.Add(std::make_unique<TTarvoAgentContainer>(agent));
    }
}

// The index an item of an added record takes in the combined record; an
// index its own record lacks raises, with message holding the index (%1) and
// the item's date-time (%2).
int32_t MappedIndex(
    const std::vector<int32_t>& map, int32_t index, const QString& message, TDateTime itemDateTime)
{
    // The test for negative values has to come before the cast to size_t, which would turn -1 into
    // a huge index. With a map of {0, 3}, index 1 gives 3, while index 2 raises.
    if (index < 0 || index >= static_cast<int32_t>(map.size()))
        throw ERangeError(message.arg(index).arg(DateTimeToDMYString(itemDateTime)));
    return map[static_cast<size_t>(index)];
}

void CopyComment(const TTarvoCommentReadOnly& c, TSpirometryRecord& to)
{
    to.AllComments().Add(std::make_unique<TTarvoCommentContainer>(
        c.UserName(), c.StartDate(), c.EndDate(), c.Comment(), c.Deleted(), c.ExcludeReadings()));
}

// The text is passed separately from the opinion because combining puts a date span in front of
// it, while splitting passes it unchanged.
void CopyOpinion(const TTarvoOpinionReadOnly& o, const QString& text, TSpirometryRecord& to)
{
    to.AllOpinions().Add(
        std::make_unique<TTarvoOpinionContainer>(text, o.DT(), o.UserName(), o.ExpertScore(), o.Deleted()));
}

} // namespace

// Tells whether the readings of these meters can share one scale. The order of the tests matters.
// For example, two omPiko1 give msAllSame, omPiko1 with omMiniWrightNonLinear gives msAllLinear,
// since the latter can be converted, and omPiko1 with omVarious gives msCantCope.
TCSRMeterStatus CombinedMeterStatus(const std::vector<TarvoMeterType>& meters)
{
    if (meters.empty())
        return msAllSame;
    // This comes before the test for equal meters, so two unknown meters, or even a single one,
    // give msCantCope and not msAllSame.
    if (std::find(meters.begin(), meters.end(), omUnknown) != meters.end())
        return msCantCope;
    if (std::all_of(meters.begin(), meters.end(), [&](TarvoMeterType m) { return m == meters.front(); }))
        return msAllSame;
    const bool linear = std::any_of(meters.begin(), meters.end(), IsLinearMeter);
    const bool nonLinear = std::any_of(meters.begin(), meters.end(), IsNonLinearMeter);
    if (linear && nonLinear)
        return msCantCope;
    if (nonLinear)
        return msAllNonLinear;
    if (linear)
        return msAllLinear;
    // Reached when the meters differ but none is in either list, so there is no linear meter whose
    // scale the others would have to be converted to.
    return msAllNonLinear;
}

TCombineAndSplitRecords::TCombineAndSplitRecords(IProcessUserMessage* messageProcessor)
    : FMessageProcessor(messageProcessor)
{ }

// A non-blank id decides alone and the name is ignored. With a blank id the name decides, but only
// among records that have no ID themselves, so a record with an ID is never picked by name.
// Matches are added to those already selected, so repeated calls accumulate.
void TCombineAndSplitRecords::selectRecordsToCombine(
    const QString& name, const QString& id, const TSpirometryRecordListReadOnly& records)
{
    const QString trimmedID = id.trimmed();
    for (int i = 0; i < records.Count(); ++i) {
        const TSpirometryRecordReadOnly& record = records.getSpirometryRecordReadOnly(i);
        const TDemographicReadOnly& header = record.Demographic();
        const bool match = trimmedID.isEmpty()
            ? header.ID().isEmpty() && header.PatientName().compare(name, Qt::CaseInsensitive) == 0
            : header.ID().compare(trimmedID, Qt::CaseInsensitive) == 0;
        if (match)
            FInput.Editable().Add(records.Container(i));
    }
}

void TCombineAndSplitRecords::addRecordToCombine(TSpirometryRecordContainer& record)
{
    FInput.Editable().Add(&record);
}

// Replaces any earlier selection with the given records, then combines them.
void TCombineAndSplitRecords::Combine(const TSpirometryRecordListReadOnly& records)
{
    FInput.Editable().Clear();
    for (int i = 0; i < records.Count(); ++i)
        FInput.Editable().Add(records.Container(i));
    Combine();
}

// The flag records an impossible mixture even when IgnoreMeterLinearity lets the combination go
// on, so a caller can still warn about it.
void TCombineAndSplitRecords::ComputeMeterStatus()
{
    std::vector<TarvoMeterType> meters;
    for (int i = 0; i < FInput.Locked().Count(); ++i)
        meters.push_back(FInput.Locked().getSpirometryRecordReadOnly(i).Demographic().MeterType());
    FMeterStatus = CombinedMeterStatus(meters);
    FValidMeterLinearity = FMeterStatus != msCantCope;
}

void TCombineAndSplitRecords::Combine()
{
    // Tested before anything is reset, so a call without input leaves the previous combined record
    // and its flags as they were.
    if (FInput.Locked().Count() == 0)
        throw ECombineAndSplitException(QStringLiteral("No records to combine / split."));
    // The cached analysis belongs to the previous combination. Without this reset CombinedData
    // would go on returning it.
    FCombinedData.reset();
    FRecordsOverlap = false;
    FValidEventOrder = true;
    FValidCalculation = true;
    ComputeMeterStatus();
    // The sort has to come before the base record is chosen: AddGapEvents measures from the end of
    // the combined timeline to the start of the next record, which only makes sense in ascending
    // order.
    FInput.Editable().Sort(rsmDateAsc);

    const TSpirometryRecordListReadOnly& input = FInput.Locked();
    StartCombinedRecord(input.getSpirometryRecordReadOnly(0));

    TSpirometryRecord& combined = FCombined.Editable();
    // Lives until Combine returns or throws, so one bracket spans all the added records.
    const TUpdateBracket updates(combined);
    for (int i = 1; i < input.Count(); ++i)
        AddToCombined(input.getSpirometryRecordReadOnly(i));
}

// Conversion is needed only when Mini Wright non-linear readings meet linear ones. If every record
// used that meter the status is msAllSame, and the readings keep their original scale.
bool TCombineAndSplitRecords::LinearisesRecord(const TSpirometryRecordReadOnly& record) const
{
    return FMeterStatus == msAllLinear && record.Demographic().MeterType() == omMiniWrightNonLinear;
}

// Makes the earliest record the base of the combination. The meter status must already be known,
// since it decides the header's meter and whether the copied readings are converted.
void TCombineAndSplitRecords::StartCombinedRecord(const TSpirometryRecordReadOnly& first)
{
    TSpirometryRecord& combined = FCombined.Editable();
    combined.Copy(first, true);
    combined.SetFilename(QString());
    combined.SetModified(true);
    combined.SetCheckOverwrite(true);

    TDemographic& header = combined.Demographic();
    header.Interpretation().setAsReccomended();
    TWorkExposureList& exposures = header.Interpretation().WorkExposures();
    // Colours follow the position in the list. MergeHeader colours the exposures it adds by the
    // same rule, so the numbering of colours continues across records.
    for (int i = 0; i < exposures.Count(); ++i)
        exposures.getWorkExposure(i).SetColour(DefaultWorkExposureColour(i));

    switch (FMeterStatus) {
    case msAllLinear:
        header.SetMeterType(omOtherLinear);
        header.SetMeterName(QStringLiteral("Various linear meters"));
        break;
    case msAllNonLinear:
        header.SetMeterType(omOtherNonLinear);
        header.SetMeterName(QStringLiteral("Various non-linear meters"));
        break;
    // With IgnoreMeterLinearity on, the readings are kept on their own scales and the meter is
    // stated as unknown.
    case msCantCope:
        if (!IgnoreMeterLinearity)
            throw ECombineAndSplitException(QStringLiteral("Cannot combine linear and non linear readings"));
        header.SetMeterType(omUnknown);
        break;
    case msAllSame:
        break;
    }

    // Asks about the source record, because the combined header has just been given omOtherLinear
    // and would no longer show that its readings need converting.
    if (LinearisesRecord(first)) {
        TSpirometryList& timeline = combined.Timeline();
        TUpdateBracket<TVaskList> bracket(timeline);
        for (int i = 0; i < timeline.Count(); ++i)
            LineariseItem(timeline.getSpirometry(i), omMiniWrightNonLinear);
    }
}

// Adds one later record. Both checks run before anything is merged, so a refused record leaves no
// trace in the combined one. After that the order is fixed: MergeHeader builds the index maps that
// CopyTimeline uses, and AddGapEvents must see the timeline before the record's own items move its
// end.
void TCombineAndSplitRecords::AddToCombined(const TSpirometryRecordReadOnly& record)
{
    if (!record.Timeline().ValidEventOrder()) {
        FValidEventOrder = false;
        if (!IgnoreEventOrder)
            throw ECombineAndSplitException(
                QStringLiteral("Event markers (Wake Up, Start Work etc) are not in the correct order."));
    }
    const TSpirometryListReadOnly& sofar = Combined().Timeline();
    if (DateRangesOverlap(
            sofar.StartDate(), sofar.EndDate(), record.Timeline().StartDate(), record.Timeline().EndDate())) {
        FRecordsOverlap = true;
        if (!IgnoreOverlapping)
            throw ECombineAndSplitException(
                QStringLiteral("Dates of files to combine are not allowed to overlap."));
    }
    MergeHeader(record.Demographic());
    AddGapEvents(record);
    CopyTimeline(record);
    CopyCommentsAndOpinions(record);
}

// Merges a later record's header into the combined one and rebuilds the two index maps for that
// record. Lists gain the entries they lack. Most single fields keep their value only while the
// records agree, and otherwise become blank, 0 or a "various" value. A height of 170 against 180,
// or against 0, thus becomes 0 and stays 0 for the records that follow.
void TCombineAndSplitRecords::MergeHeader(const TDemographicReadOnly& r)
{
    TDemographic& c = FCombined.Editable().Demographic();

    // Entry i will hold the combined position of this record's exposure i. If the combined list is
    // {Lead} and the record has {Dust, Lead}, Dust is appended at 1 and the map becomes {1, 0}.
    FWorkExposureMap.clear();
    const TWorkExposureListReadOnly& theirs = r.StoredInterpretation().WorkExposures();
    for (int i = 0; i < theirs.Count(); ++i) {
        const TWorkExposureReadOnly& exposure = theirs.getWorkExposureReadOnly(i);
        TWorkExposureList& ours = c.Interpretation().WorkExposures();
        int index = ours.IndexOf(exposure);
        if (index < 0) {
            index = ours.Count();
            ours.Add(exposure.Description(), exposure.Included(), DefaultWorkExposureColour(index));
        }
        FWorkExposureMap.push_back(index);
    }

    // Custom values refer to their timeline by position, and the record files
    // by description: a timeline maps to the combined one of the same
    // description, or is added.
    FCustomTimelineMap.clear();
    const TCustomTimelineListReadOnly& theirTimelines = r.CustomTimelines();
    TCustomTimelineList& ourTimelines = c.CustomTimelines();
    for (int i = 0; i < theirTimelines.Count(); ++i) {
        const TCustomTimelineReadOnly& timeline = theirTimelines.getCustomTimelineReadOnly(i);
        int index = ourTimelines.IndexOfDescription(timeline.Description());
        if (index < 0) {
            index = ourTimelines.Count();
            ourTimelines.Add(std::make_unique<TCustomTimelineContainer>(timeline));
        }
        FCustomTimelineMap.push_back(index);
    }

    AddMissingAgents(r.Agents(), c.Agents());
    AddMissingTexts(r.Treatments(), c.Treatments(), [&c](const QString& t) { c.AddTreatment(t); });
    AddMissingTexts(r.Jobs(), c.Jobs(), [&c](const QString& t) { c.AddJob(t); });
    AddMissingTexts(r.DevSets(), c.DevSets(), [&c](const QString& t) { c.AddDevSet(t); });
    for (int i = 0; i < r.SupplementalInformation().Count(); ++i)
        c.AddSupplementalInfo(r.SupplementalInformation().getByIndex(i));

    // An empty exposure gives way to the other record's, unlike the names below, where an empty
    // value on one side blanks the field.
    if (c.Exposure().isEmpty())
        c.SetExposure(r.Exposure());
    else if (c.Exposure() != r.Exposure())
        c.SetExposure(QStringLiteral("Various"));

    if (c.Workplace() != r.Workplace())
        c.SetWorkplace(c.Workplace().isEmpty() ? r.Workplace() : QString());

    if (c.FirstName() != r.FirstName())
        c.SetFirstName(QString());
    if (c.MiddleNames() != r.MiddleNames())
        c.SetMiddleNames(QString());
    if (c.FamilyName() != r.FamilyName())
        c.SetFamilyName(QString());
    if (c.ID() != r.ID())
        c.SetID(QString());
    if (c.MeterName() != r.MeterName())
        c.SetMeterName(QString());
    if (c.DOB() != r.DOB())
        c.SetDOB(NoDateOfBirth);
    if (c.Age() != r.Age())
        c.SetAge(0);
    if (c.Race() != r.Race())
        c.SetRace(orVarious);
    if (c.Instruction() != r.Instruction())
        c.SetInstruction(itVarious);
    if (c.Sex() != r.Sex())
        c.SetSex(tsVarious);
    if (c.Height() != r.Height())
        c.SetHeight(0);
    if (c.MeterType() != r.MeterType())
        c.SetMeterType(omVarious);
    if (c.ConfoundingFactors() != r.ConfoundingFactors())
        c.SetConfoundingFactors(cfVarious);
    if (c.HalfScale() != r.HalfScale())
        c.SetHalfScale(tsNotSure);
    if (c.NegGSReason() != r.NegGSReason())
        c.SetNegGSReason(ngsVarious);
    if (c.PosGSReason() != r.PosGSReason())
        c.SetPosGSReason(pgsVarious);
    // Predicted values and limits are compared type by type, so a difference in one clears only
    // that one.
    for (KDFReadingType type : AllReadingTypes) {
        if (c.getPredicteds(type) != r.getPredicteds(type))
            c.setPredicteds(type, 0);
        if (c.getUpperLimits(type) != r.getUpperLimits(type))
            c.setUpperLimits(type, 0);
        if (c.getLowerLimits(type) != r.getLowerLimits(type))
            c.setLowerLimits(type, 0);
    }
}

// A gap of more than a day between the records becomes a night: a wake up
// 8 hours after the last item so far, a discontinuity an hour later, and a
// go to bed 8 hours before the record's first item, so that the markers stay
// in order (wake up, discontinuity, go to bed).
void TCombineAndSplitRecords::AddGapEvents(const TSpirometryRecordReadOnly& record)
{
    const TSpirometryListReadOnly& sofar = Combined().Timeline();
    if (sofar.Count() == 0 || record.Timeline().Count() == 0)
        return;
    // Both ends are read before any marker is added, since adding events moves the end of the
    // timeline that sofar refers to.
    const TDateTime last = sofar.EndDateTime();
    const TDateTime next = record.Timeline().StartDateTime();
    // A gap of exactly one day adds nothing. Beyond that the markers can't cross, since they need
    // 9 + 8 = 17 hours. From 1 January 20:00 to 3 January 08:00 the wake up falls on 2 January at
    // 04:00, the discontinuity at 05:00 and the go to bed on 3 January at 00:00.
    if (DurationMSecs(next - last) <= MSecsPerDay)
        return;
    TSpirometryList& timeline = FCombined.Editable().Timeline();
    timeline.AddEvent(last + 8 * OneHour, oeWakeUp);
    timeline.AddEvent(last + 9 * OneHour, oeDiscontinuity);
    timeline.AddEvent(next - 8 * OneHour, oeGoToBed);
}

// Copies the items, so the source record keeps its own scale and indexes. Starts of work and
// custom values refer to header lists by position and must be translated through the maps that
// MergeHeader built for this same record.
void TCombineAndSplitRecords::CopyTimeline(const TSpirometryRecordReadOnly& record)
{
    const TSpirometryListReadOnly& from = record.Timeline();
    TSpirometryList& to = FCombined.Editable().Timeline();
    const bool linearise = LinearisesRecord(record);
    TUpdateBracket<TVaskList> bracket(to);
    for (int i = 0; i < from.Count(); ++i) {
        std::unique_ptr<TSpirometryContainer> item = FactoryCreateCopy(from.getSpirometryReadOnly(i));
        if (linearise)
            LineariseItem(*item, omMiniWrightNonLinear);
        if (item->ItemType() == oeStartWork) {
            TSpirometryStartWork& start = item->AsStartWork().Editable();
            start.SetExposureIndex(MappedIndex(FWorkExposureMap, start.ExposureIndex(),
                QStringLiteral("Work exposure %1 of a start of work at %2 is not in the record"),
                item->DateTime()));
        } else if (item->ItemType() == oeCustom) {
            TSpirometryCustom& custom = item->AsCustom().Editable();
            custom.SetCustomIndex(MappedIndex(FCustomTimelineMap, custom.CustomIndex(),
                QStringLiteral("Custom timeline %1 of a custom value at %2 is not in the record"),
                item->DateTime()));
        }
        to.Add(std::move(item));
    }
}

void TCombineAndSplitRecords::CopyCommentsAndOpinions(const TSpirometryRecordReadOnly& record)
{
    TSpirometryRecord& combined = FCombined.Editable();
    for (int i = 0; i < record.AllComments().Count(); ++i)
        CopyComment(record.AllComments().getCommentReadOnly(i), combined);
    // The span tells the reader which dates an opinion was written about once it stands in a
    // record covering more.
    const QString prefix =
        DMYSpanString(record.Timeline().StartDate(), record.Timeline().EndDate()) + QStringLiteral(" - ");
    for (int i = 0; i < record.AllOpinions().Count(); ++i) {
        const TTarvoOpinionReadOnly& opinion = record.AllOpinions().getOpinionReadOnly(i);
        CopyOpinion(opinion, prefix + opinion.Opinion(), combined);
    }
}

namespace {

// The record's interpretation has to be set before Calculate, which interprets the record at once.
std::unique_ptr<TCalculateTarvo2bScore> AnalysisOf(
    const TSpirometryRecordReadOnly& record, IProcessUserMessage* messages)
{
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    analysis->Interpreter().setInterpretation(record.Demographic().Interpretation(), record);
    analysis->Calculate(record, messages);
    return analysis;
}

} // namespace

// Analyses the combined record on first use and keeps the result until the next Combine. A failure
// leaves the cache empty, so a later call tries again. With IgnoreCalculations on, the caller then
// gets null and must check for it.
const TCalculateTarvo2bScore* TCombineAndSplitRecords::CombinedData()
{
    if (!FCombinedData) {
        try {
            FCombinedData = AnalysisOf(Combined(), FMessageProcessor);
        } catch (...) {
            FValidCalculation = false;
            if (!IgnoreCalculations)
                throw;
        }
    }
    return FCombinedData.get();
}

// Turns the discontinuities into split ranges and makes no parts itself; Split does that. Each
// part ends one second before the nearest wake up preceding the discontinuity, and the next starts
// one second after the first go to bed following it. The markers of the gap thus fall in neither
// part. With a wake up at 04:00 on 2 January and a go to bed at 00:00 on 3 January, one part ends
// at 03:59:59 and the next starts at 00:00:01.
void TCombineAndSplitRecords::splitAtDiscontinuities()
{
    const TSpirometryListReadOnly& timeline = Combined().Timeline();
    if (!timeline.ValidEventOrder())
        throw ECombineAndSplitException(QStringLiteral("Invalid event order in combined record."));
    TVaskDateRangeList& ranges = FSplitPoints.Editable();
    // The margin of a second here, and after the last item below, keeps the outermost items inside
    // their ranges in spite of rounding in the fractional days.
    TDateTime start = timeline.StartDateTime() - OneSecond;
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        if (item.ItemType() != oeDiscontinuity)
            continue;
        // Used as it stands when no wake up precedes the discontinuity. The start below falls back
        // in the same way when no go to bed follows.
        TDateTime end = item.DateTime() - OneSecond;
        for (int j = i - 1; j >= 0; --j) {
            if (timeline.getSpirometryReadOnly(j).ItemType() == oeWakeUp) {
                end = timeline.getSpirometryReadOnly(j).DateTime() - OneSecond;
                break;
            }
        }
        ranges.Add(start, end, QString());
        start = item.DateTime() + OneSecond;
        for (int j = i + 1; j < timeline.Count(); ++j) {
            if (timeline.getSpirometryReadOnly(j).ItemType() == oeGoToBed) {
                start = timeline.getSpirometryReadOnly(j).DateTime() + OneSecond;
                break;
            }
        }
    }
    ranges.Add(start, timeline.EndDateTime() + OneSecond, QString());
}

void TCombineAndSplitRecords::Split(const std::vector<TDateTime>& starts, const std::vector<TDateTime>& ends)
{
    // Surplus ends are ignored, but a start without an end raises, before the current ranges are
    // cleared.
    if (ends.size() < starts.size())
        throw ERangeError();
    TVaskDateRangeList& ranges = FSplitPoints.Editable();
    ranges.Clear();
    for (size_t i = 0; i < starts.size(); ++i)
        ranges.Add(starts[i], ends[i], QString());
    Split();
}

// Each date closes one range and opens the next: {d1, d2} gives 0 to d1 and d1 to d2. No range is
// opened after the last date, so it must lie at or beyond the last item wanted.
void TCombineAndSplitRecords::Split(const std::vector<TDateTime>& dates)
{
    TDateTime start = 0;
    for (TDateTime date : dates) {
        FSplitPoints.Editable().Add(start, date, QString());
        start = date;
    }
    Split();
}

// Makes one part for each range and then one analysis for each part, in the same order, so an
// index means the same part in both lists. An exception from a range or an analysis reaches the
// caller and leaves the lists filled up to that point.
void TCombineAndSplitRecords::Split()
{
    if (Combined().Timeline().Count() == 0)
        throw ECombineAndSplitException(QStringLiteral("No records to split."));
    FSplitData.Editable()->Clear();
    FSplit.Editable().Clear();
    const TVaskDateRangeListReadOnly& ranges = FSplitPoints.Locked();
    for (int i = 0; i < ranges.Count(); ++i)
        SplitRecord(ranges.getDateRangeReadOnly(i).StartDT(), ranges.getDateRangeReadOnly(i).EndDT());
    FSplitData.Editable()->Clear();
    for (int i = 0; i < Splut().Count(); ++i)
        FSplitData.Editable()->Add(AnalysisOf(Splut().getSpirometryRecordReadOnly(i), FMessageProcessor));
}

// Adds the part for one range. A range that touches no input record still adds an empty part,
// which keeps the parts in step with the ranges. A start equal to the end is accepted and covers
// that single moment.
void TCombineAndSplitRecords::SplitRecord(TDateTime start, TDateTime end)
{
    if (start > end)
        throw ECombineAndSplitException(QStringLiteral("Invalid time span"));
    const TSpirometryRecordListReadOnly& input = FInput.Locked();
    int firstRecord = -1;
    int lastRecord = -1;
    for (int i = 0; i < input.Count(); ++i) {
        const TSpirometryListReadOnly& timeline = input.getSpirometryRecordReadOnly(i).Timeline();
        if (DateRangesOverlap(timeline.StartDateTime(), timeline.EndDateTime(), start, end)) {
            if (firstRecord < 0)
                firstRecord = i;
            lastRecord = i;
        }
    }
    auto part = std::make_unique<TSpirometryRecordContainer>();
    // The reference outlives the move below, since only the pointer changes hands and the
    // container stays where it is.
    TSpirometryRecord& record = part->Editable();
    FSplit.Editable().Add(std::move(part));
    if (firstRecord >= 0)
        FillSplitRecord(record, firstRecord, lastRecord, start, end);
}

// Fills a part from two sources. Items and comments come from the combined record, while agents,
// treatments, exposure, workplace and opinions come from input records firstRecord to lastRecord,
// so that the part doesn't show those of records outside its range.
void TCombineAndSplitRecords::FillSplitRecord(
    TSpirometryRecord& part, int firstRecord, int lastRecord, TDateTime start, TDateTime end)
{
    const TUpdateBracket updates(part);
    TDemographic& header = part.Demographic();
    // The copied items keep their indexes into the combined record's work exposures and custom
    // timelines, so the part needs the combined header's lists in the same order.
    header.Copy(Combined().Demographic());
    header.SetWorkplace(QString());
    header.SetExposure(QString());
    header.DeleteAgents();
    header.DeleteTreatments();
    const TSpirometryRecordListReadOnly& input = FInput.Locked();
    for (int i = firstRecord; i <= lastRecord; ++i) {
        const TDemographicReadOnly& r = input.getSpirometryRecordReadOnly(i).Demographic();
        AddMissingAgents(r.Agents(), header.Agents());
        AddMissingTexts(
            r.Treatments(), header.Treatments(), [&header](const QString& t) { header.AddTreatment(t); });
        if (header.Exposure().isEmpty())
            header.SetExposure(r.Exposure());
        else if (header.Exposure() != r.Exposure())
            header.SetExposure(QString());
        if (header.Instruction() != r.Instruction())
            header.SetInstruction(itVarious);
        // Different workplaces are joined here, where MergeHeader would blank them: "Mill" and
        // then "Bakery" give "Mill, Bakery", and a second "Mill" adds nothing.
        if (!r.Workplace().isEmpty() && !header.Workplace().contains(r.Workplace())) {
            header.SetWorkplace(header.Workplace().isEmpty()
                    ? r.Workplace()
                    : header.Workplace() + QStringLiteral(", ") + r.Workplace());
        }
    }

    const TSpirometryListReadOnly& from = Combined().Timeline();
    {
        TSpirometryList& to = part.Timeline();
        TUpdateBracket<TVaskList> bracket(to);
        for (int i = 0; i < from.Count(); ++i) {
            const TSpirometryItemReadOnly& item = from.getSpirometryReadOnly(i);
            // Both ends are inclusive. The items come from the combined timeline, so they are
            // already linearised where that was needed and must not be converted again.
            if (item.DateTime() >= start && item.DateTime() <= end)
                to.Add(FactoryCreateCopy(item));
        }
    }
    // Runs after the inner block has closed the timeline's bracket, as a cut can leave markers at
    // the edges of the part.
    part.TidyMarkersAtStartAndEnd();

    const TTarvoCommentListReadOnly& comments = Combined().AllComments();
    for (int i = 0; i < comments.Count(); ++i) {
        const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
        if (DateRangesOverlap(comment.StartDate(), comment.EndDate(), start, end))
            CopyComment(comment, part);
    }
    // Opinions are taken from the input records, so they come without the date span added when
    // combining. They aren't filtered by date: a record that only partly overlaps the range
    // contributes all of its opinions.
    for (int i = firstRecord; i <= lastRecord; ++i) {
        const TTarvoOpinionListReadOnly& opinions = input.getSpirometryRecordReadOnly(i).AllOpinions();
        for (int j = 0; j < opinions.Count(); ++j)
            CopyOpinion(opinions.getOpinionReadOnly(j), opinions.getOpinionReadOnly(j).Opinion(), part);
    }
}
