/*
 * Checks what the comment and opinion dialogs say when OK is pressed, and whether they then close.
 * Each row of the table names a case, fills one dialog through a helper function, and gives the
 * expected box, the user's answer and the outcome. The helpers return the result of the dialog:
 * mrOk if it closed, 0 if it stayed open. One parameterised test runs all the rows, with a new
 * patient record for each.
 */
#include "windows/base/EnterComments.h"
#include "windows/base/EnterOpinion.h"
#include "windows/base/EnterTarvoComment.h"
#include "windows/entry/EnterReadingComments.h"

#include "foundation/ui/ModalResult.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>

using namespace EntryFixture;

namespace {

// Shown when the text contains part of the patient's name or the ID. The search ignores case and
// word boundaries: "planning" is refused because it contains "ann". An empty part of the name has
// to be skipped, since an empty string is found in any text.
const QString PersonalDetails = QStringLiteral("The comment contains personal details for the patient (the "
                                               "patient's name or ID). Please reword the comment "
                                               "without these details");
// Comes either as a question with the save prompt added, or as part of a refusal when something
// else is wrong too.
const QString DatesNotAdded = QStringLiteral("You have not added the dates to the text of the comment. This "
                                             "is not compulsory, but is usually a good idea.");

enum TBox { NoBox, Refusal, Question };

// One press of OK: the dialog filled by `run` on the patient Ann Okafor, the
// box it shows and the answer given, and whether the dialog closed with OK.
struct TValidationCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* Name;
    std::function<int(TSpirometryRecordContainer&)> Run;
    TBox Box;
    QString Text;
    // Matters only for a Question. The case without a name answers IDYES and is still refused,
    // because its box offers no choice.
    int Answer;
    bool Accepted;
};

int EnterComments(const QString& name, const QString& text)
{
    TFormLease<TEnterComments> form;
    form->setTitles(QStringLiteral("Enter Comments"), QStringLiteral("Comments"), name);
    form->SetComments(text);
    // No callback is needed, as the fields are filled before the dialog is shown. Show presses OK.
    return Show<TEnterComments>(*form, nullptr);
}

int Opinion(TSpirometryRecordContainer& record, TExpertScore score, const QString& name, const QString& text)
{
    TFormLease<TfEnterOpinion> form;
    // The record supplies the name and ID that the text is checked against.
    form->SetSerialSpirometryRecord(&record);
    form->setTitles(QStringLiteral("Enter Opinion"), QStringLiteral("Opinion:"), name);
    form->SetComments(text);
    form->SetVerdict(score);
    // The form is passed as its base type TEnterComments, which holds the OK handling that Show
    // works with.
    return Show<TEnterComments>(*form, nullptr);
}

// The record's comment dialog over 1 to 5 March; end == start gives an empty range.
int TarvoComment(TSpirometryRecordContainer& record, const QString& name, const QString& text,
    bool datesEntered, bool emptyRange = false)
{
    TFormLease<TfenterTarvoComment> form;
    form->SetSerialSpirometryRecord(&record);
    form->SetUserName(name);
    form->SetComments(text);
    form->SetDatesEntered(datesEntered);
    return Show<TfEnterCommentsForDateRange>(*form, [&](TfEnterCommentsForDateRange& shown) {
        // The range is set after the dialog has appeared, because showing it copies the first
        // suggested range, if there is one, into the pickers.
        shown.SetStartDT(March(1, 9));
        shown.SetEndDT(emptyRange ? March(1, 9) : March(5, 17));
    });
}

int BlowComment(TSpirometryRecordContainer& record, KDFReadingCommentStatus status, const QString& text)
{
    TFormLease<TfEnterReadingComments> form;
    form->patient = &record;
    form->setTitles(QStringLiteral("Enter comment for reading"), QStringLiteral("Comment"), QString());
    // Null means that there is no earlier comment to edit, so the dialog starts a new one.
    form->setExisting(nullptr);
    return Show<TEnterComments>(*form, [&](TEnterComments&) {
        // The status is used as the row of cbStatus, so the rows must follow the order of the
        // enum. The callback uses the captured form because its own argument has only the base
        // type, without cbStatus.
        form->cbStatus->setCurrentIndex(status);
        form->SetComments(text);
    });
}

class CommentValidation : public ::testing::TestWithParam<TValidationCase>
{
protected:
    TOwnOptions options;
};

