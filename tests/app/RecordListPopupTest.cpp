/*
 * Tests the popup that lists the open records: its height, which inputs count as a choice, and its
 * reuse after a lease ends. The tests open records through the controller, call FillList to build
 * the rows from them, and then read the list widget or collect what the RecordChosen signal
 * reports. FillList has to come after the records are opened and the current record is set,
 * because the row count and the selected row are read straight after it.
 */
#include "windows/base/RecordListPopup.h"
#include "foundation/ui/VaskListBox.h"
#include "tests/session/OpenRecordsFixture.h"

#include <QTest>

namespace {

class RecordListPopupTest : public OpenRecordsTest
{
protected:
    void OpenRecords(int count)
    {
        for (int i = 0; i < count; ++i) {
            TRecordSpec plan;
            // Padding to two digits (R00, R01, ... R29) keeps the text order of the names equal to
            // the order of opening.
            plan.file = QStringLiteral("/r/R%1.kxf").arg(i, 2, 10, QLatin1Char('0'));
            plan.id = QString::number(i);
            Open(plan);
        }
    }

    TFormLease<Tfrecordlist> popup;
    // Addresses of records owned elsewhere, collected in the order the signal reports them.
    std::vector<TSpirometryRecordContainer*> chosen;
};

} // namespace

TEST_F(RecordListPopupTest, IsThirteenPixelsARowPlusFourUpTo240)
{
    struct Case
    {
        int records;
        int height;
    };
    // 3 x 13 + 4 = 43; 30 x 13 + 4 = 394, held at 240.
    for (const Case c : {Case{3, 43}, Case{30, 240}}) {
        // Without this the second case would count the 3 records of the first as well and find 33
        // rows instead of 30.
        controller.CloseAllNoCloseQuery();
        OpenRecords(c.records);
        popup->FillList();
        EXPECT_EQ(popup->patients->count(), c.records);
        EXPECT_EQ(popup->height(), c.height);
    }
}

TEST_F(RecordListPopupTest, ClickChoosesArrowKeysDoNotAndEscapeChoosesNothing)
{
    OpenRecords(3);
    TSpirometryRecordContainer& current = controller.AllRecords().getSpirometryRecordReadOnly(1).Container();
    TSpirometryRecordContainer& last = controller.AllRecords().getSpirometryRecordReadOnly(2).Container();
    popup->SetCurrentRecord(&current);
    QObject::connect(&*popup, &Tfrecordlist::RecordChosen,
        [this](TSpirometryRecordContainer& record) { chosen.push_back(&record); });
    popup->FillList();
    // The popup isn't shown here, so the list gets its size and layout by hand; otherwise
    // visualItemRect would have no dependable row to click. At 13 pixels a row, the third row ends
    // near 39 and fits in the 60.
    popup->patients->setGeometry(0, 0, 280, 60);
    popup->patients->doItemsLayout();
    EXPECT_EQ(popup->patients->currentRow(), 1);

    QTest::keyClick(popup->patients, Qt::Key_Down);
    EXPECT_EQ(popup->patients->currentRow(), 2);
    EXPECT_TRUE(chosen.empty());

    const QRect row = popup->patients->visualItemRect(popup->patients->item(2));
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(popup->patients->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(chosen, std::vector<TSpirometryRecordContainer*>({&last}));
    EXPECT_EQ(popup->CurrentRecord(), &last);
    EXPECT_EQ(popup->result(), QDialog::Accepted);

    // The click has left a chosen record and an Accepted result behind, so Escape must clear both
    // and not merely leave them alone.
    chosen.clear();
    popup->FillList();
    QTest::keyClick(popup->patients, Qt::Key_Escape);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(popup->CurrentRecord(), nullptr);
    EXPECT_EQ(popup->result(), QDialog::Rejected);
}

// The popup comes back from the form cache without the listeners of its last
// showing: a choice is told once, to the listener of this showing.
TEST_F(RecordListPopupTest, APopupTakenAgainTellsOnlyItsNewListener)
{
    OpenRecords(2);
    TSpirometryRecordContainer& second = controller.AllRecords().getSpirometryRecordReadOnly(1).Container();
    std::vector<TSpirometryRecordContainer*> before;
    Tfrecordlist* shown = nullptr;
    {
        // The inner scope ends this lease, which hands the form back before the second lease asks
        // for one.
        TFormLease<Tfrecordlist> first;
        shown = &*first;
        QObject::connect(shown, &Tfrecordlist::RecordChosen,
            [&](TSpirometryRecordContainer& record) { before.push_back(&record); });
    }
    TFormLease<Tfrecordlist> again;
    // If another form came back, the check on the old listener would prove nothing, so the test
    // stops here.
    ASSERT_EQ(&*again, shown);
    QObject::connect(&*again, &Tfrecordlist::RecordChosen,
        [this](TSpirometryRecordContainer& record) { chosen.push_back(&record); });
    again->SetCurrentRecord(&second);
    again->FillList();
    again->ChooseSelected();
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(chosen, std::vector<TSpirometryRecordContainer*>({&second}));
}
