/*
 * Works out a cell's size in pixels from its measurement type and finds its place on the pages.
 * placeCell ties the steps together: it applies the left and top spacing, measures the cell,
 * pushes it past the page edge if it may not be split, measures again where needed and returns the
 * corners of the whole area. Sizes given as cmtStyle are looked up in the drawer's current style.
 * Sums go through CheckedAdd, and positions are moved while measuring because spacing and size can
 * depend on where the cell stands.
 */
#include "foundation/report/ReportCell.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPosition.h"
#include "foundation/report/ReportTableMeasurement.h"

#include <algorithm>

namespace {

// Read afresh from the drawer's state on each call, so a change of style takes effect at once.
const TVaskReportSizes& StyleSizes(TVaskReportDrawer& drawer)
{
    return drawer.State().Style().Sizes();
}

// The type a cmtStyle size stands for; the style's own type may not be
// cmtStyle again.
TVaskReportNNSMeasurementType StyleType(TVaskReportNNSMeasurementType styleType)
{
    if (styleType == cmtStyle)
        throw EBadMeasurementType(QStringLiteral("Cannot set size types of cmtStyle for the Style's size"));
    return styleType;
}

// Table sizes have no meaning outside a table, so a position without a current table cell throws
// instead of returning null.
TVaskReportTableMeasurement& CurrentTable(TVaskReportPosition& position, const char* kind)
{
    TVaskReportTableMeasurement* table = position.getCurTableCell();
    if (table == nullptr)
        throw EBadMeasurementType(QStringLiteral("Table %1 types can only be used for cells within a table")
                                      .arg(QLatin1String(kind)));
    return *table;
}

bool IsTableType(TVaskReportNNSMeasurementType type)
{
    return type == cmtTbl || type == cmtTblPageRmg || type == cmtTblRmg;
}

const TVaskReportSpacings& CurrentSpacings(const TVaskReportPosition& position)
{
    return position.Report->State().Style().Spacings();
}

} // namespace

// cmtStyle is resolved to the style's own type and asked again; StyleType refuses a second
// cmtStyle, so the recursion is one level deep at most.
bool TVaskReportCell::isSpacingIndependentWidthType(
    TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type)
{
    if (type == cmtStyle)
        return isSpacingIndependentWidthType(drawer, StyleType(StyleSizes(drawer).WidthType));
    return type != cmtTbl;
}

bool TVaskReportCell::isSpacingIndependentHeightType(
    TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type)
{
    if (type == cmtStyle)
        return isSpacingIndependentHeightType(drawer, StyleType(StyleSizes(drawer).HeightType));
    return type != cmtTbl;
}

// Stricter than the spacing test: all three table types count as dependent, not cmtTbl alone.
bool TVaskReportCell::isTableIndependentWidthType(
    TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type)
{
    if (type == cmtStyle)
        return isTableIndependentWidthType(drawer, StyleType(StyleSizes(drawer).WidthType));
    return !IsTableType(type);
}

bool TVaskReportCell::isTableIndependentHeightType(
    TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type)
{
    if (type == cmtStyle)
        return isTableIndependentHeightType(drawer, StyleType(StyleSizes(drawer).HeightType));
    return !IsTableType(type);
}

void TVaskReportCell::prepareLayout(TVaskReportDrawer&)
{ }

void TVaskReportCell::Draw(TVaskReportPosition& position, int width, int height)
{
    // Place and size are stored before the cell is added to the page, which thus receives a cell
    // with its geometry set. DrawPart is then the callback for the pieces drawAcrossPages makes.
    FLeft = position.X;
    FTop = position.Y;
    FWidth = width;
    FHeight = height;
    if (position.Page != nullptr)
        position.Page->addCell(*this);
    position.drawAcrossPages(width, height,
        [this](TVaskReportPosition& piece, int gx, int gy, int w, int h) { DrawPart(piece, gx, gy, w, h); });
}

