/*
 * Tests how text typed into a record becomes ids of lookup rows, for one value with
 * ResolveLookupValue and for a whole record with ResolveLookupValues. A value is sought in its
 * table first, and the installed decider is asked only if it is not found. The decider's answer
 * confirms the text as new, picks another row, removes the value or quits. Rows are inserted as
 * the answers come in, so the tests of a whole record wrap the call in a transaction, which they
 * commit or let roll back.
 */
#include "epr/EprLookupResolution.h"

#include "epr/DatabaseFeedback.h"
#include "epr/EprConnection.h"
#include "epr/EprNewValueDecider.h"
#include "record/SpirometryRecord.h"
#include "tests/epr/EprModuleFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

QString Unique(const QString& name)
{
    static int counter = 0;
    // The word "lookup" keeps these names apart from those of the other Unique, which has a
    // counter of its own.
    return name + QStringLiteral(" lookup %1").arg(++counter);
}

// Answers the lookup questions from a script and remembers what was asked.
struct TScriptedAnswer
{
    // Returned as the decider's result: the value asked about confirms it as new, while an
    // existing name picks that row.
    QString Text;
    bool Quit = false;
    bool Removed = false;
};

class TScriptedDecider : public IEprNewValueDecider
{
public:
    TScriptedDecider(TScriptedAnswer answer, std::vector<QString>& asked)
        : FAnswer(std::move(answer))
        , FAsked(asked)
    { }

    QString ConfirmValue(const QString& val, const QString& valuedesc, const TEprLookupTable&, bool& quit,
        bool allowremove, bool& removed) override
    {
        // Noted as, for example, "Dust|agent|remove"; the last part appears only where removal is
        // allowed.
        FAsked.push_back(
            val + QStringLiteral("|") + valuedesc + (allowremove ? QStringLiteral("|remove") : QString()));
        quit = FAnswer.Quit;
        removed = FAnswer.Removed;
        return FAnswer.Text;
    }

private:
    TScriptedAnswer FAnswer;
    // Belongs to the fixture, because the decider is gone by the time a test looks at the
    // questions.
    std::vector<QString>& FAsked;
};

// Answers each value the tables lack from a map: the text to use, "<remove>"
// or "<quit>"; a value not in the map is confirmed as new.
class TMappedDecider : public IEprNewValueDecider
{
public:
    explicit TMappedDecider(std::map<QString, QString> answers)
        : FAnswers(std::move(answers))
    { }

    QString ConfirmValue(const QString& val, const QString&, const TEprLookupTable&, bool& quit,
        bool allowremove, bool& removed) override
    {
        const auto found = FAnswers.find(val);
        const QString answer = found == FAnswers.end() ? val : found->second;
        quit = answer == QStringLiteral("<quit>");
        // Where removal is not allowed, "<remove>" sets neither flag and is returned as ordinary
        // text.
        removed = allowremove && answer == QStringLiteral("<remove>");
        return quit || removed ? QString() : answer;
    }

private:
    std::map<QString, QString> FAnswers;
};

class EprLookupResolutionTest : public EprModuleTest
{
protected:
    TEprLookupAnswer Resolve(const QString& value, TScriptedAnswer answer, bool allowremove = true)
    {
        // Has to live until the call below returns, as ResolveLookupValue takes no decider as a
        // parameter and uses the one installed here.
        const TScopedEprNewValueDecider decider(std::make_unique<TScriptedDecider>(std::move(answer), Asked));
        return ResolveLookupValue(
            Module->EPRDatabase(), Module->dsAgentsConstrain, value, QStringLiteral("agent"), allowremove);
    }

    QString AgentRows(const QString& name) const
    {
        return Peakflow(
            QStringLiteral("SELECT count(*) FROM tblAgentsConstrain WHERE name = '%1'").arg(name));
    }

    QString AgentId(const QString& name) const
    {
        // SQL compares the exact spelling, unlike Locate, so callers pass the name as it is
        // stored.
        return Peakflow(QStringLiteral("SELECT id FROM tblAgentsConstrain WHERE name = '%1'").arg(name));
    }

    std::vector<QString> Asked;
};

} // namespace

TEST_F(EprLookupResolutionTest, AKnownValueInAnotherCaseTakesItsRowWithoutAsking)
{
    Module->OpenAllEPR();
    // Quit is scripted so that a question asked by mistake would end without an id.
    const TEprLookupAnswer answer = Resolve(QStringLiteral("fLOUR"), {.Quit = true});
    EXPECT_FALSE(answer.Quit);
    EXPECT_FALSE(answer.Removed);
    // The text stays as it was typed; only the id comes from the stored "Flour".
    EXPECT_EQ(answer.Text, QStringLiteral("fLOUR"));
    ASSERT_TRUE(answer.Id.has_value());
    EXPECT_EQ(QString::number(*answer.Id), AgentId(QStringLiteral("Flour")));
    EXPECT_TRUE(Asked.empty());
}

