/*
 * Asks the user what to do with a value that a lookup table may not know: keep it as new, replace
 * it by an existing spelling, or remove it. Callers reach the dialog through the
 * IEprNewValueDecider made at the end, which leases the form for each question. ConfirmValue sets
 * up the form, runs it modally and then reads the answer from the radio buttons and the list. The
 * filter buttons refill the list, and UpdateConfirm allows Confirm only once an answer is
 * complete.
 */
#include "windows/epr/ConfirmNewValue.h"

#include "epr/EprLookupTables.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/VaskListBox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

class TConfirmNewValueDecider : public IEprNewValueDecider
{
public:
    QString ConfirmValue(const QString& val, const QString& valuedesc, const TEprLookupTable& ds, bool& quit,
        bool allowremove, bool& removed) override
    {
        TFormLease<TfConfirmNewValue> form;
        return form->ConfirmValue(val, valuedesc, ds, quit, allowremove, removed);
    }
};

} // namespace

TfConfirmNewValue::TfConfirmNewValue(QWidget* parent)
    : TVaskForm(parent)
    , edtValue(new QLineEdit)
    , rbExisting(new QRadioButton)
    , clbValues(new TVaskListBox)
    , rgFilter(new QGroupBox(QStringLiteral("Show")))
    , rbSimilarItems(new QRadioButton(QStringLiteral("Similar Items")))
    , rbAllItems(new QRadioButton(QStringLiteral("All Items")))
    , rbNew(new QRadioButton)
    , rbRemove(new QRadioButton)
    , btnConfirm(new QPushButton(QStringLiteral("Confirm")))
    , Button2(new QPushButton(QStringLiteral("Cancel")))
{
    edtValue->setReadOnly(true);
    clbValues->SetAutoChangeHint(true);

    // Inside this box the two filter buttons are exclusive between themselves, apart from the
    // three answers.
    auto* filterLayout = new QHBoxLayout(rgFilter);
    filterLayout->addWidget(rbSimilarItems);
    filterLayout->addWidget(rbAllItems);
    filterLayout->addStretch(1);

    // The three answers are one group; ConfirmValue unchecks all of them.
    auto* choices = new QButtonGroup(this);
    choices->addButton(rbExisting);
    choices->addButton(rbNew);
    choices->addButton(rbRemove);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(edtValue);
    pageLayout->addWidget(rbExisting);
    auto* existing = new QVBoxLayout;
    existing->setContentsMargins(20, 0, 0, 0);
    existing->addWidget(clbValues, 1);
    existing->addWidget(rgFilter);
    pageLayout->addLayout(existing, 1);
    pageLayout->addWidget(rbNew);
    pageLayout->addWidget(rbRemove);
    auto* pages = new QTabWidget;
    pages->addTab(page, QStringLiteral("Confirm"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnConfirm);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    setFixedSize(490, 456);
    btnConfirm->setDefault(true);

    // clicked is not emitted by setChecked, so ConfirmValue has to call FillValues itself after
    // setting the filter.
    ConnectGuarded(rbSimilarItems, &QRadioButton::clicked, this, [this] { FillValues(); });
    ConnectGuarded(rbAllItems, &QRadioButton::clicked, this, [this] { FillValues(); });
    // Clicking an entry also picks the answer it belongs to, which saves a separate click on the
    // radio button.
    ConnectGuarded(clbValues, &TVaskListBox::Clicked, this, [this] { rbExisting->setChecked(true); });
    ConnectGuarded(clbValues, &QListWidget::itemSelectionChanged, this, [this] { UpdateConfirm(); });
    // toggled also fires when code changes a button, so the Confirm button follows UncheckChoices
    // too.
    for (QRadioButton* choice : {rbExisting, rbNew, rbRemove})
        ConnectGuarded(choice, &QRadioButton::toggled, this, [this] { UpdateConfirm(); });
    ConnectGuarded(btnConfirm, &QPushButton::clicked, this, [this] { actnConfirmExecute(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { CancelClick(); });
}

QString TfConfirmNewValue::ConfirmValue(const QString& val, const QString& valuedesc,
    const TEprLookupTable& ds, bool& quit, bool allowremove, bool& removed)
{
    // FillValues reads both fields, so they are set before the first fill. FDS only borrows the
    // caller's table for the length of this call.
    FValue = val;
    FDS = &ds;
    FQuit = false;

    setWindowTitle(QStringLiteral("Confirm new ") + valuedesc);
    rbNew->setText(QStringLiteral("This is a new ") + valuedesc);
    rbExisting->setText(QStringLiteral("This is a different spelling of an existing ") + valuedesc);
    rbRemove->setText(QStringLiteral("Remove this ") + valuedesc);
    UncheckChoices();
    rbRemove->setVisible(allowremove);
    rbSimilarItems->setChecked(true);
    edtValue->setText(val);
    FillValues();
    // With no similar name the filter moves to all items: if none of 12 names match, all 12 are
    // listed. An empty table still leaves the list empty.
    if (clbValues->count() == 0) {
        rbAllItems->setChecked(true);
        FillValues();
    }
    UpdateConfirm();

    ShowModal();

    removed = rbRemove->isChecked();
    quit = FQuit;
    QString answer = val;
    // For the value "Smyth", choosing the existing "Smith" returns "Smith", a new value returns
    // "Smyth", and removal returns an empty string with removed set to true. With no answer
    // checked the value comes back unchanged.
    if (rbExisting->isChecked() && clbValues->currentItem() != nullptr)
        answer = clbValues->CurrentItem();
    else if (rbRemove->isChecked())
        answer.clear();
    // Drops the borrowed table, so a later FillValues lists nothing instead of reading a table
    // that may be gone.
    FDS = nullptr;
    return answer;
}

void TfConfirmNewValue::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button; only a close by the window frame leaves quit unset.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Escape rejects the dialog without passing through CancelClick,
        // which would leave FQuit false.
        Button2->click();
        return;
    }
    TVaskForm::keyPressEvent(event);
}

void TfConfirmNewValue::FillValues()
{
    clbValues->clear();
    QStringList names;
    if (FDS) {
        const bool all = rbAllItems->isChecked();
        for (const QString& name : FDS->Names())
            if (all || NamesMatch(name, FValue))
                names.append(name);
    }
    // Sorted as the list box sorts, ignoring case.
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        clbValues->AddItem(name);
    // Refilling discards the selection, so "existing" may no longer be a complete answer and
    // Confirm must be checked again.
    UpdateConfirm();
}

void TfConfirmNewValue::UncheckChoices()
{
    QButtonGroup* group = rbExisting->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the answers of an earlier use are cleared.
    group->setExclusive(false);
    for (QRadioButton* choice : {rbExisting, rbNew, rbRemove})
        choice->setChecked(false);
    group->setExclusive(true);
}

void TfConfirmNewValue::UpdateConfirm()
{
    // New and remove are complete by themselves, while an existing spelling also needs a selected
    // entry.
    btnConfirm->setEnabled(rbRemove->isChecked() || rbNew->isChecked()
        || (rbExisting->isChecked() && !clbValues->selectedItems().isEmpty()));
}

void TfConfirmNewValue::actnConfirmExecute()
{
    if (!btnConfirm->isEnabled())
        return;
    done(mrOk);
}

void TfConfirmNewValue::CancelClick()
{
    // Set before closing, because ConfirmValue copies it to quit as soon as ShowModal returns.
    FQuit = true;
    done(mrCancel);
}

// The caller owns the decider, which has no state and holds no form between questions.
std::unique_ptr<IEprNewValueDecider> MakeConfirmNewValueDecider()
{
    return std::make_unique<TConfirmNewValueDecider>();
}
