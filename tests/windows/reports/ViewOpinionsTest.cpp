/*
 * Drives the opinions window against a filled record and checks that its list, detail fields and
 * buttons agree with that record. A test adjusts the record, binds it to a new window, clicks a
 * radio button to choose which opinions are listed, and then reads or operates the widgets
 * directly. Deleting and restoring only switch a mark on an opinion, so it moves between the
 * current list and the paper trail while its index in the record stays the same.
 */
#include "windows/reports/ViewOpinions.h"

#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskMemo.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"
#include "windows/base/EnterOpinion.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>

namespace {

// The six-week record: Dr Lind's "Work-related pattern" (probable) and Dr
// Berg's "Agree" (definite), current, and Dr Lind's deleted "Too early to
// say" (unlikely), entered at 10:00, 11:00 and 12:00 on 14 April 2025.
class ViewOpinions : public ::testing::Test
{
protected:
    // The default member initialisers run before this body, so the record already exists here.
    ViewOpinions() { FillReportFixture(record->Editable()); }

    // Kept apart from the constructor so that a test can change the record first. Warnings are
    // suppressed before the record is set; the delete and restore clicks below run with no handler
    // for a modal form.
    void Bind()
    {
        window = std::make_unique<TfViewOpinions>();
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(*record);
    }

    // The rows under the radio button, each as its five columns joined by "|".
    QStringList Rows(QRadioButton* choice) const
    {
        // The click refills the list and remains in effect afterwards, so some tests call this
        // only to switch the view and drop the result.
        choice->click();
        QStringList rows;
        for (int i = 0; i < window->lvOpinions->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells << window->lvOpinions->topLevelItem(i)->text(column);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Gives one letter for each enabled button and a dash for a disabled one: "ED-" for a current
    // opinion, "--R" for a deleted one.
    QString Buttons() const
    {
        return QString("%1%2%3").arg(window->btnEdit->isEnabled() ? "E" : "-",
            window->btnDelete->isEnabled() ? "D" : "-", window->btnRestore->isEnabled() ? "R" : "-");
    }

    // Declared before the window, so it is destroyed after it and outlives the window bound to it.
    std::unique_ptr<TSpirometryRecordContainer> record = std::make_unique<TSpirometryRecordContainer>();
    std::unique_ptr<TfViewOpinions> window;
};

const QString Probable = QStringLiteral("Probable occupational asthma");
const QString Definite = QStringLiteral("Definite occupational asthma");
const QString Unlikely = QStringLiteral("Occupational asthma unlikely but may need more investigation");

TEST_F(ViewOpinions, AllShowsTheDeletedOpinionWhichRestoreMakesCurrent)
{
    Bind();
    EXPECT_EQ(Rows(window->rbCurrent),
        QStringList({"Dr Lind|" + Probable + "|Work-related pattern|14th April 2025|No",
            "Dr Berg|" + Definite + "|Agree|14th April 2025|No"}));
    // No row was selected by the test, so these values show that filling the list also selects its
    // first row.
    EXPECT_EQ(window->edtDate->text(), "14/04/2025 10:00:00");
    EXPECT_EQ(window->edtDeleted->text(), "Current");
    EXPECT_EQ(window->edtUserName->text(), "Dr Lind");
    EXPECT_EQ(window->edtScore->text(), Probable);
    EXPECT_EQ(window->mOpinion->toPlainText(), "Work-related pattern");
    EXPECT_EQ(Buttons(), "ED-");
    window->show();
    EXPECT_EQ(window->centralWidget()->size(), QSize(640, 480));
    SaveForReview(window->grab().toImage(), QStringLiteral("opinions-window"));

    const QStringList all = Rows(window->rbAll);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2], "Dr Lind|" + Unlikely + "|Too early to say|14th April 2025|Yes");
    // Selecting the deleted row must refresh the fields and swap edit and delete for restore. The
    // restore click below acts on this selection.
    window->lvOpinions->setCurrentItem(window->lvOpinions->topLevelItem(2));
    EXPECT_EQ(window->edtDeleted->text(), "Paper Trail");
    EXPECT_EQ(window->edtDate->text(), "14/04/2025 12:00:00");
    EXPECT_EQ(Buttons(), "--R");

