// The conclusions of the patient report and the opinions and comments under
// the daily graph.

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportContainerCells.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTableObject.h"
#include "record/GraphPens.h"
#include "record/PatientTexts.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "record/TimelineTexts.h"
#include "reports/ReportScoreSentences.h"
#include "reports/TarvoReportGenerator.h"

namespace {

using TCells = TVaskReportTableFormerCells;

bool Advanced()
{
    return TarvoOptions().checkUIMode(uimAdvanced);
}

bool Research()
{
    return TarvoOptions().checkUIMode(uimResearch);
}

// Asks for at most the basic mode, unlike the two helpers above, which pass their own level to
// checkUIMode.
bool Basic()
{
    return TarvoOptions().checkUIModeAtMost(uimBasic);
}

// A style with spacings of its own for one table cell.
std::unique_ptr<TVaskReportCommandObject> StyleWithSpacings(
    int style, TVaskReportSpacingAmounts spacings, TVaskReportSpacingFlags flags = {})
{
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands;
    // The style comes first and the spacings second, so that they replace the ones the style
    // brings.
    commands.push_back(CreateSetStyle(style));
    commands.push_back(CreateSetSpacings(spacings, flags));
    return CreateSetListOfCommands(std::move(commands));
}

std::unique_ptr<TVaskReportTableFormerCell> Text(const QString& text, int style, int colSpan = 1)
{
    return CreateTextTableCell(text, style, colSpan, 1, false, false, nullptr, {});
}

std::unique_ptr<TVaskReportTableFormerCell> Paragraph(const QString& text, int style, int colSpan = 1)
{
    return CreateParagraphTableCell(text, 100, style, cmtRmg, colSpan, 1, false, false, nullptr, {});
}

// The thin grey rule between the columns and under the titles of the
// diurnal variation and work exposures tables.
constexpr int BorderStyle = 21;

// A border column cell of one table row, or of the given rows from there.
std::unique_ptr<TVaskReportTableFormerCell> BorderColumn(int rows = 1)
{
    return CreateBorderColumnCell(BorderStyle, rows, false, true);
}

// The cells are pushed one at a time because an initializer list would have to copy them, and
// these pointers can only be moved.
TCells Row(std::unique_ptr<TVaskReportTableFormerCell> a, std::unique_ptr<TVaskReportTableFormerCell> b)
{
    TCells cells;
    cells.push_back(std::move(a));
    cells.push_back(std::move(b));
    return cells;
}

// Gives "description, opinion (user)"; the comma and the brackets stay even when a part is empty.
QString OpinionText(const TTarvoOpinionReadOnly& opinion)
{
    return opinion.ExpertScoreDescription() + QStringLiteral(", ") + opinion.Opinion() + QStringLiteral(" (")
        + opinion.UserName() + QStringLiteral(")");
}

// Rounds for display, so 17.6 is shown as 18.
QString FormatWhole(Extended value)
{
    return Format(QStringLiteral("%.0f"), {value});
}

} // namespace

// Adds the details, the body and the scores in reading order. It returns true without looking at
// the data, because the sections print headings even when there is too little to analyse. The
// argument matters just to AddPatientDetails, which then starts a new portrait page.
bool TTarvoReportGenerator::AddConclusionsSection(bool previous)
{
    AddPatientDetails(previous);
    AddConclusionsBody();
    AddOpinionScores();
    return true;
}

