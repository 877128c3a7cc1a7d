#pragma once

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportLeafCells.h"
#include "foundation/report/ReportParagraphCell.h"
#include "foundation/report/ReportPositioners.h"

#include <QImage>
#include <QPicture>
#include <QString>

#include <memory>

class TVaskReportDocumentObjectList;

// The routines with which report builders make leaf cells and add them to
// documents. Every cell belongs to the document or table it is added to.

std::unique_ptr<TVaskReportSingleLineTextCell> CreateSingleLineTextCell(
    const QString& text, bool allowSplitAcross, bool allowSplitDown);
std::unique_ptr<TVaskReportParagraphCell> CreateParagraphCell(const QString& text, int widthValue,
    TVaskReportNNSMeasurementType widthType, bool allowSplitAcross, bool allowSplitDown);
std::unique_ptr<TVaskReportShrinkingParagraphCell> CreateShrinkingParagraphCell(const QString& text,
    int widthValue, TVaskReportNNSMeasurementType widthType, bool allowSplitAcross, bool allowSplitDown);
// The picture must outlive the cell. With a mouse the cell tells the mouse's
// signals on screen pages.
std::unique_ptr<TVaskReportMetafileCell> CreateMetafileCell(const QPicture& metafile, bool allowSplitAcross,
    bool allowSplitDown, TVaskReportCellMouse* mouse = nullptr);
std::unique_ptr<TVaskReportBitmapCell> CreateBitmapCell(
    const QImage& bitmap, bool allowSplitAcross, bool allowSplitDown);
std::unique_ptr<TVaskReportRectangleCell> CreateRectangleCell(int width, int height, bool allowSplitAcross,
    bool allowSplitDown, TVaskReportNNSMeasurementType widthType, TVaskReportNNSMeasurementType heightType);
std::unique_ptr<TVaskReportDoNothingCell> CreateDoNothingCell(
    int width, int height, TVaskReportNNSMeasurementType widthType, TVaskReportNNSMeasurementType heightType);

// Adds a cell with a positioner to a document object list.
void AddParagraph(TVaskReportDocumentObjectList& document, const QString& text, int widthValue,
    TVaskReportNNSMeasurementType widthType, TVaskReportPositionFromCellType positionType,
    TVaskReportChangePositionTypes modifiers, bool allowSplitAcross, bool allowSplitDown);
void AddMetafile(TVaskReportDocumentObjectList& document, const QPicture& metafile,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportCellMouse* mouse = nullptr);
void AddRectangle(TVaskReportDocumentObjectList& document, int width, int height,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportNNSMeasurementType widthType,
    TVaskReportNNSMeasurementType heightType);
// A heading: a paragraph across the remaining width, placed as asked; then
// the bar style, which stays in force after the heading; then a bar below
// across the remaining width, as high as the bar style's size.
void AddHeading(TVaskReportDocumentObjectList& document, const QString& text, int barStyle,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers);
