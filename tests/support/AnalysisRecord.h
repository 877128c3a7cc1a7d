#pragma once

#include "analysis/Interpreter.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/TimelineFixture.h"

#include <QStringList>

// A patient record for analysis tests, written as timeline lines:
//   "w 1 06:00"        a marker (w s e b m d) on day 1 (1 March 2024)
//   "r 1 06:30 400"    a PEF reading of 400 (FEV1 a hundredth of it, or the
//                      value after it: "r 1 06:30 400 0")
//   "s 1 08:00 1"      a start of work of exposure 1 (exposure 0 when absent)
//   "c 1 09:00 4 1"    a value of 4 of custom timeline 1 (timeline 0 when
//                      absent); the record's header defines the timelines
// Exposure 0 is included in the settings, exposure 1 is not.
class TAnalysisRecord
{
public:
    TAnalysisRecord()
    {
        settings.Editable().WorkExposures().Add(QStringLiteral("Bakery"), true, 0);
        settings.Editable().WorkExposures().Add(QStringLiteral("Office"), false, 0);
    }

    void Fill(const QStringList& lines)
    {
        TSpirometryList& list = Timeline();
        TUpdateBracket<TVaskList> bracket(list);
        for (const QString& line : lines) {
            const QStringList parts = line.split(u' ');
            const auto [kind, dt] = TimelineFixture::Parse(parts.mid(0, 3).join(u' '));
            if (kind == oeReading) {
                const float value = parts.size() > 3 ? parts[3].toFloat() : 0;
                const float fev1 = parts.size() > 4 ? parts[4].toFloat() : value / 100;
                list.AddReading(dt, {value, fev1}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 1);
            } else if (kind == oeStartWork) {
                list.AddStartWorkEvent(dt, parts.size() > 3 ? parts[3].toInt() : 0);
            } else if (kind == oeCustom) {
                list.AddCustom(dt, parts.size() > 4 ? parts[4].toInt() : 0, parts[3].toFloat());
            } else {
                list.AddEvent(dt, kind);
            }
        }
    }

    TSpirometryList& Timeline() { return patient.Editable().Timeline(); }
    TDemographic& Demographic() { return patient.Editable().Demographic(); }
    const TSpirometryRecordReadOnly& Patient() const { return patient.Locked(); }

    // setInterpretation with the fixture's settings, then Interpret.
    const TPseudoDayListReadOnly& Interpret()
    {
        interpreter.setInterpretation(settings.Locked(), Patient());
        interpreter.Interpret(Patient(), nullptr);
        return *interpreter.PseudoDays();
    }

    TInterpretation& Settings() { return settings.Editable(); }

    TSpirometryRecordContainer patient;
    TInterpretationContainer settings;
    TInterpreter interpreter;
};

// The items of a day as "<kind> <day> hh:nn" lines.
inline QStringList Items(const TPseudoDayReadOnly& day)
{
    return TimelineFixture::Describe(day.Records());
}
