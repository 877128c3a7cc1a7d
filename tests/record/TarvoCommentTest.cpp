#include "record/TarvoComment.h"
#include "tests/foundation/SpyClient.h"

#include <gtest/gtest.h>

namespace {

TDateTime March(int day, int hour = 0, int minute = 0, int second = 0)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, second, 0);
}

class TarvoCommentTest : public ::testing::Test
{
protected:
    void Add(TDateTime start, TDateTime end, bool excludes, const QString& text = QStringLiteral("note"),
        bool deleted = false)
    {
        comments.Editable().Add(std::make_unique<TTarvoCommentContainer>(
            QStringLiteral("dr"), start, end, text, deleted, excludes));
    }
    const TTarvoCommentListReadOnly& list() { return comments.Locked(); }

    TTarvoCommentListContainer comments;
};

TEST_F(TarvoCommentTest, ExcludedIncludesBothEndsOfExcludingPeriods)
{
    Add(March(1, 8), March(3, 17, 30), true);
    Add(March(20), March(25), false);
    EXPECT_TRUE(list().AnyExclusions());
    EXPECT_TRUE(list().Excluded(March(1, 8)));
    EXPECT_TRUE(list().Excluded(March(3, 17, 30)));
    EXPECT_FALSE(list().Excluded(March(1, 7, 59, 59)));
    EXPECT_FALSE(list().Excluded(March(3, 17, 30, 1)));
    EXPECT_FALSE(list().Excluded(March(22)));

    TTarvoCommentListContainer plain;
    plain.Editable().Add(std::make_unique<TTarvoCommentContainer>(
        QStringLiteral("dr"), March(1), March(2), QStringLiteral("x"), false, false));
    EXPECT_FALSE(plain.Locked().AnyExclusions());
}

TEST_F(TarvoCommentTest, CursorWalksAscendingDateTimes)
{
    Add(March(1), March(3), true);
    Add(March(4), March(8), false);
    Add(March(10), March(12), true);
    int cursor = 0;
    EXPECT_TRUE(list().Excluded(cursor, March(2)));
    EXPECT_EQ(cursor, 0);
    EXPECT_FALSE(list().Excluded(cursor, March(5)));
    EXPECT_EQ(cursor, 2);
    EXPECT_TRUE(list().Excluded(cursor, March(11)));
    EXPECT_EQ(cursor, 2);
    EXPECT_FALSE(list().Excluded(cursor, March(13)));
    EXPECT_EQ(cursor, 3);
    EXPECT_FALSE(list().Excluded(cursor, March(11)));
    EXPECT_EQ(cursor, 3);
}

TEST_F(TarvoCommentTest, EqualityCountsDeleted)
{
    const TTarvoCommentContainer a(
        QStringLiteral("dr"), March(1), March(2), QStringLiteral("x"), false, true);
    const TTarvoCommentContainer b(QStringLiteral("dr"), March(1), March(2), QStringLiteral("x"), true, true);
    const TTarvoCommentContainer c(
        QStringLiteral("dr"), March(1), March(2), QStringLiteral("X"), false, true);
    const TTarvoCommentContainer d(a.ReadOnlyItem());
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(b.ReadOnlyItem()));
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(c.ReadOnlyItem()));
    EXPECT_TRUE(a.ReadOnlyItem().EqualTo(d.ReadOnlyItem()));
}

TEST_F(TarvoCommentTest, ReferenceListOfCurrentComments)
{
    Add(March(1), March(3), true, QStringLiteral("first"));
    Add(March(4), March(5), true, QStringLiteral("old"), true);
    Add(March(6), March(7), false, QStringLiteral("last\r\nline"));
    EXPECT_EQ(list().Text(), "first\r\nold\r\nlast\r\nline");

    TTarvoCommentReadOnlyObjectListContainer current;
    for (int i = 0; i < list().Count(); ++i)
        if (!list().getCommentReadOnly(i).Deleted())
            current.Editable().Add(comments.Editable().getComment(i));
    const TTarvoCommentListReadOnly& view = current.Locked();
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Text(), "first\r\nlast\r\nline");
    EXPECT_FALSE(view.Excluded(March(4, 12)));
    EXPECT_TRUE(list().Excluded(March(4, 12)));
    EXPECT_EQ(current.getByIndex(1), comments.Editable().getComment(2));
}

TEST_F(TarvoCommentTest, OnlyChangedValuesNotify)
{
    QStringList log;
    TSpyClient spy(log, QStringLiteral("comments"));
    Add(March(1), March(2), false);
    comments.RegisterClient(spy.Function());
    TTarvoComment& c = comments.Editable().getComment(0)->EditableItem();
    c.SetStartDate(March(1));
    c.SetComment(QStringLiteral("note"));
    c.SetExcludeReadings(false);
    EXPECT_TRUE(log.isEmpty());
    c.SetDeleted(true);
    c.SetEndDate(March(2, 0, 0, 1));
    EXPECT_EQ(log, QStringList({"comments:lntEdit", "comments:lntEdit"}));
    comments.UnregisterClient(spy.Function());
}

} // namespace
