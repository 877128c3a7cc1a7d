#include "foundation/core/DialogReturnType.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/IntegerGrid.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    return QStringLiteral("no error");
}

using Columns = std::vector<std::vector<int32_t>>;

// The cells as a list of columns.
Columns Cells(const TIntegerGrid& grid)
{
    Columns columns(static_cast<size_t>(grid.Width()));
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y)
            columns[static_cast<size_t>(x)].push_back(grid.getInteger(x, y));
    return columns;
}

} // namespace

TEST(SysUtilsTest, IntegerGridFillsColumnByColumn)
{
    const struct
    {
        std::vector<int32_t> values;
        Columns cells;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, {{1, 2}, {3, 4}, {5, 6}}},
        {{1, 2, 3}, {{1, 2}, {3, 0}, {0, 0}}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {{1, 2}, {3, 4}, {5, 6}}},
        {{}, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        const TIntegerGrid grid(2, 3, c.values);
        EXPECT_EQ(grid.Width(), 3);
        EXPECT_EQ(grid.Height(), 2);
        EXPECT_EQ(Cells(grid), c.cells) << c.values.size() << " values";
    }
    EXPECT_EQ(Cells(TIntegerGrid(0, 2, {1, 2})), Columns({{}, {}}));
    EXPECT_EQ(Cells(TIntegerGrid()), Columns());
    EXPECT_THROW(TIntegerGrid(-1, 2, {}), ERangeError);
}

TEST(SysUtilsTest, IntegerGridResizeKeepsTheOverlap)
{
    TIntegerGrid grid(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    grid.SetWidth(2);
    EXPECT_EQ(Cells(grid), Columns({{1, 2, 3}, {4, 5, 6}}));
    grid.SetWidth(3);
    EXPECT_EQ(Cells(grid), Columns({{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
    grid.SetHeight(1);
    grid.SetHeight(2);
    EXPECT_EQ(Cells(grid), Columns({{1, 0}, {4, 0}, {0, 0}}));
    grid.SetWidth(-1);
    grid.SetHeight(-5);
    EXPECT_EQ(Cells(grid), Columns({{1, 0}, {4, 0}, {0, 0}}));

    grid.setInteger(2, 1, 77);
    TIntegerGrid copy(1, 1, {5});
    copy.Copy(grid);
    grid.setInteger(0, 0, -1);
    EXPECT_EQ(Cells(copy), Columns({{1, 0}, {4, 0}, {0, 77}}));
}

TEST(SysUtilsTest, IntegerGridIndexesOutsideRaiseRangeError)
{
    TIntegerGrid grid(2, 3, {1, 2, 3, 4, 5, 6});
    const struct
    {
        std::function<void()> access;
        const char* error;
    } cases[] = {
        {[&] { grid.getInteger(3, 0); }, "ERangeError: TIntegerGrid: Out of bounds: 3, 0"},
        {[&] { grid.getInteger(0, 2); }, "ERangeError: TIntegerGrid: Out of bounds: 0, 2"},
        {[&] { grid.getInteger(-1, 0); }, "ERangeError: Range check error"},
        {[&] { grid.getInteger(0, -1); }, "ERangeError: Range check error"},
        {[&] { grid.setInteger(3, 0, 1); }, "ERangeError: Range check error"},
        {[&] { grid.setInteger(0, -1, 1); }, "ERangeError: Range check error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.access), c.error);
    EXPECT_EQ(Cells(grid), Columns({{1, 2}, {3, 4}, {5, 6}}));
}

TEST(SysUtilsTest, BasicReturnTypeDropsTheToAll)
{
    const std::pair<TDialogReturnType, TDialogReturnType> cases[] = {{rtYes, rtYes}, {rtNo, rtNo},
        {rtCancel, rtCancel}, {rtYesAll, rtYes}, {rtNoAll, rtNo}, {rtCancelAll, rtCancel}};
    for (const auto& [answer, basic] : cases)
        EXPECT_EQ(BasicReturnType(answer), basic) << int(answer);
}
