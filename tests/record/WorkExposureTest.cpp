#include "record/WorkExposure.h"
#include "record/KDFExceptions.h"
#include "tests/foundation/SpyClient.h"

#include <gtest/gtest.h>

namespace {

class WorkExposureListTest : public ::testing::Test
{
protected:
    WorkExposureListTest() { exposures.RegisterClient(spy.Function()); }

    TWorkExposureList& list() { return exposures.Editable(); }

    QStringList log;
    TSpyClient spy{log, QStringLiteral("list")};
    TWorkExposureListContainer exposures;
};

TEST(WorkExposure, ComparisonModes)
{
    const TWorkExposureContainer red(QStringLiteral("Bakery"), true, 0x0000FF);
    const TWorkExposureContainer blue(QStringLiteral("bakery"), true, 0xFF0000);
    const TWorkExposureContainer redOther(QStringLiteral("BAKERY"), true, 0x0000FF);
    const TWorkExposureContainer accented(QString::fromUtf8("BÄKERY"), true, 0x0000FF);
    const TWorkExposureContainer accentedLower(QString::fromUtf8("bäkery"), true, 0x0000FF);

    EXPECT_TRUE(red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), wecDescription));
    EXPECT_FALSE(red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), wecAll));
    EXPECT_TRUE(red.ReadOnlyItem().EqualTo(redOther.ReadOnlyItem(), wecAll));
    // Only A-Z are folded.
    EXPECT_FALSE(accented.ReadOnlyItem().EqualTo(accentedLower.ReadOnlyItem(), wecDescription));
    try {
        (void)red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), static_cast<TWorkExposureComparisonMode>(2));
        FAIL() << "no exception";
    } catch (const EKDFException& e) {
        EXPECT_EQ(e.Message(), "Unsupported comparison mode in TWorkExposureReadOnly.EqualTo");
    }
}

TEST_F(WorkExposureListTest, IndexOfDescriptionIgnoresCaseAndKeepsTheMode)
{
    list().Add(QStringLiteral("Bakery"), false, 0x0000FF);
    list().Add(QStringLiteral("Unknown Exposure"), true, 0x8080FF);
    list().SetComparisonMode(wecAll);

    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("unknown exposure")), 1);
    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("bakery"), 1), -1);
    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("Unknown")), -1);
    EXPECT_EQ(list().ComparisonMode(), wecAll);

    // IndexOf and Equal follow the list's mode.
    const TWorkExposureContainer blueBakery(QStringLiteral("bakery"), false, 0xFF0000);
    EXPECT_EQ(list().IndexOf(blueBakery.ReadOnlyItem()), -1);
    list().SetComparisonMode(wecDescription);
    EXPECT_EQ(list().IndexOf(blueBakery.ReadOnlyItem()), 0);
}

TEST_F(WorkExposureListTest, IncludedOutsideTheListIsFalse)
{
    list().Add(QStringLiteral("A"), true, 0);
    list().Add(QStringLiteral("B"), false, 0);
    EXPECT_FALSE(list().Included(-1));
    EXPECT_TRUE(list().Included(0));
    EXPECT_FALSE(list().Included(1));
    EXPECT_FALSE(list().Included(2));
}

TEST_F(WorkExposureListTest, SettersAlwaysNotify)
{
    list().Add(QStringLiteral("A"), true, 0x8080FF);
    log.clear();
    TWorkExposure& a = list().getWorkExposure(0);
    a.SetDescription(QStringLiteral("A"));
    a.SetIncluded(true);
    a.SetColour(0x8080FF);
    a.SetColour(0x123456);
    EXPECT_EQ(log, QStringList({"list:lntEdit", "list:lntEdit", "list:lntEdit", "list:lntEdit"}));
    EXPECT_EQ(a.Colour(), 0x123456);
}

TEST_F(WorkExposureListTest, AddToAListThatDoesNotOwnRaises)
{
    list().SetFreeObjects(false);
    try {
        list().Add(QStringLiteral("A"), true, 0);
        FAIL() << "no exception";
    } catch (const EKDFException& e) {
        EXPECT_EQ(
            e.Message(), "Cannot add new items to work exposure list if its objects will not be freed.");
    }
    EXPECT_EQ(list().Count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WorkExposureListTest, SortIgnoresCaseOfAToZ)
{
    list().Add(QStringLiteral("bakery"), true, 0);
    list().Add(QStringLiteral("Abattoir"), true, 0);
    list().Add(QStringLiteral("Cannery"), true, 0);
    list().Sort();
    EXPECT_EQ(list().getWorkExposure(0).Description(), "Abattoir");
    EXPECT_EQ(list().getWorkExposure(1).Description(), "bakery");
    EXPECT_EQ(list().getWorkExposure(2).Description(), "Cannery");
}

TEST(WorkExposure, DefaultColoursCycle)
{
    const TColor expected[] = {
        0x8080FF, 0xFF8000, 0x0000FF, 0x66AA22, 0x00FFFF, 0xCF729D, 0x8080FF, 0xFF8000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DefaultWorkExposureColour(i), expected[i]) << i;
}

} // namespace
