#include "server/TolvanStyles.h"

#include "record/GraphPens.h"

namespace {

// The ground of a missing answer.
constexpr int32_t MissingColour = 0x02FFBB88;

void SetCellStyle(TTolvanUserStyle& sheet, int sType, TFontStyles font, TVaskReportAlignment alignment,
    const QColor& colour, TVaskReportSpacingAmounts spacings)
{
    sheet.setFont(sType, QStringLiteral("Arial"), 10, font, 1, alignment, colour);
    sheet.setSpacings(sType, spacings, {});
    sheet.setIndentations(sType, 0, 0, {});
    sheet.setSizes(sType, 100, cmtTbl, 100, cmtTbl);
}

void SetClearGround(TTolvanUserStyle& sheet, int sType)
{
    sheet.setPen(sType, Qt::white, 1, Qt::NoPen);
    sheet.setTableCellOptions(
        sType, TVaskReportTableCellOptions(tcoFillColW) | tcoPaintCellSpacings | tcoClearBrush);
}

} // namespace

int TTolvanUserStyle::getStyleCount() const
{
    return TReportStyle::getStyleCount() + 4;
}

void TTolvanUserStyle::CreateStyles(int pixperinch)
{
    TReportStyle::CreateStyles(pixperinch);
    AddStyles(4);
    for (int sType : {TableText, TableHeading})
        setSpacings(sType, {.left = 20, .right = 20, .above = 15, .below = 15}, {});
    setPen(TableBorder, Qt::black, 1, Qt::SolidLine);
    setSizes(TableBorder, 2, cmtMM10, 2, cmtMM10);

    const QColor missing = bgrToQColor(MissingColour);
    SetCellStyle(
        *this, NoteStyle(), fsItalic, craLeft, missing, {.left = 40, .right = 20, .above = 9, .below = 14});
    SetClearGround(*this, NoteStyle());

    SetCellStyle(*this, MissingBoxStyle(), {}, craCenter, Qt::black,
        {.left = 20, .right = 20, .above = 9, .below = 14});
    SetCellStyle(*this, MissingValueStyle(), {}, craLeft, Qt::black,
        {.left = 20, .right = 20, .above = 9, .below = 14});
    for (int sType : {MissingBoxStyle(), MissingValueStyle()}) {
        SetClearGround(*this, sType);
        setBrush(sType, QImage(), missing, Qt::SolidPattern);
    }

    SetCellStyle(
        *this, BoxStyle(), {}, craCenter, Qt::black, {.left = 20, .right = 20, .above = 15, .below = 15});
    setPen(BoxStyle(), Qt::black, 1, Qt::SolidLine);
    setBrush(BoxStyle(), QImage(), QColor(), Qt::NoBrush);
}
