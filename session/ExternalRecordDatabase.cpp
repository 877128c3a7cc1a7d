#include "session/ExternalRecordDatabase.h"

#include <mutex>
#include <utility>

namespace {

// The factory is read by the database threads while the main thread may
// register another.
std::mutex& FactoryLock()
{
    static std::mutex lock;
    return lock;
}

TTarvoDatabaseFactory& Factory()
{
    static TTarvoDatabaseFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<TTarvoDatabase> CreateTarvoDatabase()
{
    TTarvoDatabaseFactory factory;
    {
        const std::lock_guard<std::mutex> guard(FactoryLock());
        factory = Factory();
    }
    return factory ? factory() : nullptr;
}

TTarvoDatabaseFactory RegisterTarvoDatabase(TTarvoDatabaseFactory factory)
{
    const std::lock_guard<std::mutex> guard(FactoryLock());
    return std::exchange(Factory(), std::move(factory));
}
