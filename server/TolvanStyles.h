#pragma once

#include "reports/ReportStyles.h"

// The sheet of the audit-scheme centre report: the patient and audit sheet
// with roomier table text (17) and headings (18) (15 above and below, 20 left
// and right) and a thin black table border (21, 0.2 mm), then four styles of
// its own:
//   NoteStyle():       Arial 10 italic, light blue, left aligned, spacings
//                      9 above, 14 below, 40 left, 20 right
//   MissingBoxStyle(): Arial 10 centred on a light-blue ground (a missing answer)
//   MissingValueStyle(): the same, left aligned
//   BoxStyle():        Arial 10 centred, black 1-pixel pen, no ground
class TTolvanUserStyle : public TReportStyle
{
public:
    static constexpr int TableText = 17;
    static constexpr int TableHeading = 18;
    static constexpr int TableBorder = 21;

    int getStyleCount() const override;
    void CreateStyles(int pixperinch) override;

    int NoteStyle() const { return TReportStyle::getStyleCount(); }
    int MissingBoxStyle() const { return NoteStyle() + 1; }
    int MissingValueStyle() const { return NoteStyle() + 2; }
    int BoxStyle() const { return NoteStyle() + 3; }
};
