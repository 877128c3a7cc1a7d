/*
 * Draws paragraphs, single-line texts, pictures, bitmaps, rectangles and headings and compares the
 * log with places worked out by hand. The test drawer gives each character a fixed width of 10
 * pixels and each line a height of 20, so wrapping and alignment can be checked by counting
 * characters. DrawParagraph sets up a sheet and a document for one paragraph and returns its text
 * calls, in the form that Text builds for the expected side. Sizes are measured on cells directly;
 * for that, prepareLayout has to come before the first question about width or height.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

namespace {

// One style without spacings, with the alignment and line spacing asked for.
class AlignedSheet : public TVaskReportStyle
{
public:
    // Alignment and line spacing reach the paragraph through the font settings of style 0, so a
    // document must select that style before its text.
    explicit AlignedSheet(TVaskReportAlignment alignment, int lineSpacing = 1)
        : FAlignment(alignment)
        , FLineSpacing(lineSpacing)
    { }
    int getStyleCount() const override { return 1; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(1);
        setFont(0, QStringLiteral("Arial"), 10, {}, FLineSpacing, FAlignment, Qt::black);
    }

private:
    TVaskReportAlignment FAlignment;
    int FLineSpacing;
};

// Width and height are 0 here; TextCalls rebuilds the logged calls through this function too, so
// the two sides compare equal.
DrawCall Text(int pageX, int pageY, int x, int y, const QString& text)
{
    return {QStringLiteral("TextOut"), pageX, pageY, x, y, 0, 0, text};
}

// The text calls of the log, without the unused width and height.
std::vector<DrawCall> TextCalls(const std::vector<DrawCall>& log)
{
    std::vector<DrawCall> texts;
    for (const DrawCall& call : log)
        if (call.kind == QLatin1String("TextOut"))
            texts.push_back(Text(call.pageX, call.pageY, call.x, call.y, call.text));
    return texts;
}

// Draws one paragraph of the width at the top-left of a page.
std::vector<DrawCall> DrawParagraph(
    TestDrawer& drawer, const QString& text, int width, TVaskReportAlignment alignment, int lineSpacing = 1)
{
    // Set up before the drawing so that errors of the layout are collected; a failed layout would
    // otherwise show only as missing text.
    RecordedLayoutErrors errors;
    AlignedSheet sheet(alignment, lineSpacing);
    TVaskReportDocument document;
    // Commands act in the order of the document: placed after the paragraph, this one would not
    // affect it.
    AddSetStyle(document, 0);
    AddParagraph(document, text, width, cmtPxls, crpBelow, {}, true, true);
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join(QLatin1Char('\n')).toStdString();
    // The drawer comes from the caller, who can thus choose the paper size beforehand.
    return TextCalls(drawer.Log);
}

} // namespace

TEST(ReportParagraph, LinesAreWrappedAlignedAndBroken)
{
    struct Case
    {
        const char* name;
        // Words are found between runs of spaces and set with a single space, however many were
        // typed. A line takes another word as long as it fits: over 50 pixels, the remainder \"f\"
        // and \"gh\" use 10 + 10 + 20 = 40, and \"ij\" would bring that to 70.
        QString text;
        int width;
        // Justified lines share their free room among the gaps, except for the last line, which
        // stays left. Over 105 pixels, four words of 10 leave 65 for three gaps of 21.67; the
        // words stand at 0, 31.67, 63.33 and 95 and are drawn at 0, 31, 63 and 95. The fraction is
        // dropped at drawing and carried on in the sum, so the last word ends exactly at 105.
        TVaskReportAlignment alignment;
        // Centring rounds where justifying cuts off: \"abc\" in 101 pixels leaves 71, and half of
        // that, 35.5, goes to the even 36.
        std::vector<DrawCall> expected;
    };
    // Characters are 10 pixels wide, spaces too, lines 20 high.
    const Case cases[] = {
        {"justified line of 10/20/30 over 100: gaps of 20", QStringLiteral("a bb ccc dddddd"), 100,
            craJustify,
            {Text(0, 0, 0, 0, "a"), Text(0, 0, 30, 0, "bb"), Text(0, 0, 70, 0, "ccc"),
                Text(0, 0, 0, 20, "dddddd")}},
        {"gaps of 65/3 carry their fractions", QStringLiteral("a b c d eeeeeeeeee"), 105, craJustify,
            {Text(0, 0, 0, 0, "a"), Text(0, 0, 31, 0, "b"), Text(0, 0, 63, 0, "c"), Text(0, 0, 95, 0, "d"),
                Text(0, 0, 0, 20, "eeeeeeeeee")}},
        {"justified paragraph of one line stays left", QStringLiteral("a bb"), 100, craJustify,
            {Text(0, 0, 0, 0, "a bb")}},
        {"two pieces: the second is right-aligned", QStringLiteral("ab cd efghij"), 70, craJustify,
            {Text(0, 0, 0, 0, "ab"), Text(0, 0, 50, 0, "cd"), Text(0, 0, 0, 20, "efghij")}},
        {"the remainder of a broken word starts the next justified line",
            QStringLiteral("abcdefghij kl mn op"), 70, craJustify,
            {Text(0, 0, 0, 0, "abcdefg"), Text(0, 0, 0, 20, "hij"), Text(0, 0, 50, 20, "kl"),
                Text(0, 0, 0, 40, "mn op")}},
        {"runs of spaces make no empty words", QStringLiteral("  a   bb  "), 100, craLeft,
            {Text(0, 0, 0, 0, "a bb")}},
        {"right", QStringLiteral("ab"), 100, craRight, {Text(0, 0, 80, 0, "ab")}},
        {"centred, halves to even", QStringLiteral("abc"), 101, craCenter, {Text(0, 0, 36, 0, "abc")}},
        {"centred", QStringLiteral("abcde"), 100, craCenter, {Text(0, 0, 25, 0, "abcde")}},
        {"a long word breaks after the last character that fits", QStringLiteral("abcdefghij"), 35, craLeft,
            {Text(0, 0, 0, 0, "abc"), Text(0, 0, 0, 20, "def"), Text(0, 0, 0, 40, "ghi"),
                Text(0, 0, 0, 60, "j")}},
        {"a line narrower than a character takes two", QStringLiteral("abcde"), 5, craLeft,
            {Text(0, 0, 0, 0, "ab"), Text(0, 0, 0, 20, "cd"), Text(0, 0, 0, 40, "e")}},
        {"words after a broken word", QStringLiteral("abcdef gh ij"), 50, craLeft,
            {Text(0, 0, 0, 0, "abcde"), Text(0, 0, 0, 20, "f gh"), Text(0, 0, 0, 40, "ij")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drawer of its own for each case keeps the calls of earlier cases out of the log.
        TestDrawer drawer;
        EXPECT_EQ(DrawParagraph(drawer, c.text, c.width, c.alignment), c.expected);
    }
}

TEST(ReportParagraph, HeightFollowsLinesSpacingAndPageBreaks)
{
    TestDrawer drawer;
    AlignedSheet sheet(craLeft);
    TVaskReportPosition position = drawer.startAt(sheet);
    const auto heightOf = [&](const QString& text, int width) {
        auto cell = CreateParagraphCell(text, width, cmtPxls, true, true);
        cell->prepareLayout(drawer);
        return cell->getHeight(position);
    };
    // \"ab cd\" is exactly 50 wide and still fits, so \"ef\" makes the second line: 2 x 20 = 40.
    EXPECT_EQ(heightOf(QStringLiteral("ab cd ef"), 50), 40);
    EXPECT_EQ(heightOf(QStringLiteral("    "), 50), 0) << "only spaces: no words, no lines";
    EXPECT_EQ(heightOf(QString(), 50), 20) << "an empty paragraph is as high as the font";
    EXPECT_EQ(position.X, 0);
    EXPECT_EQ(position.Y, 0) << "measuring leaves the position where it was";

    // Double line spacing.
    TestDrawer spaced;
    // Each word fills the width of 20, and the spacing of 2 puts the second line at 2 x 20 = 40.
    EXPECT_EQ(DrawParagraph(spaced, QStringLiteral("ab cd"), 20, craLeft, 2),
        (std::vector<DrawCall>{Text(0, 0, 0, 0, "ab"), Text(0, 0, 0, 40, "cd")}));

    // On paper 50 high the third line moves to the next page down; the rest of
    // the first page counts in the height.
    TestDrawer paper(1000, 50);
    EXPECT_EQ(DrawParagraph(paper, QStringLiteral("ab cd ef"), 20, craLeft),
        (std::vector<DrawCall>{Text(0, 0, 0, 0, "ab"), Text(0, 0, 0, 20, "cd"), Text(0, 1, 0, 0, "ef")}));
    // The sheet used inside DrawParagraph ended with that call, so measuring on this drawer needs
    // another.
    AlignedSheet paperSheet(craLeft);
    TVaskReportPosition top = paper.startAt(paperSheet);
    auto cell = CreateParagraphCell(QStringLiteral("ab cd ef"), 20, cmtPxls, true, true);
    cell->prepareLayout(paper);
    // Two lines fill 40 of the 50 pixels. The 10 left over are too few for a third line but still
    // count, which gives 70 and not 60.
    EXPECT_EQ(cell->getHeight(top), 20 + 20 + 10 + 20);
}

TEST(ReportParagraph, PieceWiderThanThePageGoesOnToThePageOnTheRight)
{
    // A 120-wide paragraph placed at x 50 of 100-wide paper: its one piece is
    // written on page 0, then again on page 1 shifted left by the 50 written.
    TestDrawer drawer(100, 1000);
    RecordedLayoutErrors errors;
    AlignedSheet sheet(craLeft);
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    AddRectangle(document, 50, 20, crpBelow, {}, true, true, cmtPxls, cmtPxls);
    AddParagraph(document, QStringLiteral("abcdefghijkl"), 120, cmtPxls, crpRight, {}, true, true);
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    // Both calls carry the whole text and leave the cutting to the edge of the paper. On page 1 it
    // runs from -50 to 70, so its visible part begins where page 0 ended.
    EXPECT_EQ(TextCalls(drawer.Log),
        (std::vector<DrawCall>{Text(0, 0, 50, 0, "abcdefghijkl"), Text(1, 0, -50, 0, "abcdefghijkl")}));
}

TEST(ReportParagraph, ShrinkingParagraphIsAsWideAsItsWordsOnOneLine)
{
    TestDrawer drawer;
    // Differs from the 10 of a character, so that the width shows how a space is counted: 40 + 5 +
    // 30 = 75.
    drawer.SpaceWidth = 5;
    AlignedSheet sheet(craLeft);
    TVaskReportPosition position = drawer.startAt(sheet);
    // With 200 allowed, the cell shrinks to the 75 its words need. With 60 allowed, they do not
    // fit on one line and the cell takes the full 60.
    for (auto [width, expected] : {std::pair{200, 75}, {60, 60}}) {
        auto cell = CreateShrinkingParagraphCell(QStringLiteral("abcd abc"), width, cmtPxls, true, true);
        cell->prepareLayout(drawer);
        EXPECT_EQ(cell->getWidth(position), expected) << width;
    }
    // Spaces alone make no words, so there is nothing to give the cell a width.
    auto empty = CreateShrinkingParagraphCell(QStringLiteral("  "), 200, cmtPxls, true, true);
    empty->prepareLayout(drawer);
    EXPECT_EQ(empty->getWidth(position), 0);
}

TEST(ReportLeafCells, TextPictureBitmapAndRectangleDrawWhereTheyArePlaced)
{
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    // Resolution and scaling switch are set before drawing, because the bitmap's size depends on
    // them: 254 / 127 = 2 turns 50 by 20 into 100 by 40. The picture names its own resolution,
    // equal to that of the drawer, and keeps its 70 by 30.
    ReferenceDevice prepared(127, 127, 100, 100);
    drawer.setPixPerInch(prepared);
    drawer.setScaleToPixPerInch(true);
    AlignedSheet sheet(craLeft);
    TVaskReportPicture picture(TestDpi, TestDpi, 70, 30);
    const QImage bitmap(50, 20, QImage::Format_RGB32);
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    // Page fields belong to the printer's header and footer pass; a body text
    // keeps them as written.
    document.Add(CreateSingleLineTextCell(QStringLiteral("Page {$PG} of {$PGC}"), true, true),
        CreatePositioner(crpBelow, {}));
    AddMetafile(document, picture, crpBelow, {}, true, true);
    document.Add(CreateBitmapCell(bitmap, true, true), CreatePositioner(crpRight, {}));
    // 10 percent of the page width of 1000 gives 100 pixels. Being below the bitmap, the rectangle
    // takes over its x of 70 and starts at 20 + 40 = 60.
    AddRectangle(document, 10, 50, crpBelow, {}, true, true, cmtPcnt, cmtPxls);
    // Leaves no entry in the log but takes up its 40 pixels: the rectangle before it ends at 110,
    // and the one after it starts at 150.
    document.Add(CreateDoNothingCell(40, 40, cmtPxls, cmtPxls), CreatePositioner(crpBelow, {}));
    AddRectangle(document, 5, 5, crpBelow, {}, true, true, cmtPxls, cmtPxls);
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    // The bitmap prepared at 127 pixels per inch is twice as large at 254.
    const std::vector<DrawCall> expected = {
        {QStringLiteral("TextOut"), 0, 0, 0, 0, 200, 20, QStringLiteral("Page {$PG} of {$PGC}")},
        {QStringLiteral("Graphic"), 0, 0, 0, 20, 70, 30, QString()},
        {QStringLiteral("BitmapSection"), 0, 0, 70, 20, 100, 40, QString()},
        {QStringLiteral("Rectangle"), 0, 0, 70, 60, 100, 50, QString()},
        {QStringLiteral("Rectangle"), 0, 0, 70, 150, 5, 5, QString()},
    };
    EXPECT_EQ(drawer.Log, expected);
}

TEST(ReportLeafCells, HeadingIsAParagraphTheBarStyleAndABarOfTheStyleSize)
{
    TVaskReportDocument document;
    // The heading adds three separate objects. The style command stands between title and bar, so
    // style 22 is in force for the bar but not yet for the title.
    AddHeading(document, QStringLiteral("Results"), 22, crpRight, crpPageDown);
    ASSERT_EQ(document.Count(), 3);
    auto* title = dynamic_cast<TVaskReportDisplayObject*>(document.getByIndex(0));
    // The cast gives null for another class; the test has to stop here, since the next line uses
    // the pointer.
    ASSERT_NE(title, nullptr);
    auto* paragraph = dynamic_cast<TVaskReportParagraphCell*>(&title->Cell());
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->Paragraph(), QStringLiteral("Results"));
    EXPECT_EQ(paragraph->WidthType(), cmtRmg);
    EXPECT_EQ(paragraph->WidthValue(), 100);
    EXPECT_NE(dynamic_cast<TVaskReportCellPositionerRight*>(&title->Positioner()), nullptr);
    // This is the page-down modifier passed above. It goes to the title alone; the bar has none
    // and simply follows below, on whatever page the title landed.
    EXPECT_EQ(title->Positioner().Modifiers().Count(), 1);
    auto* style = dynamic_cast<TVaskReportSetStyle*>(document.getByIndex(1));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->sType(), 22);
    auto* bar = dynamic_cast<TVaskReportDisplayObject*>(document.getByIndex(2));
    ASSERT_NE(bar, nullptr);
    auto* rectangle = dynamic_cast<TVaskReportRectangleCell*>(&bar->Cell());
    ASSERT_NE(rectangle, nullptr);
    // The bar has no height of its own but takes it from the style in force, which ties it to the
    // command before it.
    EXPECT_EQ(rectangle->HeightType(), cmtStyle);
    EXPECT_NE(dynamic_cast<TVaskReportCellPositionerDown*>(&bar->Positioner()), nullptr);
    EXPECT_EQ(bar->Positioner().Modifiers().Count(), 0);

    // Drawn with the default sheet at 254 dpi: style 22's size is 3
    // hundredths of a centimetre, 3 pixels; the bar spans the page.
    RecordedLayoutErrors errors;
    TestDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocument drawn;
    // Seven characters make the title 70 wide and 20 high, so the bar starts at y 20.
    AddHeading(drawn, QStringLiteral("Results"), 22, crpBelow, {});
    drawer.DrawDocument(drawn, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    const std::vector<DrawCall> expected = {
        {QStringLiteral("TextOut"), 0, 0, 0, 0, 70, 20, QStringLiteral("Results")},
        {QStringLiteral("Rectangle"), 0, 0, 0, 20, 1000, 3, QString()},
    };
    EXPECT_EQ(drawer.Log, expected);
}