// Collects the label and value rows in a table former, then places the finished table in the
// document and hangs the heading on it.
void TTarvoReportGenerator::AddPatientDetails(bool previous)
{
    const TDemographicReadOnly& header = FPatient->Demographic();
    TVaskReportTableFormer former;
    former.setColumns(2);
    const auto add = [&](const QString& label, const QString& value, bool paragraph) {
        // An empty value drops the whole row, label included.
        if (value.isEmpty())
            return;
        // The flag picks a paragraph cell for values that may be long, such as names and lists,
        // and a plain text cell for the rest.
        former.AddRow(Row(Text(label, 19), paragraph ? Paragraph(value, 17) : Text(value, 17)));
    };
    add(QStringLiteral("Name"), header.PatientName(), true);
    add(QStringLiteral("Patient ID"), header.ID(), false);
    // The first format ends in the dash, so the start and end dates join without a separator of
    // their own.
    add(QStringLiteral("Dates"),
        FormatDateTime(QStringLiteral("dd/mm/yyyy - "), FPatient->Timeline().StartDate())
            + FormatDateTime(QStringLiteral("dd/mm/yyyy"), FPatient->Timeline().EndDate()),
        false);
    add(QStringLiteral("Meter"), header.MeterTypeName(), true);
    add(QStringLiteral("Exposure"), header.Exposure(), false);
    add(QStringLiteral("Workplace"), header.Workplace(), true);
    add(QStringLiteral("Jobs"), header.Jobs().CommaText(), true);
    add(QStringLiteral("Predicted"), header.PredictedText(), false);
    add(QStringLiteral("Treatments"), header.Treatments().CommaText(), true);
    if (header.Agents().Count() > 0)
        add(QStringLiteral("Agents"), header.Agents().AgentCommaText(), false);
    if (Advanced() && header.Instruction() != itUnknown)
        add(QStringLiteral("Instruction"), InstructionTypeToString(header.Instruction()), false);
    const TInterpretationReadOnly& settings = FData->Interpreter().InterpretationReadOnly();
    QString interpretation;
    // The advanced mode names the reading type and describes the settings in full; the other modes
    // get a fixed phrase that depends on Day() alone. Each branch gives some text, so this row is
    // not dropped by the empty value test.
    if (Advanced())
        interpretation = header.ReadingTypeDescription() + QStringLiteral(", ") + settings.Description();
    else if (settings.Day())
        interpretation = QStringLiteral("Pseudo Day \"Interpreted\"");
    else
        interpretation = QStringLiteral("No \"interpretation\"");
    add(QStringLiteral("\"Interpretation\""), interpretation, false);
    former.RowsWithHeader = 1;
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;

    TVaskReportChangePositionTypes modifiers;
    // A page break and a change of orientation are needed just when another section stands before
    // this one; otherwise the report is already at its start.
    if (previous) {
        AddSetOrientation(*FDocument, QPageLayout::Portrait);
        modifiers = crpPageDown | crpLeftOfReport | crpTopOfPage;
    }
    AddSetStyle(*FDocument, 1);
    TVaskReportTableObject& table =
        AddTable(QStringLiteral("Patient Details"), *FDocument, crpBelow, {}, former);
    // The page break is put on the heading and not on the table's own position, because the
    // heading is what has to land at the top of the new page.
    AddHeadingToHeader(table, QStringLiteral("Patient Details"), 10, crpBelow, modifiers);
    if (HalfScale())
        table.AddToHeader(CreateSetWatermark(TarvoOptions().HalfScaleBitmaps()));
}

// The order of the calls is the order on paper. The number preference comes after the quality
// statements, and the diurnal variation section always prints something, either its table or a
// sentence.
void TTarvoReportGenerator::AddConclusionsBody()
{
    AddQuality();
    AddNumberPreference();
    AddDiurnalVariationSection();
    // A single exposure has nothing to be compared with, so the table needs at least two. The
    // count is taken from the record's settings, whereas AddWorkExposuresTable lists the exposures
    // the analysis was run with.
    if (FPatient->Demographic().Interpretation().WorkExposures().Count() > 1)
        AddWorkExposuresTable();
}

