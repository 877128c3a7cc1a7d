/*
 * Turns plain values into Qt brushes and pens, and fills the numbered styles of a sheet one
 * attribute group at a time. CreateStyles empties the sheet, AddStyles appends entries with
 * default attributes, and the setters then write into the entry that getStyle finds by number, so
 * entries must be added before they are set. Each setter replaces its whole group, and setSizes is
 * the one that checks its arguments and may throw.
 */
#include "foundation/report/ReportStyle.h"

#include "foundation/report/ReportExceptions.h"

TVaskReportTextStyle::TVaskReportTextStyle()
    : FontColour(Qt::black)
{ }

TVaskReportSpacings::TVaskReportSpacings(TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags)
    : Left(amounts.left)
    , Right(amounts.right)
    , Above(amounts.above)
    , Below(amounts.below)
    , ApplyPageLeft(flags.testFlag(spfApplyPageLeft))
    , ApplyPageTop(flags.testFlag(spfApplyPageTop))
    , StrictPageRight(flags.testFlag(spfStrictPageRight))
    , StrictPageDown(flags.testFlag(spfStrictPageDown))
{ }

QBrush MakeReportBrush(const QImage& bitmap, const QColor& colour, Qt::BrushStyle brushStyle)
{
    QBrush brush;
    if (!bitmap.isNull())
        brush.setTextureImage(bitmap);
    brush.setColor(colour);
    // setTextureImage has already made this a texture brush; setting brushStyle on top would drop
    // the image, so the style counts only without a bitmap.
    if (bitmap.isNull())
        brush.setStyle(brushStyle);
    return brush;
}

QPen MakeReportPen(const QColor& colour, int width, Qt::PenStyle penStyle)
{
    QPen pen(colour);
    pen.setStyle(penStyle);
    // Widths of 1, 0 and below all end as a cosmetic pen of width 1, while a width of 3 stays 3
    // and scales with the painter.
    pen.setWidth(width < 1 ? 1 : width);
    pen.setCosmetic(width <= 1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

TVaskReportDrawerStyle::TVaskReportDrawerStyle()
    : FBrush(Qt::white, Qt::SolidPattern)
    , FPen(MakeReportPen(Qt::black, 1, Qt::SolidLine))
{ }

TVaskReportStyle::TVaskReportStyle() = default;
TVaskReportStyle::~TVaskReportStyle() = default;

void TVaskReportStyle::CreateStyles(int /*pixperinch*/)
{
    FStyles.Clear();
}

// New entries keep the solid white brush and black pen of their constructor until a setter changes
// them. A count of 0 or less adds nothing.
void TVaskReportStyle::AddStyles(int count)
{
    for (int i = 0; i < count; ++i)
        FStyles.Add(new TVaskReportDrawerStyle());
}

void TVaskReportStyle::setFont(int sType, const QString& fontName, int size, TFontStyles fontStyle,
    int lineSpacing, TVaskReportAlignment alignment, const QColor& colour)
{
    TVaskReportTextStyle& text = getStyle(sType).TextStyle();
    QFont font(fontName);
    font.setPointSize(size);
    font.setBold(fontStyle.testFlag(fsBold));
    font.setItalic(fontStyle.testFlag(fsItalic));
    font.setUnderline(fontStyle.testFlag(fsUnderline));
    font.setStrikeOut(fontStyle.testFlag(fsStrikeOut));
    text.Font = font;
    text.FontColour = colour;
    text.LineSpacing = lineSpacing;
    text.Alignment = alignment;
}

void TVaskReportStyle::setPen(int sType, const QColor& colour, int width, Qt::PenStyle penStyle)
{
    getStyle(sType).Pen() = MakeReportPen(colour, width, penStyle);
}

void TVaskReportStyle::setBrush(
    int sType, const QImage& bitmap, const QColor& colour, Qt::BrushStyle brushStyle)
{
    getStyle(sType).Brush() = MakeReportBrush(bitmap, colour, brushStyle);
}

void TVaskReportStyle::setSpacings(
    int sType, TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags)
{
    getStyle(sType).Spacings() = TVaskReportSpacings(amounts, flags);
}

void TVaskReportStyle::setIndentations(int sType, int left, int top, TVaskReportIndentationUses uses)
{
    TVaskReportIndentations& indents = getStyle(sType).Indentations();
    indents.Left = left;
    indents.Top = top;
    indents.UseLeft = uses.testFlag(ciuLeft);
    indents.UseTop = uses.testFlag(ciuTop);
}

void TVaskReportStyle::setSizes(int sType, int width, TVaskReportNNSMeasurementType widthType, int height,
    TVaskReportNNSMeasurementType heightType)
{
    TVaskReportSizes& sizes = getStyle(sType).Sizes();
    // cmtStyle tells a cell to take its size from its style, so a style's own size cannot use it.
    // The check comes before the first assignment, so a refused call leaves the old sizes in
    // place.
    if (widthType == cmtStyle || heightType == cmtStyle)
        throw EBadMeasurementType(QStringLiteral("Cannot set size types of cmtStyle for the Style's size"));
    sizes.Width = width;
    sizes.WidthType = widthType;
    sizes.Height = height;
    sizes.HeightType = heightType;
}

void TVaskReportStyle::setTableCellOptions(int sType, TVaskReportTableCellOptions options)
{
    getStyle(sType).TableCellOptions() = options;
}
