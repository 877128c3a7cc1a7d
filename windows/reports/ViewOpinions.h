#pragma once

#include "windows/base/CurrentRecordMDI.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVaskMemo;

// "Opinions": the expert opinions of the bound record - the current ones,
// the deleted ones (the paper trail that editing and deleting leave) or all -
// with the details of the chosen one. Edit replaces an opinion by an edited
// copy; Delete and Restore set and clear its deleted mark. On a read-only
// record nothing can be changed.
//
// Each row keeps the index of its opinion in the record's list of all
// opinions (deleted ones included) as Qt::UserRole data of its first column.
class TfViewOpinions : public TfCurrentSerialSpirometryRecordMDI
{
    Q_OBJECT
public:
    explicit TfViewOpinions(QWidget* parent = nullptr);

    using TfCurrentSerialSpirometryRecordMDI::RecordChanged;
    // The inherited handling, then the list again on a change of the
    // comments and opinions or of everything.
    void RecordChanged(TRecordChangeType ChangeType) override;

    // Lists the opinions the radio buttons ask for and chooses the first row.
    void FillList();
    // Shows the chosen row's opinion and enables the buttons for it.
    void ShowSelected();
    void EditClick();
    void DeleteClick();
    void RestoreClick();

    QGroupBox* gbOpinions;
    QTreeWidget* lvOpinions;
    QRadioButton* rbCurrent;
    QRadioButton* rbPaperTrail;
    QRadioButton* rbAll;
    QGroupBox* gbDetails;
    QLineEdit* edtDate;
    QLineEdit* edtDeleted;
    QLineEdit* edtUserName;
    QLineEdit* edtScore;
    TVaskMemo* mOpinion;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnRestore;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The chosen row's index in the list of all opinions; -1 with no row chosen.
    int SelectedIndex() const;
    void ClearDetails();
    // Sets or clears the deleted mark of the chosen opinion, then lists again.
    void SetSelectedDeleted(bool deleted);

    bool FShown = false;
};