// Draws on two analyses. FData gives the checks on the work-related scores, printed when they
// fail; FSolarData, the calendar-day analysis, gives the slope, number preference and suspect
// pattern statements, which do not depend on there being work readings.
void TTarvoReportGenerator::AddQuality()
{
    AddSetStyle(*FDocument, 1);
    // Keeps the heading with its statements. The block has to be closed by EndKeepTogether below,
    // so do not return from between the two.
    FDocument->StartKeepTogether(true, false);
    AddHeading(*FDocument, QStringLiteral("Quality"), 10, crpBelow, {});
    const auto paragraph = [this](const QString& text) {
        AddParagraph(*FDocument, text, 100, cmtRmg, crpBelow, {}, false, false);
        // The spacing of style 0 thus applies to the first statement, and the later ones follow it
        // with default spacings.
        AddSetSpacings(*FDocument, {}, {});
    };
    const TTarvoQuality& quality = FData->Quality();
    AddSetStyle(*FDocument, 0);
    // The same test as in AddOpinionScores: without work readings there are no scores whose
    // quality could be judged, and that method prints a sentence in their place.
    if (FData->AverageShift().WorkPef().Count() > 0) {
        if (!quality.Tarvo2Quality())
            paragraph(quality.Tarvo2QualityStatement());
        if (!quality.ABCDay().Quality())
            paragraph(quality.ABCDay().QualityStatement());
        if (!quality.TimepointDay().Quality())
            paragraph(quality.TimepointDay().QualityStatement());
    }
    const TTarvoQuality& solarQuality = FSolarData->Quality();
    // For these two the text itself decides, an empty statement meaning that there is nothing to
    // print.
    for (const QString& statement : {solarQuality.SlopeStatement(), solarQuality.NumPrefStatement()})
        if (!statement.isEmpty())
            paragraph(statement);
    const TTarvoSuspectPatternAnalysis& patterns = FSolarData->SuspectPatterns();
    for (int i = 0; i < patterns.Count(); ++i)
        paragraph(patterns.Description(i));
    // Closed before the extreme readings, so that their paragraph does not have to stay on the
    // same page as the block.
    FDocument->EndKeepTogether();
    AddExtremeReadings();
}

// Sets no style of its own and prints in what AddQuality leaves behind: style 0, with default
// spacings if a statement was printed. Called from elsewhere it would look different.
void TTarvoReportGenerator::AddExtremeReadings()
{
    const QString statement = FSolarData->ExtremeValues().ConciseStatement();
    if (!statement.isEmpty())
        AddParagraph(*FDocument, statement, 100, cmtRmg, crpBelow, {}, false, false);
}

void TTarvoReportGenerator::AddNumberPreference()
{
    AddSetStyle(*FDocument, 2);
    TCells cells;
    // The spacings run left, right, above, below, so the 100 separates the first picture from the
    // second. Both metafiles are dereferenced here, so onf and tnf must have been set before this
    // section is built.
    cells.push_back(CreateTableFormerCell(CreateMetafileCell(*onf->Metafile(), true, true), -1, 1, 1,
        CreateSetSpacings({0, 100, 0, 0}, {}), {}, false, false));
    cells.push_back(CreateTableFormerCell(
        CreateMetafileCell(*tnf->Metafile(), true, true), -1, 1, 1, nullptr, {}, false, false));
    TVaskReportTableFormer former;
    former.setColumns(2);
    former.AddRow(std::move(cells));
    former.AllowSplitAcross = true;
    former.AllowSplitDown = true;
    TVaskReportTableObject& table =
        AddTable(QStringLiteral("Number Preference"), *FDocument, crpBelow, {}, former);
    AddHeadingToHeader(table, QStringLiteral("Number Preference"), 11, crpBelow, {});
    // These two commands follow the heading in the header, so they act on what comes after it, and
    // the heading keeps the style set before the table.
    table.AddToHeader(CreateSetStyle(16));
    table.AddToHeader(CreateSetIndentationFromStyle(3));
}

// Readings from either rest or work are enough for the table. With neither, the same heading is
// followed by a sentence, so the reader sees that the section was not forgotten.
void TTarvoReportGenerator::AddDiurnalVariationSection()
{
    const TShiftData& shifts = FData->AverageShift();
    if (shifts.RestPef().Count() > 0 || shifts.WorkPef().Count() > 0) {
        AddDiurnalVariationTable();
        return;
    }
    AddSetStyle(*FDocument, 2);
    AddHeading(*FDocument, QStringLiteral("Diurnal Variation"), 11, crpBelow, {});
    AddSetStyle(*FDocument, 0);
    AddParagraph(*FDocument, QStringLiteral("Not enough data to calculate diurnal variations."), 100, cmtRmg,
        crpBelow, {}, false, false);
}

