/*
 * Checks the rules for record folders without a database: a relative folder is cut from the pid
 * or, failing that, from the file stub, and is then joined to the root. Relative folders use
 * backslashes, while the joined paths here come out with forward slashes. A joined folder that
 * leaves the root raises EEPR.
 */
#include "epr/EprFolders.h"
#include "epr/EprExceptions.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

struct TRelativePathCase
{
    const char* Pid;
    const char* Stub;
    const char* Expected;
};

class EprRelativePathTest : public ::testing::TestWithParam<TRelativePathCase>
{ };

} // namespace

TEST_P(EprRelativePathTest, BuildsTheFolderFromThePidOrTheFileStub)
{
    const TRelativePathCase& c = GetParam();
    EXPECT_EQ(
        EprRelativePath(QString::fromUtf8(c.Pid), QString::fromUtf8(c.Stub)), QString::fromUtf8(c.Expected));
}

// A pid gives at most three parts of two characters, the last of which may be shorter: ABC gives
// AB and C, and AB12345678 stops after 34. A pid of one character counts as none. The stub gives
// whole pairs only, so R1234 yields R1 and 23 and drops the 4.
INSTANTIATE_TEST_SUITE_P(Cases, EprRelativePathTest,
    ::testing::Values(TRelativePathCase{"AB123", "R1", "AB\\12\\3\\"},
        TRelativePathCase{"AB1234", "R1", "AB\\12\\34\\"}, TRelativePathCase{"AB", "R1", "AB\\"},
        TRelativePathCase{"ABC", "", "AB\\C\\"}, TRelativePathCase{"AB12345678", "", "AB\\12\\34\\"},
        TRelativePathCase{"", "R12345", "nopatientid\\R1\\23\\45\\"},
        TRelativePathCase{"A", "R1234", "nopatientid\\R1\\23\\"}, TRelativePathCase{"", "R", "nopatientid\\"},
        TRelativePathCase{"", "", "nopatientid\\"}));

TEST(EprFolders, TheRootGetsAFinalSeparatorWhenItHasNone)
{
    EXPECT_EQ(EprRootWithSeparator(QStringLiteral("/srv/epr")), QStringLiteral("/srv/epr\\"));
    EXPECT_EQ(EprRootWithSeparator(QStringLiteral("/srv/epr/")), QStringLiteral("/srv/epr/"));
    EXPECT_EQ(EprRootWithSeparator(QStringLiteral("C:\\EPR\\")), QStringLiteral("C:\\EPR\\"));
    EXPECT_EQ(EprFilesPath(QStringLiteral("/srv/epr"), QStringLiteral("AB\\12\\3\\")),
        QStringLiteral("/srv/epr/AB/12/3/"));
    EXPECT_EQ(
        EprFilesPath(QStringLiteral("/srv/epr/"), QStringLiteral("AB\\")), QStringLiteral("/srv/epr/AB/"));
}

TEST(EprFolders, AFolderOutsideTheRootIsRefused)
{
    const QString root = QStringLiteral("/srv/epr");
    // Cut into pairs, "....x" becomes "..", ".." and "x", which climbs two levels. The stub drops
    // the odd "x".
    const QString fromPid = EprRelativePath(QStringLiteral("....x"), QStringLiteral("R1"));
    const QString fromStub = EprRelativePath(QString(), QStringLiteral("....x"));
    EXPECT_EQ(fromPid, QStringLiteral("..\\..\\x\\"));
    EXPECT_EQ(fromStub, QStringLiteral("nopatientid\\..\\..\\"));
    // "..\epr2\" leads to /srv/epr2, which a plain comparison of leading characters would accept
    // as lying in /srv/epr. "AB\..\" ends at the root itself and is refused too.
    for (const QString& relative : {fromPid, fromStub, QStringLiteral("..\\..\\etc\\"),
             QStringLiteral("AB\\..\\"), QStringLiteral("..\\epr2\\")})
        EXPECT_EQ(MessageOf<EEPR>([&] { EprFilesPath(root, relative); }),
            QStringLiteral("The folder for this record lies outside the EPR folder: ") + relative)
            << relative.toStdString();
    // Going up and down again inside the root is harmless.
    EXPECT_EQ(EprFilesPath(root, QStringLiteral("AB\\..\\CD\\")), QStringLiteral("/srv/epr/CD/"));
}
