/*
 * Holds a plain pointer to the routines in place without owning them, so whoever registers them
 * must keep them alive until they are replaced.
 */
#include "app/MainCommandRoutines.h"

#include "foundation/core/Exceptions.h"

#include <utility>

namespace {

IMainCommandRoutines* InPlace = nullptr;

} // namespace

bool MainCommandRoutinesInPlace()
{
    return InPlace != nullptr;
}

IMainCommandRoutines& MainCommandRoutines()
{
    if (!InPlace)
        throw Exception(QStringLiteral("No routines of the main window's commands are in place"));
    return *InPlace;
}

IMainCommandRoutines* RegisterMainCommandRoutines(IMainCommandRoutines* routines)
{
    return std::exchange(InPlace, routines);
}
