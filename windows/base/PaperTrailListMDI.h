#pragma once

#include "windows/base/CurrentRecordMDI.h"

#include <QString>
#include <QStringList>

#include <vector>

class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVaskMemo;

// A record window that lists entries of the bound record which keep a paper
// trail (editing and deleting mark the old entry deleted): the current ones,
// the deleted ones or all, chosen by radio buttons, with the details of the
// chosen one below and Edit, Delete and Restore beside them. Delete and
// Restore set and clear the deleted mark without asking; on a read-only
// record nothing can be changed. The list is filled again on a change of
// the record's comments and opinions or of everything.
//
// Each row keeps the index of its entry in the record's list of all entries
// (deleted ones included) as Qt::UserRole data of its first column.
class TfPaperTrailListMDI : public TfCurrentSerialSpirometryRecordMDI
{
    Q_OBJECT
public:
    using TfCurrentSerialSpirometryRecordMDI::RecordChanged;
    void RecordChanged(TRecordChangeType ChangeType) override;

    // Lists the entries the radio buttons ask for; measured columns become
    // as wide as their widest text and 30 pixels; the first row is chosen.
    void FillList();
    // Shows the chosen row's entry and enables the buttons for it; clears
    // the details and disables the buttons with no row chosen.
    void ShowSelected();
    void EditClick();
    void DeleteClick();
    void RestoreClick();

    QGroupBox* const gbList;
    QTreeWidget* const lvList;
    QRadioButton* const rbCurrent;
    QRadioButton* const rbPaperTrail;
    QRadioButton* const rbAll;
    QGroupBox* const gbDetails;
    TVaskMemo* const mText;
    QPushButton* const bEdit;
    QPushButton* const bDelete;
    QPushButton* const bRestore;

protected:
    struct TColumn
    {
        QString Caption;
        int Width = 0;
        // Fitted to its texts by each filling.
        bool Measured = false;
    };

    TfPaperTrailListMDI(const QString& ListCaption, const std::vector<TColumn>& Columns, QWidget* parent);

    // A read-only field of the details, under the label.
    QLineEdit* AddField(const QString& Label);
    // Connects the controls and fills the list: the end of a descendant's constructor.
    void Start();

    // The entries of the record's list of all entries, by index.
    virtual int EntryCount() const = 0;
    virtual bool EntryDeleted(int Index) const = 0;
    // The texts of the entry's row, one per column.
    virtual QStringList EntryTexts(int Index) const = 0;
    // Fills the fields and the text of the details.
    virtual void ShowEntry(int Index) = 0;
    virtual void EditEntry(int Index) = 0;
    virtual void SetEntryDeleted(int Index, bool Deleted) = 0;

    // The chosen row's index in the list of all entries; -1 with no row chosen.
    int SelectedIndex() const;

private:
    void ClearDetails();
    void SetSelectedDeleted(bool Deleted);

    std::vector<TColumn> FColumns;
    QFormLayout* FFields;
    std::vector<QLineEdit*> FFieldEdits;
};
