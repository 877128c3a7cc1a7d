/*
 * Asks for a description and a pass phrase typed twice, and closes with OK only when the texts
 * pass a chain of checks. The OK button runs OKClick, which takes the first broken rule from
 * PassphraseProblem and either shows it or accepts the dialog. The form is reused: initialise
 * prepares it for each use and FreeForm wipes the secret boxes when the use ends. Callers must
 * therefore read Passphrase before they give the form back.
 */
#include "windows/server/EncryptDetails.h"

#include "foundation/core/StringRoutines.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both ends count as inside the range, and the comparison is by character code. With A to Z an
// accented capital does not count, and empty text gives false.
bool HoldsCharacterIn(const QString& text, QChar first, QChar last)
{
    return std::any_of(text.begin(), text.end(), [&](QChar c) { return c >= first && c <= last; });
}

QLabel* NoteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

Tfencryptdetails::Tfencryptdetails(QWidget* parent)
    : TVaskForm(parent)
    , lblDescription(new QLabel(QStringLiteral("Description (for you to remember)"), this))
    , edtDescription(new QLineEdit(this))
    , lblPassphrase(new QLabel(QStringLiteral("Pass phrase to encrypt"), this))
    , edtPassphrase(new QLineEdit(this))
    , lblConfirmPassphrase(new QLabel(QStringLiteral("Confirm the Pass phrase to encrypt"), this))
    , edtConfirmPassphrase(new QLineEdit(this))
    , lblRemember(
          NoteLabel(QStringLiteral("You will need to remember the pass phrase to decrypt this data later. "
                                   "Without it there is no way to decrypt the data."),
              this))
    , lblRules(
          NoteLabel(QStringLiteral("The passphrase must be at least 6 characters long and contain a captial "
                                   "letter and a number."),
              this))
    , lblDescriptionNote(NoteLabel(
          QStringLiteral(
              "The description can be used to remind yourself what is being backed up and can be useful "
              "when restoring. The passphrase and the description must be significantly different and "
              "you should avoid leaving clues to the pass phrase in the description for reasons of data "
              "protection."),
          this))
    , bok(new QPushButton(QStringLiteral("&OK"), this))
    , bcancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Encryption Details"));
    // This call replaces the whole set of window flags, so the title bar and the close button have
    // to be named again beside the fixed-size hint.
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(400, 360);

    edtPassphrase->setEchoMode(QLineEdit::Password);
    edtConfirmPassphrase->setEchoMode(QLineEdit::Password);
    lblDescription->setBuddy(edtDescription);
    lblPassphrase->setBuddy(edtPassphrase);
    lblConfirmPassphrase->setBuddy(edtConfirmPassphrase);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bok);
    buttons->addWidget(bcancel);
    buttons->addWidget(bhelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDescription);
    layout->addWidget(edtDescription);
    layout->addWidget(lblDescriptionNote);
    layout->addWidget(lblPassphrase);
    layout->addWidget(edtPassphrase);
    layout->addWidget(lblConfirmPassphrase);
    layout->addWidget(edtConfirmPassphrase);
    layout->addWidget(lblRules);
    layout->addWidget(lblRemember);
    layout->addStretch();
    layout->addLayout(buttons);

    // As the default button, OK is also pressed by Enter in the text boxes, so Enter goes through
    // the same checks as a click.
    bok->setDefault(true);
    bok->setAutoDefault(true);
    // OK leads to OKClick and not straight to accept; a direct connection would close the dialog
    // with unchecked texts.
    ConnectGuarded(bok, &QPushButton::clicked, this, [this] { OKClick(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    BindHelpButton(bhelp);
}

void Tfencryptdetails::initialise()
{
    // A reused form still carries the result of its last use, so an earlier OK is wiped here.
    setResult(QDialog::Rejected);
    // The three rules are public fields and are overwritten here. A caller that wants other rules
    // must set them after this has run, and they last for one use.
    MinLength = 6;
    Capitals = true;
    Numerals = true;
    edtPassphrase->clear();
    edtConfirmPassphrase->clear();
    edtDescription->setFocus();
}

void Tfencryptdetails::FreeForm()
{
    // The boxes are emptied before the base class takes the form back, so Passphrase returns an
    // empty text from here on.
    edtPassphrase->clear();
    edtConfirmPassphrase->clear();
    TVaskForm::FreeForm();
}

QString Tfencryptdetails::Description() const
{
    return edtDescription->text();
}

QString Tfencryptdetails::Passphrase() const
{
    return edtPassphrase->text();
}

// Checks run in a fixed order and the first failure wins, so the user sees one message at a time.
// The texts are taken untrimmed, so spaces count as characters.
QString Tfencryptdetails::PassphraseProblem() const
{
    const QString description = edtDescription->text();
    const QString passphrase = edtPassphrase->text();
    if (passphrase.isEmpty())
        return QStringLiteral("Please enter a passphrase");
    // The smallest whole number not below a fifth of the longer length.
    const qsizetype longer = std::max(passphrase.size(), description.size());
    // With a 7-character pass phrase and a 13-character description, (13 + 4) / 5 gives 3, so a
    // difference of 2 is refused and 3 passes. The pass phrase is not empty here, so at least 1 is
    // needed and a difference of 0 always fails.
    const qsizetype needed = (longer + 4) / 5;
    if (StringDifference(description, passphrase) < needed)
        return QStringLiteral(
            "The passphrase and the description are too similar, please provide a more cryptic passphrase.");
    if (passphrase.size() < MinLength)
        return QStringLiteral("The passphrase must be at least %1 characters long.").arg(MinLength);
    if (Capitals && !HoldsCharacterIn(passphrase, u'A', u'Z'))
        return QStringLiteral("The passphrase must contain at least one capital letter.");
    if (Numerals && !HoldsCharacterIn(passphrase, u'0', u'9'))
        return QStringLiteral("The passphrase must contain at least one number.");
    // Compared last and exactly, including case, so a mismatch is told only once the pass phrase
    // itself meets the other rules.
    if (edtConfirmPassphrase->text() != passphrase)
        return QStringLiteral("The confirmation passphrase does not match, please check");
    return {};
}

void Tfencryptdetails::OKClick()
{
    const QString problem = PassphraseProblem();
    // An empty message is the only sign of success, so each rule in PassphraseProblem must return
    // a text that is not empty.
    if (!problem.isEmpty()) {
        ShowMessageBox(problem, MB_OK);
        return;
    }
    accept();
}
