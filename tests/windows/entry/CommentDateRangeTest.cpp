/*
 * Tests the dialog that takes a comment for a range of dates. The first two tests press the button
 * that writes the range in words into the comment, at the caret or over the selection. The last
 * one follows the link between the list of suggested ranges and the date and time pickers, in both
 * directions, and then checks what the dialog keeps and what it resets once it has closed with OK.
 */
#include "windows/base/EnterCommentsForDateRange.h"

#include "foundation/ui/ModalResult.h"
#include "foundation/ui/VaskMemo.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QListWidget>
#include <QTextCursor>
#include <QTimeEdit>

using namespace EntryFixture;

namespace {

// One range and the words expected for it, without the text around them.
struct TRangeCase
{
    TDateTime Start;
    TDateTime End;
    QString Text;
};

class AddDatesButton : public ::testing::TestWithParam<TRangeCase>
{ };

// Worked by hand: ordinal days, the end's month always, years only where they differ.
TEST_P(AddDatesButton, WritesTheRangeInWordsAtTheCaret)
{
    const TRangeCase& c = GetParam();
    TFormLease<TfEnterCommentsForDateRange> form;
    form->SetComments(QStringLiteral("Off work  with flu"));
    form->SetStartDT(c.Start);
    form->SetEndDT(c.End);
    QTextCursor caret = form->mComments->textCursor();
    // "Off work " is nine characters long, so the caret stands between the two spaces and the
    // inserted range has one on each side.
    caret.setPosition(9);
    form->mComments->setTextCursor(caret);
    ASSERT_FALSE(form->DatesEntered());

    form->sbAddDates->click();

    EXPECT_EQ(form->Comments(), "Off work " + c.Text + " with flu");
    EXPECT_TRUE(form->DatesEntered());
}

// The start's month is left out when both ends share it, and the years appear only when they
// differ. A range within one day gives a single date, whatever the hours. The 11th and 22nd check
// the ordinal endings: 11 takes "th" although it ends in 1, and 22 takes "nd".
INSTANTIATE_TEST_SUITE_P(Ranges, AddDatesButton,
    ::testing::Values(TRangeCase{March(1, 9), March(5, 17), "1st to the 5th of March"},
        TRangeCase{EncodeDate(2024, 2, 28), March(3, 23), "28th February to the 3rd of March"},
        TRangeCase{EncodeDate(2018, 12, 28), EncodeDate(2019, 1, 3),
            "28th December 2018 to the 3rd of January 2019"},
        TRangeCase{March(1, 8), March(1, 17), "1st March"},
        TRangeCase{EncodeDate(2024, 4, 11), EncodeDate(2024, 4, 22), "11th to the 22nd of April"}));

TEST(AddDatesButton, ReplacesTheSelectedText)
{
    TFormLease<TfEnterCommentsForDateRange> form;
    form->SetComments(QStringLiteral("Away DATES."));
    form->SetStartDT(March(1));
    form->SetEndDT(March(5));
    QTextCursor caret = form->mComments->textCursor();
    // Positions 5 to 10 cover the word DATES, so the full stop after it must survive the
    // replacement.
    caret.setPosition(5);
    caret.setPosition(10, QTextCursor::KeepAnchor);
    form->mComments->setTextCursor(caret);

    form->sbAddDates->click();

    EXPECT_EQ(form->Comments(), "Away 1st to the 5th of March.");
}

TEST(DateRangeSuggestions, ShowingTakesTheFirstAndPickersChooseTheMatchingOne)
{
    TFormLease<TfEnterCommentsForDateRange> form;
    form->SuggestedDates().Add(March(1, 0), March(5, 0), QStringLiteral("Whole Record"));
    form->SuggestedDates().Add(March(2, 9), March(2, 17), QStringLiteral("Work on the 2nd"));
    // Set to true so that finding it false at the end proves that closing the dialog resets it.
    form->SetDatesEntered(true);
    form->SetUserName(QStringLiteral("Dr Lind"));
    form->SetComments(QStringLiteral("Noted"));

    const int result = Show<TfEnterCommentsForDateRange>(*form, [](TfEnterCommentsForDateRange& shown) {
        ASSERT_EQ(shown.lbSuggestedDates->count(), 2);
        EXPECT_EQ(shown.lbSuggestedDates->item(1)->text(), "Work on the 2nd");
        // Nothing has been clicked yet: showing the dialog selects the first suggestion and copies
        // its range into the pickers.
        EXPECT_EQ(shown.lbSuggestedDates->currentRow(), 0);
        EXPECT_EQ(shown.StartDT(), March(1, 0));
        EXPECT_EQ(shown.EndDT(), March(5, 0));

        // Typing the second range's times into the pickers chooses it; one minute off chooses none.
        shown.dtpFromDate->setDate(QDate(2024, 3, 2));
        shown.dtpFromTime->setTime(QTime(9, 0));
        shown.dtpToDate->setDate(QDate(2024, 3, 2));
        shown.dtpToTime->setTime(QTime(17, 0));
        // A suggestion is chosen only when both its start and its end agree with the pickers, so
        // the row changes once all four fields are set.
        EXPECT_EQ(shown.lbSuggestedDates->currentRow(), 1);
        shown.dtpToTime->setTime(QTime(17, 1));
        EXPECT_EQ(shown.lbSuggestedDates->currentRow(), -1);
        EXPECT_TRUE(shown.lbSuggestedDates->selectedItems().isEmpty());

        // Clicking a suggestion copies it into the pickers.
        shown.lbSuggestedDates->setCurrentRow(0);
        // Selecting a row from code is not a mouse click, so the click handler is called directly.
        shown.lbSuggestedDatesClick();
        EXPECT_EQ(shown.StartDT(), March(1, 0));
        EXPECT_EQ(shown.EndDT(), March(5, 0));
        // The dialog is left on a range other than the first suggestion, so the dates read after
        // closing must have come from the pickers.
        shown.SetStartDT(March(2, 9));
        shown.SetEndDT(March(2, 17));
    });

    // The callback presses no button; Show itself presses OK after it. The chosen dates outlive
    // the closing, while the suggestions and the flag do not.
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(form->StartDT(), March(2, 9));
    EXPECT_EQ(form->EndDT(), March(2, 17));
    // A cached dialog starts clean.
    EXPECT_EQ(form->SuggestedDates().Count(), 0);
    EXPECT_FALSE(form->DatesEntered());
}

} // namespace
