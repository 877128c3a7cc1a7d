/*
 * Sizes buttons by the text width of their caption and makes cells of that size.
 */
#include "foundation/report/ReportControls.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace {

// The height of a push button designed at 96 pixels per inch.
constexpr int ButtonHeight = 25;

} // namespace

QSize ReportButtonSize(const QString& caption, const QFont& font, const QPaintDevice& canvas)
{
    const QFontMetrics metrics(font, &canvas);
    // An empty caption still leaves the width of "MM".
    return QSize(metrics.horizontalAdvance(caption + QStringLiteral("MM")), ButtonHeight);
}

std::unique_ptr<TVaskReportControlCell> TVaskReportControls::NewButtonCell(
    const QString& caption, const QPaintDevice& canvas, int, TButtonClick) const
{
    // The tag and the click handler go unused, as this cell has nothing to click.
    return std::make_unique<TVaskReportControlCell>(
        ReportButtonSize(caption, QGuiApplication::font(), canvas));
}
