#pragma once

#include "windows/base/CurrentRecordMDI.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVaskMemo;

// "Exclusions and Comments": the comments of the bound record - the current
// ones, the deleted ones (the paper trail that editing and deleting leave) or
// all - with the details of the chosen one. Edit replaces a comment by an
// edited copy; Delete and Restore set and clear its deleted mark, without
// asking. On a read-only record nothing can be changed.
//
// Each row keeps the index of its comment in the record's list of all
// comments (deleted ones included) as Qt::UserRole data of its first column.
class TfViewComments : public TfCurrentSerialSpirometryRecordMDI
{
    Q_OBJECT
public:
    explicit TfViewComments(QWidget* parent = nullptr);

    using TfCurrentSerialSpirometryRecordMDI::RecordChanged;
    // The inherited handling, then the list again on a change of the
    // comments or of everything.
    void RecordChanged(TRecordChangeType ChangeType) override;

    // Lists the comments the radio buttons ask for and chooses the first row.
    void FillList();
    // Shows the chosen row's comment and enables the buttons for it.
    void ShowSelected();
    void EditClick();
    void DeleteClick();
    void RestoreClick();

    QGroupBox* gbComments;
    QTreeWidget* lvComments;
    QRadioButton* rbCurrent;
    QRadioButton* rbPaperTrail;
    QRadioButton* rbAll;
    QGroupBox* gbDetails;
    QLineEdit* edtStart;
    QLineEdit* edtEnd;
    QLineEdit* edtExcluded;
    QLineEdit* edtDeleted;
    QLineEdit* edtUserName;
    TVaskMemo* mComment;
    QPushButton* bEdit;
    QPushButton* bDelete;
    QPushButton* bRestore;

private:
    // The chosen row's index in the list of all comments; -1 with no row chosen.
    int SelectedIndex() const;
    void ClearDetails();
    // Sets or clears the deleted mark of the chosen comment, then lists again.
    void SetSelectedDeleted(bool deleted);
};
