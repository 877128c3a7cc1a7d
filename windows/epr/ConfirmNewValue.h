#pragma once

#include "epr/EprNewValueDecider.h"
#include "foundation/ui/VaskForm.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEprLookupTable;
class TVaskListBox;

// "Confirm new <value>": what to do with a value that an EPR lookup table
// lacks: take it as a new value, map it to an existing value spelt
// differently, or remove it from the record.
class TfConfirmNewValue : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfConfirmNewValue(QWidget* parent = nullptr);

    // Asks about one value and answers: val for "This is a new ...", the
    // selected item for "This is a different spelling of an existing ...",
    // empty text for "Remove this ..." (offered only with allowremove; sets
    // removed), and val when the dialog was closed by its window frame with
    // nothing checked. quit is set by Cancel (or Escape).
    QString ConfirmValue(const QString& val, const QString& valuedesc, const TEprLookupTable& ds, bool& quit,
        bool allowremove, bool& removed);

    QLineEdit* edtValue;
    QRadioButton* rbExisting;
    TVaskListBox* clbValues;
    QGroupBox* rgFilter;
    QRadioButton* rbSimilarItems;
    QRadioButton* rbAllItems;
    QRadioButton* rbNew;
    QRadioButton* rbRemove;
    QPushButton* btnConfirm;
    QPushButton* Button2;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillValues();
    void UncheckChoices();
    void UpdateConfirm();
    void actnConfirmExecute();
    void CancelClick();

    QString FValue;
    const TEprLookupTable* FDS = nullptr;
    bool FQuit = false;
};

// The decider that asks the user through the dialog; the shell puts it in
// place with SetEprNewValueDecider.
std::unique_ptr<IEprNewValueDecider> MakeConfirmNewValueDecider();
