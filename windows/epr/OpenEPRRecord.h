#pragma once

#include "foundation/ui/VaskForm.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QProgressBar;
class QSpinBox;
class TSpirometryRecordReadOnly;
class TVaskCheckListBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QComboBox;
class TEprRecordSearch;
class TMultiLineComboBox;

// "Open Record from EPR": plotted records of the EPR found by ten searches,
// each starting a new list, adding to it, keeping only the listed records it
// also finds or removing those it finds; answers the chosen records' files
// (root path + relative path + file name + ".KXF") and EPR record ids.
class TfOpenEPRRecord : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfOpenEPRRecord(QWidget* parent = nullptr);

    // Runs the file-name search for the stub in a new list, selects every
    // listed record and collects them, without showing the dialog.
    void searchforfilestub(const QString& filestub);
    const QStringList& Filenames() const { return FFilenames; }
    const std::vector<int32_t>& RecordIDs() const { return FRecordIDs; }

    // The list's columns.
    enum TColumn { colFilename, colRelativePath, colID, colName, colStartDate, colEndDate, colQuality };

    QTabWidget* pcSearch;
    QLineEdit* edtPID;
    QLineEdit* edtFirstName;
    QLineEdit* edtFamilyName;
    QLineEdit* edtKDF;
    QPlainTextEdit* mkdflist;
    QLineEdit* edtCompany;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPlainTextEdit* mpidlist;
    QComboBox* cbDevSet;
    TMultiLineComboBox* cbPositiveGoldStandard;
    TMultiLineComboBox* cbNegativeGoldStandard;
    TVaskCheckListBox* clbReadingTypes;
    QSpinBox* neNumReadings;
    QSpinBox* neRest;
    QCheckBox* cbRest;
    QSpinBox* neDay;
    QCheckBox* cbDay;
    QSpinBox* neAfternoon;
    QCheckBox* cbAfternoon;
    QSpinBox* neNight;
    QCheckBox* cbNight;
    QCheckBox* cbWakeWork;
    QSpinBox* neWakeWork;
    QCheckBox* cbWakeDay;
    QSpinBox* neWakeDay;
    QCheckBox* cbWakeAfternoon;
    QSpinBox* neWakeAfternoon;
    QCheckBox* cbWakeNight;
    QSpinBox* neWakeNight;
    // The combination panel, and the explanation shown in its place on a filter page.
    QWidget* pfilter;
    QWidget* pfilterexplanation;
    QProgressBar* pbProgress;
    QRadioButton* rbNewList;
    QRadioButton* rbAddList;
    QRadioButton* rbAndList;
    QRadioButton* rbAndNotList;
    QTreeWidget* lvPatients;
    QTreeWidget* lvNew;
    QPushButton* btnOpen;
    QPushButton* btnCancel;
    // The "Go" button of each page, in page order.
    std::vector<QPushButton*> GoButtons;

protected:
    void initialise() override;

private:
    // How a search's result meets its target list.
    enum class TMode { NewList = 1, AddList = 2, AndList = 3, AndNotList = 4 };

    void AddSearchPage(const QString& caption, QWidget* page, const std::function<bool()>& enabled,
        const std::function<void()>& action, bool filter = false);
    // Reads every listed record's file, last to first, and drops those `keep` refuses.
    void RunFilter(const std::function<bool(const TSpirometryRecordReadOnly& record)>& keep);
    // The record file of a listed item; raises EEPR for a folder outside the EPR root.
    QString RecordFile(const QTreeWidgetItem& item) const;
    TMode ChosenMode() const;
    void RunSearch(const TEprRecordSearch& search, TMode mode, QTreeWidget& target);
    void RunListSearch(QPlainTextEdit& memo, bool byPID);
    void CollectChosen();
    void UpdateActions();
    void actnOpenExecute();
    void SortBy(int column);

    std::vector<std::function<bool()>> FEnabled;
    std::vector<bool> FFilterPages;
    QStringList FFilenames;
    std::vector<int32_t> FRecordIDs;
    int FSortColumn = colName;
};