void TVaskReportCell::DrawPart(TVaskReportPosition&, int, int, int, int)
{ }

int TVaskReportCell::getWidthWithSpacing(TVaskReportPosition& position)
{
    // The position is stepped over the left spacing and the width so that the right spacing is
    // worked out where it falls, then stepped back. Parts of 10, 200 and 10 move it by 10, 200 and
    // -210 and return 220.
    const int l = leftSpacingToApply(position);
    position.move(l, 0);
    const int w = getWidth(position);
    position.move(w, 0);
    const int r = rightSpacingToApply(position);
    position.move(-CheckedAdd(l, w), 0);
    return CheckedAdd(CheckedAdd(l, w), r);
}

int TVaskReportCell::getHeightWithSpacing(TVaskReportPosition& position)
{
    // The same steps as for the width, taken downwards.
    const int a = aboveSpacingToApply(position);
    position.move(0, a);
    const int h = getHeight(position);
    position.move(0, h);
    const int b = belowSpacingToApply(position);
    position.move(0, -CheckedAdd(a, h));
    return CheckedAdd(CheckedAdd(a, h), b);
}

// Pixel widths are fixed and table widths are not; for the others the drawer decides.
bool TVaskReportCell::isFixedType(TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type)
{
    switch (type) {
    case cmtPxls:
        return true;
    case cmtMM10:
        return drawer.fixedPixelsPerInchH();
    case cmtPcnt:
        return drawer.fixedPercentageWidth();
    case cmtRmg:
        return drawer.fixedRemainingWidth();
    case cmtTbl:
    case cmtTblPageRmg:
    case cmtTblRmg:
        return false;
    case cmtStyle:
        // Checked before the recursion, which would not end for a style that refers to itself.
        if (StyleSizes(drawer).WidthType == cmtStyle)
            throw EVaskReportException(QStringLiteral("The Width Type of a style cannot also be cmtStyle"));
        return isFixedType(drawer, StyleSizes(drawer).WidthType);
    }
    throw EBadMeasurementType(QStringLiteral("Invalid width type: %1").arg(int(type)));
}

int TVaskReportCell::widthToPixels(
    TVaskReportPosition& position, TVaskReportNNSMeasurementType type, int value)
{
    // Values are in hundredths except for cmtPxls, which takes the number as pixels: 250 is 2.5
    // centimetres for cmtMM10, and 50 is a factor of 0.5 for cmtPcnt.
    const double fraction = value / 100.0;
    switch (type) {
    case cmtPxls:
        return value;
    case cmtMM10:
        return position.centimetresToPixelsH(fraction);
    case cmtPcnt:
        return position.percentageWidth(fraction);
    case cmtRmg:
        // With 800 pixels remaining, a value of 50 gives 400. The conversion to Extended comes
        // first, so the product is not formed in int.
        return CheckedInt32(Round(Extended(position.remainingWidth()) * value / 100));
    case cmtTbl:
        return CurrentTable(position, "height").tableWidth(fraction, false);
    case cmtTblPageRmg:
        return CurrentTable(position, "width").tablePageRemainingWidth(position, fraction);
    case cmtStyle: {
        // Type and width both come from the style; the value passed in is ignored.
        const TVaskReportSizes& sizes = StyleSizes(*position.Report);
        return widthToPixels(position, StyleType(sizes.WidthType), sizes.Width);
    }
    case cmtTblRmg:
        return CurrentTable(position, "height").tableRowRemainingWidth(position, fraction);
    }
    throw EBadMeasurementType(QStringLiteral("Invalid width type: %1").arg(int(type)));
}

int TVaskReportCell::leftSpacingToApply(const TVaskReportPosition& position)
{
    const TVaskReportSpacings& spacings = CurrentSpacings(position);
    // At the left page edge the spacing is dropped unless the style asks for it there.
    if (position.X == 0 && !spacings.ApplyPageLeft)
        return 0;
    const int spacing = position.LeftSpacing();
    // With 12 pixels remaining, a spacing of 30 is cut to 12, but stays 30 if the style is strict.
    if (!position.offPageWidth(spacing) || spacings.StrictPageRight)
        return spacing;
    return position.remainingWidth();
}

