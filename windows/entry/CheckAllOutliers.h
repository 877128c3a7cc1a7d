#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCalculateTarvo2bScore;
class TSpirometryRecord;
class TVaskMemo;

// "Outlying readings": a short statement that every outlying reading of an
// analysis has been checked. OK marks each outlying reading that came from a
// reading of the record as "Checked and Good" and adds the statement as one
// comment over the record's days (excluding nothing), in one change of the
// record; the name becomes the program's remembered user name. Any name and
// text are taken. Cancel changes nothing.
//
//   CheckAllOutliersInForm(calendarDayAnalysis, record.Editable());
class Tfcheckalloutliers : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfcheckalloutliers(QWidget* parent = nullptr);

    // The analysis whose outlying readings are meant, and the record it was
    // made from (neither owned); both are cleared on OK.
    const TCalculateTarvo2bScore* Data() const { return FData; }
    void SetData(const TCalculateTarvo2bScore* value) { FData = value; }
    TSpirometryRecord* Patient() const { return FPatient; }
    void SetPatient(TSpirometryRecord* value) { FPatient = value; }

    // Fills the name with the remembered user name and shows the dialog.
    int ShowModal();
    // What the OK button does.
    void OkClick();

    QLabel* lblStatement;
    TVaskMemo* mstatement;
    QLabel* lblName;
    QLineEdit* edtname;
    QPushButton* bOk;
    QPushButton* bCancel;
    QPushButton* bHelp;

private:
    // The memo's lines, each followed by CR LF.
    QString StatementText() const;

    const TCalculateTarvo2bScore* FData = nullptr;
    TSpirometryRecord* FPatient = nullptr;
};

// Shows "Outlying readings" from the form cache for the analysis and the record
// it was made from; the opener that start-up puts in place for the report windows.
void CheckAllOutliersInForm(const TCalculateTarvo2bScore& analysis, TSpirometryRecord& record);
