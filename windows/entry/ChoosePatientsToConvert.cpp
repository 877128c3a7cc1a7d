/*
 * Lets the user untick patients before a conversion and answers with list positions rather than
 * names. ChoosePatientsInForm creates the form, fills it, shows it and frees it again. An empty
 * optional means the choice was cancelled, while an empty list inside it means OK with nobody
 * ticked, so callers must tell the two apart.
 */
#include "windows/entry/ChoosePatientsToConvert.h"

#include "foundation/core/Finally.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskListBox.h"
#include "windows/base/DialogButtonRow.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfChoosePatientsToConvert::TfChoosePatientsToConvert(QWidget* parent)
    : TVaskForm(parent)
    , lblTitle(new QLabel(this))
    , clbPatientNames(new TVaskCheckListBox(this))
    , btnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    resize(420, 360);
    lblTitle->setWordWrap(true);
    lblTitle->setBuddy(clbPatientNames);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(clbPatientNames, 1);
    layout->addLayout(DialogButtonRow(nullptr, btnOK, btnCancel));

    ConnectGuarded(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfChoosePatientsToConvert::Fill(const QString& caption, const QString& title, const QStringList& names)
{
    setWindowTitle(caption);
    lblTitle->setText(title);
    // Rows left from an earlier fill would shift the positions that Ticked answers.
    clbPatientNames->clear();
    for (const QString& name : names) {
        clbPatientNames->AddItem(name);
        clbPatientNames->SetChecked(clbPatientNames->count() - 1, true);
    }
}

TChosenPatients TfChoosePatientsToConvert::Ticked() const
{
    TChosenPatients ticked;
    // Positions keep patients of the same name apart. Of three names with the second unticked, the
    // answer is 0 and 2.
    for (int i = 0; i < clbPatientNames->count(); ++i)
        if (clbPatientNames->Checked(i))
            ticked.push_back(i);
    return ticked;
}

std::optional<TChosenPatients> ChoosePatientsInForm(
    const QString& caption, const QString& title, const QStringList& names)
{
    auto* form = TCachedForm::CreateForm<TfChoosePatientsToConvert>();
    // Frees the form on every way out, the early return on Cancel included; the ticked positions
    // are collected before it runs.
    const TFinally free([form] { form->FreeForm(); });
    form->Fill(caption, title, names);
    if (form->ShowModal() != QDialog::Accepted)
        return std::nullopt;
    return form->Ticked();
}
