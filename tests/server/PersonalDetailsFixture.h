#pragma once

#include "foundation/core/ProgramInformation.h"
#include "server/PersonalDetailsHash.h"
#include "server/PersonalDetailsXml.h"
#include "session/ProgramOptions.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

// The hash constants the fixtures under tests/data/server/kpd were written
// with (make_fixtures.py), set in a settings file of the test's own, with
// the personal-details file option pointing into a folder of the test's own.
class PersonalDetailsFixture
{
public:
    static constexpr int64_t ElementConstant = 1234567890123;
    static constexpr int64_t FileConstant = 987654321;

    PersonalDetailsFixture()
    {
        SetConstants(ElementConstant, FileConstant);
        ProgramOptions().SetInternetPersonalDetailsFilename(KpdFile);
    }

    void SetConstants(int64_t element, int64_t file)
    {
        ProgramInformation().SaveString(QString::fromLatin1(PersonalDetailsHashSettingsPath),
            QString::fromLatin1(PersonalDetailsElementHashConstantName), QString::number(element));
        ProgramInformation().SaveString(QString::fromLatin1(PersonalDetailsHashSettingsPath),
            QString::fromLatin1(PersonalDetailsFileHashConstantName), QString::number(file));
    }

    // The fixture's bytes as the configured file.
    void UseFixture(const QString& name) const
    {
        Folder.Write(QStringLiteral("patients.kpd"), ReadFixture(name));
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TScopedProgramOptions Options;
    const QString KpdFile = Folder.File(QStringLiteral("patients.kpd"));
    TRecordingUserMessages Messages;
};
