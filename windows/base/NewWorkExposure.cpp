/*
 * Edits the name and colour of a work exposure in a small dialog. The name lives in the line edit
 * and the colour in FColour, with the palette of sColour as its visible copy; setData and the
 * colour button both go through SetColour, which keeps the two in step. A caller fills the dialog
 * with setData, runs it, and reads ExposureName and Colour after OK.
 */
#include "windows/base/NewWorkExposure.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfNewWorkExposure::TfNewWorkExposure(QWidget* parent)
    : TVaskForm(parent)
    , pcPages(new QTabWidget(this))
    , tsWorkExposure(new QWidget(pcPages))
    , lblWorkExposure(new QLabel(QStringLiteral("Description of Work Exposure"), tsWorkExposure))
    , edtWorkExposure(new QLineEdit(tsWorkExposure))
    , lblColour(new QLabel(QStringLiteral("Colour used for Work Exposure"), tsWorkExposure))
    , sColour(new QFrame(tsWorkExposure))
    , btnColour(new QPushButton(QStringLiteral("..."), tsWorkExposure))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Work Exposure"));
    SetHelpUrl(HelpPages::PatientDemographics());
    lblWorkExposure->setBuddy(edtWorkExposure);
    sColour->setFrameShape(QFrame::Box);
    sColour->setFixedSize(40, 20);
    // Without this the frame would not paint the palette's Window colour, and the swatch would not
    // show the choice.
    sColour->setAutoFillBackground(true);
    btnColour->setFixedWidth(30);

    auto* page = new QGridLayout(tsWorkExposure);
    page->addWidget(lblWorkExposure, 0, 0, 1, 3);
    page->addWidget(edtWorkExposure, 1, 0, 1, 3);
    page->addWidget(lblColour, 2, 0, 1, 3);
    page->addWidget(sColour, 3, 0);
    page->addWidget(btnColour, 3, 1);
    page->setColumnStretch(2, 1);
    page->setRowStretch(4, 1);
    pcPages->addTab(tsWorkExposure, QStringLiteral("Work Exposure"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));
    resize(340, 200);

    ConnectGuarded(btnColour, &QPushButton::clicked, this, [this] { ColourClick(); });
    ConnectGuarded(bOk, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after the widgets exist, as it writes to the edit and the swatch: an empty
    // description and white.
    initialise();
}

void TfNewWorkExposure::initialise()
{
    setData(QString(), Qt::white);
}

void TfNewWorkExposure::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    // Set on every showing, so that typing starts in the description.
    edtWorkExposure->setFocus();
}

void TfNewWorkExposure::setData(const QString& description, const QColor& colour)
{
    edtWorkExposure->setText(description);
    SetColour(colour);
}

QString TfNewWorkExposure::ExposureName() const
{
    return edtWorkExposure->text();
}

void TfNewWorkExposure::SetColour(const QColor& colour)
{
    FColour = colour;
    QPalette palette = sColour->palette();
    palette.setColor(QPalette::Window, colour);
    sColour->setPalette(palette);
}

void TfNewWorkExposure::ColourClick()
{
    // The chooser works on a copy, so a cancelled choice leaves FColour and the swatch as they
    // were.
    QColor colour = FColour;
    if (ChooseColour(colour))
        SetColour(colour);
}
