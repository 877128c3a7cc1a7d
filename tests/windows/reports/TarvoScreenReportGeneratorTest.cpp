#include "reports/TarvoScreenReportGenerator.h"

#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPageControls.h"
#include "foundation/report/widgets/ReportWinControls.h"
#include "record/Interpretation.h"
#include "reports/ReportPageActions.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/AnalysedRecord.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

namespace {

// Records what the page buttons ask of the window and answers the questions.
struct TRecordingActions : TReportPageActions
{
    // Callbacks append to one shared list, so a single comparison checks which calls came, in what
    // order and with which index. An unexpected extra call makes that comparison fail too.
    void AddComment() override { Calls << QStringLiteral("add comment"); }
    void AddOpinion() override { Calls << QStringLiteral("add opinion"); }
    void EditComment(int index) override { Calls << QStringLiteral("edit comment %1").arg(index); }
    void EditOpinion(int index) override { Calls << QStringLiteral("edit opinion %1").arg(index); }
    // The score is ignored; the entry proves only that the call was made.
    void CheckAllOutliers(const TCalculateTarvo2bScore&) override { Calls << QStringLiteral("check all"); }
    // Logs the question before giving the preset answer, so the wording can be checked for a
    // refusal as well as for a consent, and no dialog blocks the test.
    bool Confirm(const QString& question) override
    {
        Calls << QStringLiteral("confirm ") + question;
        return Answer;
    }
    // Caption and text become one entry joined by a colon, which is why the expected problem text
    // further down starts with the caption.
    void ShowProblems(const QString& caption, const QString& text) override
    {
        Calls << caption + QStringLiteral(": ") + text;
    }

    QStringList Calls;
    // Applies to each later question until a test changes it, so a test that leaves it alone takes
    // the consenting path.
    bool Answer = true;
};

// The screen report of a six-week record variant at 96 pixels per inch.
struct TScreenReport
{
    explicit TScreenReport(TReportFixture variant = TReportFixture::Standard)
        : fixture(variant)
    { }
    // Calculation happens here and not in the constructor, so a test can first edit the fixture
    // and have the edits reflected in the analysis. UpdateReport must come before Draw, and the
    // page getters are read only after both.
    void Build()
    {
        fixture.Calculate();
        generator.UpdateReport(fixture.record, *fixture.analysis, nullptr, 96, device, false);
        generator.Draw();
    }
    // Keeps the order in which WinControls lists the controls; tests rely on it for positions. A
    // null page gives an empty list. The cast yields null for any other kind of widget, and
    // Captions and Button dereference the entries, so it suits pages that hold push buttons only.
    std::vector<QPushButton*> Buttons(const TVaskReportScreenPage* page) const
    {
        std::vector<QPushButton*> buttons;
        if (page)
            for (QWidget* control : WinControls(*page))
                buttons.push_back(qobject_cast<QPushButton*>(control));
        return buttons;
    }
    // Joins text and tag, so a button reading "Edit" with tag 1 becomes "Edit 1".
    QStringList Captions(const TVaskReportScreenPage* page) const
    {
        QStringList captions;
        for (QPushButton* button : Buttons(page))
            captions << button->text() + QStringLiteral(" %1").arg(ButtonTag(*button));
        return captions;
    }
    // Returns the first match, or null if there is none. Caption and tag need not be unique: on
    // the daily page "Edit" with tag 1 fits both opinion 1 and comment 1, and the opinion wins
    // because its buttons come first.
    QPushButton* Button(const TVaskReportScreenPage* page, const QString& caption, int tag) const
    {
        for (QPushButton* button : Buttons(page))
            if (button->text() == caption && ButtonTag(*button) == tag)
                return button;
        return nullptr;
    }

    ReferenceDevice device{96, 96, 1000, 1000};
    TAnalysedRecord fixture;
    TRecordingActions actions;
    TVaskReportWinControls controls;
    // Declared last because it is given the addresses of the two members above. They are
    // constructed before it and destroyed after it, so the pointers stay valid for its whole life.
    TTarvoScreenReportGenerator generator{&actions, &controls};
};

} // namespace

