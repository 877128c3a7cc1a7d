#pragma once

#include "foundation/core/ProgramInformation.h"
#include "record/TarvoOptions.h"
#include "session/ProgramOptions.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// Sets an environment variable for the life of the object.
class TEnvironmentSwitch
{
public:
    TEnvironmentSwitch(const char* name, const QByteArray& value)
        : FName(name)
        , FWasSet(qEnvironmentVariableIsSet(name))
        , FOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~TEnvironmentSwitch()
    {
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnvironmentSwitch(const TEnvironmentSwitch&) = delete;
    TEnvironmentSwitch& operator=(const TEnvironmentSwitch&) = delete;

private:
    const char* FName;
    bool FWasSet;
    QByteArray FOld;
};

// An empty settings file and an empty home (so an empty documents folder) in
// a temporary folder, fresh options loaded from them, and the EPR switch on.
class SessionTest : public ::testing::Test
{
protected:
    SessionTest()
    {
        QDir(home.Path()).mkpath(QStringLiteral("Documents"));
        ResetTarvoOptions();
    }
    ~SessionTest() override
    {
        EPRUserInterfaceSwitch() = true;
        ResetTarvoOptions();
    }

    QString Documents() const { return home.File(QStringLiteral("Documents")); }

    // The settings file as text.
    QByteArray SettingsText() const
    {
        QFile file(settings.File(QStringLiteral("Tarvo.settings")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempFolder home;
    TempFolder settings;
    TEnvironmentSwitch homeSwitch{"HOME", home.Path().toLocal8Bit()};
    TEnvironmentSwitch configSwitch{"XDG_CONFIG_HOME", settings.Path().toLocal8Bit()};
    TScopedProgramInformation store{settings.File(QStringLiteral("Tarvo.settings"))};
    TScopedProgramOptions options;
};
