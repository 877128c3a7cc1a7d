/*
 * Shows the program's icon, title and version lines in a fixed-size box. The constructor only
 * creates and places the widgets; their content is fetched at each show, so a box that is kept and
 * shown again is up to date.
 */
#include "foundation/ui/AboutBox.h"

#include "foundation/core/ProgramVersionInformation.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent)
    : TVaskForm(parent)
    , lblAppDescription(new QLabel(this))
    , imgAppIcon(new QLabel(this))
    , versiondesc(new QPlainTextEdit(this))
    , OKButton(new QPushButton(tr("OK"), this))
{
    imgAppIcon->setGeometry(16, 16, 32, 32);
    lblAppDescription->setGeometry(64, 16, 300, 32);
    lblAppDescription->setTextFormat(Qt::PlainText);
    versiondesc->setGeometry(16, 60, 348, 200);
    versiondesc->setReadOnly(true);
    versiondesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKButton->setGeometry(152, 272, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // The children have fixed positions and no layout, so the box must not be resized. The text
    // area ends at 16 + 348 = 364, leaving a margin of 16.
    setFixedSize(380, 312);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Lines are appended below, so without clearing, a second showing would list them twice.
    versiondesc->clear();
    for (const QString& line : VersionInformationLines(ProgramVersionInformation()))
        versiondesc->appendPlainText(line);
    imgAppIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    lblAppDescription->setText(QApplication::applicationDisplayName());
    TVaskForm::showEvent(event);
}
