/*
 * Holds one replaceable factory for the EPR data module, created on first use, so registering
 * works even during static initialisation.
 */
#include "session/EprDataModule.h"

#include <utility>

namespace {

TEprDataModuleFactory& Factory()
{
    static TEprDataModuleFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<IEprDataModule> CreateEprDataModule()
{
    return Factory() ? Factory()() : nullptr;
}

TEprDataModuleFactory RegisterEprDataModuleFactory(TEprDataModuleFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}
