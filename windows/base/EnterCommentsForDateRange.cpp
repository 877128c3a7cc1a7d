/*
 * Asks for a comment on a span of time, with an option to exclude the readings in it. The caller
 * adds suggested ranges before ShowModal, which lists them, puts the first into the pickers and
 * discards them all when the dialog ends. Rows of the list and entries of FSuggestedDates match by
 * index, so both are always filled and cleared together. Clicking a suggestion sets the pickers,
 * and changing a picker by hand looks for a matching suggestion. FDatesEntered records whether the
 * dates were put into the comment, which Validate asks about.
 */
#include "windows/base/EnterCommentsForDateRange.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "windows/base/CommentRules.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Joins the messages in Validate and goes with them to AcceptValidation in OkClick, so both have
// to use this one constant.
const QString Separator = QStringLiteral("\r\r");

QDateEdit* DatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

QTimeEdit* TimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    // Seconds are shown because a suggested range may end at 23:59:59.
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

TDateTime PickersValue(const QDateEdit& date, const QTimeEdit& time)
{
    // The time becomes a fraction of a day: 12:00:00 is 43200000 of 86400000 milliseconds, or 0.5.
    // The casts matter, since dividing whole numbers would give 0 for every time of day.
    return CombineDateTime(QDateToDateTime(date.date()),
        static_cast<TDateTime>(time.time().msecsSinceStartOfDay()) / static_cast<TDateTime>(MSecsPerDay));
}

// Sets both pickers without their change handler running.
void SetPickers(QDateEdit& date, QTimeEdit& time, TDateTime value)
{
    // Start and end are set one after the other. Without the blocking, PickerChange would run in
    // between with the new start and the old end, find no match and clear the selected suggestion.
    const QSignalBlocker blockDate(date);
    const QSignalBlocker blockTime(time);
    date.setDate(DateTimeToQDate(value));
    time.setTime(QTime::fromMSecsSinceStartOfDay(TimeOfDayMSecs(value)));
}

} // namespace

QString CommentDateRangeText(TDateTime startDT, TDateTime endDT)
{
    return DateRangeToText(
        startDT, endDT, true, false, QStringLiteral("mmmm"), QStringLiteral("yyyy"), QString(), QString());
}

