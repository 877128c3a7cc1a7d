/*
 * Hatches a rectangle with a line pattern that tells the shift types apart by direction and
 * density. DrawShiftBackground picks the pattern, and the two helpers lay a grid of square cells
 * and draw one diagonal in each. Lines use the canvas's current pen, which the caller sets.
 */
#include "graphs/ShiftBackground.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/report/GraphCanvas.h"

#include <algorithm>

namespace {

// Rounds up so that a partial last cell counts: 20 pixels at spacing 8 give 3 cells, 16 give 2.
// Spacing must be at least 1.
int32_t CellCount(int32_t length, int32_t spacing)
{
    return length <= 0 ? 0 : (length - 1) / spacing + 1;
}

// "\": each cell's diagonal from its top-left towards its bottom-right.
void DrawBackslashes(TGraphCanvas& canvas, const QRect& rect, int32_t spacing)
{
    for (int32_t row = 0; row < CellCount(rect.height(), spacing); ++row) {
        const int32_t y = CheckedAdd(rect.top(), CheckedMul(row, spacing));
        for (int32_t column = 0; column < CellCount(rect.width(), spacing); ++column) {
            const int32_t x = CheckedAdd(rect.left(), CheckedMul(column, spacing));
            // Cuts the diagonal at the nearer edge while keeping it at 45 degrees: with left 0,
            // right 19 and spacing 8, the third cell starts at 16 and its line is 3 long.
            const int32_t length = std::min({spacing, rect.right() - x, rect.bottom() - y});
            if (length <= 0)
                continue;
            canvas.MoveTo(x, y);
            canvas.LineTo(x + length, y + length);
        }
    }
}

// "/": the mirror image, cells laid from the top-right corner.
void DrawSlashes(TGraphCanvas& canvas, const QRect& rect, int32_t spacing)
{
    for (int32_t row = 0; row < CellCount(rect.height(), spacing); ++row) {
        const int32_t y = CheckedAdd(rect.top(), CheckedMul(row, spacing));
        for (int32_t column = 0; column < CellCount(rect.width(), spacing); ++column) {
            // Columns count leftwards from the right edge, so any partial cell lies at the left.
            const int32_t x = CheckedSub(rect.right(), CheckedMul(column, spacing));
            const int32_t length = std::min({spacing, x - rect.left(), rect.bottom() - y});
            if (length <= 0)
                continue;
            canvas.MoveTo(x, y);
            canvas.LineTo(x - length, y + length);
        }
    }
}

} // namespace

void DrawShiftBackground(TGraphCanvas& Canvas, const QRect& Rect, TarvoShiftType ShiftType, int32_t Spacing)
{
    // The floor of 1 keeps a tiny spacing from causing a division by zero in CellCount.
    const int32_t full = std::max(1, Spacing);
    const int32_t half = std::max(1, Spacing / 2);
    switch (ShiftType) {
    case osBlank:
        DrawSlashes(Canvas, Rect, full);
        break;
    case osRest:
        break;
    case osDay:
        DrawBackslashes(Canvas, Rect, half);
        break;
    case osAfternoon:
        DrawSlashes(Canvas, Rect, half);
        break;
    // Both directions together make a cross-hatch.
    case osNight:
        DrawBackslashes(Canvas, Rect, half);
        DrawSlashes(Canvas, Rect, half);
        break;
    case osGenericWork:
        DrawBackslashes(Canvas, Rect, full);
        break;
    default:
        throw Exception(
            Format(QStringLiteral("Cannot draw background pattern - shift type not recognised %d"),
                {static_cast<int>(ShiftType)}));
    }
}
