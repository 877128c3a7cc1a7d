#include "foundation/report/ReportCellFactories.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocumentObject.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {

constexpr char ButtonTagProperty[] = "Tag";
// The height of a push button designed at 96 pixels per inch.
constexpr int ButtonHeight = 25;

} // namespace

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

std::unique_ptr<TVaskReportMetafileCell> CreateMetafileCell(const QPicture& metafile, bool allowSplitAcross,
    bool allowSplitDown, std::optional<TMouseEvents> mouseEvents)
{
    auto cell = std::make_unique<TVaskReportMetafileCell>(metafile, allowSplitAcross, allowSplitDown);
    cell->setMouseEvents(std::move(mouseEvents));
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
    return std::make_unique<TVaskReportRectangleCell>(
        width, height, widthType, heightType, allowSplitAcross, allowSplitDown);
}

std::unique_ptr<TVaskReportDoNothingCell> CreateDoNothingCell(
    int width, int height, TVaskReportNNSMeasurementType widthType, TVaskReportNNSMeasurementType heightType)
{
    return std::make_unique<TVaskReportDoNothingCell>(width, height, widthType, heightType);
}

std::unique_ptr<TVaskReportWinControlScreenCell> CreateButtonCell(
    const QString& caption, const QPaintDevice& canvas, int tag, TVaskReportButtonClick onClick)
{
    auto owned = std::make_unique<QPushButton>(caption);
    QPushButton* button = owned.get();
    button->setProperty(ButtonTagProperty, tag);
    const QFontMetrics metrics(button->font(), &canvas);
    button->resize(metrics.horizontalAdvance(caption + QStringLiteral("MM")), ButtonHeight);
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, button,
            [button, handler = std::move(onClick)] { handler(*button); });
    return std::make_unique<TVaskReportWinControlScreenCell>(owned.release());
}

int ButtonTag(const QWidget& control)
{
    return control.property(ButtonTagProperty).toInt();
}

int ButtonTag(const QPushButton& sender)
{
    return ButtonTag(static_cast<const QWidget&>(sender));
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
    bool allowSplitAcross, bool allowSplitDown, std::optional<TMouseEvents> mouseEvents)
{
    document.Add(CreateMetafileCell(metafile, allowSplitAcross, allowSplitDown, std::move(mouseEvents)),
        CreatePositioner(positionType, modifiers));
}

void AddRectangle(TVaskReportDocumentObjectList& document, int width, int height,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    bool allowSplitAcross, bool allowSplitDown, TVaskReportNNSMeasurementType widthType,
    TVaskReportNNSMeasurementType heightType)
{
    document.Add(CreateRectangleCell(width, height, allowSplitAcross, allowSplitDown, widthType, heightType),
        CreatePositioner(positionType, modifiers));
}

void AddHeading(TVaskReportDocumentObjectList& document, const QString& text, int barStyle,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers)
{
    AddParagraph(document, text, 100, cmtRmg, positionType, modifiers, true, true);
    AddSetStyle(document, barStyle);
    AddRectangle(document, 100, 0, crpBelow, {}, true, true, cmtRmg, cmtStyle);
}
