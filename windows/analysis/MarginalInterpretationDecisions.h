#pragma once

#include "foundation/ui/ImageList.h"
#include "windows/base/CurrentRecordMDI.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;
class TExplanationList;
class TILImage;
class TVaskPageControl;

// "Marginal "Interpretation" Decisions": the decisions the wake-to-wake day
// interpreter made near its limits for one record (which periods it left out
// or kept in, and why), whatever interpretation the record is set to.
//
// Every change of the record refills the window from an analysis of its own
// (the record's calendar-day settings with pseudo days on), built and freed
// by the refill; the record-window base's analysis and problem warning are
// not used. A record whose markers are out of order is not analysed: the
// window asks for them to be put right instead.
class TfMarginalInterpretationDecisions : public TfCurrentSerialSpirometryRecordMDI
{
    Q_OBJECT
public:
    // The pages of cpcDisplay.
    enum TPage { pgList = 0, pgBadData = 1, pgNoWarnings = 2 };
    // What a list item keeps of its explanation, in this order: the start and
    // end as "dd/mm/yyyy hh:nn", the kind's name, the rule number, the text.
    enum TSubItem { siFrom = 0, siTo, siType, siSequence, siDetails };

    // Binds the record when one is given, which fills the window.
    TfMarginalInterpretationDecisions(QWidget* owner, TSpirometryRecordContainer* record);
    ~TfMarginalInterpretationDecisions() override;

    using TfCurrentSerialSpirometryRecordMDI::RecordChanged;
    // Refills the window, whatever the change.
    void RecordChanged(TRecordChangeType ChangeType) override;

    // The sub-items of a list item (see TSubItem).
    static QStringList SubItems(const QListWidgetItem& item);
    // The page showing.
    int PageIndex() const;

    QStackedWidget* pnlPages;
    TVaskPageControl* cpcDisplay;
    QWidget* pnlMain;
    QListWidget* lvMarginals;
    QWidget* pnlBottom;
    TILImage* iliWarning;
    QLabel* lblSequence;
    QLabel* lblType;
    QLabel* lblFrom;
    QLabel* lblTo;
    QPlainTextEdit* mDetails;
    QWidget* pnlBadData;
    QLabel* imgBadData;
    QLabel* lblBadOrder;
    QLabel* lblCorrect;
    QWidget* pnlNoWarnings;
    QLabel* lblNoWarnings;

protected:
    // Removes the size limit the window had until first shown.
    void showEvent(QShowEvent* event) override;

private:
    void BuildListPage();
    void BuildBadDataPage();
    void BuildNoWarningsPage();
    void ShowPage(TPage page);
    // Empty details and no picture.
    void ClearDetails();
    // The list emptied and filled with one item per explanation, in one update.
    void FillList(const TExplanationList* explanations);
    void Refill();
    void lvMarginalsSelectItem(QListWidgetItem* item);

    TImageList imlWarnings;
};
