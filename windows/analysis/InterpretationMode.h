#pragma once

#include "foundation/ui/VaskForm.h"
#include "record/Interpretation.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class TNumericEdit;
class TVaskCheckListBox;

// "Please select the desired "Interpretation" Mode": the analysis settings of
// a record, of a window that keeps its own, or of all open records.
//
//   TFormLease<TfInterpretationMode> form;
//   form->setInterpretation(record.Demographic().Interpretation());
//   if (form->ShowModal() == mrOk)
//       form->getInterpretation(settings);
//
// The dialog edits a copy of the settings it is given, so that what it does
// not show (and the work exposures' other data) comes back unchanged. The
// research pages and the reading type, linearity, bad-quality and 2/5 boxes
// show only in the research user-interface mode; they are filled and read
// back all the same, except the reading type, which outside that mode reads
// back as PEF.
class TfInterpretationMode : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfInterpretationMode(QWidget* parent = nullptr);
    ~TfInterpretationMode() override;

    // Copies the settings into the dialog's own and shows them. The random
    // error edits take decimals unless the settings' reading type is PEF.
    void setInterpretation(const TInterpretationReadOnly& Interpretation);
    // Writes the controls into the dialog's own settings and copies all of
    // them, work exposures included, into Interpretation.
    void getInterpretation(TInterpretation& Interpretation);
    // What the user-interface mode allows to show, the first page, the focus
    // on "&Ok"; runs whenever the dialog shows.
    void FormShow();

    QTabWidget* pcInterpretation;
    QWidget* tsInterpretation;
    QWidget* tsResearch;
    QWidget* tsResearch2;
    QWidget* tsMeasures;

    // The first page's panels, top to bottom.
    QWidget* ptopmargin;
    QWidget* padvancedmode;
    QWidget* pbasicmode;
    QWidget* padvancedmode2;
    QWidget* pbasicmode2;

    QComboBox* cbReadingTypes;
    QCheckBox* cbLinear;
    QCheckBox* cbExcludeReadings;
    QCheckBox* cbExcludeRanges;
    QCheckBox* cbDay;
    QCheckBox* cb252;
    TVaskCheckListBox* clbWorkExposures;

    QCheckBox* cbCurbLongRest;
    TNumericEdit* neCurbLongRestAt;
    QCheckBox* cbcurblongwork;
    TNumericEdit* neCurbLongWorkAt;
    QCheckBox* cbCurbReadings;
    TNumericEdit* neCurbReadingsAt;
    QCheckBox* cbcurbrestdays;
    TNumericEdit* necurbrestdaysat;
    QCheckBox* cbcurbworkdays;
    TNumericEdit* necurbworkdaysat;
    QCheckBox* cbWakeBed;
    QCheckBox* cbreadingsperday;
    TNumericEdit* neReadingsPerDay;
    QCheckBox* cblefttrimlongoffs;
    TNumericEdit* neLeftTrimLongOffsAt;
    TNumericEdit* neLongOffLength;

    QCheckBox* cbleftcurblongrest;
    TNumericEdit* neLeftCurbLongRestAt;
    QCheckBox* cbleftcurblongwork;
    TNumericEdit* neLeftCurbLongWorkAt;
    QCheckBox* cbcurblongdayshift;
    TNumericEdit* necurblongdayshiftat;
    QCheckBox* cbcurblongafternoonshift;
    TNumericEdit* necurblongafternoonshiftat;
    QCheckBox* cbcurblongnightshift;
    TNumericEdit* necurblongnightshiftat;
    QCheckBox* cbCurbReadingsRandomly;
    TNumericEdit* neCurbReadingsRandomlyAt;
    QCheckBox* cbrandomerrorabsolute;
    TNumericEdit* nerandomerrorabsolutelowerrange;
    TNumericEdit* nerandomerrorabsoluteupperrange;
    TNumericEdit* nerandomerrorabsolutesteps;

    TVaskCheckListBox* clbMeasures;

    QPushButton* bOk;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    // A new settings copy and every control back to its start.
    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    // A check box and the setting it shows.
    struct TFlagControl
    {
        QCheckBox* Box;
        bool TInterpretationSettings::*Field;
        void (TInterpretation::*Set)(bool);
    };
    // A whole-number edit and the limit or length it shows.
    struct TLimitControl
    {
        TNumericEdit* Edit;
        int32_t TInterpretationSettings::*Field;
        void (TInterpretation::*Set)(int32_t);
    };
    // A random-error edit and the value it shows.
    struct TErrorControl
    {
        TNumericEdit* Edit;
        float TInterpretationSettings::*Field;
        void (TInterpretation::*Set)(float);
    };

    void BuildInterpretationPage();
    void BuildResearchPage();
    void BuildResearch2Page();
    void BuildMeasuresPage();
    // A check box with its limit edit, recorded in the tables.
    QCheckBox* AddLimit(QGridLayout& grid, const QString& caption, const QString& label, TNumericEdit*& edit,
        bool TInterpretationSettings::*flag, void (TInterpretation::*setFlag)(bool),
        int32_t TInterpretationSettings::*limit, void (TInterpretation::*setLimit)(int32_t));
    QCheckBox* AddFlag(const QString& caption, QWidget* parent, bool TInterpretationSettings::*field,
        void (TInterpretation::*set)(bool));
    TNumericEdit* AddError(
        QWidget* parent, float TInterpretationSettings::*field, void (TInterpretation::*set)(float));

    std::unique_ptr<TInterpretationContainer> FInterpretation;
    std::vector<TFlagControl> FFlags;
    std::vector<TLimitControl> FLimits;
    std::vector<TErrorControl> FErrors;
};
