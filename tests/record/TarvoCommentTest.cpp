/*
 * Checks dated notes that can exclude a period of readings: the period lookup, equality, change
 * notices, and the DIF and XML forms. The fixture tests fill one owning list through Add and query
 * it through list(), its locked view. The file tests go through bytes instead: SavedBlock writes
 * one note to a temporary file and returns exactly what landed there, and ReadBlocks turns such
 * bytes back into notes. Feeding one into the other shows what a save and load keeps, while
 * hand-written input shows what the reader tolerates.
 */
#include "record/TarvoComment.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/TextFileReaders.h"
#include "record/XmlDocument.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A TDateTime counts days, with the time of day as the fraction, so date and time simply add up.
// Without a time the result is midnight, so a period ending at March(3) covers just the first
// instant of 3 March.
TDateTime March(int day, int hour = 0, int minute = 0, int second = 0)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, second, 0);
}

// GoogleTest builds a new fixture object for each test, so the list starts empty every time.
class TarvoCommentTest : public ::testing::Test
{
protected:
    // Takes excludes before deleted, the reverse of the container's constructor. Both are bool, so
    // swapping them compiles silently; keep the order of the forwarded arguments.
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
    // 22 March lies inside the second period, but that comment does not exclude, so being covered
    // is not enough.
    EXPECT_FALSE(list().Excluded(March(22)));

    TTarvoCommentListContainer plain;
    plain.Editable().Add(std::make_unique<TTarvoCommentContainer>(
        QStringLiteral("dr"), March(1), March(2), QStringLiteral("x"), false, false));
    // A comment is present here, so the answer depends on the flag and not on the count.
    EXPECT_FALSE(plain.Locked().AnyExclusions());
}

// The caller keeps the cursor, an index into the list that moves forward past comments that can no
// longer matter. This saves rescanning from the start, but it is valid only while the queried
// times ascend.
TEST_F(TarvoCommentTest, CursorWalksAscendingDateTimes)
{
    Add(March(1), March(3), true);
    Add(March(4), March(8), false);
    Add(March(10), March(12), true);
    int cursor = 0;
    EXPECT_TRUE(list().Excluded(cursor, March(2)));
    EXPECT_EQ(cursor, 0);
    // Index 0 ended on 3 March. Index 1 covers 5 March but does not exclude, so it is passed over
    // too, and the cursor rests on index 2, whose period has yet to begin.
    EXPECT_FALSE(list().Excluded(cursor, March(5)));
    EXPECT_EQ(cursor, 2);
    EXPECT_TRUE(list().Excluded(cursor, March(11)));
    EXPECT_EQ(cursor, 2);
    // With the last period over, the cursor equals the count, 3, which means that nothing is left
    // to test.
    EXPECT_FALSE(list().Excluded(cursor, March(13)));
    EXPECT_EQ(cursor, 3);
    // 11 March was excluded two queries earlier, but the cursor does not move back. A caller that
    // goes back in time must restart from 0.
    EXPECT_FALSE(list().Excluded(cursor, March(11)));
    EXPECT_EQ(cursor, 3);
}

// Four near twins: b differs from a in the deleted flag alone, c in the case of the text alone,
// and d is built from a's read-only item and so must match.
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

    // This list refers to the containers that the fixture's list owns. As a local it is destroyed
    // before the fixture, so its pointers stay valid for its whole life.
    TTarvoCommentReadOnlyObjectListContainer current;
    for (int i = 0; i < list().Count(); ++i)
        if (!list().getCommentReadOnly(i).Deleted())
            current.Editable().Add(comments.Editable().getComment(i));
    const TTarvoCommentListReadOnly& view = current.Locked();
    EXPECT_EQ(view.Count(), 2);
    // Text() joins the comments with CRLF, the same break that the last comment has inside it. Two
    // comments therefore give three lines, and the text cannot be split back into comments.
    EXPECT_EQ(view.Text(), "first\r\nlast\r\nline");
    // Noon on 4 March falls in the deleted "old" comment. The full list still excludes it, because
    // Excluded does not look at the deleted flag; leaving deleted comments out is up to whoever
    // builds the list.
    EXPECT_FALSE(view.Excluded(March(4, 12)));
    EXPECT_TRUE(list().Excluded(March(4, 12)));
    // The same pointer, not an equal copy: index 1 of the filtered list is index 2 of the owning
    // one.
    EXPECT_EQ(current.getByIndex(1), comments.Editable().getComment(2));
    EXPECT_NO_THROW(comments.CheckClasses());
    EXPECT_NO_THROW(current.CheckClasses());
}

