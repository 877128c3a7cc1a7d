#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskTypes.h"

#include <QString>

#include <cstdint>

// The comparisons of test scripts. Each answers true when the value the
// program computed ("found") agrees with the expected one ("correct");
// otherwise it sends one message, label + "Value found " + found + ",
// correct value " + correct + ".", with an empty caption and help address,
// and answers false. The sink is kept by reference and must outlive the checks.
class TTestScriptChecks
{
public:
    explicit TTestScriptChecks(IProcessUserMessage& results);

    // Decimal integers; equal.
    bool CheckInteger(int64_t correct, int64_t found, const QString& label);
    // At most tolerance apart; both written "%1.4f".
    bool CheckReal(const QString& label, Extended tolerance, Extended found, Extended correct);
    // At most tolerance days apart, in whole milliseconds; both written "dd/mm/yyyy hh:nn".
    bool CheckDateTime(const QString& label, TDateTime tolerance, TDateTime found, TDateTime correct);
    // Equal; true written "-1", false "0".
    bool CheckBoolean(bool correct, bool found, const QString& label);
    // Equal; written "Yes", "No" and "Not Sure".
    bool CheckT3S(T3S correct, T3S found, const QString& label);
    // Equal, letter case included; both as they stand.
    bool CheckText(const QString& correct, const QString& found, const QString& label);

    IProcessUserMessage& Results() const { return FResults; }

private:
    bool Differ(const QString& label, const QString& found, const QString& correct);

    IProcessUserMessage& FResults;
};