// Follows the rules of the left spacing, with the top page edge and the remaining height.
int TVaskReportCell::aboveSpacingToApply(const TVaskReportPosition& position)
{
    const TVaskReportSpacings& spacings = CurrentSpacings(position);
    if (position.Y == 0 && !spacings.ApplyPageTop)
        return 0;
    const int spacing = position.AboveSpacing();
    if (!position.offPageHeight(spacing) || spacings.StrictPageDown)
        return spacing;
    return position.remainingHeight();
}

// Has no page-edge exception, unlike the left spacing; only the cut to the remaining width
// applies.
int TVaskReportCell::rightSpacingToApply(const TVaskReportPosition& position)
{
    const int spacing = position.RightSpacing();
    if (!position.offPageWidth(spacing) || CurrentSpacings(position).StrictPageRight)
        return spacing;
    return position.remainingWidth();
}

int TVaskReportCell::belowSpacingToApply(const TVaskReportPosition& position)
{
    const int spacing = position.BelowSpacing();
    if (!position.offPageHeight(spacing) || CurrentSpacings(position).StrictPageDown)
        return spacing;
    return position.remainingHeight();
}

int TVaskReportCell::pushAcrossOffset(const TVaskReportPosition& position, int width)
{
    if (isSplitAcrossAllowed() || !position.offPageWidth(width))
        return 0;
    // One pixel more than remains takes the cell past the page edge: with 40 remaining, a cell of
    // width 100 that may not be split is pushed by 41.
    return CheckedAdd(position.remainingWidth(), 1);
}

int TVaskReportCell::pushDownOffset(const TVaskReportPosition& position, int height)
{
    if (isSplitDownAllowed() || !position.offPageHeight(height))
        return 0;
    return CheckedAdd(position.remainingHeight(), 1);
}

void TVaskReportCell::placeCell(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    int& width, int& height, int& totalwidth, int& totalheight)
{
    TVaskReportDrawer& drawer = *position.Report;
    // The corner before any spacing is kept, because the three other corners are measured from it.
    start.Copy(position);
    const int l = leftSpacingToApply(position);
    const int a = aboveSpacingToApply(position);
    position.move(l, a);
    // Holds the cell's own top-left corner. The position is set back to it after each measurement,
    // so that neither depends on where the other left it.
    TVaskReportPosition p = position;

    height = getHeight(position);
    position.Copy(p);
    width = getWidth(position);
    position.Copy(p);

    const int px = pushAcrossOffset(position, width);
    const int py = pushDownOffset(position, height);
    position.move(px, py);
    p.Copy(position);
    // A push changes the place, and with it the sizes that are not fixed, so only those are
    // measured again from the new corner.
    if (px != 0 || py != 0) {
        if (!isWidthFixed(drawer)) {
            width = getWidth(position);
            position.Copy(p);
        }
        if (!isHeightFixed(drawer)) {
            height = getHeight(position);
            position.Copy(p);
        }
    }

    position.Copy(p);
    const int r = rightSpacingToApply(p);
    const int b = belowSpacingToApply(p);
    // The push counts towards the total, so what follows starts beyond the moved cell: 10 + 41 +
    // 100 + 10 = 161. A negative sum becomes 0.
    totalwidth = std::max(0, CheckedAdd(CheckedAdd(CheckedAdd(l, px), width), r));
    totalheight = std::max(0, CheckedAdd(CheckedAdd(CheckedAdd(a, py), height), b));

    // The corners span spacing, push and cell together, not the cell alone.
    bottomleft.Copy(start);
    bottomleft.move(0, totalheight);
    topright.Copy(start);
    topright.move(totalwidth, 0);
    bottomright.Copy(start);
    bottomright.move(totalwidth, totalheight);
}
