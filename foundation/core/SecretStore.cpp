/*
 * Reads named secrets through a replaceable store, by default the desktop's secret service.
 * ReadSecret passes the name to the store in place; the desktop store runs a keychain job to its
 * end and turns its outcome into a value, an empty result or an exception. SetSecretStore
 * exchanges the store, which lets a scope work with secrets held in memory.
 */
#include "foundation/core/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QMap>

namespace {

const QString ServiceName = QStringLiteral("Tarvo");

// Whether a Secret Service holds the secret only in a locked collection. The
// keychain reports such a secret as missing once the unlock prompt is
// dismissed or cannot be shown; the service's search answers without
// prompting, listing locked items apart.
bool StoredButLocked(const QString& name)
{
    using TAttributes = QMap<QString, QString>;
    // The type must be registered before the map can be sent over D-Bus; the static does this
    // once.
    static const QMetaType attributesType = qDBusRegisterMetaType<TAttributes>();
    Q_UNUSED(attributesType);
    QDBusMessage search = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("SearchItems"));
    search << QVariant::fromValue(
        TAttributes{{QStringLiteral("user"), name}, {QStringLiteral("server"), ServiceName}});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(search);
    // SearchItems answers two lists, unlocked items and then locked ones. A failed call counts as
    // not locked, so Read then reports the secret as missing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return false;
    return !qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1)).isEmpty();
}

// Runs one job of the secret service to its end in a local event loop.
void RunToEnd(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    // Without a secret service the job must fail rather than fall back to unencrypted storage.
    job.setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // If the job finished during start, quit came before the loop ran and had no effect; exec
    // would then wait forever.
    if (!finished)
        loop.exec();
}

class TDesktopSecretStore : public ISecretStore
{
public:
    std::optional<QString> Read(const QString& name) override
    {
        QKeychain::ReadPasswordJob job(ServiceName);
        job.setKey(name);
        RunToEnd(job);
        // The extra search runs only for a missing entry, to tell a secret that was never stored
        // from one in a locked collection.
        if (job.error() == QKeychain::EntryNotFound && !StoredButLocked(name))
            return std::nullopt;
        if (job.error() == QKeychain::EntryNotFound)
            throw ESecretStoreError(QStringLiteral("The secret \"%1\" could not be read from the desktop's "
                                                   "secret service: the collection that holds it is locked")
                                        .arg(name));
        if (job.error() != QKeychain::NoError)
            throw ESecretStoreError(QStringLiteral("The secret \"%1\" could not be read from the desktop's "
                                                   "secret service: %2")
                                        .arg(name, job.errorString()));
        return job.textData();
    }
};

class TSecretsInMemory : public ISecretStore
{
public:
    explicit TSecretsInMemory(std::map<QString, QString> secrets)
        : FSecrets(std::move(secrets))
    { }

    std::optional<QString> Read(const QString& name) override
    {
        const auto found = FSecrets.find(name);
        if (found == FSecrets.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<QString, QString> FSecrets;
};

std::unique_ptr<ISecretStore>& Store()
{
    static std::unique_ptr<ISecretStore> store = std::make_unique<TDesktopSecretStore>();
    return store;
}

} // namespace

std::optional<QString> ReadSecret(const QString& name)
{
    return Store()->Read(name);
}

std::unique_ptr<ISecretStore> SetSecretStore(std::unique_ptr<ISecretStore> store)
{
    // Store() must never hold an empty pointer, as ReadSecret uses it unchecked.
    if (!store)
        store = std::make_unique<TDesktopSecretStore>();
    return std::exchange(Store(), std::move(store));
}

TScopedSecretStore::TScopedSecretStore(std::map<QString, QString> secrets)
    : TScopedHook(std::make_unique<TSecretsInMemory>(std::move(secrets)))
{ }
