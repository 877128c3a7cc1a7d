#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

// The graphs and reports are laid out for the metrics of "Arial" and
// "Courier New"; on Linux their metric-compatible stand-ins must answer.
TEST(GraphFonts, ArialAndCourierNewResolveToTheLiberationFonts)
{
    const QString message = QStringLiteral("install fonts-liberation2 (script/bootstrap does)");
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"))
        << message.toStdString();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"))
        << message.toStdString();
}
