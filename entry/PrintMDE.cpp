/*
 * Draws a record as a table for each week. The plan says which text belongs in which cell,
 * Geometry turns sheet and margins into pixel boundaries once for all pages, and DrawPage puts the
 * texts and then the grid on the printer's canvas. Sizes follow from two whole-pixel units, U down
 * and V across, and the fonts are fitted to them. The footer's date is passed in by the caller;
 * DataSheetPrintDate offers one from a replaceable source.
 */
#include "entry/PrintMDE.h"

#include "entry/DataSheetPrintPlan.h"
#include "entry/PagePrinter.h"
#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Finally.h"
#include "foundation/core/NumberConversions.h"
#include "record/SpirometryRecord.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Row boundaries rows[0..31] and column boundaries cols[0..8] in device pixels.
struct TGeometry
{
    std::array<int, 32> Rows{};
    std::array<int, 9> Cols{};
    int U = 0;
    int V = 0;
};

TGeometry Geometry(const TPagePrinter& printer)
{
    TGeometry g;
    // The height is 38 units: 29 rows of one, one of 3 and one of 6. On an 11 inch sheet at 600
    // dpi with the default margins, 6212 / 38 gives 163; the division drops the remainder, so the
    // table ends 18 pixels short.
    g.U = printer.MeasureUnitsToPixelsV(
              printer.AvailablePageHeight() - printer.MarginTop - printer.MarginBottom)
        / 38;
    // The width is 25 units: 4 for the labels and 3 for each of the seven days. A sheet 8.5 inches
    // wide at 600 dpi gives 4800 / 25 = 192, so a day column is 576 pixels.
    g.V =
        printer.MeasureUnitsToPixelsH(printer.AvailablePageWidth() - printer.MarginLeft - printer.MarginRight)
        / 25;
    g.Rows[0] = printer.MeasureUnitsToPixelsV(printer.MarginTop);
    // Row r lies between Rows[r] and Rows[r + 1], so steps 5 and 6 set the heights of rows 4 and
    // 5, jobs done and treatment.
    for (size_t i = 1; i < g.Rows.size(); ++i)
        g.Rows[i] = g.Rows[i - 1] + (i == 5 ? 3 * g.U : i == 6 ? 6 * g.U : g.U);
    g.Cols[0] = printer.MeasureUnitsToPixelsH(printer.MarginLeft);
    g.Cols[1] = g.Cols[0] + 4 * g.V;
    for (size_t j = 2; j < g.Cols.size(); ++j)
        g.Cols[j] = g.Cols[j - 1] + 3 * g.V;
    return g;
}

// Text with its top-left corner at (x, y).
void TextOut(QPainter& canvas, int x, int y, const QString& text)
{
    // drawText takes the baseline, so the ascent is added. The metrics are those of the canvas's
    // device, whose resolution can differ from the screen's.
    canvas.drawText(QPoint(x, y + QFontMetrics(canvas.font(), canvas.device()).ascent()), text);
}

int TextWidth(const QPainter& canvas, const QString& text)
{
    return QFontMetrics(canvas.font(), canvas.device()).horizontalAdvance(text);
}

int TextHeight(const QPainter& canvas)
{
    return QFontMetrics(canvas.font(), canvas.device()).height();
}

