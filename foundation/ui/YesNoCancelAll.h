#pragma once

#include "foundation/core/DialogReturnType.h"
#include "foundation/ui/VaskForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The yes/no/cancel question that lets the user answer once for the rest of a
// batch by ticking "All". Answers given with "All" are remembered under the
// question's identifier in the answers store (AllChoices.h) while a batch
// holds it, and the same question is then answered without the window.
class TfYesNoCancelAll : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfYesNoCancelAll(QWidget* parent = nullptr);

    static TfYesNoCancelAll* CreateForm() { return TCachedForm::CreateForm<TfYesNoCancelAll>(); }

    // Asks Text and answers rtYes, rtNo or rtCancel. Initial chooses the
    // default button (and ticks "All" for the "All" values). An empty Title
    // keeps the caption the window has; an empty identifier disables "All"
    // and remembers nothing.
    using TVaskForm::ShowModal;
    TDialogReturnType ShowModal(const QString& Text, TDialogReturnType Initial, bool AllowCancel,
        bool AllowCancelAll, const QString& Title, const QString& AllChoiceidentifier);

    bool EnableAll() const;
    void SetEnableAll(bool value);
    bool EnableCancel() const { return FEnableCancel; }
    void SetEnableCancel(bool value);
    bool EnableCancelAll() const { return FEnableCancelAll; }
    void SetEnableCancelAll(bool value);

    // The answer given, with its "All" form when the box was ticked.
    TDialogReturnType modalres = rtCancel;

    QWidget* TopPanel;
    QWidget* LeftPanel;
    QWidget* RightPanel;
    QLabel* TextLabel;
    QWidget* ButtonPanel;
    QPushButton* YesButton;
    QPushButton* NoButton;
    QPushButton* CancelButton;
    QCheckBox* AllCheck;
    QPushButton* bhelp;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Answer(TDialogReturnType single, TDialogReturnType all);
    void UpdateCancel();
    // Puts the default button and the "All" box as IState asks.
    void ApplyInitialState();

    TDialogReturnType IState = rtYes;
    bool FEnableCancel = true;
    bool FEnableCancelAll = true;
};
