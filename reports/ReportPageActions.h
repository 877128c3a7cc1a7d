#pragma once

#include <QString>

class TCalculateTarvo2bScore;

// What the buttons on the pages of the screen report ask of the window that
// shows it: the edits of the record and the questions and messages around
// them. The report is headless; the report window answers these with its
// dialogs and message boxes, tests with a recording stand-in.
class TReportPageActions
{
public:
    virtual ~TReportPageActions() = default;

    // The main window's "Add Comment" and "Add Opinion" on the record.
    virtual void AddComment() = 0;
    virtual void AddOpinion() = 0;
    // Edits the comment (opinion) at the index of the record's full list.
    virtual void EditComment(int index) = 0;
    virtual void EditOpinion(int index) = 0;
    // The statement that the outlying readings of the calendar-day analysis
    // have been checked.
    virtual void CheckAllOutliers(const TCalculateTarvo2bScore& calendarDays) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(const QString& question) = 0;
    // Problems shown under the caption with the window's help page.
    virtual void ShowProblems(const QString& caption, const QString& text) = 0;
};
