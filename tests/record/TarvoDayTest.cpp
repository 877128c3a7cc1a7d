/*
 * Checks the record of a single day, its date and exclusion flag, as read from and written to a
 * text section. Comment text found in the section is not kept in the day; it becomes an entry in a
 * comment list that the caller passes in. Reading starts after the "RECORD:" line that writing
 * puts out, so the sample sections begin directly with their fields.
 */
#include "record/TarvoDay.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/TextFileReaders.h"
#include "record/TarvoComment.h"
#include "tests/record/TextFileFixture.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// 12 May 2001 and 3 March 2019 as day counts from 30 December 1899.
constexpr TDateTime May12_2001 = 37023;
constexpr TDateTime March3_2019 = 43527;

} // namespace

TEST(TarvoDay, ReadsDateExclusionAndComment)
{
    struct Case
    {
        const char* section;
        TDateTime day;
        bool exclude;
        const char* comment; // nullptr: no comment added
    };
    // The first section is followed by another DATE, which must not replace the first one. The
    // last holds an empty comment, which adds nothing to the list, and has no DATE, so the day
    // stays 0.
    const Case cases[] = {
        {"DATE:12\\05\\2001\r\nEXCLUDED:yes\r\nENDRECORD:\r\nDATE:01\\01\\2002\r\n", May12_2001, true,
            nullptr},
        {"DATE:12/05/2001\nEXCLUDED:No\nCOMMENTS:Patient on holiday:ENDCOMMENTS:\nENDRECORD:\n", May12_2001,
            false, "Patient on holiday"},
        // Cut off by the end of the file; the comment runs over a line end.
        {"DATE:12 05 2001\r\nCOMMENTS:  Off\r\nsick :ENDCOMMENTS:\r\nEXCLUDED:YES", May12_2001, true,
            "Off\r\nsick"},
        {"COMMENTS::ENDCOMMENTS:\r\nENDRECORD:\r\n", 0, false, nullptr},
    };
    for (const Case& c : cases) {
        TTextFileFixture files;
        TextFile& file = files.Reading(c.section);
        TTarvoCommentListContainer comments;
        TTarvoDay day;
        // Reading succeeds even for the section that the end of the file cuts off before
        // ENDRECORD.
        EXPECT_TRUE(day.ReadFromDIF(file, comments.Editable())) << c.section;
        EXPECT_EQ(day.Day(), c.day) << c.section;
        EXPECT_EQ(day.Exclude(), c.exclude) << c.section;
        if (!c.comment) {
            EXPECT_EQ(comments.Locked().Count(), 0) << c.section;
            continue;
        }
        ASSERT_EQ(comments.Locked().Count(), 1) << c.section;
        const TTarvoCommentReadOnly& comment = comments.Locked().getCommentReadOnly(0);
        EXPECT_EQ(comment.Comment(), QLatin1String(c.comment));
        EXPECT_EQ(comment.StartDate(), c.day);
        // The comment spans its whole day, from midnight to midnight: 37023 to 37024 for 12 May
        // 2001.
        EXPECT_EQ(comment.EndDate(), c.day + 1);
        EXPECT_EQ(comment.UserName(), QString());
        EXPECT_FALSE(comment.ExcludeReadings());
        EXPECT_FALSE(comment.Deleted());
    }
}

// Reading must consume the ENDRECORD line and no more, so that the caller can go on with the next
// section.
TEST(TarvoDay, StopsAtTheEndOfItsSection)
{
    TTextFileFixture files;
    TextFile& file = files.Reading("DATE:12\\05\\2001\r\nENDRECORD:\r\nNEXT:\r\n");
    TTarvoCommentListContainer comments;
    TTarvoDay day;
    day.ReadFromDIF(file, comments.Editable());
    EXPECT_EQ(ReadRestOfLine(file), "NEXT:");
}

TEST(TarvoDay, UnreadableValuesRaise)
{
    struct Case
    {
        const char* section;
        const char* raised;
    };
    const Case cases[] = {
        {"EXCLUDED:maybe\r\n", "EVaskFileException: \"Yes\" or \"No\" expected, \"MAYBE\" found"},
        {"DATE:xx12\\05\\2001\r\n", "EVaskFileException: Invalid integer format"},
    };
    for (const Case& c : cases) {
        TTextFileFixture files;
        TextFile& file = files.Reading(c.section);
        TTarvoCommentListContainer comments;
        TTarvoDay day;
        // ErrorOf yields the exception's type and message as one text, so both are pinned.
        EXPECT_EQ(ErrorOf([&] { day.ReadFromDIF(file, comments.Editable()); }), QLatin1String(c.raised));
    }
}

TEST(TarvoDay, WritesItsSection)
{
    TTextFileFixture files;
    TTarvoDay day;
    day.SetDay(March3_2019);
    EXPECT_EQ(files.Written([&](TextFile& f) { day.SaveToKDF(f); }),
        "RECORD:\r\nDATE:03\\03\\2019\r\nEXCLUDED:No\r\nENDRECORD:\r\n");
    TTarvoDay copy;
    // Set before Copy, so the second section shows that the date and the flag both carry over.
    day.SetExclude(true);
    copy.Copy(day);
    EXPECT_EQ(files.Written([&](TextFile& f) { copy.SaveToKDF(f); }),
        "RECORD:\r\nDATE:03\\03\\2019\r\nEXCLUDED:Yes\r\nENDRECORD:\r\n");
}