TEST_F(EprLookupResolutionTest, AValueAddedByAnotherWorkstationIsFoundWithoutAsking)
{
    Module->OpenAllEPR();
    const QString name = Unique(QStringLiteral("Latex"));
    // The tables were loaded before this insert, so the value can be found only by reading the
    // table again.
    Peakflow(QStringLiteral("INSERT INTO tblAgentsConstrain (name) VALUES ('%1')").arg(name));
    const TEprLookupAnswer answer = Resolve(name, {.Quit = true});
    ASSERT_TRUE(answer.Id.has_value());
    EXPECT_EQ(QString::number(*answer.Id), AgentId(name));
    EXPECT_TRUE(Asked.empty());
}

TEST_F(EprLookupResolutionTest, AnUnknownValueConfirmedAsNewAddsOneRow)
{
    Module->OpenAllEPR();
    const QString name = Unique(QStringLiteral("Glutaraldehyde"));
    const TEprLookupAnswer answer = Resolve(name, {.Text = name});
    // One question in all, with the value, its description and the offer to remove it.
    EXPECT_EQ(Asked, std::vector<QString>{name + QStringLiteral("|agent|remove")});
    EXPECT_EQ(answer.Text, name);
    ASSERT_TRUE(answer.Id.has_value());
    EXPECT_EQ(AgentRows(name), QStringLiteral("1"));
    EXPECT_EQ(QString::number(*answer.Id), AgentId(name));
    // The new row is in the table in memory as well, so the next use of the name need not ask.
    EXPECT_EQ(Module->dsAgentsConstrain.Locate(name), answer.Id);
}

TEST_F(EprLookupResolutionTest, AnotherSpellingChosenTakesThatRowAndAddsNothing)
{
    Module->OpenAllEPR();
    const QString name = Unique(QStringLiteral("Isocyanate"));
    const TEprLookupAnswer answer = Resolve(name, {.Text = QStringLiteral("Isocyanates")});
    EXPECT_EQ(answer.Text, QStringLiteral("Isocyanates"));
    ASSERT_TRUE(answer.Id.has_value());
    EXPECT_EQ(QString::number(*answer.Id), AgentId(QStringLiteral("Isocyanates")));
    // The text first typed must leave no row behind once another spelling is chosen.
    EXPECT_EQ(AgentRows(name), QStringLiteral("0"));
}

TEST_F(EprLookupResolutionTest, RemovingOrQuittingAddsNoRowAndGivesNoId)
{
    Module->OpenAllEPR();
    const QString removedName = Unique(QStringLiteral("Removed agent"));
    const TEprLookupAnswer removed = Resolve(removedName, {.Removed = true});
    EXPECT_TRUE(removed.Removed);
    EXPECT_FALSE(removed.Quit);
    EXPECT_TRUE(removed.Text.isEmpty());
    EXPECT_FALSE(removed.Id.has_value());
    EXPECT_EQ(AgentRows(removedName), QStringLiteral("0"));

    const QString quitName = Unique(QStringLiteral("Quit agent"));
    // The text is filled in although Quit is set: quitting has to win over an answer that would
    // otherwise add a row.
    const TEprLookupAnswer quit = Resolve(quitName, {.Text = quitName, .Quit = true});
    EXPECT_TRUE(quit.Quit);
    EXPECT_FALSE(quit.Id.has_value());
    EXPECT_EQ(AgentRows(quitName), QStringLiteral("0"));
}

namespace {

QStringList AgentNames(const TSpirometryRecord& record)
{
    QStringList names;
    const auto& agents = record.Demographic().Agents();
    for (int i = 0; i < agents.Count(); ++i)
        names << agents.getAgentReadOnly(i).Agent();
    return names;
}

std::vector<int32_t> Integers(const TIntegerListContainer& list)
{
    std::vector<int32_t> values;
    for (int i = 0; i < list.Locked().Count(); ++i)
        values.push_back(list.Locked().getInteger(i));
    return values;
}

} // namespace

