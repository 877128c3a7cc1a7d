#pragma once

#include "foundation/ui/VaskForm.h"

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TFileController;
class TOpenRecordList;
class TVaskListBox;

// "Please select files ...": the open-records registry's two lists, "Don't
// use these files:" on the left and "Use these files:" on the right, with
// the moves between them (<< Ctrl+H, < Ctrl+J, > Ctrl+K, >> Ctrl+L) and the
// delete key, which closes the selected records. OK needs at least one chosen
// record. The dialog shows the registry's lists as they are and works on them
// directly.
//
//   auto* form = TCachedForm::CreateForm<TfRecordChooser>();
//   const bool ok = form->ShowModal(controller, title, yes, no) == mrOk;
//   form->FreeForm();
class TfRecordChooser : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfRecordChooser(QWidget* parent = nullptr);

    // Captions the form Title, the right list Yes and the left list No, and
    // shows it; answers mrOk or mrCancel.
    using TVaskForm::ShowModal;
    int ShowModal(TFileController& controller, const QString& Title, const QString& Yes, const QString& No);

    // The lists as the registry holds them now.
    void ShowLists();

    QLabel* NoLabel;
    QLabel* YesLabel;
    TVaskListBox* SrcList;
    TVaskListBox* DstList;
    QWidget* MiddleButtonPanel;
    QToolButton* ExAllBtn;
    QToolButton* ExcludeBtn;
    QToolButton* IncludeBtn;
    QToolButton* IncAllBtn;
    QPushButton* bhelp;
    QWidget* pnlButton;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QAction* actnAllLeft;
    QAction* actnOneLeft;
    QAction* actnOneRight;
    QAction* actnAllRight;

protected:
    void initialise() override;

private:
    // Runs a move or a closing on the registry with the lists' selections,
    // then shows the lists again and focuses `focus`.
    template <class Step> void Act(TVaskListBox* focus, Step step);
    void TakeSelection(TVaskListBox* box, TOpenRecordList& list);
    void ShowList(TVaskListBox* box, const TOpenRecordList& list);
    void SetButtons();
    void btnOKClick();

    TFileController* FController = nullptr;
};
