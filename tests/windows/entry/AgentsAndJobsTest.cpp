/*
 * Checks the editors for agents and jobs and the chooser for a single value, with modal form
 * handlers and prepared answers playing the user. The agents frame changes its list as soon as a
 * button's dialog is accepted, so those tests read the list after each click. The jobs frame works
 * in its list box and writes to the list only when getJobs is called. Names that differ only in
 * case matter in both: agents share one row, and a job is refused.
 */
#include "windows/base/AgentsFrame.h"
#include "windows/base/EditAgent.h"
#include "windows/base/EprSelectValue.h"
#include "windows/base/JobsFrame.h"

#include "foundation/core/VaskStringList.h"
#include "foundation/ui/VaskListBox.h"
#include "record/TarvoAgent.h"
#include "tests/windows/entry/HeaderEditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

using namespace EntryFixture;
using namespace HeaderEditorFixture;

namespace {

QStringList Row(const QTreeWidget& list, int row)
{
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells << list.topLevelItem(row)->text(column);
    return cells;
}

class AgentsFrame : public ::testing::Test
{
protected:
    // "Flour" and "flour" are two agents but share one row, so rows and list indexes differ:
    // "Wood" is row 1 and index 2. The tests of editing and removing depend on this.
    AgentsFrame()
    {
        TTarvoAgentList& list = agents.Editable();
        list.Add(std::make_unique<TTarvoAgentContainer>(QStringLiteral("Flour"), true, tsYes, ocrLate));
        list.Add(std::make_unique<TTarvoAgentContainer>(QStringLiteral("flour"), false, tsNo, ocrDual));
        list.Add(
            std::make_unique<TTarvoAgentContainer>(QStringLiteral("Wood"), false, tsNotSure, ocrNotDone));
        frame.SetAgents(&agents);
        frame.UpdateAgents();
    }

    QString Name(int index) const { return agents.Locked().getAgentReadOnly(index).Agent(); }

