/*
 * Builds the audit-scheme report as a document of framed tables and gives it a drawer for the
 * screen or the printer. Each UpdateReport stores what its CreateDrawer will read and then calls
 * BuildDocument, which empties the document, has the subclass make the drawer and adds the tables
 * in order: record details, common workplaces, then the remaining sections of the audit XML. The
 * table builders read the inputs BuildDocument has copied, and the first also reads the logo and
 * statistics it has prepared. The screen report measures and draws in Draw; the printer report
 * leaves that to the user of its drawer.
 */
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
#include "server/TolvanTables.h"

#include <pugixml.hpp>

namespace {

using namespace TolvanTables;

constexpr int DefaultPageSize = 700;
constexpr int Text17 = TolvanStyles::TableText;
constexpr int Heading18 = TolvanStyles::TableHeading;

// Compared letter for letter with the name attribute in two places: AddRecordsDetails picks this
// section out for its own table, and AddOtherSections leaves it out so that its figures are not
// printed twice.
const QString RecordDetailsSection = QStringLiteral("Record Details");

// A missing attribute, or a null node, gives an empty string in pugixml, so callers test for
// isEmpty and need no separate check that the attribute exists.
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
    // The old title table still refers to FLogo, so the document is emptied before the logo is
    // replaced further down.
    FreeReport();
    // Made before the inputs are checked, so that the paragraph shown for invalid inputs has a
    // drawer too.
    CreateDrawer();
    if (!valid || !inputs.AuditData || !inputs.InternetRecordIds || !inputs.InternetPatientIds
        || !inputs.RecordDetails || !inputs.PatientDetails) {
        AddSetStyle(FDocument, 0);
        AddParagraph(FDocument, QStringLiteral("No audit details available at the moment."), 100, cmtRmg,
            crpBelow, {}, false, false);
        return;
    }
    FInputs = inputs;
    // Kept in a member because the title table needs the image for as long as the document holds
    // the table.
    FLogo = AuditSchemeLogo();
    // AddRecordsDetails prints the count and the mean of these statistics, so they are gathered
    // before it runs.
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

    TVaskReportTableFormer former;
    BeginFramed(former, 3);
    {
        std::vector<TCell> cells =
            Spanning(Text(QStringLiteral("Tarvo Audit Report for ") + period, Heading18, 2), 2);
        // The title table covers one column and three rows: this heading row and the two that
        // besideTitle adds. Adding or removing a besideTitle row means changing the 3 as well.
        cells.push_back(CreateTableFormerCell(TitleTable(FLogo), -1, 1, 3, nullptr, {}, false, false));
        AddRow(former, std::move(cells));
    }
    // Fills two of the three columns; AddRow completes the third with empty table text.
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
        // Holds the position covered by the title table. Without it AddRow would see a short row
        // and put an empty text cell there.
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
    // With three new patients having 2, 3 and 3 records the mean is 8 / 3, printed as "2.67 from 3
    // patients".
    figureRow(QStringLiteral("Average Records per New Patient"),
        Format(QStringLiteral("%0.2f from %d patients"),
            {static_cast<double>(perPatient.Mean()), perPatient.Count()}));
    noteRow(QStringLiteral("This is the number of records (from ")
        + DateToDMYString(FInputs.Period.StartInclusive) + QStringLiteral(" onwards) for each new patient."));
    noteRow(QStringLiteral(
        "You should generally have more than one record for each patient, to make sure that at "
        "least one is good quality, to check the efficacy of exposure control or relocation, "
        "for surveillance and to make marginal diagnosis decisions easier."));
    // Searches the whole tree, not just the top level. If no category matches, the result is a
    // null node, whose children are an empty range, so the loop below adds nothing and the table
    // ends with the rows above.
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
    // Leaving before the spacing is set means that a period without common workplaces adds nothing
    // at all to the document.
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
    // The only one of the three kinds of table that may split down as well as across; its length
    // depends on how many workplaces were found.
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("Common Workplaces"), FDocument, crpBelow, {}, former);
}

void TTolvanUserReport::AddOtherSections()
{
    for (const pugi::xml_node& section : FInputs.AuditData->document_element().children()) {
        const QString name = Attribute(section, "name");
        // Skips children without an element inside, such as an empty category, which would give a
        // table with a heading only, and the section AddRecordsDetails has already printed.
        if (!section.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })
            || name == RecordDetailsSection)
            continue;
        AddSetSpacings(FDocument, {.above = 30}, {});
        TVaskReportTableFormer former;
        BeginFramed(former, 2);
        AddRow(former, Spanning(Text(name, Heading18, 2), 2));
        // These hints belong to the section as a whole and come before its figures; a hint
        // attribute on a single figure follows that figure's row.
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
        // Has to come after EndFramed, which adds the border columns: the loop then reaches them
        // as well as the two content columns, and widens the choice of splitting columns EndFramed
        // made.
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
    // Derived members are destroyed before those of the base class, so clearing here releases the
    // document's contents while the drawer still exists.
    FreeReport();
}

void TTolvanUserScreenReport::UpdateReport(
    bool valid, const TAuditCentreInputs& inputs, const QPaintDevice& RefCanvas, int FormPixelsPerInch)
{
    // CreateDrawer, called from within BuildDocument, dereferences this pointer, so both values
    // are stored first.
    FRefCanvas = &RefCanvas;
    FFormPixelsPerInch = FormPixelsPerInch;
    BuildDocument(valid, inputs);
}

void TTolvanUserScreenReport::Draw()
{
    // There is no drawer until the first UpdateReport, and drawing before then does nothing.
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
    bool valid, const TAuditCentreInputs& inputs, TVaskReportPaper& PageSetup, const QPaintDevice& Screen)
{
    FreeReport();
    // The old drawer was built on the old print target, so it goes first; the assignment to
    // FTarget then destroys that target.
    FDrawer.reset();
    FTarget = PageSetup.NewTarget();
    FScreen = &Screen;
    BuildDocument(valid, inputs);
}

void TTolvanUserPrinterReport::CreateDrawer()
{
    FDrawer = std::make_unique<TVaskReportPrinterDrawer>(*FTarget);
    FDrawer->setScaleToPixPerInch(true);
    FDrawer->setPixPerInch(*FScreen);
}
