/*
 * Asks for one date through a calendar drop-down, read and set as a TDateTime. SetDate and Date
 * convert to and from a plain date, so a time of day passed in does not come back. OK and Cancel
 * only set the dialog's result; acting on the date is left to the caller.
 */
#include "windows/entry/ChooseDate.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/DialogButtonRow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfChooseDate::TfChooseDate(QWidget* parent)
    : TVaskForm(parent)
    , pcPages(new QTabWidget(this))
    , tsGeneral(new QWidget(pcPages))
    , lblExplanation(new QLabel(QStringLiteral("Please choose date:"), tsGeneral))
    , dtpDate(new QDateEdit(tsGeneral))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowTitle(QStringLiteral("Please select date ..."));
    resize(360, 180);
    dtpDate->setCalendarPopup(true);
    // The format is read once, when the form is built.
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    lblExplanation->setBuddy(dtpDate);
    lblExplanation->setWordWrap(true);

    auto* page = new QVBoxLayout(tsGeneral);
    page->addWidget(lblExplanation);
    page->addWidget(dtpDate);
    page->addStretch(1);
    pcPages->addTab(tsGeneral, QStringLiteral("General"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    // Null takes the place of the Help button, which this form does not have.
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));

    ConnectGuarded(bOk, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDateTime TfChooseDate::Date() const
{
    return QDateToDateTime(dtpDate->date());
}

void TfChooseDate::SetDate(TDateTime value)
{
    // QDateEdit ignores an invalid date, so a value converting to one would leave the earlier date
    // standing.
    dtpDate->setDate(DateTimeToQDate(value));
}

void TfChooseDate::SetExplanation(const QString& text)
{
    lblExplanation->setText(text);
}
