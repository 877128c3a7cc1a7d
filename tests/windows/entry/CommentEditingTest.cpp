/*
 * Tests editing a comment or an opinion already in a patient's record. Each edit opens the
 * matching dialog filled with the old entry, and a modal handler plays the user. On OK the old
 * entry stays in the list marked as deleted, a new one is added after it, and the record's clients
 * hear of a single change. The name entered also becomes the program's user name. Cancel leaves
 * both the record and the name as they were.
 */
#include "windows/base/CommentEditing.h"
#include "windows/base/EnterOpinion.h"
#include "windows/base/EnterTarvoComment.h"

#include "foundation/ui/VaskMemo.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using namespace EntryFixture;

namespace {

class CommentEditing : public ::testing::Test
{
protected:
    CommentEditing()
    {
        // The comment excludes its readings from 1 March 9:00 to 3 March 17:00, and the opinion is
        // dated 6 March 14:30. The tests look for these values in the dialogs and in the edited
        // entries.
        record->Editable().AddComment(March(1, 9), March(3, 17), "Dr Lind", "Holiday", true);
        record->Editable().AddOpinion("Dr Lind", "Probable", esProbable, March(6, 14, 30));
        ProgramOptions().UserName = QStringLiteral("Dr Lind");
        // The spy is registered after the entries are added and the log is then emptied, so the
        // log shows only what an edit causes.
        record->Locked().RegisterClient(spy);
        log.clear();
    }
    // The record must let go of the spy here, because spy is declared after record and is
    // therefore destroyed before it.
    ~CommentEditing() override { record->Locked().UnregisterClient(spy); }

