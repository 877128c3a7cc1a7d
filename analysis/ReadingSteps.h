#pragma once

#include "analysis/KorvoInterpretation.h"
#include "analysis/PartialInterpretation.h"

#include <memory>

// The steps that work inside the days or cut the days anew.

// Adds a random error of (c x FStep - FLowerRange), c drawn from 0 to
// Trunc((FUpperRange + FLowerRange) / FStep), to every interpreted reading;
// the generator is seeded from the clock. A draw is made for every item.
class TRandomErrorAbsoluteInterpretation : public TPartialInterpretation
{
public:
    float FStep = 0;
    float FUpperRange = 0;
    float FLowerRange = 0;

    // A step of 0, or a number of steps outside 0 ... 2^31 - 2, raises
    // (EZeroDivide, EInvalidOp or ERangeError) after the input was copied.
    void Manipulate(IProcessUserMessage* messages) override;
};

// Cuts days from each wake-up to the next going to bed, both included.
class TWakeBedInterpretation : public TPartialInterpretation
{
public:
    // Events out of order raise EInterpretationError after copying the input.
    void Manipulate(IProcessUserMessage* messages) override;
};

// Keeps at most CurbReadingsAt readings of each day, spread as evenly as
// possible over the day (see ChooseEvenlySpreadReadings).
class TCurbReadingsInterpretation : public TPartialInterpretation
{
public:
    int CurbReadingsAt = 0;

    void Manipulate(IProcessUserMessage* messages) override;
};

// Keeps at most CurbReadingsAt readings of each day, chosen at random from a
// seed made of the first day's date, so the same record gives the same choice.
class TCurbReadingsRandomlyInterpretation : public TPartialInterpretation
{
public:
    int CurbReadingsAt = 0;

    void Manipulate(IProcessUserMessage* messages) override;
};

// Cuts wake-to-wake days with the day interpreter (TKorvoInterpretation).
// When the day interpreter finds a wake-up whose waking reading is missing
// and cannot be created, the step passes its input through and
// WakingReadingProblem tells the interpreter to switch Day off; the day
// interpreter stays readable for its explanations until the next run.
class TDayInterpretation : public TPartialInterpretation
{
public:
    TDayInterpretation();
    ~TDayInterpretation() override;

    // Events out of order raise EInterpretationError after copying the input.
    void Manipulate(IProcessUserMessage* messages) override;

    // Whether the last day interpretation found a problem with the waking readings.
    bool WakingReadingProblem() const;
    // The day interpreter of the last run; null before the first and after
    // a run refused for the order of its events.
    const TKorvoInterpretation* Interpreter() const { return FInterpreter.get(); }

private:
    std::unique_ptr<TKorvoInterpretation> FInterpreter;
};

// Rebuilds the days as "252" days (TFTManipulation) from an analysis of its
// input days. When that analysis fails, the output is the input and the step
// raises EInterpretationError, so that the interpreter switches it off.
class T252Interpretation : public TPartialInterpretation
{
public:
    void Manipulate(IProcessUserMessage* messages) override;
};
