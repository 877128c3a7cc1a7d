/*
 * Converts a yes/no setting to its stored text and back through one shared pair of texts.
 */
#include "session/YesNoSettings.h"

#include "foundation/core/StringRoutines.h"

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

} // namespace

bool YesNoToBoolean(const QString& text)
{
    return TextToBoolean(text, Yes, No);
}

QString BooleanToYesNo(bool value)
{
    return value ? Yes : No;
}
