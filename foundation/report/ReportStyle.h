#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportTypes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

// Records of a report style. Lengths are whole hundredths of a centimetre.
// They are values: copying one makes an independent copy.

// Font, its colour, line spacing multiplier and text alignment. The font's
// point size is resolved against the device it is drawn on.
class TVaskReportTextStyle : public TObject
{
public:
    TVaskReportTextStyle();

    void Copy(const TVaskReportTextStyle& instyle) { *this = instyle; }

    QFont Font;
    QColor FontColour;
    int LineSpacing = 1;
    TVaskReportAlignment Alignment = craLeft;
};

// Amounts of a spacings record in the order of its fields.
struct TVaskReportSpacingAmounts
{
    int left = 0;
    int right = 0;
    int above = 0;
    int below = 0;
};

// Space kept around each cell, and whether it is kept at page edges.
class TVaskReportSpacings : public TObject
{
public:
    TVaskReportSpacings() = default;
    TVaskReportSpacings(TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags);

    void Copy(const TVaskReportSpacings& inspacings) { *this = inspacings; }

    int Left = 0;
    int Right = 0;
    int Above = 0;
    int Below = 0;
    bool ApplyPageLeft = false;
    bool ApplyPageTop = false;
    bool StrictPageRight = false;
    bool StrictPageDown = false;
};

// Offsets applied once by the positioners when a style's indentation differs
// from the one in force.
class TVaskReportIndentations : public TObject
{
public:
    void Copy(const TVaskReportIndentations& indents) { *this = indents; }
    void Reset() { *this = TVaskReportIndentations(); }

    int Left = 0;
    int Top = 0;
    bool UseLeft = false;
    bool UseTop = false;
};

// What a cell of measurement type cmtStyle takes.
class TVaskReportSizes : public TObject
{
public:
    void Copy(const TVaskReportSizes& insizes) { *this = insizes; }

    int Width = 0;
    int Height = 0;
    TVaskReportNNSMeasurementType WidthType = cmtPxls;
    TVaskReportNNSMeasurementType HeightType = cmtPxls;
};

// The brush and pen of the original canvas: a clear brush or pen is
// Qt::NoBrush or Qt::NoPen, a brush with a bitmap is a texture, a colour of
// "none" is an invalid QColor, and 1-pixel pens are cosmetic so that they
// stay one device pixel wide whatever the scale they are drawn at.
QBrush MakeReportBrush(const QImage& bitmap, const QColor& colour, Qt::BrushStyle brushStyle);
QPen MakeReportPen(const QColor& colour, int width, Qt::PenStyle penStyle);

// One complete set of drawing attributes.
class TVaskReportDrawerStyle : public TObject
{
public:
    TVaskReportDrawerStyle();

    void Copy(const TVaskReportDrawerStyle& instyle) { *this = instyle; }

    TVaskReportTextStyle& TextStyle() { return FTextStyle; }
    const TVaskReportTextStyle& TextStyle() const { return FTextStyle; }
    QBrush& Brush() { return FBrush; }
    const QBrush& Brush() const { return FBrush; }
    QPen& Pen() { return FPen; }
    const QPen& Pen() const { return FPen; }
    TVaskReportSpacings& Spacings() { return FSpacings; }
    const TVaskReportSpacings& Spacings() const { return FSpacings; }
    TVaskReportIndentations& Indentations() { return FIndentations; }
    const TVaskReportIndentations& Indentations() const { return FIndentations; }
    TVaskReportSizes& Sizes() { return FSizes; }
    const TVaskReportSizes& Sizes() const { return FSizes; }
    TVaskReportTableCellOptions& TableCellOptions() { return FTableCellOptions; }
    TVaskReportTableCellOptions TableCellOptions() const { return FTableCellOptions; }

private:
    TVaskReportTextStyle FTextStyle;
    QBrush FBrush;
    QPen FPen;
    TVaskReportSpacings FSpacings;
    TVaskReportIndentations FIndentations;
    TVaskReportSizes FSizes;
    TVaskReportTableCellOptions FTableCellOptions;
};

// The styles of a sheet; style number n is item n.
class TVaskReportDrawerStyleList : public TVerySimpleListOf<TVaskReportDrawerStyle>
{ };

// A style sheet: a numbered list of drawer styles. Descendants define their
// styles in CreateStyles, which the drawer calls at the start of every
// layout with its reference device's vertical pixels per inch.
class TVaskReportStyle : public TObject
{
public:
    TVaskReportStyle();
    ~TVaskReportStyle() override;

    // The number of styles the class defines; each descendant adds its own.
    virtual int getStyleCount() const { return 0; }
    // Rebuilds the styles for the resolution; the base only empties the sheet.
    virtual void CreateStyles(int pixperinch);

    TVaskReportDrawerStyleList& Styles() { return FStyles; }
    const TVaskReportDrawerStyleList& Styles() const { return FStyles; }
    TVaskReportDrawerStyle& getStyle(int sType) const { return *FStyles.getByIndex(sType); }

    // Routines by which descendants fill their styles (and report builders
    // adjust single ones).
    void AddStyles(int count);
    void setFont(int sType, const QString& fontName, int size, TFontStyles fontStyle, int lineSpacing,
        TVaskReportAlignment alignment, const QColor& colour);
    void setPen(int sType, const QColor& colour, int width, Qt::PenStyle penStyle);
    void setBrush(int sType, const QImage& bitmap, const QColor& colour, Qt::BrushStyle brushStyle);
    void setSpacings(int sType, TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags);
    void setIndentations(int sType, int left, int top, TVaskReportIndentationUses uses);
    void setSizes(int sType, int width, TVaskReportNNSMeasurementType widthType, int height,
        TVaskReportNNSMeasurementType heightType);
    void setTableCellOptions(int sType, TVaskReportTableCellOptions options);

private:
    TVaskReportDrawerStyleList FStyles;
};
