/*
 * Starts the running test program again for one test and turns its end into an assertion result,
 * with the child's standard output as the message when its exit code is not 0.
 */
#include "tests/support/ChildTestRun.h"

#include "tests/support/ChildProcesses.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

::testing::AssertionResult RunChildTest(
    const QString& testName, const QString& variable, const QString& value)
{
    if (!ChildProcessesAllowed)
        return ::testing::AssertionFailure() << testName.toStdString()
                                             << " would run in a child process: begin the test with "
                                                "REQUIRE_CHILD_PROCESSES()";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, value);
    // The one test runs whichever shard of the parent's run it belongs to.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // Appended last, since a later option overrides an earlier one: "detect_leaks=1" becomes
    // "detect_leaks=1:detect_leaks=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    // The filter alone would not run a DISABLED_ test; the first flag lifts that.
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + testName});
    // Also false when the child could not be started; the limit is 60 seconds.
    if (!child.waitForFinished(60000))
        return ::testing::AssertionFailure() << testName.toStdString() << " did not finish";
    if (child.exitCode() != 0)
        return ::testing::AssertionFailure() << child.readAllStandardOutput().toStdString();
    return ::testing::AssertionSuccess();
}
