/*
 * Checks how query rows become tree items: which field gives the caption, the record id and the
 * image index, how the row limit counts, and what stays in the list when the query fails. Each
 * test hands a prepared query to the filling function, which runs it and reports failure in a
 * message box caught by the fixture. The EPR database has to be open before a query is made on it,
 * so the set-up does that first.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/EprConnection.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "windows/epr/ListViewFromQuery.h"

#include <QSqlQuery>
#include <QTreeWidget>

namespace {

// Eight rows: n, "item n", n * 10, n + 100.
const QString EightRows =
    QStringLiteral("SELECT n AS recordid, 'item ' || n AS caption, n * 10 AS tens, n + 100 AS hundreds "
                   "FROM generate_series(1, 8) AS n ORDER BY n");

QStringList Captions(const QTreeWidget& list)
{
    QStringList captions;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions.append(list.topLevelItem(i)->text(0));
    return captions;
}

} // namespace

class ListViewFromQueryTest : public EprModuleTest
{
protected:
    void SetUp() override
    {
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        Module->OpenAllEPR();
        List.setColumnCount(4);
    }

    // Returns the query prepared but not run; running it is left to the filling function.
    QSqlQuery Prepared(const QString& statement) const
    {
        QSqlQuery query(Module->EPRDatabase());
        PrepareQuery(query, statement);
        return query;
    }

    void AddItems(const QStringList& captions)
    {
        // The tree takes ownership of the items, so nothing here deletes them.
        for (const QString& caption : captions)
            List.addTopLevelItem(new QTreeWidgetItem(QStringList{caption}));
    }

    QTreeWidget List;
    QStringList Messages;
    TScopedMessageBoxHandler Boxes{[this](const QString&, const QString& text, uint32_t) {
        Messages.append(text);
        return IDOK;
    }};
};

TEST_F(ListViewFromQueryTest, WithoutALimitEveryRowBecomesAnItemCarryingItsRecordId)
{
    AddItems({"old"});
    QSqlQuery query = Prepared(EightRows);
    // A limit of 0 means no limit, and an image column of -1 leaves the image role unset. Eight
    // items rather than nine show that "old" was cleared first.
    FillListViewFromQuery(&List, query, true, 0, -1, 0, true, false, 0);

    ASSERT_EQ(List.topLevelItemCount(), 8);
    const QTreeWidgetItem* third = List.topLevelItem(2);
    EXPECT_EQ(third->data(0, ListViewItemDataRole).toInt(), 3);
    EXPECT_EQ(third->text(0), QStringLiteral("item 3"));
    EXPECT_EQ(third->text(1), QStringLiteral("30"));
    EXPECT_EQ(third->text(2), QStringLiteral("103"));
    EXPECT_FALSE(third->data(0, ListViewImageIndexRole).isValid());
    EXPECT_TRUE(query.isActive());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ListViewFromQueryTest, ALimitCountsTheItemsTheListAlreadyHolds)
{
    AddItems({"a", "b", "c"});
    QSqlQuery query = Prepared(EightRows);
    // Three items are there already, so a limit of 5 leaves room for two rows.
    FillListViewFromQuery(&List, query, false, 5, -1, 0, true, false, 0);
    EXPECT_EQ(Captions(List), (QStringList{"a", "b", "c", "item 1", "item 2"}));
}

TEST_F(ListViewFromQueryTest, WithoutTheDataFlagTheFirstFieldIsTheCaptionAndTheTopValueGoesFirst)
{
    QSqlQuery query = Prepared(EightRows);
    // The limit takes rows 1 to 3, and the row whose first field is 2 moves to the front. Its
    // image index is the field at column 2 plus the base: 20 + 1000 = 1020.
    FillListViewFromQuery(&List, query, true, 3, 2, 1000, false, true, 2);

    EXPECT_EQ(Captions(List), (QStringList{"2", "1", "3"}));
    const QTreeWidgetItem* top = List.topLevelItem(0);
    EXPECT_FALSE(top->data(0, ListViewItemDataRole).isValid());
    // The field at the image column gives the image index, the others sub-items.
    EXPECT_EQ(top->data(0, ListViewImageIndexRole).toInt(), 1020);
    EXPECT_EQ(top->text(1), QStringLiteral("item 2"));
    EXPECT_EQ(top->text(2), QStringLiteral("102"));

    List.clear();
    // Releases the earlier result so that the same prepared query can run again. With image column
    // 0 and base 5, row 1 gives 1 + 5 = 6.
    query.finish();
    FillListViewFromQuery(&List, query, true, 1, 0, 5, true, false, 0);
    EXPECT_EQ(List.topLevelItem(0)->data(0, ListViewImageIndexRole).toInt(), 6);
}

TEST_F(ListViewFromQueryTest, AQueryThatCannotRunSaysSoAndLeavesTheListAsTheClearStepLeftIt)
{
    AddItems({"kept"});
    QSqlQuery failing(Module->EPRDatabase());
    failing.prepare(QStringLiteral("SELECT recordid, pid FROM tblNoSuchTable"));

    // Without the clear flag the old item survives the failure; with it, the list is already empty
    // when the query fails.
    FillListViewFromQuery(&List, failing, false, 0, -1, 0, true, false, 0);
    EXPECT_EQ(Captions(List), QStringList{"kept"});
    FillListViewFromQuery(&List, failing, true, 0, -1, 0, true, false, 0);
    EXPECT_EQ(List.topLevelItemCount(), 0);
    EXPECT_EQ(Messages, (QStringList{"Cannot connect to the database", "Cannot connect to the database"}));
}

TEST_F(ListViewFromQueryTest, TheUnsortedFillSortsTheListAgainAfterwards)
{
    List.setSortingEnabled(true);
    List.sortByColumn(0, Qt::DescendingOrder);
    QSqlQuery query = Prepared(EightRows);
    // The limit applies in query order and the sort comes afterwards, so the items are 1 to 3 in
    // descending order and not 8 to 6.
    FillListViewFromQueryUnsorted(&List, query, true, 3, -1, 0, true, false, 0);
    EXPECT_TRUE(List.isSortingEnabled());
    EXPECT_TRUE(List.updatesEnabled());
    EXPECT_EQ(Captions(List), (QStringList{"item 3", "item 2", "item 1"}));

    // A null list has to be tolerated; getting past this call is the check.
    FillListViewFromQueryUnsorted(nullptr, query, true, 3, -1, 0, true, false, 0);
}
