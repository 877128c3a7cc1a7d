#include "windows/analysis/MarginalInterpretationDecisions.h"

#include "analysis/Explanations.h"
#include "foundation/ui/ILImage.h"
#include "windows/base/VaskMDIFrame.h"

#include "foundation/core/UpdateBracket.h"
#include "tests/support/AnalysisRecord.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using TWindow = TfMarginalInterpretationDecisions;

// Rest between two work days, with start of work on day 3 at 15:31: the rest
// period from waking to work is 9 hours 30 minutes and 59 seconds long, just
// long enough, so the interpreter keeps it in (rule 5) and makes a complex of
// it; the two explanations start one second apart.
const QStringList KeptInRestBetweenWorkDays = {"w 1 07:00", "r 1 07:30 400", "b 1 22:00", //
    "w 2 05:00", "r 2 05:30 410", "s 2 06:00", "r 2 10:00 390", "e 2 14:00", "b 2 22:00", //
    "w 3 05:00", "r 3 05:30 420", "r 3 08:00 415", "s 3 15:31", "e 3 22:00", "b 3 23:00"};

// Three rest days from waking to waking: nothing near a limit.
const QStringList ThreeRestDays = {"w 1 07:00", "r 1 07:30 400", "b 1 22:00", "w 2 07:00", "r 2 07:30 410",
    "b 2 22:00", "w 3 07:00", "r 3 07:30 420", "b 3 22:00"};

std::string Text(const QString& text)
{
    return text.toStdString();
}

// The window's list as "caption | from | to | type | rule | text" lines.
QStringList Items(const TWindow& window)
{
    QStringList items;
    for (int i = 0; i < window.lvMarginals->count(); ++i) {
        const QListWidgetItem& item = *window.lvMarginals->item(i);
        items << (QStringList{item.text()} + TWindow::SubItems(item)).join(QStringLiteral(" | "));
    }
    return items;
}

QStringList Details(const TWindow& window)
{
    return {window.lblSequence->text(), window.lblType->text(), window.lblFrom->text(), window.lblTo->text(),
        window.mDetails->toPlainText()};
}

// Adds a wake-up to the record through its editable view, in one update.
void AddWakeUp(TSpirometryRecordContainer& record, TDateTime at)
{
    TSpirometryRecord& editable = record.Editable();
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    editable.AddEvent(at, oeWakeUp);
}

// A reading of 1 March 1920: with it a record spans more than a hundred
// years, which its analysis refuses with an error.
void AddReadingOf1920(TAnalysisRecord& record)
{
    record.Timeline().AddReading(
        EncodeDate(1920, 3, 1) + 0.5, {400, 4}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 1);
}

} // namespace

TEST(MarginalDecisions, ListsTheDecisionsInStartOrderAndRefillsOnEveryChange)
{
    const QString keptIn =
        QStringLiteral("This period has been included in the interpretation but is only marginally long "
                       "enough (9 hours and 30 "
                       "minutes). To be excluded it must be less than 9 hours and 30 minutes long.");
    const QString complex = QStringLiteral(
        "This time span includes a short rest period which the interpretation has included. If this had been "
        "excluded it would result in one less complex. To force the intepreter to exclude this rest period "
        "move "
        "the start work marker and associated readings at 03/03/2024 15:30 to 03/03/2024 15:00");
    TAnalysisRecord record;
    record.Fill(KeptInRestBetweenWorkDays);
    TVaskMDIFrame frame;
    frame.resize(800, 600);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto* window = new TWindow(nullptr, &record.patient);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Marginal \"Interpretation\" Decisions"));
    EXPECT_EQ(window->size(), QSize(492, 316));
    EXPECT_EQ(window->maximumSize(), QSize(500, 350));
    frame.AddChild(window);
    EXPECT_GT(window->maximumWidth(), 500);

    ASSERT_EQ(window->PageIndex(), TWindow::pgList);
    EXPECT_TRUE(window->lvMarginals->isVisible());
    EXPECT_EQ(Text(Items(*window).join(u'\n')),
        Text(QStringList{"03/03 | 03/03/2024 06:00 | 03/03/2024 15:30 | Kept In | 5 | " + keptIn,
            "03/03 | 03/03/2024 06:00 | 03/03/2024 15:30 | Complex Created | 5 | " + complex}
                 .join(u'\n')));
    EXPECT_EQ(window->lvMarginals->currentRow(), 0);
    EXPECT_EQ(
        Details(*window), (QStringList{"5", "Kept In", "03/03/2024 06:00", "03/03/2024 15:30", keptIn}));
    EXPECT_EQ(window->iliWarning->ILIndex(), etKeptIn);

    // A refill of the active window gives the list the focus.
    ASSERT_TRUE(window->IsActiveChild());
    window->mDetails->setFocus();
    window->Refresh();
    EXPECT_TRUE(window->lvMarginals->hasFocus());

    window->lvMarginals->setCurrentRow(1);
    EXPECT_EQ(Details(*window),
        (QStringList{"5", "Complex Created", "03/03/2024 06:00", "03/03/2024 15:30", complex}));
    EXPECT_EQ(window->iliWarning->ILIndex(), etComplexCreated);

    // A second wake-up on day 3 puts the markers out of order.
    AddWakeUp(record.patient, TimelineFixture::At(3, 12, 0));
    EXPECT_EQ(window->PageIndex(), TWindow::pgBadData);
    EXPECT_EQ(window->lvMarginals->count(), 0);
    EXPECT_EQ(Details(*window), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(window->iliWarning->ILIndex(), -1);
}

