/*
 * Exercises a store of typed values, arranged in keys like a registry and kept in a text file. A
 * path given to the constructor picks the file; without one the tests steer it into a temporary
 * folder through XDG_CONFIG_HOME. Paths passed to the load and save calls are relative to the root
 * key, which is SOFTWARE/TARVO unless switched, and become the bracketed sections of the file.
 * Strings and integers are distinct kinds, and booleans are kept as integers. Several tests open a
 * second store on the same file to prove that a value reached the disk.
 */
#include "tests/support/Raised.h"

#include "foundation/core/ProgramInformation.h"
#include "foundation/core/RegistryRootKey.h"
#include "foundation/core/SettingsFileFormat.h"

#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// A file that cannot be opened gives an empty array, so a check for some expected text fails
// instead of stopping the run.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RegistryStoreTest : public ::testing::Test
{
protected:
    // Declared before store, whose file name is built from it. The file does not exist until
    // something is saved.
    TempFolder folder;
    TProgramInformation store{folder.File("Tarvo.settings")};
};

} // namespace

TEST_F(RegistryStoreTest, FileInConfigFolderKeepsTextAndDwordApart)
{
    // Stays in force for the whole test, so that writer and reader, both built without a path,
    // settle on the same file in the temporary folder.
    const TEnvironmentSwitch config("XDG_CONFIG_HOME", folder.Path().toLocal8Bit());
    TProgramInformation writer;
    // An ASSERT, so that the test ends here rather than saving into a real configuration folder.
    ASSERT_TRUE(writer.FileName().startsWith(folder.Path() + "/")) << writer.FileName().toStdString();
    EXPECT_TRUE(writer.SaveString("Options\\Printing", "ReversePrinting", "No"));
    EXPECT_TRUE(writer.SaveBoolean("Options\\EPR", "Use", true));

    const QByteArray text = FileText(writer.FileName());
    // The backslash of the path becomes a slash in the section name, and a string is written in
    // quotes.
    EXPECT_TRUE(text.contains("[SOFTWARE/TARVO/Options/Printing]\n\"ReversePrinting\"=\"No\"\n"))
        << text.data();
    // A boolean is written as a number of eight hexadecimal digits, here 1 for true.
    EXPECT_TRUE(text.contains("[SOFTWARE/TARVO/Options/EPR]\n\"Use\"=dword:00000001\n")) << text.data();

    const TProgramInformation reader;
    EXPECT_EQ(reader.LoadString("Options\\Printing", "ReversePrinting", "Yes"), "No");
    EXPECT_TRUE(reader.LoadBoolean("Options\\EPR", "Use", false));
    // The stored "No" is not converted to a boolean, and the default does not stand in for it
    // either.
    EXPECT_EQ(ErrorOf([&] { reader.LoadBoolean("Options\\Printing", "ReversePrinting", false); }),
        "ERegistryException: Invalid data type for 'ReversePrinting'");
}

// A file written by hand (or an older program) is read with its kinds, and
// its names match whatever their case.
TEST_F(RegistryStoreTest, ReadsKindsAndEscapesFromAFile)
{
    // Mixes both kinds of line end and spells the first key in other cases than the loads below.
    // In the file the tab is the four characters \x09, whereas the é stands as its two raw UTF-8
    // bytes.
    const QString path = folder.Write("Hand.settings",
        "; comment\r\n"
        "[software/tarvo/OPTIONS/epr]\r\n"
        "\"use\"=dword:00000002\r\n"
        "\"Count\"=dword:ffffffff\r\n"
        "[SOFTWARE/TARVO/Options/Folders]\n"
        "\"Default\"=\"C:\\\\Data \\\"x\\\"\\x09\xC3\xA9\"\n");
    const TProgramInformation hand(path);
    // The stored number is 2, so a value other than 1 also reads as true.
    EXPECT_TRUE(hand.LoadBoolean("Options\\EPR", "Use", false));
    // ffffffff is -1 as a signed 32-bit number. The path may use a slash in place of the
    // backslash.
    EXPECT_EQ(hand.LoadInteger("Options/EPR", "count", 0), -1);
    EXPECT_EQ(
        hand.LoadString("Options\\Folders", "Default", ""), QString::fromUtf8("C:\\Data \"x\"\t\xC3\xA9"));
}

