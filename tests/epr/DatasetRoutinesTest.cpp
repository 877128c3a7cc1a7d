/*
 * Runs the dataset helpers against queries on the EPR database that the module fixture opens. Each
 * test prepares a query, passes it to a helper without executing it first, and checks what reaches
 * the list or the callback. Repeated calls on one query show what the sort and reopen flags
 * change.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/DatasetRoutines.h"
#include "epr/EprConnection.h"
#include "epr/EprExceptions.h"
#include "foundation/core/PlatformStringList.h"
#include "tests/support/Raised.h"

#include <QSqlQuery>

namespace {

QStringList Lines(const PlatformStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

} // namespace

class DatasetRoutinesTest : public EprModuleTest
{
protected:
    // A skip raised in the base SetUp only leaves that function, so it has to be tested for here
    // before Module is used.
    void SetUp() override
    {
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        Module->OpenAllEPR();
    }

    QSqlQuery Prepared(const QString& statement) const
    {
        QSqlQuery query(Module->EPRDatabase());
        PrepareQuery(query, statement);
        return query;
    }
};

TEST_F(DatasetRoutinesTest, FillingFromAnEmptyResultLeavesAnEmptyList)
{
    PlatformStringList list;
    // The old entry shows that a fill clears the list even when no row follows.
    list.Add(QStringLiteral("old"));
    QSqlQuery query = Prepared(QStringLiteral("SELECT name FROM tblMeters WHERE id < 0"));
    FillStringsFromDataSet(list, query, QStringLiteral("name"), false, true);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DatasetRoutinesTest, AddsTheFieldOfEveryRowSortedIgnoringCaseAfterWhatTheListHeld)
{
    PlatformStringList list;
    list.Add(QStringLiteral("zz kept first"));
    QSqlQuery query =
        Prepared(QStringLiteral("SELECT id, name FROM tblSetsConstrain WHERE id <= 4 ORDER BY id"));
    AddStringsFromDataSet(list, query, QStringLiteral("name"), false, true);
    EXPECT_EQ(Lines(list), (QStringList{"zz kept first", "alpha", "Bakers", "validation", "Welders"}));

    // With the last flag off the names keep the query's id order; they start at index 5, behind
    // the five entries already held.
    AddStringsFromDataSet(list, query, QStringLiteral("name"), false, false);
    EXPECT_EQ(Lines(list).mid(5), (QStringList{"validation", "Bakers", "alpha", "Welders"}));
}

TEST_F(DatasetRoutinesTest, ReopeningRunsTheQueryAgain)
{
    QSqlQuery query = Prepared(QStringLiteral("SELECT name FROM tblConfound ORDER BY id"));
    int rows = 0;
    ForEachRecord([&](const QSqlQuery&) { ++rows; }, query, false);
    const int before = rows;
    Peakflow(QStringLiteral("INSERT INTO tblConfound (name) VALUES ('Smoker')"));

    // Without reopening, the inserted row stays unseen: with 3 rows at first, the three passes
    // give 3, 3 and 4.
    rows = 0;
    ForEachRecord([&](const QSqlQuery&) { ++rows; }, query, false);
    EXPECT_EQ(rows, before);
    QStringList names;
    ForEachRecord([&](const QSqlQuery& row) { names.append(row.value(0).toString()); }, query, true);
    EXPECT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back(), QStringLiteral("Smoker"));
}

TEST_F(DatasetRoutinesTest, AQueryThatCannotRunRaisesTheDatabaseError)
{
    QSqlQuery query(Module->EPRDatabase());
    query.prepare(QStringLiteral("SELECT name FROM tblNoSuchTable"));
    PlatformStringList list;
    // The expected name is lower case although the statement mixes cases, as the server folds
    // unquoted identifiers.
    EXPECT_TRUE(MessageOf<EDatabaseError>([&] {
        FillStringsFromDataSet(list, query, QStringLiteral("name"), true, false);
    }).contains(QStringLiteral("tblnosuchtable")));
}