void TTarvoReportGenerator::AddDiurnalVariationTable()
{
    const TShiftData& shifts = FData->AverageShift();
    // One flag picks both the figures and the title above them, so the two cannot disagree.
    const bool byPredicted = HasPredicted();
    const TMeanExtendedByShiftReadOnly& dvs = byPredicted ? shifts.DVsPredicted() : shifts.DVsWholeRecord();
    const QString title =
        byPredicted ? QStringLiteral("By Predicted") : QStringLiteral("By Whole Record Mean");

    // Label, border column, Min, Mean, Max. The border column is a cell of
    // its own in every row but the border row, so that no two cells cover
    // one place of the grid.
    TVaskReportTableFormer former;
    // The ten slots of the two title rows are filled row by row. The empty corner and the border
    // column span both rows and the title spans three columns, so the last two slots of the first
    // row and the first two of the second are null. Changing a span means moving the nulls with
    // it.
    TCells head;
    head.push_back(CreateTextTableCell(QString(), 17, 1, 2, false, false, nullptr, {}));
    head.push_back(BorderColumn(2));
    head.push_back(Text(title, 17, 3));
    head.push_back(nullptr);
    head.push_back(nullptr);
    head.push_back(nullptr);
    head.push_back(nullptr);
    for (const char* text : {"Min", "Mean", "Max"})
        head.push_back(Text(QString::fromLatin1(text), 17));
    former.setValues(2, 5, std::move(head));
    former.AddBorderRow(BorderStyle, true);
    const auto row = [&](const QString& label, const TExtendedMaxMinMeanTotalSDReadOnly& dv) {
        TCells cells;
        cells.push_back(Text(label, 17));
        cells.push_back(BorderColumn());
        cells.push_back(Text(FormatWhole(dv.Min()), 17));
        // The mean takes style 20, the grey one of the patient sheet, and so stands out between
        // the minimum and the maximum.
        cells.push_back(Text(FormatWhole(dv.Mean()), 20));
        cells.push_back(Text(FormatWhole(dv.Max()), 17));
        former.AddRow(std::move(cells));
    };
    row(QStringLiteral("Whole Record"), dvs.WholeRecord());
    // With a single type of working shift this row would repeat the row of that shift. A record
    // with day shifts and rest days therefore gets Whole Record, Day Shift Days and Rest Days.
    if (FData->PseudoDays().getNumWorkingShiftTypes() > 1)
        row(QStringLiteral("Work Days"), dvs.Work());
    if (shifts.DayPef().Count() > 0)
        row(QStringLiteral("Day Shift Days"), dvs.Day());
    if (shifts.AfternoonPef().Count() > 0)
        row(QStringLiteral("Afternoon Shift Days"), dvs.Afternoon());
    if (shifts.NightPef().Count() > 0)
        row(QStringLiteral("Night Shift Days"), dvs.Night());
    if (shifts.RestPef().Count() > 0)
        row(QStringLiteral("Rest Days"), dvs.Rest());
    // The first three rows are the two title rows and the border row under them.
    former.RowsWithHeader = 3;
    former.AllowSplitDown = true;

    AddSetStyle(*FDocument, 2);
    TVaskReportTableObject& table =
        AddTable(QStringLiteral("Diurnal Variation"), *FDocument, crpBelow, {}, former);
    table.setName(QStringLiteral("dvtable"));
    AddHeadingToHeader(table, QStringLiteral("Diurnal Variation"), 11, crpBelow, {});
    table.AddToHeader(CreateSetStyle(16));
    table.AddToHeader(CreateSetIndentationFromStyle(3));
}

