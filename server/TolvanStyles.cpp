/*
 * Builds the style sheets of the patient and centre reports on top of the one from TReportStyle.
 * Each CreateStyles first makes the parent's styles, then adds room for its own, and only then
 * sets them by number. The number passed to AddStyles, the sum in getStyleCount and the style
 * accessors in the header must agree.
 */
#include "server/TolvanStyles.h"

#include "record/GraphPens.h"

namespace {

// The ground of a missing answer.
constexpr int32_t MissingColour = 0x02FFBB88;

// Sets font, spacings, indentations and sizes but no pen or brush; callers add those.
void SetCellStyle(TReportStyle& sheet, int sType, TFontStyles font, TVaskReportAlignment alignment,
    const QColor& colour, TVaskReportSpacingAmounts spacings)
{
    sheet.setFont(sType, QStringLiteral("Arial"), 10, font, 1, alignment, colour);
    sheet.setSpacings(sType, spacings, {});
    sheet.setIndentations(sType, 0, 0, {});
    sheet.setSizes(sType, 100, cmtTbl, 100, cmtTbl);
}

void SetClearGround(TReportStyle& sheet, int sType)
{
    // With Qt::NoPen no line is drawn, whatever the colour and width say.
    sheet.setPen(sType, Qt::white, 1, Qt::NoPen);
    sheet.setTableCellOptions(
        sType, TVaskReportTableCellOptions(tcoFillColW) | tcoPaintCellSpacings | tcoClearBrush);
}

// The roomier table text and headings and the thin black border.
void SetTableStyles(TReportStyle& sheet)
{
    // Only the spacings change here; the parent's fonts stay, so this must run after the parent's
    // CreateStyles.
    for (int sType : {TolvanStyles::TableText, TolvanStyles::TableHeading})
        sheet.setSpacings(sType, {.left = 20, .right = 20, .above = 15, .below = 15}, {});
    sheet.setPen(TolvanStyles::TableBorder, Qt::black, 1, Qt::SolidLine);
    sheet.setSizes(TolvanStyles::TableBorder, 2, cmtMM10, 2, cmtMM10);
}

void SetBoxStyles(TReportStyle& sheet, int missingBox, int missingValue, int box)
{
    SetCellStyle(
        sheet, missingBox, {}, craCenter, Qt::black, {.left = 20, .right = 20, .above = 9, .below = 14});
    SetCellStyle(
        sheet, missingValue, {}, craLeft, Qt::black, {.left = 20, .right = 20, .above = 9, .below = 14});
    for (int sType : {missingBox, missingValue}) {
        SetClearGround(sheet, sType);
        sheet.setBrush(sType, QImage(), bgrToQColor(MissingColour), Qt::SolidPattern);
    }

    SetCellStyle(sheet, box, {}, craCenter, Qt::black, {.left = 20, .right = 20, .above = 15, .below = 15});
    // Unlike the two missing styles, this one gets a visible outline and no fill.
    sheet.setPen(box, Qt::black, 1, Qt::SolidLine);
    sheet.setBrush(box, QImage(), QColor(), Qt::NoBrush);
}

} // namespace

int TTolvanPatientStyle::getStyleCount() const
{
    return TReportStyle::getStyleCount() + 3;
}

void TTolvanPatientStyle::CreateStyles(int pixperinch)
{
    TReportStyle::CreateStyles(pixperinch);
    // With a parent count of 30, say, the new styles are 30, 31 and 32.
    AddStyles(3);
    SetTableStyles(*this);
    SetBoxStyles(*this, MissingBoxStyle(), MissingValueStyle(), BoxStyle());
}

int TTolvanUserStyle::getStyleCount() const
{
    return TReportStyle::getStyleCount() + 4;
}

void TTolvanUserStyle::CreateStyles(int pixperinch)
{
    TReportStyle::CreateStyles(pixperinch);
    AddStyles(4);
    SetTableStyles(*this);
    // The ground colour of missing answers serves here as the text colour.
    SetCellStyle(*this, NoteStyle(), fsItalic, craLeft, bgrToQColor(MissingColour),
        {.left = 40, .right = 20, .above = 9, .below = 14});
    SetClearGround(*this, NoteStyle());
    SetBoxStyles(*this, MissingBoxStyle(), MissingValueStyle(), BoxStyle());
}
