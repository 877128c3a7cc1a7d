#include "record/CustomTimeline.h"
#include "tests/foundation/SpyClient.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomTimeline, EqualityIgnoresCaseButIndexOfDescriptionDoesNot)
{
    TCustomTimelineListContainer timelines;
    TCustomTimelineList& list = timelines.Editable();
    list.Add(std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.f, 10.f, 0xFF));
    list.Add(std::make_unique<TCustomTimelineContainer>(QStringLiteral("SYMPTOMS"), 0.f, 10.f, 0xFF));

    EXPECT_TRUE(list.ReadOnlyItem(0).EqualTo(list.ReadOnlyItem(1)));
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("SYMPTOMS")), 1);
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("symptoms")), -1);
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("Symptoms"), 1), -1);
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("Symptoms"), 5), -1);
    EXPECT_EQ(list.IndexOf(list.ReadOnlyItem(1)), 0);

    // Scale and colour must match exactly.
    const TCustomTimelineContainer otherMax(QStringLiteral("Symptoms"), 0.f, 10.5f, 0xFF);
    const TCustomTimelineContainer otherColour(QStringLiteral("Symptoms"), 0.f, 10.f, 0xFE);
    EXPECT_FALSE(list.ReadOnlyItem(0).EqualTo(otherMax.ReadOnlyItem()));
    EXPECT_FALSE(list.ReadOnlyItem(0).EqualTo(otherColour.ReadOnlyItem()));
}

TEST(CustomTimeline, SettingTheSameValueStillNotifies)
{
    QStringList log;
    TSpyClient spy(log, QStringLiteral("list"));
    TCustomTimelineListContainer timelines;
    timelines.Editable().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 1.f, 5.f, 0));
    timelines.RegisterClient(spy.Function());

    TCustomTimeline& cough = timelines.Editable().getCustomTimeline(0);
    cough.SetMin(1.f);
    cough.SetMax(5.f);
    cough.SetDescription(QStringLiteral("Cough"));
    cough.SetColour(0);
    EXPECT_EQ(log, QStringList({"list:lntEdit", "list:lntEdit", "list:lntEdit", "list:lntEdit"}));
}

} // namespace
