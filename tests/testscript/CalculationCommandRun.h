#pragma once

#include "FakeCallEngine.h"
#include "foundation/core/ProgramInformation.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "testscript/RunTestScript.h"

#include <gtest/gtest.h>

#include <memory>

// Runs one record command of a test script on a record fixture under
// tests/data/kts against an expected-values text, and keeps its messages.
class CalculationCommandRun : public ::testing::Test
{
protected:
    bool Run(const QString& word, const QString& record, const QByteArray& expected)
    {
        Folder.Write(QStringLiteral("record.kxf"), ReadFixture(QStringLiteral("kts/") + record));
        Folder.Write(QStringLiteral("expected.txt"), expected);
        const QString script = Folder.Write(QStringLiteral("script.kts"),
            (word + QStringLiteral(" \"record.kxf\" \"expected.txt\"")).toUtf8());
        Results = std::make_shared<TRecordingUserMessages>();
        TRunTestScript runner(Engine);
        return runner.RunTestScript(script, Results);
    }
    // The messages, without the reader's notes on the record file.
    QStringList Texts() const
    {
        QStringList texts = Results->Texts();
        texts.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("InvalidXML")); });
        return texts;
    }

    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TFakeCallEngine Engine;
    std::shared_ptr<TRecordingUserMessages> Results;
};
