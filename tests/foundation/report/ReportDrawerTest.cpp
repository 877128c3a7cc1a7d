/*
 * Exercises the drawer: page order, measuring, error reports, style sheets, the state stack, table
 * cells and watermarks. Most tests put small routines into a document; each runs when the layout
 * reaches it and gets the current position, through which it can draw, change page or read the
 * state left by the commands before it. Tests of the stacks call the drawer directly, without a
 * document. A layout hands its errors to RecordedLayoutErrors instead of throwing, so that
 * recorder is set up before drawing and its messages are checked afterwards.
 */
#include "ReportTestSupport.h"
#include "tests/support/ScopedLocale.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <stdexcept>

namespace {

// A sheet whose only style has the given point size.
class OneStyleSheet : public TVaskReportStyle
{
public:
    explicit OneStyleSheet(int points)
        : FPoints(points)
    { }
    int getStyleCount() const override { return 1; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        // Keeps the resolution the sheet was last built for, so a test can compare it with that of
        // the reference device; 0 means not built yet.
        BuiltFor = pixperinch;
        AddStyles(1);
        setFont(0, QStringLiteral("Arial"), FPoints, {}, 1, craLeft, Qt::black);
    }
    int BuiltFor = 0;

private:
    int FPoints;
};

// Puts the position on a page of the grid and draws a small box there.
void DrawOnPage(TVaskReportPosition& position, int column, int row)
{
    // Column, row and page pointer describe the same page and have to change together. The page is
    // created if the grid does not hold it yet, so the routines can visit pages in any order.
    position.PageX = column;
    position.PageY = row;
    position.Page = &position.Report->getOrCreatePage(column, row);
    position.Rectangle(10, 10);
}

std::unique_ptr<TestObject> Routine(TestObject::Routine routine)
{
    return std::make_unique<TestObject>(std::move(routine));
}

} // namespace

TEST(ReportDrawer, ReadingOrderIsRowByRowAndLeavesEmptyPagesOut)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocumentObjectList document;
    // The pages are visited out of reading order on purpose. The routines copy column and row
    // because they run during DrawDocument, when the loop variables are gone.
    for (auto [column, row] : {std::pair{1, 1}, {0, 0}, {0, 1}, {1, 0}})
        document.Add(
            Routine([column, row](TVaskReportPosition& position) { DrawOnPage(position, column, row); }));
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    ASSERT_EQ(drawer.SequentialPageCount(), 4);
    // Column first, then row: the top row is read from left to right before the one below it.
    const std::pair<int, int> expected[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawer.getSequentialPage(i), drawer.getPage(expected[i].first, expected[i].second)) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawer.getSequentialPage(i)->PageMode(), crpmCanvasInactive) << "canvases are released";

    // Only page (1, 0) receives anything; page (0, 0) exists but stays out.
    TVaskReportDocumentObjectList moved;
    // The layout starts on page (0, 0), which therefore exists, but the routine leaves it before
    // drawing. Being in the grid is not enough for a place in the sequence; a page must have
    // received something.
    moved.Add(Routine([](TVaskReportPosition& position) {
        position.pageRight(false);
        position.Rectangle(10, 10);
    }));
    drawer.DrawDocument(moved, sheet);
    ASSERT_NE(drawer.getPage(0, 0), nullptr);
    ASSERT_EQ(drawer.SequentialPageCount(), 1);
    EXPECT_EQ(drawer.getSequentialPage(0), drawer.getPage(1, 0));
    // The previous document reached a second row, so a count of 1 shows that none of its pages is
    // left.
    EXPECT_EQ(drawer.PageGrid().PagesLong(), 1) << "a new layout starts from an empty grid";
}

TEST(ReportDrawer, MeasuringPlacesButDrawsNothing)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocumentObjectList document;
    document.Add(Routine([](TVaskReportPosition& position) { DrawOnPage(position, 1, 0); }));
    // The routine runs here too and its page is created, which makes the grid two columns wide.
    // Its rectangle leaves no trace in the log, and with nothing drawn no page enters the
    // sequence.
    drawer.LayoutDocument(document, sheet);
    EXPECT_TRUE(drawer.Log.empty());
    EXPECT_EQ(drawer.SequentialPageCount(), 0);
    EXPECT_EQ(drawer.PageGrid().PagesWide(), 2);
}

