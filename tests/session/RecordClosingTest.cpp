/*
 * Checks how open records are closed: when the save question comes up, what each reply leads to,
 * and who hears of the closing. A test opens records into the source or the chosen list, queues
 * replies in Answers, calls the controller and compares the logs filled by the spies and hooks.
 * Replies are used up in the order the questions come, so a test with several records also pins
 * the order in which they are asked about. Client logs that are compared whole are cleared after
 * the opening, so that they hold only what came later.
 */
#include "session/RecordClosing.h"
#include "foundation/core/Exceptions.h"
#include "session/RecordSaving.h"
#include "session/ShellHooks.h"

#include "tests/record/RecordClientSpy.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"

#include <memory>
#include <optional>

namespace {

// Closing with a scripted save question, a recorded recent-files list and a
// recording pop-up sink.
class RecordClosingTest : public OpenRecordsTest
{
protected:
    RecordClosingTest()
    {
        controller.RegisterClient(spy);
        scripted.emplace(TSessionDialogs{
            .QuerySave =
                [this](const QString& text) {
                    Questions.append(text);
                    if (Answers.isEmpty()) {
                        // A question without a queued reply fails the test here and is answered
                        // with a cancel, because takeFirst must not be called on an empty list.
                        // Tests that expect no question simply leave Answers empty.
                        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
                        return rtCancel;
                    }
                    return Answers.takeFirst();
                },
            .PopupMessages = [this] { return Popups; },
        });
    }
    // The records go while the spies and the hooks are still here.
    ~RecordClosingTest() override
    {
        // The spy leaves first, so the clean-up below is not reported to it. The records must go
        // in this body, since the members they report to are destroyed before the base class is.
        controller.UnregisterClient(spy);
        controller.CloseAllNoCloseQuery();
    }

    // A modified record, followed by a record client spy.
    TSpirometryRecordContainer& OpenModified(const QString& file, bool chosen = false)
    {
        TRecordSpec plan;
        plan.file = file;
        TSpirometryRecordContainer& record = Open(plan, chosen);
        // The modified flag is what brings up the save question; a test that wants none clears it
        // again or makes the record read-only.
        record.Editable().SetModified(true);
        // One spy serves every record opened here, so WindowLog shows how many records are closing
        // but not which. It joins after the flag is set and does not hear of that change.
        record.Locked().RegisterClient(windows);
        return record;
    }

    QList<TDialogReturnType> Answers;
    QStringList Questions;
    QStringList Closed;
    // Declared before the spy below, which is constructed with it and writes to it.
    QStringList WindowLog;
    TRecordClientSpy windows{"window", WindowLog};
    TOpenRecordsSpy spy;
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    TScopedShellHooks hooks{{.FileClosed = [this](const QString& name) { Closed.append(name); }}};
    std::optional<TScopedSessionDialogs> scripted;
};

} // namespace

TEST_F(RecordClosingTest, CancelKeepsTheRecordAndBothLists)
{
    TSpirometryRecordContainer& record = OpenModified("/data/rec01.kxf");
    OpenModified("/data/rec02.kxf", true);
    // Even with a single record to close, the reply that cancels everything counts as a refusal.
    Answers = {rtCancelAll};
    spy.Log.clear();

    EXPECT_FALSE(controller.CloseRecord(record));

    EXPECT_EQ(Questions, QStringList{"/data/rec01.kxf has changed\r\rDo you wish to save it?"});
    EXPECT_EQ(Files(controller.SrcList()), QStringList{"/data/rec01.kxf"});
    EXPECT_EQ(Files(controller.DstList()), QStringList{"/data/rec02.kxf"});
    EXPECT_TRUE(record.Locked().Modified());
    EXPECT_FALSE(WindowLog.contains("window:closing"));
    EXPECT_TRUE(Closed.isEmpty());
}

