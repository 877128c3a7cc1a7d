#pragma once

#include "foundation/ui/VaskForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class IRecentFileCounts;
class TBrowseFolder;
class TNumericEdit;
class TUpDown;

// "Please select options ...": the program options (ProgramOptions()) and the
// display and analysis options (TarvoOptions()), edited in memory; they reach
// the settings store at shut-down. The tabs General, Files and EPR stay
// hidden, so the user sees Internet, Printing, Analysis and Serial Plot.
//
//   auto* form = TCachedForm::CreateForm<TfOptions>();
//   if (form->ShowModal(recentFiles) == mrOk) ... redraw the windows ...
//   form->FreeForm();
class TfOptions : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfOptions(QWidget* parent = nullptr);

    // Fills every control from the options (FormShow) and shows the dialog;
    // OK stores the controls into the options (StoreOptionsFromForm) and runs
    // the EPR check. recentFiles is the main window's recent-files list whose
    // counts the dialog edits; none leaves them alone.
    using TVaskForm::ShowModal;
    int ShowModal(IRecentFileCounts* recentFiles);

    // First tab, hidden tabs and controls, then ShowOptionsInForm.
    void FormShow();
    void ShowOptionsInForm();
    void StoreOptionsFromForm();

    QTabWidget* OptionsPC;
    QWidget* tsinternet;
    QWidget* tsGeneral;
    QWidget* Files;
    QWidget* tsPrinting;
    QWidget* tsAnalysis;
    QWidget* tsSerialPlot;
    QWidget* tsEPR;

    QLineEdit* edtpersonalfile;
    QToolButton* sbchoosepersonalfile;
    QPlainTextEdit* mpersonalfileexplain;
    QLineEdit* edtwebserviceurl;

    QGroupBox* mrugrp;
    TNumericEdit* MRUShow;
    TUpDown* udMRUShow;
    TNumericEdit* MRUStore;
    TUpDown* udMRUStore;
    QLabel* lMode;
    QComboBox* ccbUIMode;
    QGroupBox* Excel;
    QRadioButton* ExcelNone;
    QRadioButton* Excel97;

    QLineEdit* edtDefaultDirectory;
    QToolButton* SpeedButton2;
    QLineEdit* edtPrefix;

    QCheckBox* cbReverseOrder;
    QCheckBox* cbPrintSafe;

    QCheckBox* cbHideComplexScores;
    QCheckBox* cbHourlyErrorBars;
    QCheckBox* cbTimepointV1;
    QCheckBox* cbTimepointV2;

    TNumericEdit* neCMsPerDay;
    TNumericEdit* neCMsPerReading;
    TNumericEdit* neDaysPerGraph;
    TUpDown* udDaysPerGraph;
    TNumericEdit* neDaysPerPageWidth;
    TUpDown* udDaysPerPageWidth;
    TNumericEdit* neGraphsPerPageHeight;
    TUpDown* udGraphsPerPageHeight;
    QCheckBox* cbUsePageScaling;
    QToolButton* SpeedButton1;
    QPlainTextEdit* Memo1;

    QCheckBox* cbUseEPR;
    QLineEdit* edtEPRConnectionString;
    QLineEdit* edtDemographicConnectionString;

    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* bhelp;

    // The folder browser of the default directory's "..." buttons.
    TBrowseFolder* BrowseFolder1;

protected:
    void initialise() override;

private:
    void OKClick();
    void sbchoosepersonalfileClick();
    void SpeedButton1Click();
    void cbUseEPRClick(bool checked);
    void BuildInternetTab();
    void BuildGeneralTab();
    void BuildFilesTab();
    void BuildPrintingTab();
    void BuildAnalysisTab();
    void BuildSerialPlotTab();
    void BuildEPRTab();

    IRecentFileCounts* FRecentFiles = nullptr;
};
