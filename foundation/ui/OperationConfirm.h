#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QPushButton;
class QWidget;

// Asks the user to confirm an operation on a number of files: the count line
// (which may be hidden) above the wrapped description, OK and Cancel (Esc).
class TOperationConfirm : public TVaskForm
{
    Q_OBJECT
public:
    explicit TOperationConfirm(QWidget* parent = nullptr);

    static TOperationConfirm* CreateForm() { return TCachedForm::CreateForm<TOperationConfirm>(); }

    // Answers mrOk or mrCancel (ModalResult.h).
    using TVaskForm::ShowModal;
    int ShowModal(int NumberOfFiles, bool ShowNumFiles, const QString& Text);

    QWidget* NumFilesPanel;
    QLabel* NumFiles;
    QWidget* OpDescPanel;
    QLabel* OperationDesc;
    QWidget* mainPanel;
    QWidget* ButtonPanel;
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Options;
    QPushButton* bhelp;
    int LabelWidth;

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;
};
