#pragma once

#include "foundation/core/DateTime.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "session/ProgramOptions.h"

#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/OwnSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

// A record of the named patient with PEF readings at 08:00 on day and the day after.
inline std::unique_ptr<TSpirometryRecordContainer> NewPatientRecord(
    const QString& first, const QString& family, const QString& id, TDateTime day = EncodeDate(2024, 3, 1))
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& r = record->Editable();
    r.Demographic().SetFirstName(first);
    r.Demographic().SetFamilyName(family);
    r.Demographic().SetID(id);
    r.AddReading(day + EncodeTime(8, 0, 0, 0), {420}, {ortPEF});
    r.AddReading(day + 1 + EncodeTime(8, 0, 0, 0), {430}, {ortPEF});
    return record;
}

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
