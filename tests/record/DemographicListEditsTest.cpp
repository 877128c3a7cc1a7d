/*
 * Checks how the lists of a demographic header are edited: jobs, treatments, agents, work
 * exposures and supplemental information. Each test edits through the fixture's header and then
 * looks at the lists, at the texts shown to the user and at the log of change notifications. A
 * refused edit shows a text and leaves the list and the log alone; an accepted one notifies once.
 * Work exposures follow looser rules on case than the other lists, and they are also exchanged
 * with a separate window list.
 */
#include "record/Demographic.h"
#include "record/ModelMessages.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/Raised.h"
#include "tests/support/UnansweredQuestions.h"

#include <gtest/gtest.h>

namespace {

// The order of the members matters. The handler writes to shown and the spy to log, so both lists
// are declared before their writers and outlive them. The constructor and destructor bodies run
// while all members exist, so the spy is registered and removed on a live header.
class DemographicListEditsTest : public ::testing::Test
{
protected:
    DemographicListEditsTest() { header().RegisterClient(spy.Function()); }
    ~DemographicListEditsTest() override { header().UnRegisterClient(spy.Function()); }

    TDemographic& header() { return container.Editable(); }
    TWorkExposureList& exposures() { return header().Interpretation().WorkExposures(); }

    QStringList shown;
    // Answers OK to every prompt and keeps its text, so a test can tell a refused edit by what was
    // shown.
    TScopedModelMessageHandler prompts{[this](const QString& text, TModelMessageButtons) {
        shown << text;
        return TModelMessageAnswer::OK;
    }};
    TDemographicContainer container;
    QStringList log;
    TSpyClient spy{log, QStringLiteral("h")};
};

TEST_F(DemographicListEditsTest, AddRefusesExactDuplicates)
{
    header().AddJob(QStringLiteral("Welder"));
    header().AddJob(QStringLiteral("Welder"));
    EXPECT_EQ(shown, QStringList({"\"Welder\" is already entered."}));
    // Jobs compare by exact text, so another case is a new entry. Of the three calls only the two
    // that added something are in the log.
    header().AddJob(QStringLiteral("welder"));
    EXPECT_EQ(header().Jobs().Count(), 2);
    EXPECT_FALSE(header().Jobs().getBoolObject(0)) << "a new job is not marked exposed";
    EXPECT_EQ(log, QStringList({"h:lntEdit", "h:lntEdit"}));

    header().AddTreatment(QStringLiteral("Inhaler"));
    header().AddTreatment(QStringLiteral("Inhaler"));
    header().AddDevSet(QStringLiteral("Set A"));
    header().AddDevSet(QStringLiteral("Set A"));
    // The one text from the jobs, plus one each for the repeated treatment and the repeated set.
    EXPECT_EQ(shown.count(), 3);
    EXPECT_EQ(header().Treatments().Count(), 1);
    EXPECT_EQ(header().DevSets().Count(), 1);
}

TEST_F(DemographicListEditsTest, RenameRefusesAnotherEntrysText)
{
    header().AddJob(QStringLiteral("Welder"));
    header().AddJob(QStringLiteral("Baker"));
    // Set before the rename so that the check below can show the flag moving along with the new
    // text.
    header().Jobs().setBoolObject(1, true);
    log.clear();

    header().RenameJob(1, QStringLiteral("Welder"));
    EXPECT_EQ(shown, QStringList({"\"Welder\" is already entered."}));
    // Renaming an entry to its own text is neither a duplicate nor a change: nothing is shown and
    // nothing notified.
    header().RenameJob(1, QStringLiteral("Baker"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(shown.count(), 1);

    header().RenameJob(1, QStringLiteral("Painter"));
    EXPECT_EQ(header().Jobs().getByIndex(1), "Painter");
    EXPECT_TRUE(header().Jobs().getBoolObject(1)) << "the exposed flag stays with the entry";
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
}

TEST_F(DemographicListEditsTest, DeletingAll)
{
    // Clearing lists that are already empty does not notify.
    header().DeleteDevSets();
    header().DeleteAgents();
    EXPECT_TRUE(log.isEmpty());

    header().AddDevSet(QStringLiteral("A"));
    header().AddDevSet(QStringLiteral("B"));
    header().DeleteDevSet(0);
    EXPECT_EQ(header().DevSets().getByIndex(0), "B");
    log.clear();
    // Cleared as a whole, a list notifies once, not once for each entry.
    header().DeleteDevSets();
    EXPECT_EQ(header().DevSets().Count(), 0);
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
    // No job was added in this test, so index 0 does not exist. Deleting it raises, unlike
    // clearing an empty list.
    EXPECT_NE(ErrorOf([&] { header().DeleteJob(0); }), NothingRaised);
}

TEST_F(DemographicListEditsTest, Agents)
{
    header().AddAgent(QStringLiteral("Flour"));
    header().AddAgent(QStringLiteral("Flour"));
    header().AddAgent(QStringLiteral("flour"));
    EXPECT_EQ(shown, QStringList({"\"Flour\" is already entered."}));
    ASSERT_EQ(header().Agents().Count(), 2);
    // A new agent starts unconfirmed, with its IgE result not sure and no challenge done.
    const TTarvoAgentReadOnly& agent = header().Agents().ReadOnlyItem(0);
    EXPECT_FALSE(agent.Confirmed());
    EXPECT_EQ(agent.IgEResult(), tsNotSure);
    EXPECT_EQ(agent.ChallengeResult(), ocrNotDone);
    EXPECT_EQ(log, QStringList({"h:lntEdit", "h:lntEdit"}));

    header().DeleteAgent(0);
    EXPECT_EQ(header().Agents().ReadOnlyItem(0).Agent(), "flour");
}

TEST_F(DemographicListEditsTest, SupplementalInformation)
{
    TVaskStringListContainer si;
    // Both halves contain "=", so the pair only survives if name and value are kept apart and not
    // split again at the first "=".
    si.Editable().AddnameValuePair(QStringLiteral("a=b"), QStringLiteral("c=d"));
    si.Editable().AddnameValuePair(QStringLiteral("Smoker"), QStringLiteral("No"));
    header().AddSupplementalInfo(QStringLiteral("Old=1"));
    log.clear();

    // Replaces the whole list: "Old=1" is gone, two entries remain, and there is one notification
    // for all of it.
    header().setSupplementalInformation(si.Locked());
    const TVaskStringListReadOnly& kept = container.Locked().SupplementalInformation();
    ASSERT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept.getName(0), "a=b");
    EXPECT_EQ(kept.getValue(0), "c=d");
    EXPECT_EQ(kept.getValueByName(QStringLiteral("Smoker")), "No");
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
}

TEST_F(DemographicListEditsTest, WorkExposuresCompareWithoutCase)
{
    header().AddWorkExposure(QStringLiteral("Flour"), true, 0xFF8000);
    header().AddWorkExposure(QStringLiteral("flour"), false, 0);
    EXPECT_EQ(shown, QStringList({"\"flour\" is already entered."}));
    // The second entry is Flour; the first is the "Unknown Exposure" a new header starts with.
    ASSERT_EQ(exposures().Count(), 2);

    // Both renames are refused. "FLOUR" differs from the entry's own text only in case and still
    // counts as entered, and "Unknown exposure" matches entry 0. With the refused add above that
    // makes three texts.
    header().RenameWorkExposure(1, QStringLiteral("FLOUR"), 0xFF8000);
    header().RenameWorkExposure(1, QStringLiteral("Unknown exposure"), 0xFF8000);
    EXPECT_EQ(shown.count(), 3);
    EXPECT_EQ(exposures().ReadOnlyItem(1).Description(), "Flour");

    log.clear();
    // The exact same text and colour change nothing, so this passes silently, unlike the change of
    // case above.
    header().RenameWorkExposure(1, QStringLiteral("Flour"), 0xFF8000);
    EXPECT_TRUE(log.isEmpty());
    header().RenameWorkExposure(1, QStringLiteral("Rye flour"), 0x0000FF);
    EXPECT_EQ(exposures().ReadOnlyItem(1).Description(), "Rye flour");
    EXPECT_EQ(exposures().ReadOnlyItem(1).Colour(), 0x0000FF);
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
    // The new text also shows when the list is read through the solar interpretation.
    EXPECT_EQ(
        container.Locked().SolarInterpretation().WorkExposures().ReadOnlyItem(1).Description(), "Rye flour");
}

// The window list takes its entries and their texts from the record, but keeps its own flag and
// colour where a description matches without regard to case. So "Flour" becomes "flour" and stays
// excluded, Metal is dropped, and Wood comes in with the record's flag and colour.
TEST_F(DemographicListEditsTest, WindowListTakesTheRecordsExposures)
{
    exposures().getWorkExposure(0).SetDescription(QStringLiteral("flour"));
    header().AddWorkExposure(QStringLiteral("Wood"), true, 0x66AA22);

    TWorkExposureListContainer window;
    window.Editable().Add(QStringLiteral("Flour"), false, 0x0000FF);
    window.Editable().Add(QStringLiteral("Metal"), true, 0x00FFFF);
    container.Locked().UpdateMyExposurelist(window);

    const TWorkExposureListReadOnly& w = window.Locked();
    ASSERT_EQ(w.Count(), 2);
    EXPECT_EQ(w.ReadOnlyItem(0).Description(), "flour");
    EXPECT_FALSE(w.ReadOnlyItem(0).Included());
    EXPECT_EQ(w.ReadOnlyItem(0).Colour(), 0x0000FF);
    EXPECT_EQ(w.ReadOnlyItem(1).Description(), "Wood");
    EXPECT_TRUE(w.ReadOnlyItem(1).Included());
    EXPECT_EQ(w.ReadOnlyItem(1).Colour(), 0x66AA22);
}

TEST_F(DemographicListEditsTest, RecordTakesTheWindowsFlags)
{
    header().AddWorkExposure(QStringLiteral("Flour"), true, 0xFF8000);
    TWorkExposureListContainer window;
    window.Editable().Add(QStringLiteral("Unknown Exposure"), false, 0x123456);
    window.Editable().Add(QStringLiteral("Flour"), false, 0x0000FF);
    window.Editable().Add(QStringLiteral("Wood"), true, 0);

    // The record has two entries and the window three. The counts are compared before anything is
    // copied, so entry 0 is still included afterwards.
    EXPECT_EQ(ErrorOf([&] { header().UpdateYourExposureList(window.Editable()); }),
        "Exception: Incompatible Work Exposure lists - Different Counts");
    EXPECT_TRUE(exposures().ReadOnlyItem(0).Included());

    window.Editable().Delete(2);
    // With equal counts, flags and colours are copied entry by entry, here including those of
    // "Unknown Exposure".
    header().UpdateYourExposureList(window.Editable());
    EXPECT_FALSE(exposures().ReadOnlyItem(0).Included());
    EXPECT_EQ(exposures().ReadOnlyItem(0).Colour(), 0x123456);
    EXPECT_FALSE(exposures().ReadOnlyItem(1).Included());
    EXPECT_EQ(exposures().ReadOnlyItem(1).Colour(), 0x0000FF);

    // Here the descriptions must match in case as well, unlike in UpdateMyExposurelist.
    window.Editable().getWorkExposure(1).SetDescription(QStringLiteral("FLOUR"));
    EXPECT_EQ(ErrorOf([&] { header().UpdateYourExposureList(window.Editable()); }),
        "Exception: Incompatible Work Exposure lists - Different Exposures");
}

// With no handler to ask, a question with a Cancel button counts as cancelled, so code that waits
// for an OK does not go ahead. A plain note can only be answered with OK.
TEST(ModelMessages, WithoutAHandlerNothingIsConfirmed)
{
    const TStandardQuestions standard;
    EXPECT_EQ(ShowModelMessage(QStringLiteral("Delete?"), TModelMessageButtons::OKCancel),
        TModelMessageAnswer::Cancel);
    EXPECT_EQ(ShowModelMessage(QStringLiteral("Note")), TModelMessageAnswer::OK);
}

} // namespace
