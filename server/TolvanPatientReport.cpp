/*
 * Turns one patient's personal and anonymous audit details into a document of framed tables, for
 * the screen or for a printer. UpdateReport of either report stores what its drawer needs, then
 * calls BuildDocument, which clears the document, calls CreateDrawer back in the subclass and, for
 * valid details, adds the tables. Each table takes the same path: BeginFramed sets the content
 * columns, rows are added as vectors of cells, EndFramed closes the border and AddTable puts the
 * result into the document. A null cell marks a place covered by a neighbour's column or row span.
 */
#include "server/TolvanPatientReport.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportTableCell.h"
#include "record/DMYDates.h"
#include "record/Demographic.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"
#include "server/TolvanTables.h"

#include <array>
#include <functional>

namespace {

using namespace TolvanTables;

constexpr int DefaultPageSize = 500;
constexpr int Text17 = TolvanStyles::TableText;
constexpr int Heading18 = TolvanStyles::TableHeading;
// A cell that keeps the style of the cell before it in its row.
constexpr int KeepStyle = -1;
// Agent rows are padded with blank ones up to this many.
constexpr int AgentRows = 4;

QString Box(bool ticked)
{
    return ticked ? QStringLiteral("[X]") : QStringLiteral("[ ]");
}

// A date of 0, 1 January 1900 or the missing date 1 January 3000.
bool IsMissingDate(TDateTime date)
{
    // Compares day numbers, so a time of day on one of these dates makes no difference.
    const int32_t day = DayNumber(date);
    return day == 0 || day == DayNumber(EncodeDate(1900, 1, 1)) || day == DayNumber(NoDateOfBirth);
}

// Cells of a row, in order.
template <class... Cells> std::vector<TCell> Row(Cells... cells)
{
    // The cells are pushed one by one because the elements of an initializer list are const and
    // could not be moved out.
    std::vector<TCell> row;
    (row.push_back(std::move(cells)), ...);
    return row;
}

void Append(std::vector<TCell>& row, std::vector<TCell> more)
{
    for (TCell& cell : more)
        row.push_back(std::move(cell));
}

// A row of boxes, one ticked where ticked says; the first box sets the style
// and the others keep it.
std::vector<TCell> Boxes(int count, int firstStyle, const std::function<bool(int)>& ticked)
{
    // Boxes(4, s, ...) gives the styles s, -1, -1, -1, so a highlight is chosen once, at the first
    // box.
    std::vector<TCell> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(Text(Box(ticked(i)), i == 0 ? firstStyle : KeepStyle));
    return boxes;
}

} // namespace

TTolvanPatientReport::~TTolvanPatientReport() = default;

void TTolvanPatientReport::FreeReport()
{
    FDocument.Clear();
}

void TTolvanPatientReport::BuildDocument(bool valid, const TInternetPersonalDetails& personalDetails,
    const TAnonymousPatientDetailsReadOnly& anonDetails)
{
    // The old document goes before CreateDrawer replaces the drawer. CreateDrawer reads the
    // subclass's fields, so these must be set before this method is called. It also runs for
    // invalid details, so a drawer exists after either outcome.
    FreeReport();
    CreateDrawer();
    if (!valid) {
        AddSetStyle(FDocument, 0);
        AddParagraph(FDocument, QStringLiteral("No patient details available at the moment."), 100, cmtRmg,
            crpBelow, {}, false, false);
        return;
    }
    // Must come before AddPatientDetails, which puts the logo into its heading row.
    FLogo = AuditSchemeLogo();
    AddPatientDetails(personalDetails);
    AddSetSpacings(FDocument, {.above = 30}, {});
    AddClinicalData(anonDetails);
    AddSetSpacings(FDocument, {.above = 30}, {});
    AddAudit(anonDetails);
    AddSetSpacings(FDocument, {.above = 30}, {});
    AddWorkplace(personalDetails, anonDetails);
}

