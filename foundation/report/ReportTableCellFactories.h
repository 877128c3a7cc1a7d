#pragma once

#include "foundation/report/ReportPositioners.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTypes.h"

#include <QString>

#include <memory>

class TVaskReportCommandObject;
class TVaskReportTableObject;

// Table-former cells around new text cells, with span updating off. The
// style is a sheet style index for the cell; with -1 the command (which may
// be none) is used instead. The parameter orders differ between the three,
// as the report builders call them.

std::unique_ptr<TVaskReportTableFormerCell> CreateTextTableCell(const QString& text, int style, int colSpan,
    int rowSpan, bool allowSplitAcross, bool allowSplitDown,
    std::unique_ptr<TVaskReportCommandObject> command, TVaskReportTableCellOptions options);
std::unique_ptr<TVaskReportTableFormerCell> CreateParagraphTableCell(const QString& text, int widthValue,
    int style, TVaskReportNNSMeasurementType widthType, int colSpan, int rowSpan, bool allowSplitAcross,
    bool allowSplitDown, std::unique_ptr<TVaskReportCommandObject> command,
    TVaskReportTableCellOptions options);
// Note the order: command and options come before the spans and split flags.
std::unique_ptr<TVaskReportTableFormerCell> CreateShrinkingParagraphTableCell(const QString& text,
    int widthValue, int style, TVaskReportNNSMeasurementType widthType,
    std::unique_ptr<TVaskReportCommandObject> command, TVaskReportTableCellOptions options, int colSpan,
    int rowSpan, bool allowSplitAcross, bool allowSplitDown);

// A heading (paragraph, bar style, bar; see AddHeading) in the table's
// repeated header.
void AddHeadingToHeader(TVaskReportTableObject& table, const QString& text, int barStyle,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers);
