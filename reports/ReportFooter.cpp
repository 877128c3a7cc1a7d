/*
 * Composes the footer of a printed patient report from the record's demographic data and timeline.
 * Summary condenses these into one line of text, and AddReportFooter sets it in a table with the
 * page number and a pointer to the web site. Nothing is cleared first, so a second call on the
 * same list adds a second footer.
 */
#include "reports/ReportFooter.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTableObject.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "reports/ProductWebSite.h"

#include <QStringList>

namespace {

constexpr int FooterStyle = 25;

QString OrElse(const QString& text, const QString& substitute)
{
    return text.isEmpty() ? substitute : text;
}

// Each item keeps its place even when missing. A record with only the ID 17 reads, after the
// dates, "No Name, 17, No Meter Type" and so on. The meter is judged by its type, not by an empty
// name.
QString Summary(const TSpirometryRecordReadOnly& record)
{
    const TDemographicReadOnly& header = record.Demographic();
    const QStringList items{
        OrElse(header.PatientName(), QStringLiteral("No Name")),
        OrElse(header.ID(), QStringLiteral("No ID")),
        header.MeterType() == omUnknown ? QStringLiteral("No Meter Type") : header.MeterTypeName(),
        OrElse(header.Exposure(), QStringLiteral("No Exposure Entered")),
        header.Jobs().Count() == 0 ? QStringLiteral("No Job Entered") : header.Jobs().CommaText(),
        OrElse(header.Workplace(), QStringLiteral("No Workplace Entered")),
    };
    return DMYSpanString(record.Timeline().StartDate(), record.Timeline().EndDate()) + QStringLiteral(", ")
        + items.join(QStringLiteral(", "));
}

} // namespace

void AddReportFooter(TVaskReportDocumentObjectList& footer, const TSpirometryRecordReadOnly& record)
{
    AddSetStyle(footer, FooterStyle);
    TVaskReportTableFormerCells cells;
    cells.push_back(
        CreateShrinkingParagraphTableCell(Summary(record), 80, -1, cmtPcnt, nullptr, {}, 1, 1, false, false));
    cells.push_back(CreateParagraphTableCell(QStringLiteral("Page {$PG} of {$PGC}"), 100, -1, cmtRmg, 1, 1,
        false, false, CreateSetTextAlignment(craRight), {}));
    cells.push_back(CreateParagraphTableCell(
        QStringLiteral("Any questions you have about this report can be answered on the Tarvo website ")
            + ProductWebSite(),
        100, FooterStyle, cmtRmg, 2, 1, false, false, nullptr, {}));
    // The sentence above spans both columns, so this empty entry stands for the covered place and
    // keeps the count at the four cells of a two by two table.
    cells.push_back(nullptr);
    TVaskReportTableFormer former;
    former.setValues(2, 2, std::move(cells));
    TVaskReportTableObject& table = AddTable(QStringLiteral("Footer"), footer, crpBelow, {}, former);
    table.setName(QStringLiteral("footertable"));
}
