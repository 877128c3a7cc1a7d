#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/ui/VaskForm.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

// "Please select date ...": one date, shown in the user's long date format.
class TfChooseDate : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfChooseDate(QWidget* parent = nullptr);

    // The picker's date (midnight).
    TDateTime Date() const;
    void SetDate(TDateTime value);
    // Replaces "Please choose date:".
    void SetExplanation(const QString& text);

    QTabWidget* pcPages;
    QWidget* tsGeneral;
    QLabel* lblExplanation;
    QDateEdit* dtpDate;
    QPushButton* bOk;
    QPushButton* bCancel;
};