void TTolvanPatientReport::AddPatientDetails(const TInternetPersonalDetails& personal)
{
    const int missing = FStyle.MissingValueStyle();
    const auto value = [&](const QString& text, bool highlighted) {
        return Paragraph(text, highlighted ? missing : Text17);
    };
    const QString name = AppendWithSeparator(personal.FamilyName, personal.FirstName, QStringLiteral(", "));
    // Each row has its own test for a missing value: empty text for name and ID, IsMissingDate for
    // the birth date, the word "Unknown" for sex and race, and 0 for the height, which still
    // prints as 0.00.
    std::array<std::pair<QString, TCell>, 6> rows{{
        {QStringLiteral("Name"), value(name, name.isEmpty())},
        {QStringLiteral("ID"), value(personal.PatientId, personal.PatientId.isEmpty())},
        {QStringLiteral("DOB"), value(DateToDMYString(personal.DOB), IsMissingDate(personal.DOB))},
        {QStringLiteral("Sex"), value(personal.Sex, personal.Sex == QStringLiteral("Unknown"))},
        {QStringLiteral("Race"), value(personal.Race, personal.Race == QStringLiteral("Unknown"))},
        {QStringLiteral("Height"),
            value(Format(QStringLiteral("%.2f"), {static_cast<double>(personal.PatientHeight)}),
                personal.PatientHeight == 0)},
    }};

    TVaskReportTableFormer former;
    // The columns are label, value and logo.
    BeginFramed(former, 3);
    std::vector<TCell> heading = Spanning(Text(QStringLiteral("Patient Details"), Heading18, 2), 2);
    // The logo cell spans the heading and the six detail rows, 1 + 6 = 7; taking the 6 from rows
    // keeps the span right when a detail is added.
    heading.push_back(CreateTableFormerCell(
        TitleTable(FLogo), KeepStyle, 1, 1 + static_cast<int>(rows.size()), nullptr, {}, false, false));
    AddRow(former, std::move(heading));
    // The loop takes non-const references because it moves the cells out of rows. The null third
    // cell lies under the logo's span; without it AddRow would pad the row with a text cell there.
    for (auto& [label, cell] : rows)
        AddRow(former, Row(Text(label, Text17), std::move(cell), TCell()));
    EndFramed(former, -1);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("Patient Details"), FDocument, crpBelow, {}, former);
}

void TTolvanPatientReport::AddClinicalData(const TAnonymousPatientDetailsReadOnly& anon)
{
    const int missing = FStyle.MissingValueStyle();
    TVaskReportTableFormer former;
    // Every row must fill these eight columns: a yes/no row is 4 + 4, the smoking row eight single
    // cells, a value row 1 + 7.
    BeginFramed(former, 8);
    std::vector<TCell> title = Spanning(Text(QStringLiteral("Clinical Data"), Heading18, 7), 7);
    title.push_back(Text(QString(), Text17));
    AddRow(former, std::move(title));

    // The word "Yes" carries the highlight of an unsure answer, and the three cells after it keep
    // its style. Any answer other than t4sYes and t4sNo leaves both boxes empty.
    const auto yesNo = [&](const QString& label, T4S answer) {
        std::vector<TCell> row = Spanning(Text(label, Text17, 4), 4);
        Append(row,
            Row(Text(QStringLiteral("Yes"), answer == t4sNotSure ? missing : Text17),
                Text(Box(answer == t4sYes), KeepStyle), Text(QStringLiteral("No"), KeepStyle),
                Text(Box(answer == t4sNo), KeepStyle)));
        AddRow(former, std::move(row));
    };
    yesNo(QStringLiteral("Occupational asthma more likely than not"), anon.OAMoreLikelyThanNot());
    yesNo(QStringLiteral("A history of airways obstruction improving on days away from work"),
        anon.ImprovingWeekends());
    yesNo(QStringLiteral("A history of airways obstruction improving on holiday"), anon.ImprovingHolidays());

    // Label and filler take two columns and the three choices two each, 2 + 3 * 2 = 8. As in
    // yesNo, the first choice's word carries the highlight.
    const TarvoSmoking smoking = anon.Smoking();
    AddRow(former,
        Row(Text(QStringLiteral("History of smoking"), Text17), Text(QString(), Text17),
            Text(QStringLiteral("Current"), smoking == smkUnknown ? missing : Text17),
            Text(Box(smoking == smkCurrent), KeepStyle), Text(QStringLiteral("Ex"), KeepStyle),
            Text(Box(smoking == smkEx), KeepStyle), Text(QStringLiteral("Never"), KeepStyle),
            Text(Box(smoking == SmkNever), KeepStyle)));

    yesNo(QStringLiteral("Atopy"), anon.Atopy());
    yesNo(QStringLiteral("Pre Existing Asthma"), anon.preExistingAsthma());

    const auto valueRow = [&](const QString& label, const QString& value, bool highlighted) {
        std::vector<TCell> row = Row(Text(label, Text17));
        Append(row, Spanning(Text(value, highlighted ? missing : Text17, 7), 7));
        AddRow(former, std::move(row));
    };
    valueRow(QStringLiteral("PD20 at work"), anon.PD20AtWork(), anon.PD20AtWork().isEmpty());
    valueRow(QStringLiteral("PD20 away from work (at least 1 week)"), anon.PD20AwayFromWork(),
        anon.PD20AwayFromWork().isEmpty());
    // A missing date still goes through DateToDMYString; the highlight alone tells it from a real
    // one.
    valueRow(QStringLiteral("Date of first exposure to the causative agent"),
        DateToDMYString(anon.FirstExposure()), IsMissingDate(anon.FirstExposure()));

    EndFramed(former, -1);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("clinical details"), FDocument, crpBelow, {}, former);
}

