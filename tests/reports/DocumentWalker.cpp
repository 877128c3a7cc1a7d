#include "tests/reports/DocumentWalker.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportLeafCells.h"
#include "foundation/report/ReportParagraphCell.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableObject.h"

namespace {

QString DescribeCell(const TVaskReportCell* cell, bool withKind)
{
    const auto kind = [&](const QString& name, const QString& content) {
        return withKind ? (content.isEmpty() ? name : name + u' ' + content) : content;
    };
    if (!cell)
        return QStringLiteral("-");
    if (const auto* text = dynamic_cast<const TVaskReportSingleLineTextCell*>(cell))
        return kind(QStringLiteral("text"), text->Text());
    if (const auto* paragraph = dynamic_cast<const TVaskReportParagraphCell*>(cell))
        return kind(QStringLiteral("paragraph"), paragraph->Paragraph());
    if (const auto* metafile = dynamic_cast<const TVaskReportMetafileCell*>(cell)) {
        const auto* picture = dynamic_cast<const TVaskReportPicture*>(&metafile->Metafile());
        const QString size = picture
            ? QStringLiteral("%1x%2").arg(picture->pictureWidth()).arg(picture->pictureHeight())
            : QStringLiteral("?");
        return withKind ? QStringLiteral("picture ") + size : QStringLiteral("[picture ") + size + u']';
    }
    if (dynamic_cast<const TVaskReportRectangleCell*>(cell))
        return QStringLiteral("rectangle");
    if (dynamic_cast<const TVaskReportBitmapCell*>(cell))
        return QStringLiteral("bitmap");
    return QStringLiteral("cell");
}

QString DescribeCommand(const TVaskReportCommandObject& command)
{
    if (const auto* style = dynamic_cast<const TVaskReportSetStyle*>(&command))
        return QStringLiteral("style %1").arg(style->sType());
    if (const auto* spacing = dynamic_cast<const TVaskReportSetSpacings*>(&command)) {
        const TVaskReportSpacings& s = spacing->Spacings();
        return QStringLiteral("spacing left=%1 right=%2 above=%3 below=%4")
            .arg(s.Left)
            .arg(s.Right)
            .arg(s.Above)
            .arg(s.Below);
    }
    if (const auto* orientation = dynamic_cast<const TVaskReportSetOrientation*>(&command))
        return orientation->Orientation() == QPageLayout::Landscape ? QStringLiteral("orientation landscape")
                                                                    : QStringLiteral("orientation portrait");
    if (const auto* watermark = dynamic_cast<const TVaskReportSetWatermark*>(&command))
        return QStringLiteral("watermark %1 bitmaps").arg(watermark->Watermarks().size());
    if (const auto* alignment = dynamic_cast<const TVaskReportSetTextAlignment*>(&command)) {
        static const char* const names[] = {"left", "right", "center", "justify"};
        return QStringLiteral("alignment ") + QLatin1StringView(names[alignment->Alignment()]);
    }
    return QStringLiteral("command");
}

void WalkTable(const TVaskReportTableObject& table, QStringList& lines)
{
    const TVaskReportTableCell& cell = table.GetTableCell();
    lines << QStringLiteral("table %1 %2x%3").arg(table.Name()).arg(cell.RowCount()).arg(cell.ColCount());
    for (int r = 0; r < cell.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cell.ColCount(); ++c)
            row << DescribeCell(cell.CellData(r, c).Cell.get(), false);
        lines << QStringLiteral("| ") + row.join(QStringLiteral(" | "));
    }
}

} // namespace

QStringList WalkDocument(const TVaskReportDocumentObjectList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i) {
        const TVaskReportDocumentObject* object = list.getByIndex(i);
        if (const auto* command = dynamic_cast<const TVaskReportCommandObject*>(object))
            lines << DescribeCommand(*command);
        else if (const auto* table = dynamic_cast<const TVaskReportTableObject*>(object))
            WalkTable(*table, lines);
        else if (const auto* display = dynamic_cast<const TVaskReportDisplayObject*>(object))
            lines << DescribeCell(&display->Cell(), true);
        else
            lines << QStringLiteral("object");
    }
    return lines;
}
