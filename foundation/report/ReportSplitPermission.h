#pragma once

#include <utility>

// The builder's permission for a cell to be cut by page edges, added to a
// cell class. The permissions come first in the constructor; the rest go to
// the cell class.
template <typename Cell> class TVaskReportSplitPermission : public Cell
{
public:
    template <typename... CellArguments>
    TVaskReportSplitPermission(bool allowSplitAcross, bool allowSplitDown, CellArguments&&... cellArguments)
        : Cell(std::forward<CellArguments>(cellArguments)...)
        , FAllowSplitAcross(allowSplitAcross)
        , FAllowSplitDown(allowSplitDown)
    { }

    bool isSplitAcrossAllowed() override { return FAllowSplitAcross; }
    bool isSplitDownAllowed() override { return FAllowSplitDown; }
    bool canSplitAcross() const { return FAllowSplitAcross; }
    void setCanSplitAcross(bool value) { FAllowSplitAcross = value; }
    bool canSplitDown() const { return FAllowSplitDown; }
    void setCanSplitDown(bool value) { FAllowSplitDown = value; }

private:
    bool FAllowSplitAcross;
    bool FAllowSplitDown;
};
