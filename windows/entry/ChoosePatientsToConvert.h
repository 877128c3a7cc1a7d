#pragma once

#include "entry/PatientChoice.h"
#include "foundation/ui/VaskForm.h"

#include <QStringList>

class QLabel;
class QPushButton;
class TVaskCheckListBox;

// The choice of the patients a converter turns into records: the title
// above a list of every patient name, each ticked, with OK and Cancel.
class TfChoosePatientsToConvert : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfChoosePatientsToConvert(QWidget* parent = nullptr);

    // Replaces what the form showed before.
    void Fill(const QString& caption, const QString& title, const QStringList& names);
    // The positions of the ticked names, in list order.
    TChosenPatients Ticked() const;

    QLabel* lblTitle;
    TVaskCheckListBox* clbPatientNames;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// The form shown modally for the converters (the chooser start-up puts in
// place): the ticked positions on OK, nothing on Cancel.
std::optional<TChosenPatients> ChoosePatientsInForm(
    const QString& caption, const QString& title, const QStringList& names);
