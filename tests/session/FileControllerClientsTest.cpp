/*
 * Covers what clients of the record registry are told, and how its two lists order, move and
 * select their records. A client hears "open" for a change to the set of open records and "one:"
 * with the file for a change to a single record, and TOpenRecordsSpy writes both down. The later
 * tests use the source and the chosen list directly and through the button methods. The last two
 * check when ShowModal answers by itself and when it hands over to the chooser.
 */
#include "record/ModelMessages.h"

#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

TRecordSpec File(const QString& file)
{
    TRecordSpec plan;
    plan.file = file;
    return plan;
}

class OpenRecordsClientsTest : public OpenRecordsTest
{
protected:
    // Runs also for the test that never registers this spy, so the code relies on unregistering an
    // unknown client doing nothing.
    ~OpenRecordsClientsTest() override { controller.UnregisterClient(spy); }

    TOpenRecordsSpy spy;
};

} // namespace

TEST_F(OpenRecordsClientsTest, ARegisteringClientHearsOfTheOpenRecordsAtOnce)
{
    Open(File("/a.kxf"));
    bool heardBeforeReturn = false;
    // Looks at the registry from inside the notification, to prove that the records can already be
    // read at that moment. A local struct cannot use the variables of the test, so they are handed
    // in as pointers.
    struct TCheck : TOpenRecordsSpy
    {
        bool* heard = nullptr;
        TFileController* owner = nullptr;
        void OpenRecordsChanged() override
        {
            *heard = owner->AllRecords().Count() == 1;
            TOpenRecordsSpy::OpenRecordsChanged();
        }
    } check;
    check.heard = &heardBeforeReturn;
    check.owner = &controller;
    controller.RegisterClient(check);
    EXPECT_TRUE(heardBeforeReturn);
    EXPECT_EQ(check.Log, QStringList{"open"});
    // After this the explicit notification must leave the log at its single entry.
    controller.UnregisterClient(check);
    controller.NotifyClientsOpenRecordsChanged();
    EXPECT_EQ(check.Log, QStringList{"open"});
}

TEST_F(OpenRecordsClientsTest, ChangesInsideTheBracketReachNobodyAndItsEndNotifiesOnce)
{
    TSpirometryRecordContainer& a = Open(File("/a.kxf"));
    TSpirometryRecordContainer& b = Open(File("/b.kxf"), true);
    controller.RegisterClient(spy);
    spy.Log.clear();

    // Brackets nest: the first EndUpdates lowers the depth from 2 to 1 and tells nobody, the
    // second closes the outer bracket and notifies.
    controller.BeginUpdates();
    controller.BeginUpdates();
    a.Editable().Demographic().SetID("A1");
    b.Editable().Demographic().SetID("B1");
    a.Editable().Demographic().SetFirstName("Ann");
    controller.EndUpdates();
    EXPECT_TRUE(spy.Log.isEmpty());
    controller.EndUpdates();
    // Three changes to two records, one in each list, come out as a single "open" without any
    // "one:" entry.
    EXPECT_EQ(spy.Log, QStringList{"open"});
}

TEST_F(OpenRecordsClientsTest, ARecordChangeRenamesItsItemInPlaceAndIsToldOnce)
{
    TSpirometryRecordContainer& a = Open(File("/a.kxf"));
    Open(File("/b.kxf"));
    controller.RegisterClient(spy);
    spy.Log.clear();
    // Fixes the starting place, so that the same index after the renaming proves that the item did
    // not move.
    ASSERT_EQ(controller.SrcList().IndexOf(a), 0);

    // "Zoe" would sort after the other item; the item keeps its place.
    a.Editable().Demographic().SetFirstName("Zoe");

    // A changed record is told as "one:" and not as "open", since the set of open records is the
    // same. The item's text follows the new description, but the list is not sorted again.
    EXPECT_EQ(spy.Log, QStringList{"one:/a.kxf"});
    EXPECT_EQ(controller.SrcList().IndexOf(a), 0);
    EXPECT_EQ(controller.SrcList().Text(0), a.Locked().Description());
    EXPECT_TRUE(controller.SrcList().Text(0).startsWith("Zoe"));
}

TEST_F(OpenRecordsTest, ViewsListEveryRecordByNameAndTheChosenInListOrder)
{
    auto plan = [](const QString& file, const QString& first, int day) {
        TRecordSpec s;
        s.file = file;
        s.firstName = first;
        s.firstDay = day;
        s.lastDay = day + 1;
        return s;
    };
    // With case respected, "bob" would come after "Cy"; ignoring it gives Ann, Ann, bob, Cy. Of
    // the two records of Ann, the one starting on day 9 precedes the one starting on day 1.
    Open(plan("/1.kxf", "bob", 1));
    Open(plan("/2.kxf", "Ann", 1), true);
    Open(plan("/3.kxf", "Ann", 9), true);
    Open(plan("/4.kxf", "Cy", 1), true);

    QStringList all;
    for (int i = 0; i < controller.AllRecords().Count(); ++i)
        all.append(controller.getAllRecord(i).Locked().Filename());
    // Names ignoring case, then the latest start first.
    EXPECT_EQ(all, QStringList({"/3.kxf", "/2.kxf", "/1.kxf", "/4.kxf"}));
    QStringList chosen;
    for (int i = 0; i < controller.DestRecords().Count(); ++i)
        chosen.append(controller.getDestRecord(i).Locked().Filename());
    // The indexes of getDestRecord must match the places in the chosen list, because callers can
    // reach the same record through either.
    EXPECT_EQ(chosen, Files(controller.DstList()));
    EXPECT_EQ(controller.DestCount(), 3);
    EXPECT_EQ(controller.SrcCount(), 1);
    EXPECT_EQ(controller.TotalCount(), 4);
}

