#pragma once

#include <gtest/gtest.h>

#include <QString>

// Runs one test of this test program in a child process (a test named
// DISABLED_..., so that the program's own runs leave it out), with the
// environment variable set to the value and the sanitizer's leak checking
// off and outside any sharding of the parent's run; a failure holds the
// child's output. Used for tests that write PDFs:
// the leak checker crashes at exit on the thread-local storage of the
// libraries that Qt's PDF engine loads. A test that uses it begins with
// REQUIRE_CHILD_PROCESSES() (ChildProcesses.h).
::testing::AssertionResult RunChildTest(
    const QString& testName, const QString& variable, const QString& value);