TEST(TarvoScreenReportGenerator, EverySectionHasAPageInOrderWithTheEditButtonsOnTheDailyPage)
{
    TScreenReport report;
    report.Build();
    const TTarvoScreenReportGenerator& g = report.generator;
    ASSERT_NE(g.Drawer(), nullptr);
    ASSERT_EQ(g.Drawer()->SequentialPageCount(), 5);
    // The array is written in the expected page order, so entry i must be the very same object as
    // sequential page i.
    const TVaskReportScreenPage* pages[] = {
        g.MaxMinMeanPage(), g.HourlyPage(), g.HourlyFromWakePage(), g.ShiftTrendsPage(), g.ConclusionsPage()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pages[i], g.Drawer()->getSequentialScreenPage(i)) << i;
    EXPECT_EQ(g.MaxMinMeanMetafile(), g.MaxMinMeanPage()->Metafile());
    // Opinions 0 and 1 are current, opinion 2 deleted; comments 0 and 1.
    EXPECT_EQ(report.Captions(g.MaxMinMeanPage()),
        (QStringList{"Add Comment 0", "Add Opinion 0", "Edit 0", "Delete 0", "Edit 1", "Delete 1", "Edit 0",
            "Delete 0", "Edit 1", "Delete 1"}));
    for (QPushButton* button : report.Buttons(g.MaxMinMeanPage()))
        EXPECT_TRUE(button->isEnabled());
    const QStringList lines = WalkDocument(g.Document());
    // Sizes read as rows by columns. The add buttons share one row; the second table has one row
    // for each of the two current opinions and two comments, with the text and two button cells
    // across.
    EXPECT_TRUE(lines.contains(QStringLiteral("table Add Comment / Opinion buttons 1x2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("table Opinions And Comments 4x3")));
}

TEST(TarvoScreenReportGenerator, AMissingSectionHasNoPageAndTheLaterOnesMoveUp)
{
    TScreenReport report(TReportFixture::Empty);
    report.Build();
    const TTarvoScreenReportGenerator& g = report.generator;
    ASSERT_EQ(g.Drawer()->SequentialPageCount(), 1);
    EXPECT_EQ(g.MaxMinMeanPage(), nullptr);
    EXPECT_EQ(g.MaxMinMeanMetafile(), nullptr);
    EXPECT_EQ(g.HourlyPage(), nullptr);
    EXPECT_EQ(g.HourlyFromWakePage(), nullptr);
    EXPECT_EQ(g.ShiftTrendsPage(), nullptr);
    // With the four earlier sections absent, the conclusions move from index 4 to index 0.
    EXPECT_EQ(g.ConclusionsPage(), g.Drawer()->getSequentialScreenPage(0));
    EXPECT_NE(g.ConclusionsMetafile(), nullptr);

    // The reference g sees the same generator, so the getters must now return null instead of
    // pointers to freed pages.
    report.generator.FreeReport();
    EXPECT_EQ(g.Drawer(), nullptr);
    EXPECT_EQ(g.ConclusionsPage(), nullptr);
}

// On screen the heading and the two add buttons are always there; the
// table only with current opinions or comments, and on paper nothing.
TEST(TarvoScreenReportGenerator, WithoutCurrentOpinionsOrCommentsOnlyTheAddButtonsShow)
{
    TScreenReport report;
    TSpirometryRecord& record = report.fixture.Editable();
    // Setting the deleted mark leaves the item in its list, so the count and the indices stay
    // steady during the loop.
    for (int i = 0; i < record.AllOpinions().Count(); ++i)
        record.AllOpinions().getOpinion(i)->EditableItem().SetDeleted(true);
    for (int i = 0; i < record.AllComments().Count(); ++i)
        record.AllComments().getComment(i)->EditableItem().SetDeleted(true);
    report.Build();
    EXPECT_EQ(
        report.Captions(report.generator.MaxMinMeanPage()), (QStringList{"Add Comment 0", "Add Opinion 0"}));
    const QStringList screen = WalkDocument(report.generator.Document());
    EXPECT_TRUE(screen.contains(QStringLiteral("paragraph Opinions And Comments")));
    // The filter matches part of a line, so a table of any size would be caught.
    EXPECT_FALSE(screen.filter(QStringLiteral("table Opinions And Comments")).size() > 0);

    // The same record and analysis go through the paper generator. Filtering on the bare heading
    // catches both the paragraph and the table.
    TTarvoReportGenerator paper;
    const ReferenceDevice printer(600, 600, 5000, 7000);
    paper.BuildReport(report.fixture.record, *report.fixture.analysis, false, printer, true);
    EXPECT_TRUE(WalkDocument(paper.Document()).filter(QStringLiteral("Opinions And Comments")).isEmpty());
}

TEST(TarvoScreenReportGenerator, AThreeLineCommentsButtonsSpanItsThreeRows)
{
    TScreenReport report;
    TSpirometryRecord& record = report.fixture.Editable();
    for (int i = 0; i < record.AllOpinions().Count(); ++i)
        record.AllOpinions().getOpinion(i)->EditableItem().SetDeleted(true);
    // Leaves comment 0 with one line; the comment added next has three, which gives the four rows
    // expected below. It is stored at index 2, after the two existing ones.
    record.AllComments().getComment(1)->EditableItem().SetDeleted(true);
    record.AddComment(ReportFixtureDay(3), ReportFixtureDay(4), QStringLiteral("nurse"),
        QStringLiteral("Cough\r\nWheeze\r\nTight chest"), false);
    report.Build();
    const QStringList lines = WalkDocument(report.generator.Document());
    // indexOf gives -1 when the line is missing, so the assertion must stop the test before the
    // rows after it are read.
    const qsizetype at = lines.indexOf(QStringLiteral("table Opinions And Comments 4x3"));
    ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
    // Only the first row of the three-line comment has button cells of its own; the dashes below
    // it mark places covered by those cells.
    EXPECT_EQ(lines.mid(at + 1, 4),
        (QStringList{"| Chest infection | cell | cell", "| Cough | cell | cell", "| Wheeze | - | -",
            "| Tight chest | - | -"}));
    // Tag 2 is the comment's index in the record. It is only the second comment shown, so a tag
    // counted from visible items would be 1.
    EXPECT_TRUE(report.Button(report.generator.MaxMinMeanPage(), QStringLiteral("Delete"), 2) != nullptr);
}

TEST(TarvoScreenReportGenerator, EveryButtonOfAReadOnlyRecordIsDisabled)
{
    TScreenReport report;
    report.fixture.Editable().SetIsReadOnly(true);
    report.Build();
    const auto buttons = report.Buttons(report.generator.MaxMinMeanPage());
    // Without this check an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(buttons.empty());
    for (QPushButton* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
}

// The work of a button runs once its click has returned, from the event loop.
TEST(TarvoScreenReportGenerator, ButtonsActAfterTheirClickReturns)
{
    TScreenReport report;
    report.Build();
    const TVaskReportScreenPage* daily = report.generator.MaxMinMeanPage();
    TRecordingActions& actions = report.actions;

    // Picks opinion 1, not comment 1, as Button returns the first match. The list must still be
    // empty straight after the click and filled only once events are processed.
    report.Button(daily, QStringLiteral("Edit"), 1)->click();
    EXPECT_TRUE(actions.Calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(actions.Calls, QStringList{QStringLiteral("edit opinion 1")});

    actions.Calls.clear();
    // Two clicks are queued before one run of the event loop, which must carry them out in click
    // order.
    report.Button(daily, QStringLiteral("Add Comment"), 0)->click();
    report.Button(daily, QStringLiteral("Add Opinion"), 0)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(actions.Calls, (QStringList{"add comment", "add opinion"}));

    // Buttons: add comment, add opinion, then edit and delete of opinions 0
    // and 1 and of comments 0 and 1.
    const std::vector<QPushButton*> buttons = report.Buttons(daily);
    // Guards the fixed positions used below: 0 and 1 add, 2 to 5 belong to the opinions and 6 to 9
    // to the comments. So 7 deletes comment 0 and 3 deletes opinion 0.
    ASSERT_EQ(buttons.size(), 10u);
    const TSpirometryRecordReadOnly& record = report.fixture.Patient();
    // Refusal comes first because it must leave the comment undeleted, so the same button can then
    // be tried with consent. The question is asked in both passes.
    for (const bool yes : {false, true}) {
        actions.Calls.clear();
        actions.Answer = yes;
        buttons[7]->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(actions.Calls,
            QStringList{
                QStringLiteral("confirm Do you wish to delete this comment?\r\n\r\nChest infection")});
        EXPECT_EQ(record.AllComments().getCommentReadOnly(0).Deleted(), yes);
    }
    // Answer is still true from the last pass of the loop, so this deletion goes through. Opinion
    // 1 is checked as well to show that only the chosen one is marked.
    actions.Calls.clear();
    buttons[3]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(actions.Calls,
        QStringList{
            QStringLiteral("confirm Do you wish to delete this opinion?\r\n\r\nWork-related pattern")});
    EXPECT_TRUE(record.AllOpinions().getOpinionReadOnly(0).Deleted());
    EXPECT_FALSE(record.AllOpinions().getOpinionReadOnly(1).Deleted());
}

// Work still pending when the report goes is dropped.
TEST(TarvoScreenReportGenerator, WorkPendingWhenTheReportIsFreedIsDropped)
{
    TAnalysedRecord fixture;
    const ReferenceDevice device(96, 96, 1000, 1000);
    TRecordingActions actions;
    const TVaskReportWinControls buttons;
    // Held by pointer so that it can be destroyed in mid-test, while the actions and controls it
    // points to are still alive.
    auto generator = std::make_unique<TTarvoScreenReportGenerator>(&actions, &buttons);
    generator->UpdateReport(fixture.record, *fixture.analysis, nullptr, 96, device, false);
    generator->Draw();
    const std::vector<QWidget*> controls = WinControls(*generator->MaxMinMeanPage());
    ASSERT_FALSE(controls.empty());
    qobject_cast<QPushButton*>(controls.front())->click();
    // Destroyed between the click and the event loop. The page's controls are not touched after
    // this point.
    generator.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(actions.Calls.isEmpty());
}

TEST(TarvoScreenReportGenerator, SetAsRecommendedShowsEveryProblemAndChangesNothing)
{
    TScreenReport report(TReportFixture::FailsRecordChecks);
    report.Build();
    // A copy taken before the click, since the record's own settings could change underneath a
    // reference.
    TInterpretationContainer before;
    before.Editable().Copy(report.fixture.Patient().Demographic().Interpretation());
    report.generator.SetAsRecommendedClick(0);
    QCoreApplication::processEvents();
    // One call reports both problems, separated by a blank line, so the list has a single entry.
    // The adjacent literals are joined into one string and must match to the last space.
    EXPECT_EQ(report.actions.Calls,
        QStringList{QStringLiteral(
            "Cannot set as recommended: Tarvo needs to know which type of peak flow meter the patient used. "
            "Please click \"View - Patient Demographics\" to type this in and try again.\r\n\r\n"
            "The events (\"Wake Up\", \"Start Work\" etc) are not in the correct order. Please click \"View "
            "- "
            "Data Sheet\" to make corrections. The record must start with a \"Wake Up\" event and finish "
            "with "
            "a \"Go To Bed\" Event. Once in the data sheet you can click on \"Additional - Go to next "
            "invalid "
            "event\" and Tarvo will  show you roughly where the problem is. Keep doing this until the "
            "\"Additional - go to next invalid event\" option is greyed out and then try again.")});
    EXPECT_TRUE(report.fixture.Patient().Demographic().Interpretation().EqualTo(before.Locked()));
}

// Readings within 90 minutes of waking on rest days only: the recommended
// day interpreter cannot work, which only a run with those settings shows.
TEST(TarvoScreenReportGenerator, SetAsRecommendedTellsOfTooFewWakingReadings)
{
    TAnalysedRecord fixture(
        {"w 1 06:00", "r 1 06:30 400", "r 1 10:00 390", "s 1 13:31", "e 1 20:00", "b 1 23:00"}, 0, false);
    // Set before calculating. The expected text is matched exactly, so an additional message about
    // an unknown meter would fail the test.
    fixture.Editable().Demographic().SetMeterType(omMiniWrightLinear);
    fixture.Calculate();
    const ReferenceDevice device(96, 96, 1000, 1000);
    TRecordingActions actions;
    // No controls are passed and Draw is not called; the problems are read directly after
    // UpdateReport.
    TTarvoScreenReportGenerator generator(&actions);
    generator.UpdateReport(fixture.lines_.patient, *fixture.analysis, nullptr, 96, device, false);
    EXPECT_EQ(generator.SetAsRecommendedProblems(),
        QStringLiteral(
            "In order to perform \"Pseudo Day Interpretation\" Tarvo needs to have readings within "
            "90 minutes of waking up. This record does not have enough of these. This is not an "
            "issue that can be fixed, so its best not to worry about it. The results are nearly as "
            "good even without the \"Pseudo Day Interpretation\"."));
}

TEST(TarvoScreenReportGenerator, SetAsRecommendedChangesTheRecordsOwnSettings)
{
    TScreenReport report;
    // Moves the settings away from the recommended ones. The assertion after the build confirms
    // this, as otherwise the final check would hold even if the click did nothing.
    report.fixture.Editable().Demographic().Interpretation().SetDay(false);
    report.Build();
    ASSERT_FALSE(report.fixture.Patient().Demographic().Interpretation().AsReccomended());
    QPushButton* set =
        report.Button(report.generator.ConclusionsPage(), QStringLiteral("Set as recommended"), 0);
    ASSERT_NE(set, nullptr) << report.Captions(report.generator.ConclusionsPage()).join(u',').toStdString();
    set->click();
    QCoreApplication::processEvents();
    // An empty list means that neither a problem nor a question was raised on the way to the
    // change.
    EXPECT_TRUE(report.actions.Calls.isEmpty()) << report.actions.Calls.join(u'\n').toStdString();
    EXPECT_TRUE(report.fixture.Patient().Demographic().Interpretation().AsReccomended());
}
