/*
 * Keeps one process-wide factory in a function-local static; each acquisition calls it afresh, and
 * an empty factory gives a null pointer.
 */
#include "session/PatientChangeNotifier.h"

#include <utility>

namespace {

TPatientChangeNotifierFactory& Factory()
{
    static TPatientChangeNotifierFactory factory;
    return factory;
}

} // namespace

IPatientChangeNotifierPtr AcquirePatientChangeNotifier()
{
    return Factory() ? Factory()() : nullptr;
}

TPatientChangeNotifierFactory RegisterPatientChangeNotifierFactory(TPatientChangeNotifierFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}
