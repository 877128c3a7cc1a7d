/*
 * Builds documents with keep-together sections and checks what may go into a section, when it
 * moves to another page as a whole, when it is cut, and how often its commands run. What is added
 * between StartKeepTogether and EndKeepTogether becomes a member of one section object, which the
 * document counts as a single entry. The fixture draws the document and keeps the rectangle calls,
 * whose page and place show the outcome. Pages are 1000 pixels wide and 2000 high, and the box
 * sizes are chosen to end just before or beyond these edges.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportKeepTogether.h"

#include <gtest/gtest.h>

namespace {

// Style 0 has no spacings; style 1 adds a used left indentation of 1.2 cm.
class PlainSheet : public TVaskReportStyle
{
public:
    int getStyleCount() const override { return 2; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(2);
        // The 120 is in hundredths of a centimetre; at 254 pixels per inch, which is 100 per
        // centimetre, it comes to 120 pixels.
        setIndentations(1, 120, 0, ciuLeft);
    }
};

// A document object that the document must take for a table.
class FakeTable : public TestObject
{
public:
    FakeTable()
        : TestObject([](TVaskReportPosition&) {})
    { }
    // The document goes by this answer and not by the class: the object is no real table, yet a
    // section refuses it as one.
    bool isTableObject() const override { return true; }
};

// A command that counts how often it runs.
class CountingCommand : public TVaskReportCommandObject
{
public:
    explicit CountingCommand(int& runs)
        : FRuns(runs)
    { }
    void executeCommand(TVaskReportPosition&, TVaskReportCommandInterpreter&) override { ++FRuns; }

private:
    // Refers to a counter of the test, which may be gone before the document is; the reference is
    // used only when the command runs, so the document must not be drawn after the counter has
    // ended.
    int& FRuns;
};

// Boxes may be cut both ways by default, so in the section tests it is the section, and not its
// members, that forbids a cut.
std::unique_ptr<TVaskReportDisplayObject> Box(int width, int height,
    TVaskReportPositionFromCellType type = crpBelow, bool splitAcross = true, bool splitDown = true)
{
    return CreateDisplayObject(std::make_unique<TestCell>(width, height, splitAcross, splitDown), type, {});
}

std::vector<DrawCall> Rectangles(const std::vector<DrawCall>& log)
{
    std::vector<DrawCall> result;
    for (const DrawCall& call : log)
        if (call.kind == "Rectangle")
            result.push_back(call);
    return result;
}

struct ReportDocument : ReportDocumentTest<PlainSheet>
{
    std::vector<DrawCall> draw() { return Rectangles(drawLog()); }
};

} // namespace

TEST_F(ReportDocument, BuildingErrorsChangeNothing)
{
    document.Add(Box(10, 10));
    EXPECT_EQ(MessageOf<EKeepTogetherError>([&] { document.EndKeepTogether(); }),
        "EndKeepTogether encountered without corresponding StartKeepTogether.");

    document.StartKeepTogether(false, false);
    EXPECT_EQ(MessageOf<EKeepTogetherError>([&] { document.StartKeepTogether(true, true); }),
        "Cannot nest KeepTogether sections.");
    EXPECT_EQ(MessageOf<EKeepTogetherError>([&] { document.Add(CreateSetStyle(0)); }),
        "First object in a Keep Together section must be a display object.");
    document.Add(Box(20, 20));
    // Add looks at the object itself, so a section made by hand is refused just like a nested
    // StartKeepTogether.
    EXPECT_EQ(MessageOf<EKeepTogetherError>(
                  [&] { document.Add(std::make_unique<TVaskReportKeepTogetherObject>(false, false)); }),
        "Nested Keep Together sections are not allowed.");
    EXPECT_EQ(MessageOf<EKeepTogetherError>([&] { document.Add(std::make_unique<FakeTable>()); }),
        "Tables are not allowed within Keep Together sections.");
    document.Add(CreateSetStyle(0)); // accepted after a display object
    document.EndKeepTogether();

    // The first box and the section make two. The section in turn holds the 20 by 20 box and the
    // accepted style command, so none of the refused objects got in.
    ASSERT_EQ(document.Count(), 2);
    auto* section = dynamic_cast<TVaskReportKeepTogetherObject*>(document.getByIndex(1));
    ASSERT_NE(section, nullptr);
    // The refused nested start passed true for both flags; the open section has kept its own false
    // values.
    EXPECT_FALSE(section->AllowSplitAcross());
    EXPECT_FALSE(section->AllowSplitDown());
    EXPECT_EQ(section->KeepTogethers().Count(), 2);
    EXPECT_FALSE(document.KeepingTogether());

    // Clearing empties the lists but leaves an open section open.
    document.Header().Add(Box(1, 1));
    document.Footer().Add(Box(1, 1));
    document.StartKeepTogether(true, true);
    document.Clear();
    EXPECT_EQ(document.Count() + document.Header().Count() + document.Footer().Count(), 0);
    EXPECT_TRUE(document.KeepingTogether());
}

TEST_F(ReportDocument, SectionCrossingTheBottomMovesOnePageDown)
{
    for (const bool allowDown : {false, true}) {
        // Both passes share the fixture's document, so the objects of the first must go before the
        // second builds its own.
        document.Clear();
        document.Add(Box(10, 1900));
        // The section would end at 1900 + 60 + 60 = 2020. If it may not be cut down, both boxes
        // move to the page below and the last box follows at 120. If it may, only the second box
        // is cut: it starts at 1960, 40 of its rows fit, and the other 20 go to the next page.
        document.StartKeepTogether(false, allowDown);
        document.Add(Box(100, 60));
        document.Add(Box(100, 60));
        document.EndKeepTogether();
        document.Add(Box(30, 30));
        const std::vector<DrawCall> moved = {Rect(0, 0, 0, 0, 10, 1900), Rect(0, 1, 0, 0, 100, 60),
            Rect(0, 1, 0, 60, 100, 60), Rect(0, 1, 0, 120, 30, 30)};
        const std::vector<DrawCall> cut = {Rect(0, 0, 0, 0, 10, 1900), Rect(0, 0, 0, 1900, 100, 60),
            Rect(0, 0, 0, 1960, 100, 40), Rect(0, 1, 0, 0, 100, 20), Rect(0, 1, 0, 20, 30, 30)};
        EXPECT_EQ(draw(), allowDown ? cut : moved) << allowDown;
    }
}

TEST_F(ReportDocument, SectionCrossingBothEdgesMovesRightAndDown)
{
    document.Add(Box(10, 1950));
    document.Add(Box(900, 10));
    document.StartKeepTogether(false, false);
    // The first member alone would fit, ending at 950 across and 1980 down. The second ends at 950
    // + 80 = 1030 and 1950 + 80 = 2030, past both edges, and takes the whole section with it to
    // page (1, 1).
    document.Add(Box(50, 30, crpRight));
    document.Add(Box(80, 80, crpRight));
    document.EndKeepTogether();
    const std::vector<DrawCall> expected = {Rect(0, 0, 0, 0, 10, 1950), Rect(0, 0, 0, 1950, 900, 10),
        Rect(1, 1, 0, 0, 50, 30), Rect(1, 1, 50, 0, 80, 80)};
    EXPECT_EQ(draw(), expected);
}

TEST_F(ReportDocument, SectionsOfOneMemberOrAtAnEdgeAreCutNotMoved)
{
    // One member: never moved, however it crosses.
    document.Add(Box(10, 1900));
    document.StartKeepTogether(false, false);
    // The box crosses the bottom at 1900 + 300 = 2200; 100 rows stay and 200 go on, although the
    // section itself forbids the cut.
    document.Add(Box(100, 300));
    document.EndKeepTogether();
    EXPECT_EQ(draw(),
        (std::vector<DrawCall>{
            Rect(0, 0, 0, 0, 10, 1900), Rect(0, 0, 0, 1900, 100, 100), Rect(0, 1, 0, 0, 100, 200)}));

    // Starting at the top of a page: a section taller than a page is cut.
    document.Clear();
    document.StartKeepTogether(false, false);
    document.Add(Box(10, 1500));
    // Together the members are 2500 high, so no page could hold them and moving the section would
    // gain nothing; the second is cut after 500 rows.
    document.Add(Box(10, 1000));
    document.EndKeepTogether();
    EXPECT_EQ(draw(),
        (std::vector<DrawCall>{
            Rect(0, 0, 0, 0, 10, 1500), Rect(0, 0, 0, 1500, 10, 500), Rect(0, 1, 0, 0, 10, 500)}));
}

TEST_F(ReportDocument, SectionCommandsRunWhenMeasuredAndWhenDrawn)
{
    int runs = 0;
    document.Add(CreateSetStyle(1)); // an indentation of 120 pixels
    document.StartKeepTogether(false, false);
    document.Add(Box(10, 10));
    // One run belongs to the measuring of the section and one to its drawing, hence a count of 2.
    // The spacing command beside it takes part in both: the box after it is placed at 120 + 100 =
    // 220, while the box before it stays at 120.
    document.Add(std::make_unique<CountingCommand>(runs));
    document.Add(CreateSetSpacings({.left = 100}, spfApplyPageLeft));
    document.Add(Box(20, 20));
    document.EndKeepTogether();
    document.Add(Box(30, 30));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 120, 0, 10, 10), // the indentation, once
        Rect(0, 0, 220, 10, 20, 20), // measured after the spacing command
        Rect(0, 0, 220, 30, 30, 30), // the command ran again while drawn; the indentation stays applied
    };
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(drawer.SavedStateCount(), 0);
}

TEST_F(ReportDocument, EmptySectionLaysOutAsNothing)
{
    document.StartKeepTogether(false, false);
    document.EndKeepTogether();
    document.Add(Box(30, 30));
    // The empty section is still an entry of the document, but the box after it starts at the top
    // left as if it were not there.
    EXPECT_EQ(document.Count(), 2);
    EXPECT_EQ(draw(), (std::vector<DrawCall>{Rect(0, 0, 0, 0, 30, 30)}));
}

TEST_F(ReportDocument, SectionStartingWithACommandIsRefusedWhenLaidOut)
{
    auto section = std::make_unique<TVaskReportKeepTogetherObject>(false, false);
    // AddMember takes a command as the first member, which Add refuses while a section is open.
    // The rule is therefore checked again in the layout, where the drawer reports the failure as a
    // message and lets no exception out.
    section->AddMember(CreateSetStyle(0));
    section->AddMember(Box(10, 10));
    document.Add(std::move(section));
    drawer.DrawDocument(document, sheet);
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(
        errors.Messages[0].contains("\"First object in Keep Together section must be a display object\""))
        << errors.Messages[0].toStdString();
    // The failed layout must not leave states behind that it saved before the error.
    EXPECT_EQ(drawer.SavedStateCount(), 0);
}