// Writes one row for each exposure. Its work mean comes from an analysis of that exposure, but the
// rest mean it is compared with is that of the main analysis, FData, and so is the same in every
// row.
void TTarvoReportGenerator::AddWorkExposuresTable()
{
    const TDemographicReadOnly& header = FPatient->Demographic();
    const TInterpretationReadOnly& settings = FData->Interpreter().InterpretationReadOnly();
    const TWorkExposureListReadOnly& exposures = settings.WorkExposures();
    // Name, Colour, Rest - Work and Number of Work Days with a border column
    // between each two, a cell of its own in every row but the border row.
    TVaskReportTableFormer former;
    former.setColumns(7);
    TCells title;
    for (const char* text : {"Name", "Colour", "Rest - Work", "Number of Work Days"}) {
        // A border before each title but the first makes 4 titles and 3 borders, the 7 columns set
        // above. The data rows have to keep the same alternation.
        if (!title.empty())
            title.push_back(BorderColumn());
        title.push_back(Text(QString::fromLatin1(text), 17));
    }
    former.AddRow(std::move(title));
    former.AddBorderRow(BorderStyle, true);
    for (int i = 0; i < exposures.Count(); ++i) {
        // Passed to ExposureAnalysis so that it can own an analysis made for this row. It is
        // declared before the reference into that analysis and lives until the row is finished.
        std::unique_ptr<TCalculateTarvo2bScore> made;
        const TShiftData& shifts = ExposureAnalysis(i, made).AverageShift();
        // With no work readings there is no mean to subtract, and the difference is given as 0.
        const Extended difference = shifts.WorkPef().Count() > 0
            ? FData->AverageShift().RestPef().Mean() - shifts.WorkPef().Mean()
            : 0;
        // With a predicted value of 500, a difference of 30 becomes 30 / 5 = 6.00%. Without a
        // predicted value the difference is shown in the units of the reading.
        const QString text = HasPredicted()
            ? Format(QStringLiteral("%.2f%%"), {difference / (header.Predicted() * 0.01)})
            : header.FormatForReadingType(static_cast<float>(difference)) + QStringLiteral(" ")
                + header.ReadingTypeUnits();
        const TWorkExposureReadOnly& exposure = exposures.getWorkExposureReadOnly(i);
        // The first row gets 10 above and the last row 10 below, with 1 between rows; a lone row
        // would get 10 on both sides.
        const int above = i == 0 ? 10 : 1;
        const int below = i == exposures.Count() - 1 ? 10 : 1;
        TCells cells;
        cells.push_back(CreateShrinkingParagraphTableCell(exposure.Description()
                + (exposure.Included() ? QStringLiteral(" (in)") : QStringLiteral(" (out)")),
            700, -1, cmtMM10, StyleWithSpacings(17, {0, 0, above, below}), {}, 1, 1, false, false));
        cells.push_back(BorderColumn());
        std::vector<std::unique_ptr<TVaskReportCommandObject>> colour;
        colour.push_back(CreateSetStyle(17));
        // The coloured rectangle has 5 where the text cells have 1, but the same 10 at the top and
        // bottom of the table. A value of 10 in below marks the last row.
        colour.push_back(CreateSetSpacings({5, 5, i == 0 ? 10 : 5, below == 10 ? 10 : 5}, {}));
        colour.push_back(CreateSetBrush(bgrToQColor(exposure.Colour()), Qt::SolidPattern));
        colour.push_back(CreateSetPen(bgrToQColor(exposure.Colour()), Qt::SolidLine, 1));
        cells.push_back(CreateTableFormerCell(CreateRectangleCell(50, 50, false, false, cmtMM10, cmtMM10), -1,
            1, 1, CreateSetListOfCommands(std::move(colour)), {}, false, false));
        cells.push_back(BorderColumn());
        cells.push_back(CreateTextTableCell(
            text, -1, 1, 1, false, false, StyleWithSpacings(17, {0, 0, above, below}), {}));
        cells.push_back(BorderColumn());
        // The cast supplies the integer that %d needs and cuts off any fraction.
        cells.push_back(CreateTextTableCell(
            Format(QStringLiteral("%d"), {static_cast<int>(shifts.PeriodLengths().Work().Total())}), -1, 1, 1,
            false, false, StyleWithSpacings(17, {0, 0, above, below}), {}));
        former.AddRow(std::move(cells));
    }
    // The first three rows are the titles, the border row and the first exposure.
    former.RowsWithHeader = 3;
    former.AllowSplitDown = true;

    AddSetStyle(*FDocument, 2);
    TVaskReportTableObject& table =
        AddTable(QStringLiteral("Work Exposures"), *FDocument, crpBelow, {}, former);
    table.setName(QStringLiteral("wetable"));
    AddHeadingToHeader(table, QStringLiteral("Work Exposures"), 11, crpBelow, {});
    table.AddToHeader(CreateSetStyle(16));
    table.AddToHeader(CreateSetIndentationFromStyle(3));
}

// Adds to the list it is given and sets no style, so the caller does that first. AddScores does
// not use it, as it writes the same text into its table header.
void TTarvoReportGenerator::AddCurrentOpinionParagraphs(TVaskReportDocumentObjectList& list) const
{
    const TTarvoOpinionListReadOnly& opinions = FPatient->Opinions();
    for (int i = 0; i < opinions.Count(); ++i)
        list.Add(CreateParagraphCell(OpinionText(opinions.getOpinionReadOnly(i)), 100, cmtRmg, false, false),
            CreatePositioner(crpBelow, {}));
}

