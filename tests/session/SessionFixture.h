#pragma once

#include "record/TarvoOptions.h"
#include "session/ProgramOptions.h"

#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/OwnSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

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
    QByteArray SettingsText() const { return settings.Text(); }

    TempFolder home;
    TEnvironmentSwitch homeSwitch{"HOME", home.Path().toLocal8Bit()};
    TOwnSettings settings;
    TEnvironmentSwitch configSwitch{"XDG_CONFIG_HOME", settings.Path().toLocal8Bit()};
};