TEST(MarginalDecisions, ARecordWithoutMarginalDecisionsSaysSo)
{
    TAnalysisRecord record;
    record.Fill(ThreeRestDays);
    TWindow window(nullptr, &record.patient);
    EXPECT_EQ(window.PageIndex(), TWindow::pgNoWarnings);
    EXPECT_EQ(window.lvMarginals->count(), 0);
    EXPECT_EQ(window.lblNoWarnings->text(),
        QStringLiteral("The \"interpretation\" for this patient has no marginal cases."));
}

TEST(MarginalDecisions, MarkersOutOfOrderAreNotAnalysed)
{
    // The same record in order: its analysis fails, and the window says why.
    TAnalysisRecord inOrder;
    inOrder.Fill(ThreeRestDays);
    AddReadingOf1920(inOrder);
    const TWindow analysed(nullptr, &inOrder.patient);
    EXPECT_EQ(analysed.PageIndex(), TWindow::pgList);
    EXPECT_EQ(analysed.lvMarginals->count(), 0);
    EXPECT_TRUE(analysed.mDetails->toPlainText().startsWith(
        QStringLiteral("Unexpected Error: The record spans from")))
        << Text(analysed.mDetails->toPlainText());

    TAnalysisRecord outOfOrder;
    outOfOrder.Fill(ThreeRestDays + QStringList{"w 2 08:00"});
    AddReadingOf1920(outOfOrder);
    const TWindow window(nullptr, &outOfOrder.patient);
    EXPECT_EQ(window.PageIndex(), TWindow::pgBadData);
    EXPECT_EQ(window.lblBadOrder->text(), QStringLiteral("The event markers (WSEB) are in the wrong order."));
    EXPECT_EQ(window.lblCorrect->text(), QStringLiteral("Please correct them from the data sheet."));
    EXPECT_EQ(window.mDetails->toPlainText(), QString());
}

TEST(MarginalDecisions, DecisionsStayListedWhenAMissingWakingReadingSwitchesPseudoDaysOff)
{
    // Work on the only day: no rest waking reading can be created, so the
    // analysis falls back to calendar days, but the decisions were made.
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 10:00 390", "s 1 13:31", "e 1 20:00", "b 1 23:00"});
    const TWindow window(nullptr, &record.patient);
    ASSERT_EQ(window.PageIndex(), TWindow::pgList);
    ASSERT_EQ(window.lvMarginals->count(), 2);
    const QString expected[][4] = {
        {"01/03", "01/03/2024 06:00", "01/03/2024 13:30",
            "This period has been excluded because no rest waking reading could be Created. Make sure there "
            "is at "
            "least one rest waking reading for the patient. This should be a reading on the day after a rest "
            "day "
            "within 90 minutes of waking and before starting work."},
        {"01/03", "01/03/2024 13:31", "02/03/2024 07:00",
            "This period has not been included because there is no waking reading and it was not possible to "
            "Create one. To include this period please add a reading within 90 minutes of 02/03/2024 07:00."},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QListWidgetItem& item = *window.lvMarginals->item(i);
        const QStringList subItems = TWindow::SubItems(item);
        EXPECT_EQ(item.text(), expected[i][0]);
        EXPECT_EQ(subItems.value(TWindow::siFrom), expected[i][1]);
        EXPECT_EQ(subItems.value(TWindow::siTo), expected[i][2]);
        EXPECT_EQ(Text(subItems.value(TWindow::siDetails)), Text(expected[i][3]));
    }
}