// Work readings decide the form of this section. With them come the scores and the warnings about
// the settings; without them the opinions stand in for the scores, and the sentence about missing
// data appears if there are no opinions either.
void TTarvoReportGenerator::AddOpinionScores()
{
    if (FData->AverageShift().WorkPef().Count() > 0) {
        AddScores();
        AddInterpretationWarnings();
        return;
    }
    AddSetStyle(*FDocument, 1);
    FDocument->StartKeepTogether(true, false);
    AddHeading(*FDocument, QStringLiteral("Scores"), 10, crpBelow, crpLeftOfPage);
    AddSetStyle(*FDocument, 0);
    if (FPatient->Opinions().Count() == 0)
        AddParagraph(*FDocument, QStringLiteral("Not enough data to calculate scores."), 100, cmtRmg,
            crpBelow, {}, false, false);
    else
        AddCurrentOpinionParagraphs(*FDocument);
    FDocument->EndKeepTogether();
}

// Builds a two-column table whose rows depend on the mode, the predicted value and the results the
// analysis could give. The results reached through pointers can be missing, so each is tested for
// null before use. Opinions and general sentences go into the table header, above the rows.
void TTarvoReportGenerator::AddScores()
{
    const TDemographicReadOnly& header = FPatient->Demographic();
    const TCalculateWorkShiftToReport& reported = FData->WorkShiftToReport();
    const bool optimal = FData->Quality().Tarvo2Quality();
    // A missing quality result counts as not optimal, so the labels then carry the remark about
    // suboptimal data.
    const bool abcOptimal = reported.ABCQuality() != nullptr && reported.ABCQuality()->Quality();
    const QString shiftText = ShiftTypeToString(reported.ShiftType()) + QStringLiteral(" shifts ");
    const QString qualityText = abcOptimal ? QString() : QStringLiteral(" (suboptimal data)");
    // Decides whether the difference is given as an amount or as a percentage. HasPredicted is a
    // separate test, used for the sentences.
    const bool pseudoDaysPredicted = FData->PseudoDays().Predicted() > 0;

    TVaskReportTableFormer former;
    former.setColumns(2);
    const auto addRow = [&](const QString& label, const QString& value, bool indentLabel) {
        // The table is empty for the first entry, so border rows stand between entries and not
        // above the first.
        if (former.Rows() > 0)
            former.AddBorderRow(0, true);
        TCells cells;
        cells.push_back(CreateParagraphTableCell(label, 70, -1, cmtPcnt, 1, 1, false, false,
            StyleWithSpacings(17, {indentLabel ? 20 : 0, 70, 0, 0}), {}));
        cells.push_back(
            CreateTextTableCell(value, -1, 1, 1, false, false, StyleWithSpacings(20, {20, 70, 0, 0}), {}));
        former.AddRow(std::move(cells));
    };
    const auto addSentence = [&](const QString& sentence) {
        if (sentence.isEmpty())
            return;
        // No test for an empty table is needed here, as each sentence follows a row that addRow
        // has just added.
        former.AddBorderRow(0, true);
        TCells cells;
        cells.push_back(CreateParagraphTableCell(sentence, 100, -1, cmtRmg, 2, 1, false, false,
            StyleWithSpacings(0, {100, 0, 10, 0}, spfApplyPageLeft), {}));
        // Fills the second column, which the sentence already covers with its span of 2.
        cells.push_back(nullptr);
        former.AddRow(std::move(cells));
    };

    addRow(QStringLiteral("Tarvo score"), Format(QStringLiteral("%.2f"), {FData->Quillance2()}), false);
    if (Research())
        addRow(QStringLiteral("Tarvo score, Highest 3 consecutive quality complexes"),
            Format(QStringLiteral("%.2f"), {FData->Quillance2Max3QualityComplex()}), false);
    // One of the two rows is shown, never both: the difference in the units of the reading, or as
    // a percentage of the predicted value.
    if (!pseudoDaysPredicted) {
        addRow(QStringLiteral("Rest - Work ") + header.ReadingTypeDescription()
                + QStringLiteral(" Difference Absolute"),
            header.FormatForReadingType(FData->NarelWR()) + QStringLiteral(" ") + header.ReadingTypeUnits(),
            false);
        if (Basic() && IsPef())
            addSentence(AbsoluteDifferenceSentence(optimal, FData->NarelWR()));
    } else {
        addRow(QStringLiteral("Rest - Work ") + header.ReadingTypeDescription()
                + QStringLiteral(" Difference Percent Predicted"),
            Format(QStringLiteral("%.2f%%"), {FData->NarelPredicted()}), false);
        if (Basic() && IsPef() && HasPredicted())
            addSentence(PercentPredictedSentence(optimal, FData->NarelPredicted()));
    }
    if (Research() && reported.AreaDifferences() != nullptr)
        addRow(QStringLiteral("ABC (Area Between Curves) Clock Time ") + shiftText + qualityText,
            Format(QStringLiteral("%.2f"), {reported.AreaDifferences()->TotalAreaPerHour()}), true);
    // The score from waking time is shown in every mode that has the result, while the clock time
    // version above is kept for research.
    if (reported.AreaDifferencesFromWake() != nullptr) {
        addRow(QStringLiteral("ABC (Area Between Curves) score ") + shiftText + qualityText,
            Format(QStringLiteral("%.2f"), {reported.AreaDifferencesFromWake()->TotalAreaPerHour()}), true);
        // Poor data suppresses this sentence altogether, whereas the two difference sentences are
        // given the quality as an argument and are still added.
        if (Basic() && IsPef() && HasPredicted() && abcOptimal)
            addSentence(AreaBetweenCurvesSentence(reported.AreaDifferencesFromWake()->ABCPositive()));
    }
    // There are three outcomes: no result adds nothing, a good one adds a labelled row, and a poor
    // one adds its statement across both columns without a label.
    if (const TTimepointQuality* timepoint = reported.TimepointQuality()) {
        if (timepoint->Quality()) {
            addRow(QStringLiteral("Timepoint Analysis ") + shiftText, timepoint->Statement(), true);
            if (Basic() && reported.AverageHour() != nullptr) {
                // T3S can also be neither yes nor no, and then no sentence is added.
                const T3S positive = reported.AverageHour()->TimepointPositive();
                if (positive == tsYes)
                    addSentence(QStringLiteral("93% of workers with analysable data and a positive timepoint "
                                               "score will have occupational asthma."));
                else if (positive == tsNo)
                    addSentence(
                        QStringLiteral("23% of workers with  a history suggestive of occupational asthma "
                                       "and analysable data and a negative timepoint score  will have "
                                       "occupational asthma."));
            }
        } else {
            former.AddBorderRow(0, true);
            TCells cells;
            cells.push_back(Paragraph(timepoint->Statement(), 17, 2));
            cells.push_back(nullptr);
            former.AddRow(std::move(cells));
        }
    }
    // The first two rows are the Tarvo score and the border row that follows it.
    former.RowsWithHeader = 2;
    former.AllowSplitDown = true;

    AddSetStyle(*FDocument, 1);
    TVaskReportTableObject& table = AddTable(QStringLiteral("Scores"), *FDocument, crpBelow, {}, former);
    AddHeadingToHeader(table, QStringLiteral("Scores"), 10, crpBelow, {});
    table.AddToHeader(CreateSetStyle(16));
    const TTarvoOpinionListReadOnly& opinions = FPatient->Opinions();
    for (int i = 0; i < opinions.Count(); ++i)
        table.AddToHeader(
            CreateParagraphCell(OpinionText(opinions.getOpinionReadOnly(i)), 100, cmtRmg, false, false),
            crpBelow, {});
    if (!Research()) {
        // Set after the opinions, so they keep style 16 and just the sentences below take style 7.
        table.AddToHeader(CreateSetStyle(7));
        if (IsPef())
            table.AddToHeader(CreateParagraphCell(TarvoScoreSentence(optimal, FData->Quillance2()), 100,
                                  cmtRmg, false, false),
                crpBelow, {});
        if (!HasPredicted())
            table.AddToHeader(CreateParagraphCell(QStringLiteral("There is no predicted ")
                                      + header.ReadingTypeDescription() + QStringLiteral(" for this record."),
                                  100, cmtRmg, false, false),
                crpBelow, {});
    }
}

