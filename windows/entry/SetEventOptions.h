#pragma once

#include "foundation/ui/VaskForm.h"
#include "session/SetEventsOptions.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class TNumericEdit;
class TUpDown;

// "Add Standard Event Times": shows a TSetEventsOptions and reads it back.
// The caller keeps the options, so the user's last choices come back.
//
//   TFormLease<TfSetEventOptions> form;
//   form->setFormFromOptions(options);
//   if (form->ShowModal() == mrOk) form->setOptionsFromForm(options);
class TfSetEventOptions : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfSetEventOptions(QWidget* parent = nullptr);

    void setFormFromOptions(const TSetEventsOptions& options);
    // Times as fractions of a day in whole milliseconds; a count that is not a
    // whole number reads 0.
    void setOptionsFromForm(TSetEventsOptions& options) const;

    QTabWidget* pcPages;
    QRadioButton* rbaddalways;
    QRadioButton* rbaddwhennomatch;
    QRadioButton* rbaddwhennoevents;
    QRadioButton* rbdaysofweek;
    QRadioButton* rbsequence;
    // Monday first: cbmonday ... cbsunday.
    std::array<QCheckBox*, 7> cbdays;
    TNumericEdit* nework;
    TUpDown* udwork;
    TNumericEdit* nerest;
    TUpDown* udrest;
    QLineEdit* edtExposure;
    QTimeEdit* dtpWake;
    QCheckBox* cbWakeUp;
    QCheckBox* cbremovewake;
    QTimeEdit* dtpStart;
    QCheckBox* cbStartWork;
    QCheckBox* cbremovestartwork;
    QCheckBox* cbstartafterwake;
    QTimeEdit* dtpEnd;
    QCheckBox* cbEndWork;
    QCheckBox* cbremoveendwork;
    QTimeEdit* dtpBed;
    QCheckBox* cbGoToBed;
    QCheckBox* cbremovebed;
    QPushButton* bOk;
    QPushButton* bCancel;
    QPushButton* bHelp;

private:
    QWidget* GeneralTab();
    QWidget* WorkDaysTab();
    // A tab of one event: its time picker and its boxes.
    QWidget* EventTab(QTimeEdit* time, std::initializer_list<QCheckBox*> boxes);
};
