/*
 * Holds the sheet's commands as QActions and shares them between keys, buttons and menus, so one
 * setEnabled or setVisible reaches each place where an action is shown. The constructor builds and
 * wires them, UpdateActions refreshes their state when a menu is about to open, and the handlers
 * then work on the sheet and its record. Handlers that change the record commit the open cell
 * first. Searches for an event or reading finish in GoToDateTime, which scrolls if needed and
 * moves the focus.
 */
#include "windows/entry/DataSheetCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/ExtremeReadings.h"
#include "entry/DataSheetGrid.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "session/ProgramOptions.h"
#include "windows/entry/Asma1ComPortImport.h"
#include "windows/entry/ChooseDate.h"
#include "windows/entry/DataSheet.h"
#include "windows/entry/DataSheetOverlay.h"
#include "windows/entry/EMW1Import.h"
#include "windows/entry/EnterReadingComments.h"
#include "windows/entry/MwdImport.h"
#include "windows/entry/SmartPeakFlowImport.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

// Needs a sheet whose grid, navigation strip, menus and overlay check box are already built, since
// all of them are used here. As a QObject child of the sheet, this object lives no longer than the
// sheet, and its actions no longer than itself.
TDataSheetCommands::TDataSheetCommands(TfMDE& sheet)
    : QObject(&sheet)
    , FSheet(sheet)
{
    actnFirst = Action(
        QStringLiteral("Go to start"), QStringLiteral("Show first week of data"), &TDataSheetCommands::First);
    actnPrevWeek = Action(QStringLiteral("Go back a week"), QStringLiteral("Show previous week of data"),
        &TDataSheetCommands::PrevWeek);
    actnPrevDay = Action(QStringLiteral("Go back a day"), QStringLiteral("Show previous day of data"),
        &TDataSheetCommands::PrevDay);
    actnNextDay = Action(QStringLiteral("Go forward a day"), QStringLiteral("Show next day of data"),
        &TDataSheetCommands::NextDay);
    actnNextWeek = Action(QStringLiteral("Go forward a week"), QStringLiteral("Show next week of data"),
        &TDataSheetCommands::NextWeek);
    actnLast = Action(
        QStringLiteral("Go to end"), QStringLiteral("Show last week of data"), &TDataSheetCommands::Last);
    actnFirst->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    actnPrevDay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    actnNextDay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    actnLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    actnInsHour = Action(QStringLiteral("Insert Hour"), QString(), &TDataSheetCommands::InsHour);
    actnDelHour = Action(QStringLiteral("Delete Hour"), QString(), &TDataSheetCommands::DelHour);
    actnInsDay = Action(
        QStringLiteral("Insert Day"), QStringLiteral("Insert a blafnk day"), &TDataSheetCommands::InsDay);
    actnDelDay = Action(QStringLiteral("Delete Day"), QStringLiteral("Remove current day from the record"),
        &TDataSheetCommands::DelDay);
    actnNextInvalidEvent = Action(QStringLiteral("Go To Next Invalid Event"),
        QStringLiteral("Move to the next invalid event to make corrections"),
        &TDataSheetCommands::NextInvalidEvent);
    actnNextExtremeValue = Action(QStringLiteral("Go To Next Blow Outside Confidence Interval"), QString(),
        &TDataSheetCommands::NextExtremeValue);
    actnDiscontinuity =
        Action(QStringLiteral("Insert Discontinuity"), QString(), &TDataSheetCommands::Discontinuity);

    actnSetStartDate =
        Action(QStringLiteral("Move / Set &Start Date"), QString(), &TDataSheetCommands::SetStartDate);
    actnDistributeEvents = Action(QStringLiteral("Distribute Overlapped Readings / Events"),
        QStringLiteral("Space readings and events so that they can be seen properly on the data sheet"),
        &TDataSheetCommands::DistributeEvents);
    actnTidyEvents = Action(QStringLiteral("Correct events at Start / End"),
        QStringLiteral("Add W/S to start of record and E/B to end of record as required"),
        &TDataSheetCommands::TidyEvents);
    actnReadingComment =
        Action(QStringLiteral("Exclude / Comment on Blow"), QString(), &TDataSheetCommands::ReadingComment);

    // Not made through Action, which listens to triggered: setChecked emits toggled but not
    // triggered, and this state can also be set from the check box.
    actnOverlayDay = new QAction(QStringLiteral("Show Day Interpretation"), this);
    actnOverlayDay->setCheckable(true);
    ConnectGuarded(actnOverlayDay, &QAction::toggled, this, [this](bool on) { OverlayDay(on); });
    // The check box drives the action, and OverlayDay sets the check box in turn. This ends by
    // itself, because toggled is emitted only when the state really changes.
    ConnectGuarded(FSheet.cbOverlay, &QCheckBox::toggled, actnOverlayDay, &QAction::setChecked);

    actnImportEMW1 = Action(QStringLiteral("From eMini-Wright"), QString(), &TDataSheetCommands::ImportEMW1);
    actnImportMWD = Action(QStringLiteral("From Tarvo Mini-Wright Digital"),
        QStringLiteral("Import Readings from Mini Wright Digital Meter (must be an Tarvo version)"),
        &TDataSheetCommands::ImportMWD);
    actnImportAsma1 = Action(QStringLiteral("From Vitalograph Asma-1"),
        QStringLiteral("Import Readings from Vitalograph Asma-1 Meter"), &TDataSheetCommands::ImportAsma1);
    actnImportSmartPeakFlow =
        Action(QStringLiteral("From Smart Peak Flow"), QString(), &TDataSheetCommands::ImportSmartPeakFlow);

    for (QAction* action : {actnNextInvalidEvent, actnTidyEvents, actnDistributeEvents, actnDiscontinuity,
             actnNextExtremeValue, actnReadingComment})
        FSheet.pmAdditional->addAction(action);
    FSheet.pmAdditional->addSeparator();
    for (QAction* action : {actnInsDay, actnInsHour, actnDelHour, actnDelDay, actnSetStartDate})
        FSheet.pmAdditional->addAction(action);
    for (QAction* action : {actnImportEMW1, actnImportMWD, actnImportAsma1, actnImportSmartPeakFlow})
        FSheet.pmImportReadings->addAction(action);
    // Several sheets may be open in the main window: each answers the keys only while it has the focus.
    pmAll = new QMenu(&FSheet);
    // Icons are matched by position, so this array and the action list in the loop must keep the
    // same order and length.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
        QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    int icon = 0;
    for (QAction* action : {actnFirst, actnPrevWeek, actnPrevDay, actnNextDay, actnNextWeek, actnLast}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setIcon(FSheet.style()->standardIcon(icons[icon++]));
        // A shortcut limited to a widget and its children needs the action attached to that
        // widget; without this the keys would not work from the cells.
        FSheet.addAction(action);
        auto* button = new QToolButton(FSheet.tbNavigation);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        FSheet.tbNavigation->layout()->addWidget(button);
        pmAll->addAction(action);
    }
    pmAll->addSeparator();
    for (QAction* action : {actnOverlayDay, actnNextInvalidEvent, actnDistributeEvents, actnTidyEvents,
             actnDiscontinuity, actnNextExtremeValue, actnReadingComment})
        pmAll->addAction(action);
    pmAll->addSeparator();
    for (QAction* action : {actnSetStartDate, actnInsHour, actnInsDay, actnDelHour, actnDelDay})
        pmAll->addAction(action);
    // Edits and pictures are listed beside the panel because each needs the custom policy itself:
    // a line edit would otherwise open its own standard menu.
    std::vector<QWidget*> grid{FSheet.pnlMain};
    grid.insert(grid.end(), FSheet.edtsReading.begin(), FSheet.edtsReading.end());
    grid.insert(grid.end(), FSheet.ilisEvent.begin(), FSheet.ilisEvent.end());
    for (QWidget* widget : grid) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        ConnectGuarded(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](QPoint at) { PopupAt(widget, at); });
    }
    // pmAll is not in this list because PopupAt refreshes the actions itself before showing it.
    for (QMenu* menu : {FSheet.pmAdditional, FSheet.pmImportReadings})
        ConnectGuarded(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

// With no hint the tool tip falls back on the caption, while the status tip stays empty. The
// member pointer is captured by value, so the same lambda serves whichever handler is passed.
QAction* TDataSheetCommands::Action(
    const QString& caption, const QString& hint, void (TDataSheetCommands::*run)())
{
    auto* action = new QAction(caption, this);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    ConnectGuarded(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    return action;
}

// Works out the state afresh from the sheet instead of tracking changes. The tests rely on
// short-circuiting: the record, the list and the cell number are checked before anything is
// reached through them.
void TDataSheetCommands::UpdateActions()
{
    const TSpirometryListReadOnly* list = FSheet.DisplayList();
    const bool items = FSheet.SerialSpirometryRecord() && list && list->Count() > 0;
    actnFirst->setEnabled(items);
    actnLast->setEnabled(items);
    const bool editing = FSheet.Editing() == tsYes;
    for (QAction* action :
        {actnInsHour, actnDelHour, actnInsDay, actnDelDay, actnSetStartDate, actnDistributeEvents})
        action->setEnabled(editing);
    const bool invalidOrder = list && !list->ValidEventOrder();
    actnNextInvalidEvent->setEnabled(editing && invalidOrder);
    actnNextExtremeValue->setEnabled(
        editing && FSheet.SerialSpirometryRecord() && FSheet.Data().ExtremeValues().Count() > 0);
    actnTidyEvents->setEnabled(editing && invalidOrder);
    const int cell = FSheet.FocusedCell();
    actnDiscontinuity->setEnabled(editing && cell > 0);
    actnReadingComment->setEnabled(
        editing && cell >= 0 && !FSheet.Display().Grid[size_t(cell)].Readings.empty());
    // Shown in the advanced mode only.
    const bool advanced = TarvoOptions().checkUIMode(uimAdvanced);
    actnDistributeEvents->setVisible(advanced);
    actnNextExtremeValue->setVisible(advanced);
    actnOverlayDay->setVisible(advanced);
    FSheet.cbOverlay->setVisible(advanced);
    const bool overlay = FSheet.Overlay().Available();
    actnOverlayDay->setEnabled(overlay);
    FSheet.cbOverlay->setEnabled(overlay);
    actnTidyEvents->setVisible(advanced);
    // Importing depends on the record being writable, not on the sheet being in editing mode.
    const bool writable = FSheet.SerialSpirometryRecord() && !FSheet.RecordL().IsReadOnly();
    for (QAction* action : {actnImportEMW1, actnImportMWD, actnImportAsma1, actnImportSmartPeakFlow})
        action->setEnabled(writable);
}

void TDataSheetCommands::First()
{
    const TSpirometryListReadOnly* list = FSheet.DisplayList();
    if (list && list->Count() > 0)
        FSheet.ScrollTo(DataSheetGrid::ColumnDay(list->StartDateTime()));
}

void TDataSheetCommands::PrevWeek()
{
    FSheet.ScrollTo(FSheet.FirstDayDate() - 7);
}

void TDataSheetCommands::PrevDay()
{
    FSheet.DayBack();
}

void TDataSheetCommands::NextDay()
{
    FSheet.DayForward();
}

void TDataSheetCommands::NextWeek()
{
    FSheet.ScrollTo(FSheet.FirstDayDate() + 7);
}

void TDataSheetCommands::Last()
{
    const TSpirometryListReadOnly* list = FSheet.DisplayList();
    // Six days back puts the last day in the seventh column: with data up to the 20th, the sheet
    // is asked to start on the 14th.
    if (list && list->Count() > 0)
        FSheet.ScrollTo(DataSheetGrid::ColumnDay(list->EndDateTime()) - 6);
}

// The focused time is read before the commit, so the command acts on the cell the user was in,
// whatever the commit does to the sheet. The next three commands keep the same order.
void TDataSheetCommands::InsHour()
{
    const TDateTime at = FSheet.FocusedCellDateTime();
    FSheet.CommitCell();
    FSheet.RecordE().Timeline().InsertHour(at);
}

void TDataSheetCommands::DelHour()
{
    const TDateTime at = FSheet.FocusedCellDateTime();
    FSheet.CommitCell();
    FSheet.RecordE().Timeline().DeleteHour(at);
}

void TDataSheetCommands::InsDay()
{
    const TDateTime at = FSheet.FocusedCellDateTime();
    FSheet.CommitCell();
    FSheet.RecordE().Timeline().InsertDay(at);
}

void TDataSheetCommands::DelDay()
{
    const TDateTime at = FSheet.FocusedCellDateTime();
    FSheet.CommitCell();
    FSheet.RecordE().Timeline().DeleteDay(at);
}

// A day already in view causes no scrolling. Otherwise the sheet is asked to start one day
// earlier, leaving some context: with the 10th to the 16th shown, a target on the 20th scrolls to
// the 19th.
void TDataSheetCommands::GoToDateTime(TDateTime dt)
{
    const TDateTime day = DataSheetGrid::ColumnDay(dt);
    if (day < FSheet.FirstDayDate() || day > FSheet.FirstDayDate() + 6)
        FSheet.ScrollTo(day - 1);
    // Worked out after the scrolling, because FirstDayDate may have changed. If the day is still
    // outside the grid, the focus stays where it was.
    const DataSheetGrid::TCell cell = DataSheetGrid::CellOf(dt, FSheet.FirstDayDate());
    if (cell.Day >= 0 && cell.Day < DataSheetGrid::Days)
        FSheet.Cell(cell.Day, cell.Row)->setFocus();
}

void TDataSheetCommands::NextInvalidEvent()
{
    const TSpirometryListReadOnly* list = FSheet.DisplayList();
    if (!list)
        return;
    const TDateTime at = FSheet.FocusedCellDateTime();
    // The search starts half an hour past the focused cell's time, so from 14:00 it looks from
    // 14:30, and repeated use moves on instead of finding the same event. An answer of 0 means
    // that none was found, and the search is tried once more from the beginning.
    TDateTime invalid = list->InValidEventDT(at + 1.0 / 48);
    if (invalid == 0)
        invalid = list->InValidEventDT(0);
    if (invalid != 0)
        GoToDateTime(invalid);
}

void TDataSheetCommands::OverlayDay(bool on)
{
    FSheet.cbOverlay->setChecked(on);
    if (FSheet.FOverlayQuillance == on)
        return;
    FSheet.FOverlayQuillance = on;
    FSheet.ColourCells();
}

void TDataSheetCommands::NextExtremeValue()
{
    if (FSheet.Editing() != tsYes || !FSheet.SerialSpirometryRecord())
        return;
    // From a cell at 14:00 only readings after 14:30 count, so a hit at 09:00 on the same day,
    // found by starting over, is dropped below.
    const TDateTime after = FSheet.FocusedCellDateTime() + 1.0 / 48;
    const TTarvoExtremeReadings& outlying = FSheet.Data().ExtremeValues();
    const int next = outlying.NextReading(after);
    // The list's own search starts again at the beginning; this jump does not.
    if (next >= 0 && outlying.getByIndex(next).DateTime() > after)
        GoToDateTime(outlying.getByIndex(next).DateTime());
}

void TDataSheetCommands::PopupAt(QWidget* source, QPoint at)
{
    UpdateActions();
    // The point is relative to the widget that was clicked, so that widget has to convert it to
    // screen coordinates.
    pmAll->popup(source->mapToGlobal(at));
}

void TDataSheetCommands::SetStartDate()
{
    FSheet.CommitCell();
    const TSpirometryListReadOnly* list = FSheet.DisplayList();
    TFormLease<TfChooseDate> form;
    form->SetDate(list && list->Count() > 0 ? list->StartDate() : FSheet.FirstDayDate());
    if (form->ShowModal() != mrOk)
        return;
    const TDateTime chosen = form->Date();
    TSpirometryRecord& record = FSheet.RecordE();
    // An empty record has no items to move, so the choice only decides which dates are shown, and
    // the 1900 limit below is not applied.
    if (record.Timeline().Count() == 0) {
        FSheet.ScrollTo(chosen);
        return;
    }
    if (chosen < EncodeDate(1900, 1, 1)) {
        ShowMessageBox(QStringLiteral("Dates before 1900 are not allowed."), MB_OK);
        return;
    }
    record.Timeline().MoveStartDate(chosen);
    First();
}

void TDataSheetCommands::DistributeEvents()
{
    FSheet.CommitCell();
    TSpirometryRecord& record = FSheet.RecordE();
    const TUpdateBracket<TSpirometryRecord> batch(record);
    record.Timeline().DistributeRecords();
}

void TDataSheetCommands::TidyEvents()
{
    FSheet.CommitCell();
    TSpirometryRecord& record = FSheet.RecordE();
    const TUpdateBracket<TSpirometryRecord> batch(record);
    record.TidyMarkersAtStartAndEnd();
}

void TDataSheetCommands::ReadingComment()
{
    const int cell = FSheet.FocusedCell();
    if (cell < 0 || FSheet.Display().Grid[size_t(cell)].Readings.empty()) {
        ShowMessageBox(QStringLiteral("No reading found to comment on, please try again."), MB_OK);
        return;
    }
    // With several readings in the cell, the comment goes to the first one listed.
    const int index = FSheet.Display().Grid[size_t(cell)].Readings.front();
    FSheet.CommitCell();
    TFormLease<TfEnterReadingComments> form;
    form->patient = FSheet.SerialSpirometryRecord();
    form->setExisting(&FSheet.RecordL().Timeline().getReadingReadOnly(index));
    form->setTitles(
        QStringLiteral("Enter comment for reading"), QStringLiteral("Comment"), ProgramOptions().UserName);
    if (form->ShowModal() != mrOk)
        return;
    // The reading is fetched for changing only after OK, so Cancel leaves its comment as it was.
    FSheet.RecordE().Timeline().getReading(index).SetComment(
        form->Status(), form->UserName(), form->Comments());
}

// Adds up to two ranges to the caller's list: the focused day while editing, and the shown week
// cut to the record. Without a record the list is left as it was.
void TDataSheetCommands::SuggestDateRanges(TVaskDateRangeList& ranges) const
{
    const TSpirometryRecordContainer* record = FSheet.SerialSpirometryRecord();
    if (!record)
        return;
    const auto text = [](TDateTime start, TDateTime end) {
        return DateRangeToText(
            start, end, true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy"), QString(), QString());
    };
    const TDateTime at = FSheet.FocusedCellDateTime();
    if (FSheet.Editing() == tsYes && at != 0) {
        const TDateTime day = DayNumber(at);
        // A day has 86400 seconds, so this is 23:59:59 of the same day; adding a whole day would
        // already give the next date.
        const TDateTime last = day + 1 - 1.0 / 86400;
        ranges.Add(day, last, QStringLiteral("Current Day (") + text(day, last) + u')');
    }
    // With the 10th as first day shown and data from the 12th at 08:00 to the 30th, the range runs
    // from the 12th at 08:00 to the 17th at 00:00, which is the end of the seventh day.
    const TDateTime start = std::max(FSheet.FirstDayDate(), record->StartDateTime());
    const TDateTime end = std::min(FSheet.FirstDayDate() + 7, record->EndDateTime());
    ranges.Add(start, end, QStringLiteral("Current Week (") + text(start, end) + u')');
}

// With fewer than two events in the cell, a discontinuity is added at the cell's time; with two or
// more, the cell's events are deleted instead.
void TDataSheetCommands::Discontinuity()
{
    const int cell = FSheet.FocusedCell();
    if (cell < 0) {
        ShowMessageBox(
            QStringLiteral(
                "Please click in the box for the date and time that you wish to add the continuity"),
            MB_OK);
        return;
    }
    const TDateTime at = FSheet.FocusedCellDateTime();
    FSheet.CommitCell();
    // A copy, because it is sorted below and must not depend on the display while the record
    // changes.
    std::vector<int> markers = FSheet.Display().Grid[size_t(cell)].Events;
    TSpirometryRecord& record = FSheet.RecordE();
    const TUpdateBracket<TSpirometryRecord> batch(record);
    if (markers.size() < 2) {
        record.AddEvent(at, oeDiscontinuity);
        return;
    }
    // Highest index first, since a deletion moves the later items down: 4, 7 and 5 are deleted as
    // 7, 5, 4, whereas deleting 4 first would turn 7 into 6.
    std::sort(markers.rbegin(), markers.rend());
    for (const int index : markers)
        record.Timeline().Delete(index);
}

// Runs one import routine on the record and scrolls to the earliest time it returns. A result of 0
// or less leaves the view where it is.
void TDataSheetCommands::Import(TDateTime (*routine)(TSpirometryRecord&))
{
    FSheet.CommitCell();
    const TDateTime earliest = routine(FSheet.RecordE());
    if (earliest > 0)
        FSheet.ScrollTo(earliest);
}

// Action takes a handler without arguments, so this and the next three methods each bind one
// routine to Import.
void TDataSheetCommands::ImportEMW1()
{
    Import(&ImportFromEMW1);
}

void TDataSheetCommands::ImportMWD()
{
    Import(&ImportFromMWD);
}

void TDataSheetCommands::ImportAsma1()
{
    Import(&ImportFromAsma1ComPort);
}

void TDataSheetCommands::ImportSmartPeakFlow()
{
    Import(&ImportFromSmartPeakFlow);
}