    TOwnOptions options;
    std::unique_ptr<TSpirometryRecordContainer> record = AnnOkafor();
    QStringList log;
    // Must stay below log, which it is given on construction and writes to.
    TRecordClientSpy spy{QStringLiteral("window"), log};
};

TEST_F(CommentEditing, EditedCommentIsAddedAndTheOldOneDeletedInOneChange)
{
    // The handler runs while EditTarvoComment waits for the dialog, so its checks see the form as
    // filled from the old comment.
    const TScopedShowModalHandler user([](TVaskForm& shown) {
        auto& form = dynamic_cast<TfenterTarvoComment&>(shown);
        EXPECT_EQ(form.UserName(), "Dr Lind");
        EXPECT_EQ(form.Comments(), "Holiday");
        EXPECT_TRUE(form.cbExclude->isChecked());
        EXPECT_EQ(form.lbSuggestedDates->item(0)->text(), "Existing Dates");
        EXPECT_EQ(form.StartDT(), March(1, 9));
        EXPECT_EQ(form.EndDT(), March(3, 17));
        // The start date is left alone while name, text, end and exclusion all change, so the new
        // entry must mix old and new values.
        form.SetUserName(QStringLiteral("Dr Okoro"));
        form.SetComments(QStringLiteral("Holiday\r\nback on the 4th"));
        form.SetEndDT(March(4, 8));
        form.cbExclude->setChecked(false);
        form.bOk->click(); // no question: the dates count as written
        return form.result();
    });

    EditTarvoComment(*record, *record->Editable().AllComments().getComment(0));

    // Deleting the old comment and adding the new one are two steps, but a client must be told
    // once, or it would see a half-made edit.
    EXPECT_EQ(log, QStringList({"window:comment"}));
    const TTarvoCommentListReadOnly& all = record->Locked().AllComments();
    ASSERT_EQ(all.Count(), 2);
    // Index 0 is still the old comment with its text intact; deleting only marks it, so code
    // walking the list has to check Deleted().
    EXPECT_TRUE(all.getCommentReadOnly(0).Deleted());
    EXPECT_EQ(all.getCommentReadOnly(0).Comment(), "Holiday");
    const TTarvoCommentReadOnly& edited = all.getCommentReadOnly(1);
    EXPECT_FALSE(edited.Deleted());
    EXPECT_EQ(edited.Comment(), "Holiday\r\nback on the 4th");
    EXPECT_EQ(edited.UserName(), "Dr Okoro");
    EXPECT_EQ(edited.StartDate(), March(1, 9));
    EXPECT_EQ(edited.EndDate(), March(4, 8));
    EXPECT_FALSE(edited.ExcludeReadings());
    EXPECT_EQ(ProgramOptions().UserName, "Dr Okoro");
}

TEST_F(CommentEditing, CancelLeavesRecordAndNameAlone)
{
    const TScopedShowModalHandler user([](TVaskForm& shown) {
        // One handler serves both edits below, and the type of the form shown tells them apart.
        // Each branch changes something before cancelling, so that a change let through would be
        // noticed.
        if (auto* comment = dynamic_cast<TfenterTarvoComment*>(&shown)) {
            comment->SetUserName(QStringLiteral("Dr Okoro"));
            comment->SetComments(QStringLiteral("Changed"));
            comment->bCancel->click();
        } else {
            auto& opinion = dynamic_cast<TfEnterOpinion&>(shown);
            opinion.SetUserName(QStringLiteral("Dr Okoro"));
            opinion.bCancel->click();
        }
        return shown.result();
    });

    EditTarvoComment(*record, *record->Editable().AllComments().getComment(0));
    EditOpinion(*record, *record->Editable().AllOpinions().getOpinion(0));

    // An empty log shows that the clients were not told of any change, which the counts alone
    // would not prove.
    EXPECT_TRUE(log.isEmpty()) << log.join(",").toStdString();
    EXPECT_EQ(record->Locked().AllComments().Count(), 1);
    EXPECT_FALSE(record->Locked().AllComments().getCommentReadOnly(0).Deleted());
    EXPECT_EQ(record->Locked().AllOpinions().Count(), 1);
    EXPECT_EQ(ProgramOptions().UserName, "Dr Lind");
}

TEST_F(CommentEditing, EditedOpinionKeepsItsDateAndTakesTheEditorsName)
{
    const TScopedShowModalHandler user([](TVaskForm& shown) {
        auto& form = dynamic_cast<TfEnterOpinion&>(shown);
        EXPECT_EQ(form.windowTitle(), "Edit Opinion");
        EXPECT_EQ(form.lblComments->text(), "Opinion:");
        EXPECT_EQ(form.UserName(), "Dr Lind");
        EXPECT_EQ(form.Comments(), "Probable");
        EXPECT_EQ(form.cbVerdict->currentText(), "Probable occupational asthma");
        form.SetUserName(QStringLiteral("Prof Berg"));
        // The score is used directly as the row of the combo box, so the rows must stay in the
        // order of the enum's values. OpinionScores below guards that order.
        form.cbVerdict->setCurrentIndex(esYes);
        form.bOk->click();
        return form.result();
    });

    EditOpinion(*record, *record->Editable().AllOpinions().getOpinion(0));

    EXPECT_EQ(log, QStringList({"window:comment"}));
    const TTarvoOpinionListReadOnly& all = record->Locked().AllOpinions();
    ASSERT_EQ(all.Count(), 2);
    EXPECT_TRUE(all.getOpinionReadOnly(0).Deleted());
    const TTarvoOpinionReadOnly& edited = all.getOpinionReadOnly(1);
    EXPECT_FALSE(edited.Deleted());
    // The new opinion keeps the time of the old one, not the time of the edit.
    EXPECT_EQ(edited.DT(), March(6, 14, 30));
    EXPECT_EQ(edited.UserName(), "Prof Berg");
    EXPECT_EQ(edited.ExpertScore(), esYes);
    // The text was not touched in the dialog and carries over, even though the score has moved on
    // from it.
    EXPECT_EQ(edited.Opinion(), "Probable");
    EXPECT_EQ(ProgramOptions().UserName, "Prof Berg");
}

TEST(OpinionScores, SevenScoresInTheirOrder)
{
    TFormLease<TfEnterOpinion> form;
    QStringList items;
    for (int i = 0; i < form->cbVerdict->count(); ++i)
        items << form->cbVerdict->itemText(i);
    // Both the order and the wording are fixed here. A row inserted or moved would give a
    // different meaning to every score placed by index.
    EXPECT_EQ(items,
        QStringList(
            {"Inadequate / Too difficult to score", "No evidence of occupational asthma on this record",
                "Occupational asthma unlikely but may need more investigation",
                "50 Percent chance of occupational asthma", "Probable occupational asthma",
                "Definite occupational asthma", "No score entered"}));
}

} // namespace
