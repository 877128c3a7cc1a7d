#include <benchmark/benchmark.h>

#include <QApplication>

// The main of the benchmarks that measure text, draw pictures or show
// windows: they run inside an offscreen application on main's stack, which
// ends before the program's statics do (an application destroyed among them
// reaches for what is already gone).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What windows handed to deleteLater goes while the application is whole.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
