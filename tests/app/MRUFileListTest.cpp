/*
 * Drives a list of recently closed files through its public calls, with its counts and file names
 * kept in the program information under "MRU". Files go in through FileClosed and come out as the
 * list itself, as menu captions, as stored values or as signals for the files picked. Tests that
 * need entries store the two counts before constructing the list, since the expected lengths
 * follow from them. The helpers turn a menu or the stored values into plain string lists, so that
 * a whole order is compared at once.
 */
#include "app/MRUFileList.h"
#include "foundation/core/ProgramInformation.h"
#include "tests/app/AppFixture.h"
#include "windows/base/MRUFileListMoreDialog.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace {

QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (QAction* action : menu.actions())
        captions.append(action->text());
    return captions;
}

// The names found give just the number of values; the values are then read by index 0, 1, 2, so
// the result is in stored order whatever order the names come back in.
QStringList StoredFiles()
{
    QStringList files;
    QStringList names;
    ProgramInformation().LoadValueNames(QStringLiteral("MRU\\Files"), names);
    for (int i = 0; i < names.size(); ++i)
        files.append(ProgramInformation().LoadString(QStringLiteral("MRU\\Files"), QString::number(i), {}));
    return files;
}

// Call this before constructing the list under test, which is expected to hold these counts from
// the start.
void SetCounts(int display, int store)
{
    ProgramInformation().SaveInteger(
        QStringLiteral("MRU"), QStringLiteral("Number of files to display"), display);
    ProgramInformation().SaveInteger(
        QStringLiteral("MRU"), QStringLiteral("Number of files to store"), store);
}

} // namespace

using MRUFileListTest = AppTest;

TEST_F(MRUFileListTest, KeepsTheMostRecentFilesOnceEachAndSavesThemInOrder)
{
    SetCounts(4, 3);
    {
        TMRUFileList list;
        for (const char* name : {"/r/A.kxf", "/r/B.kxf", "/r/C.kxf", "/r/D.kxf"})
            list.FileClosed(QString::fromLatin1(name));
        // Four files closed with room for three: A, the oldest, has dropped out.
        EXPECT_EQ(list.Files(), QStringList({"/r/D.kxf", "/r/C.kxf", "/r/B.kxf"}));
        // Differs from B in letter case alone, so it counts as the same file: the entry moves to
        // the front with its new spelling and the list stays three long. The empty name after it
        // adds nothing.
        list.FileClosed(QStringLiteral("/r/b.KXF"));
        list.FileClosed(QString());
        EXPECT_EQ(list.Files(), QStringList({"/r/b.KXF", "/r/D.kxf", "/r/C.kxf"}));
        list.Save();
    }
    EXPECT_EQ(StoredFiles(), QStringList({"/r/b.KXF", "/r/D.kxf", "/r/C.kxf"}));
    TMRUFileList again;
    EXPECT_EQ(again.Files(), QStringList({"/r/b.KXF", "/r/D.kxf", "/r/C.kxf"}));
    // A display count of 4 above the store count of 3 is read back as stored; loading does not
    // bring the two into line.
    EXPECT_EQ(again.MaxMRUDisplayCount(), 4);
    EXPECT_EQ(again.MaxMRUStoreCount(), 3);
}

TEST_F(MRUFileListTest, CountsMissingReadAsNoneAndUnreadableAsFourAndTen)
{
    {
        // With no counts stored both read as 0, so a closed file has no room and the list stays
        // empty.
        TMRUFileList fresh;
        fresh.FileClosed(QStringLiteral("/r/A.kxf"));
        EXPECT_EQ(fresh.MaxMRUDisplayCount(), 0);
        EXPECT_EQ(fresh.MaxMRUStoreCount(), 0);
        EXPECT_TRUE(fresh.Files().isEmpty());
    }
    // Text that is no number is not treated like a missing value: it gives 4 and 10 instead of 0.
    ProgramInformation().SaveString(QStringLiteral("MRU"), QStringLiteral("Number of files to display"), "x");
    ProgramInformation().SaveString(QStringLiteral("MRU"), QStringLiteral("Number of files to store"), "y");
    TMRUFileList unreadable;
    EXPECT_EQ(unreadable.MaxMRUDisplayCount(), 4);
    EXPECT_EQ(unreadable.MaxMRUStoreCount(), 10);
}

