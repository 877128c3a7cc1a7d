#pragma once

#include "foundation/core/RealNumbers.h"

#include <QRect>

#include <cstdint>

// Boolean parameters of the database links: 1 for true, 0 for false; any
// non-zero integer reads as true.
constexpr int32_t BooleanToInteger(bool Value)
{
    return Value ? 1 : 0;
}
constexpr bool IntegerToBoolean(int32_t Value)
{
    return Value != 0;
}

// How far a Width x Height shape is from a square: Width/Height - 1 when
// Width >= Height, else 1 - Height/Width (0 square, 1 for 2:1, -1 for 1:2).
// A zero side raises Exception "Width or height 0 when trying to find aspect ratio.".
float AspectRatio(int32_t Width, int32_t Height);

constexpr Extended InchesToCm(Extended inches)
{
    return inches * 2.54L;
}
constexpr Extended CmToInches(Extended cm)
{
    return cm / 2.54L;
}

// A rectangle of Rect's width and height with its top-left corner at (X, Y).
// Raises EIntOverflow when the moved rectangle leaves the integer range.
QRect MoveRectTo(const QRect& Rect, int32_t X, int32_t Y);
