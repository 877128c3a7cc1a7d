/*
 * Defines a point item with two coordinates that start at 0, and the lists that hold such points,
 * mostly by deriving from shared item and list templates. Reading goes through the read-only point
 * class, while changes go through the editable one and its setters. What the family adds itself is
 * exact equality and a fixed sort order.
 */
#pragma once

#include "foundation/core/RealNumbers.h"
#include "foundation/core/VaskListFamily.h"

// Points with two extended-precision coordinates, for lines that the
// analysis smooths or draws. An item family of the observable lists; a
// sorted list orders by X, then by Y.

class TVaskFloatPointBase : public TVaskBaseListObject
{
public:
    Extended FX = 0;
    Extended FY = 0;
};

class TVaskFloatPointReadOnly : public TVaskItemReadOnly<TVaskFloatPointBase>
{
public:
    Extended X() const { return Fields().FX; }
    Extended Y() const { return Fields().FY; }
    // Both coordinates exactly equal.
    bool EqualTo(const TVaskFloatPointReadOnly& v) const { return X() == v.X() && Y() == v.Y(); }
};

class TVaskFloatPoint : public TVaskItem<TVaskFloatPointReadOnly>
{
public:
    void SetX(Extended value) { SetField(&TVaskFloatPointBase::FX, value); }
    void SetY(Extended value) { SetField(&TVaskFloatPointBase::FY, value); }
};

class TVaskFloatPointContainer : public TVaskItemContainer<TVaskFloatPoint>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TVaskFloatPointContainer(Extended x, Extended y)
    {
        // Written straight into the fields, not through SetX and SetY.
        Fields().FX = x;
        Fields().FY = y;
    }

    const TVaskFloatPointReadOnly& Locked() const { return ReadOnlyItem(); }
    TVaskFloatPoint& Editable() const { return EditableItem(); }
};

class TVaskFloatPointListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TVaskFloatPointContainer>
{
public:
    bool Equal(const TVaskFloatPointReadOnly& a, const TVaskFloatPointReadOnly& b) const override
    {
        // There is no tolerance: points whose coordinates differ only by rounding are different
        // points.
        return a.EqualTo(b);
    }
};

class TVaskFloatPointListBase : public TVaskFamilyListBase<TVaskFloatPointContainer>
{ };

class TVaskFloatPointListReadOnly
    : public TVaskFamilyListReadOnly<TVaskFloatPointListBaseReadOnly, TVaskFloatPointListBase>
{
public:
    const TVaskFloatPointReadOnly& getPointReadOnly(int i) const { return ReadOnlyItem(i); }
};

class TVaskFloatPointList : public TVaskFamilyList<TVaskFloatPointListReadOnly>
{
public:
    TVaskFloatPoint& getPoint(int i) const { return EditableItem(i); }
    bool setPoint(int i, TVaskFloatPointContainer* v) { return Set(i, v); }

protected:
    // FSortMode is not looked at, so Sort(int) gives the same order for every mode.
    void DoSort() override { SortBy(&CompareXThenY); }

private:
    static int CompareXThenY(const TVaskFloatPointReadOnly& a, const TVaskFloatPointReadOnly& b)
    {
        // Subtracting the two comparisons gives 1, 0 or -1. For (2, 5) and (2, 7) the X part is 0
        // and the Y part is 0 - 1 = -1, so the first point goes first.
        const int x = (a.X() > b.X()) - (a.X() < b.X());
        return x != 0 ? x : (a.Y() > b.Y()) - (a.Y() < b.Y());
    }
};

class TVaskFloatPointListContainer : public TVaskFamilyListContainer<TVaskFloatPointList>
{ };