TEST_P(CommentValidation, OkShowsTheMessagesAndClosesOnlyWhenAccepted)
{
    const TValidationCase& c = GetParam();
    const auto record = AnnOkafor();
    TBoxes boxes;
    // The answer must be in place before Run, since the box is answered while the dialog is still
    // open.
    boxes.Answer = c.Answer;
    const int result = c.Run(*record);

    if (c.Box == NoBox) {
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join("|").toStdString();
    } else {
        // Several complaints must arrive together in one box. The size is asserted first, as the
        // lines below index into the lists.
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], c.Text);
        // The low four bits of the flags hold the choice of buttons; the icon and other options
        // lie above them and are masked off.
        EXPECT_EQ(boxes.Flags[0] & 0xF, c.Box == Question ? MB_YESNO : MB_OK);
    }
    EXPECT_EQ(result, c.Accepted ? mrOk : 0);
}

// The expected texts are compared exactly, and the dialogs differ: the range dialog ends its
// messages with a full stop and separates them with two carriage returns, while the others use two
// CR LF pairs and no full stop. An opinion needs no text when it has a score, and a blow comment
// may be empty when its status is rcsNotOK.
INSTANTIATE_TEST_SUITE_P(Dialogs, CommentValidation,
    ::testing::Values(TValidationCase{"CommentNeedsNameAndText", [](auto&) { return EnterComments("", ""); },
                          Refusal, "Please enter your name\r\n\r\nPlease enter a comment", IDOK, false},
        TValidationCase{"CommentWithNameAndText", [](auto&) { return EnterComments("Dr Lind", "Stable"); },
            NoBox, "", IDOK, true},
        TValidationCase{"RangeEndingAtItsStart",
            [](auto& r) { return TarvoComment(r, "Dr Lind", "Holiday", true, true); }, Refusal,
            "Please ensure the End Date is after the start date.", IDOK, false},
        TValidationCase{"DatesNotAddedSavedOnYes",
            [](auto& r) { return TarvoComment(r, "Dr Lind", "Holiday", false); }, Question,
            DatesNotAdded + "\r\rDo you wish to save the comment anyway?", IDYES, true},
        TValidationCase{"DatesNotAddedKeptOpenOnNo",
            [](auto& r) { return TarvoComment(r, "Dr Lind", "Holiday", false); }, Question,
            DatesNotAdded + "\r\rDo you wish to save the comment anyway?", IDNO, false},
        TValidationCase{"RangeWithoutNameRefusedWithoutAsking",
            [](auto& r) { return TarvoComment(r, "", "Holiday", false); }, Refusal,
            "Please enter your name.\r\r" + DatesNotAdded, IDYES, false},
        TValidationCase{"RangeWithoutText", [](auto& r) { return TarvoComment(r, "Dr Lind", "", true); },
            Refusal, "Please enter a comment.", IDOK, false},
        TValidationCase{"FirstNameInsideAWord",
            [](auto& r) { return TarvoComment(r, "Dr Lind", "Shift planning changed", true); }, Refusal,
            PersonalDetails, IDOK, false},
        TValidationCase{"EmptyMiddleNameNeverMatches",
            [](auto& r) { return TarvoComment(r, "Dr Lind", "Night shifts", true); }, NoBox, "", IDOK, true},
        TValidationCase{"OpinionScoreAloneNeedsOnlyTheName",
            [](auto& r) { return Opinion(r, esProbable, "", ""); }, Refusal, "Please enter your name", IDOK,
            false},
        TValidationCase{"OpinionNamingThePatient",
            [](auto& r) { return Opinion(r, esYes, "Dr Lind", "Worse at work, says patient h42"); }, Refusal,
            PersonalDetails, IDOK, false},
        TValidationCase{"OpinionWithoutNameNamingThePatient",
            [](auto& r) { return Opinion(r, esYes, "", "Ann is worse at work"); }, Refusal,
            "Please enter your name\r\n\r\n" + PersonalDetails, IDOK, false},
        TValidationCase{"BlowCommentWithFamilyNameInCapitals",
            [](auto& r) { return BlowComment(r, rcsSuspect, "OKAFOR coughed"); }, Refusal, PersonalDetails,
            IDOK, false},
        TValidationCase{"EmptyBlowCommentCheckedAndBad", [](auto& r) { return BlowComment(r, rcsNotOK, ""); },
            NoBox, "", IDOK, true}),
    [](const ::testing::TestParamInfo<TValidationCase>& info) { return std::string(info.param.Name); });

} // namespace
