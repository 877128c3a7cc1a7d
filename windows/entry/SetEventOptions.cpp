/*
 * Builds a tabbed dialog for standard event times and copies a TSetEventsOptions into its controls
 * and back. The constructor makes the controls first; GeneralTab, WorkDaysTab and EventTab then
 * lay them out, which also gives them their parent. The form keeps no options itself: the caller
 * fills it before showing it and reads it afterwards. The two copying methods mirror each other
 * field by field, so a new option needs a line in both. The radio buttons exclude each other only
 * because those of one choice share a parent widget.
 */
#include "windows/entry/SetEventOptions.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/NumericEdit.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"
#include "windows/base/UpDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The up-downs' range; a value typed outside it is kept.
constexpr int CountMax = 366;

// The same order as cbdays and the options' WorkDays: index 0 is Monday, 6 is Sunday.
const char* const DayNames[7] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QTimeEdit* TimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

// A TDateTime counts days, with the time as the fraction: 0.25 becomes 06:00:00. The day itself is
// dropped.
QTime TimeOfDay(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(TimeOfDayMSecs(value));
}

// The reverse of TimeOfDay, with a result from 0 to below 1: 06:00:00 is 21,600,000 ms, a quarter
// of the day's 86,400,000, so 0.25. The casts matter, because a division of whole numbers would
// give 0 for each time of day.
TDateTime FractionOfDay(const QTimeEdit& picker)
{
    return static_cast<TDateTime>(picker.time().msecsSinceStartOfDay()) / static_cast<TDateTime>(MSecsPerDay);
}

// Takes whole numbers only; the range belongs to the up-down beside it and not to this edit.
TNumericEdit* CountEdit(QWidget* parent)
{
    auto* edit = new TNumericEdit(parent);
    edit->SetMode(neetInteger);
    edit->setMaximumWidth(60);
    return edit;
}

// A count with its up-down and its label on one line.
QWidget* CountRow(TNumericEdit* edit, TUpDown* upDown, const QString& caption, QWidget* parent)
{
    // The edit and up-down were made as children of the form; adding them to this layout moves
    // them into the row.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit);
    layout->addWidget(upDown);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(caption, row));
    layout->addStretch(1);
    return row;
}

} // namespace

