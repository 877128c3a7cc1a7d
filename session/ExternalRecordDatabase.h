#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>
#include <memory>

// The external record database: a program of its own, outside this one,
// that takes record files. Only its two calls are fixed; a build that has
// one registers a factory for it.
class TTarvoDatabase
{
public:
    virtual ~TTarvoDatabase() = default;
    // Adds the record file to the database; true when it took the file.
    virtual bool AddTarvoFile(const QString& fileName) = 0;
    // Replaces the file's record in the database; true when it took the file.
    virtual bool UpdateTarvoFile(const QString& fileName) = 0;
};

// The database's automation identifier.
inline const QString TarvoDatabaseIdentifier = QStringLiteral("TarvoDB.TTarvoDBComServer");

// Makes a connection to the database; null when it cannot be reached.
using TTarvoDatabaseFactory = std::function<std::unique_ptr<TTarvoDatabase>()>;

// A connection from the registered factory, from any thread; null when none
// is registered (this build registers none) or the factory gives none.
std::unique_ptr<TTarvoDatabase> CreateTarvoDatabase();

// Registers the factory (an empty one removes it); returns the one it replaces.
TTarvoDatabaseFactory RegisterTarvoDatabase(TTarvoDatabaseFactory factory);

using TScopedTarvoDatabase = TScopedHook<TTarvoDatabaseFactory, RegisterTarvoDatabase>;
