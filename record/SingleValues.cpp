/*
 * Narrows real numbers to the 32 bits the record holds, and stops non-finite numbers before they
 * are saved. Readers get an empty result and a message, so that reading can go on, whereas writers
 * get an exception.
 */
#include "record/SingleValues.h"

#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/Demographic.h"
#include "record/KDFExceptions.h"

#include <cmath>
#include <limits>

std::optional<float> SingleOf(Extended value)
{
    // The comparison is false for not-a-number as well.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    // The range test has to come first, because converting a value outside float's range is
    // undefined in C++.
    return static_cast<float>(value);
}

namespace {

void ReportOutOfRange(const QString& field, IProcessUserMessage* messages)
{
    TellUser(messages,
        QStringLiteral("The value of ") + field + QStringLiteral(" is out of range and was not read."));
}

} // namespace

std::optional<float> ReadSingle(Extended value, const QString& field, IProcessUserMessage* messages)
{
    const std::optional<float> single = SingleOf(value);
    if (!single)
        ReportOutOfRange(field, messages);
    return single;
}

std::optional<float> ReadHeight(Extended metres, const QString& field, IProcessUserMessage* messages)
{
    const std::optional<float> height = SingleOf(metres);
    // The height is judged after narrowing, as the very float the record would hold; both kinds of
    // refusal share the report below.
    if (height && PredictableHeight(*height))
        return height;
    ReportOutOfRange(field, messages);
    return std::nullopt;
}

void CheckSavedNumber(double value, const QString& field)
{
    // Only finiteness matters here; a double too large for a float, such as 1E300, passes.
    if (!std::isfinite(value))
        throw EKDFException(
            QStringLiteral("The value of ") + field + QStringLiteral(" is not a number that can be saved."));
}
