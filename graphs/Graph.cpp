/*
 * Runs the measure-then-draw sequence of a graph and supplies value mapping, axes and text
 * centring to derived classes. GraphSize and DrawGraph both store the canvas, set its defaults and
 * call Measure, so the layout fits the canvas in use. The axis and centring helpers reach that
 * canvas through Canvas().
 */
#include "graphs/Graph.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/report/GraphCanvas.h"

namespace {

// Axis loops need a step that moves them on.
bool Advances(Extended Step)
{
    return Step > 0;
}

} // namespace

TGraph::~TGraph() = default;

QSize TGraph::GraphSize(TGraphCanvas& c)
{
    FCanvas = &c;
    SetCanvasDefaults();
    Measure();
    return QSize(GetWidth(), GetHeight());
}

void TGraph::DrawGraph(int32_t x, int32_t y, TGraphCanvas& c)
{
    FOffsetX = x;
    FOffsetY = y;
    FCanvas = &c;
    // Runs before the defaults and Measure, so it uses the size and brush left by earlier calls;
    // GraphSize has to come first for the area to match the graph.
    ClearGraphArea();
    SetCanvasDefaults();
    Measure();
    Draw();
}

void TGraph::ClearGraphArea()
{
    Canvas().FillRect(QRect(FOffsetX, FOffsetY, GetWidth(), GetHeight()));
}

int32_t TGraph::ValueToPixel(int32_t P0, int32_t P1, Extended m, Extended M, Extended v)
{
    // The empty range is caught before the division below, and both ends of the range map exactly,
    // without rounding.
    if (M - m == 0 || v == m)
        return P0;
    if (v == M)
        return P1;
    // P0 may be greater than P1, as on Y axes: 20 in 0 to 50, mapped from 200 to 100, gives 0.4 *
    // -100 = -40 and so pixel 160. P1 is widened first so that the subtraction cannot overflow 32
    // bits.
    const Extended offset = (v - m) / (M - m) * (static_cast<Extended>(P1) - P0);
    return CheckedAdd(P0, CheckedInt32(Round(offset)));
}

void TGraph::SetCanvasDefaults()
{
    TGraphCanvas& canvas = Canvas();
    QPen pen = canvas.Pen();
    pen.setColor(Qt::black);
    pen.setStyle(Qt::SolidLine);
    canvas.SetPen(pen);
    canvas.SetBrush(QBrush(Qt::white, Qt::SolidPattern));
    QFont font = canvas.Font();
    font.setFamily(QStringLiteral("Arial"));
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    canvas.SetFont(font);
    canvas.SetFontColour(Qt::black);
}

TGraphCanvas& TGraph::Canvas() const
{
    // The helpers here get their canvas through this check, so using one before GraphSize or
    // DrawGraph throws instead of following a null pointer.
    if (!FCanvas)
        throw Exception(QStringLiteral("The graph has no canvas: measure it first."));
    return *FCanvas;
}

void TGraph::DrawXAxis(int32_t AxisY, int32_t TickY, Extended Max, Extended Min, Extended Step,
    int32_t LabelTopY, int32_t XFrom, int32_t XTo, const QString& Format)
{
    TGraphCanvas& canvas = Canvas();
    for (Extended v = Min; v <= Max; v += Step) {
        const int32_t x = ValueToPixelX(XFrom, XTo, Min, Max, v);
        canvas.MoveTo(x, AxisY);
        canvas.LineTo(x, TickY);
        const QString label = ::Format(Format, {v});
        // An empty span from x to x centres the label on the tick: a label 20 wide starts at x -
        // 10.
        canvas.TextOut(CentredX(label, x, x), LabelTopY, label);
        // A step of zero or less would never get past Max, so the loop ends after the first tick.
        if (!Advances(Step))
            break;
    }
    canvas.MoveTo(XFrom, AxisY);
    canvas.LineTo(XTo, AxisY);
}

void TGraph::DrawXAxisVertical(int32_t AxisY, int32_t TickY, Extended Max, Extended Min, Extended Step,
    int32_t LabelBottomY, int32_t XFrom, int32_t XTo, const QString& Format)
{
    TGraphCanvas& canvas = Canvas();
    const int32_t halfZero = canvas.TextWidth(QStringLiteral("0")) / 2;
    for (Extended v = Min; v <= Max; v += Step) {
        const int32_t x = ValueToPixelX(XFrom, XTo, Min, Max, v);
        canvas.MoveTo(x, AxisY);
        canvas.LineTo(x, TickY);
        const QString label = ::Format(Format, {v});
        canvas.TextOutRotated90(
            CheckedSub(x, halfZero), CheckedSub(LabelBottomY, canvas.TextHeight(label)), label);
        if (!Advances(Step))
            break;
    }
    canvas.MoveTo(XFrom, AxisY);
    canvas.LineTo(XTo, AxisY);
}

void TGraph::DrawYAxis(int32_t AxisX, int32_t TickX, Extended Max, Extended Min, Extended Step,
    int32_t LabelRightX, int32_t YFrom, int32_t YTo, const QString& Format)
{
    TGraphCanvas& canvas = Canvas();
    const int32_t halfZero = canvas.TextHeight(QStringLiteral("0")) / 2;
    // The half step admits a last value that has drifted slightly above Max without adding a
    // further tick: for 0 to 0.3 in steps of 0.1 the bound is 0.35, below 0.4.
    for (Extended v = Min; v <= Max + Step / 2; v += Step) {
        const int32_t y = ValueToPixelY(YFrom, YTo, Min, Max, v);
        canvas.MoveTo(AxisX, y);
        canvas.LineTo(TickX, y);
        const QString label = ::Format(Format, {v});
        canvas.TextOut(CheckedSub(LabelRightX, canvas.TextWidth(label)), CheckedSub(y, halfZero), label);
        if (!Advances(Step))
            break;
    }
    canvas.MoveTo(AxisX, YFrom);
    canvas.LineTo(AxisX, YTo);
}

int32_t TGraph::CentredX(const QString& text, int32_t left, int32_t right) const
{
    const int32_t span = CheckedSub(right, left);
    // A text wider than the span sticks out evenly on both sides: 30 wide between 0 and 10 starts
    // at -10.
    return CheckedAdd(left, CheckedSub(span, Canvas().TextWidth(text)) / 2);
}

int32_t TGraph::CentredRotatedY(const QString& text, int32_t upper, int32_t lower) const
{
    const int32_t span = CheckedSub(lower, upper);
    // Rotated text runs upwards, so its start is measured from the lower end: 40 long between 10
    // and 110 starts at 80 and ends at 40.
    return CheckedSub(lower, CheckedSub(span, Canvas().TextWidth(text)) / 2);
}

void TGraph::TextOutCentredX(const QString& text, int32_t left, int32_t right, int32_t top)
{
    Canvas().TextOut(CentredX(text, left, right), top, text);
}

void TGraph::TextOutRotatedCentredY(const QString& text, int32_t x, int32_t upper, int32_t lower)
{
    Canvas().TextOutRotated90(x, CentredRotatedY(text, upper, lower), text);
}