TEST_F(EprLookupResolutionTest, TheRecordsAgentsAndJobsTakeTheirIdsWithTheirFlagsPaired)
{
    Module->OpenAllEPR();
    const QString newAgent = Unique(QStringLiteral("Enzymes"));
    const QString newJob = Unique(QStringLiteral("Baker"));
    TSpirometryRecordContainer container;
    TSpirometryRecord& record = container.Editable();
    TDemographic& demographic = record.Demographic();
    for (const char* name : {"Flour", "Isocyanate", "Dust", "Colophony"})
        demographic.AddAgent(QString::fromUtf8(name));
    demographic.AddAgent(newAgent);
    // The flags sit on the first and last agents, at 0 and 4, with the agent to be removed, Dust,
    // between them at 2.
    demographic.Agents().getAgent(0)->EditableItem().SetConfirmed(true);
    demographic.Agents().getAgent(4)->EditableItem().SetConfirmed(true);
    demographic.AddJob(newJob);
    demographic.Jobs().setBoolObject(0, true);
    record.Demographic().SetWorkplace(QStringLiteral("Bakery"));

    const TScopedEprNewValueDecider decider(std::make_unique<TMappedDecider>(std::map<QString, QString>{
        {newAgent, newAgent},
        {QStringLiteral("Isocyanate"), QStringLiteral("Isocyanates")},
        {QStringLiteral("Dust"), QStringLiteral("<remove>")},
        {newJob, newJob},
        {QStringLiteral("Bakery"), QStringLiteral("Bakery")},
    }));
    TDatabasePeakFlowData ids;
    // An id left over from earlier use. It is missing from the expected list, so resolving must
    // clear the lists before filling them.
    ids.FAgentIDs.Editable().Add(99);
    {
        TEprTransaction transaction(Module->EPRDatabase());
        ASSERT_TRUE(ResolveLookupValues(*Module, record, ids));
        // Without this the new agent and job would be rolled back at the end of the block, and the
        // SQL checks below would not find them.
        transaction.Commit();
    }

    // The record itself is edited: the chosen spelling replaces the typed one, Dust is gone, and
    // the others keep their order.
    EXPECT_EQ(AgentNames(record),
        (QStringList{
            QStringLiteral("Flour"), QStringLiteral("Isocyanates"), QStringLiteral("Colophony"), newAgent}));
    // Walked from the last agent to the first; the removed one adds nothing.
    const std::vector<int32_t> agentIds{AgentId(newAgent).toInt(),
        AgentId(QStringLiteral("Colophony")).toInt(), AgentId(QStringLiteral("Isocyanates")).toInt(),
        AgentId(QStringLiteral("Flour")).toInt()};
    EXPECT_EQ(Integers(ids.FAgentIDs), agentIds);
    // Each flag has the index of its id: the new agent 1, Colophony 0, Isocyanates 0, Flour 1.
    EXPECT_EQ(Integers(ids.FAgentConfirmedIDs), (std::vector<int32_t>{1, 0, 0, 1}));
    EXPECT_EQ(AgentRows(newAgent), QStringLiteral("1"));
    EXPECT_EQ(Integers(ids.FJobIDs),
        std::vector<int32_t>{
            Peakflow(QStringLiteral("SELECT id FROM tblJobsConstrain WHERE name = '%1'").arg(newJob))
                .toInt()});
    EXPECT_EQ(Integers(ids.FJobExposedIDs), std::vector<int32_t>{1});
    EXPECT_EQ(QString::number(ids.FCompanyID),
        Peakflow(QStringLiteral("SELECT id FROM tblCompanies WHERE name = 'Bakery'")));
}

TEST_F(EprLookupResolutionTest, QuittingAtTheThirdAgentAnswersFalseAndTheRollbackAddsNoRows)
{
    Module->OpenAllEPR();
    const QString first = Unique(QStringLiteral("First new agent"));
    const QString third = Unique(QStringLiteral("Third new agent"));
    TSpirometryRecordContainer container;
    TSpirometryRecord& record = container.Editable();
    // The walk starts at the last agent, so the names give the order of the questions: "first" is
    // resolved first, and "third", which stands at index 0, comes last.
    for (const QString& name : {third, QStringLiteral("Isocyanate"), first})
        record.Demographic().AddAgent(name);

    const TScopedEprNewValueDecider decider(std::make_unique<TMappedDecider>(std::map<QString, QString>{
        {first, first},
        {QStringLiteral("Isocyanate"), QStringLiteral("Isocyanates")},
        {third, QStringLiteral("<quit>")},
    }));
    TDatabasePeakFlowData ids;
    {
        TEprTransaction transaction(Module->EPRDatabase());
        // By the time of the quit, the row for "first" has already been inserted. The block ends
        // without Commit, which takes it out again.
        EXPECT_FALSE(ResolveLookupValues(*Module, record, ids));
    }
    EXPECT_EQ(AgentRows(first), QStringLiteral("0"));
    EXPECT_EQ(AgentRows(third), QStringLiteral("0"));
    // The rollback does not reach the record: the spelling replaced before the quit stays
    // replaced.
    EXPECT_EQ(AgentNames(record), (QStringList{third, QStringLiteral("Isocyanates"), first}));

    // The tables in memory still hold the rolled-back row until the EPR is opened again.
    EXPECT_TRUE(Module->dsAgentsConstrain.Locate(first).has_value());
    Module->ReopenEPR();
    EXPECT_FALSE(Module->dsAgentsConstrain.Locate(first).has_value());
    // A row that was there before is still found, so reopening has filled the table again and not
    // just emptied it.
    EXPECT_TRUE(Module->dsAgentsConstrain.Locate(QStringLiteral("Isocyanates")).has_value());
}
