#pragma once

#include "foundation/core/Exceptions.h"
#include "foundation/core/ScopedHook.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

// The program's secrets (the pass phrases it shares with the record server and
// uses for local backups) live in the desktop's secret service, never in the
// settings file: a Secret Service such as GNOME Keyring, or KWallet, under the
// service "Tarvo" with the secret's name as its key. An administrator stores
// one with
//
//   secret-tool store --label="Tarvo <name>" user <name> server Tarvo type plaintext
//
// The program only reads them: it never stores, replaces or makes up a secret.
// Secrets never appear in a message or a log; only their names do.

// The secret service did not answer or refused; the message names the secret
// and gives the service's reason.
class ESecretStoreError : public Exception
{
public:
    using Exception::Exception;
};

// Where the secrets are kept.
class ISecretStore
{
public:
    virtual ~ISecretStore() = default;
    // The secret stored under name, or none when nothing is stored under it.
    virtual std::optional<QString> Read(const QString& name) = 0;
};

// Through the store in place (the desktop's secret service by default):
// raises ESecretStoreError when the service cannot be reached, is locked or
// refuses.
std::optional<QString> ReadSecret(const QString& name);

// Puts another store in place (an empty one brings back the desktop's); answers the one replaced.
std::unique_ptr<ISecretStore> SetSecretStore(std::unique_ptr<ISecretStore> store);

// Secrets kept in memory for the life of the scope (tests), starting with those given.
class TScopedSecretStore : public TScopedHook<std::unique_ptr<ISecretStore>, SetSecretStore>
{
public:
    explicit TScopedSecretStore(std::map<QString, QString> secrets = {});
};