TEST_F(RecordClosingTest, NoClosesFreesAndTellsTheRecentFiles)
{
    TSpirometryRecordContainer& record = OpenModified("/data/rec01.kxf", true);
    // A converted record has two names for the recent files: its own, and the file it was
    // converted from, which is reported second.
    record.Editable().VHeader().SetConvertedFromFilename("/meter/export.xls");
    Answers = {rtNo};
    spy.Log.clear();
    WindowLog.clear();

    EXPECT_TRUE(controller.CloseRecord(record));

    EXPECT_EQ(WindowLog, QStringList{"window:closing"});
    EXPECT_EQ(Closed, QStringList({"/data/rec01.kxf", "/meter/export.xls"}));
    EXPECT_EQ(controller.TotalCount(), 0);
    EXPECT_EQ(controller.AllRecords().Count(), 0);
    // Closing one record gives the list's client a single notice.
    EXPECT_EQ(spy.Log, QStringList{"open"});
}

TEST_F(RecordClosingTest, YesWithAFailingSaveKeepsTheRecordOpenAndModified)
{
    TSpirometryRecordContainer& record = OpenModified("/data/rec01.kxf");
    IProcessUserMessage* sink = nullptr;
    // Takes the place of the real save and notes which message sink it is handed. The sink must be
    // the one PopupMessages supplies, so that a save error reaches the same pop-ups as the rest of
    // the closing.
    const TScopedRecordSaveRoad failing(
        [&](TSpirometryRecordContainer&, IProcessUserMessage* messages, bool) {
            sink = messages;
            return false;
        });
    Answers = {rtYes};

    // A yes closes the record only if the save succeeds; otherwise the unsaved changes would be
    // lost with it.
    EXPECT_FALSE(controller.CloseRecord(record));
    EXPECT_EQ(sink, Popups.get());
    EXPECT_EQ(controller.SrcCount(), 1);
    EXPECT_TRUE(record.Locked().Modified());
}

TEST_F(RecordClosingTest, YesWithASaveClosesTheSavedRecord)
{
    TSpirometryRecordContainer& record = OpenModified("/data/rec01.kxf");
    const TScopedRecordSaveRoad saving([](TSpirometryRecordContainer& r, IProcessUserMessage*, bool isNew) {
        // Closing saves under the existing name, not as a new record.
        EXPECT_FALSE(isNew);
        r.Editable().SetModified(false);
        return true;
    });
    Answers = {rtYesAll};
    EXPECT_TRUE(controller.CloseRecord(record));
    EXPECT_EQ(controller.TotalCount(), 0);
}

TEST_F(RecordClosingTest, NothingIsAskedForARecordThatIsReadOnlyOrUnchanged)
{
    // This record is still modified, so being read-only is enough by itself to suppress the
    // question.
    TSpirometryRecordContainer& readOnly = OpenModified("/data/rec01.kxf");
    readOnly.Editable().SetIsReadOnly(true);
    TSpirometryRecordContainer& unchanged = OpenModified("/data/rec02.kxf");
    unchanged.Editable().SetModified(false);

    EXPECT_TRUE(controller.CloseRecord(readOnly));
    EXPECT_TRUE(controller.CloseRecord(unchanged));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(controller.TotalCount(), 0);
}

TEST_F(RecordClosingTest, TheQuestionNamesARecordWithoutFileByItsDescription)
{
    TSpirometryRecordContainer& record = OpenModified("");
    Answers = {rtCancel};
    // The cancel also keeps the record alive, so its description can be read below.
    EXPECT_FALSE(controller.CloseRecord(record));
    EXPECT_EQ(
        Questions, QStringList{record.Locked().Description() + " has changed\r\rDo you wish to save it?"});
}

TEST_F(RecordClosingTest, RecentFilesHearOnlyOfFilesThatGoOnTheList)
{
    TSpirometryRecordContainer& notListed = OpenModified("/data/rec01.kxf");
    // This flag holds back both names, the record's own and the one it was converted from.
    notListed.Editable().SetAddToMRU(false);
    notListed.Editable().VHeader().SetConvertedFromFilename("/meter/a.xls");
    // A file name the record has not been saved under yet.
    TSpirometryRecordContainer& renamed = OpenModified("/data/rec02.kxf");
    // This flag holds back only the record's own name; the source of the conversion is still
    // reported.
    renamed.Editable().SetCheckOverwrite(true);
    renamed.Editable().VHeader().SetConvertedFromFilename("/meter/b.xls");

    controller.CloseAllNoCloseQuery();
    EXPECT_EQ(Closed, QStringList{"/meter/b.xls"});
}

