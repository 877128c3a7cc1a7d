#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"

#include <QString>

// The decisions of the wake-to-wake day interpreter that a clinician may want
// to check: which periods were left out or kept in near a limit, and what to
// move in the record to change the outcome.

// The kinds of decision (ExpType).
enum TExplanationType : int {
    etComplexExcluded = 0,
    etComplexCreated = 1,
    etFirstDayLeftOut = 2,
    etLeftOut = 3,
    etKeptIn = 4,
    etUnusuallyShort = 5,
    etUnusuallyLong = 6,
    etCombination = 7
};

// "Complex Excluded", "Complex Created", "First day left out", "Left Out",
// "Kept In", "Unusually Short", "Unusually Long", "Combination"; any other
// value "Type not known".
QString ExplanationTypeDescription(int expType);

class TExplanationObject : public TObject
{
public:
    TExplanationObject() = default;
    TExplanationObject(
        TDateTime startDate, TDateTime endDate, const QString& explanation, int expType, int sequence);

    // The time span the explanation is about.
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    QString Explanation;
    // A TExplanationType value.
    int ExpType = 0;
    // The number of the rule that recorded it.
    int Sequence = 0;
};

// Owns its explanations. Sorted, it orders them by StartDate, earliest first;
// explanations that start together keep the order they were added in.
class TExplanationList : public TVerySimpleListOf<TExplanationObject>
{
public:
    void Sort() override;
};

// Every explanation in list order, each as "dd/mm/yyyy hh:nn:ss - dd/mm/yyyy
// hh:nn:ss", a carriage return and its text, separated by two carriage
// returns; "" when there are none.
QString AllExplanationsText(const TExplanationList& list);
