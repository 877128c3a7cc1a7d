#include "record/TarvoAgent.h"
#include "tests/foundation/SpyClient.h"

#include <gtest/gtest.h>

namespace {

class TarvoAgentTest : public ::testing::Test
{
protected:
    TarvoAgentTest()
    {
        list().Add(std::make_unique<TTarvoAgentContainer>(QStringLiteral("Flour"), true, tsYes, ocrPositive));
        list().Add(
            std::make_unique<TTarvoAgentContainer>(QStringLiteral("Wood"), false, tsNotSure, ocrNotDone));
    }
    TTarvoAgentList& list() { return agents.Editable(); }

    QStringList log;
    TSpyClient spy{log, QStringLiteral("agents")};
    TTarvoAgentListContainer agents;
};

TEST_F(TarvoAgentTest, DescriptionsAndCommaText)
{
    EXPECT_EQ(agents.Locked().AgentCommaText(),
        "Flour (Confirmed, Challenge Result: Positive, Specific IgE +ve), Wood (Unconfirmed)");
    const TTarvoAgentContainer latex(QStringLiteral("Latex"), false, tsNo, ocrDual);
    EXPECT_EQ(
        latex.ReadOnlyItem().Description(), "Latex (Unconfirmed, Challenge Result: Dual, Specific IgE -ve)");
    TTarvoAgentListContainer none;
    EXPECT_EQ(none.Locked().AgentCommaText(), "");
}

TEST_F(TarvoAgentTest, SearchesAndEquality)
{
    EXPECT_EQ(list().IndexOfName(QStringLiteral("flour")), -1);
    EXPECT_EQ(list().IndexOfName(QStringLiteral("Wood")), 1);
    EXPECT_EQ(list().IndexOfName(QStringLiteral("Flour"), 1), -1);

    const TTarvoAgentContainer unconfirmedFlour(QStringLiteral("Flour"), false, tsYes, ocrPositive);
    EXPECT_EQ(list().IndexOf(unconfirmedFlour.ReadOnlyItem()), -1);

    // A name search leaves the list comparing by name, but EqualTo sets its own mode.
    TTarvoAgentListContainer other;
    other.Editable().Add(std::make_unique<TTarvoAgentContainer>(unconfirmedFlour.ReadOnlyItem()));
    other.Editable().Add(
        std::make_unique<TTarvoAgentContainer>(QStringLiteral("Wood"), false, tsNotSure, ocrNotDone));
    EXPECT_EQ(list().IndexOfName(QStringLiteral("Flour")), 0);
    EXPECT_FALSE(agents.Locked().EqualTo(other.Locked()));
    other.Editable().getAgent(0)->EditableItem().SetConfirmed(true);
    EXPECT_TRUE(agents.Locked().EqualTo(other.Locked()));
}

TEST_F(TarvoAgentTest, OnlyChangedValuesNotify)
{
    agents.RegisterClient(spy.Function());
    TTarvoAgent& flour = list().getAgent(0)->EditableItem();
    flour.SetAgent(QStringLiteral("Flour"));
    flour.SetConfirmed(true);
    flour.SetIgEResult(tsYes);
    flour.SetChallengeResult(ocrPositive);
    EXPECT_TRUE(log.isEmpty());
    flour.SetAgent(QStringLiteral("flour"));
    flour.SetChallengeResult(ocrLate);
    EXPECT_EQ(log, QStringList({"agents:lntEdit", "agents:lntEdit"}));
}

} // namespace
