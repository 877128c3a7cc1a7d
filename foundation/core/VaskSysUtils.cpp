#include "foundation/core/VaskSysUtils.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"

float AspectRatio(int32_t Width, int32_t Height)
{
    if (Width == 0 || Height == 0)
        throw Exception(QStringLiteral("Width or height 0 when trying to find aspect ratio."));
    const Extended width = Width;
    const Extended height = Height;
    return static_cast<float>(Width >= Height ? width / height - 1 : 1 - height / width);
}

QRect MoveRectTo(const QRect& Rect, int32_t X, int32_t Y)
{
    // QRect keeps inclusive corners: the exclusive right and bottom edges are
    // one further, as the original rectangles kept them.
    const int32_t width = CheckedInt32(int64_t{Rect.right()} + 1 - Rect.left());
    const int32_t height = CheckedInt32(int64_t{Rect.bottom()} + 1 - Rect.top());
    const int32_t right = CheckedAdd(X, width);
    const int32_t bottom = CheckedAdd(Y, height);
    return QRect(QPoint(X, Y), QPoint(CheckedSub(right, 1), CheckedSub(bottom, 1)));
}
