#pragma once

#include "foundation/ui/VaskForm.h"

#include <QSize>
#include <QString>

#include <cstdint>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TfrInternetPatientList;

// What the dialogs that pick a server patient of the personal-details file
// share: a fixed-size window with the "Patients" page holding the list, and
// under it a row of "Ok" (the default, running actnOkExecute), "Cancel" and
// "Help". The list is filled by FormShow when the dialog shows (a false
// answer closes it with Cancel) and emptied when it hides.
class TfInternetPatientListDialog : public TVaskForm
{
    Q_OBJECT
public:
    ~TfInternetPatientListDialog() override;

    QTabWidget* pcPatients;
    TfrInternetPatientList* frPatients;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;
    int32_t FInternetPatientId = -1;

    // Lists and preselects; false when the personal-details file does not exist.
    virtual bool FormShow() = 0;
    virtual void actnOkExecute() = 0;

protected:
    TfInternetPatientListDialog(const QString& caption, QSize size, QWidget* parent);

    // Places a widget between the list and the buttons, after those placed before.
    void AddUnderList(QWidget* widget);

    // No patient chosen and an empty list.
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The row of buttons under the list, for a derived dialog's own buttons.
    QHBoxLayout* FButtonRow;

private:
    QVBoxLayout* FLayout;
};

// Checks the personal-details file a patient is picked from: it must exist,
// and open and validate. False after the pop-up messages otherwise.
bool PatientsCanBeChosen();
