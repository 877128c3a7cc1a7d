#pragma once

#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"

#include <QString>

class IProcessUserMessage;
class TXmlNode;

// What two agents must share to count as equal.
enum TTarvoAgentEqualType : uint8_t {
    oastAll, // name (case counts), confirmation, IgE and challenge results
    oastAgentName // the name only (case counts)
};

// A substance at work suspected of causing the patient's asthma.
class TTarvoAgentBase : public TVaskBaseListObject
{
public:
    QString FAgent;
    bool FConfirmed = false;
    // tsYes positive, tsNo negative, tsNotSure not known.
    T3S FIgEResult = tsNotSure;
    TarvoChallengeResult FChallengeResult = ocrNotDone;
};

class TTarvoAgentReadOnly : public TVaskItemReadOnly<TTarvoAgentBase>
{
public:
    QString Agent() const { return Fields().FAgent; }
    bool Confirmed() const { return Fields().FConfirmed; }
    T3S IgEResult() const { return Fields().FIgEResult; }
    TarvoChallengeResult ChallengeResult() const { return Fields().FChallengeResult; }

    bool EqualTo(const TTarvoAgentReadOnly& other, TTarvoAgentEqualType equalType) const;
    // "Flour (Confirmed, Challenge Result: Positive, Specific IgE +ve)", "Wood (Unconfirmed)".
    QString Description() const;
};

// A setter given the value already held does nothing.
class TTarvoAgent : public TVaskItem<TTarvoAgentReadOnly>
{
public:
    void SetAgent(const QString& v) { Set(&TTarvoAgentBase::FAgent, v); }
    void SetConfirmed(bool v) { Set(&TTarvoAgentBase::FConfirmed, v); }
    void SetIgEResult(T3S v) { Set(&TTarvoAgentBase::FIgEResult, v); }
    void SetChallengeResult(TarvoChallengeResult v) { Set(&TTarvoAgentBase::FChallengeResult, v); }

private:
    template <class T> void Set(T TTarvoAgentBase::*field, const T& v)
    {
        if (Fields().*field != v)
            SetField(field, v);
    }
};

class TTarvoAgentContainer : public TVaskItemContainer<TTarvoAgent>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TTarvoAgentContainer(
        const QString& agent, bool confirmed, T3S igEResult, TarvoChallengeResult challengeResult);
};

// Holds the list's comparison mode.
class TTarvoAgentListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TTarvoAgentContainer>
{
public:
    bool Equal(const TTarvoAgentReadOnly& a, const TTarvoAgentReadOnly& b) const override
    {
        return a.EqualTo(b, FEqualType);
    }
    TTarvoAgentEqualType EqualType() const { return FEqualType; }
    void SetEqualType(TTarvoAgentEqualType v) { FEqualType = v; }

private:
    TTarvoAgentEqualType FEqualType = oastAll;
};

class TTarvoAgentListBase : public TVaskFamilyListBase<TTarvoAgentContainer>
{ };

class TTarvoAgentListReadOnly
    : public TVaskFamilyListReadOnly<TTarvoAgentListBaseReadOnly, TTarvoAgentListBase>
{
public:
    const TTarvoAgentReadOnly& getAgentReadOnly(int i) const { return ReadOnlyItem(i); }
    // Same count and, in order, agents equal in all four values.
    bool EqualTo(const TVaskListReadOnly& other) const;
    // The first agent from firstIndex equal in all four values; -1 when none.
    int IndexOf(const TTarvoAgentReadOnly& agent, int firstIndex = 0) const;
    // The first agent from firstIndex of exactly this name; -1 when none.
    // The list then compares by name until EqualTo or IndexOf is called.
    int IndexOfName(const QString& name, int firstIndex = 0) const;
    // The descriptions of the agents in order, joined by ", ".
    QString AgentCommaText() const;
    // Appends an element named rootNodeName holding one "agent" element
    // (name, confirmed, igeresult, challengeresult) per agent, even when empty.
    void AddNodes(const QString& rootNodeName, TXmlNode node) const;

private:
    void SetEqualType(TTarvoAgentEqualType v) const;
};

// Owns its agents; duplicates allowed, not sorted (the framework's defaults).
class TTarvoAgentList : public TVaskFamilyList<TTarvoAgentListReadOnly>
{
public:
    TTarvoAgentContainer* getAgent(int i) const { return Container(i); }
    void setAgent(int i, TTarvoAgentContainer* c) { Set(i, c); }
    int IndexOf(const TTarvoAgentReadOnly& agent, int firstIndex = 0) const
    {
        return Locked().IndexOf(agent, firstIndex);
    }
    int IndexOfName(const QString& name, int firstIndex = 0) const
    {
        return Locked().IndexOfName(name, firstIndex);
    }

    // Adds one agent per "agent" child, in document order, each value going
    // through its setter. Another child is reported to the processor and
    // skipped, or raised as a plain Exception when there is no processor. A
    // value that does not convert raises; the agent being read stays in the
    // list with the values read so far.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* processor);

protected:
    // By name, A-Z case-insensitive, ascending.
    void DoSort() override;
};

class TTarvoAgentListContainer : public TVaskFamilyListContainer<TTarvoAgentList>
{ };
