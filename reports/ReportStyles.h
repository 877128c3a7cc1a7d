#pragma once

#include "foundation/report/ReportStyleDefault.h"

// The style sheets of the program's reports.

// The default sheet unchanged; the blows report uses it.
class TTarvoStyle : public TVaskReportStyleDefault
{ };

// The sheets of the daily graph, average workplace and serial plot reports:
// the default sheet unchanged.
class TMaxMinMeanStyle : public TTarvoStyle
{ };
class TWorkplaceStyle : public TTarvoStyle
{ };
class TSerialStyle : public TTarvoStyle
{ };

// The sheet of the patient and audit reports: the default sheet with
// tighter spacing (above, left, right, below; no page flags):
//   0: 15, 15, 0, 0            1: Arial 14 bold, left aligned; 30, 0, 0, 0
//   2: Arial 12 bold, left aligned; 20, 0, 0, 0
//   7: 15, 0, 0, 0             10, 11: 15, 0, 0, 5
//   16: 15, 15, 0, 0           17: 0, 20, 20, 0
//   19: Arial 10 bold, left aligned
//   20: solid grey ($BEBEBE) brush and 1-pixel pen
// Fonts are black with single line spacing.
class TReportStyle : public TTarvoStyle
{
public:
    void CreateStyles(int pixperinch) override;
};
