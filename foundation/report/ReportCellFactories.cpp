/*
 * Builds leaf cells and, in the Add routines, puts them into a document with the positioner that
 * says where they go. Each Create routine returns a cell that the caller owns until it is moved
 * on, and each Add routine hands cell and positioner over in one call. Nothing is measured or
 * drawn at this stage. The heading routine also adds a style command between two cells, so there
 * the order of entries matters.
 */
#include "foundation/report/ReportCellFactories.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocumentObject.h"

std::unique_ptr<TVaskReportSingleLineTextCell> CreateSingleLineTextCell(
    const QString& text, bool allowSplitAcross, bool allowSplitDown)
{
    return std::make_unique<TVaskReportSingleLineTextCell>(text, allowSplitAcross, allowSplitDown);
}

std::unique_ptr<TVaskReportParagraphCell> CreateParagraphCell(const QString& text, int widthValue,
    TVaskReportNNSMeasurementType widthType, bool allowSplitAcross, bool allowSplitDown)
{
    return std::make_unique<TVaskReportParagraphCell>(
        text, widthValue, widthType, allowSplitAcross, allowSplitDown);
}

std::unique_ptr<TVaskReportShrinkingParagraphCell> CreateShrinkingParagraphCell(const QString& text,
    int widthValue, TVaskReportNNSMeasurementType widthType, bool allowSplitAcross, bool allowSplitDown)
{
    return std::make_unique<TVaskReportShrinkingParagraphCell>(
        text, widthValue, widthType, allowSplitAcross, allowSplitDown);
}

// The mouse is optional and stays outside the cell's ownership: the cell keeps only a guarded
// pointer, which turns null when the mouse is destroyed.
std::unique_ptr<TVaskReportMetafileCell> CreateMetafileCell(
    const QPicture& metafile, bool allowSplitAcross, bool allowSplitDown, TVaskReportCellMouse* mouse)
{
    auto cell = std::make_unique<TVaskReportMetafileCell>(metafile, allowSplitAcross, allowSplitDown);
    // The constructor takes no mouse, so it is set before the cell is handed out. Passing null
    // simply leaves the cell without one.
    cell->setMouse(mouse);
    return cell;
}

std::unique_ptr<TVaskReportBitmapCell> CreateBitmapCell(
    const QImage& bitmap, bool allowSplitAcross, bool allowSplitDown)
{
    return std::make_unique<TVaskReportBitmapCell>(bitmap, allowSplitAcross, allowSplitDown);
}

std::unique_ptr<TVaskReportRectangleCell> CreateRectangleCell(int width, int height, bool allowSplitAcross,
    bool allowSplitDown, TVaskReportNNSMeasurementType widthType, TVaskReportNNSMeasurementType heightType)
{
    // The constructor wants the measurement types before the split permissions, the reverse of
    // this routine's own parameter order.
    return std::make_unique<TVaskReportRectangleCell>(
        width, height, widthType, heightType, allowSplitAcross, allowSplitDown);
}

// Takes no split permissions, unlike the other cell makers here.
std::unique_ptr<TVaskReportDoNothingCell> CreateDoNothingCell(
    int width, int height, TVaskReportNNSMeasurementType widthType, TVaskReportNNSMeasurementType heightType)
{
    return std::make_unique<TVaskReportDoNothingCell>(width, height, widthType, heightType);
}

void AddParagraph(TVaskReportDocumentObjectList& document, const QString& text, int widthValue,
    TVaskReportNNSMeasurementType widthType, TVaskReportPositionFromCellType positionType,
    TVaskReportChangePositionTypes modifiers, bool allowSplitAcross, bool allowSplitDown)
{
    document.Add(CreateParagraphCell(text, widthValue, widthType, allowSplitAcross, allowSplitDown),
        CreatePositioner(positionType, modifiers));
}

void AddMetafile(TVaskReportDocumentObjectList& document, const QPicture& metafile,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportCellMouse* mouse)
{
    document.Add(CreateMetafileCell(metafile, allowSplitAcross, allowSplitDown, mouse),
        CreatePositioner(positionType, modifiers));
}

void AddRectangle(TVaskReportDocumentObjectList& document, int width, int height,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportNNSMeasurementType widthType,
    TVaskReportNNSMeasurementType heightType)
{
    // The same swap of types and permissions applies between this routine's parameters and the
    // maker's, so keep the arguments in the maker's order.
    document.Add(CreateRectangleCell(width, height, allowSplitAcross, allowSplitDown, widthType, heightType),
        CreatePositioner(positionType, modifiers));
}

// Adds three entries: for barStyle 7 these are the paragraph, a command that sets style 7, and the
// bar. The caller's position type and modifiers place only the paragraph.
void AddHeading(TVaskReportDocumentObjectList& document, const QString& text, int barStyle,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers)
{
    AddParagraph(document, text, 100, cmtRmg, positionType, modifiers, true, true);
    // Must stand between the two cells. Earlier, the text would be laid out in the bar's style;
    // later, the bar would take its height from whatever style was in force before.
    AddSetStyle(document, barStyle);
    // The height value is 0 because cmtStyle takes the height from the current style, which the
    // entry above has just set. The bar goes below the paragraph with no modifiers, whatever the
    // caller asked for the text.
    AddRectangle(document, 100, 0, crpBelow, {}, true, true, cmtRmg, cmtStyle);
}