// The first three tests form a chain, so at most one warning about the settings is printed. In
// advanced mode, settings that pass AsReccomended still go on to the basic test. The warning about
// other reading types is independent and can follow any of them.
void TTarvoReportGenerator::AddInterpretationWarnings()
{
    const TInterpretationReadOnly& settings = FData->Interpreter().InterpretationReadOnly();
    AddSetStyle(*FDocument, 7);
    const auto paragraph = [this](const QString& text) {
        AddParagraph(*FDocument, text, 100, cmtRmg, crpBelow, {}, false, false);
    };
    if (settings.ResearchOnly())
        paragraph(
            QStringLiteral("Research \"Interpretation\" Warning - this \"interpretation\" is for research "
                           "purposes only and should not be used clinically"));
    else if (Advanced() && !settings.AsReccomended())
        paragraph(QStringLiteral("Warning - the \"interpretation\" is not as recommended by Tarvo"));
    else if (!settings.AsBasicReccomended())
        AddNotRecommendedWarning();
    if (!IsPef())
        paragraph(
            QStringLiteral("Warning - Tarvo was set up using PEF data. The sensitivity and specificity on "
                           "other types of data is not known."));
}

// Leaves style 0 in force, so a warning the caller adds afterwards is printed in it too.
void TTarvoReportGenerator::AddNotRecommendedWarning()
{
    AddSetStyle(*FDocument, 0);
    AddParagraph(*FDocument,
        QStringLiteral("Warning - the \"interpretation\" is not as recommended by Tarvo"), 100, cmtRmg,
        crpBelow, {}, false, false);
}

