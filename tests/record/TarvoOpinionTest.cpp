#include "record/TarvoOpinion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TarvoOpinion, MostPositiveGoesByRank)
{
    struct Case
    {
        std::vector<TExpertScore> scores;
        TExpertScore expected;
    };
    const Case cases[] = {
        {{esNo, esProbable, es5050}, esProbable},
        {{es5050, esPossible}, es5050},
        {{esNone, esInadequate}, esInadequate},
        {{esYes, esNone, esProbable}, esYes},
        {{esNone}, esNone},
        {{}, esNone},
    };
    for (const Case& c : cases) {
        TTarvoOpinionListContainer opinions;
        for (TExpertScore score : c.scores)
            opinions.Editable().Add(std::make_unique<TTarvoOpinionContainer>(
                QStringLiteral("x"), 0, QStringLiteral("dr"), score, false));
        EXPECT_EQ(opinions.Locked().MostPositive(), c.expected) << c.scores.size();
    }
}

TEST(TarvoOpinion, EqualityIgnoresDeleted)
{
    const TTarvoOpinionContainer a(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esProbable, false);
    const TTarvoOpinionContainer deletedTwin(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esProbable, true);
    const TTarvoOpinionContainer otherScore(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esYes, false);
    const TTarvoOpinionContainer otherUser(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("DR"), esProbable, false);
    EXPECT_TRUE(a.ReadOnlyItem().EqualTo(deletedTwin.ReadOnlyItem()));
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(otherScore.ReadOnlyItem()));
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(otherUser.ReadOnlyItem()));
    EXPECT_EQ(a.ReadOnlyItem().ExpertScoreDescription(), "Probable occupational asthma");
}

TEST(TarvoOpinion, ReferenceListSharesTheOperations)
{
    TTarvoOpinionListContainer all;
    all.Editable().Add(
        std::make_unique<TTarvoOpinionContainer>(QStringLiteral("a"), 2, QStringLiteral("x"), esYes, true));
    all.Editable().Add(
        std::make_unique<TTarvoOpinionContainer>(QStringLiteral("b"), 1, QStringLiteral("x"), esNo, false));
    TTarvoOpinionReadOnlyObjectListContainer current;
    current.Editable().Add(all.Editable().getOpinion(1));
    EXPECT_EQ(all.Locked().MostPositive(), esYes);
    EXPECT_EQ(current.Locked().MostPositive(), esNo);
    EXPECT_EQ(current.Locked().Text(), "b");

    all.Editable().Sort();
    EXPECT_EQ(all.Locked().getOpinionReadOnly(0).Opinion(), "b");
}

} // namespace
