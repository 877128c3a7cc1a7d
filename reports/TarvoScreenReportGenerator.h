#pragma once

#include "reports/TarvoScreenCombinedReportGenerator.h"

#include <QStringList>

class TVaskReportTableFormer;

// The patient report of the report window: the screen layout with the
// buttons with which the user adds, edits and deletes opinions and comments,
// checks the outlying readings and sets the record's settings as
// recommended. The buttons carry the index of their opinion or comment in
// the record's full list.
class TTarvoScreenReportGenerator : public TTarvoScreenCombinedReportGenerator
{
public:
    using TTarvoScreenCombinedReportGenerator::TTarvoScreenCombinedReportGenerator;

protected:
    // Always: the heading "Opinions And Comments" with "Add Comment" and "Add
    // Opinion"; then the table "Opinions And Comments" (text, "Edit",
    // "Delete") when there is an opinion or a comment that is not deleted.
    void AddCommentsAndOpinions() override;
    // Then, in advanced mode, the day interpreter's explanations.
    void AddQuality() override;
    // The table "Outliers": the outlying readings with their range and
    // "Check All".
    void AddExtremeReadings() override;
    // The table "Interpretation warnings" with "Set as recommended".
    void AddNotRecommendedWarning() override;

    // One row: the expert score description over the opinion's lines, then
    // "Edit" and "Delete".
    void AddOpinionRow(int index, const QStringList& lines, TVaskReportTableFormer& table);
    // A row per line of the comment; "Edit" and "Delete" span them all.
    void AddTextRows(int index, const QStringList& lines, TVaskReportTableFormer& table);
};
