/*
 * Gives decision kinds their display names, orders explanations by start and joins them into one
 * text. The text follows the list as it stands, so a caller wanting time order sorts first.
 */
#include "analysis/Explanations.h"

#include "foundation/core/DateTimeFormatting.h"

QString ExplanationTypeDescription(int expType)
{
    switch (expType) {
    case etComplexExcluded:
        return QStringLiteral("Complex Excluded");
    case etComplexCreated:
        return QStringLiteral("Complex Created");
    case etFirstDayLeftOut:
        return QStringLiteral("First day left out");
    case etLeftOut:
        return QStringLiteral("Left Out");
    case etKeptIn:
        return QStringLiteral("Kept In");
    case etUnusuallyShort:
        return QStringLiteral("Unusually Short");
    case etUnusuallyLong:
        return QStringLiteral("Unusually Long");
    case etCombination:
        return QStringLiteral("Combination");
    default:
        return QStringLiteral("Type not known");
    }
}

TExplanationObject::TExplanationObject(
    TDateTime startDate, TDateTime endDate, const QString& explanation, int expType, int sequence)
    : StartDate(startDate)
    , EndDate(endDate)
    , Explanation(explanation)
    , ExpType(expType)
    , Sequence(sequence)
{ }

// Starts are compared as whole milliseconds, so two times that differ only by floating-point
// rounding count as equal. Equal starts return 0, and their order then rests on SortWithCompare
// keeping such items in place.
void TExplanationList::Sort()
{
    SortWithCompare([](const TExplanationObject* a, const TExplanationObject* b) {
        const int64_t sa = DateTimeToMSecs(a->StartDate);
        const int64_t sb = DateTimeToMSecs(b->StartDate);
        return sa < sb ? -1 : (sa > sb ? 1 : 0);
    });
}

QString AllExplanationsText(const TExplanationList& list)
{
    const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    QString result;
    for (int i = 0; i < list.Count(); ++i) {
        const TExplanationObject& e = *list.getByIndex(i);
        // The separator goes before each explanation but the first, so the text neither begins nor
        // ends with blank lines.
        if (i > 0)
            result += QStringLiteral("\r\r");
        result += FormatDateTime(pattern, e.StartDate) + QStringLiteral(" - ")
            + FormatDateTime(pattern, e.EndDate) + u'\r' + e.Explanation;
    }
    return result;
}