TEST_F(OpenRecordsTest, ListsKeepTheirItemsInTextOrderIgnoringCase)
{
    // Items are added straight to the list with texts unrelated to their records, so the order can
    // depend on nothing but the text and the order of adding.
    TOpenRecordList& list = controller.SrcList();
    for (const char* text : {"beta", "Alpha", "alpha", "Gamma", "ALPHA"})
        list.Add(text, MakeRecord({}));
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.append(list.Text(i));
    // Equal texts keep the order they came in.
    EXPECT_EQ(texts, QStringList({"Alpha", "alpha", "ALPHA", "beta", "Gamma"}));
}

TEST_F(OpenRecordsTest, MovesTakeTheSelectedItemsAndSelectTheFirstPlaceLeft)
{
    for (const char* file : {"/a.kxf", "/b.kxf", "/c.kxf", "/d.kxf"})
        Open(File(file));
    TOpenRecordList& src = controller.SrcList();
    // Indexes 1 and 2 are b and c. Once they have moved, d has slid into index 1, the first place
    // left, and is selected there.
    src.SetSelected(1, true);
    src.SetSelected(2, true);

    controller.IncludeBtnClick();
    EXPECT_EQ(Files(src), QStringList({"/a.kxf", "/d.kxf"}));
    EXPECT_EQ(Files(controller.DstList()), QStringList({"/b.kxf", "/c.kxf"}));
    EXPECT_EQ(src.SelectedIndexes(), std::vector<int>{1});
    EXPECT_EQ(controller.DestCount(), 2);

    controller.ExcAllBtnClick();
    // The returning records are put back in text order and not at the end, so b and c stand
    // between a and d again.
    EXPECT_EQ(Files(src), QStringList({"/a.kxf", "/b.kxf", "/c.kxf", "/d.kxf"}));
    EXPECT_EQ(controller.DestCount(), 0);
    EXPECT_EQ(controller.DestRecords().Count(), 0);

    controller.IncAllBtnClick();
    EXPECT_EQ(controller.SrcCount(), 0);
    EXPECT_EQ(controller.DestRecords().Count(), 4);
    // Index 3 is d, the last of four. With three items left that place no longer exists, so the
    // selection falls back to index 2.
    controller.DstList().SetSelected(3, true);
    controller.ExcludeBtnClick();
    EXPECT_EQ(Files(src), QStringList{"/d.kxf"});
    // Past the end: the last item.
    EXPECT_EQ(controller.DstList().SelectedIndexes(), std::vector<int>{2});
}

TEST_F(OpenRecordsTest, ShowModalWithoutRecordsSaysSoAndAnswersCancel)
{
    QStringList told;
    const TScopedModelMessageHandler messages([&told](const QString& text, TModelMessageButtons) {
        told.append(text);
        return TModelMessageAnswer::OK;
    });
    bool chooserShown = false;
    const TScopedSessionDialogs chooser(
        {.ChooseRecords = [&](TFileController&, const QString&, const QString&, const QString&) {
            chooserShown = true;
            return true;
        }});
    // Without open records the answer is false, after a message and without the chooser, although
    // the chooser set up here would have accepted.
    EXPECT_FALSE(controller.ShowModal("Title", "Yes", "No"));
    EXPECT_EQ(told,
        QStringList{"You have not loaded any files\n\nUse 'File - Open from Tarvo Server' to load some"});
    EXPECT_FALSE(chooserShown);

    told.clear();
    // False means that nothing is chosen, and the user has already been told, so a caller needs no
    // message of its own.
    EXPECT_FALSE(controller.CheckNoDest());
    EXPECT_EQ(told,
        QStringList{
            "You have not selected any files\n\nUse the '<<', '>>', '<' and '>' buttons to choose files"});
}

TEST_F(OpenRecordsTest, ShowModalWithOneRecordChoosesItWithoutTheChooser)
{
    int chooserShown = 0;
    QStringList captions;
    const TScopedSessionDialogs chooser(
        {.ChooseRecords = [&](TFileController&, const QString& title, const QString& yes, const QString& no) {
            ++chooserShown;
            captions = {title, yes, no};
            return false;
        }});
    Open(File("/a.kxf"));
    // The record was opened outside the chosen list. As there is nothing to choose from, ShowModal
    // moves it there itself and answers true.
    EXPECT_TRUE(controller.ShowModal("Title", "Yes", "No"));
    EXPECT_EQ(Files(controller.DstList()), QStringList{"/a.kxf"});
    EXPECT_EQ(controller.DestRecords().Count(), 1);
    EXPECT_EQ(chooserShown, 0);

    Open(File("/b.kxf"));
    // A second record makes the choice real, so the chooser is shown with the three captions
    // passed through, and its false answer becomes the result.
    EXPECT_FALSE(controller.ShowModal("Title", "Yes", "No"));
    EXPECT_EQ(chooserShown, 1);
    EXPECT_EQ(captions, QStringList({"Title", "Yes", "No"}));
}
