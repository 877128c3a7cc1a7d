// A test script with its expected-values file: the input holds the script,
// a NUL byte and the expected file (no NUL: an empty one). The script runs in
// a fresh folder that also holds the records of tests/data/kts, with its
// expected file as "expected.txt"; the server calls reach an engine that
// sends nothing and answers the audit data with the expected file. Whatever
// the input, every error stays inside its line, and a script whose runner
// answers "passed" reported no failed test.

#include "foundation/core/ProgramInformation.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/testscript/FakeCallEngine.h"
#include "testscript/RunTestScript.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The records the seeds name, read once.
const std::vector<std::pair<QString, QByteArray>>& Records()
{
    static const std::vector<std::pair<QString, QByteArray>> records = [] {
        std::vector<std::pair<QString, QByteArray>> read;
        const QDir folder(QStringLiteral(TARVO_KTS_DATA_DIR));
        for (const QString& name : folder.entryList({QStringLiteral("*.kxf")}, QDir::Files)) {
            QFile record(folder.filePath(name));
            if (!record.open(QIODevice::ReadOnly))
                FuzzPropertyBroken("cannot read a record of tests/data/kts");
            read.emplace_back(name, record.readAll());
        }
        return read;
    }();
    return records;
}

// Notes whether any line reported a failed test.
class TFailureWatch : public TProcessUserMessage
{
public:
    void processUserMessage(const QString&, const QString& text, const QString&) override
    {
        if (text == QLatin1String("Test failed"))
            Failed = true;
    }
    bool Failed = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray expected = split < 0 ? QByteArray() : input.mid(split + 1);
    TFuzzFolder folder;
    for (const auto& [name, bytes] : Records())
        folder.Write(name, bytes);
    // Settings of its own, so that no script reads or changes the user's.
    const TScopedProgramInformation settings(folder.File(QStringLiteral("settings.ini")));
    const QString script = folder.Write(QStringLiteral("script.kts"), split < 0 ? input : input.left(split));
    folder.Write(QStringLiteral("expected.txt"), expected);

    TFakeCallEngine engine;
    engine.AuditReply = expected;
    auto watch = std::make_shared<TFailureWatch>();
    TRunTestScript runner(engine);
    bool passed = false;
    try {
        passed = runner.RunTestScript(script, watch);
    } catch (const std::exception&) {
        FuzzPropertyBroken("an error escaped the test-script runner");
    }
    if (passed && watch->Failed)
        FuzzPropertyBroken("a script with a failed test passed");
    return 0;
}