TfEnterCommentsForDateRange::TfEnterCommentsForDateRange(QWidget* parent)
    : TVaskForm(parent)
    , lblName(new QLabel(QStringLiteral("Name: (Title, First Name, Middle Initials, Last Name)"), this))
    , edtName(new QLineEdit(this))
    , lblComments(new QLabel(QStringLiteral("Comments"), this))
    , mComments(new TVaskMemo(this))
    , dtpFromDate(DatePicker(this))
    , dtpFromTime(TimePicker(this))
    , dtpToDate(DatePicker(this))
    , dtpToTime(TimePicker(this))
    , cbExclude(new QCheckBox(QStringLiteral("&Exclude the readings from this date range"), this))
    , lblSuggestedDates(new QLabel(QStringLiteral("Suggested date ranges (click to select)"), this))
    , lbSuggestedDates(new QListWidget(this))
    , lblAddDatesNote(
          new QLabel(QStringLiteral("The dates are not automatically added to the comment, please use "
                                    "the button below to add them at a suitable point."),
              this))
    , sbAddDates(new QPushButton(QStringLiteral("Add &Dates to comment"), this))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , bHelp(new QPushButton(QStringLiteral("&Help"), this))
{
    setWindowTitle(QStringLiteral("Comments / Exclusion Ranges"));
    SetHelpUrl(HelpPages::CommentDialogs());
    resize(560, 560);
    lblName->setBuddy(edtName);
    lblComments->setBuddy(mComments);
    lblSuggestedDates->setBuddy(lbSuggestedDates);
    lblAddDatesNote->setWordWrap(true);
    lbSuggestedDates->setMaximumHeight(110);
    mComments->setTabChangesFocus(true);

    auto* range = new QGroupBox(QStringLiteral("Date range"), this);
    auto* pickers = new QGridLayout(range);
    pickers->addWidget(new QLabel(QStringLiteral("From:"), range), 0, 0);
    // The pickers were created as children of the dialog; adding them to this layout makes them
    // children of the group box.
    pickers->addWidget(dtpFromDate, 0, 1);
    pickers->addWidget(dtpFromTime, 0, 2);
    pickers->addWidget(new QLabel(QStringLiteral("To:"), range), 1, 0);
    pickers->addWidget(dtpToDate, 1, 1);
    pickers->addWidget(dtpToTime, 1, 2);
    pickers->addWidget(cbExclude, 2, 0, 1, 3);
    pickers->addWidget(lblSuggestedDates, 3, 0, 1, 3);
    pickers->addWidget(lbSuggestedDates, 4, 0, 1, 3);
    // The empty fourth column takes the spare width, which keeps the pickers together at the left.
    pickers->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(edtName);
    layout->addWidget(range);
    layout->addWidget(lblAddDatesNote);
    layout->addWidget(sbAddDates, 0, Qt::AlignLeft);
    layout->addWidget(lblComments);
    layout->addWidget(mComments, 1);
    layout->addLayout(DialogButtonRow(bHelp, bOk, bCancel));

    BindHelpButton(bHelp);
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Listens to clicks and not to changes of the current row, because FormShow and PickerChange
    // set the row themselves and must not write back into the pickers.
    ConnectGuarded(lbSuggestedDates, &QListWidget::itemClicked, this, [this] { lbSuggestedDatesClick(); });
    ConnectGuarded(sbAddDates, &QPushButton::clicked, this, [this] { sbAddDatesClick(); });
    // Only changes made by the user get here; SetStartDT and SetEndDT block the signals.
    const auto pickerChange = [this] { RunGuarded([this] { PickerChange(); }); };
    for (QDateEdit* picker : {dtpFromDate, dtpToDate})
        ConnectGuarded(picker, &QDateEdit::dateChanged, this, pickerChange);
    for (QTimeEdit* picker : {dtpFromTime, dtpToTime})
        ConnectGuarded(picker, &QTimeEdit::timeChanged, this, pickerChange);
}

QString TfEnterCommentsForDateRange::UserName() const
{
    return edtName->text();
}

void TfEnterCommentsForDateRange::SetUserName(const QString& value)
{
    edtName->setText(value);
}

QString TfEnterCommentsForDateRange::Comments() const
{
    return MemoText(*mComments);
}

void TfEnterCommentsForDateRange::SetComments(const QString& value)
{
    SetMemoText(*mComments, value);
}

TDateTime TfEnterCommentsForDateRange::StartDT() const
{
    return PickersValue(*dtpFromDate, *dtpFromTime);
}

void TfEnterCommentsForDateRange::SetStartDT(TDateTime value)
{
    SetPickers(*dtpFromDate, *dtpFromTime, value);
}

TDateTime TfEnterCommentsForDateRange::EndDT() const
{
    return PickersValue(*dtpToDate, *dtpToTime);
}

void TfEnterCommentsForDateRange::SetEndDT(TDateTime value)
{
    SetPickers(*dtpToDate, *dtpToTime, value);
}

bool TfEnterCommentsForDateRange::Excluded() const
{
    return cbExclude->isChecked();
}

void TfEnterCommentsForDateRange::SetExcluded(bool value)
{
    cbExclude->setChecked(value);
}

int TfEnterCommentsForDateRange::ShowModal()
{
    // The list and the pickers are filled before the dialog appears. Suggestions serve for one
    // showing only, while the name, comment, dates and exclusion mark can still be read after the
    // return.
    FormShow();
    const int result = TVaskForm::ShowModal();
    ClearSuggestions();
    return result;
}

// Resets the suggestions and the dates flag only. The name, comment, pickers and exclusion mark
// are not touched here, so a caller should set those it relies on.
void TfEnterCommentsForDateRange::initialise()
{
    ClearSuggestions();
}

void TfEnterCommentsForDateRange::ClearSuggestions()
{
    SuggestedDates().Clear();
    lbSuggestedDates->clear();
    FDatesEntered = false;
}

