#include "server/TolvanUserReport.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableFormer.h"
#include "record/DMYDates.h"
#include "server/InternetPersonalDetailsList.h"

#include <pugixml.hpp>

namespace {

using TCells = TVaskReportTableFormerCells;
using TCell = std::unique_ptr<TVaskReportTableFormerCell>;

constexpr int DefaultPageSize = 700;
constexpr int Text17 = TTolvanUserStyle::TableText;
constexpr int Heading18 = TTolvanUserStyle::TableHeading;
constexpr int Border21 = TTolvanUserStyle::TableBorder;

const QString RecordDetailsSection = QStringLiteral("Record Details");

TCell Text(const QString& text, int style, int colSpan = 1, int rowSpan = 1)
{
    return CreateTextTableCell(text, style, colSpan, rowSpan, false, false, nullptr, {});
}

TCell Paragraph(const QString& text, int style, int colSpan = 1)
{
    return CreateParagraphTableCell(text, 100, style, cmtRmg, colSpan, 1, false, false, nullptr, {});
}

// Adds the cells as a row, filling the rest of the grid's row with empty text.
void AddRow(TVaskReportTableFormer& former, std::vector<TCell> cells)
{
    TCells row;
    for (TCell& cell : cells)
        row.push_back(std::move(cell));
    while (static_cast<int>(row.size()) < former.Columns())
        row.push_back(Text(QString(), Text17));
    former.AddRow(std::move(row));
}

// A cell and the positions its span covers to the right.
std::vector<TCell> Spanning(TCell cell, int colSpan)
{
    std::vector<TCell> cells;
    cells.push_back(std::move(cell));
    for (int i = 1; i < colSpan; ++i)
        cells.push_back(nullptr);
    return cells;
}

// A former of the content columns that starts with a border row. The
// border rows span the content columns only, so that the border columns
// added last take the corners.
void BeginFramed(TVaskReportTableFormer& former, int contentColumns)
{
    former.setColumns(contentColumns);
    former.AddBorderRow(Border21, false);
}

// The closing border row, border columns left and right; the left border,
// the first content column and the given content column (the right border
// for -1) may split across pages.
void EndFramed(TVaskReportTableFormer& former, int splitContentColumn)
{
    former.AddBorderRow(Border21, false);
    former.InsertBorderColumn(Border21, 0, true);
    former.AddBorderColumn(Border21, true);
    former.setColsAllowSplitAcrossPages(0, true);
    former.setColsAllowSplitAcrossPages(1, true);
    former.setColsAllowSplitAcrossPages(
        splitContentColumn < 0 ? former.Columns() - 1 : splitContentColumn + 1, true);
}

QString Attribute(const pugi::xml_node& node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

} // namespace

TTolvanUserReport::~TTolvanUserReport() = default;

void TTolvanUserReport::FreeReport()
{
    FDocument.Clear();
}

void TTolvanUserReport::BuildDocument(bool valid, const TAuditCentreInputs& inputs)
{
    FreeReport();
    CreateDrawer();
    if (!valid || !inputs.AuditData || !inputs.InternetRecordIds || !inputs.InternetPatientIds
        || !inputs.RecordDetails || !inputs.PatientDetails) {
        AddSetStyle(FDocument, 0);
        AddParagraph(FDocument, QStringLiteral("No audit details available at the moment."), 100, cmtRmg,
            crpBelow, {}, false, false);
        return;
    }
    FInputs = inputs;
    FLogo = QImage(QStringLiteral(":/reports/tarvo_smoke_logo"));
    CountRecordsPerNewPatient(
        *inputs.RecordDetails, *inputs.InternetPatientIds, *FMeanRecordsPerPatient.Editable());
    AddRecordsDetails();
    AddCommonWorkplaces();
    AddOtherSections();
}

void TTolvanUserReport::AddRecordsDetails()
{
    const QString period = FInputs.Period.Text();
    const int note = FStyle.NoteStyle();
    const TIntegerMaxMinMeanTotalSDReadOnly& perPatient = MeanRecordsPerPatient();

    TVaskReportTableFormer title;
    title.setColumns(2);
    title.AllowSplitAcross = true;
    title.AllowSplitDown = true;
    AddRow(title, [&] {
        std::vector<TCell> cells;
        cells.push_back(Text(QString(), Text17));
        cells.push_back(CreateTableFormerCell(
            CreateBitmapCell(FLogo, false, false), -1, 1, 1, nullptr, {}, false, false));
        return cells;
    }());
    AddRow(title, Spanning(Text(QStringLiteral("Tarvo Audit Scheme"), Heading18, 2), 2));

    TVaskReportTableFormer former;
    BeginFramed(former, 3);
    {
        std::vector<TCell> cells =
            Spanning(Text(QStringLiteral("Tarvo Audit Report for ") + period, Heading18, 2), 2);
        cells.push_back(CreateTableFormerCell(
            CreateTableCell(QStringLiteral("title"), title), -1, 1, 3, nullptr, {}, false, false));
        AddRow(former, std::move(cells));
    }
    const auto noteRow = [&](const QString& text) { AddRow(former, Spanning(Paragraph(text, note, 2), 2)); };
    const auto figureRow = [&](const QString& label, const QString& value) {
        std::vector<TCell> cells;
        cells.push_back(Text(label, Text17));
        cells.push_back(Text(value, Text17));
        AddRow(former, std::move(cells));
    };
    // Beside the title table, which covers the third column.
    const auto besideTitle = [&](const QString& text) {
        std::vector<TCell> cells = Spanning(Paragraph(text, note, 2), 2);
        cells.push_back(nullptr);
        AddRow(former, std::move(cells));
    };
    besideTitle(QStringLiteral("No personal details are ever sent to, or stored on, the Tarvo Server."));
    besideTitle(
        QStringLiteral("This report is showing details for all the records and patients in your patient "
                       "details file (")
        + FInputs.DetailsFileName + QStringLiteral(")"));
    AddRow(former, Spanning(Text(QStringLiteral("Records Details"), Heading18, 3), 3));
    figureRow(QStringLiteral("Number of Records"), QString::number(FInputs.InternetRecordIds->size()));
    noteRow(QStringLiteral("This is the number of records that start from ") + period);
    figureRow(QStringLiteral("Number of New Patients"), QString::number(perPatient.Count()));
    noteRow(QStringLiteral("This is the number of patients whose earliest record starts from ") + period);
    figureRow(QStringLiteral("Average Records per New Patient"),
        Format(QStringLiteral("%0.2f from %d patients"),
            {static_cast<double>(perPatient.Mean()), perPatient.Count()}));
    noteRow(QStringLiteral("This is the number of records (from ")
        + DateToDMYString(FInputs.Period.StartInclusive) + QStringLiteral(" onwards) for each new patient."));
    noteRow(QStringLiteral(
        "You should generally have more than one record for each patient, to make sure that at "
        "least one is good quality, to check the efficacy of exposure control or relocation, "
        "for surveillance and to make marginal diagnosis decisions easier."));
    const pugi::xml_node section = FInputs.AuditData->find_node([](const pugi::xml_node& node) {
        return QString::fromUtf8(node.name()) == QStringLiteral("category")
            && Attribute(node, "name") == RecordDetailsSection;
    });
    for (const pugi::xml_node& figure : section.child("datas").children()) {
        figureRow(Attribute(figure, "title"), FormatAuditValue(figure));
        if (!Attribute(figure, "hint").isEmpty())
            noteRow(Attribute(figure, "hint"));
    }
    EndFramed(former, -1);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = false;
    AddTable(QStringLiteral("Records Details"), FDocument, crpBelow, {}, former);
}

void TTolvanUserReport::AddCommonWorkplaces()
{
    const std::vector<TCommonWorkplace> workplaces = CommonWorkplaces(*FInputs.RecordDetails, FInputs.Period);
    if (workplaces.empty())
        return;
    AddSetSpacings(FDocument, {.above = 30}, {});
    TVaskReportTableFormer former;
    BeginFramed(former, 2);
    AddRow(former, Spanning(Text(QStringLiteral("Common Workplaces"), Heading18, 2), 2));
    AddRow(former,
        Spanning(Paragraph(
                     QStringLiteral("If you have many patients with positive records from the same workplace "
                                    "it may be worth further investigation."),
                     FStyle.NoteStyle(), 2),
            2));
    for (const TCommonWorkplace& workplace : workplaces) {
        std::vector<TCell> cells;
        cells.push_back(Text(workplace.Name, Text17));
        cells.push_back(Text(QString::number(workplace.Patients), Text17));
        AddRow(former, std::move(cells));
    }
    EndFramed(former, -1);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("Common Workplaces"), FDocument, crpBelow, {}, former);
}

