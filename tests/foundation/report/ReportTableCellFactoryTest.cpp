/*
 * Checks the factories that build a cell and wrap it, with its spans, style, command and options,
 * for use in a table, and the function that puts a heading into a table's header. The wrapped cell
 * is known just by its base type, so the tests cast it to the type they expect before reading its
 * own values. Arguments that sit side by side mostly get different values, so that a swapped pair
 * would be noticed.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableObject.h"

#include <gtest/gtest.h>

TEST(ReportTableCellFactories, WrapNewTextCellsWithTheirSpansStyleAndCommand)
{
    const TVaskReportTableCellOptions options = tcoFillColW | tcoPaintCell;
    // Splitting is allowed across but not down, and the spans are 2 and 3, so each of these pairs
    // shows an exchange. No command is passed, as the cell has style 4.
    auto text = CreateTextTableCell(QStringLiteral("PEF"), 4, 2, 3, true, false, nullptr, options);
    auto* single = dynamic_cast<TVaskReportSingleLineTextCell*>(text->Cell.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Text(), QStringLiteral("PEF"));
    EXPECT_TRUE(single->isSplitAcrossAllowed());
    EXPECT_FALSE(single->isSplitDownAllowed());
    EXPECT_EQ(text->Style, 4);
    EXPECT_EQ(text->ColSpan, 2);
    EXPECT_EQ(text->RowSpan, 3);
    EXPECT_FALSE(text->ColSpanUpdate);
    EXPECT_FALSE(text->RowSpanUpdate);
    EXPECT_EQ(text->Options, options);

    // Without a style the given command is the cell's.
    auto command = CreateSetStyle(9);
    // The address is kept before the pointer is moved into the factory, to show later that the
    // cell holds this very command and not a new one.
    const TVaskReportCommandObject* given = command.get();
    auto paragraph = CreateParagraphTableCell(
        QStringLiteral("Worse at work"), 80, -1, cmtTbl, 1, 2, false, true, std::move(command), {});
    auto* wrapped = dynamic_cast<TVaskReportParagraphCell*>(paragraph->Cell.get());
    ASSERT_NE(wrapped, nullptr);
    // The plain factory must not hand out the shrinking variant.
    EXPECT_EQ(dynamic_cast<TVaskReportShrinkingParagraphCell*>(wrapped), nullptr);
    EXPECT_EQ(wrapped->Paragraph(), QStringLiteral("Worse at work"));
    EXPECT_EQ(wrapped->WidthValue(), 80);
    EXPECT_EQ(wrapped->WidthType(), cmtTbl);
    EXPECT_FALSE(wrapped->isSplitAcrossAllowed());
    EXPECT_TRUE(wrapped->isSplitDownAllowed());
    // -1 stands for no style, and the command given above takes its place.
    EXPECT_EQ(paragraph->Style, -1);
    EXPECT_EQ(paragraph->Command.get(), given);
    EXPECT_EQ(paragraph->ColSpan, 1);
    EXPECT_EQ(paragraph->RowSpan, 2);

    // The shrinking variant takes command and options before spans and splits.
    auto shrinking = CreateShrinkingParagraphTableCell(
        QStringLiteral("n = 42"), 100, 3, cmtTblPageRmg, nullptr, tcoClearBrush, 3, 1, false, true);
    // Both calls pass integers for style and spans, so the compiler would not catch every wrong
    // order. Style 3, column span 3 and row span 1 are checked one by one for that reason.
    auto* shrink = dynamic_cast<TVaskReportShrinkingParagraphCell*>(shrinking->Cell.get());
    ASSERT_NE(shrink, nullptr);
    EXPECT_EQ(shrink->WidthType(), cmtTblPageRmg);
    EXPECT_EQ(shrinking->Style, 3);
    EXPECT_EQ(shrinking->Options, TVaskReportTableCellOptions(tcoClearBrush));
    EXPECT_EQ(shrinking->ColSpan, 3);
    EXPECT_EQ(shrinking->RowSpan, 1);
    EXPECT_FALSE(shrink->isSplitAcrossAllowed());
    EXPECT_TRUE(shrink->isSplitDownAllowed());
}

TEST(ReportTableCellFactories, HeadingGoesIntoTheTableHeader)
{
    TVaskReportDocument document;
    TVaskReportTableFormerCells cells;
    cells.push_back(CreateTextTableCell(QStringLiteral("a"), -1, 1, 1, true, true, nullptr, {}));
    // The cells are moved into a 1 x 1 table that belongs to the document, and the reference stays
    // usable while the document lives.
    TVaskReportTableObject& table =
        AddTableFromCells("T", document, crpBelow, {}, 1, 1, 0, 0, {}, {}, true, true, std::move(cells));
    AddHeadingToHeader(table, QStringLiteral("Readings"), 22, crpRight, crpLeftOfPage);
    // The heading adds three items in a fixed order: the title, a command that sets style 22, and
    // a bar. The title therefore stands before the change of style and the bar after it.
    ASSERT_EQ(table.Header().Count(), 3);
    auto* title = dynamic_cast<TVaskReportDisplayObject*>(&table.Header().getByIndex(0)->groupedobject());
    ASSERT_NE(title, nullptr);
    auto* paragraph = dynamic_cast<TVaskReportParagraphCell*>(&title->Cell());
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->Paragraph(), QStringLiteral("Readings"));
    EXPECT_EQ(paragraph->WidthType(), cmtRmg);
    EXPECT_NE(dynamic_cast<TVaskReportCellPositionerRight*>(&title->Positioner()), nullptr);
    // The single modifier comes from crpLeftOfPage; crpRight became the positioner checked above.
    EXPECT_EQ(title->Positioner().Modifiers().Count(), 1);
    auto* style = dynamic_cast<TVaskReportSetStyle*>(&table.Header().getByIndex(1)->groupedobject());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->sType(), 22);
    auto* bar = dynamic_cast<TVaskReportDisplayObject*>(&table.Header().getByIndex(2)->groupedobject());
    ASSERT_NE(bar, nullptr);
    auto* rectangle = dynamic_cast<TVaskReportRectangleCell*>(&bar->Cell());
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->WidthType(), cmtRmg);
    // The bar's height is given by cmtStyle, so the set-style command has to come before it in the
    // header.
    EXPECT_EQ(rectangle->HeightType(), cmtStyle);
    EXPECT_NE(dynamic_cast<TVaskReportCellPositionerDown*>(&bar->Positioner()), nullptr);
}
