/*
 * Fills the default sheet from a constant table in which each row describes one style.
 * CreateStyles lets the base empty the sheet, appends one blank entry per row, and then passes
 * each row through the inherited setters for font, pen, brush, spacings, indentation and sizes;
 * table cell options keep their default. The place of a row decides its style number, so inserting
 * or moving a row renumbers the styles after it.
 */
#include "foundation/report/ReportStyleDefault.h"

namespace {

// Keeps the rows to plain values; the switch in CreateStyles turns each kind into a real brush.
enum BrushKind { Clear, SolidBlack, SolidGrey };

struct DefaultStyleRow
{
    int points;
    TFontStyles fontStyle;
    TVaskReportAlignment alignment;
    int leftIndentation;
    // Separate from the amount because 0 is a valid indentation: row 1 has 0 with true and so sets
    // an indentation of 0, while row 0 has 0 with false and sets none.
    bool useLeftIndentation;
    // Amounts that a row leaves out are 0, so {.above = 50} keeps space above the cell only.
    TVaskReportSpacingAmounts spacings;
    bool applyPageTop;
    bool greyPen;
    BrushKind brush;
    // Used for both the width and the height of the style.
    int size;
};

// Defined ahead of the table because its rows copy these values during initialisation, which runs
// in order of definition.
const TFontStyles Regular;
const TFontStyles Bold = fsBold;
const TFontStyles Italic = fsItalic;

// clang-format off
const DefaultStyleRow DefaultStyles[] = {
    //pt  style    alignment   indent used   left right above below  page-top grey brush    size
    {10, Regular, craJustify, 0,   false, {.left = 20, .above = 20},             false, false, Clear,      10},
    {16, Bold,    craLeft,    0,   true,  {.above = 50},                         false, false, Clear,      20},
    {14, Bold,    craLeft,    120, true,  {.above = 40},                         false, false, Clear,      17},
    {13, Bold,    craLeft,    220, true,  {.above = 35},                         false, false, Clear,      15},
    {12, Bold,    craLeft,    300, true,  {.above = 30},                         false, false, Clear,      13},
    {11, Bold,    craLeft,    360, true,  {.above = 25},                         false, false, Clear,      12},
    {10, Bold,    craLeft,    410, true,  {.above = 22},                         false, false, Clear,      11},
    {10, Bold,    craLeft,    0,   false, {.above = 20},                         false, false, Clear,      10},
    {10, Italic,  craLeft,    0,   false, {.above = 20},                         false, false, Clear,      10},
    {8,  Regular, craLeft,    0,   false, {.above = 20},                         false, false, Clear,      10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 30},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 40},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 35},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 30},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 25},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 10, .below = 22},            false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.left = 20, .above = 20},             false, false, Clear,      10},
    {10, Regular, craLeft,    0,   false, {.left = 20, .right = 20, .above = 1, .below = 1}, false, false, Clear, 10},
    {12, Bold,    craLeft,    0,   false, {.left = 20, .right = 20, .above = 1, .below = 1}, false, false, Clear, 20},
    {11, Bold,    craLeft,    0,   false, {.left = 20, .right = 20, .above = 1, .below = 1}, false, false, Clear, 17},
    {10, Bold,    craLeft,    0,   false, {.left = 20, .right = 20, .above = 1, .below = 1}, false, true, SolidGrey, 15},
    {10, Regular, craLeft,    0,   false, {},                                    false, true,  SolidGrey,  10},
    {10, Regular, craLeft,    0,   false, {},                                    false, true,  SolidGrey,  3},
    {10, Regular, craLeft,    0,   false, {},                                    false, true,  SolidGrey,  1},
    {8,  Regular, craLeft,    0,   false, {.below = 20},                         false, false, Clear,      10},
    {8,  Regular, craLeft,    0,   false, {.above = 20},                         true,  false, Clear,      20},
    {10, Regular, craLeft,    0,   false, {.below = 20},                         false, false, SolidBlack, 10},
    {10, Regular, craLeft,    0,   false, {.above = 20},                         true,  false, SolidBlack, 20},
};
// clang-format on

} // namespace

int TVaskReportStyleDefault::getStyleCount() const
{
    return TVaskReportStyle::getStyleCount() + OwnStyleCount;
}

void TVaskReportStyleDefault::CreateStyles(int pixperinch)
{
    TVaskReportStyle::CreateStyles(pixperinch);
    // The base call has just emptied the sheet, so this is 0 and row 5 becomes style 5. Reading it
    // from the list keeps the numbering right if the base comes to add styles of its own.
    const int first = Styles().Count();
    AddStyles(OwnStyleCount);
    // The loop below indexes the table up to OwnStyleCount, so a missing row would be read past
    // the end and an extra one would never become a style.
    static_assert(std::size(DefaultStyles) == OwnStyleCount);
    const QColor grey(150, 150, 150);
    for (int i = 0; i < OwnStyleCount; ++i) {
        const DefaultStyleRow& row = DefaultStyles[i];
        const int sType = first + i;
        setFont(sType, QStringLiteral("Arial"), row.points, row.fontStyle, 1, row.alignment, Qt::black);
        setPen(sType, row.greyPen ? grey : QColor(Qt::black), 1, Qt::SolidLine);
        // A new entry starts with a solid white brush, so Clear has to be set as well, or the
        // style would paint white.
        switch (row.brush) {
        case Clear:
            setBrush(sType, QImage(), QColor(), Qt::NoBrush);
            break;
        case SolidBlack:
            setBrush(sType, QImage(), Qt::black, Qt::SolidPattern);
            break;
        case SolidGrey:
            setBrush(sType, QImage(), grey, Qt::SolidPattern);
            break;
        }
        setSpacings(sType, row.spacings,
            row.applyPageTop ? TVaskReportSpacingFlags(spfApplyPageTop) : TVaskReportSpacingFlags());
        setIndentations(sType, row.leftIndentation, 0,
            row.useLeftIndentation ? TVaskReportIndentationUses(ciuLeft) : TVaskReportIndentationUses());
        setSizes(sType, row.size, cmtMM10, row.size, cmtMM10);
    }
}