void TfEnterCommentsForDateRange::FormShow()
{
    const TVaskDateRangeListReadOnly& suggestions = FSuggestedDates.Locked();
    lbSuggestedDates->clear();
    for (int i = 0; i < suggestions.Count(); ++i)
        lbSuggestedDates->addItem(suggestions.getDateRangeReadOnly(i).Description());
    // The first suggestion replaces dates the caller set earlier; without suggestions those dates
    // stand. The row is selected explicitly because setting the pickers from code does not run
    // PickerChange.
    if (suggestions.Count() > 0) {
        SetStartDT(suggestions.getDateRangeReadOnly(0).StartDT());
        SetEndDT(suggestions.getDateRangeReadOnly(0).EndDT());
        lbSuggestedDates->setCurrentRow(0);
    }
    mComments->setFocus();
}

// Every check runs, so all messages are shown together. The answer only gets stricter: a missing
// entry gives tsNo, and missing dates alone give tsNotSure, which lets the user save anyway.
T3S TfEnterCommentsForDateRange::Validate(QString& messages)
{
    T3S answer = tsYes;
    // Compared in milliseconds, and equal times are refused: 09:00:00 to 09:00:00 fails, 09:00:00
    // to 09:00:01 passes.
    if (DateTimeToMSecs(EndDT()) <= DateTimeToMSecs(StartDT())) {
        AppendMessage(
            messages, QStringLiteral("Please ensure the End Date is after the start date."), Separator);
        answer = tsNo;
    }
    if (UserName().isEmpty()) {
        AppendMessage(messages, QStringLiteral("Please enter your name."), Separator);
        answer = tsNo;
    }
    if (Comments().isEmpty()) {
        AppendMessage(messages, QStringLiteral("Please enter a comment."), Separator);
        answer = tsNo;
    }
    if (!FDatesEntered) {
        AppendMessage(messages,
            QStringLiteral("You have not added the dates to the text of the comment. This is not "
                           "compulsory, but is usually a good idea."),
            Separator);
        // With an empty name and no dates added, both messages appear but the answer stays tsNo.
        if (answer == tsYes)
            answer = tsNotSure;
    }
    return answer;
}

void TfEnterCommentsForDateRange::OkClick()
{
    QString messages;
    const T3S answer = Validate(messages);
    if (AcceptValidation(
            answer, messages, Separator, QStringLiteral("Do you wish to save the comment anyway?")))
        done(mrOk);
}

void TfEnterCommentsForDateRange::lbSuggestedDatesClick()
{
    const int row = lbSuggestedDates->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= SuggestedDates().Count())
        return;
    const TVaskDateRangeReadOnly& range = FSuggestedDates.Locked().getDateRangeReadOnly(row);
    SetStartDT(range.StartDT());
    SetEndDT(range.EndDT());
}

// Keeps the highlighted suggestion true to the pickers after a change by hand. Both ends must
// match, and of two equal suggestions the first is selected.
void TfEnterCommentsForDateRange::PickerChange()
{
    const TDateTime start = StartDT();
    const TDateTime end = EndDT();
    const TVaskDateRangeListReadOnly& suggestions = FSuggestedDates.Locked();
    for (int i = 0; i < suggestions.Count(); ++i) {
        const TVaskDateRangeReadOnly& range = suggestions.getDateRangeReadOnly(i);
        if (range.StartDT() == start && range.EndDT() == end) {
            lbSuggestedDates->setCurrentRow(i);
            return;
        }
    }
    // A range of the user's own must not look like a suggestion, so both the current row and the
    // highlight are removed.
    lbSuggestedDates->setCurrentRow(-1);
    lbSuggestedDates->clearSelection();
}

void TfEnterCommentsForDateRange::sbAddDatesClick()
{
    // Records that the button was pressed, not what the comment holds: changing the dates or
    // deleting the text afterwards does not reset it.
    FDatesEntered = true;
    // textCursor returns a copy. Inserting through it replaces any selected text, and setting it
    // back leaves the caret behind the dates, ready for typing on.
    QTextCursor caret = mComments->textCursor();
    caret.insertText(CommentDateRangeText(StartDT(), EndDT()));
    mComments->setTextCursor(caret);
}
