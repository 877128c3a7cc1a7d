/*
 * Checks the window that lists a record's comments and lets the user edit, delete and restore
 * them. Tests prepare the record, call Bind and mostly pick a radio button through Rows, which
 * refills the list and its detail fields. Editing does not overwrite a comment: the old one moves
 * to the paper trail, from where it can be restored beside its replacement. A read-only record can
 * still be browsed, with the three buttons disabled.
 */
#include "windows/entry/ViewComments.h"
#include "windows/base/EnterTarvoComment.h"

#include "foundation/ui/VaskMemo.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace EntryFixture;

namespace {

class ViewComments : public ::testing::Test
{
protected:
    ViewComments()
    {
        record->Editable().AddComment(March(1, 0), March(5, 0), "Dr Lind", "Holiday", true);
        ProgramOptions().UserName = QStringLiteral("Dr Lind");
    }

    // Kept out of the constructor so that a test can change the record, for example make it
    // read-only, before the window sees it.
    void Bind()
    {
        window = std::make_unique<TfViewComments>();
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(*record);
    }

    // The rows under the radio button, each as "<dates>|<excluded>|<deleted>|<user>|<text>".
    QStringList Rows(QRadioButton* choice) const
    {
        // The click changes the window's filter, so calling Rows also decides which comment the
        // details and buttons refer to.
        choice->click();
        QStringList rows;
        for (int i = 0; i < window->lvComments->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells << window->lvComments->topLevelItem(i)->text(column);
            rows << cells.join(u'|');
        }
        return rows;
    }

    QString Buttons() const
    {
        return QString("%1%2%3").arg(window->bEdit->isEnabled() ? "E" : "-",
            window->bDelete->isEnabled() ? "D" : "-", window->bRestore->isEnabled() ? "R" : "-");
    }

    TOwnOptions options;
    std::unique_ptr<TSpirometryRecordContainer> record = AnnOkafor();
    // Declared last and so destroyed first, while the record it shows still exists.
    std::unique_ptr<TfViewComments> window;
};

TEST_F(ViewComments, EditLeavesAPaperTrailAndRestoreBringsItBack)
{
    Bind();
    EXPECT_EQ(Rows(window->rbCurrent), QStringList({"1st to the 5th of March|Yes|No|Dr Lind|Holiday"}));
    EXPECT_EQ(window->edtStart->text(), "01/03/2024 00:00:00");
    EXPECT_EQ(window->edtEnd->text(), "05/03/2024 00:00:00");
    EXPECT_EQ(window->edtExcluded->text(), "Yes");
    EXPECT_EQ(window->edtDeleted->text(), "Current");
    EXPECT_EQ(window->edtUserName->text(), "Dr Lind");
    EXPECT_EQ(window->mComment->toPlainText(), "Holiday");
    EXPECT_EQ(Buttons(), "ED-");

    {
        const TScopedShowModalHandler user([](TVaskForm& shown) {
            auto& form = dynamic_cast<TfenterTarvoComment&>(shown);
            form.SetComments(QStringLiteral("Holiday abroad"));
            form.SetEndDT(March(3, 0));
            form.bOk->click();
            return form.result();
        });
        window->bEdit->click();
    }

    EXPECT_EQ(
        Rows(window->rbCurrent), QStringList({"1st to the 3rd of March|Yes|No|Dr Lind|Holiday abroad"}));
    // The edit leaves a new current comment and marks the old one as deleted, with its former end
    // date and text intact.
    EXPECT_EQ(Rows(window->rbPaperTrail), QStringList({"1st to the 5th of March|Yes|Yes|Dr Lind|Holiday"}));
    EXPECT_EQ(window->edtDeleted->text(), "Paper Trail");
    EXPECT_EQ(Buttons(), "--R");
    EXPECT_EQ(Rows(window->rbAll).size(), 2);

    // The check above left the window on all comments; the paper trail is chosen again so that
    // Restore acts on the deleted one.
    Rows(window->rbPaperTrail);
    window->bRestore->click();
    EXPECT_TRUE(Rows(window->rbPaperTrail).isEmpty());
    EXPECT_EQ(Rows(window->rbCurrent).size(), 2);
    EXPECT_EQ(record->Locked().Comments().Count(), 2);

    // The last click was on the current comments, where the restored Holiday is the one deleted;
    // the edited comment remains.
    window->bDelete->click();
    EXPECT_EQ(
        Rows(window->rbCurrent), QStringList({"1st to the 3rd of March|Yes|No|Dr Lind|Holiday abroad"}));
}

TEST_F(ViewComments, NoDeletedCommentsShowEmptyDetails)
{
    Bind();
    EXPECT_TRUE(Rows(window->rbPaperTrail).isEmpty());
    EXPECT_EQ(window->edtStart->text(), "");
    EXPECT_EQ(window->edtUserName->text(), "");
    EXPECT_EQ(window->mComment->toPlainText(), "");
    EXPECT_EQ(Buttons(), "---");
}

TEST_F(ViewComments, ReadOnlyRecordShowsButChangesNothing)
{
    record->Editable().AddComment(March(2, 0), March(2, 0), "Dr Lind", "Old", false);
    // Holiday from the constructor is comment 0, so 1 is the one just added. It is marked deleted
    // before the record becomes read-only.
    record->Editable().AllComments().getComment(1)->EditableItem().SetDeleted(true);
    record->Editable().SetIsReadOnly(true);
    Bind();

    EXPECT_EQ(Rows(window->rbCurrent).size(), 1);
    EXPECT_EQ(window->mComment->toPlainText(), "Holiday");
    EXPECT_EQ(Buttons(), "---");
    EXPECT_EQ(Rows(window->rbPaperTrail), QStringList({"2nd March|No|Yes|Dr Lind|Old"}));
    EXPECT_EQ(Buttons(), "---");
}

TEST_F(ViewComments, ListFollowsTheRecordsCommentChanges)
{
    Bind();
    record->Editable().AddComment(March(4, 0), March(5, 0), "Dr Okoro", "Night shifts", false);
    EXPECT_EQ(window->lvComments->topLevelItemCount(), 2);
    // The row carries the comment's index, 1 for the second comment, and has appeared without
    // another Bind.
    EXPECT_EQ(window->lvComments->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);
}

} // namespace
