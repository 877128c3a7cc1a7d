/*
 * Flattens a report document into text lines by walking its objects in order. WalkDocument hands
 * each top-level object to WalkObject, which picks a form by the object's run-time type; tables go
 * on to WalkTable, and both call WalkObject again for the objects nested in them. The walkers
 * append to one shared list, and the prefix passed down carries the nesting into each line.
 * DescribeCell and DescribeCommand only return text and add no lines themselves.
 */
#include "tests/reports/DocumentWalker.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportKeepTogether.h"
#include "foundation/report/ReportLeafCells.h"
#include "foundation/report/ReportParagraphCell.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableObject.h"

namespace {

QString DescribeCell(const TVaskReportCell* cell, bool withKind)
{
    // An empty content leaves the kind's name alone, without a trailing blank: an empty text cell
    // gives "text". Without the kind it gives an empty string, which stays distinct from the "-"
    // of a null cell.
    const auto kind = [&](const QString& name, const QString& content) {
        return withKind ? (content.isEmpty() ? name : name + u' ' + content) : content;
    };
    // A null pointer would fail every cast below and come out as "cell", so it has to be caught
    // first.
    if (!cell)
        return QStringLiteral("-");
    if (const auto* text = dynamic_cast<const TVaskReportSingleLineTextCell*>(cell))
        return kind(QStringLiteral("text"), text->Text());
    if (const auto* paragraph = dynamic_cast<const TVaskReportParagraphCell*>(cell))
        return kind(QStringLiteral("paragraph"), paragraph->Paragraph());
    if (const auto* metafile = dynamic_cast<const TVaskReportMetafileCell*>(cell)) {
        // The size can be read only from a TVaskReportPicture; with another metafile type the cast
        // gives null and the size becomes "?".
        const auto* picture = dynamic_cast<const TVaskReportPicture*>(&metafile->Metafile());
        const QString size = picture
            ? QStringLiteral("%1x%2").arg(picture->pictureWidth()).arg(picture->pictureHeight())
            : QStringLiteral("?");
        // In a table row the brackets keep a picture apart from a text cell with the same words.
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
        // The alignment's value is the index, so the order of the names must follow the enum's and
        // the value must lie in 0 to 3.
        static const char* const names[] = {"left", "right", "center", "justify"};
        return QStringLiteral("alignment ") + QLatin1StringView(names[alignment->Alignment()]);
    }
    // A command of another type still gives a line, so it shows up when a test compares the whole
    // document.
    return QStringLiteral("command");
}

// Declared ahead because WalkTable and WalkObject call each other.
void WalkObject(const TVaskReportDocumentObject* object, const QString& prefix, QStringList& lines);

void WalkTable(const TVaskReportTableObject& table, const QString& prefix, QStringList& lines)
{
    const TVaskReportTableCell& cell = table.GetTableCell();
    lines << prefix
            + QStringLiteral("table %1 %2x%3").arg(table.Name()).arg(cell.RowCount()).arg(cell.ColCount());
    const TVaskReportKeepTogetherDataList& header = table.Header();
    // The prefix grows rather than being replaced: in a table inside a keep-together section a
    // header line starts with "  header ".
    for (int i = 0; i < header.Count(); ++i)
        WalkObject(&header.getByIndex(i)->groupedobject(), prefix + QStringLiteral("header "), lines);
    for (int r = 0; r < cell.RowCount(); ++r) {
        QStringList row;
        // The join puts bars only between cells and the line adds the first one, so cells A and B
        // give "| A | B" with no bar at the end.
        for (int c = 0; c < cell.ColCount(); ++c)
            row << DescribeCell(cell.CellData(r, c).Cell.get(), false);
        lines << prefix + QStringLiteral("| ") + row.join(QStringLiteral(" | "));
    }
}

void WalkObject(const TVaskReportDocumentObject* object, const QString& prefix, QStringList& lines)
{
    // The first cast that succeeds decides the line. A class derived from another one tested here
    // must come before its base, or the base's branch would take it.
    if (const auto* command = dynamic_cast<const TVaskReportCommandObject*>(object))
        lines << prefix + DescribeCommand(*command);
    else if (const auto* table = dynamic_cast<const TVaskReportTableObject*>(object))
        WalkTable(*table, prefix, lines);
    else if (const auto* display = dynamic_cast<const TVaskReportDisplayObject*>(object))
        lines << prefix + DescribeCell(&display->Cell(), true);
    else if (const auto* section = dynamic_cast<const TVaskReportKeepTogetherObject*>(object)) {
        lines << prefix + QStringLiteral("keep together");
        const TVaskReportKeepTogetherDataList& members = section->KeepTogethers();
        // Each level adds two blanks, so a section within a section has its members indented by
        // four.
        for (int i = 0; i < members.Count(); ++i)
            WalkObject(&members.getByIndex(i)->groupedobject(), prefix + QStringLiteral("  "), lines);
    } else
        lines << prefix + QStringLiteral("object");
}

} // namespace

QStringList WalkDocument(const TVaskReportDocumentObjectList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        WalkObject(list.getByIndex(i), QString(), lines);
    return lines;
}