TEST_F(RegistryStoreTest, MissingValuesGiveTheDefaultAndWriteNothing)
{
    EXPECT_EQ(store.LoadInteger("Options\\Nowhere", "Missing", 42), 42);
    EXPECT_EQ(store.LoadString("Options\\Nowhere", "Missing", "dflt"), "dflt");
    EXPECT_TRUE(store.LoadBoolean("Options\\Nowhere", "Missing", true));
    // Loading must not create the file, not even an empty one.
    EXPECT_FALSE(QFile::exists(store.FileName()));
}

TEST_F(RegistryStoreTest, ValuesRoundTripWithTheirKinds)
{
    store.SaveBoolean("Options\\EPR", "Use", false);
    EXPECT_FALSE(store.LoadBoolean("Options\\EPR", "Use", true));
    // The boolean false reads as the integer 0, not as the default 9, because the two share one
    // kind.
    EXPECT_EQ(store.LoadInteger("Options\\EPR", "Use", 9), 0);
    // The lowest 32-bit integer, written as a difference because 2147483648 on its own does not
    // fit an int. It appears in the file as 80000000.
    store.SaveInteger("Options\\Window", "Left", -2147483647 - 1);
    EXPECT_EQ(store.LoadInteger("Options\\Window", "Left", 0), -2147483647 - 1);
    store.SaveString("Options\\Internet", "Server", "");
    // A saved empty string is a value in its own right, so the default is not used.
    EXPECT_EQ(store.LoadString("Options\\Internet", "Server", "dflt"), "");

    const TProgramInformation again(store.FileName());
    EXPECT_EQ(again.LoadInteger("Options\\Window", "Left", 0), -2147483647 - 1);
    // Reads the file without the store, to see the kinds as parsed. The map's keys are the full
    // key path with the value name as the last part.
    QSettings::SettingsMap map;
    QFile file(store.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ReadSettingsFile(file, map));
    EXPECT_EQ(map.value("SOFTWARE/TARVO/Options/EPR/Use").typeId(), QMetaType::Int);
    EXPECT_EQ(map.value("SOFTWARE/TARVO/Options/Internet/Server").typeId(), QMetaType::QString);
    EXPECT_EQ(map.value("SOFTWARE/TARVO/Options/Window/Left"), QVariant(-2147483647 - 1));
    EXPECT_TRUE(FileText(store.FileName()).contains("\"Left\"=dword:80000000\n"));
}

TEST_F(RegistryStoreTest, ReadingAnotherKindRaises)
{
    store.SaveString("Options\\Printing", "ReversePrinting", "Yes");
    store.SaveInteger("Options\\EPR", "Use", 1);
    // In each case the value exists with another kind than the one asked for. That raises, unlike
    // a missing value, which gives the default.
    const struct
    {
        std::function<void()> load;
        const char* name;
    } cases[] = {
        {[&] { store.LoadBoolean("Options\\Printing", "ReversePrinting", false); }, "ReversePrinting"},
        {[&] { store.LoadInteger("Options\\Printing", "ReversePrinting", 0); }, "ReversePrinting"},
        {[&] { store.LoadString("Options\\EPR", "Use", ""); }, "Use"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.load), QString("ERegistryException: Invalid data type for '%1'").arg(c.name));
}

TEST_F(RegistryStoreTest, NamesIgnoreCase)
{
    store.SaveInteger("options\\epr", "USE", 5);
    // Replaces the 5 saved above, since key and value names match whatever their case; one name
    // remains.
    store.SaveInteger("Options\\EPR", "Use", 6);
    EXPECT_EQ(store.LoadInteger("OPTIONS/Epr", "use", 0), 6);
    QStringList names;
    store.LoadValueNames("Options\\EPR", names);
    EXPECT_EQ(names.size(), 1);
}

