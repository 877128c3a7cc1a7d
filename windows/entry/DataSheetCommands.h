#pragma once

#include "foundation/core/DateTime.h"

#include <QObject>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class TVaskDateRangeList;
class TfMDE;

// The data sheet's commands besides typing: scrolling by day and week, hours
// and days inserted and deleted at the focused cell, the start date moved,
// overlapped items spread, markers added at the ends, discontinuities, the
// jump to the next marker out of order, comments on a blow, and the imports of
// readings. Each changes
// the record through the record model in one batch; the record's notification
// redraws the sheet.
class TDataSheetCommands : public QObject
{
    Q_OBJECT
public:
    explicit TDataSheetCommands(TfMDE& sheet);

    // Sets what is enabled from the sheet's state now.
    void UpdateActions();
    // The focused cell's date-time shows on the sheet: scrolled so that its day
    // is the second column when it is not shown, then that cell takes the focus.
    void GoToDateTime(TDateTime dt);
    // "Insert Discontinuity": a discontinuity at the focused cell, or the cell's
    // markers removed when it holds two or more; a message without a focused cell.
    void Discontinuity();
    // "Exclude / Comment on Blow": the blow comment dialog for the first reading
    // of the focused cell; a message when the cell holds none.
    void ReadingComment();
    // "Go To Next Blow Outside Confidence Interval" (advanced mode only): the
    // first outlying reading after the focused cell; none after it, nothing.
    void NextExtremeValue();
    // "Current Day (...)" of the focused cell while editing, then "Current Week (...)".
    void SuggestDateRanges(TVaskDateRangeList& ranges) const;

    QAction* actnFirst;
    QAction* actnPrevWeek;
    QAction* actnPrevDay;
    QAction* actnNextDay;
    QAction* actnNextWeek;
    QAction* actnLast;
    QAction* actnInsHour;
    QAction* actnDelHour;
    QAction* actnInsDay;
    QAction* actnDelDay;
    QAction* actnNextInvalidEvent;
    QAction* actnNextExtremeValue;
    QAction* actnDiscontinuity;
    QAction* actnSetStartDate;
    QAction* actnDistributeEvents;
    QAction* actnTidyEvents;
    QAction* actnReadingComment;
    // "Show Day Interpretation" (advanced mode only), checked with the bottom panel's box.
    QAction* actnOverlayDay;
    QAction* actnImportEMW1;
    QAction* actnImportMWD;
    QAction* actnImportAsma1;
    QAction* actnImportSmartPeakFlow;
    // The grid's right-click menu.
    QMenu* pmAll;

private:
    QAction* Action(const QString& caption, const QString& hint, void (TDataSheetCommands::*run)());
    void First();
    void PrevWeek();
    void PrevDay();
    void NextDay();
    void NextWeek();
    void Last();
    void InsHour();
    void DelHour();
    void InsDay();
    void DelDay();
    void NextInvalidEvent();
    void OverlayDay(bool on);
    void PopupAt(QWidget* source, QPoint at);
    void SetStartDate();
    void DistributeEvents();
    void TidyEvents();
    void ImportEMW1();
    void ImportMWD();
    void ImportAsma1();
    void ImportSmartPeakFlow();
    void Import(TDateTime (*routine)(class TSpirometryRecord&));

    TfMDE& FSheet;
};
