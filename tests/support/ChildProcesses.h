#pragma once

#include "foundation/core/ThreadSanitizer.h"

#include <gtest/gtest.h>

// Whether this run may start child processes: not under the thread
// sanitizer, whose runtime (clang 16) ends the whole run when a process with
// threads starts one ("CHECK failed: tsan_rtl.cpp:253"), so that every later
// test would silently not run.
#ifdef TARVO_THREAD_SANITIZER
inline constexpr bool ChildProcessesAllowed = false;
#else
inline constexpr bool ChildProcessesAllowed = true;
#endif

// Begins a test that starts a child process (a helper program, a child run
// of the test program): under the thread sanitizer the test skips itself
// and says why. The tools that start children fail a test that did not.
#define REQUIRE_CHILD_PROCESSES()                                                                            \
    if (!ChildProcessesAllowed)                                                                              \
    GTEST_SKIP() << "starts a child process, which ends a thread sanitizer run"
