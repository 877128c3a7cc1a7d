#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>
#include <memory>

// What the program options' EPR check asks of the EPR link's data module.
// The EPR link registers a factory for its module at start-up; without one
// the check reports that the link is not installed.
class IEprDataModule
{
public:
    virtual ~IEprDataModule() = default;

    // Close the connection and give it this connection string.
    virtual void SetEPRConnectionString(const QString& connectionString) = 0;
    virtual void SetDemographicConnectionString(const QString& connectionString) = 0;
    // Connect to the EPR database and open its lookup and configuration
    // tables; raises on failure.
    virtual void OpenAllEPR() = 0;
    // The value of the configuration variable of that name.
    virtual QString getConfigVar(const QString& name) = 0;
    // Connect to the demographics database; raises on failure.
    virtual void OpenAllDemographic() = 0;
};

using TEprDataModuleFactory = std::function<std::unique_ptr<IEprDataModule>()>;

// A data module from the registered factory; none when there is no factory.
std::unique_ptr<IEprDataModule> CreateEprDataModule();

// Registers the factory (an empty one removes it); returns the one it replaces.
TEprDataModuleFactory RegisterEprDataModuleFactory(TEprDataModuleFactory factory);

// Puts a factory in place for the life of the scope (tests).
using TScopedEprDataModuleFactory = TScopedHook<TEprDataModuleFactory, RegisterEprDataModuleFactory>;
