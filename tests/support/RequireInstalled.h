#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

// Stops a test that needs something of the machine which is not there (a
// program, a locale). A developer's machine may lack it and the test is
// skipped; under CI (the variable CI set) script/bootstrap has installed it,
// so its absence is a broken set-up and the test fails naming the package.
#define REQUIRE_INSTALLED(present, what, package)                                                            \
    if (!(present)) {                                                                                        \
        if (qEnvironmentVariableIsSet("CI"))                                                                 \
            FAIL() << what << " is missing; script/bootstrap installs it with the package " << package;      \
        GTEST_SKIP() << what << " is not installed (package " << package << ")";                             \
    }