TEST_F(MRUFileListTest, MenuShowsNumberedEntriesThenBareNamesAndOpensTheClickedFile)
{
    // Fourteen files are closed below, all within the store count of 20; the menu shows twelve of
    // them and the "&More ...." entry, thirteen actions in all.
    SetCounts(12, 20);
    TMRUFileList list;
    QMenu menu;
    list.SetActionClient(&menu);
    QStringList opened;
    QObject::connect(&list, &TMRUFileList::MRUFileClicked, [&](const QString& name) { opened.append(name); });
    list.BeginUpdates();
    // Counting down makes F0 the latest of these. R&D, closed after it, takes position 0, so Fn
    // stands at position n + 1.
    for (int i = 12; i >= 0; --i)
        list.FileClosed(QStringLiteral("/r/F%1.kxf").arg(i));
    list.FileClosed(QStringLiteral("/r/R&D.kxf"));
    EXPECT_TRUE(menu.actions().isEmpty());
    list.EndUpdates();
    const QStringList captions = Captions(menu);
    ASSERT_EQ(captions.size(), 13);
    // The ampersand of the file name is doubled in the caption, or the menu would take it for a
    // mnemonic. The signal carries the name with a single one.
    EXPECT_EQ(captions[0], QStringLiteral("&0 /r/R&&D.kxf"));
    EXPECT_EQ(captions[1], QStringLiteral("&1 /r/F0.kxf"));
    EXPECT_EQ(captions[9], QStringLiteral("&9 /r/F8.kxf"));
    // The digits 0 to 9 are used up by the first ten entries, so from position 10 the caption is
    // the bare name.
    EXPECT_EQ(captions[10], QStringLiteral("/r/F9.kxf"));
    EXPECT_EQ(captions[11], QStringLiteral("/r/F10.kxf"));
    EXPECT_EQ(captions[12], QStringLiteral("&More ...."));
    menu.actions()[0]->trigger();
    menu.actions()[11]->trigger();
    EXPECT_EQ(opened, QStringList({"/r/R&D.kxf", "/r/F10.kxf"}));
}

TEST_F(MRUFileListTest, BracketRebuildsOnceAtItsEndAndTrimsAfter)
{
    SetCounts(2, 2);
    TMRUFileList list;
    QMenu menu;
    list.SetActionClient(&menu);
    list.BeginUpdates();
    list.BeginUpdates();
    for (const char* name : {"A", "B", "C"})
        list.FileClosed(QString::fromLatin1(name));
    // Ends the inner bracket alone: the menu is still empty and all three files are held, although
    // the store count is 2.
    list.EndUpdates();
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(list.Files().size(), 3);
    list.EndUpdates();
    // Built from the untrimmed list, so "&More ...." is there.
    EXPECT_EQ(Captions(menu), QStringList({"&0 C", "&1 B", "&More ...."}));
    EXPECT_EQ(list.Files(), QStringList({"C", "B"}));
}

TEST_F(MRUFileListTest, StoreCountBelowTheDisplayCountLowersIt)
{
    SetCounts(5, 8);
    TMRUFileList list;
    list.SetMaxMRUStoreCount(3);
    EXPECT_EQ(list.MaxMRUDisplayCount(), 3);
    // The rule works one way: storing 3 pulled the display count down from 5, but a display count
    // of 6 set afterwards stands above the store count.
    list.SetMaxMRUDisplayCount(6);
    EXPECT_EQ(list.MaxMRUDisplayCount(), 6);
}

TEST_F(MRUFileListTest, MoreDialogListsEveryFileAndHandsOnThePickedOnes)
{
    SetCounts(1, 5);
    TMRUFileList list;
    for (const char* name : {"A", "B", "C"})
        list.FileClosed(QString::fromLatin1(name));
    // Nothing takes the picked files yet: no dialog.
    list.MoreClick();
    EXPECT_EQ(logOns, 0);
    QList<QStringList> calls;
    QObject::connect(
        &list, &TMRUFileList::MRUFilesClicked, [&](const QStringList& names) { calls.append(names); });
    struct Case
    {
        QList<int> picked;
        int result;
        QList<QStringList> calls;
    };
    // Rows are C, B, A, latest first, so picking 0 and 2 hands on C and A. Accepting with nothing
    // picked still gives one call, with an empty list; rejecting gives none.
    const Case cases[] = {
        {{}, QDialog::Accepted, {QStringList()}},
        {{0, 2}, QDialog::Accepted, {QStringList({"C", "A"})}},
        {{1}, QDialog::Rejected, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        QStringList listed;
        // Takes the place of running the dialog: it picks the rows and its return value is the
        // dialog's result.
        LogOn = [&](TVaskForm& form) {
            auto& dialog = dynamic_cast<TfMRUFileListMoreDialog&>(form);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please select the files you wish to open ..."));
            EXPECT_EQ(dialog.FileListBox->currentRow(), 0);
            for (int i = 0; i < dialog.FileListBox->count(); ++i) {
                listed.append(dialog.FileListBox->item(i)->text());
                // Set for each row, picked or not, so that a row selected when the dialog opened
                // does not count as picked.
                dialog.FileListBox->item(i)->setSelected(c.picked.contains(i));
            }
            return c.result;
        };
        list.MoreClick();
        EXPECT_EQ(listed, QStringList({"C", "B", "A"}));
        EXPECT_EQ(calls, c.calls);
    }
}
