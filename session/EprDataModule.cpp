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

TScopedEprDataModuleFactory::TScopedEprDataModuleFactory(TEprDataModuleFactory factory)
    : FPrevious(RegisterEprDataModuleFactory(std::move(factory)))
{ }

TScopedEprDataModuleFactory::~TScopedEprDataModuleFactory()
{
    RegisterEprDataModuleFactory(std::move(FPrevious));
}