TEST(ReportDrawer, LayoutErrorsAreReportedOnceAndLeaveNoPages)
{
    // One case for each way a failure can arrive: an exception of the report code, a standard
    // exception, and a thrown value that carries no text and so gets a general one.
    const std::vector<std::pair<std::function<void()>, QString>> failures = {
        {[] { throw EOutOfMemory(QStringLiteral("Not enough memory to Create this page")); },
            "Not enough memory to Create this page"},
        {[] { throw std::runtime_error("plain failure"); }, "plain failure"},
        {[] { throw 42; }, "Unknown error"},
    };
    for (const auto& [raise, text] : failures) {
        // Recorder and drawer are made anew for each case, so that the count of one message is
        // about this failure alone.
        RecordedLayoutErrors errors;
        TestDrawer drawer;
        TVaskReportStyleDefault sheet;
        TVaskReportDocumentObjectList document;
        // This page is drawn before the failure; without it a sequence of 0 pages would prove
        // nothing.
        document.Add(Routine([](TVaskReportPosition& position) { DrawOnPage(position, 0, 0); }));
        document.Add(Routine([&raise](TVaskReportPosition&) { raise(); }));
        EXPECT_NO_THROW(drawer.DrawDocument(document, sheet));
        ASSERT_EQ(errors.Messages.size(), 1) << text.toStdString();
        EXPECT_EQ(errors.Messages[0],
            QStringLiteral("Unexpected error when drawing the report: Error returned: \"%1\"").arg(text));
        EXPECT_EQ(drawer.SequentialPageCount(), 0);
        EXPECT_NE(drawer.getPage(0, 0), nullptr) << "the grid keeps the pages made so far";
    }
}

TEST(ReportDrawer, EachLayoutBuildsItsSheetForTheReferenceDevice)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    OneStyleSheet small(10);
    OneStyleSheet large(20);
    std::vector<int> seen;
    TVaskReportDocumentObjectList document;
    // Puts style 0 of the current sheet into the state; the routine after it reads the font size
    // from there.
    AddSetStyle(document, 0);
    document.Add(Routine([&](TVaskReportPosition& position) {
        seen.push_back(position.Report->State().Style().TextStyle().Font.pointSize());
    }));
    // The same drawer and document serve both sheets, so a style kept from the first layout would
    // show up as a second 10.
    drawer.DrawDocument(document, small);
    drawer.DrawDocument(document, large);
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
    EXPECT_EQ(large.BuiltFor, TestDpi);
    // The drawer holds a pointer to the caller's sheet and not a copy, so the sheet has to live as
    // long as the drawer may use it.
    EXPECT_EQ(drawer.Styles(), &large);
    EXPECT_TRUE(errors.Messages.isEmpty());
}

TEST(ReportDrawer, CommandsChangeTheStateAtTheirPlaceInTheFlow)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocumentObjectList document;
    std::vector<TVaskReportDrawerState> states;
    // Adds a routine that copies the state when the layout reaches it. Since it is a copy, the
    // commands that follow do not alter a snapshot already taken.
    auto snapshot = [&] {
        document.Add(Routine([&](TVaskReportPosition& p) { states.push_back(p.Report->State()); }));
    };
    AddSetStyle(document, 1);
    snapshot();
    // Comes after style 1, so the second snapshot must still show that style's 16 points and its
    // spacing of 50 above.
    AddSetStyle(document, -1);
    snapshot();
    document.Add(CreateSetTextAlignment(craCenter));
    AddSetSpacings(document, {.left = 1, .right = 2, .above = 3, .below = 4}, spfStrictPageRight);
    document.Add(CreateSetBrush(Qt::red, Qt::SolidPattern));
    document.Add(CreateSetPen(Qt::blue, Qt::DashLine, 2));
    // Only the indentation is taken from style 4: the last snapshot has its 300 on the left but
    // still the 16 points of style 1.
    document.Add(CreateSetIndentationFromStyle(4));
    AddSetOrientation(document, QPageLayout::Landscape);
    snapshot();
    drawer.DrawDocument(document, sheet);
    ASSERT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join('\n').toStdString();
    ASSERT_EQ(states.size(), 3u);

    EXPECT_EQ(states[0].Style().TextStyle().Font.pointSize(), 16);
    EXPECT_EQ(states[0].Style().Spacings().Above, 50);
    EXPECT_EQ(states[1].Style().TextStyle().Font.pointSize(), 16) << "style -1 changes nothing";
    EXPECT_EQ(states[1].Style().Spacings().Above, 50);

    const TVaskReportDrawerStyle& last = states[2].Style();
    EXPECT_EQ(last.TextStyle().Font.pointSize(), 16);
    EXPECT_EQ(last.TextStyle().Alignment, craCenter);
    EXPECT_EQ(last.Spacings().Right, 2);
    EXPECT_TRUE(last.Spacings().StrictPageRight);
    EXPECT_EQ(last.Brush().color(), QColor(Qt::red));
    EXPECT_EQ(last.Pen().color(), QColor(Qt::blue));
    EXPECT_EQ(last.Pen().width(), 2);
    EXPECT_EQ(last.Indentations().Left, 300);
    EXPECT_TRUE(last.Indentations().UseLeft);
    EXPECT_EQ(states[2].Indentations().Left, 0) << "the indentation in force is the positioners' business";
    EXPECT_EQ(drawer.Orientations, (std::vector<QPageLayout::Orientation>{QPageLayout::Landscape}));
}

