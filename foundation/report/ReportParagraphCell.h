#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportCellFamilies.h"
#include "foundation/report/ReportPosition.h"

#include <QSize>
#include <QString>

#include <vector>

// One laid-out piece of a paragraph: its text and width, with the absolute
// position it is written at.
class TVaskReportParagraphLinePosition : public TObject
{
public:
    TVaskReportParagraphLinePosition(const TVaskReportPosition& pos, const QString& line, int width)
        : fpos(pos)
        , fline(line)
        , fwidth(width)
    { }

    TVaskReportPosition& pos() { return fpos; }
    const QString& line() const { return fline; }
    int width() const { return fwidth; }

private:
    TVaskReportPosition fpos;
    QString fline;
    int fwidth;
};

// Owns its pieces.
class TVaskReportParagraphLinePositionList : public TVerySimpleListOf<TVaskReportParagraphLinePosition>
{ };

// A word-wrapped paragraph of a width given by a measurement type. Lines
// are aligned by the current style (left, right, centred, or justified except
// for the last line), move down onto the next page where a line no longer
// fits, and break words longer than a line. Logical fields are expanded
// before every measurement. The layout is made when the height is measured
// and drawn as laid out.
class TVaskReportParagraphCell : public TVaskReportSizeToStaticContentCell
{
public:
    TVaskReportParagraphCell(const QString& paragraph, int widthValue,
        TVaskReportNNSMeasurementType widthType, bool allowSplitAcross, bool allowSplitDown)
        : TVaskReportSizeToStaticContentCell(allowSplitAcross, allowSplitDown)
        , FParagraph(paragraph)
        , FWidthType(widthType)
        , FWidthValue(widthValue)
    { }

    const QString& Paragraph() const { return FParagraph; }
    void setParagraph(const QString& paragraph) { FParagraph = paragraph; }
    TVaskReportNNSMeasurementType WidthType() const { return FWidthType; }
    void setWidthType(TVaskReportNNSMeasurementType value) { FWidthType = value; }
    int WidthValue() const { return FWidthValue; }
    void setWidthValue(int value) { FWidthValue = value; }

    bool isWidthFixed(TVaskReportDrawer& drawer) override;
    bool isHeightFixed(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    // A paragraph's height follows from its width.
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    void prepareLayout(TVaskReportDrawer& drawer) override;
    int getWidth(TVaskReportPosition& position) override;
    // An empty paragraph is as high as the font; otherwise the laid-out
    // height. A width of 0 or less lays nothing out and leaves the height of
    // the previous layout.
    int getHeight(TVaskReportPosition& position) override;
    // Writes the pieces of the last layout where they were laid out (the
    // position and size given are not used), then forgets the layout.
    void Draw(TVaskReportPosition& position, int width, int height) override;

    // The pieces of the last layout.
    const TVaskReportParagraphLinePositionList& Lines() const { return FLines; }

protected:
    struct Word
    {
        QString text;
        int width;
    };

    // Splits the expanded paragraph into its words, measured in the current
    // font, once per preparation.
    const std::vector<Word>& words(TVaskReportPosition& position);
    int spaceWidth() const { return FTextSize.width(); }

private:
    // The end of a line: the last word, and how many of its characters the
    // line takes when it is broken.
    struct LineEnd
    {
        int lastWord;
        int endChar;
        bool broken;
    };

    void LayoutLines(TVaskReportPosition& position);
    LineEnd FitLine(TVaskReportPosition& position, int w, int i, int a);
    // The pieces of a line from word i, character a, to the line's end.
    QStringList linePieces(int i, int a, const LineEnd& end) const;
    void JustifyLine(TVaskReportPosition& position, int w, const QStringList& pieces);
    void AddLine(TVaskReportPosition& position, const QString& text);
    void DrawLine(TVaskReportParagraphLinePosition& piece, int lineHeight);

    QString FParagraph;
    QString FReplacedParagraph;
    std::vector<Word> FWords;
    bool FWordsSplit = false;
    TVaskReportNNSMeasurementType FWidthType;
    int FWidthValue;
    TVaskReportPosition FTempPos;
    TVaskReportParagraphLinePositionList FLines;
    QSize FTextSize;
    int FHeight = 0;
    int FLastWidth = 0;
};

// A paragraph no wider than its text on one line.
class TVaskReportShrinkingParagraphCell : public TVaskReportParagraphCell
{
public:
    using TVaskReportParagraphCell::TVaskReportParagraphCell;

    // The smaller of the paragraph's width and the width of its words on one
    // line, single spaces between them.
    int getWidth(TVaskReportPosition& position) override;
};