TEST_F(RecordClosingTest, CloseAllNoCloseQueryClosesEverythingWithoutAsking)
{
    OpenModified("/data/rec01.kxf");
    OpenModified("/data/rec02.kxf", true);
    OpenModified("/data/rec03.kxf", true);
    spy.Log.clear();
    WindowLog.clear();

    controller.CloseAllNoCloseQuery();

    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(controller.TotalCount(), 0);
    EXPECT_EQ(WindowLog, QStringList({"window:closing", "window:closing", "window:closing"}));
    // Last item first.
    EXPECT_EQ(Closed, QStringList({"/data/rec03.kxf", "/data/rec02.kxf", "/data/rec01.kxf"}));
    // Three records leave two lists, one from the source and two from the chosen, and two notices
    // fit one for each list rather than one for each record.
    EXPECT_EQ(spy.Log.count("open"), 2);
}

TEST_F(RecordClosingTest, CloseAllAsksForEachAndGoesOnAfterAKeptRecord)
{
    OpenModified("/data/rec01.kxf");
    OpenModified("/data/rec02.kxf", true);
    OpenModified("/data/rec03.kxf", true);
    // Asked from the last item: rec03 kept, rec02 and rec01 closed.
    Answers = {rtCancel, rtNo, rtNo};

    controller.CloseAll();

    EXPECT_EQ(Questions.size(), 3);
    EXPECT_EQ(Files(controller.DstList()), QStringList{"/data/rec03.kxf"});
    EXPECT_EQ(controller.SrcCount(), 0);
    // The kept record has moved from place 1 to place 0 of its list and is selected there.
    EXPECT_EQ(controller.DstList().SelectedIndexes(), std::vector<int>{0});
}

TEST_F(RecordClosingTest, TheDeleteKeyClosesTheSelectedAndSelectsTheFirstPlace)
{
    for (const char* file : {"/a.kxf", "/b.kxf", "/c.kxf", "/d.kxf"})
        OpenModified(file);
    TOpenRecordList& src = controller.SrcList();
    src.SetSelected(1, true);
    src.SetSelected(2, true);
    // Asked from the last selected: c, then b.
    Answers = {rtNo, rtNo};
    spy.Log.clear();

    controller.DeleteSelected(src);

    EXPECT_EQ(Questions,
        QStringList({"/c.kxf has changed\r\rDo you wish to save it?",
            "/b.kxf has changed\r\rDo you wish to save it?"}));
    EXPECT_EQ(Files(src), QStringList({"/a.kxf", "/d.kxf"}));
    // Places 1 and 2 were closed, so the selection falls on place 1, the first one freed, which
    // now holds d.
    EXPECT_EQ(src.SelectedIndexes(), std::vector<int>{1});
    // Two records closed in one call give one notice, not two.
    EXPECT_EQ(spy.Log, QStringList{"open"});

    // Nothing selected: nothing happens.
    src.SetSelected(1, false);
    controller.DeleteSelected(src);
    EXPECT_EQ(controller.SrcCount(), 2);
}

TEST_F(RecordClosingTest, AFailingRecentFilesListStopsOnlyTheClosingWithTheQuestion)
{
    const TScopedShellHooks failing(
        {.FileClosed = [](const QString&) { throw EInOutError("The recent files cannot be written"); }});
    TSpirometryRecordContainer& kept = OpenModified("/data/rec01.kxf");
    Answers = {rtNo};
    // The error passes through to the caller, and the record must then still be in its list.
    EXPECT_THROW(controller.CloseRecord(kept), EInOutError);
    EXPECT_EQ(controller.SrcCount(), 1);
    spy.Log.clear();
    // An edit shows that the controller still listens to the record: a closing that fails halfway
    // must not leave it listed but unfollowed.
    kept.Editable().Demographic().SetID("H1");
    EXPECT_EQ(spy.Log, QStringList{"one:/data/rec01.kxf"}) << "still followed";

    // The same hook still throws here, but closing without questions carries on and empties the
    // lists.
    controller.CloseAllNoCloseQuery();
    EXPECT_EQ(controller.TotalCount(), 0);
}
