/*
 * Lets the user enter one piece of information as a name and a value, where the name decides how
 * the value may be entered. Each change of the name runs ApplyNameRule, which looks for a pick
 * list of that name and rebuilds the value box as free text or as a closed list, carrying the
 * current value over. SetInfoName also remembers the starting name, which OkClick exempts from its
 * check for duplicates.
 */
#include "windows/entry/SupplementalInfo.h"

#include "foundation/core/VaskStringList.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "record/TarvoOptions.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfSupplementalInfo::TfSupplementalInfo(QWidget* parent)
    : TVaskForm(parent)
    , cbName(new QComboBox(this))
    , cbValue(new QComboBox(this))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Supplemental Information"));
    SetHelpUrl(HelpPages::PatientDemographics());
    cbName->setEditable(true);
    cbName->setInsertPolicy(QComboBox::NoInsert);
    MakeValueFreeText();

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* fields = new QVBoxLayout(page);
    auto* nameLabel = new QLabel(QStringLiteral("Name of information"), page);
    nameLabel->setBuddy(cbName);
    auto* valueLabel = new QLabel(QStringLiteral("Value of Information"), page);
    valueLabel->setBuddy(cbValue);
    fields->addWidget(nameLabel);
    fields->addWidget(cbName);
    fields->addWidget(valueLabel);
    fields->addWidget(cbValue);
    fields->addStretch(1);
    tabs->addTab(page, QStringLiteral("Supplemental Information"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));
    resize(354, 244);

    ConnectGuarded(cbName, &QComboBox::currentTextChanged, this, [this] { ApplyNameRule(); });
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSupplementalInfo::initialise()
{
    FStartName.clear();
    FNameStrings = nullptr;
    FPickLists = nullptr;
    // Clearing the name can fire ApplyNameRule, so the pick lists are dropped first; otherwise it
    // would still search the old ones.
    cbName->clear();
    MakeValueFreeText();
}

QString TfSupplementalInfo::InfoName() const
{
    return cbName->currentText();
}

void TfSupplementalInfo::SetInfoName(const QString& name)
{
    FStartName = name;
    cbName->setEditText(name);
}

QString TfSupplementalInfo::InfoValue() const
{
    if (!cbValue->isEditable() && cbValue->currentIndex() < 0)
        return QString();
    return cbValue->currentText();
}

void TfSupplementalInfo::SetInfoValue(const QString& value)
{
    // In a closed list only an exact match is selected, case included. A value that is not there
    // leaves no selection, and InfoValue then answers empty text.
    if (cbValue->isEditable())
        cbValue->setEditText(value);
    else
        cbValue->setCurrentIndex(cbValue->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TfSupplementalInfo::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    const QString name = cbName->currentText();
    // Refilling would otherwise run ApplyNameRule on passing names and could lose the value; it is
    // called once below instead.
    const QSignalBlocker quiet(cbName);
    cbName->clear();
    if (FPickLists) {
        for (int i = 0; i < FPickLists->Count(); ++i)
            cbName->addItem(FPickLists->getByIndex(i)->KeyName());
    }
    // Adding the first item to an empty combo selects it, so the selection is removed before the
    // saved name is put back.
    cbName->setCurrentIndex(-1);
    cbName->setEditText(name);
    ApplyNameRule();
    cbName->setFocus();
}

void TfSupplementalInfo::hideEvent(QHideEvent* event)
{
    // The box becomes free text again but keeps its text, so InfoValue still answers the chosen
    // value after the dialog has closed.
    MakeValueFreeText();
    TVaskForm::hideEvent(event);
}

void TfSupplementalInfo::MakeValueFreeText()
{
    const QString value = cbValue->currentText();
    cbValue->setEditable(true);
    cbValue->setInsertPolicy(QComboBox::NoInsert);
    cbValue->setEditText(value);
}

void TfSupplementalInfo::ApplyNameRule()
{
    const QString name = cbName->currentText();
    const TKeyNameValues* list = nullptr;
    // Stops at the first list whose name matches exactly; without pick lists the value stays free
    // text.
    for (int i = 0; FPickLists && i < FPickLists->Count() && !list; ++i) {
        if (FPickLists->getByIndex(i)->KeyName() == name)
            list = FPickLists->getByIndex(i);
    }
    // Read before the clear, which would lose it.
    const QString value = InfoValue();
    cbValue->clear();
    if (list) {
        for (int i = 0; i < list->GetCount(); ++i)
            cbValue->addItem(list->getValue(i));
    }
    // With a closed list of Yes and No, the value "No" stays selected at index 1, while "Maybe" is
    // dropped and nothing is selected.
    if (list && list->RestrictEntry()) {
        cbValue->setEditable(false);
        cbValue->setCurrentIndex(cbValue->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else {
        MakeValueFreeText();
        // Removes the selection that filling the list made, then restores the typed text; in the
        // other order the text would be wiped. An open list only offers its values.
        cbValue->setCurrentIndex(-1);
        cbValue->setEditText(value);
    }
}

void TfSupplementalInfo::OkClick()
{
    const QString name = InfoName();
    if (name.isEmpty()) {
        ShowMessageBox(QStringLiteral("Please enter the name of the information"), MB_OK);
        return;
    }
    // The starting name may stay: an entry opened as "Height" can be confirmed as "Height"
    // although the names already hold it. Changing it to another name present there is refused,
    // and the dialog stays open.
    if (name != FStartName && FNameStrings && FNameStrings->IndexOfName(name) >= 0) {
        ShowMessageBox(QStringLiteral("This name is already present, please enter a different one"), MB_OK);
        return;
    }
    done(mrOk);
}
