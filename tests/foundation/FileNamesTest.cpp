/*
 * Checks the file name helpers, which accept both Windows and Linux spellings of a path. The first
 * tests work on strings alone, driven by tables of input and expected result. The later ones
 * create real files in a TempFolder to check listing, lookup under another case, existence tests
 * and deletion. The last looks at the folder of the running program.
 */
#include "foundation/core/FileNames.h"

#include "foundation/core/PlatformStringList.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

TEST(FileNames, SplitsWindowsAndLinuxNames)
{
    struct Case
    {
        const char* name;
        const char* bare;
        const char* extension;
    };
    // The extension keeps its dot and its case, and only the last dot counts: archive.v2.kxf
    // splits into archive.v2 and .kxf. A drive prefix is dropped even when no separator follows
    // it, as in C:rec.kdf.
    const Case cases[] = {
        {"C:\\data\\rec01.KD1", "rec01", ".KD1"},
        {"/home/ann/rec01.kd1", "rec01", ".kd1"},
        {"rec01", "rec01", ""},
        {"C:rec.kdf", "rec", ".kdf"},
        {"archive.v2.kxf", "archive.v2", ".kxf"},
        // A dot in a folder name is not an extension.
        {"C:\\data.old\\rec", "rec", ""},
        {"/data.old/rec", "rec", ""},
        // On Linux a colon inside a name is no drive.
        {"/data/12:30 rec.kdf", "12:30 rec", ".kdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractBareFileName(c.name), c.bare) << c.name;
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
    }
}

TEST(FileNames, BuildsNamesWithTheNativeSeparator)
{
    struct Case
    {
        // Wrapping each call in a function lets helpers with different parameters share one table.
        std::function<QString()> built;
        const char* expected;
    };
    // Helpers that take or finish a folder turn backslashes into slashes, but ChangeFileExtension
    // leaves the folder part as it was. An empty folder must yield a bare name: joining it with a
    // separator would turn rec.dif into /rec.dif, a file in the root. For the same reason
    // AddTrailingBackslash keeps blank input empty, and RemoveTrailingBackslash leaves a lone
    // slash alone.
    const Case cases[] = {
        {[] { return ChangeFileFolderAndExtension("C:\\a\\rec.kdf", "D:\\b", ".dif"); }, "D:/b/rec.dif"},
        {[] { return ChangeFileFolderAndExtension("/x/rec.kdf", "/data/", ".KD1"); }, "/data/rec.KD1"},
        {[] { return ChangeFileFolderAndExtension("C:\\a\\rec.kdf", "", ".dif"); }, "rec.dif"},
        {[] { return ChangeFileExtension("C:\\a\\rec.kdf", ".dif"); }, "C:\\a\\rec.dif"},
        {[] { return ChangeFileExtension("/a.x/rec", ".dif"); }, "/a.x/rec.dif"},
        {[] { return ChangeFileExtension("rec.kdf", ""); }, "rec"},
        {[] { return PlaceFileInFolder("C:\\a\\rec.kdf", "/tmp"); }, "/tmp/rec.kdf"},
        {[] { return AddTrailingBackslash("C:\\data  "); }, "C:/data/"},
        {[] { return AddTrailingBackslash("C:\\data\\"); }, "C:/data/"},
        {[] { return AddTrailingBackslash("/data"); }, "/data/"},
        {[] { return AddTrailingBackslash("/data/"); }, "/data/"},
        {[] { return AddTrailingBackslash(""); }, ""},
        {[] { return AddTrailingBackslash("   "); }, ""},
        {[] { return RemoveTrailingBackslash("/data/ "); }, "/data"},
        {[] { return RemoveTrailingBackslash("C:\\data\\"); }, "C:/data"},
        {[] { return RemoveTrailingBackslash("/data"); }, "/data"},
        {[] { return RemoveTrailingBackslash("/"); }, "/"},
        {[] { return RemoveTrailingBackslash(" \t"); }, ""},
        {[] { return EnsureLeadingDot("kxf"); }, ".kxf"},
        {[] { return EnsureLeadingDot(".kxf"); }, ".kxf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built(), c.expected);
}

TEST(FileNames, ListsFilesByExtensionIgnoringCase)
{
    TempFolder folder;
    // Written before rec1.kxf, yet expected after it, so the listing has to be sorted. rec4.kxfz
    // shows that the extension must match as a whole, and the folder old.kxf that directories are
    // skipped.
    folder.Write("rec2.KXF", "x");
    folder.Write("rec1.kxf", "x");
    folder.Write("rec3.kdf", "x");
    folder.Write("rec4.kxfz", "x");
    ASSERT_TRUE(QDir(folder.Path()).mkdir("old.kxf"));
    const QString base = folder.Path() + "/";

    // The entry already present shows that results are appended and the list is not cleared first.
    QStringList list{"kept"};
    ListFilesWithExtension(list, folder.Path(), "kxf");
    EXPECT_EQ(list, (QStringList{"kept", base + "rec1.kxf", base + "rec2.KXF"}));

    PlatformStringList platformList;
    // Here the folder ends in a separator and the extension has its dot, unlike in the call above;
    // both forms must work.
    ListFilesMatching(platformList, base, "*2", ".kxf");
    ASSERT_EQ(platformList.Count(), 1);
    EXPECT_EQ(platformList[0], base + "rec2.KXF");

    QStringList none;
    // A folder that does not exist gives no entries and no exception.
    ListFilesWithExtension(none, folder.File("missing"), "kxf");
    EXPECT_TRUE(none.isEmpty());
}

TEST(FileNames, FindsAFileUnderAnotherCase)
{
    TempFolder folder;
    folder.Write("rec.dif", "x");
    // Both.dif and BOTH.DIF can exist side by side only on a case-sensitive file system, which
    // this test therefore needs.
    folder.Write("Both.dif", "x");
    folder.Write("BOTH.DIF", "x");
    // Only the last part of the given name is looked up; its old Windows folder is ignored.
    EXPECT_EQ(FindFileIgnoringCase(folder.Path(), "C:\\old\\REC.DIF"), folder.File("rec.dif"));
    // With two candidates differing only in case, the exact spelling wins.
    EXPECT_EQ(FindFileIgnoringCase(folder.Path(), "BOTH.DIF"), folder.File("BOTH.DIF"));
    EXPECT_EQ(FindFileIgnoringCase(folder.Path(), "other.dif"), "");
}

TEST(FileNames, TestsAndDeletesFiles)
{
    TempFolder folder;
    const QString file = folder.Write("rec.kdf", "x");
    const QString sub = folder.File("sub");
    ASSERT_TRUE(QDir(folder.Path()).mkdir("sub"));

    EXPECT_TRUE(DoesFileExist(file));
    EXPECT_TRUE(DoesFileExist(folder.Path() + "\\rec.kdf"));
    EXPECT_FALSE(DoesFileExist(sub));
    EXPECT_FALSE(DoesFileExist(folder.File("missing")));
    EXPECT_TRUE(IsDirectory(sub));
    EXPECT_TRUE(IsDirectory(folder.Path() + "\\sub\\"));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_FALSE(IsDirectory(folder.File("missing")));

    // Removes the write permission, so that the deletion below has to cope with a read-only file.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_TRUE(ForceDeleteFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // The file is already gone, and that counts as failure, not as success.
    EXPECT_FALSE(ForceDeleteFile(file));
    // A directory is refused and must still be there afterwards.
    EXPECT_FALSE(ForceDeleteFile(sub));
    EXPECT_TRUE(IsDirectory(sub));
}

TEST(FileNames, ApplicationPathEndsInASeparator)
{
    const QString path = GetApplicationPath();
    EXPECT_TRUE(path.endsWith(u'/'));
    // The program's file name is appended without a separator, the way callers can build names
    // from this path.
    EXPECT_TRUE(QFileInfo::exists(path + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
