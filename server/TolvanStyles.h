#pragma once

#include "reports/ReportStyles.h"

// The sheets of the audit-scheme reports. Both take the patient and audit
// sheet with roomier table text (17) and headings (18) (15 above and below,
// 20 left and right) and a thin black table border (21, 0.2 mm), and add
// three styles for the boxes and answers:
//   MissingBoxStyle():   Arial 10 centred on a light-blue ground (a missing answer)
//   MissingValueStyle(): the same, left aligned
//   BoxStyle():          Arial 10 centred, black 1-pixel pen, no ground
// The light-blue ground fills its own cell only: the cells after it in a
// row keep the font but not the ground.
namespace TolvanStyles {
constexpr int TableText = 17;
constexpr int TableHeading = 18;
constexpr int TableBorder = 21;
} // namespace TolvanStyles

// The patient report's sheet: the three styles numbered from the parent's count.
class TTolvanPatientStyle : public TReportStyle
{
public:
    static constexpr int TableText = TolvanStyles::TableText;
    static constexpr int TableHeading = TolvanStyles::TableHeading;
    static constexpr int TableBorder = TolvanStyles::TableBorder;

    int getStyleCount() const override;
    void CreateStyles(int pixperinch) override;

    int MissingBoxStyle() const { return TReportStyle::getStyleCount(); }
    int MissingValueStyle() const { return MissingBoxStyle() + 1; }
    int BoxStyle() const { return MissingBoxStyle() + 2; }
};

// The centre report's sheet: first a note style (Arial 10 italic, light
// blue, left aligned, spacings 9 above, 14 below, 40 left, 20 right), then
// the three styles.
class TTolvanUserStyle : public TReportStyle
{
public:
    static constexpr int TableText = TolvanStyles::TableText;
    static constexpr int TableHeading = TolvanStyles::TableHeading;
    static constexpr int TableBorder = TolvanStyles::TableBorder;

    int getStyleCount() const override;
    void CreateStyles(int pixperinch) override;

    int NoteStyle() const { return TReportStyle::getStyleCount(); }
    int MissingBoxStyle() const { return NoteStyle() + 1; }
    int MissingValueStyle() const { return NoteStyle() + 2; }
    int BoxStyle() const { return NoteStyle() + 3; }
};
