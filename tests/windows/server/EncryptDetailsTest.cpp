#include "windows/server/EncryptDetails.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

// Also expected for a passphrase whose one capital is accented, so such a letter does not satisfy
// this rule.
const QString NoCapital = QStringLiteral("The passphrase must contain at least one capital letter.");
const QString TooSimilar = QStringLiteral(
    "The passphrase and the description are too similar, please provide a more cryptic passphrase.");

struct PassphraseCase
{
    const char* name;
    QString description;
    QString passphrase;
    // Compared with case: "Zebra7quilt" confirmed as "Zebra7quilT" is refused.
    QString confirmation;
    QString message; // empty: the dialog closes with OK
};

class EncryptDetailsPassphrase : public testing::TestWithParam<PassphraseCase>
{ };

TEST_P(EncryptDetailsPassphrase, FirstBrokenRuleIsShownAndKeepsTheDialogOpen)
{
    const PassphraseCase& c = GetParam();
    QStringList shown;
    // Must stay in scope until OKClick has returned, since it answers the box that OKClick raises.
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t flags) {
        EXPECT_EQ(flags, MB_OK);
        shown << text;
        return IDOK;
    });
    // Read everything needed from the form before FreeForm, which empties the passphrase boxes for
    // the next use.
    Tfencryptdetails* form = TCachedForm::CreateForm<Tfencryptdetails>();
    form->edtDescription->setText(c.description);
    form->edtPassphrase->setText(c.passphrase);
    form->edtConfirmPassphrase->setText(c.confirmation);
    form->OKClick();
    if (c.message.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(form->Description(), c.description);
        EXPECT_EQ(form->Passphrase(), c.passphrase);
    } else {
        // The whole list is compared, so a second message fails the case too. "Ab1y" breaks both
        // the similarity and the length rule, yet only the similarity text may appear.
        EXPECT_EQ(shown, QStringList{c.message});
        EXPECT_NE(form->result(), QDialog::Accepted);
        // A refusal leaves both boxes as typed, so the user can correct the entry.
        EXPECT_EQ(form->edtPassphrase->text(), c.passphrase);
        EXPECT_EQ(form->edtConfirmPassphrase->text(), c.confirmation);
    }
    form->FreeForm();
}

// Outside the similarity cases the description "Clinic laptop" (13
// characters, so 3 differing letters needed) shares few letters with the
// pass phrase.
INSTANTIATE_TEST_SUITE_P(Rules, EncryptDetailsPassphrase,
    testing::Values(
        PassphraseCase{"Empty", "Clinic laptop", "", "", QStringLiteral("Please enter a passphrase")},
        PassphraseCase{"LettersSwapped", "Zebra7Quilt", "Zerba7Qulit", "Zerba7Qulit", TooSimilar},
        PassphraseCase{"OtherCase", "zebra7quilt", "ZEBRA7QUILT", "ZEBRA7QUILT", TooSimilar},
        // "Zebra7Quilt" against "Zebra7Quilx": one letter in eleven, three needed.
        PassphraseCase{"OneLetterApart", "Zebra7Quilx", "Zebra7Quilt", "Zebra7Quilt", TooSimilar},
        // Similarity is checked before length: "Ab1y" is also too short.
        PassphraseCase{"SimilarBeforeLength", "b1yA", "Ab1y", "Ab1y", TooSimilar},
        PassphraseCase{"FourCharacters", "Clinic laptop", "Wz9q", "Wz9q",
            QStringLiteral("The passphrase must be at least 6 characters long.")},
        PassphraseCase{"LowerCaseAndADigit", "Clinic laptop", "zebra7quilt", "zebra7quilt", NoCapital},
        PassphraseCase{"LettersWithACapital", "Clinic laptop", "ZebraQuilt", "ZebraQuilt",
            QStringLiteral("The passphrase must contain at least one number.")},
        PassphraseCase{"AccentedCapitalOnly", "Clinic laptop", QStringLiteral("\u00C7ebra7quilt"),
            QStringLiteral("\u00C7ebra7quilt"), NoCapital},
        PassphraseCase{"ConfirmationDiffers", "Clinic laptop", "Zebra7quilt", "Zebra7quilT",
            QStringLiteral("The confirmation passphrase does not match, please check")},
        PassphraseCase{"CapitalAndElevenDigits", "Clinic laptop", "Z12345678901", "Z12345678901", ""},
        PassphraseCase{"EmptyDescription", "", "Zebra7quilt", "Zebra7quilt", ""}),
    [](const testing::TestParamInfo<PassphraseCase>& info) { return std::string(info.param.name); });

TEST(EncryptDetails, EveryUseEmptiesThePassPhraseBoxesAndKeepsTheDescription)
{
    Tfencryptdetails* form = TCachedForm::CreateForm<Tfencryptdetails>();
    form->edtDescription->setText(QStringLiteral("Clinic laptop"));
    form->edtPassphrase->setText(QStringLiteral("Zebra7quilt"));
    form->edtConfirmPassphrase->setText(QStringLiteral("Zebra7quilt"));
    // Differs from the 6 expected below, so that check proves a reset and not just an untouched
    // default.
    form->MinLength = 20;
    form->FreeForm();

    // The description survives from the first use, while the passphrases and the minimum length do
    // not.
    Tfencryptdetails* again = TCachedForm::CreateForm<Tfencryptdetails>();
    EXPECT_EQ(again->Description(), QStringLiteral("Clinic laptop"));
    EXPECT_TRUE(again->Passphrase().isEmpty());
    EXPECT_TRUE(again->edtConfirmPassphrase->text().isEmpty());
    EXPECT_EQ(again->MinLength, 6);
    EXPECT_EQ(again->edtPassphrase->echoMode(), QLineEdit::Password);
    EXPECT_EQ(again->edtConfirmPassphrase->echoMode(), QLineEdit::Password);
    again->FreeForm();
}

} // namespace
