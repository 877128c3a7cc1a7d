#pragma once

#include "foundation/report/ReportDrawer.h"

// Saves the drawer's state for a bracket of layout work. The bracket ends
// with exactly one of restore, restoreDrawing (the style only) or drop; a
// bracket left by an exception drops the saved state, so that the drawer's
// stack of saved states stays balanced.
class TVaskReportDrawerStateGuard
{
public:
    explicit TVaskReportDrawerStateGuard(TVaskReportDrawer& drawer)
        : FDrawer(drawer)
    {
        FDrawer.saveState();
    }
    ~TVaskReportDrawerStateGuard()
    {
        if (FOpen)
            FDrawer.dropState();
    }
    TVaskReportDrawerStateGuard(const TVaskReportDrawerStateGuard&) = delete;
    TVaskReportDrawerStateGuard& operator=(const TVaskReportDrawerStateGuard&) = delete;

    void restore()
    {
        FOpen = false;
        FDrawer.restoreState();
    }
    void restoreDrawing()
    {
        FOpen = false;
        FDrawer.restoreDrawingState();
    }
    void drop()
    {
        FOpen = false;
        FDrawer.dropState();
    }

private:
    TVaskReportDrawer& FDrawer;
    bool FOpen = true;
};
