/*
 * Checks what a record window finds wrong with its record and when it shows this as a warning.
 * CheckAllOk gives the verdict and Problems the text, which the tests compare with the literals
 * below, while the window's flags switch single checks off so that others can be seen alone. The
 * second half puts the window in a frame beside a plain child, because an inactive window holds
 * its warning back until it is activated. TRecordedWarnings answers the message boxes and keeps
 * their texts for counting.
 */
#include "RecordWindowFixture.h"

#include "windows/base/HelpPages.h"
#include "windows/base/VaskMDIFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// These texts are compared character by character with what the window reports, so a change of
// wording there has to be made here too.
const QString EventOrderText = QStringLiteral("The events (W, S, E, B) for this patient are not in the "
                                              "correct order. Please return to the Data Sheet and "
                                              "make corrections.");
const QString NoDataText =
    QStringLiteral("There is no data for this patient for this \"pseudo day interpretation\".");
const QString TooManyDaysText = QStringLiteral(
    "The record has more than 2000 days (ie. more than 5 years long). Displaying the report would cause "
    "Tarvo to "
    "go very slowly so Tarvo doesn't do it. If you \"Pseudo Day Interpret\" the record any gaps in the "
    "record "
    "will be removed so you won't see this message. If the record really is this long please split it into "
    "separate records.");

// The lowest and highest PEF reading of a record, in l/min, and whether their range is accepted.
struct TRangeCase
{
    float Low;
    float High;
    bool Acceptable;
};

class RecordWindowRange : public ::testing::TestWithParam<TRangeCase>
{ };

} // namespace

// 100 major units of PEF (20 l/min each) are 2000 l/min.
TEST_P(RecordWindowRange, AcceptsAtMostAHundredMajorUnits)
{
    TRecordedWarnings warnings;
    const TRangeCase c = GetParam();
    // The third reading, 500, lies between Low and High in each of the cases, so it adds a second
    // day without widening the range.
    auto record = PefRecord({0, 0, 1}, {c.Low, c.High, 500});
    TCountingRecordWindow window;
    // These records have no day markers; the flag keeps the event order out of the reported
    // problems.
    window.FIgnoreEventOrder = true;
    window.SetSerialSpirometryRecord(*record);
    EXPECT_EQ(window.CheckAllOk(), c.Acceptable);
    const QString rangeText =
        QStringLiteral("The record has an unfeasibly large range of values (from %1 l/min to "
                       "%2 l/min). This would cause Tarvo to go very slowly so is not "
                       "allowed. Please return to the data sheet to make corrections. ")
            .arg(c.Low)
            .arg(c.High);
    EXPECT_EQ(window.Problems().contains(rangeText), !c.Acceptable) << window.Problems().toStdString();
    // Not the active window: nothing shown.
    EXPECT_TRUE(warnings.Messages.isEmpty());
}

// The limit is on the difference and not on the highest value: 2300 - 300 = 2000 passes and 2301 -
// 300 = 2001 does not, while 2051 fails with a low of 50, since that is 2001 as well.
INSTANTIATE_TEST_SUITE_P(Pef, RecordWindowRange,
    ::testing::Values(TRangeCase{300, 2300, true}, TRangeCase{300, 2301, false}, TRangeCase{50, 2051, false},
        TRangeCase{20, 1000, true}));

TEST(RecordWindowProblems, TheRangeCheckCanBeOff)
{
    TRecordedWarnings warnings;
    // The range is 2500 - 100 = 2400, above the limit of 2000, so this record passes only because
    // the check is off.
    auto record = PefRecord({0, 1}, {100, 2500});
    TCountingRecordWindow window;
    window.FCheckReadingRange = false;
    window.SetSerialSpirometryRecord(*record);
    EXPECT_TRUE(window.CheckAllOk());
}

// A reading on the first and the last day: the calendar days run from one to
// the other, so days 0 and 1998 make 1999 days and days 0 and 1999 make 2000.
TEST(RecordWindowProblems, FewerThanTwoThousandDaysPass)
{
    TRecordedWarnings warnings;
    for (const auto& [lastDay, acceptable] : {std::pair{1998, true}, std::pair{1999, false}}) {
        auto record = PefRecord({0, lastDay}, {400, 420});
        TCountingRecordWindow window;
        window.FIgnoreEventOrder = true;
        window.SetSerialSpirometryRecord(*record);
        EXPECT_EQ(window.Data().PseudoDays().Count(), lastDay + 1);
        EXPECT_EQ(window.CheckAllOk(), acceptable) << lastDay;
        EXPECT_EQ(window.Problems().contains(TooManyDaysText), !acceptable) << lastDay;

        // Refresh recalculates with the check off, and now the record of 2000 days passes as well.
        window.FCheckNumberOfDays = false;
        window.Refresh();
        EXPECT_TRUE(window.CheckAllOk()) << lastDay;
    }
}