TEST_F(TarvoCommentTest, OnlyChangedValuesNotify)
{
    QStringList log;
    TSpyClient spy(log, QStringLiteral("comments"));
    Add(March(1), March(2), false);
    // Registered after Add, so the log holds nothing but the effect of the setters below.
    comments.RegisterClient(spy.Function());
    TTarvoComment& c = comments.Editable().getComment(0)->EditableItem();
    // These three setters assign the values already held, which must stay silent.
    c.SetStartDate(March(1));
    c.SetComment(QStringLiteral("note"));
    c.SetExcludeReadings(false);
    EXPECT_TRUE(log.isEmpty());
    c.SetDeleted(true);
    // Moving the end by a single second counts as a change, so the log gets one entry for each of
    // the two real edits.
    c.SetEndDate(March(2, 0, 0, 1));
    EXPECT_EQ(log, QStringList({"comments:lntEdit", "comments:lntEdit"}));
    // The spy and its log are locals, while the list belongs to the fixture and outlives them, so
    // the client has to be removed before they go.
    comments.UnregisterClient(spy.Function());
}

} // namespace

namespace {

// Reads the file back without QIODevice::Text, so CRLF arrives untranslated and the result can be
// compared byte for byte. The bytes are copied out before the temporary folder goes.
QByteArray SavedBlock(const TTarvoCommentReadOnly& comment)
{
    const TempFolder folder;
    const QString path = folder.File(QStringLiteral("block.dif"));
    TextFile file;
    file.OpenWrite(path);
    comment.SaveToDIF(file);
    file.Close();
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

// Reads the comment blocks of a DIF text the way the record reader meets
// them: a "COMMENTREC:" tag, then the block.
std::vector<std::unique_ptr<TTarvoCommentContainer>> ReadBlocks(const QByteArray& bytes)
{
    // Declared before the file, so the file object is destroyed first and the folder after it.
    const TempFolder folder;
    TextFile file;
    file.OpenRead(folder.Write(QStringLiteral("read.dif"), bytes));
    file.SetLineBreakStyle(tlbsLF);
    std::vector<std::unique_ptr<TTarvoCommentContainer>> comments;
    while (!file.Eof()) {
        if (Trim(ReadTag(file, true)) != QLatin1String("COMMENTREC:"))
            continue;
        // Drops the rest of the tag's line, so that ReadFromDIF begins at the block's first field.
        ReadNextLine(file);
        comments.push_back(std::make_unique<TTarvoCommentContainer>());
        comments.back()->EditableItem().ReadFromDIF(file);
    }
    return comments;
}

// The two directions trim differently. Saving strips the outer ends of the text but keeps the
// indent of "  second line"; reading trims every line, so the indent is lost on the way back.
TEST(TarvoCommentFiles, DifBlockIsWrittenExactly)
{
    const TTarvoCommentContainer comment(QStringLiteral(" dr smith "), March(1, 8, 30, 15), March(3, 17),
        QStringLiteral("  Off sick\r\n  second line  "), false, true);
    EXPECT_EQ(SavedBlock(comment.ReadOnlyItem()),
        QByteArray("COMMENTREC:\r\n"
                   "STARTDATE:01\\03\\2021 08:30:15\r\n"
                   "ENDDATE:03\\03\\2021 17:00:00\r\n"
                   "DELETED:No\r\n"
                   "EXCLUDED:Yes\r\n"
                   "USERNAME:dr smith\r\n"
                   "COMMENT:Off sick\r\n"
                   "  second line\r\n"
                   "ENDCOMMENT:\r\n"
                   "ENDCOMMENTREC:\r\n"));

    const auto read = ReadBlocks(SavedBlock(comment.ReadOnlyItem()));
    ASSERT_EQ(read.size(), 1u);
    const TTarvoCommentReadOnly& back = read[0]->ReadOnlyItem();
    EXPECT_EQ(back.UserName(), "dr smith");
    EXPECT_EQ(back.StartDate(), comment.ReadOnlyItem().StartDate());
    EXPECT_EQ(back.EndDate(), comment.ReadOnlyItem().EndDate());
    EXPECT_EQ(back.Comment(), "Off sick\r\nsecond line");
    EXPECT_FALSE(back.Deleted());
    EXPECT_TRUE(back.ExcludeReadings());
}

// Shows how much the reader accepts: slashes or backslashes in dates, a space after the colon, yes
// and no in either case, an unknown MYSTERY tag, LF or CRLF. In the text, blank lines are dropped
// and the end tag may follow the last words on their line.
TEST(TarvoCommentFiles, HandMadeDifBlocksRead)
{
    const auto read = ReadBlocks("COMMENTREC:\n"
                                 "STARTDATE:01/03/2021 08:00:00\n"
                                 "ENDDATE: 02\\03\\2021 09:15:00\n"
                                 "DELETED:yes\n"
                                 "EXCLUDED:NO\n"
                                 "MYSTERY:whatever\n"
                                 "USERNAME:  nurse  \n"
                                 "COMMENT:first\n"
                                 "\n"
                                 "   second   \n"
                                 "third ENDCOMMENT:\n"
                                 "ENDCOMMENTREC:\n"
                                 "COMMENTREC:\r\n"
                                 "COMMENT:only\r\n"
                                 "ENDCOMMENT:\r\n"
                                 "ENDCOMMENTREC:\r\n");
    ASSERT_EQ(read.size(), 2u);
    const TTarvoCommentReadOnly& first = read[0]->ReadOnlyItem();
    EXPECT_EQ(first.StartDate(), March(1, 8));
    EXPECT_EQ(first.EndDate(), March(2, 9, 15));
    EXPECT_TRUE(first.Deleted());
    EXPECT_FALSE(first.ExcludeReadings());
    EXPECT_EQ(first.UserName(), "nurse");
    EXPECT_EQ(first.Comment(), "first\r\nsecond\r\nthird");
    const TTarvoCommentReadOnly& second = read[1]->ReadOnlyItem();
    EXPECT_EQ(second.Comment(), "only");
    // The second block has no STARTDATE, and an unset date is 0.
    EXPECT_EQ(second.StartDate(), 0);

    // The message quotes the value in upper case, so "maybe" is reported as "MAYBE". FAIL returns
    // from the test and does not land in the catch below.
    try {
        ReadBlocks("COMMENTREC:\nDELETED:maybe\nENDCOMMENTREC:\n");
        FAIL() << "no exception";
    } catch (const EVaskFileException& e) {
        EXPECT_EQ(e.Message(), "\"Yes\" or \"No\" expected, \"MAYBE\" found");
    }
}

TEST(TarvoCommentFiles, XmlRoundTripKeepsTextsAsTheyAre)
{
    TTarvoCommentListContainer comments;
    comments.Editable().Add(std::make_unique<TTarvoCommentContainer>(QStringLiteral("dr"),
        March(1, 8, 30, 15), March(3), QStringLiteral(" line one \r\nline two  "), false, true));
    comments.Editable().Add(
        std::make_unique<TTarvoCommentContainer>(QString(), 0, 0, QStringLiteral("undated"), true, false));
    TXmlDocument document;
    comments.Locked().AddNodes(document.CreateRoot("demographic"));
    const QList<TXmlNode> written = document.Root().FindNode("comments").Elements();
    ASSERT_EQ(written.size(), 2);
    QStringList names;
    for (const TXmlNode& child : written[1].Elements())
        names << child.Name();
    // The undated comment has no user name and zero dates, and these elements are left out, while
    // false flags are still written.
    EXPECT_EQ(names, QStringList({"comment", "deleted", "excludereadings"}));
    // A date with a time part is written in full, down to milliseconds; midnight shortens to the
    // bare date.
    EXPECT_EQ(written[0].FindNode("startdate").Value(), "2021-03-01T08:30:15.000Z");
    EXPECT_EQ(written[0].FindNode("enddate").Value(), "2021-03-03");

    TXmlDocument reread;
    // Goes through real XML text because a parser turns a raw CRLF into LF; the comparison below
    // proves that the carriage return survives.
    reread.LoadFromString(document.SaveToString());
    TTarvoCommentListContainer copy;
    copy.Editable().ReadFromXML(reread.Root().FindNode("comments"), nullptr);
    EXPECT_TRUE(copy.Locked().Equal(comments.Locked()));
    EXPECT_EQ(copy.Locked().getCommentReadOnly(0).Comment(), " line one \r\nline two  ");

    TTarvoCommentListContainer none;
    TXmlDocument empty;
    // An empty list adds no "comments" element at all, so reading must accept a node that does not
    // exist and end with no comments.
    none.Locked().AddNodes(empty.CreateRoot("demographic"));
    EXPECT_FALSE(empty.Root().HasElements());
    none.Editable().ReadFromXML(TXmlNode(), nullptr);
    EXPECT_EQ(none.Locked().Count(), 0);
}

// Element names are compared with case: "Comment" is reported through the messages object, yet its
// content is still read as a comment.
TEST(TarvoCommentFiles, WrongChildIsReportedAndReadAnyway)
{
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<comments><Comment><comment>odd</comment></Comment>"
                       "<comment><excludereadings>T</excludereadings></comment></comments>"));
    TTarvoCommentListContainer comments;
    TRecordingUserMessages messages;
    comments.Editable().ReadFromXML(document.Root(), &messages);
    ASSERT_EQ(comments.Locked().Count(), 2);
    EXPECT_EQ(comments.Locked().getCommentReadOnly(0).Comment(), "odd");
    EXPECT_TRUE(comments.Locked().getCommentReadOnly(1).ExcludeReadings());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0],
        (RecordedUserMessage{"",
            "Invalid XML: TTarvoCommentList.ReadFromXML: Invalid node, expecting \"comment\", actual: "
            "Comment",
            ""}));

    TXmlDocument bad;
    bad.LoadFromString(QStringLiteral("<comments><comment><deleted>2</deleted></comment></comments>"));
    // "2" is not a valid flag, unlike "T" above. The count stays 2, so a failed read neither
    // clears the earlier comments nor leaves a half-read one behind.
    EXPECT_THROW(comments.Editable().ReadFromXML(bad.Root(), &messages), Exception);
    EXPECT_EQ(comments.Locked().Count(), 2);
}

} // namespace