void TTolvanPatientReport::AddAudit(const TAnonymousPatientDetailsReadOnly& anon)
{
    const std::array<std::pair<QString, TAuditTimeline>, 6> items{{
        {QStringLiteral("Full occupational history taken:"), anon.OccupationHistory()},
        {QStringLiteral("FEV1 / FVC completed:"), anon.FEV1FVC()},
        {QStringLiteral("Serial peak flows completed:"), anon.SerialPEFs()},
        {QStringLiteral("Specific IgE taken:"), anon.SpecificIgE()},
        {QStringLiteral("Employment advice given:"), anon.EmploymentAdvice()},
        {QStringLiteral("Compensation advice given:"), anon.CompensationAdvice()},
    }};
    // The order must match the "At Visit" headings below, because a box is ticked by its index in
    // this array.
    constexpr std::array<TAuditTimeline, 4> visits{atByVisit1, atByVisit2, atByVisit3, atAfterVisit3};

    TVaskReportTableFormer former;
    // One column for the question, four for the visits and an empty one at the right, whose single
    // cell spans the heading and all six items.
    BeginFramed(former, 6);
    AddRow(former,
        Row(Text(QStringLiteral("Audit"), Heading18), Text(QStringLiteral("At Visit 1"), Text17),
            Text(QStringLiteral("At Visit 2"), Text17), Text(QStringLiteral("At Visit 3"), Text17),
            Text(QStringLiteral("After Visit 3"), Text17),
            Text(QString(), Text17, 1, 1 + static_cast<int>(items.size()))));
    for (const auto& [label, value] : items) {
        std::vector<TCell> row = Row(Text(label, Text17));
        // At most one box is ticked: atByVisit3 gives [ ] [ ] [X] [ ]. With atnotsure none is, and
        // the first box brings in the missing style.
        Append(row,
            Boxes(4, value == atnotsure ? FStyle.MissingBoxStyle() : FStyle.BoxStyle(),
                [&, value = value](int i) { return visits[i] == value; }));
        // Keeps the place under the spanning right-hand cell, which AddRow would otherwise fill
        // with a text cell.
        row.push_back(nullptr);
        AddRow(former, std::move(row));
    }
    EndFramed(former, 5);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("Audit"), FDocument, crpBelow, {}, former);
}

void TTolvanPatientReport::AddWorkplace(
    const TInternetPersonalDetails& personal, const TAnonymousPatientDetailsReadOnly& anon)
{
    const int missing = FStyle.MissingValueStyle();
    const int box = FStyle.BoxStyle();
    TVaskReportTableFormer former;
    // One column for the agent, three for the IgE result and six for the challenge result; the
    // single-value rows above them use 1 + 9.
    BeginFramed(former, 10);
    AddRow(former, Spanning(Text(QStringLiteral("Workplace / Job Details"), Heading18, 10), 10));

    std::vector<TCell> workplace = Row(Text(QStringLiteral("Workplace"), Text17));
    Append(workplace,
        Spanning(Text(personal.auditworkplace, personal.auditworkplace.isEmpty() ? missing : Text17, 9), 9));
    AddRow(former, std::move(workplace));
    const QString jobs = anon.Jobs().CommaText();
    std::vector<TCell> jobsRow = Row(Text(QStringLiteral("Jobs"), Text17));
    Append(jobsRow, Spanning(Paragraph(jobs, jobs.isEmpty() ? missing : Text17, 9), 9));
    AddRow(former, std::move(jobsRow));

    // This cell spans both heading rows, so the second one starts with a null cell.
    std::vector<TCell> headings = Row(Text(QStringLiteral("Causative Agents"), Text17, 1, 2));
    Append(headings, Spanning(Text(QStringLiteral("Specific IgE"), box, 3), 3));
    Append(headings, Spanning(Text(QStringLiteral("Specific Inhalation Challenge"), box, 6), 6));
    AddRow(former, std::move(headings));
    std::vector<TCell> columns = Row(TCell());
    // The first three headings belong to igE and the other six to challenge below. The orders
    // differ, "Pos" before "Neg" for IgE but after it for the challenge, so a change here needs
    // the same change in the arrays.
    for (const char* heading : {"Not done", "Pos", "Neg", "Not done", "Neg", "Pos", "Early", "Late", "Dual"})
        columns.push_back(Text(QString::fromLatin1(heading), box));
    AddRow(former, std::move(columns));

    constexpr std::array<T3S, 3> igE{tsNotSure, tsYes, tsNo};
    constexpr std::array<TarvoChallengeResult, 6> challenge{
        ocrNotDone, ocrNegative, ocrPositive, ocrEarly, ocrLate, ocrDual};
    const TTarvoAgentListReadOnly& agents = anon.Agents();
    for (int a = 0; a < agents.Count(); ++a) {
        const TTarvoAgentReadOnly& agent = agents.getAgentReadOnly(a);
        std::vector<TCell> row = Row(Paragraph(agent.Agent(), Text17));
        Append(row, Boxes(3, box, [&](int i) { return igE[i] == agent.IgEResult(); }));
        // These six boxes continue the style set by the first IgE box of the row.
        for (TarvoChallengeResult result : challenge)
            row.push_back(Text(Box(result == agent.ChallengeResult()), KeepStyle));
        AddRow(former, std::move(row));
    }
    // Numbering goes on from the real agents: with one agent the blank rows are "2:", "3:" and
    // "4:". With four or more the loop does not run, and all the agents are still listed.
    for (int blank = agents.Count(); blank < AgentRows; ++blank) {
        std::vector<TCell> row = Row(Text(QStringLiteral("%1:").arg(blank + 1), missing));
        Append(row, Boxes(9, FStyle.MissingBoxStyle(), [](int) { return false; }));
        AddRow(former, std::move(row));
    }
    EndFramed(former, 9);
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    AddTable(QStringLiteral("Workplace / Job Details"), FDocument, crpBelow, {}, former);
}

