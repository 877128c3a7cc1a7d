/*
 * Adds the buttons to the report's sections by overriding the steps in which the base build writes
 * comments, quality, outliers and warnings. Text and buttons share table rows, the text in the
 * first column and the buttons beside it. A button carries its handler and a tag, which for Edit
 * and Delete is the entry's index in the record's list. The handlers are inherited, so the code
 * here only lays things out and reads the record without changing it.
 */
#include "reports/TarvoScreenReportGenerator.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportContainerCells.h"
#include "foundation/report/ReportControlCell.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableFormer.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"

namespace {

using TCells = TVaskReportTableFormerCells;

// Style 0 with 20 pixels to the right, for the text beside the buttons.
std::unique_ptr<TVaskReportCommandObject> TextBesideButtons()
{
    // Filled by push_back because a braced list cannot hold the commands: its elements are const,
    // and a unique_ptr cannot be moved out of them.
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands;
    commands.push_back(CreateSetStyle(0));
    commands.push_back(CreateSetSpacings({0, 20, 0, 0}, {}));
    return CreateSetListOfCommands(std::move(commands));
}

std::unique_ptr<TVaskReportTableFormerCell> TextCell(const QString& text)
{
    return CreateShrinkingParagraphTableCell(
        text, 100, -1, cmtTblPageRmg, TextBesideButtons(), {}, 1, 1, false, false);
}

std::unique_ptr<TVaskReportTableFormerCell> Cell(std::unique_ptr<TVaskReportCell> cell, int rowSpan = 1)
{
    return CreateTableFormerCell(std::move(cell), 0, 1, rowSpan, nullptr, {}, false, false);
}

} // namespace

void TTarvoScreenReportGenerator::AddCommentsAndOpinions()
{
    TVaskReportDocument& document = Document();
    AddSetStyle(document, 1);
    AddHeading(document, QStringLiteral("Opinions And Comments"), 10, crpBelow, crpLeftOfPage);
    AddSetStyle(document, 0);
    AddSetSpacings(document, {0, 20, 0, 20}, {});
    // The add buttons have a table of their own, so they appear even when the record has no
    // opinions or comments yet.
    TVaskReportTableFormer buttons;
    buttons.setColumns(2);
    TCells row;
    row.push_back(Cell(
        ButtonCell(QStringLiteral("Add Comment"), 0, &TTarvoScreenCombinedReportGenerator::AddCommentClick)));
    row.push_back(Cell(
        ButtonCell(QStringLiteral("Add Opinion"), 0, &TTarvoScreenCombinedReportGenerator::AddOpinionClick)));
    buttons.AddRow(std::move(row));
    AddTable(QStringLiteral("Add Comment / Opinion buttons"), document, crpBelow, {}, buttons);
    // Replaces the spacing set for the button table so that it does not carry over to the table
    // below.
    AddSetSpacings(document, {}, {});

    TVaskReportTableFormer table;
    table.setColumns(3);
    const TTarvoOpinionListReadOnly& opinions = Patient().AllOpinions();
    // The index passed on counts deleted opinions too, since the handlers look it up in the full
    // list. With opinions 0, 1 and 2 and the second deleted, the rows get tags 0 and 2.
    for (int i = 0; i < opinions.Count(); ++i) {
        const TTarvoOpinionReadOnly& opinion = opinions.getOpinionReadOnly(i);
        if (!opinion.Deleted())
            AddOpinionRow(i, TextLines(opinion.Opinion()), table);
    }
    const TTarvoCommentListReadOnly& comments = Patient().AllComments();
    for (int i = 0; i < comments.Count(); ++i) {
        const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
        if (!comment.Deleted())
            AddTextRows(i, TextLines(comment.Comment()), table);
    }
    // No rows means that there was nothing left to show, so no empty table is added.
    if (table.Rows() == 0)
        return;
    table.AllowSplitAcross = true;
    table.AllowSplitDown = true;
    AddTable(QStringLiteral("Opinions And Comments"), document, crpBelow, {}, table);
}