    // Declared before the frame, which holds a pointer to it, so the list outlives the frame.
    TTarvoAgentListContainer agents;
    TfrAgents frame;
};

TEST_F(AgentsFrame, ShowsEachNameOnceWithItsResults)
{
    // Three agents give two rows, and the first of the two flours supplies the cells. A result of
    // tsYes reads "+ve" and tsNotSure leaves the cell empty.
    ASSERT_EQ(frame.lvagents->topLevelItemCount(), 2);
    EXPECT_EQ(Row(*frame.lvagents, 0), QStringList({"Flour", "yes", "+ve", "Late"}));
    EXPECT_EQ(Row(*frame.lvagents, 1), QStringList({"Wood", "no", "", "Not done"}));
    EXPECT_FALSE(frame.btnEdit->isEnabled());
}

TEST_F(AgentsFrame, EditAndRemoveActOnTheAgentTheRowShows)
{
    // The expectations before the changes show that the dialog was filled from the first "Flour"
    // and not from the hidden "flour", which is unconfirmed.
    const TScopedShowModalHandler user([](TVaskForm& shown) {
        auto& dialog = dynamic_cast<Tfeditagent&>(shown);
        EXPECT_EQ(dialog.edtAgent->text(), "Flour");
        EXPECT_TRUE(dialog.cbconfirmed->isChecked());
        EXPECT_EQ(dialog.cbIge->currentText(), "Positive");
        EXPECT_EQ(dialog.cbChallenge->currentText(), "Late");
        dialog.edtAgent->setText(QStringLiteral("Rye flour"));
        dialog.cbIge->setCurrentText(QStringLiteral("Negative"));
        dialog.cbChallenge->setCurrentText(QStringLiteral("Early"));
        dialog.bOk->click();
        return dialog.result();
    });
    frame.lvagents->setCurrentItem(frame.lvagents->topLevelItem(0));
    frame.btnEdit->click();
    const TTarvoAgentReadOnly& edited = agents.Locked().getAgentReadOnly(0);
    EXPECT_EQ(edited.Agent(), "Rye flour");
    EXPECT_EQ(edited.IgEResult(), tsNo);
    EXPECT_EQ(edited.ChallengeResult(), ocrEarly);
    // The second flour keeps its name. With the first renamed it is no longer a repeat, so it gets
    // a row of its own.
    EXPECT_EQ(Name(1), "flour");

    // Rows now: "Rye flour", "flour", "Wood": the third row is the third agent.
    ASSERT_EQ(frame.lvagents->topLevelItemCount(), 3);
    frame.lvagents->setCurrentItem(frame.lvagents->topLevelItem(2));
    frame.btnRemove->click();
    ASSERT_EQ(agents.Locked().Count(), 2);
    EXPECT_EQ(Name(0), "Rye flour");
    EXPECT_EQ(Name(1), "flour");
}

TEST_F(AgentsFrame, RemoveOfTheFirstFlourKeepsTheSecond)
{
    // Row 0 stands for two agents, but removing it takes out index 0 only; "flour" moves up to
    // that place.
    frame.lvagents->setCurrentItem(frame.lvagents->topLevelItem(0));
    frame.btnRemove->click();
    ASSERT_EQ(agents.Locked().Count(), 2);
    EXPECT_EQ(Name(0), "flour");
    EXPECT_EQ(Name(1), "Wood");
}

TEST_F(AgentsFrame, AddAppendsOnOkOnly)
{
    int shown = 0;
    // Captured by reference, so one handler cancels the first dialog and accepts the second after
    // the test has changed this flag.
    bool accept = false;
    const TScopedShowModalHandler user([&](TVaskForm& form) {
        auto& dialog = dynamic_cast<Tfeditagent&>(form);
        ++shown;
        EXPECT_EQ(dialog.edtAgent->text(), "");
        EXPECT_FALSE(dialog.cbconfirmed->isChecked());
        EXPECT_EQ(dialog.cbIge->currentText(), "Not done");
        EXPECT_EQ(dialog.cbChallenge->currentText(), "Not done");
        dialog.edtAgent->setText(QStringLiteral("Latex"));
        (accept ? dialog.bOk : dialog.bCancel)->click();
        return dialog.result();
    });
    frame.btnAdd->click();
    EXPECT_EQ(agents.Locked().Count(), 3);
    accept = true;
    frame.btnAdd->click();
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(agents.Locked().Count(), 4);
    EXPECT_EQ(Name(3), "Latex");
    // Four agents in three rows, since the two flours still share one.
    EXPECT_EQ(frame.lvagents->topLevelItemCount(), 3);
}

TEST_F(AgentsFrame, AddAgentsTakesOnlyNamesNotHeld)
{
    TTarvoAgentListContainer other;
    // Unlike the frame's own "Wood" this one is confirmed, so overwriting would show in Confirmed.
    other.Editable().Add(
        std::make_unique<TTarvoAgentContainer>(QStringLiteral("Wood"), true, tsYes, ocrEarly));
    other.Editable().Add(
        std::make_unique<TTarvoAgentContainer>(QStringLiteral("Latex"), true, tsYes, ocrEarly));
    frame.AddAgents(other.Locked());
    ASSERT_EQ(agents.Locked().Count(), 4);
    EXPECT_FALSE(agents.Locked().getAgentReadOnly(2).Confirmed()); // the own "Wood" stays
    EXPECT_EQ(Name(3), "Latex");
    EXPECT_EQ(frame.lvagents->topLevelItemCount(), 3);
}

class JobsFrame : public ::testing::Test
{
protected:
    // The tick of a job is the bool stored beside its text: "Welder" starts without one and
    // "Baker" with one. UpdateJobs fills the list box from this list.
    JobsFrame()
    {
        jobs.Editable().Add(QStringLiteral("Welder"));
        jobs.Editable().setBoolObject(0, false);
        jobs.Editable().Add(QStringLiteral("Baker"));
        jobs.Editable().setBoolObject(1, true);
        frame.SetJobs(&jobs.Editable());
        frame.UpdateJobs();
    }

