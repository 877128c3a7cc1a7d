/*
 * Runs the MILLERCORRECT command over record fixtures and checks the messages it reports when a
 * line fails. A case passes a fixture name and the bytes of the expected file to Run, then
 * compares the collected texts in order.
 */
#include "CalculationCommandRun.h"

namespace {

class MillerCorrectCommandTest : public CalculationCommandRun
{
protected:
    // Hides the three-argument Run of the base class and fills in the command word.
    bool Run(const QString& record, const QByteArray& expected)
    {
        return CalculationCommandRun::Run(QStringLiteral("MILLERCORRECT"), record, expected);
    }
};

} // namespace

TEST_F(MillerCorrectCommandTest, WrongValueNamesTheReadingsHour)
{
    // The first value matches. The second is 329.0 against 328.9968, and the words after it do not
    // disturb the comparison.
    EXPECT_FALSE(Run(QStringLiteral("nonlinear_meter.kxf"), "228.7776\r\n329.0 extra words\r\n446.396\r\n"));
    EXPECT_EQ(Results->Texts(),
        QStringList({QStringLiteral("Error: Incorrect value at 01/02/2019 14. Value found 328.9968, correct "
                                    "value 329.0000."),
            QStringLiteral("Test failed")}));
}

TEST_F(MillerCorrectCommandTest, ShortExpectedFileFailsTheLine)
{
    // Two values for a record that needs a third: the reader raises, so the line error comes
    // without a "Test failed" after it.
    EXPECT_FALSE(Run(QStringLiteral("nonlinear_meter.kxf"), "228.7776\r\n328.9968"));
    EXPECT_EQ(Results->Texts(),
        QStringList(
            {QStringLiteral("Error performing test \"MILLERCORRECT \"record.kxf\" \"expected.txt\"\": "
                            "The expected-values file ")
                + Folder.File(QStringLiteral("expected.txt")) + QStringLiteral(" ends before value 3.")}));
}

TEST_F(MillerCorrectCommandTest, RecordThatCannotBeMadeLinear)
{
    EXPECT_FALSE(Run(QStringLiteral("other_nonlinear_meter.kxf"), "1\r\n"));
    EXPECT_EQ(Results->Texts(),
        QStringList({QStringLiteral("Error - could not linearise records"), QStringLiteral("Test failed")}));
}

TEST_F(MillerCorrectCommandTest, MalformedNumberFailsTheLine)
{
    EXPECT_FALSE(Run(QStringLiteral("nonlinear_meter.kxf"), "228,7776\r\n"));
    // Stops the test here when the count differs, because at(0) needs an element.
    ASSERT_EQ(Results->Texts().size(), 1);
    EXPECT_TRUE(Results->Texts().at(0).startsWith(QStringLiteral("Error performing test ")));
    EXPECT_TRUE(Results->Texts().at(0).endsWith(QStringLiteral("Invalid numeric input")));
}
