/*
 * Turns a user-interface mode into its text and back through one table, whose entries must follow
 * the enumeration's order because the mode is the index.
 */
#include "record/UIModeTexts.h"

#include "record/EnumTexts.h"

#include <iterator>

namespace {

const QString UIModeTexts[] = {
    QStringLiteral("Basic Mode"), QStringLiteral("Advanced Mode"), QStringLiteral("Research Mode")};
static_assert(std::size(UIModeTexts) == EnumCount<TTarvoUIMode>);

} // namespace

QString UIModeToString(TTarvoUIMode mode)
{
    return EnumText(mode, UIModeTexts);
}

TTarvoUIMode StringToUIMode(const QString& s)
{
    return EnumFromText<TTarvoUIMode>(
        s, UIModeTexts, QStringLiteral("Cannot convert to an Tarvo User Interface Mode: "));
}
