#include "entry/DataSheetPrintPlan.h"

#include "record/SpirometryRecord.h"
#include "tests/entry/DataSheetPrintFixture.h"

#include <gtest/gtest.h>

#include <memory>

using DataSheetPrintPlan::TPrintedItem;

namespace DataSheetPrintPlan {

bool operator==(const TPrintedItem& a, const TPrintedItem& b)
{
    return a.Page == b.Page && a.Day == b.Day && a.Row == b.Row && a.Reading == b.Reading && a.Text == b.Text;
}

void PrintTo(const TPrintedItem& item, std::ostream* out)
{
    *out << "{page " << item.Page << ", day " << item.Day << ", row " << item.Row << ", "
         << (item.Reading ? "reading " : "event ") << item.Text.toStdString() << "}";
}

} // namespace DataSheetPrintPlan

TEST(DataSheetPrintPlan, PlacesEachItemInItsWeekDayAndRoundedHour)
{
    const auto record = DataSheetPrintFixture::ThreeWeeks();
    const DataSheetPrintPlan::TPlan plan = DataSheetPrintPlan::Plan(record->Locked());
    EXPECT_EQ(plan.WeekStart, EncodeDate(2024, 3, 4));
    EXPECT_EQ(plan.Pages, 3);
    // Rows: 0 = 1 am ... 6 = 7 am, 7 = 8 am, 11 = 12 pm, 13 = 2 pm, 23 = 12 am. Monday and
    // Tuesday of the first week stay empty.
    const std::vector<TPrintedItem> expected = {
        {0, 2, 6, false, "w"},
        {0, 2, 6, false, "X "},
        {0, 2, 7, true, "400"},
        {0, 2, 7, true, "Over"},
        {1, 0, 23, true, "390"},
        {1, 3, 11, true, "420"},
        {1, 3, 13, true, "430"},
        {1, 6, 23, true, "380"},
        {2, 4, 23, false, "b"},
    };
    EXPECT_EQ(plan.Items, expected);
}

TEST(DataSheetPrintPlan, EdgesOfTheFirstWeekAndTheEmptyRecord)
{
    // A week from Monday to Sunday is one page; Monday 00:10 of the first week falls before it.
    auto week = std::make_unique<TSpirometryRecordContainer>();
    week->Editable().AddReading(DataSheetPrintFixture::March(4, 0, 10), {400}, {ortPEF});
    week->Editable().AddReading(DataSheetPrintFixture::March(4, 0, 30), {410}, {ortPEF});
    week->Editable().AddReading(DataSheetPrintFixture::March(10, 23, 29), {420}, {ortPEF});
    const DataSheetPrintPlan::TPlan plan = DataSheetPrintPlan::Plan(week->Locked());
    EXPECT_EQ(plan.Pages, 1);
    // An exact 00:30 rounds to hour 0 (halves to even) and goes back a day as well.
    ASSERT_EQ(plan.Items.size(), 1U);
    EXPECT_EQ(plan.Items[0], (TPrintedItem{0, 6, 22, true, "420"}));

    // An empty record prints the week of day 0 (Saturday 30 December 1899).
    const auto empty = std::make_unique<TSpirometryRecordContainer>();
    const DataSheetPrintPlan::TPlan none = DataSheetPrintPlan::Plan(empty->Locked());
    EXPECT_EQ(none.WeekStart, EncodeDate(1899, 12, 25));
    EXPECT_EQ(none.Pages, 1);
    EXPECT_TRUE(none.Items.empty());
}
