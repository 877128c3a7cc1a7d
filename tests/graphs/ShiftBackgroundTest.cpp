/*
 * Checks the diagonal lines that DrawShiftBackground puts in a rectangle for each shift type.
 * Hatching() makes the call on a recording device and hands back the lines in the order drawn,
 * which the parameterised cases compare with an exact list. Two further tests cover a rectangle
 * smaller than a cell and a shift type that is not recognised.
 */
#include "graphs/ShiftBackground.h"
#include "foundation/core/Exceptions.h"
#include "foundation/report/GraphCanvas.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

std::vector<QLine> Hatching(const QRect& rect, TarvoShiftType shift, int spacing)
{
    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    DrawShiftBackground(canvas, rect, shift, spacing);
    // Ends the painting before the shapes are read, as the painter would otherwise stay active on
    // the device until the function returns.
    painter.end();
    std::vector<QLine> lines;
    for (const TRecordedShape& shape : device.Shapes()) {
        // A shape that is not a line fails the calling test but does not stop it.
        EXPECT_EQ(shape.Kind, TRecordedShape::Line);
        lines.push_back(shape.LineValue.toLine());
    }
    return lines;
}

} // namespace

// The order of the expected lines matters, as the lists are compared element by element.
struct THatchCase
{
    TarvoShiftType shift;
    int spacing;
    std::vector<QLine> expected;
};

class ShiftBackground : public ::testing::TestWithParam<THatchCase>
{ };

// The rectangle covers x 0..39 and y 0..19. "\" cells start at the top-left,
// "/" cells at the top-right (x 39); the last column and row are cut short.
TEST_P(ShiftBackground, HatchesTheRectangleByShift)
{
    const THatchCase& c = GetParam();
    const QRect rect(0, 0, 40, 20);
    const std::vector<QLine> lines = Hatching(rect, c.shift, c.spacing);
    EXPECT_EQ(lines, c.expected);
    for (const QLine& line : lines) {
        EXPECT_TRUE(rect.contains(line.p1()) && rect.contains(line.p2()));
        EXPECT_EQ(std::abs(line.dx()), std::abs(line.dy())); // 45 degrees
    }
}

// Day, afternoon and night hatch in cells of half the spacing: 40 and 41 both give 20, the odd
// pixel being dropped. Night draws its "\" lines first, then its "/" lines.
INSTANTIATE_TEST_SUITE_P(Patterns, ShiftBackground,
    ::testing::Values(THatchCase{osRest, 20, {}},
        THatchCase{osGenericWork, 20, {QLine(0, 0, 19, 19), QLine(20, 0, 39, 19)}},
        THatchCase{osBlank, 20, {QLine(39, 0, 20, 19), QLine(19, 0, 0, 19)}},
        THatchCase{osDay, 40, {QLine(0, 0, 19, 19), QLine(20, 0, 39, 19)}},
        THatchCase{osAfternoon, 41, {QLine(39, 0, 20, 19), QLine(19, 0, 0, 19)}},
        THatchCase{osNight, 40,
            {QLine(0, 0, 19, 19), QLine(20, 0, 39, 19), QLine(39, 0, 20, 19), QLine(19, 0, 0, 19)}},
        // Cells of 15: columns at 0, 15, 30 (the last cut at x 39) and rows
        // at 0 and 15 (cut at y 19).
        THatchCase{osGenericWork, 15,
            {QLine(0, 0, 15, 15), QLine(15, 0, 30, 15), QLine(30, 0, 39, 9), QLine(0, 15, 4, 19),
                QLine(15, 15, 19, 19), QLine(30, 15, 34, 19)}}));

TEST(ShiftBackgroundEdges, ARectangleSmallerThanOneCellGetsOneShortenedDiagonal)
{
    // The rectangle covers x 5..12 and y 5..10, so its height ends the diagonal after 5 pixels in
    // both directions; "/" starts from the right column, 12.
    EXPECT_EQ(Hatching(QRect(5, 5, 8, 6), osGenericWork, 20), std::vector<QLine>({QLine(5, 5, 10, 10)}));
    EXPECT_EQ(Hatching(QRect(5, 5, 8, 6), osBlank, 20), std::vector<QLine>({QLine(12, 5, 7, 10)}));
}

TEST(ShiftBackgroundEdges, AnUnknownShiftTypeRaises)
{
    try {
        Hatching(QRect(0, 0, 10, 10), static_cast<TarvoShiftType>(6), 10);
        // Returns from the test, so a call that raises nothing cannot pass.
        FAIL() << "nothing raised";
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("Cannot draw background pattern - shift type not recognised 6"));
    }
}
