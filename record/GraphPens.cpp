/*
 * Maps shift types, statistics and shaded periods to colours, widths and styles of Qt pens and
 * brushes. The functions change only some attributes of the object passed in, so what the caller
 * set before can show through.
 */
#include "record/GraphPens.h"

#include "foundation/core/Exceptions.h"

#include <algorithm>

namespace {

const QColor ShadingColour(0xDC, 0xDC, 0xDC);

} // namespace

QColor bgrToQColor(int32_t bgr)
{
    // The lowest byte is red: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    const auto v = static_cast<uint32_t>(bgr);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t qColorToBgr(const QColor& colour)
{
    return static_cast<int32_t>(static_cast<uint32_t>(colour.red())
        | static_cast<uint32_t>(colour.green()) << 8 | static_cast<uint32_t>(colour.blue()) << 16);
}

std::optional<QColor> ShiftColour(TarvoShiftType shift)
{
    switch (shift) {
    case osBlank:
        return QColor(0x80, 0x80, 0x00);
    case osDay:
        return QColor(0x00, 0xFF, 0xFF);
    case osAfternoon:
        return QColor(0xA4, 0xA4, 0x00);
    case osNight:
        return QColor(0x80, 0x80, 0x80);
    case osGenericWork:
        return QColor(0xA0, 0xA0, 0xFF);
    case osRest:
        return std::nullopt;
    }
    throw ERangeError();
}

void SetShiftPen(QPen& pen, int fontHeight, TarvoShiftType shift)
{
    pen.setWidth(std::max(fontHeight / 20, 1));
    pen.setStyle(Qt::SolidLine);
    if (const auto colour = ShiftColour(shift))
        pen.setColor(*colour);
}

void SetShiftPenBold(QPen& pen, int fontHeight, TarvoShiftType shift)
{
    SetShiftPen(pen, fontHeight, shift);
    // Must follow SetShiftPen, which sets the thinner width: a font height of 90 gives 4 there and
    // 6 here, a height of 30 gives 1 and then the minimum of 4.
    pen.setWidth(std::max(fontHeight / 15, 4));
}

void SetAggregatePen(TAggregateType aggregate, QPen& pen)
{
    switch (aggregate) {
    case atMean:
        pen.setColor(Qt::black);
        pen.setStyle(Qt::SolidLine);
        break;
    case atMin:
    case atL95CISDN:
    case atL95CISEMN:
        pen.setColor(QColor(0xFF, 0x00, 0x00));
        pen.setStyle(Qt::DotLine);
        break;
    case atMax:
    case atU95CISDN:
    case atU95CISEMN:
        pen.setColor(QColor(0x00, 0x00, 0xFF));
        pen.setStyle(Qt::DotLine);
        break;
    default:
        // Leaves before the width is set below, so the pen stays wholly untouched.
        return;
    }
    pen.setWidth(1);
}

void SetExcludedPeriodBrush(QBrush& brush)
{
    brush.setColor(ShadingColour);
    brush.setStyle(Qt::SolidPattern);
}

void SetSleepBrush(QBrush& brush)
{
    // The style is left alone; a default QBrush has Qt::NoBrush and paints nothing until a style
    // is set.
    brush.setColor(ShadingColour);
}