TEST(RecordWindowProblems, AnEmptyRecordOutOfOrderGivesEachPartInTurn)
{
    TRecordedWarnings warnings;
    TSpirometryRecordContainer record;
    TCountingRecordWindow window;
    window.SetSerialSpirometryRecord(record);
    EXPECT_FALSE(window.CheckAllOk());
    // Taken from the window and not written out, as this part is the interpreter's own message.
    const QString interpreter = window.Data().Interpreter().ErrorMessage();
    // The parts come in a fixed order with an empty line between them. If the interpreter's
    // message is empty, the text starts with the event order and has no separator in front.
    QString expected = interpreter;
    for (const QString& part : {EventOrderText, NoDataText})
        expected += (expected.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + part;
    EXPECT_EQ(window.Problems(), expected);

    // The flags act on the text without a Refresh. Only the interpreter's part is left.
    window.FIgnoreEventOrder = true;
    window.FIgnoreNoData = true;
    EXPECT_EQ(window.Problems(), interpreter);
}

namespace {

// A frame with a plain child window and a record window, shown and active.
class RecordWindowWarnings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.resize(800, 600);
        frame.show();
        frame.activateWindow();
        // The window system activates the frame some time after the request, so the test has to
        // wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        window = new TCountingRecordWindow;
        frame.AddChild(window);
        // Added second, so it becomes the active child and each test starts with the record window
        // inactive.
        other = new TVaskMDIChild;
        frame.AddChild(other);
        ASSERT_EQ(frame.ActiveChild(), other);
    }

    void Activate(TVaskMDIChild* child) { frame.MdiArea().setActiveSubWindow(child->SubWindow()); }
    void Change() { ChangeRecord(*record); }

    TRecordedWarnings warnings;
    // No readings at all: always a warning.
    std::unique_ptr<TSpirometryRecordContainer> record = std::make_unique<TSpirometryRecordContainer>();
    // Declared after the record and the warnings, so the frame is destroyed while both still
    // exist.
    TVaskMDIFrame frame;
    TCountingRecordWindow* window = nullptr;
    TVaskMDIChild* other = nullptr;
};

} // namespace

TEST_F(RecordWindowWarnings, AnInactiveWindowWarnsOnceWhenNextActivated)
{
    window->SetSerialSpirometryRecord(*record);
    Change();
    Change();
    // One for the binding and two for the changes: an inactive window goes on recalculating and
    // holds back only the warning.
    EXPECT_EQ(window->Changes, 3);
    EXPECT_TRUE(warnings.Messages.isEmpty());

    Activate(window);
    ASSERT_EQ(warnings.Messages.size(), 1);
    EXPECT_EQ(warnings.Messages[0], window->Problems());
    EXPECT_EQ(warnings.Captions[0], QApplication::applicationDisplayName());
    EXPECT_EQ(warnings.Urls[0], HelpPages::RecordProblems());
    EXPECT_FALSE(warnings.CancelShown[0]);

    // Leaving and coming back without a change of the record brings no second message.
    Activate(other);
    Activate(window);
    EXPECT_EQ(warnings.Messages.size(), 1);

    // Active: the change warns at once.
    Change();
    EXPECT_EQ(warnings.Messages.size(), 2);
    // A change made while the window is inactive waits again, and the third message comes with the
    // activation.
    Activate(other);
    Change();
    Activate(window);
    EXPECT_EQ(warnings.Messages.size(), 3);
}

TEST_F(RecordWindowWarnings, SuppressedWarningsNeverShow)
{
    // Set before the binding, so that it covers each occasion that warns in the test above: a
    // change while active, and an activation after a change.
    window->SetSupressWarnings(true);
    window->SetSerialSpirometryRecord(*record);
    Activate(window);
    Change();
    Activate(other);
    Change();
    Activate(window);
    EXPECT_TRUE(warnings.Messages.isEmpty());
}

// A record of one reading and no markers: its events are out of order.
TEST_F(RecordWindowWarnings, TheSameWarningWaitsForTheEventsToChange)
{
    // Replaces the fixture's empty record before a window is bound to it; a bound window would be
    // closed when the old record goes.
    record = PefRecord({0}, {400});
    // Active before the binding, so the first warning comes with the binding itself.
    Activate(window);
    window->SetSerialSpirometryRecord(*record);
    ASSERT_EQ(warnings.Messages.size(), 1);
    ASSERT_TRUE(warnings.Messages[0].contains(EventOrderText));

    // A comment, an opinion, a save, the window activated again: each a
    // change of the record, none of its events.
    const int changes = window->Changes;
    {
        TUpdateBracket<TSpirometryRecord> bracket(record->Editable());
        record->Editable().AddComment(EncodeDate(2021, 3, 1), EncodeDate(2021, 3, 2), QStringLiteral("Lee"),
            QStringLiteral("Cold"), false);
    }
    {
        TUpdateBracket<TSpirometryRecord> bracket(record->Editable());
        record->Editable().AddOpinion(
            QStringLiteral("Lee"), QStringLiteral("Probable"), esNone, EncodeDate(2021, 4, 1));
    }
    record->Editable().SetModified(false);
    window->Refresh();
    Activate(other);
    Activate(window);
    EXPECT_GT(window->Changes, changes);
    EXPECT_EQ(warnings.Messages.size(), 1);

    // The events change: the warning comes once more.
    Change();
    // The medication note is an event, so the same warning is due again, once; activating the
    // window afterwards adds none.
    EXPECT_EQ(warnings.Messages.size(), 2);
    Activate(other);
    Activate(window);
    EXPECT_EQ(warnings.Messages.size(), 2);
}
