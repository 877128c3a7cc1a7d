/*
 * Runs two record commands with expected values that are right or slightly wrong, and checks both
 * the verdict and the exact message.
 */
#include "CalculationCommandRun.h"

// digits.kxf: ten readings whose ones digit is 3 three times (share 0.3).
TEST_F(CalculationCommandRun, NumberPreferenceToleratesADigitShareWithinATenth)
{
    const QByteArray tens = "0.2\n0.2\n0.1\n0\n0\n0.1\n0.1\n0.1\n0.1\n0.1\n";
    // The fourth value is the share of digit 3: 0.35 is 0.05 from the 0.3 found and passes, while
    // 0.45 below is 0.15 away and fails.
    EXPECT_TRUE(Run(QStringLiteral("NUMBERPREFERENCE"), QStringLiteral("digits.kxf"),
        "0.3\n0.1\n0.1\n0.35\n0.1\n0.1\n0\n0\n0\n0\n" + tens));
    EXPECT_FALSE(Run(QStringLiteral("NUMBERPREFERENCE"), QStringLiteral("digits.kxf"),
        "0.3\n0.1\n0.1\n0.45\n0.1\n0.1\n0\n0\n0\n0\n" + tens));
    // Run() starts a new message list each time, so only the second run's messages are seen here.
    EXPECT_EQ(Texts(),
        QStringList(
            {QStringLiteral("Error: Ones number preference for digit 3. Value found 0.3000, correct value "
                            "0.4500."),
                QStringLiteral("Test failed")}));
}

TEST_F(CalculationCommandRun, AverageWorkRestLabels)
{
    // The first value is the work mean, 1 away from the 410 found, which is enough to fail. The
    // second, 510, draws no message.
    EXPECT_FALSE(Run(QStringLiteral("AVWORKREST"), QStringLiteral("work_and_rest.kxf"), "411\n510"));
    EXPECT_EQ(Texts(),
        QStringList(
            {QStringLiteral("Error: Incorrect value of whole record mean work PEF. Value found 410.0000, "
                            "correct value 411.0000."),
                QStringLiteral("Test failed")}));
}