// Defined here and not in the header, where the drawer is only forward declared: unique_ptr needs
// the complete type to delete it.
TTolvanPatientScreenReport::TTolvanPatientScreenReport() = default;

TTolvanPatientScreenReport::~TTolvanPatientScreenReport()
{
    // Clears the document while the drawer still exists; FDrawer is destroyed before the base
    // class's document.
    FreeReport();
}

void TTolvanPatientScreenReport::UpdateReport(bool valid, const TInternetPersonalDetails& personalDetails,
    const QPaintDevice& RefCanvas, const TAnonymousPatientDetailsReadOnly& anonDetails, int FormPixelsPerInch)
{
    // Both fields must be set before BuildDocument, whose call to CreateDrawer dereferences the
    // canvas. Only its address is kept.
    FRefCanvas = &RefCanvas;
    FFormPixelsPerInch = FormPixelsPerInch;
    BuildDocument(valid, personalDetails, anonDetails);
}

void TTolvanPatientScreenReport::Draw()
{
    // Before the first UpdateReport there is nothing to draw with.
    if (!FDrawer)
        return;
    FDrawer->MeasureDocument(Document(), Style());
    FDrawer->DrawDocument(Document(), Style());
}

void TTolvanPatientScreenReport::CreateDrawer()
{
    // Each update makes a new drawer, so a pointer got earlier from Drawer() is no longer valid.
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        *FRefCanvas, DefaultPageSize, DefaultPageSize, FFormPixelsPerInch);
}

TTolvanPatientPrinterReport::TTolvanPatientPrinterReport() = default;

TTolvanPatientPrinterReport::~TTolvanPatientPrinterReport()
{
    // The document goes first, then the drawer, then the target the drawer was built on, since
    // members are destroyed in reverse order of declaration.
    FreeReport();
}

void TTolvanPatientPrinterReport::UpdateReport(bool valid, const TInternetPersonalDetails& personalDetails,
    TVaskReportPaper& PageSetup, const QPaintDevice& Screen,
    const TAnonymousPatientDetailsReadOnly& anonDetails)
{
    FreeReport();
    // The old drawer was built on the old target, so it must go before the assignment below
    // destroys that target.
    FDrawer.reset();
    FTarget = PageSetup.NewTarget();
    FScreen = &Screen;
    BuildDocument(valid, personalDetails, anonDetails);
}

void TTolvanPatientPrinterReport::CreateDrawer()
{
    // Needs FTarget and FScreen, both set by UpdateReport before it builds the document.
    FDrawer = std::make_unique<TVaskReportPrinterDrawer>(*FTarget);
    FDrawer->setScaleToPixPerInch(true);
    // Gives the drawer the screen's resolution as the reference for the scaling switched on above,
    // which lets the logo keep its screen size.
    FDrawer->setPixPerInch(*FScreen);
}