    window->btnRestore->click();
    EXPECT_FALSE(record->Locked().AllOpinions().getOpinionReadOnly(2).Deleted());
    EXPECT_EQ(Rows(window->rbAll).filter("|Yes").size(), 0);
    EXPECT_EQ(Rows(window->rbCurrent).size(), 3);
    // Each row carries the opinion's index in the record, which the row number matches here
    // because nothing is hidden any more.
    EXPECT_EQ(window->lvOpinions->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 2);
}

TEST_F(ViewOpinions, DeletedWithoutDeletedOpinionsLeavesAllEmptyAndDisabled)
{
    // Takes away the only deleted opinion, so the paper trail has no rows. Fields and buttons must
    // then be cleared and not keep what an earlier selection showed.
    record->Editable().AllOpinions().getOpinion(2)->EditableItem().SetDeleted(false);
    Bind();
    EXPECT_TRUE(Rows(window->rbPaperTrail).isEmpty());
    for (QLineEdit* field : {window->edtDate, window->edtDeleted, window->edtUserName, window->edtScore})
        EXPECT_EQ(field->text(), "");
    EXPECT_EQ(window->mOpinion->toPlainText(), "");
    EXPECT_EQ(Buttons(), "---");
}

TEST_F(ViewOpinions, ReadOnlyRecordDisablesEveryButton)
{
    record->Editable().SetIsReadOnly(true);
    Bind();
    EXPECT_EQ(Rows(window->rbCurrent).size(), 2);
    EXPECT_EQ(Buttons(), "---");
    // A deleted opinion would normally enable restore; a read-only record must keep even that one
    // off.
    Rows(window->rbPaperTrail);
    EXPECT_EQ(window->edtDeleted->text(), "Paper Trail");
    EXPECT_EQ(Buttons(), "---");
}

TEST_F(ViewOpinions, EditOpensTheChosenOpinionAndDeleteLeavesItInThePaperTrail)
{
    Bind();
    Rows(window->rbCurrent);
    window->lvOpinions->setCurrentItem(window->lvOpinions->topLevelItem(1));
    QStringList shown;
    {
        // Stands in for the user while the edit form is open, and only within this block. The cast
        // to a reference throws if some other form appears. The texts are read before cancelling,
        // and the cancelled edit must leave the count at 3.
        const TScopedShowModalHandler user([&](TVaskForm& form) {
            auto& opinion = dynamic_cast<TfEnterOpinion&>(form);
            shown << opinion.Comments() << opinion.UserName();
            opinion.bCancel->click();
            return opinion.result();
        });
        window->btnEdit->click();
    }
    EXPECT_EQ(shown, QStringList({"Agree", "Dr Berg"}));
    EXPECT_EQ(record->Locked().AllOpinions().Count(), 3);

    // The second row is still selected after the cancelled edit, so that opinion is deleted. The
    // paper trail then holds two: this one and the one deleted in the fixture.
    window->btnDelete->click();
    EXPECT_EQ(Rows(window->rbCurrent),
        QStringList({"Dr Lind|" + Probable + "|Work-related pattern|14th April 2025|No"}));
    EXPECT_EQ(Rows(window->rbPaperTrail).size(), 2);
}

TEST_F(ViewOpinions, ListFollowsTheRecordsOpinionsAndFitsItsColumns)
{
    Bind();
    // Added after binding and without any click, so the list has to follow the record by itself.
    record->Editable().AddOpinion(QStringLiteral("Prof Adeyemi-Okonkwo"),
        QStringLiteral("Needs a longer record"), esInadequate, ReportFixtureDay(43));
    ASSERT_EQ(window->lvOpinions->topLevelItemCount(), 3);
    EXPECT_EQ(window->lvOpinions->topLevelItem(2)->text(0), "Prof Adeyemi-Okonkwo");
    // Row 2 holds index 3, since the deleted opinion at index 2 is not listed. Row numbers
    // therefore cannot serve as record indices.
    EXPECT_EQ(window->lvOpinions->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 3);
    // Measures with the list's own font, so the expected widths of longest text plus 30 hold
    // whatever font is in use.
    const QFontMetrics metrics(window->lvOpinions->font());
    EXPECT_EQ(window->lvOpinions->columnWidth(0), metrics.horizontalAdvance("Prof Adeyemi-Okonkwo") + 30);
    EXPECT_EQ(window->lvOpinions->columnWidth(2), metrics.horizontalAdvance("Needs a longer record") + 30);
    EXPECT_EQ(window->lvOpinions->columnWidth(1), 120);
}

} // namespace
