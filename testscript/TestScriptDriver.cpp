// Runs one test script without any window and exits 0 when every line
// passed, 1 when any failed, 2 when called wrongly. Every message of the run
// is printed, one line per text. Server calls go through the real call
// engine; no server address is applied here, so each one fails with
// "Unexpected Error".
#include "foundation/core/FileSizeSignal.h"
#include "foundation/core/ProcessUserMessage.h"
#include "testscript/RunTestScript.h"
#include "testscript/TestScriptServerCallEngine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

class TPrintMessages : public TProcessUserMessage
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override
    {
        QTextStream out(stdout);
        for (const QString& text : {caption, messagetext, url})
            if (!text.isEmpty())
                out << text << '\n';
    }
};

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: tarvo_kts_driver <script.kts>\n", stderr);
        return 2;
    }
    TServerTestScriptCallEngine engine;
    TRunTestScript runner(engine);
    const bool passed = runner.RunTestScript(arguments[1], std::make_shared<TPrintMessages>());
    QTextStream(stdout) << (passed ? "Script passed: " : "Script FAILED: ") << arguments[1] << '\n';
    return passed ? 0 : 1;
}
