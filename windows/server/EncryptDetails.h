#pragma once

#include "foundation/ui/VaskForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Encryption Details": the description and the checked pass phrase under
// which the whole personal-details file is backed up to the record server.
// "&OK" closes only once the pass phrase passes every rule; each failure is
// shown in a plain message box and the texts stay as typed. Both pass-phrase
// boxes are emptied on every showing and when the form goes back to the
// cache, so the pass phrase is never kept; the description keeps the text of
// the previous use.
class Tfencryptdetails : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfencryptdetails(QWidget* parent = nullptr);

    void FreeForm() override;

    // The rules of the pass phrase, put back to the program's (at least six
    // characters, a capital letter and a number) each time the dialog is
    // taken from the form cache.
    int MinLength = 6;
    bool Capitals = true;
    bool Numerals = true;

    QString Description() const;
    QString Passphrase() const;

    // Checks the texts as typed and closes with OK when they pass.
    void OKClick();

    QLabel* lblDescription;
    QLineEdit* edtDescription;
    QLabel* lblPassphrase;
    QLineEdit* edtPassphrase;
    QLabel* lblConfirmPassphrase;
    QLineEdit* edtConfirmPassphrase;
    QLabel* lblRemember;
    QLabel* lblRules;
    QLabel* lblDescriptionNote;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;

protected:
    void initialise() override;

private:
    // The first rule the texts break, as its message; empty when none.
    QString PassphraseProblem() const;
};