TEST_F(RegistryStoreTest, ValueNamesMayHoldSeparatorsAndEscapeMarks)
{
    // Taken literally, "a/b" would be a value b in a sub-key a, and "50%2F" could come back as
    // "50/". The empty name and "@" have to stay apart too. Each name stores its own index, so two
    // names falling together would show as a wrong number.
    const QStringList awkward = {"a/b", "c\\d", "50%2F", "@", "", "e@f%"};
    for (int i = 0; i < awkward.size(); ++i)
        store.SaveInteger("Options\\Odd", awkward[i], i);
    for (int i = 0; i < awkward.size(); ++i)
        EXPECT_EQ(store.LoadInteger("Options\\Odd", awkward[i], -1), i) << awkward[i].toStdString();
    // The stale entry shows that the list is replaced, not added to.
    QStringList names{"stale"};
    store.LoadValueNames("Options\\Odd", names);
    names.sort();
    QStringList expected = awkward;
    expected.sort();
    EXPECT_EQ(names, expected);
    QStringList keys{"stale"};
    store.LoadKeyNames("Options\\Odd", keys);
    // No name was split at its separator, or a sub-key would be listed here.
    EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RegistryStoreTest, ListsSubKeysAndValues)
{
    store.SaveString("Options\\KeyNameValues\\Jobs", "restrict", "x");
    store.SaveBoolean("Options\\KeyNameValues\\Agents", "restrict", true);
    store.SaveString("Options\\KeyNameValues", "Version", "2");
    QStringList keys{"stale"};
    store.LoadKeyNames("Options\\KeyNameValues", keys);
    keys.sort();
    // Lists the direct sub-keys alone; the value "Version" of the same key shows up in the other
    // list.
    EXPECT_EQ(keys, QStringList({"Agents", "Jobs"}));
    QStringList values{"stale"};
    store.LoadValueNames("Options\\KeyNameValues", values);
    EXPECT_EQ(values, QStringList({"Version"}));
    // keys still holds the two names from above, so a key that does not exist must empty the list.
    store.LoadKeyNames("Options\\Missing", keys);
    EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RegistryStoreTest, EscapedKeyNamesStayOneKey)
{
    // Without escaping, the slash and the backslash would split this name into three levels of
    // keys.
    const QString name = "p051 Pre Cleaning / Post RPE \\ 50%";
    store.SaveBoolean("Options\\KeyNameValues\\" + EscapeKeyName(name), "restrict", true);
    QStringList keys;
    store.LoadKeyNames("Options\\KeyNameValues", keys);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(UnescapeKeyName(keys[0]), name);
    // The listed name is still escaped and can go straight back into a path.
    EXPECT_TRUE(store.LoadBoolean("Options\\KeyNameValues\\" + keys[0], "restrict", false));
}

TEST_F(RegistryStoreTest, DeleteDataRemovesOnlyTheValue)
{
    store.SaveString("Options", "Recent", "a.kxf");
    store.SaveString("Options\\Recent", "File1", "b.kxf"); // a sub-key of the same name
    EXPECT_TRUE(store.DeleteData("Options", "Recent"));
    EXPECT_EQ(store.LoadString("Options", "Recent", "gone"), "gone");
    EXPECT_EQ(store.LoadString("Options\\Recent", "File1", ""), "b.kxf");
    // The value is already gone, so there is nothing to delete; a missing key gives the same
    // answer and no exception.
    EXPECT_FALSE(store.DeleteData("Options", "Recent"));
    EXPECT_FALSE(store.DeleteData("Options\\Missing", "Recent"));
}

TEST_F(RegistryStoreTest, DeletePathRemovesTheWholeTree)
{
    store.SaveString("Options\\Tree", "Top", "1");
    store.SaveInteger("Options\\Tree\\A", "Mid", 2);
    store.SaveInteger("Options\\Tree\\A\\B\\C", "Deep", 3);
    // Starts with the same letters as "Tree", so it would be lost if the path were compared as a
    // bare prefix without the separator after it.
    store.SaveString("Options\\TreeSibling", "Keep", "k");
    store.SaveString("Options", "Tree", "value of the parent"); // same name as the key
    EXPECT_TRUE(store.DeletePath("Options\\Tree"));

    QStringList keys;
    store.LoadKeyNames("Options", keys);
    // The value "Tree" of the parent survives, but it is not a key and is not listed.
    EXPECT_EQ(keys, QStringList({"TreeSibling"}));
    EXPECT_EQ(store.LoadInteger("Options\\Tree\\A\\B\\C", "Deep", -1), -1);
    EXPECT_EQ(store.LoadString("Options\\TreeSibling", "Keep", ""), "k");
    EXPECT_EQ(store.LoadString("Options", "Tree", ""), "value of the parent");
    EXPECT_FALSE(store.DeletePath("Options\\Tree"));
    EXPECT_FALSE(store.DeletePath("Options\\Never"));
}

