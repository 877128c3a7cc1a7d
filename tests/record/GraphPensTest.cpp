/*
 * Checks the pens and brushes used for drawing graphs, and the conversion between Windows colour
 * values and QColor. Most tests walk a table of cases, giving the function under test a pen with
 * known properties and comparing what comes back. The starting properties are chosen so that a
 * changed property can be told from one left alone.
 */
#include "record/GraphPens.h"

#include <gtest/gtest.h>

TEST(GraphPensTest, ShiftPensGrowWithTheFontHeight)
{
    // The widths have a floor of 1 for the plain pen and 4 for the bold one, which also holds for
    // the negative height. At 90 both are above it, at 4 and 6.
    const struct
    {
        int height;
        int width;
        int boldWidth;
    } cases[] = {{30, 1, 4}, {60, 3, 4}, {90, 4, 6}, {10, 1, 4}, {-12, 1, 4}};
    for (const auto& c : cases) {
        // Starting from a dashed pen shows that SetShiftPen itself makes the line solid.
        QPen pen(Qt::DashLine);
        SetShiftPen(pen, c.height, osDay);
        EXPECT_EQ(pen.width(), c.width) << c.height;
        EXPECT_EQ(pen.style(), Qt::SolidLine);
        SetShiftPenBold(pen, c.height, osDay);
        EXPECT_EQ(pen.width(), c.boldWidth) << c.height;
    }
}

TEST(GraphPensTest, ShiftColoursAndRestKeepingThePensColour)
{
    // For osRest the expected colour is the one the pen starts with.
    const struct
    {
        TarvoShiftType shift;
        QRgb colour;
    } cases[] = {{osBlank, 0x808000}, {osDay, 0x00FFFF}, {osAfternoon, 0xA4A400}, {osNight, 0x808080},
        {osGenericWork, 0xA0A0FF}, {osRest, 0x123456}};
    for (const auto& c : cases) {
        QPen pen(QColor(0x12, 0x34, 0x56));
        SetShiftPen(pen, 40, c.shift);
        // The mask drops the alpha byte, which rgb() returns as 0xFF for an opaque colour.
        EXPECT_EQ(pen.color().rgb() & 0xFFFFFF, c.colour) << c.shift;
    }
}

TEST(GraphPensTest, AggregatePensAndShadingBrushes)
{
    // atSD and atCount expect the green, dashed, five wide pen they were given, so SetAggregatePen
    // leaves it untouched for them.
    const struct
    {
        TAggregateType aggregate;
        QRgb colour;
        Qt::PenStyle style;
        int width;
    } cases[] = {{atMean, 0x000000, Qt::SolidLine, 1}, {atMin, 0xFF0000, Qt::DotLine, 1},
        {atL95CISDN, 0xFF0000, Qt::DotLine, 1}, {atL95CISEMN, 0xFF0000, Qt::DotLine, 1},
        {atMax, 0x0000FF, Qt::DotLine, 1}, {atU95CISDN, 0x0000FF, Qt::DotLine, 1},
        {atU95CISEMN, 0x0000FF, Qt::DotLine, 1}, {atSD, 0x00FF00, Qt::DashLine, 5},
        {atCount, 0x00FF00, Qt::DashLine, 5}};
    for (const auto& c : cases) {
        QPen pen(QBrush(QColor(0, 0xFF, 0)), 5, Qt::DashLine);
        SetAggregatePen(c.aggregate, pen);
        EXPECT_EQ(pen.color().rgb() & 0xFFFFFF, c.colour) << c.aggregate;
        EXPECT_EQ(pen.style(), c.style) << c.aggregate;
        EXPECT_EQ(pen.width(), c.width) << c.aggregate;
    }

    QBrush excluded(Qt::red, Qt::Dense4Pattern);
    SetExcludedPeriodBrush(excluded);
    EXPECT_EQ(excluded.color(), QColor(0xDC, 0xDC, 0xDC));
    EXPECT_EQ(excluded.style(), Qt::SolidPattern);
    QBrush sleep(Qt::red, Qt::Dense4Pattern);
    SetSleepBrush(sleep);
    EXPECT_EQ(sleep.color(), QColor(0xDC, 0xDC, 0xDC));
    EXPECT_EQ(sleep.style(), Qt::Dense4Pattern);
}

TEST(GraphPensTest, WindowsColourValuesAreBlueGreenRed)
{
    // The lowest byte is red: 0x00FF8040 splits into blue FF, green 80 and red 40.
    EXPECT_EQ(bgrToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    // The top byte, 7F here, has no part in the colour.
    EXPECT_EQ(bgrToQColor(0x7F000001), QColor(0x01, 0x00, 0x00));
    EXPECT_EQ(qColorToBgr(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
}
