/*
 * Compares, describes, searches, writes and reads agents. Equality has two strengths, and the list
 * keeps the current one in its read-only base object, where Equal looks it up. EqualTo, IndexOf
 * and IndexOfName therefore set the mode first and then call the framework's comparison or search.
 * AddNodes writes one element per agent, while ReadFromXML appends to whatever the list already
 * holds.
 */
#include "record/TarvoAgent.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/PatientTexts.h"
#include "record/XmlDocument.h"

namespace {

QString IgEResultText(T3S v)
{
    // ReadFromXML passes the same three words in the same order to TextToT3S, so a change of
    // wording must be made in both places.
    return T3SToText(v, QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No"));
}

} // namespace

bool TTarvoAgentReadOnly::EqualTo(const TTarvoAgentReadOnly& other, TTarvoAgentEqualType equalType) const
{
    if (Agent() != other.Agent())
        return false;
    // For example, a confirmed "Flour" and an unconfirmed "Flour" are equal under oastAgentName
    // but differ under oastAll.
    return equalType == oastAgentName
        || (Confirmed() == other.Confirmed() && IgEResult() == other.IgEResult()
            && ChallengeResult() == other.ChallengeResult());
}

QString TTarvoAgentReadOnly::Description() const
{
    QStringList items;
    items << (Confirmed() ? QStringLiteral("Confirmed") : QStringLiteral("Unconfirmed"));
    if (ChallengeResult() != ocrNotDone)
        items << QStringLiteral("Challenge Result: ") + ChallengeResultToString(ChallengeResult());
    // tsNotSure adds no text. A confirmed "Flour" with no challenge done and tsNo gives "Flour
    // (Confirmed, Specific IgE -ve)".
    if (IgEResult() == tsYes)
        items << QStringLiteral("Specific IgE +ve");
    else if (IgEResult() == tsNo)
        items << QStringLiteral("Specific IgE -ve");
    return Agent() + JoinAsSentence(QStringLiteral(" ("), QStringLiteral(")"), QStringLiteral(", "), items);
}

TTarvoAgentContainer::TTarvoAgentContainer(
    const QString& agent, bool confirmed, T3S igEResult, TarvoChallengeResult challengeResult)
{
    Fields().FAgent = agent;
    Fields().FConfirmed = confirmed;
    Fields().FIgEResult = igEResult;
    Fields().FChallengeResult = challengeResult;
}

void TTarvoAgentListReadOnly::SetEqualType(TTarvoAgentEqualType v) const
{
    // The method is const so that read-only searches can call it, yet the mode it writes to the
    // base object outlasts the call.
    static_cast<TTarvoAgentListBaseReadOnly&>(*FReadOnlyBase).SetEqualType(v);
}

bool TTarvoAgentListReadOnly::EqualTo(const TVaskListReadOnly& other) const
{
    // An earlier IndexOfName may have left the list comparing by name only.
    SetEqualType(oastAll);
    return ItemsEqual(other);
}

int TTarvoAgentListReadOnly::IndexOf(const TTarvoAgentReadOnly& agent, int firstIndex) const
{
    SetEqualType(oastAll);
    return IndexOfObject(agent, firstIndex);
}

int TTarvoAgentListReadOnly::IndexOfName(const QString& name, int firstIndex) const
{
    SetEqualType(oastAgentName);
    // Only the name of this temporary key counts, because the mode just set ignores the other
    // three values.
    const TTarvoAgentContainer key(name, false, tsNotSure, ocrNotDone);
    return IndexOfObject(key.ReadOnlyItem(), firstIndex);
}

QString TTarvoAgentListReadOnly::AgentCommaText() const
{
    QStringList descriptions;
    for (int i = 0; i < Count(); ++i)
        descriptions << getAgentReadOnly(i).Description();
    return descriptions.join(QStringLiteral(", "));
}

void TTarvoAgentListReadOnly::AddNodes(const QString& rootNodeName, TXmlNode node) const
{
    TXmlNode root = node.NodeNew(rootNodeName);
    for (int i = 0; i < Count(); ++i) {
        const TTarvoAgentReadOnly& agent = getAgentReadOnly(i);
        TXmlNode item = root.NodeNew("agent");
        item.WriteText("name", agent.Agent());
        item.WriteBool("confirmed", agent.Confirmed());
        item.WriteText("igeresult", IgEResultText(agent.IgEResult()));
        item.WriteText("challengeresult", ChallengeResultToString(agent.ChallengeResult()));
    }
}

void TTarvoAgentList::ReadFromXML(TXmlNode node, IProcessUserMessage* processor)
{
    for (const TXmlNode& child : node.Elements()) {
        if (!child.NameIs("agent")) {
            const QString message =
                QStringLiteral("Invalid XML: Invalid node found under \"agents\": ") + child.Name();
            if (!processor)
                throw Exception(message);
            processor->processUserMessage(QString(), message, QString());
            continue;
        }
        auto container = std::make_unique<TTarvoAgentContainer>();
        // Taken before the move, which leaves container null. The reference still works afterwards
        // because the list then owns the same object.
        TTarvoAgent& agent = container->EditableItem();
        Add(std::move(container));
        agent.SetAgent(child.ReadText("name"));
        // Without this element the agent keeps the default, unconfirmed.
        if (const TXmlNode confirmed = child.FindNode("confirmed"))
            agent.SetConfirmed(confirmed.ValueAsBool());
        if (const TXmlNode ige = child.FindNode("IgEResult"))
            agent.SetIgEResult(TextToT3S(
                ige.Value(), QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No")));
        if (const TXmlNode challenge = child.FindNode("ChallengeResult"))
            agent.SetChallengeResult(StringToChallengeResult(challenge.Value()));
    }
}

void TTarvoAgentList::DoSort()
{
    SortBy([](const TTarvoAgentReadOnly& a, const TTarvoAgentReadOnly& b) {
        // Case is ignored here but not in EqualTo, so "flour" and "Flour" tie in the sort while
        // remaining different agents.
        return CompareText(a.Agent(), b.Agent());
    });
}
