#include "foundation/core/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

const QString ServiceName = QStringLiteral("Tarvo");

// Runs one job of the secret service to its end in a local event loop.
void RunToEnd(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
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
        if (job.error() == QKeychain::EntryNotFound)
            return std::nullopt;
        if (job.error() != QKeychain::NoError)
            throw ESecretStoreError(QStringLiteral("The secret \"%1\" could not be read from the desktop's "
                                                   "secret service: %2")
                                        .arg(name, job.errorString()));
        return job.textData();
    }

    void Write(const QString& name, const QString& value) override
    {
        QKeychain::WritePasswordJob job(ServiceName);
        job.setKey(name);
        job.setTextData(value);
        RunToEnd(job);
        if (job.error() != QKeychain::NoError)
            throw ESecretStoreError(QStringLiteral("The secret \"%1\" could not be stored in the desktop's "
                                                   "secret service: %2")
                                        .arg(name, job.errorString()));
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

    void Write(const QString& name, const QString& value) override { FSecrets[name] = value; }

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

void WriteSecret(const QString& name, const QString& value)
{
    Store()->Write(name, value);
}

std::unique_ptr<ISecretStore> SetSecretStore(std::unique_ptr<ISecretStore> store)
{
    if (!store)
        store = std::make_unique<TDesktopSecretStore>();
    return std::exchange(Store(), std::move(store));
}

TScopedSecretStore::TScopedSecretStore(std::map<QString, QString> secrets)
    : TScopedHook(std::make_unique<TSecretsInMemory>(std::move(secrets)))
{ }