// Puts the whole opinion into one row: the score description and the text lines are stacked in a
// single cell. An opinion of three lines gives a list of four paragraphs with one Edit and one
// Delete button beside it.
void TTarvoScreenReportGenerator::AddOpinionRow(
    int index, const QStringList& lines, TVaskReportTableFormer& table)
{
    const TTarvoOpinionReadOnly& opinion = Patient().AllOpinions().getOpinionReadOnly(index);
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> list;
    list.push_back(CreateDisplayObject(
        CreateShrinkingParagraphCell(opinion.ExpertScoreDescription(), 100, cmtTblPageRmg, false, false),
        crpBelow, {}));
    for (const QString& line : lines)
        list.push_back(CreateDisplayObject(
            CreateShrinkingParagraphCell(line, 100, cmtTblPageRmg, false, false), crpBelow, {}));
    TCells row;
    row.push_back(CreateTableFormerCell(
        CreateVerticalList(false, false, std::move(list)), -1, 1, 1, TextBesideButtons(), {}, false, false));
    row.push_back(Cell(
        ButtonCell(QStringLiteral("Edit"), index, &TTarvoScreenCombinedReportGenerator::EditOpinionClick)));
    row.push_back(Cell(ButtonCell(
        QStringLiteral("Delete"), index, &TTarvoScreenCombinedReportGenerator::DeleteOpinionClick)));
    table.AddRow(std::move(row));
}

// Gives each line of a comment its own row, with the buttons in the first row spanning all of
// them. For three lines the span is 3, and the second and third rows carry only text. A comment
// without lines adds no row and so no buttons.
void TTarvoScreenReportGenerator::AddTextRows(
    int index, const QStringList& lines, TVaskReportTableFormer& table)
{
    const int span = int(lines.size());
    for (int i = 0; i < span; ++i) {
        TCells row;
        row.push_back(TextCell(lines[i]));
        if (i == 0) {
            row.push_back(Cell(ButtonCell(QStringLiteral("Edit"), index,
                                   &TTarvoScreenCombinedReportGenerator::EditCommentClick),
                span));
            row.push_back(Cell(ButtonCell(QStringLiteral("Delete"), index,
                                   &TTarvoScreenCombinedReportGenerator::DeleteCommentClick),
                span));
        } else {
            // The null entries keep the row at the table's three columns where the buttons from
            // the first row reach down.
            row.push_back(nullptr);
            row.push_back(nullptr);
        }
        table.AddRow(std::move(row));
    }
}

void TTarvoScreenReportGenerator::AddQuality()
{
    TTarvoScreenCombinedReportGenerator::AddQuality();
    // The day interpreter's explanations follow the usual quality text, and only in advanced mode.
    if (TarvoOptions().checkUIMode(uimAdvanced))
        AddExplanations();
}

void TTarvoScreenReportGenerator::AddExtremeReadings()
{
    // Needs the calendar-day analysis of the current build, which is dereferenced unchecked. The
    // Check All button hands on the generator's calendar-day analysis as well, so the readings
    // checked belong to the same kind of analysis as the statement.
    const TCalculateTarvo2bScore& calendarDays = *SolarData();
    const QString statement = calendarDays.ExtremeValues().ConciseStatement();
    if (statement.isEmpty())
        return;
    TVaskReportTableFormer table;
    table.setColumns(2);
    TCells row;
    row.push_back(TextCell(statement + QStringLiteral(" ") + calendarDays.ExtremeValueRangeExplanation()
        + QStringLiteral(" Please check these readings.")));
    row.push_back(Cell(ButtonCell(
        QStringLiteral("Check All"), 0, &TTarvoScreenCombinedReportGenerator::CheckAllOutliersClick)));
    table.AddRow(std::move(row));
    AddTable(QStringLiteral("Outliers"), Document(), crpBelow, {}, table);
}

// Adds the warning without testing the settings itself, so the decision rests with the caller. The
// button may still refuse: SetAsRecommended first looks for problems in the record and changes
// nothing if it finds one.
void TTarvoScreenReportGenerator::AddNotRecommendedWarning()
{
    AddSetStyle(Document(), 0);
    TVaskReportTableFormer table;
    table.setColumns(2);
    TCells row;
    row.push_back(TextCell(QStringLiteral("The \"interpretation\" is not as recommended by Tarvo")));
    row.push_back(Cell(ButtonCell(QStringLiteral("Set as recommended"), 0,
        &TTarvoScreenCombinedReportGenerator::SetAsRecommendedClick)));
    table.AddRow(std::move(row));
    AddTable(QStringLiteral("Interpretation warnings"), Document(), crpBelow, {}, table);
}
