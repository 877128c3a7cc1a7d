#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"

#include <QStringList>

#include <array>

// The record the graph and report tests draw: six weeks from Monday 3 March
// 2025.
//   The header lists three exposures: 0 "Unknown Exposure" (every new
//   header has it), 1 "Bakery" and 2 "Packing".
//   Weeks 1-4: day shifts Monday to Friday (exposure 0), waking
//     06:00, work 08:00-16:00, bed 22:30, readings 06:30 ... 21:30 every three
//     hours falling from 510 to 460 and back to 490 over the work day; rest
//     weekends waking 08:00, bed 23:00, readings 08:30 ... 22:30 of 530-545.
//     Wednesday 12 March has its events but no readings.
//   Week 5: afternoon shifts Monday to Friday (exposure 1),
//     waking 08:00, work 14:00-22:00, bed 23:30; a rest weekend.
//   Week 6: night shifts Monday to Thursday (exposure 1), waking 13:00, work
//     21:00-05:00, bed 06:30 the next morning; rest from Friday.
//   Six readings a day between waking and bed. A custom timeline "Symptoms"
//   (0 to 10) with a value each Monday, an exclusion comment over 18-19
//   March, a plain comment, two current opinions and a deleted one,
//   predicted PEF 520, header "RF-1", "Test Patient", Mini-Wright Linear.
// Variants change one thing each.
enum class TReportFixture {
    Standard,
    HalfScale, // the header's half scale is Yes
    PredictedZero, // no predicted PEF
    PredictedNegative, // a predicted PEF of -20
    FailsRecordChecks, // meter type unknown and an end of work before the first waking
    Empty, // nothing at all
};

inline TDateTime ReportFixtureDay(int index)
{
    return EncodeDate(2025, 3, 3) + index;
}

inline void FillReportFixture(TSpirometryRecord& record, TReportFixture variant = TReportFixture::Standard)
{
    if (variant == TReportFixture::Empty)
        return;
    TUpdateBracket<TSpirometryRecord> bracket(record);
    const auto at = [](int day, int hour, int minute) {
        return ReportFixtureDay(day) + (hour * 60 + minute) / 1440.0;
    };
    TDemographic& header = record.Demographic();
    header.SetID(QStringLiteral("RF-1"));
    header.SetFirstName(QStringLiteral("Test"));
    header.SetFamilyName(QStringLiteral("Patient"));
    header.SetMeterType(variant == TReportFixture::FailsRecordChecks ? omUnknown : omMiniWrightLinear);
    header.SetHalfScale(variant == TReportFixture::HalfScale ? tsYes : tsNo);
    header.AddWorkExposure(QStringLiteral("Bakery"), true, 0x0080FF);
    header.AddWorkExposure(QStringLiteral("Packing"), true, 0xFF8000);
    header.CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.0f, 10.0f, 0x0000FF));
    header.setPredicteds(ortPEF,
        variant == TReportFixture::PredictedZero
            ? 0.0f
            : (variant == TReportFixture::PredictedNegative ? -20.0f : 520.0f));

    TSpirometryList& timeline = record.Timeline();
    const auto readings = [&](int day, int firstHour, int firstMinute, int stepMinutes,
                              std::array<float, 6> pef) {
        for (int i = 0; i < 6; ++i) {
            const int minutes = firstHour * 60 + firstMinute + i * stepMinutes;
            record.AddReading(at(day, 0, minutes), {pef[i]}, {ortPEF});
        }
    };
    const auto restDay = [&](int day) {
        record.AddEvent(at(day, 8, 0), oeWakeUp);
        readings(day, 8, 30, 168, {530, 540, 545, 540, 535, 530});
        record.AddEvent(at(day, 23, 0), oeGoToBed);
    };
    if (variant == TReportFixture::FailsRecordChecks)
        record.AddEvent(at(0, 5, 0), oeEndWork);
    for (int week = 0; week < 4; ++week)
        for (int d = 0; d < 7; ++d) {
            const int day = week * 7 + d;
            if (d >= 5) {
                restDay(day);
                continue;
            }
            record.AddEvent(at(day, 6, 0), oeWakeUp);
            timeline.AddStartWorkEvent(at(day, 8, 0), 0);
            record.AddEvent(at(day, 16, 0), oeEndWork);
            if (day != 9)
                readings(day, 6, 30, 180, {510, 490, 475, 460, 470, 490});
            record.AddEvent(at(day, 22, 30), oeGoToBed);
        }
    for (int d = 0; d < 7; ++d) {
        const int day = 28 + d;
        if (d >= 5) {
            restDay(day);
            continue;
        }
        record.AddEvent(at(day, 8, 0), oeWakeUp);
        timeline.AddStartWorkEvent(at(day, 14, 0), 1);
        readings(day, 8, 30, 168, {520, 515, 505, 490, 480, 485});
        record.AddEvent(at(day, 22, 0), oeEndWork);
        record.AddEvent(at(day, 23, 30), oeGoToBed);
    }
    for (int d = 0; d < 4; ++d) {
        const int day = 35 + d;
        record.AddEvent(at(day, 13, 0), oeWakeUp);
        readings(day, 13, 30, 168, {525, 520, 515, 500, 485, 470});
        timeline.AddStartWorkEvent(at(day, 21, 0), 1);
        record.AddEvent(at(day + 1, 5, 0), oeEndWork);
        record.AddEvent(at(day + 1, 6, 30), oeGoToBed);
    }
    for (int day = 39; day < 42; ++day)
        restDay(day);
    for (int week = 0; week < 6; ++week)
        timeline.AddCustom(at(week * 7, 12, 0), 0, static_cast<float>(week + 2));

    record.AddComment(
        at(15, 0, 0), at(16, 23, 59), QStringLiteral("nurse"), QStringLiteral("Chest infection"), true);
    record.AddComment(
        at(22, 0, 0), at(22, 0, 0), QStringLiteral("nurse"), QStringLiteral("New meter"), false);
    record.AddOpinion(
        QStringLiteral("Dr Lind"), QStringLiteral("Work-related pattern"), esProbable, at(42, 10, 0));
    record.AddOpinion(QStringLiteral("Dr Berg"), QStringLiteral("Agree"), esYes, at(42, 11, 0));
    record.AddOpinion(
        QStringLiteral("Dr Lind"), QStringLiteral("Too early to say"), esPossible, at(42, 12, 0));
    record.AllOpinions().getOpinion(2)->EditableItem().SetDeleted(true);
}
