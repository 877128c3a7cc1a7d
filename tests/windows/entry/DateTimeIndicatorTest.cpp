/*
 * Checks how an indicator turns date-times into pixel rows along a scale, and a dragged row back
 * into a date-time. Tests add marks through Editable(), read their rows with Y() and play the
 * mouse with Drag(). A drag ends in DateChanged with the mark's object and new date-time; a press
 * that takes no mark comes out as MousePressed. The indicator leaves the mark's own date-time
 * alone, so a listener has to change it.
 */
#include "windows/entry/DateTimeIndicator.h"

#include "foundation/core/DateTime.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <vector>

namespace {

// An indicator whose scale runs over 100 pixels from 00:30:01 on 3 March 2025
// to 00:29:59 on the next day, as a data sheet column's does; marks point right.
class DateTimeIndicatorTest : public testing::Test
{
protected:
    DateTimeIndicatorTest()
    {
        parent.resize(60, 200);
        indicator = new TDateTimeIndicator(&parent);
        indicator->move(20, 0);
        indicator->resize(5, 10);
        indicator->SetScaleTop(10);
        indicator->SetScaleHeight(100);
        indicator->SetStartDT(start);
        indicator->SetEndDT(end);
        parent.show();
    }
    int Y(int i) const { return indicator->IndicatedDateTimes().Locked().getDTMarkReadOnly(i).Y(); }
    void Drag(int fromY, int toY)
    {
        QTest::mousePress(indicator, Qt::LeftButton, {}, QPoint(2, fromY));
        QTest::mouseMove(indicator, QPoint(2, toY));
        QTest::mouseRelease(indicator, Qt::LeftButton, {}, QPoint(2, toY));
    }

    const TDateTime start = EncodeDateTime(2025, 3, 3, 0, 30, 1, 0);
    const TDateTime end = EncodeDateTime(2025, 3, 4, 0, 29, 59, 0);
    TObject first;
    TObject second;
    QWidget parent;
    // Owned by parent, which is declared after first and second so that the indicator goes before
    // the objects its marks point to.
    TDateTimeIndicator* indicator = nullptr;
};

TEST_F(DateTimeIndicatorTest, StandsAroundItsScale)
{
    // The control starts 2 pixels above the scale, at 10 - 2 = 8, and is 100 + 5 = 105 high, which
    // leaves room for half a mark at either end.
    EXPECT_EQ(indicator->geometry(), QRect(20, 8, 5, 105));
}

TEST_F(DateTimeIndicatorTest, MarksOutsideTheRangeSitAtTheEnds)
{
    TVaskDTMarkList& marks = indicator->IndicatedDateTimes().Editable();
    // Added latest first, so that the rows also prove the sorting. The outer marks lie a day
    // outside the range; the middle one is at 2 + 100 / 2 = 52.
    marks.Add(&second, end + 1);
    marks.Add(&first, start - 1);
    marks.Add(nullptr, start + (end - start) / 2);
    // Sorted by date-time; the scale runs from y = 2 to y = 102 in the control.
    EXPECT_EQ(Y(0), 2);
    EXPECT_EQ(Y(1), 52);
    EXPECT_EQ(Y(2), 102);
    // A new range moves them.
    indicator->SetEndDT(start + 2 * (end - start));
    EXPECT_EQ(Y(1), 27);
}

TEST_F(DateTimeIndicatorTest, DragReportsTheEarlierOfTwoCloseMarksAndExactlyTheEnd)
{
    TVaskDTMarkList& marks = indicator->IndicatedDateTimes().Editable();
    marks.Add(&first, start + 0.50 * (end - start));
    marks.Add(&second, start + 0.51 * (end - start));
    ASSERT_EQ(Y(0), 52);
    ASSERT_EQ(Y(1), 53);
    std::vector<std::pair<TObject*, TDateTime>> reported;
    indicator->SetMarksDraggable(true);
    QObject::connect(indicator, &TDateTimeIndicator::DateChanged, [&](TObject* object, TDateTime dt) {
        EXPECT_FALSE(indicator->Dragging());
        reported.emplace_back(object, dt);
    });
    bool pressPassedOn = false;
    QObject::connect(indicator, &TDateTimeIndicator::MousePressed, [&] { pressPassedOn = true; });

    // Row 53 is the second mark's own, yet the first, one row away, takes the press because it is
    // earlier. The release at 150 lies beyond the scale's last row, 102, and is held to the end
    // date-time without rounding.
    Drag(53, 150);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, &first);
    EXPECT_EQ(reported[0].second, end);
    EXPECT_FALSE(pressPassedOn);
    // Nothing moved the mark's date-time: it springs back.
    EXPECT_EQ(Y(0), 52);

    // Half way down the scale.
    Drag(52, 27);
    ASSERT_EQ(reported.size(), 2u);
    // Row 27 is (27 - 2) / 100 = 0.25 of the range. Whole milliseconds are compared because the
    // floating-point sums may differ in their last bits.
    EXPECT_EQ(DateTimeToMSecs(reported[1].second), DateTimeToMSecs(start + 0.25 * (end - start)));

    // A press away from every mark is passed on.
    Drag(90, 95);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_TRUE(pressPassedOn);
}

TEST_F(DateTimeIndicatorTest, UnlessMarksAreDraggableNothingDrags)
{
    indicator->IndicatedDateTimes().Editable().Add(&first, start + 0.5 * (end - start));
    int presses = 0;
    QObject::connect(indicator, &TDateTimeIndicator::MousePressed, [&] { ++presses; });
    QTest::mousePress(indicator, Qt::LeftButton, {}, QPoint(2, 52));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(indicator->Dragging());
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, QPoint(2, 52));
}

TEST_F(DateTimeIndicatorTest, DrawsMarksOnlyOverARange)
{
    indicator->SetBrush(Qt::white);
    indicator->SetPen(Qt::NoPen);
    indicator->SetIndicatorPen(Qt::NoPen);
    indicator->SetIndicatorBrush(Qt::red);
    indicator->IndicatedDateTimes().Editable().Add(&first, start + 0.5 * (end - start));
    // Collects the rows that are pure red in a column near the apex; with both pens off, red can
    // come from the mark's fill alone.
    const auto redRows = [&] {
        const QImage image = indicator->grab().toImage();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(3, y) == QColor(Qt::red))
                rows.push_back(y);
        return rows;
    };
    // The triangle's apex on the right edge at y = 52, its base on the left from 50 to 54.
    const std::vector<int> rows = redRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 50);
    EXPECT_LE(rows.back(), 54);

    // With start and end equal there is no length to place a mark along.
    indicator->SetEndDT(start);
    EXPECT_TRUE(redRows().empty());
}

} // namespace
