/*
 * Checks how a named secret is read, and that a missing secret (nullopt) is kept apart from a
 * failure to read (ESecretStoreError with the reason). The first test puts a store in memory for
 * its scope; the others go to the desktop's secret service. Environment variables decide which of
 * those run, and the rest are skipped.
 */
#include "foundation/core/SecretStore.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

// Sets an environment variable for the life of the scope.
class ScopedEnvironment
{
public:
    // The old value is taken in the initialisers, before the body overwrites it. qgetenv gives an
    // empty array for an unset variable as well as for an empty one, hence the separate flag.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : FName(name)
        , FHad(qEnvironmentVariableIsSet(name))
        , FPrevious(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (FHad)
            qputenv(FName, FPrevious);
        else
            qunsetenv(FName);
    }

private:
    // The text is not copied, so the name must outlive this object, as a string literal does.
    const char* FName;
    bool FHad;
    QByteArray FPrevious;
};

TEST(SecretStore, ScopedStoreKeepsSecretsInMemoryOnly)
{
    const TScopedSecretStore store{{{QStringLiteral("LoginPassPhrase"), QStringLiteral("1234")}}};
    EXPECT_EQ(ReadSecret(QStringLiteral("LoginPassPhrase")), QStringLiteral("1234"));
    EXPECT_EQ(ReadSecret(QStringLiteral("LocalBackupPassPhrase")), std::nullopt);
}

TEST(SecretStore, WithoutASecretServiceReadingRaisesWithTheReason)
{
    if (qEnvironmentVariableIsSet("TARVO_SECRET_SERVICE"))
        GTEST_SKIP() << "a secret service is running";
    // Nothing listens at this path, so the session bus cannot be reached and the read has to fail.
    const ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvo-test-bus");
    try {
        ReadSecret(QStringLiteral("LoginPassPhrase"));
        FAIL() << "read without a secret service";
    } catch (const ESecretStoreError& error) {
        const QString prefix = QStringLiteral(
            "The secret \"LoginPassPhrase\" could not be read from the desktop's secret service: ");
        EXPECT_TRUE(error.Message().startsWith(prefix)) << error.Message().toStdString();
        // The wording of the reason is left open; there just has to be one.
        EXPECT_GT(error.Message().size(), prefix.size());
    }
}

// Run by SecretService.sh in a private D-Bus session with GNOME Keyring, where
// the README's secret-tool line has stored "LoginPassPhrase".
TEST(SecretService, ReadsWhatTheAdministratorStored)
{
    // Holds the very secret that was stored, so it serves both as the switch for this test and as
    // the expected value.
    const QByteArray stored = qgetenv("TARVO_SECRET_SERVICE");
    if (stored.isEmpty())
        GTEST_SKIP() << "needs the secret service of SecretService.sh";
    EXPECT_EQ(ReadSecret(QStringLiteral("LoginPassPhrase")), QString::fromUtf8(stored));
    EXPECT_EQ(ReadSecret(QStringLiteral("NoSuchSecret")), std::nullopt);
}

// Run by SecretService.sh once it has locked the collection that holds
// "LoginPassPhrase": the keychain finds nothing, the store says why.
TEST(SecretServiceLocked, ASecretInALockedCollectionIsNotTakenForAMissingOne)
{
    if (!qEnvironmentVariableIsSet("TARVO_SECRET_SERVICE_LOCKED"))
        GTEST_SKIP() << "needs the locked secret service of SecretService.sh";
    try {
        ReadSecret(QStringLiteral("LoginPassPhrase"));
        // Unlike FAIL, this does not return, so the check after the catch still runs.
        ADD_FAILURE() << "read from a locked collection";
    } catch (const ESecretStoreError& error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral(
                "The secret \"LoginPassPhrase\" could not be read from the desktop's secret service: "
                "the collection that holds it is locked"));
    }
    // A name that is stored nowhere still counts as missing, even while a collection is locked.
    EXPECT_EQ(ReadSecret(QStringLiteral("NoSuchSecret")), std::nullopt);
}

} // namespace