void TTolvanUserReport::AddOtherSections()
{
    for (const pugi::xml_node& section : FInputs.AuditData->document_element().children()) {
        const QString name = Attribute(section, "name");
        if (!section.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })
            || name == RecordDetailsSection)
            continue;
        AddSetSpacings(FDocument, {.above = 30}, {});
        TVaskReportTableFormer former;
        BeginFramed(former, 2);
        AddRow(former, Spanning(Text(name, Heading18, 2), 2));
        for (const pugi::xml_node& hint : section.child("hints").children())
            AddRow(
                former, Spanning(Paragraph(QString::fromUtf8(hint.text().get()), FStyle.NoteStyle(), 2), 2));
        for (const pugi::xml_node& figure : section.child("datas").children()) {
            std::vector<TCell> cells;
            cells.push_back(Text(Attribute(figure, "title"), Text17));
            cells.push_back(Text(FormatAuditValue(figure), Text17));
            AddRow(former, std::move(cells));
            if (!Attribute(figure, "hint").isEmpty())
                AddRow(former, Spanning(Paragraph(Attribute(figure, "hint"), FStyle.NoteStyle(), 2), 2));
        }
        EndFramed(former, -1);
        for (int c = 0; c < former.Columns(); ++c)
            former.setColsAllowSplitAcrossPages(c, true);
        former.AllowSplitAcross = true;
        former.AllowSplitDown = false;
        AddTable(name, FDocument, crpBelow, {}, former);
    }
}

