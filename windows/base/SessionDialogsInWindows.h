#pragma once

#include "analysis/AnalysisWaitBar.h"
#include "session/SessionDialogs.h"
#include "session/WorkbookShowing.h"

// Puts the windows behind the session's dialog services for the life of the
// object (start-up makes one; windows tests too): the save question is the
// yes/no/cancel form with "All" (identifier "recordclosequerysave"), pop-ups
// are the message-and-link box, the record chooser is TfRecordChooser, and
// the wait bar of batch runs and of analyses over many records is the main
// window's free one; a workbook about to be shown is kept where the save
// dialog "Excel Workbook (*.xlsx)" says.
class TSessionDialogsInWindows
{
public:
    TSessionDialogsInWindows();
    TSessionDialogsInWindows(const TSessionDialogsInWindows&) = delete;
    TSessionDialogsInWindows& operator=(const TSessionDialogsInWindows&) = delete;
    ~TSessionDialogsInWindows();

private:
    TSessionDialogs FPrevious;
    TScopedAnalysisWaitBar FAnalysisWaitBar;
    TScopedWorkbookShowing FWorkbookShowing;
};
