/*
 * Wraps freshly made text cells as table-former cells and puts headings into a table's repeated
 * header. The three table-cell creators differ in the text cell they build and in their parameter
 * order; all pass through FormerCell, which brings the arguments into one order. The results are
 * then handed to a table former, while AddHeadingToHeader writes straight to a finished table
 * object.
 */
#include "foundation/report/ReportTableCellFactories.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportTableObject.h"

namespace {

std::unique_ptr<TVaskReportTableFormerCell> FormerCell(std::unique_ptr<TVaskReportCell> cell, int style,
    int colSpan, int rowSpan, std::unique_ptr<TVaskReportCommandObject> command,
    TVaskReportTableCellOptions options)
{
    // Both update flags are off, so the spans stay as given when rows or columns are later added
    // to the former. With a style other than -1 the command passed in is dropped.
    return CreateTableFormerCell(std::move(cell), style, colSpan, rowSpan, std::move(command), options,
        /*colSpanUpdate=*/false, /*rowSpanUpdate=*/false);
}

} // namespace

std::unique_ptr<TVaskReportTableFormerCell> CreateTextTableCell(const QString& text, int style, int colSpan,
    int rowSpan, bool allowSplitAcross, bool allowSplitDown,
    std::unique_ptr<TVaskReportCommandObject> command, TVaskReportTableCellOptions options)
{
    return FormerCell(CreateSingleLineTextCell(text, allowSplitAcross, allowSplitDown), style, colSpan,
        rowSpan, std::move(command), options);
}

std::unique_ptr<TVaskReportTableFormerCell> CreateParagraphTableCell(const QString& text, int widthValue,
    int style, TVaskReportNNSMeasurementType widthType, int colSpan, int rowSpan, bool allowSplitAcross,
    bool allowSplitDown, std::unique_ptr<TVaskReportCommandObject> command,
    TVaskReportTableCellOptions options)
{
    return FormerCell(CreateParagraphCell(text, widthValue, widthType, allowSplitAcross, allowSplitDown),
        style, colSpan, rowSpan, std::move(command), options);
}

std::unique_ptr<TVaskReportTableFormerCell> CreateShrinkingParagraphTableCell(const QString& text,
    int widthValue, int style, TVaskReportNNSMeasurementType widthType,
    std::unique_ptr<TVaskReportCommandObject> command, TVaskReportTableCellOptions options, int colSpan,
    int rowSpan, bool allowSplitAcross, bool allowSplitDown)
{
    return FormerCell(
        CreateShrinkingParagraphCell(text, widthValue, widthType, allowSplitAcross, allowSplitDown), style,
        colSpan, rowSpan, std::move(command), options);
}

void AddHeadingToHeader(TVaskReportTableObject& table, const QString& text, int barStyle,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers)
{
    // The caller's position type and modifiers place the paragraph; the bar always goes below it.
    // The style command stands between the two so that it takes effect for the bar, not for the
    // text.
    table.AddToHeader(CreateParagraphCell(text, 100, cmtRmg, true, true), positionType, modifiers);
    table.AddToHeader(CreateSetStyle(barStyle));
    table.AddToHeader(CreateRectangleCell(100, 0, true, true, cmtRmg, cmtStyle), crpBelow, {});
}
