/*
 * Builds a report style sheet by letting the inherited sheet fill itself in and then overwriting
 * chosen styles, so whatever is not set here keeps its inherited value.
 */
#include "reports/ReportStyles.h"

#include "record/GraphPens.h"

namespace {

void SetSpacing(TReportStyle& sheet, int sType, int above, int left, int right, int below)
{
    sheet.setSpacings(sType, {.left = left, .right = right, .above = above, .below = below}, {});
}

void SetBoldArial(TReportStyle& sheet, int sType, int size)
{
    sheet.setFont(sType, QStringLiteral("Arial"), size, fsBold, 1, craLeft, Qt::black);
}

} // namespace

void TReportStyle::CreateStyles(int pixperinch)
{
    // Has to come first, since the changes below are made on top of the inherited styles.
    TTarvoStyle::CreateStyles(pixperinch);
    SetSpacing(*this, 0, 15, 15, 0, 0);
    SetBoldArial(*this, 1, 14);
    SetSpacing(*this, 1, 30, 0, 0, 0);
    SetBoldArial(*this, 2, 12);
    SetSpacing(*this, 2, 20, 0, 0, 0);
    SetSpacing(*this, 7, 15, 0, 0, 0);
    SetSpacing(*this, 10, 15, 0, 0, 5);
    SetSpacing(*this, 11, 15, 0, 0, 5);
    SetSpacing(*this, 16, 15, 15, 0, 0);
    SetSpacing(*this, 17, 0, 20, 20, 0);
    SetBoldArial(*this, 19, 10);
    // Read blue first, but three equal bytes give the same grey either way.
    const QColor grey = bgrToQColor(0xBEBEBE);
    setBrush(20, QImage(), grey, Qt::SolidPattern);
    setPen(20, grey, 1, Qt::SolidLine);
}
