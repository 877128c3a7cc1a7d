#pragma once

#include "foundation/report/ReportCellFamilies.h"

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

// The leaf cells that put ink on a page: a line of text, a picture, a
// bitmap, a rectangle and an empty spacer. Paragraphs are in
// ReportParagraphCell.h.

// One line of text, never wrapped. Its logical fields are expanded before
// every measurement.
class TVaskReportSingleLineTextCell : public TVaskReportSizeToStaticContentCell
{
public:
    TVaskReportSingleLineTextCell(const QString& text, bool allowSplitAcross, bool allowSplitDown)
        : TVaskReportSizeToStaticContentCell(allowSplitAcross, allowSplitDown)
        , FText(text)
    { }

    const QString& Text() const { return FText; }
    void setText(const QString& text) { FText = text; }

    // Forgets the measured size and expands the logical fields.
    void prepareLayout(TVaskReportDrawer& drawer) override;
    // An empty text is 0 wide and as high as the font; otherwise the text's
    // extent in the current font, measured once per preparation.
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // Draws, then forgets the expanded text.
    void Draw(TVaskReportPosition& position, int width, int height) override;
    // Writes the text shifted by the piece's offset inside the cell.
    void DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height) override;

private:
    QSize measured(TVaskReportPosition& position);

    QString FText;
    QString FReplacedText;
    QSize FSize{-1, -1};
};

// A picture drawn at its own size. The picture is not owned: it must
// outlive the cell.
class TVaskReportMetafileCell : public TVaskReportSizeToStaticContentCell
{
public:
    TVaskReportMetafileCell(const QPicture& metafile, bool allowSplitAcross, bool allowSplitDown)
        : TVaskReportSizeToStaticContentCell(allowSplitAcross, allowSplitDown)
        , FMetafile(&metafile)
    { }

    const QPicture& Metafile() const { return *FMetafile; }
    // The picture's declared width and height.
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // Draws the whole picture, shifted by the piece's offset inside the cell.
    void DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height) override;

private:
    const QPicture* FMetafile;
};

// A bitmap scaled from the resolution it was prepared for to the page's,
// when the drawer asks for scaling. QImage shares its pixels, so the cell
// keeps the builder's bitmap without copying it.
class TVaskReportBitmapCell : public TVaskReportSizeToStaticContentCell
{
public:
    TVaskReportBitmapCell(const QImage& bitmap, bool allowSplitAcross, bool allowSplitDown)
        : TVaskReportSizeToStaticContentCell(allowSplitAcross, allowSplitDown)
        , FBitmap(bitmap)
    { }

    const QImage& Bitmap() const { return FBitmap; }
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // Copies the bitmap's part under the piece into the piece's box.
    void DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height) override;

private:
    QImage FBitmap;
};

// A box (rules and bars) drawn with the current pen and brush; each page
// piece is a closed box.
class TVaskReportRectangleCell : public TVaskReportNoNaturalSizeSplitCell
{
public:
    using TVaskReportNoNaturalSizeSplitCell::TVaskReportNoNaturalSizeSplitCell;

    void DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height) override;
};

// An empty spacer: it takes room and draws nothing.
class TVaskReportDoNothingCell : public TVaskReportNoNaturalSizeCell
{
public:
    using TVaskReportNoNaturalSizeCell::TVaskReportNoNaturalSizeCell;

    void Draw(TVaskReportPosition& position, int width, int height) override;
};