    TVaskStringListContainer jobs;
    TfrJobs frame;
    TBoxes boxes;
};

TEST_F(JobsFrame, AddsTickedJobsAndRefusesOnesListedInAnotherCase)
{
    // The answers are used in order, one for each click. "welder" differs from "Welder" only in
    // case and is refused; "Painter" becomes the third line, ticked.
    TInputAnswers answers({"welder", "Painter"});
    frame.btnAdd->click();
    frame.btnAdd->click();
    EXPECT_EQ(boxes.Texts, QStringList({"Job \"welder\" has already been entered."}));
    EXPECT_EQ(answers.Prompts, QStringList({"Job:", "Job:"}));
    ASSERT_EQ(frame.clbJobs->count(), 3);
    EXPECT_TRUE(frame.clbJobs->Checked(2));
    EXPECT_EQ(jobs.Locked().Count(), 2); // nothing reaches the list before getJobs

    // Copies the lines of the box with their ticks to the list, where the first two keep the ticks
    // they began with.
    frame.getJobs();
    ASSERT_EQ(jobs.Locked().Count(), 3);
    EXPECT_EQ(jobs.Locked().getByIndex(2), "Painter");
    EXPECT_FALSE(jobs.Locked().getBoolObject(0));
    EXPECT_TRUE(jobs.Locked().getBoolObject(1));
    EXPECT_TRUE(jobs.Locked().getBoolObject(2));
}

TEST_F(JobsFrame, RenameKeepsTheTickAndRefusesAnotherLinesText)
{
    // One answer for each of the three renames below, the first of which is refused.
    TInputAnswers answers({"baker", "BAKER", "Pastry cook"});
    frame.clbJobs->setCurrentRow(0);
    frame.btnRename->click(); // "baker": the other line's text
    frame.clbJobs->setCurrentRow(1);
    // A line is not compared with itself, so "Baker" can become "BAKER" although the two differ
    // only in case.
    frame.btnRename->click(); // the same line in capitals
    EXPECT_EQ(frame.clbJobs->item(1)->text(), "BAKER");
    // Row 1 is still the current one, so "Pastry cook" replaces "BAKER" and the tick of that line
    // stays.
    frame.btnRename->click();
    EXPECT_EQ(boxes.Texts, QStringList({"Job \"baker\" has already been entered."}));
    EXPECT_EQ(frame.clbJobs->item(0)->text(), "Welder");
    EXPECT_EQ(frame.clbJobs->item(1)->text(), "Pastry cook");
    EXPECT_TRUE(frame.clbJobs->Checked(1));
    EXPECT_FALSE(frame.clbJobs->Checked(0));
}

TEST(EPRChooser, OkNeedsAChosenValueOrANewText)
{
    // Supplies the existing values in place of a real lookup and checks which table and field are
    // asked for.
    const TScopedEPRValueSource source([](const QString& table, const QString& field, bool) {
        EXPECT_EQ(table, "tblJobsConstrain");
        EXPECT_EQ(field, "name");
        return QStringList({"Welder", "Baker"});
    });
    const TScopedShowModalHandler user([](TVaskForm& shown) {
        auto& chooser = dynamic_cast<Tfeprselectvalue&>(shown);
        EXPECT_EQ(chooser.windowTitle(), "Choose Job");
        EXPECT_EQ(chooser.rbexisting->text(), "Choose a Job");
        EXPECT_EQ(chooser.rbnew->text(), "Or enter a new Job");
        // The source gave "Welder" first, but the chooser lists "Baker" at the top, which makes
        // row 1 "Welder".
        EXPECT_EQ(chooser.clbExisting->item(0)->text(), "Baker");
        EXPECT_FALSE(chooser.bOk->isEnabled());
        chooser.clbExisting->setCurrentRow(1);
        EXPECT_TRUE(chooser.bOk->isEnabled());
        // Changing to a new value disables OK again, although a row has been picked, until there
        // is some text.
        chooser.rbnew->setChecked(true);
        EXPECT_FALSE(chooser.bOk->isEnabled());
        EXPECT_FALSE(chooser.clbExisting->isEnabled());
        chooser.edtNew->setText(QStringLiteral("Painter"));
        EXPECT_TRUE(chooser.bOk->isEnabled());
        chooser.bOk->click();
        return chooser.result();
    });
    QString value;
    ASSERT_TRUE(ChooseEPRValue(
        QStringLiteral("tblJobsConstrain"), QStringLiteral("name"), QStringLiteral("Job"), false, value));
    // The new text is returned, not "Welder", which was picked before the change to a new value.
    EXPECT_EQ(value, "Painter");
}

} // namespace
