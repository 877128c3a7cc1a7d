/*
 * Builds one fixed record in a TSpirometryRecord supplied by the caller. The header is filled
 * first, then comments and opinions, then the timeline in order of time over 3 and 4 May 2021.
 * Items that need more than their add call are finished through the reference it returns, by
 * index, or before they are handed over. The values have to stay in step with the stored document
 * of the same record.
 */
#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryRecord.h"

#include <memory>

// A small record holding every kind of element a record document has: the
// header with its lists, agents, custom timelines, work exposures and
// predicted values; a current and a deleted comment; a current and a deleted
// opinion; and one of each timeline item, a reading with two blows and
// their curves among them. The same record is tests/data/record/full.kxf.
inline void FillFullRecord(TSpirometryRecord& record)
{
    // Gives a time in May 2021 with seconds and milliseconds at zero, so times differ by whole
    // minutes.
    auto at = [](int day, int hour, int minute) { return EncodeDateTime(2021, 5, day, hour, minute, 0, 0); };
    // A named local, so the bracket spans all the changes below and ends when the function
    // returns.
    TUpdateBracket<TSpirometryRecord> bracket(record);

    TDemographic& header = record.Demographic();
    header.SetID(QStringLiteral("H123"));
    header.SetFirstName(QStringLiteral("Zoë"));
    header.SetMiddleNames(QStringLiteral("Anne"));
    header.SetFamilyName(QStringLiteral("Smith"));
    header.SetDOB(EncodeDate(1980, 2, 29));
    header.SetAge(41);
    header.SetSex(tsFemale);
    header.SetRace(orWhite);
    header.SetHeight(1.68f);
    header.SetMeterType(omMiniWrightLinear);
    header.SetMeterSerialNumber(QStringLiteral("MW-0042"));
    header.SetExposure(QStringLiteral("Flour dust"));
    // The ampersand and angle brackets have to be escaped in XML, so this name shows whether text
    // survives being written and read.
    header.SetWorkplace(QStringLiteral("Bakery & Sons <North>"));
    header.AddJob(QStringLiteral("Baker"));
    header.AddTreatment(QStringLiteral("Salbutamol"));
    header.AddDevSet(QStringLiteral("Set A"));
    header.AddSupplementalInfo(QStringLiteral("Smoker=No"));
    header.AddAgent(QStringLiteral("Flour"));
    header.AddWorkExposure(QStringLiteral("Night bakery"), true, 0x00FF00);
    header.CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.0f, 10.0f, 0x0000FF));
    header.setPredicteds(ortPEF, 455.5f);

    // The comment holds a carriage return and line feed. XML parsers turn a raw pair into a single
    // line feed, so the carriage return needs a character reference to survive.
    record.AddComment(
        at(3, 0, 0), at(4, 0, 0), QStringLiteral("nurse"), QStringLiteral("Cold\r\nsecond line"), true);
    record.AddComment(at(5, 0, 0), at(5, 0, 0), QStringLiteral("nurse"), QStringLiteral("withdrawn"), false);
    record.AllComments().getComment(1)->EditableItem().SetDeleted(true);
    record.AddOpinion(
        QStringLiteral("Dr Who"), QStringLiteral("Probable work effect"), esProbable, at(9, 14, 30));
    record.AddOpinion(QStringLiteral("Dr Who"), QStringLiteral("first thoughts"), esPossible, at(9, 14, 0));
    // Index 1 has to be the opinion just added, although its time of 14:00 is earlier than the
    // 14:30 of the first one.
    record.AllOpinions().getOpinion(1)->EditableItem().SetDeleted(true);

    record.AddEvent(at(3, 6, 30), oeWakeUp);
    // Values and types pair up by position: 432 is the PEF and 3.25 the FEV1. The reference is
    // last used for the second blow, before further items are added.
    TSpirometryReadingContainer& reading = record.AddReading(at(3, 7, 0), {432, 3.25f}, {ortPEF, ortFEV1});
    reading.Editable().SetNBlows(2);
    reading.Editable().SetComment(rcsSuspect, QStringLiteral("nurse"), QStringLiteral("Coughing"));
    reading.Editable().setMeterQuality(ortPEF, tsYes);
    // Makes a two-point curve. The XY form stores an X for each point, while the other form has
    // only a first X and a spacing. The Y values are set through the base class for both.
    auto curve = [](bool xy) {
        std::unique_ptr<TSpirometryGraphBase> graph;
        if (xy) {
            auto points = std::make_unique<TSpirometryGraphXY>();
            points->SetNumDataPoints(2);
            points->SetDataPointX(0, 0.5f);
            points->SetDataPointX(1, 1.25f);
            graph = std::move(points);
        } else {
            auto points = std::make_unique<TSpirometryGraphFixedSpacing>();
            points->SetSpacing(0.01f);
            points->SetFirstX(0);
            points->SetNumDataPoints(2);
            graph = std::move(points);
        }
        graph->SetDataPointY(0, 1.5f);
        graph->SetDataPointY(1, 7.75f);
        return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
    };
    // The first blow carries one curve of each form, the second none, so both present and absent
    // curves occur. The two calls match the count given to SetNBlows.
    reading.Editable().AddBlow(tsYes, {432, 3.25f}, {ortPEF, ortFEV1}, curve(false), curve(true));
    reading.Editable().AddBlow(tsNo, {380, 2.5f}, {ortPEF, ortFEV1}, nullptr, nullptr);
    record.Timeline().AddStartWorkEvent(at(3, 8, 0), 1);
    record.AddEvent(at(3, 12, 0), oeMedication);
    auto interpreted = std::make_unique<TSpirometryInterpretedReadingContainer>();
    interpreted->SetDateTime(at(3, 13, 0));
    interpreted->Editable().SetReading(410);
    record.Add(std::move(interpreted));
    // The value 4.5 lies within the range of 0 to 10 given to the Symptoms timeline.
    record.Timeline().AddCustom(at(3, 14, 0), 0, 4.5f);
    record.AddEvent(at(3, 16, 0), oeEndWork);
    record.AddEvent(at(3, 22, 15), oeGoToBed);
    record.AddEvent(at(4, 9, 0), oeDiscontinuity);
}
