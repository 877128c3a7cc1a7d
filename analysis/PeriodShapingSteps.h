#pragma once

#include "analysis/PartialInterpretation.h"
#include "record/TarvoEnumerations.h"

// The steps that convert reading values or remove whole days. Each starts
// with CopyInToOut. "Consecutive" days are adjacent in the list; a day counts
// as rest when its shift is osRest and as working when IsShiftWorking is
// tsYes; days without data are neither and end every run.

// Converts the readings of a non-linear meter to a linear scale; a reading of
// 0 (not measured) stays 0.
class TLineariseInterpretation : public TPartialInterpretation
{
public:
    TarvoMeterType MeterType = omUnknown;
    // Whether the last run converted the readings.
    bool Linearised = false;

    void PassThrough() override;
    // Only Mini-Wright non-linear PEF readings convert; anything else raises
    // EInterpretationError.
    void Manipulate(IProcessUserMessage* messages) override;
};

// Deletes every interpreted reading whose recorded reading has the value 0
// for one of the required measures; created readings stay.
class TMustHaveMeasuresInterpretation : public TPartialInterpretation
{
public:
    KDFReadingTypes MustHaveMeasures;

    void Manipulate(IProcessUserMessage* messages) override;
};

// Deletes every day with fewer readings than ExcludeAt.
class TExcludeDaysWithFewReadingsInterpretation : public TPartialInterpretation
{
public:
    int ExcludeAt = 0;

    void Manipulate(IProcessUserMessage* messages) override;
};

// Every run of at least FLongOffLength rest days loses its first FTrimAt days.
class TLeftTrimLongOffInterpretation : public TPartialInterpretation
{
public:
    int FLongOffLength = 0;
    int FTrimAt = 0;

    void Manipulate(IProcessUserMessage* messages) override;
};

// A curb of days of one kind: how the days are chosen and which days count.
class TCurbDaysInterpretation : public TPartialInterpretation
{
public:
    void Manipulate(IProcessUserMessage* messages) override;

protected:
    enum class TCurbWalk { RunsFromStart, RunsFromEnd, Total };

    virtual TCurbWalk Walk() const = 0;
    virtual int Limit() const = 0;
    virtual bool Matches(const TPseudoDayReadOnly& day) const = 0;

    static bool IsRest(const TPseudoDayReadOnly& day) { return day.Shift() == osRest; }
    static bool IsWorking(const TPseudoDayReadOnly& day) { return day.IsShiftWorking() == tsYes; }
};

// Every run of rest days keeps its first CurbLongRestAt days.
class TCurbLongRestInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbLongRestAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromStart; }
    int Limit() const override { return CurbLongRestAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return IsRest(day); }
};

// Every run of working days keeps its first CurbLongWorkAt days.
class TCurbLongWorkInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbLongWorkAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromStart; }
    int Limit() const override { return CurbLongWorkAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return IsWorking(day); }
};

class TCurbLongDayShiftsInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbLongDayShiftsAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromStart; }
    int Limit() const override { return CurbLongDayShiftsAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return day.Shift() == osDay; }
};

class TCurbLongAfternoonShiftsInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbLongAfternoonShiftsAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromStart; }
    int Limit() const override { return CurbLongAfternoonShiftsAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return day.Shift() == osAfternoon; }
};

class TCurbLongNightShiftsInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbLongNightShiftsAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromStart; }
    int Limit() const override { return CurbLongNightShiftsAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return day.Shift() == osNight; }
};

// Every run of rest days keeps its last LeftCurbLongRestAt days.
class TLeftCurbLongRestInterpretation : public TCurbDaysInterpretation
{
public:
    int LeftCurbLongRestAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromEnd; }
    int Limit() const override { return LeftCurbLongRestAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return IsRest(day); }
};

// Every run of working days keeps its last LeftCurbLongWorkAt days.
class TLeftCurbLongWorkInterpretation : public TCurbDaysInterpretation
{
public:
    int LeftCurbLongWorkAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::RunsFromEnd; }
    int Limit() const override { return LeftCurbLongWorkAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return IsWorking(day); }
};

// Keeps the first CurbWorkDaysAt working days of the whole list.
class TCurbWorkDaysInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbWorkDaysAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::Total; }
    int Limit() const override { return CurbWorkDaysAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return IsWorking(day); }
};

// Keeps the first CurbRestDaysAt rest days of the whole list.
class TCurbRestDaysInterpretation : public TCurbDaysInterpretation
{
public:
    int CurbRestDaysAt = 0;

protected:
    TCurbWalk Walk() const override { return TCurbWalk::Total; }
    int Limit() const override { return CurbRestDaysAt; }
    bool Matches(const TPseudoDayReadOnly& day) const override { return day.IsShiftWorking() == tsNo; }
};