// Dropping the carriage returns lets both kinds of line ending split alike: "a\r\nb" and "a\nb"
// give a and b. Blank lines are kept, and an empty text gives one empty line.
QStringList TTarvoReportGenerator::TextLines(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    return plain.split(QLatin1Char('\n'));
}

// Puts opinions first and comments after them in a one-column table. An opinion is one row, with
// its description and lines stacked in a single cell; a comment gets a row for each line, so the
// table can be split between them.
void TTarvoReportGenerator::AddCommentsAndOpinions()
{
    if (FPatient->Comments().Count() == 0 && FPatient->Opinions().Count() == 0)
        return;
    TVaskReportTableFormer former;
    former.setColumns(1);
    const TTarvoOpinionListReadOnly& opinions = FPatient->AllOpinions();
    for (int i = 0; i < opinions.Count(); ++i) {
        const TTarvoOpinionReadOnly& opinion = opinions.getOpinionReadOnly(i);
        // AllOpinions and AllComments also hold deleted entries, so both loops have to skip them.
        if (opinion.Deleted())
            continue;
        std::vector<std::unique_ptr<TVaskReportDocumentObject>> lines;
        lines.push_back(CreateDisplayObject(
            CreateShrinkingParagraphCell(opinion.ExpertScoreDescription(), 100, cmtTblPageRmg, false, false),
            crpBelow, {}));
        for (const QString& line : TextLines(opinion.Opinion()))
            lines.push_back(CreateDisplayObject(
                CreateShrinkingParagraphCell(line, 100, cmtTblPageRmg, false, false), crpBelow, {}));
        TCells cells;
        // An opinion's lines share one cell, which has style 0 with default spacings.
        cells.push_back(CreateTableFormerCell(CreateVerticalList(false, false, std::move(lines)), -1, 1, 1,
            StyleWithSpacings(0, {}), {}, false, false));
        former.AddRow(std::move(cells));
    }
    const TTarvoCommentListReadOnly& comments = FPatient->AllComments();
    for (int i = 0; i < comments.Count(); ++i) {
        const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
        if (comment.Deleted())
            continue;
        for (const QString& line : TextLines(comment.Comment())) {
            TCells cells;
            cells.push_back(Paragraph(line, 0));
            former.AddRow(std::move(cells));
        }
    }
    former.RowsWithHeader = 1;
    former.AllowSplitDown = true;
    AddSetStyle(*FDocument, 1);
    TVaskReportTableObject& table =
        AddTable(QStringLiteral("Opinions And Comments"), *FDocument, crpBelow, {}, former);
    AddHeadingToHeader(table, QStringLiteral("Opinions And Comments"), 10, crpBelow, crpLeftOfPage);
    // Style 1 was set for the heading; this returns to style 0 for whatever is added after the
    // table.
    AddSetStyle(*FDocument, 0);
}
