#pragma once

#include "epr/EprDatabaseModule.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/SecretStore.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/EprDatabases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A test with the EPR module connected to the tests' PostgreSQL cluster: the
// login name is in a settings file of the test's own and the password in a
// secret store in memory.
class EprModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests' PostgreSQL cluster is made and run by child processes.
        REQUIRE_CHILD_PROCESSES();
        Databases = TEprTestDatabases::Shared();
        ASSERT_NE(Databases, nullptr);
        ProgramInformation().SaveString(QString::fromLatin1(EPRSettingsPath),
            QString::fromLatin1(EPRLoginNameSetting), TEprTestDatabases::LoginName());
        ProgramInformation().SaveString(QString::fromLatin1(EPRSettingsPath),
            QString::fromLatin1(DemographicLoginNameSetting), TEprTestDatabases::LoginName());
        Module = std::make_unique<TdmEPR>();
        Module->SetEPRConnectionString(Databases->ConnectionString(QStringLiteral("peakflow")));
        Module->SetDemographicConnectionString(Databases->ConnectionString(QStringLiteral("demographics")));
    }

    void OpenBoth()
    {
        Module->OpenAllEPR();
        Module->OpenAllDemographic();
    }

    QString Peakflow(const QString& sql) const { return Databases->Psql(QStringLiteral("peakflow"), sql); }

    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TScopedSecretStore Secrets{{{QString::fromLatin1(EPRPasswordSecret), TEprTestDatabases::Password()},
        {QString::fromLatin1(DemographicPasswordSecret), TEprTestDatabases::Password()}}};
    TEprTestDatabases* Databases = nullptr;
    std::unique_ptr<TdmEPR> Module;
};