TEST_F(RegistryStoreTest, RootCannotBeDeleted)
{
    store.SaveString("Options", "Keep", "k");
    // An empty path and a lone separator of either kind all mean the root, and the refusal leaves
    // its contents in place.
    for (const char* path : {"", "\\", "/"})
        EXPECT_EQ(ErrorOf([&] { store.DeletePath(path); }),
            "Exception: TProgramInformation.DeletePath: Not allowed to delete the root node")
            << path;
    EXPECT_EQ(store.LoadString("Options", "Keep", ""), "k");
}

TEST_F(RegistryStoreTest, SwitchedRootReadsTheOtherKey)
{
    const QString path = folder.Write("Db.settings",
        "[SOFTWARE/TARVODB]\n\"dbpath\"=\"/srv/records\"\n[SOFTWARE/TARVO]\n\"dbpath\"=\"wrong\"\n");
    const TProgramInformation db(path);
    {
        // db was built before the switch and still follows it, so the root is applied when a value
        // is loaded, not when the store is made.
        const TRegistryRootSwitch root("\\SOFTWARE\\TARVODB\\");
        EXPECT_EQ(db.LoadString("", "dbpath", ""), "/srv/records");
    }
    EXPECT_EQ(RegistryRootKey(), "\\SOFTWARE\\TARVO\\");
    EXPECT_EQ(db.LoadString("", "dbpath", ""), "wrong");
}

TEST_F(RegistryStoreTest, UnwritableFileRaisesOnSave)
{
    // A plain file stands where the folder should be, so the settings file cannot be created below
    // it.
    const QString blocker = folder.Write("not-a-folder", "x");
    TProgramInformation broken(blocker + "/Tarvo.settings");
    EXPECT_EQ(ErrorOf([&] { broken.SaveString("Options", "Name", "v"); }),
        "ERegistryException: Failed to set data for 'Name'");
    EXPECT_FALSE(broken.DeletePath("Options"));
}

TEST_F(RegistryStoreTest, GlobalStoreCanBePointedElsewhere)
{
    const QString previous = ProgramInformation().FileName();
    {
        const TScopedProgramInformation scoped(folder.File("Global.settings"));
        ProgramInformation().SaveInteger("Options", "N", 7);
        // A separate store on that file sees the 7, so the global store really wrote there.
        // Leaving the scope restores the previous file.
        EXPECT_EQ(TProgramInformation(folder.File("Global.settings")).LoadInteger("Options", "N", 0), 7);
    }
    EXPECT_EQ(ProgramInformation().FileName(), previous);
}

TEST_F(RegistryStoreTest, DamagedLineLosesOnlyItself)
{
    // "Bad" has two digits where eight are expected, and the garbage line is no entry at all; the
    // good lines around them still count.
    const QString path = folder.Write("Damaged.settings",
        "[SOFTWARE/TARVO/Options]\n\"Good\"=\"kept\"\n\"Bad\"=dword:12\ngarbage\n\"Other\"=dword:00000003\n");
    TProgramInformation damaged(path);
    EXPECT_EQ(damaged.LoadString("Options", "Good", ""), "kept");
    EXPECT_EQ(damaged.LoadInteger("Options", "Other", 0), 3);
    // The damaged number is treated as missing and gives the default.
    EXPECT_EQ(damaged.LoadInteger("Options", "Bad", -1), -1);
    // Saving writes the file anew from what was understood, so the good entries stay and the
    // garbage line disappears.
    damaged.SaveInteger("Options", "New", 4);
    const TProgramInformation reread(path);
    EXPECT_EQ(reread.LoadString("Options", "Good", ""), "kept");
    EXPECT_EQ(reread.LoadInteger("Options", "New", 0), 4);
    EXPECT_FALSE(FileText(path).contains("garbage"));
}
