#pragma once

#include "foundation/ui/VaskForm.h"

#include <memory>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TKeyNameValuesList;
class TSpirometryRecordContainer;
class TVaskStringListContainer;

// "Supplemental Information": the name=value lines of a record's header
// ("Values") and the program's pick lists of names and values ("Pick
// Lists"), edited together on working copies. OK stores the lines in the
// record and the pick lists in the options; Cancel stores nothing.
class TfUserValues : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfUserValues(QWidget* parent = nullptr);
    ~TfUserValues() override;

    // The record whose lines are edited (not owned); set before showing.
    TSpirometryRecordContainer* SerialSpirometryRecord() const { return FRecord; }
    void SetSerialSpirometryRecord(TSpirometryRecordContainer* record) { FRecord = record; }

    QTabWidget* pgMain;
    QTreeWidget* lvValues;
    QPushButton* bAddInfo;
    QPushButton* bEditInfo;
    QPushButton* bRemoveInfo;
    QListWidget* lbPickListNames;
    QPushButton* bAddName;
    QPushButton* bEditName;
    QPushButton* bRemoveName;
    QListWidget* lbPickListValues;
    QPushButton* bAddValue;
    QPushButton* bEditValue;
    QPushButton* bRemoveValue;
    QCheckBox* cbRestrict;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    void LoadValues();
    void SaveAndClose();
    // The working lines rebuilt from the rows in order.
    void CollectValues();
    void AddInfo();
    void EditInfo();
    void RemoveInfo();
    // Runs the line editor on name and value; answers whether OK was pressed.
    bool EditLine(QString& name, QString& value);

    void AddName();
    void EditName();
    void RemoveName();
    void AddValue();
    void EditValue();
    void RemoveValue();
    void RestrictClick();
    // Choosing a name lists its values and shows its restrict flag.
    void NameClick();
    // Remembers the selection, lets change alter the pick lists, then refills
    // the lists and puts the selection back.
    template <class Change> void ChangePickLists(Change change);
    // The names list from the working pick lists, nothing chosen.
    void FillNames();
    // The values and the restrict flag of the chosen name.
    void ListValuesOfChosenName();
    void UpdateActions();

    TSpirometryRecordContainer* FRecord = nullptr;
    std::unique_ptr<TKeyNameValuesList> FKeyNameValuesList;
    std::unique_ptr<TVaskStringListContainer> FSuppInfo;
};

// Shows the dialog for the record; answers whether OK was pressed.
bool EditSupplementalInformation(TSpirometryRecordContainer& record);
