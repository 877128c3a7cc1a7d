/*
 * Holds one replaceable callback for the whole process, which OpenOutliersCheck runs if it is set
 * and RegisterOutliersCheckOpener swaps.
 */
#include "windows/base/OutliersCheckOpener.h"

#include <QtDebug>

#include <utility>

namespace {

TOutliersCheckOpener& CurrentOpener()
{
    // Built at the first call, so an opener can be registered even while other static objects are
    // initialised.
    static TOutliersCheckOpener opener;
    return opener;
}

} // namespace

void OpenOutliersCheck(const TCalculateTarvo2bScore& analysis, TSpirometryRecord& record)
{
    if (const TOutliersCheckOpener& opener = CurrentOpener()) {
        opener(analysis, record);
        return;
    }
    qWarning().noquote() << QStringLiteral("Outlying readings: no opener is in place; nothing shown.");
}

TOutliersCheckOpener RegisterOutliersCheckOpener(TOutliersCheckOpener opener)
{
    return std::exchange(CurrentOpener(), std::move(opener));
}
