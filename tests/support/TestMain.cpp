// Shared main of every test executable: an offscreen QApplication exists
// before any test runs, so widgets, fonts and pictures work headless, and a
// question that no test answers fails the test instead of waiting for a user.
#include "tests/support/UnansweredQuestions.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    FailUnansweredQuestions();
    return RUN_ALL_TESTS();
}
