#pragma once

#include "foundation/report/ReportStyle.h"

// The sheet every report starts from: 28 numbered styles for body text,
// titles, five heading levels, emphasis, small print, heading bars, table
// text, grey rules and footnotes. Report builders derive their own sheets
// from it and append styles after index 27.
class TVaskReportStyleDefault : public TVaskReportStyle
{
public:
    int getStyleCount() const override;
    void CreateStyles(int pixperinch) override;

private:
    static constexpr int OwnStyleCount = 28;
};