// Members are initialised in the order of the header's declarations, whatever the order of this
// list. Each up-down takes a reference to its edit, so nework and nerest must stay declared before
// udwork and udrest. The radio buttons and check boxes start without a parent and get one when
// their tab is built.
TfSetEventOptions::TfSetEventOptions(QWidget* parent)
    : TVaskForm(parent)
    , pcPages(new QTabWidget(this))
    , rbaddalways(new QRadioButton(QStringLiteral("Always add events")))
    , rbaddwhennomatch(
          new QRadioButton(QStringLiteral("Only add an event if the day does not already have that event")))
    , rbaddwhennoevents(
          new QRadioButton(QStringLiteral("Only add events if there are no other events for the day")))
    , rbdaysofweek(new QRadioButton(QStringLiteral("Add work events to certain days of the week")))
    , rbsequence(new QRadioButton(QStringLiteral("Add work events in a pattern")))
    , nework(CountEdit(this))
    , udwork(new TUpDown(*nework, 0, CountMax, this))
    , nerest(CountEdit(this))
    , udrest(new TUpDown(*nerest, 0, CountMax, this))
    , edtExposure(new QLineEdit(this))
    , dtpWake(TimePicker(this))
    , cbWakeUp(new QCheckBox(QStringLiteral("Add wake events")))
    , cbremovewake(new QCheckBox(QStringLiteral("Remove Existing Wake events")))
    , dtpStart(TimePicker(this))
    , cbStartWork(new QCheckBox(QStringLiteral("Add Start Work Events")))
    , cbremovestartwork(new QCheckBox(QStringLiteral("Remove Existing Start Work events")))
    , cbstartafterwake(new QCheckBox(QStringLiteral("Or after the wake event if it is later")))
    , dtpEnd(TimePicker(this))
    , cbEndWork(new QCheckBox(QStringLiteral("Add End Work Events")))
    , cbremoveendwork(new QCheckBox(QStringLiteral("Remove Existing End Work events")))
    , dtpBed(TimePicker(this))
    , cbGoToBed(new QCheckBox(QStringLiteral("Add Go To Bed Events")))
    , cbremovebed(new QCheckBox(QStringLiteral("Remove Existing Go To Bed events")))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bHelp(new QPushButton(QStringLiteral("&Help"), this))
{
    setWindowTitle(QStringLiteral("Add Standard Event Times"));
    SetHelpUrl(HelpPages::StandardEventTimes());
    setFixedSize(550, 443);
    // Must run before WorkDaysTab, which lays these boxes out.
    for (int day = 0; day < 7; ++day)
        cbdays[day] = new QCheckBox(QString::fromLatin1(DayNames[day]));

    pcPages->addTab(GeneralTab(), QStringLiteral("General"));
    pcPages->addTab(WorkDaysTab(), QStringLiteral("Work Days"));
    pcPages->addTab(EventTab(dtpWake, {cbWakeUp, cbremovewake}), QStringLiteral("Wake Up"));
    pcPages->addTab(
        EventTab(dtpStart, {cbStartWork, cbremovestartwork, cbstartafterwake}), QStringLiteral("Start Work"));
    pcPages->addTab(EventTab(dtpEnd, {cbEndWork, cbremoveendwork}), QStringLiteral("End Work"));
    pcPages->addTab(EventTab(dtpBed, {cbGoToBed, cbremovebed}), QStringLiteral("Go To Bed"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addLayout(DialogButtonRow(bHelp, bOk, bCancel));

    BindHelpButton(bHelp);
    // OK only closes the dialog. No entry is checked here, and the caller's options stay unchanged
    // until setOptionsFromForm is called.
    ConnectGuarded(bOk, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Qt makes radio buttons with the same parent exclusive. On a tab of their own these three form
// one choice and do not disturb the pair on the work days tab.
QWidget* TfSetEventOptions::GeneralTab()
{
    auto* tab = new QWidget(pcPages);
    auto* layout = new QVBoxLayout(tab);
    for (QRadioButton* button : {rbaddalways, rbaddwhennomatch, rbaddwhennoevents})
        layout->addWidget(button);
    layout->addStretch(1);
    return tab;
}

QWidget* TfSetEventOptions::WorkDaysTab()
{
    auto* tab = new QWidget(pcPages);
    auto* layout = new QVBoxLayout(tab);
    // The two methods are one choice although their controls stand in two groups.
    layout->addWidget(rbdaysofweek);
    // Holds only the day boxes. A radio button moved into this group would get another parent and
    // could then be checked together with the other method.
    auto* days = new QGroupBox(QStringLiteral("Which days of the week shall I add work events?"), tab);
    auto* dayGrid = new QGridLayout(days);
    // Fills column by column, four days in each: Monday to Thursday take rows 0 to 3 of column 0,
    // Friday to Sunday rows 0 to 2 of column 1. Saturday, day 5, lands in row 1, column 1.
    for (int day = 0; day < 7; ++day)
        dayGrid->addWidget(cbdays[day], day % 4, day / 4);
    layout->addWidget(days);

    layout->addWidget(rbsequence);
    auto* pattern = new QGroupBox(tab);
    auto* patternLayout = new QVBoxLayout(pattern);
    auto* explanation =
        new QLabel(QStringLiteral("Work events are added for a given number of conseuctive \"work\" "
                                  "days, followed by a break of a given number of \"rest\" days"),
            pattern);
    explanation->setWordWrap(true);
    patternLayout->addWidget(explanation);
    patternLayout->addWidget(CountRow(nework, udwork, QStringLiteral("Consectutive \"Work\" days"), pattern));
    patternLayout->addWidget(CountRow(nerest, udrest, QStringLiteral("Consectutive \"Rest\" days"), pattern));
    layout->addWidget(pattern);

    // A blank field is passed on as empty text; the default is not filled in here.
    layout->addWidget(new QLabel(
        QStringLiteral("Set the work exposure for work events (leave blank for the default)"), tab));
    layout->addWidget(edtExposure);
    layout->addStretch(1);
    return tab;
}

QWidget* TfSetEventOptions::EventTab(QTimeEdit* time, std::initializer_list<QCheckBox*> boxes)
{
    auto* tab = new QWidget(pcPages);
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("At this time:"), tab));
    row->addWidget(time);
    row->addStretch(1);
    // The row has no parent widget until it is added here; this step is what moves the picker onto
    // the tab.
    layout->addLayout(row);
    // The boxes appear in the order in which the constructor lists them.
    for (QCheckBox* box : boxes)
        layout->addWidget(box);
    layout->addStretch(1);
    return tab;
}

// Sets each control, so nothing of an earlier use remains in a form that is shown again. Only the
// time of day of the four times is used.
void TfSetEventOptions::setFormFromOptions(const TSetEventsOptions& options)
{
    dtpWake->setTime(TimeOfDay(options.Wake));
    dtpBed->setTime(TimeOfDay(options.Bed));
    dtpStart->setTime(TimeOfDay(options.StartWork));
    dtpEnd->setTime(TimeOfDay(options.EndWork));
    for (int day = 0; day < 7; ++day)
        cbdays[day]->setChecked(options.WorkDays[day]);
    cbWakeUp->setChecked(options.SetWake);
    cbStartWork->setChecked(options.SetStartWork);
    cbEndWork->setChecked(options.SetEndWork);
    cbGoToBed->setChecked(options.SetBed);
    // Checking one button unchecks the other two, so only the wanted one is set. A value outside
    // the three cases would leave the former choice standing.
    switch (options.AddIfPresent) {
    case aewAlways:
        rbaddalways->setChecked(true);
        break;
    case aewWhenNoMatchingEvent:
        rbaddwhennomatch->setChecked(true);
        break;
    case aewWhenNoEvents:
        rbaddwhennoevents->setChecked(true);
        break;
    }
    // The counts are set as they come, without a limit to the up-downs' range.
    nerest->SetIntegerValue(options.ConsecutiveRestDays);
    nework->SetIntegerValue(options.ConsecutiveWorkDays);
    (options.WorkDayMethod == wdmConsecutive ? rbsequence : rbdaysofweek)->setChecked(true);
    cbremovewake->setChecked(options.DeleteWake);
    cbremovestartwork->setChecked(options.DeleteStartWork);
    cbremoveendwork->setChecked(options.DeleteEndWork);
    cbremovebed->setChecked(options.DeleteBed);
    cbstartafterwake->setChecked(options.StartWorkAfterWake);
    edtExposure->setText(options.WorkExposure);
}

// Overwrites just the options that have a control here; other fields of the caller's structure
// keep their values. Call it after the user's OK, since it writes at once and cannot be undone.
void TfSetEventOptions::setOptionsFromForm(TSetEventsOptions& options) const
{
    options.Wake = FractionOfDay(*dtpWake);
    options.Bed = FractionOfDay(*dtpBed);
    options.StartWork = FractionOfDay(*dtpStart);
    options.EndWork = FractionOfDay(*dtpEnd);
    for (int day = 0; day < 7; ++day)
        options.WorkDays[day] = cbdays[day]->isChecked();
    options.SetWake = cbWakeUp->isChecked();
    options.SetStartWork = cbStartWork->isChecked();
    options.SetEndWork = cbEndWork->isChecked();
    options.SetBed = cbGoToBed->isChecked();
    // The last branch also answers when none of the three is checked, as on a form that was not
    // filled first.
    if (rbaddalways->isChecked())
        options.AddIfPresent = aewAlways;
    else if (rbaddwhennomatch->isChecked())
        options.AddIfPresent = aewWhenNoMatchingEvent;
    else
        options.AddIfPresent = aewWhenNoEvents;
    options.ConsecutiveRestDays = nerest->IntegerValue();
    options.ConsecutiveWorkDays = nework->IntegerValue();
    // Here too an unfilled form has an answer: with neither button checked the method is
    // wdmConsecutive. Both the days and the counts are stored whichever method is chosen, so the
    // unused set is there again next time.
    options.WorkDayMethod = rbdaysofweek->isChecked() ? wdmDaysOfWeek : wdmConsecutive;
    options.DeleteWake = cbremovewake->isChecked();
    options.DeleteStartWork = cbremovestartwork->isChecked();
    options.DeleteEndWork = cbremoveendwork->isChecked();
    options.DeleteBed = cbremovebed->isChecked();
    options.StartWorkAfterWake = cbstartafterwake->isChecked();
    // Taken exactly as typed, spaces included.
    options.WorkExposure = edtExposure->text();
}