TTolvanUserScreenReport::TTolvanUserScreenReport() = default;

TTolvanUserScreenReport::~TTolvanUserScreenReport()
{
    FreeReport();
}

void TTolvanUserScreenReport::UpdateReport(
    bool valid, const TAuditCentreInputs& inputs, const QPaintDevice& RefCanvas, int FormPixelsPerInch)
{
    FRefCanvas = &RefCanvas;
    FFormPixelsPerInch = FormPixelsPerInch;
    BuildDocument(valid, inputs);
}

void TTolvanUserScreenReport::Draw()
{
    if (!FDrawer)
        return;
    FDrawer->MeasureDocument(Document(), Style());
    FDrawer->DrawDocument(Document(), Style());
}

void TTolvanUserScreenReport::CreateDrawer()
{
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        *FRefCanvas, DefaultPageSize, DefaultPageSize, FFormPixelsPerInch);
}

TTolvanUserPrinterReport::TTolvanUserPrinterReport() = default;

TTolvanUserPrinterReport::~TTolvanUserPrinterReport()
{
    FreeReport();
}

void TTolvanUserPrinterReport::UpdateReport(
    bool valid, const TAuditCentreInputs& inputs, TVaskReportPageSetupDialog& PageSetup)
{
    FreeReport();
    FDrawer.reset();
    FTarget = std::make_unique<TVaskReportPrinterTarget>(PageSetup.Printer());
    BuildDocument(valid, inputs);
}

void TTolvanUserPrinterReport::CreateDrawer()
{
    FDrawer = std::make_unique<TVaskReportPrinterDrawer>(*FTarget);
}
