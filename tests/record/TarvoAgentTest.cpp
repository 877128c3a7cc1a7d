/*
 * Exercises a list of agents, each with a name, a confirmed flag, an IgE result and a challenge
 * result: its text form, its searches and comparison, its change messages and its XML. The fixture
 * fills the list with two agents, one with definite results and one with undecided ones. Reading
 * XML takes an optional message receiver, and the tests cover both paths: with a receiver a wrong
 * node is reported and skipped, without one it raises an exception.
 */
#include "record/TarvoAgent.h"
#include "foundation/core/Exceptions.h"
#include "record/XmlDocument.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/RecordingUserMessages.h"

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

    // Members are destroyed in reverse order, so the list goes first, then the spy, then the log.
    // A spy left registered therefore outlives the list that calls it.
    QStringList log;
    TSpyClient spy{log, QStringLiteral("agents")};
    TTarvoAgentListContainer agents;
};

TEST_F(TarvoAgentTest, DescriptionsAndCommaText)
{
    // Undecided results add no text: Wood, with tsNotSure and ocrNotDone, shows just its confirmed
    // state.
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
    // Starting at index 1 passes over Flour at 0, so nothing is found.
    EXPECT_EQ(list().IndexOfName(QStringLiteral("Flour"), 1), -1);

    const TTarvoAgentContainer unconfirmedFlour(QStringLiteral("Flour"), false, tsYes, ocrPositive);
    // IndexOf compares more than the name: the same agent with a different confirmed flag is not a
    // match.
    EXPECT_EQ(list().IndexOf(unconfirmedFlour.ReadOnlyItem()), -1);

    // A name search leaves the list comparing by name, but EqualTo sets its own mode.
    TTarvoAgentListContainer other;
    other.Editable().Add(std::make_unique<TTarvoAgentContainer>(unconfirmedFlour.ReadOnlyItem()));
    other.Editable().Add(
        std::make_unique<TTarvoAgentContainer>(QStringLiteral("Wood"), false, tsNotSure, ocrNotDone));
    EXPECT_EQ(list().IndexOfName(QStringLiteral("Flour")), 0);
    // The lists differ just in Flour's confirmed flag, which a comparison by name alone would
    // miss.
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
    // Setting a value to what it already is sends nothing, and registering with this list sends
    // nothing either.
    EXPECT_TRUE(log.isEmpty());
    // A change of case alone counts as a change of name.
    flour.SetAgent(QStringLiteral("flour"));
    flour.SetChallengeResult(ocrLate);
    EXPECT_EQ(log, QStringList({"agents:lntEdit", "agents:lntEdit"}));
}

} // namespace

namespace {

TEST_F(TarvoAgentTest, XmlRoundTripInOrder)
{
    // A third agent with tsNo and ocrLate puts further result values through the round trip.
    list().Add(std::make_unique<TTarvoAgentContainer>(QStringLiteral("Isocyanates"), false, tsNo, ocrLate));
    TXmlDocument document;
    agents.Locked().AddNodes(QStringLiteral("agents"), document.CreateRoot("demographic"));
    const TXmlNode root = document.Root().FindNode("agents");
    const QList<TXmlNode> flour = root.Elements().first().Elements();
    // The children are written in a fixed order, which the checks by index below rely on.
    ASSERT_EQ(flour.size(), 4);
    EXPECT_EQ(flour[0].Name(), "name");
    EXPECT_EQ(flour[1].Name(), "confirmed");
    EXPECT_EQ(flour[1].Value(), "true");
    EXPECT_EQ(flour[2].Name(), "igeresult");
    EXPECT_EQ(flour[2].Value(), "Yes");
    EXPECT_EQ(flour[3].Name(), "challengeresult");
    EXPECT_EQ(flour[3].Value(), "Positive");
    // Undecided results are written out as text and not left out, unlike in the description.
    EXPECT_EQ(root.Elements()[1].FindNode("igeresult").Value(), "Not Sure");
    EXPECT_EQ(root.Elements()[1].FindNode("challengeresult").Value(), "Not done");

    TXmlDocument reread;
    // Goes through text instead of reusing the nodes, so saving and parsing are covered as well.
    reread.LoadFromString(document.SaveToString());
    TTarvoAgentListContainer copy;
    copy.Editable().ReadFromXML(reread.Root().FindNode("agents"), nullptr);
    EXPECT_TRUE(copy.Locked().EqualTo(agents.Locked()));
}

TEST_F(TarvoAgentTest, WrongChildrenAreReportedOrRaised)
{
    TXmlDocument document;
    // Node names are case sensitive, so "Agent" is the wrong child. The second agent has no name
    // and the third nothing but a name, which shows what absent children leave behind.
    document.LoadFromString(QStringLiteral("<agents><Agent><name>Dust</name></Agent>"
                                           "<agent><confirmed>Y</confirmed></agent>"
                                           "<agent><name>Latex</name></agent></agents>"));
    TTarvoAgentListContainer read;
    TRecordingUserMessages messages;
    read.Editable().ReadFromXML(document.Root(), &messages);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0],
        (RecordedUserMessage{"", "Invalid XML: Invalid node found under \"agents\": Agent", ""}));
    // The wrong node was skipped and reading went on, so the two valid agents are at 0 and 1. An
    // absent name stays empty, and "Y" is read as true.
    ASSERT_EQ(read.Locked().Count(), 2);
    EXPECT_EQ(read.Locked().getAgentReadOnly(0).Agent(), "");
    EXPECT_TRUE(read.Locked().getAgentReadOnly(0).Confirmed());
    EXPECT_EQ(read.Locked().getAgentReadOnly(1).Description(), "Latex (Unconfirmed)");

    TTarvoAgentListContainer strict;
    try {
        strict.Editable().ReadFromXML(document.Root(), nullptr);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid XML: Invalid node found under \"agents\": Agent");
    }
    // The wrong node comes first and raises at once, before either valid agent is read.
    EXPECT_EQ(strict.Locked().Count(), 0);
}

TEST_F(TarvoAgentTest, UnconvertibleValuesRaiseAndKeepThePartlyReadAgent)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // In each case a valid name comes before the value that cannot be converted. The first shows
    // that results are matched with case: "Yes" is what gets written, and "yes" is refused.
    const Case cases[] = {
        {"<agents><agent><name>A</name><igeresult>yes</igeresult></agent></agents>", "Error in T3S value"},
        {"<agents><agent><name>A</name><challengeresult>Maybe</challengeresult></agent></agents>",
            "Cannot convert to a Challenge Result: Maybe"},
        {"<agents><agent><name>A</name><confirmed>sure</confirmed></agent></agents>",
            "Cannot convert value to bool"},
    };
    for (const Case& c : cases) {
        TXmlDocument document;
        document.LoadFromString(QString::fromUtf8(c.xml));
        TTarvoAgentListContainer read;
        try {
            read.Editable().ReadFromXML(document.Root(), nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.xml;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // The agent joins the list before its values are read, so an exception halfway leaves it
        // there with the name already set. Callers that catch the error must expect such an entry.
        ASSERT_EQ(read.Locked().Count(), 1) << c.xml;
        EXPECT_EQ(read.Locked().getAgentReadOnly(0).Agent(), "A");
    }
}

} // namespace