// "1 am" ... "11 am", "12 pm", "1 pm" ... "11 pm", "12 am".
QString HourLabel(int hour)
{
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return IntToStr(twelve) + (hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

void DrawPage(QPainter& canvas, const TGeometry& g, const DataSheetPrintPlan::TPlan& plan, int page,
    const QString& footer)
{
    const auto& rows = g.Rows;
    const auto& cols = g.Cols;
    canvas.setPen(QPen(Qt::black, 6, Qt::SolidLine));
    canvas.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    canvas.setBackground(QBrush(Qt::white));
    canvas.setBackgroundMode(Qt::OpaqueMode);

    QFont pageFont(QStringLiteral("Times New Roman"));
    canvas.setFont(pageFont);
    // A full date with an "i" of room on either side must fit a day column; the other fonts on the
    // page are derived from this one or capped by it.
    FitFontToWidth(canvas, QStringLiteral("i99/99/9999i"), 3 * g.V);
    pageFont = canvas.font();
    const int h = TextHeight(canvas);
    // Centres one text line in a row of one unit: 163 pixels and a text height of 103 give 30.
    // Taller rows use the same gap at their top.
    const int m = (g.U - h) / 2;
    const int p = TextWidth(canvas, QStringLiteral("i"));
    const int readingX = TextWidth(canvas, QStringLiteral("iWi"));

    // The footer, never larger than the page font, clipped to its band.
    FitFontToWidth(canvas, footer, cols[8] - cols[0] - p);
    // Fitting a short footer to the whole width could make it larger than the table's text.
    if (canvas.font().pixelSize() > pageFont.pixelSize())
        canvas.setFont(pageFont);
    canvas.save();
    // A QRect made from two points includes both corners, hence the - 1 at the right and bottom.
    canvas.setClipRect(QRect(QPoint(cols[0] + p, rows[30] + m), QPoint(cols[8] - 1, rows[31] - 1)));
    TextOut(canvas, cols[0] + p, rows[30] + m, footer);
    canvas.restore();
    canvas.setFont(pageFont);

    // Row labels.
    const QString labels[] = {QStringLiteral("Date"), QStringLiteral("Start work time"),
        QStringLiteral("End work time"), QStringLiteral("Jobs done"), QStringLiteral("Treatment with")};
    for (int k = 1; k <= 5; ++k)
        TextOut(canvas, cols[0] + p, rows[size_t(k)] + m, labels[k - 1]);
    TextOut(canvas, cols[0] + p, rows[5] + m + h, QStringLiteral("times"));
    // The hour rows begin at 1 am; the last one, r = 23, wraps to hour 0 and reads "12 am".
    for (int r = 0; r < 24; ++r)
        TextOut(canvas, cols[0] + p, rows[size_t(6 + r)] + m, HourLabel((r + 1) % 24));

    // Day headings.
    const TDateTime weekStart = plan.WeekStart + 7 * page;
    for (int d = 0; d < 7; ++d) {
        TextOut(canvas, cols[size_t(d + 1)] + p, rows[0] + m,
            FormatDateTime(QStringLiteral("ddd"), weekStart + d));
        TextOut(canvas, cols[size_t(d + 1)] + p, rows[1] + m,
            FormatDateTime(QStringLiteral("dd/mm/yyyy"), weekStart + d));
    }

    // Readings and event codes.
    QFont readingFont = pageFont;
    readingFont.setBold(true);
    canvas.setFont(readingFont);
    // Bold is set before fitting, so that the bold widths are measured, and the indent of the
    // readings is taken off the column's width.
    FitFontToWidth(canvas, QStringLiteral("iXXXi"), 3 * g.V - readingX);
    readingFont = canvas.font();
    const int cellM = (g.U - TextHeight(canvas)) / 2;
    QFont eventFont = pageFont;
    // One point in device pixels, 8 at 600 dpi; event codes are printed that much smaller than the
    // page font.
    const int point = int(std::lround(canvas.device()->logicalDpiY() / 72.0));
    eventFont.setPixelSize(std::max(1, pageFont.pixelSize() - point));
    for (const DataSheetPrintPlan::TPrintedItem& item : plan.Items) {
        if (item.Page != page)
            continue;
        // Day and Row count from 0 and index the boundaries unchecked, so the plan must keep them
        // within 0 to 6 and 0 to 23. Day 2, Row 9 lands in the third day's column beside "10 am".
        const int left = cols[size_t(item.Day + 1)];
        const int top = rows[size_t(6 + item.Row)] + cellM;
        canvas.setFont(item.Reading ? readingFont : eventFont);
        TextOut(canvas, left + (item.Reading ? readingX : p), top, item.Text);
    }
    // The grid is drawn after the texts, whose opaque backgrounds could otherwise cover parts of
    // the lines.
    canvas.setFont(pageFont);

    // The grid; the footer band is one open cell.
    for (const int y : rows)
        canvas.drawLine(cols[0], y, cols[8], y);
    for (size_t j = 0; j < cols.size(); ++j)
        canvas.drawLine(cols[j], rows[0], cols[j], j == 0 || j == 8 ? rows[31] : rows[30]);
}

TPrintDateSource& DateSource()
{
    static TPrintDateSource source;
    return source;
}

} // namespace

TDateTime DataSheetPrintDate()
{
    return DateSource() ? DateSource()() : Today();
}

TPrintDateSource SetDataSheetPrintDateSource(TPrintDateSource source)
{
    return std::exchange(DateSource(), std::move(source));
}

void TPrintMDE::PrintToPagePrinter(
    const TSpirometryRecordReadOnly& record, TPagePrinter& printer, TDateTime today) const
{
    const TGeometry geometry = Geometry(printer);
    const DataSheetPrintPlan::TPlan plan = DataSheetPrintPlan::Plan(record);
    printer.Title = QStringLiteral("Data Sheet");
    printer.BeginDoc();
    const TFinally endDoc([&printer] { printer.EndDoc(); });
    const QString description = record.LongDescriptionNoDates();
    for (int page = 0; page < plan.Pages; ++page) {
        // BeginDoc has already started the first page, so only later weeks ask for a new one.
        if (page > 0)
            printer.NewPage();
        DrawPage(printer.Canvas(), geometry, plan, page,
            FormatDateTime(QStringLiteral("dd/mm/yyyy"), today) + QStringLiteral(", Page ")
                + IntToStr(page + 1) + QStringLiteral(" of ") + IntToStr(plan.Pages) + QStringLiteral(", ")
                + description);
    }
}
