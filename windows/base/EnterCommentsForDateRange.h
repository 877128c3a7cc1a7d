#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/ui/VaskForm.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;
class TVaskMemo;

// "Comments / Exclusion Ranges": a comment on a period of the record, which
// may exclude the readings of that period. The caller fills SuggestedDates;
// showing lists them and takes the first into the pickers. The suggestions
// and DatesEntered are emptied when the dialog has been shown, so a form taken
// from the cache starts clean; callers whose text already holds its dates set
// DatesEntered after taking the form.
class TfEnterCommentsForDateRange : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfEnterCommentsForDateRange(QWidget* parent = nullptr);

    QString UserName() const;
    void SetUserName(const QString& value);
    // The memo's lines joined by CR LF.
    QString Comments() const;
    void SetComments(const QString& value);
    // The whole day of the date picker plus the time of day of the time picker.
    TDateTime StartDT() const;
    void SetStartDT(TDateTime value);
    TDateTime EndDT() const;
    void SetEndDT(TDateTime value);
    bool Excluded() const;
    void SetExcluded(bool value);
    TVaskDateRangeList& SuggestedDates() const { return FSuggestedDates.Editable(); }
    // The range has been written into the text (no reminder on OK).
    bool DatesEntered() const { return FDatesEntered; }
    void SetDatesEntered(bool value) { FDatesEntered = value; }

    // Lists the suggestions, shows the dialog, then empties the suggestions
    // and DatesEntered.
    int ShowModal();

    // The checks of OK, messages separated by "\r\r": the end not after the
    // start, an empty name or comment refuse; dates not added to the text
    // turn an acceptance into a question.
    virtual T3S Validate(QString& messages);

    // What the controls do.
    void OkClick();
    // Copies the chosen suggestion into the pickers.
    void lbSuggestedDatesClick();
    // Chooses the first suggestion that matches the pickers exactly, or none.
    void PickerChange();
    // Writes the range in words at the memo's caret, in place of any selection.
    void sbAddDatesClick();

    QLabel* lblName;
    QLineEdit* edtName;
    QLabel* lblComments;
    TVaskMemo* mComments;
    QDateEdit* dtpFromDate;
    QTimeEdit* dtpFromTime;
    QDateEdit* dtpToDate;
    QTimeEdit* dtpToTime;
    QCheckBox* cbExclude;
    QLabel* lblSuggestedDates;
    QListWidget* lbSuggestedDates;
    QLabel* lblAddDatesNote;
    QPushButton* sbAddDates;
    QPushButton* bOk;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    void initialise() override;
    // Fills the suggestion list and puts the focus in the memo.
    virtual void FormShow();

private:
    void ClearSuggestions();

    TVaskDateRangeListContainer FSuggestedDates;
    bool FDatesEntered = false;
};

// The range as the comment dialogs write it: ordinal days, the end's month
// always, years only where they differ ("1st to the 5th of March",
// "28th December 2018 to the 3rd of January 2019", "1st March").
QString CommentDateRangeText(TDateTime startDT, TDateTime endDT);