TEST(ReportDrawer, LogicalFieldsUseTheUsersSeparators)
{
    // The locale decides the dots in the expected date; under another one the same fields would
    // expand differently.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    TestDrawer drawer;
    EXPECT_EQ(drawer.ExpandLogicalFields(QStringLiteral("{$DATE} to {$DATE} at {$TIME}; {$date} {$Time}")),
        "07.03.2024 to 07.03.2024 at 09:05; {$date} {$Time}");
    // Only the inner field is recognised. The text around it does not form a field name and stays
    // as it was, braces included.
    EXPECT_EQ(drawer.ExpandLogicalFields(QStringLiteral("{$DA{$TIME}TE}")), "{$DA09:05TE}");
    EXPECT_EQ(drawer.ExpandLogicalFields(QString()), QString());
}

TEST(ReportDrawer, SavedStatesRestoreInFullOrTheStyleOnly)
{
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportPosition position = drawer.startAt(sheet);
    drawer.setStyle(position, 1);
    drawer.State().Indentations().Left = 120;
    // Saves 16 points and an indentation of 120 at the bottom of the stack; the last restore has
    // to bring both back.
    drawer.saveState();
    drawer.setStyle(position, 9);
    drawer.State().Indentations().Left = 300;
    EXPECT_EQ(drawer.SavedStateCount(), 1);

    drawer.saveState();
    drawer.setStyle(position, 0);
    // Takes the upper entry off the stack and puts its style back in force: style 0 gives way to
    // the 8 points of style 9 that were saved. The indentation stays at 300.
    drawer.restoreDrawingState();
    EXPECT_EQ(drawer.State().Style().TextStyle().Font.pointSize(), 8);
    EXPECT_EQ(drawer.State().Indentations().Left, 300);

    drawer.restoreState();
    EXPECT_EQ(drawer.State().Style().TextStyle().Font.pointSize(), 16);
    EXPECT_EQ(drawer.State().Indentations().Left, 120);
    EXPECT_EQ(drawer.SavedStateCount(), 0);

    drawer.saveState();
    drawer.setStyle(position, 9);
    // Removes the entry without applying it, so style 9 with its 8 points stays in force. The
    // stack is empty again, which the loop below depends on.
    drawer.dropState();
    EXPECT_EQ(drawer.State().Style().TextStyle().Font.pointSize(), 8);
    for (auto misuse : {&TVaskReportDrawer::restoreState, &TVaskReportDrawer::restoreDrawingState,
             &TVaskReportDrawer::dropState})
        EXPECT_THROW((drawer.*misuse)(), EVaskListException);
}

TEST(ReportDrawer, TableCellStackIsCheckedAtItsTop)
{
    TestDrawer drawer;
    EXPECT_EQ(drawer.getCurTableCell(), nullptr);
    TestCell outer(1, 1);
    TestCell inner(1, 1);
    // Any cell is accepted here; whether it is a table cell is checked only when the top is asked
    // for. With an empty stack that question gives null and not an error.
    drawer.addTableCell(outer);
    drawer.addTableCell(inner);
    try {
        drawer.getCurTableCell();
        FAIL() << "a plain cell was taken for a table cell";
    } catch (const EVaskReportException& e) {
        EXPECT_EQ(e.Message(),
            "TVaskReportDrawer.getCurTableCell: Item in stack is not a TVaskReportTableCell for some "
            "reason.");
    }
    try {
        drawer.removeTableCell(outer);
        FAIL() << "a cell below the top was removed";
    } catch (const EVaskReportException& e) {
        EXPECT_EQ(e.Message(),
            "TVaskReportDrawer.removeTableCell: Trying to remove a table cell that is not at the top of the "
            "stack.");
    }
    // Succeeds only if the refused removal above left the stack as it was. Cells must come off in
    // the reverse order of their adding, each named by the caller.
    drawer.removeTableCell(inner);
    drawer.removeTableCell(outer);
    EXPECT_THROW(drawer.removeTableCell(outer), ERangeError);
}

TEST(ReportDrawer, WatermarksGoToTheCurrentPageAndEveryNewOne)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    QImage mark(20, 10, QImage::Format_RGB32);
    // A QImage made from a size alone has undefined pixels until it is filled.
    mark.fill(Qt::gray);
    TVaskReportDocumentObjectList document;
    document.Add(Routine([](TVaskReportPosition& position) { DrawOnPage(position, 0, 0); }));
    // The current page is (0, 0), which gets the mark at once and keeps it. Page (0, 1) is made
    // while the mark is set and is current when the empty list arrives, which clears it; page (0,
    // 2) is made after that and gets none.
    AddSetWatermark(document, {mark});
    document.Add(Routine([](TVaskReportPosition& position) { DrawOnPage(position, 0, 1); }));
    AddSetWatermark(document, {});
    document.Add(Routine([](TVaskReportPosition& position) { DrawOnPage(position, 0, 2); }));
    drawer.DrawDocument(document, sheet);
    ASSERT_TRUE(errors.Messages.isEmpty());
    EXPECT_EQ(drawer.getPage(0, 0)->Watermarks().Count(), 1);
    EXPECT_EQ(drawer.getPage(0, 1)->Watermarks().Count(), 0) << "emptied by the second command";
    EXPECT_EQ(drawer.getPage(0, 2)->Watermarks().Count(), 0);
    EXPECT_EQ(drawer.Watermarks().Count(), 0);
}
