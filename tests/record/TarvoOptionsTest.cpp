/*
 * Checks the display and print options, the process-wide instance that holds them, the choice of a
 * half-scale bitmap by shape, and the copying of pick lists. A plainly constructed options object
 * has no useful values until SetDefault runs, whereas the global one is ready on first use. The
 * two helpers build minimal pick lists and images.
 */
#include "record/TarvoOptions.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

TKeyNameValues* PickList(const QString& key, bool restrict, const QStringList& values)
{
    auto* list = new TKeyNameValues;
    list->SetKeyName(key);
    list->SetRestrictEntry(restrict);
    list->setValues(PlatformStringList(values));
    return list;
}

// The pixels are left uninitialised, because the tests look at nothing but the size.
QImage Bitmap(int w, int h)
{
    return QImage(w, h, QImage::Format_RGB32);
}

} // namespace

TEST(TarvoOptionsTest, DefaultsAndTheAlwaysBasicMode)
{
    TTarvoOptions options;
    EXPECT_EQ(options.SPDaysPerPage(), 0); // nothing until SetDefault
    options.KeyNameValues().Add(PickList("Shift", true, {"Early"}));
    options.setHalfScaleBitmapLength(2);
    // Restores the settings and empties the pick lists, but leaves the bitmaps as they are.
    options.SetDefault();

    EXPECT_FALSE(options.HideComplexScores());
    EXPECT_TRUE(options.HideHourlyErrorBars());
    EXPECT_TRUE(options.HideTimepointV195Line());
    EXPECT_TRUE(options.HideTimepointV295Line());
    EXPECT_EQ(options.SPCMsPerDay(), 3.0f);
    EXPECT_EQ(options.SPCMsPerReadingInterval(), 1.0f);
    EXPECT_EQ(options.SPDaysPerPage(), 7);
    EXPECT_EQ(options.SPDaysPerPageWidth(), 14);
    EXPECT_EQ(options.SPGraphsPerPageHeight(), 2);
    EXPECT_TRUE(options.SPUsePageScaling());
    EXPECT_EQ(options.KeyNameValues().Count(), 0);
    EXPECT_EQ(options.HalfScaleBitmaps().size(), 2); // not touched

    // Setting a mode has no effect, and the mode remains uimBasic. checkUIMode tests for equality,
    // while checkUIModeAtMost asks whether the current mode is no higher than the given one, which
    // basic satisfies for both values tried.
    options.SetUIMode(uimResearch);
    EXPECT_EQ(options.GetUIMode(), uimBasic);
    EXPECT_TRUE(options.checkUIMode(uimBasic));
    EXPECT_FALSE(options.checkUIMode(uimAdvanced));
    EXPECT_FALSE(options.checkUIMode(uimResearch));
    EXPECT_TRUE(options.checkUIModeAtMost(uimBasic));
    EXPECT_TRUE(options.checkUIModeAtMost(uimResearch));
}

TEST(TarvoOptionsTest, TheGlobalInstanceStartsWithItsDefaults)
{
    // The instance is shared by the whole process, so the test resets it first and again after its
    // change.
    ResetTarvoOptions();
    TarvoOptions().SetSPDaysPerPage(21);
    EXPECT_EQ(TarvoOptions().SPDaysPerPage(), 21);
    ResetTarvoOptions();
    EXPECT_EQ(TarvoOptions().SPDaysPerPage(), 7);
    EXPECT_EQ(TarvoOptions().SPCMsPerDay(), 3.0f);
}

TEST(TarvoOptionsTest, HalfScaleBitmapOfTheNearestShape)
{
    TTarvoOptions options;
    EXPECT_EQ(ErrorOf([&] { options.HalfScaleBitmap(800, 400); }),
        "Exception: No half scale bitmap could be found");

    options.setHalfScaleBitmapLength(2);
    options.setHalfScaleBitmap(0, Bitmap(200, 100));
    options.setHalfScaleBitmap(1, Bitmap(300, 100));
    // Area ratios 1 and -1; bitmaps 1 and 2.
    EXPECT_EQ(options.HalfScaleBitmap(800, 400).size(), QSize(200, 100));
    // -1 is 2 away from the first bitmap's 1 and 3 away from the second's 2, so the first is
    // nearer.
    EXPECT_EQ(options.HalfScaleBitmap(400, 800).size(), QSize(200, 100));
    // 1600 by 400 measures 3, which is 2 away from the first bitmap and 1 from the second.
    EXPECT_EQ(options.HalfScaleBitmap(1600, 400).size(), QSize(300, 100));
    // Of two equally near bitmaps the first wins.
    options.setHalfScaleBitmap(1, Bitmap(400, 200));
    // Comparing addresses tells the two equal shapes apart, and shows that the result refers to
    // the stored image, not a copy.
    EXPECT_EQ(&options.HalfScaleBitmap(800, 400), &options.HalfScaleBitmaps()[0]);

    const QString zeroSide = QStringLiteral("Exception: Width or height 0 when trying to find aspect ratio.");
    EXPECT_EQ(ErrorOf([&] { options.HalfScaleBitmap(0, 400); }), zeroSide);
    options.setHalfScaleBitmapLength(3); // the new entry is empty
    // An empty image has zero sides, so one unfilled entry makes the lookup raise even though
    // entry 0 fits exactly.
    EXPECT_EQ(ErrorOf([&] { options.HalfScaleBitmap(800, 400); }), zeroSide);
    EXPECT_EQ(
        ErrorOf([&] { options.setHalfScaleBitmap(3, Bitmap(1, 1)); }), "ERangeError: Range check error");
}

// Copy must create new pick lists with their own values; shared objects would let an edit to the
// copy change the source.
TEST(TarvoOptionsTest, CopiedPickListsAreIndependent)
{
    TKeyNameValuesList source;
    source.Add(PickList("Shift", true, {"Early", "Late"}));
    source.Add(PickList("Site", false, {}));

    TKeyNameValuesList copy;
    copy.Copy(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.getByIndex(0), source.getByIndex(0));
    EXPECT_EQ(copy.getByIndex(0)->KeyName(), "Shift");
    EXPECT_TRUE(copy.getByIndex(0)->RestrictEntry());
    EXPECT_FALSE(copy.getByIndex(1)->RestrictEntry());

    copy.getByIndex(0)->setValue(1, QStringLiteral("Night"));
    copy.getByIndex(0)->AddValue(QStringLiteral("Day"));
    copy.getByIndex(0)->SetKeyName(QStringLiteral("Rota"));
    EXPECT_EQ(source.getByIndex(0)->Values().ToStringList(), QStringList({"Early", "Late"}));
    EXPECT_EQ(source.getByIndex(0)->KeyName(), "Shift");
    EXPECT_EQ(copy.getByIndex(0)->Values().ToStringList(), QStringList({"Early", "Night", "Day"}));

    TKeyNameValues* values = copy.getByIndex(0);
    // Later values move down: Early, Night, Day becomes Night, Day, so index 2 is now out of
    // bounds.
    values->DeleteValue(0);
    EXPECT_EQ(values->GetCount(), 2);
    EXPECT_EQ(values->getValue(0), "Night");
    EXPECT_EQ(ErrorOf([&] { values->getValue(2); }), "EStringListError: List index out of bounds (2)");
}
