// "Open file(s)": its lists, searches and combinations, and the opening of
// the chosen records from the fake record server.

#include "windows/server/OpenInternet.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/ShowModal.h"
#include "record/SpirometryRecord.h"
#include "server/LocalRecordBackups.h"
#include "server/PendingRecordBackups.h"
#include "tests/support/QtPrinters.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/server/InternetRecordList.h"
#include "windows/server/OpenInternetProgress.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives the dialog and its batch window by calling their actions and timer handlers directly. The
// first group of tests searches the details file that ServerListsFixture provides, and reads the
// record IDs left in the list. The second group passes chosen records to OpenServerRecords; the
// fake server answers each with the two readings below, and the handlers gather the message boxes
// and the tree of results. The last test adds a local backup of a record and goes through the
// choices a person has before it opens.
const QByteArray ServerRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords><serialspirometryrecord><version>2</version>
<demographic><workplace>C07C35714963668A8EC1B8784F83D143</workplace></demographic>
<timeline><reading><datetime>2024-03-01T07:00:00.000Z</datetime><values><pef>410</pef></values></reading>
<reading><datetime>2024-03-02T07:00:00.000Z</datetime><values><pef>400</pef></values></reading></timeline>
</serialspirometryrecord></serialspirometryrecords>
)";

// Gathers the IDs as a set, so the comparison does not depend on the sorting of the list. Tests
// that care about order read the rows themselves.
std::set<int32_t> RecordIds(const TfrInternetRecordList& frame)
{
    std::set<int32_t> ids;
    for (int i = 0; i < frame.Count(); ++i)
        ids.insert(frame.getPersonalDetails(i)->InternetRecordId);
    return ids;
}

class OpenInternetDialog : public ::testing::Test, public ServerListsFixture
{
protected:
    // The action switches between the two modes and the form opens in the simple one, so after
    // this call a test stands in advanced mode. Tests of the simple mode call it once more.
    OpenInternetDialog()
    {
        Form->show();
        Form->actnAdvancedModeExecute();
    }

    TFormLease<Tfopeninternet> Form;
};

} // namespace

// The list is sorted by surname, so row 1 is Brown, record 102. Open stays disabled until a row is
// selected, and then hands over that one record in PersonalDetails.
TEST_F(OpenInternetDialog, SimpleModeListsEveryRecordBySurname)
{
    Form->actnAdvancedModeExecute();
    EXPECT_EQ(Form->DialogMode(), Tfopeninternet::dmSimple);
    EXPECT_EQ(Form->frRecordsCurrent(), Form->frRecordsSimple);
    QStringList surnames;
    for (int i = 0; i < Form->frRecordsSimple->Count(); ++i)
        surnames << Form->frRecordsSimple->getPersonalDetails(i)->FamilyName;
    EXPECT_EQ(surnames,
        (QStringList{QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Smith"),
            QStringLiteral("Smith"), QStringLiteral("Zed")}));
    EXPECT_FALSE(Form->bOpen->isEnabled());
    Form->frRecordsSimple->SelectRow(1);
    EXPECT_TRUE(Form->bOpen->isEnabled());
    Form->actnOpenExecute();
    ASSERT_EQ(Form->PersonalDetails().Count(), 1);
    EXPECT_EQ(Form->PersonalDetails().getByIndex(0)->InternetRecordId, 102);
}

TEST_F(OpenInternetDialog, ARecordWithoutReadingsShowsNoDatesAndEveryColumnFitsAtTheFirstSize)
{
    // Record 106 of Ann Brown was saved before it had readings: no start or end date.
    TInternetPersonalDetailsList list;
    Add(list, 106, 2, "x12", "Ann", "Brown", "Mill", 0, 0);
    // Record 107 has 401769 for both dates where 106 has 0. Either value has to leave the two date
    // columns blank.
    Add(list, 107, 2, "x12", "Ann", "Brown", "Mill", 401769, 401769);
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_TRUE(
            SavePersonalDetailsToFile(*list.getByIndex(i), F.Kpd.KpdFile, nullptr, QString(), QString()));
    Form->actnAdvancedModeExecute();
    // Shown afresh, as the dialog opens.
    Form->hide();
    Form->show();
    TfrInternetRecordList& frame = *Form->frRecordsSimple;
    QTreeWidget& view = *frame.lvRecords();
    // Rows are found by record ID, because sorting by surname puts these two next to Ann Brown's
    // other record in the middle of the list.
    for (const int32_t id : {106, 107}) {
        const QTreeWidgetItem* row = view.topLevelItem(frame.indexofRecordId(id));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(3), QString()) << id;
        EXPECT_EQ(row->text(4), QString()) << id;
    }
    // Lets Qt handle the pending layout events first; measured before that, the widths could still
    // be those of the old layout. A scroll bar maximum of 0 means that the columns fit into the
    // view together.
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    for (int column = 0; column < view.columnCount(); ++column) {
        // Starts from the heading, measured in the header's own font, and then takes the longest
        // cell in the font of the view. A column narrower than the result would cut off text.
        int widest = view.header()->fontMetrics().horizontalAdvance(view.headerItem()->text(column));
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            widest =
                std::max(widest, view.fontMetrics().horizontalAdvance(view.topLevelItem(i)->text(column)));
        EXPECT_GE(view.columnWidth(column), widest) << column;
    }
}

// Each search replaces the list that the one before it left, as no other combination has been set.
TEST_F(OpenInternetDialog, LocalSearchesFindWhatTheyShould)
{
    Form->edtPID->setText(QStringLiteral("12"));
    Form->actnSearchByIDExecute();
    // An ID matches on any part of it: "12" is found in A123, x12 and A1234.
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{101, 102, 103, 105}));

    // Blanks, commas and tabs all separate IDs, and the box is rewritten with one to a line. Here
    // whole IDs count, ignoring case: a123 finds records 101 and 105 but not 103, whose ID is
    // A1234. An ID that nobody has is simply not found.
    Form->mpidlist->setPlainText(QStringLiteral(" a123 ,x12\tnone"));
    Form->actnpidlistExecute();
    EXPECT_EQ(Form->mpidlist->toPlainText(), QStringLiteral("a123\nx12\nnone"));
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{101, 102, 105}));

    Form->edtFirstName->setText(QStringLiteral("sam"));
    Form->actnSearchByNameExecute();
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{101, 104, 105}));

    Form->edtCompany->setText(QStringLiteral("bAKERY"));
    Form->actnSearchByCompanyExecute();
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{101, 103, 105}));

    // The button waits for both dates; the first alone does not enable it.
    EXPECT_FALSE(Form->bSearchByDate->isEnabled());
    Form->dtpFrom->setDate(QDate(2022, 1, 1));
    EXPECT_FALSE(Form->bSearchByDate->isEnabled());
    Form->dtpTo->setDate(QDate(2024, 2, 1));
    EXPECT_TRUE(Form->bSearchByDate->isEnabled());
    Form->actnSearchByDateExecute();
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{101, 102, 103}));
}

// The steps build on one another: each search is combined with the list that the step before it
// left.
TEST_F(OpenInternetDialog, SearchesCombineWithTheListByServerRecord)
{
    struct Step
    {
        Tfopeninternet::TCombination combination;
        const char* pid;
        std::set<int32_t> after;
    };
    // Adding x12 twice still gives 102 alone. Removing what matches "nobody" removes nothing,
    // while removing what does not match it empties the list. "A" brings in the four other
    // records; "A12" then keeps 101, 103 and 105, and drops 104, whose ID has an A but not A12.
    const Step steps[] = {
        {Tfopeninternet::cmNewList, "x12", {102}},
        {Tfopeninternet::cmAdd, "x12", {102}},
        {Tfopeninternet::cmAdd, "A1234", {102, 103}},
        {Tfopeninternet::cmRemoveMatching, "nobody", {102, 103}},
        {Tfopeninternet::cmRemoveMatching, "A1234", {102}},
        {Tfopeninternet::cmAdd, "A", {101, 102, 103, 104, 105}},
        {Tfopeninternet::cmRemoveNonMatching, "A12", {101, 103, 105}},
        {Tfopeninternet::cmRemoveNonMatching, "nobody", {}},
    };
    for (const Step& step : steps) {
        // Set before the search, since the search applies the combination that is in force when it
        // runs.
        Form->SetCombination(step.combination);
        Form->edtPID->setText(QString::fromLatin1(step.pid));
        Form->actnSearchByIDExecute();
        EXPECT_EQ(RecordIds(*Form->frRecords), step.after) << step.combination << " " << step.pid;
        // The hits of a search are merged into frRecords, and lvNew must be empty again
        // afterwards, ready for the next one.
        EXPECT_EQ(Form->lvNew->Count(), 0);
    }
    EXPECT_EQ(Form->frRecords->Count(), 0);
}

// Record 999 is not in the local details file but is listed all the same, because this search goes
// by the server's answer.
TEST_F(OpenInternetDialog, MineListsTheServersRecordsAndAFailedCallChangesNothing)
{
    F.Server.Server.Script(QStringLiteral("searchbycurrentuser"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Array({OpenFile(104, 1, 2), OpenFile(999, 3, 4)}), Says("")}));
    Form->actnSearchByUserIDExecute();
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{104, 999}));

    F.Server.Server.Script(QStringLiteral("searchbycurrentuser"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(false), FakeValue::Array({}), Says("Not logged on")}));
    // With cmNewList, an empty result that was taken over would clear the list. That 104 and 999
    // remain shows that the failed answer was dropped and only its message shown.
    Form->SetCombination(Tfopeninternet::cmNewList);
    Form->actnSearchByUserIDExecute();
    EXPECT_EQ(RecordIds(*Form->frRecords), (std::set<int32_t>{104, 999}));
    EXPECT_EQ(Popups->Texts().last(), QStringLiteral("Not logged on"));
}

namespace {

// Runs the batch window to its end when it is shown, and records the boxes.
class OpeningRecords : public ::testing::Test, public ServerListsFixture
{
protected:
    // The answer is the same for whichever record is asked for, so any two opened records cover
    // the same dates. The clash test relies on that.
    OpeningRecords()
    {
        F.Server.Server.Script(QStringLiteral("getspirometryrecord"),
            FakeReply::Values({"Result", "kxf", "messageforuser"},
                {FakeValue::Bool(true), FakeValue::Bin(ServerRecord), Says("")}));
    }

    // The chosen records, with their identities as the file holds them.
    int Open(std::initializer_list<int32_t> ids)
    {
        // Looks up each ID in the details file, so only IDs that the file holds may be passed. The
        // copies keep the order of the arguments, which is the order of opening.
        const auto local = LoadPersonalDetailsRecords(nullptr);
        TInternetPersonalDetailsList chosen;
        for (const int32_t id : ids) {
            auto* copy = new TInternetPersonalDetails();
            copy->Copy(*local->getByIndex(local->indexOfInternetRecordId(id)));
            chosen.Add(copy);
        }
        // The option keeps the opened records out of the MRU list; the first test checks it
        // through AddToMRU.
        return OpenServerRecords(chosen, TTarvoLoadingOptions{loNoAddToMRU});
    }

    QStringList Boxes;
    QStringList LastTree;
    TScopedMessageBoxHandler BoxAnswers{[this](const QString&, const QString& text, uint32_t) {
        Boxes << text;
        return IDOK;
    }};
    // Stands in for the modal loop. It stops both timers and calls their handlers by hand, so the
    // batch runs in a fixed order without waiting for time to pass.
    TScopedShowModalHandler RunBatch{[this](TVaskForm& form) {
        auto& batch = dynamic_cast<Tfperformmultipleasyncmessages&>(form);
        batch.show();
        batch.tstart.stop();
        batch.tnext.stop();
        batch.tstartTimer();
        // The limit of 50 turns a batch that never finishes into a failed expectation instead of
        // an endless loop.
        for (int i = 0; i < 50 && !batch.Finished(); ++i)
            batch.tnextTimer();
        // Cleared on each run, so after a second Open the tree is that of the last batch alone.
        LastTree.clear();
        // A std::function because the lambda calls itself for the children. Each level adds two
        // spaces: a heading has none, a record two and its message four, which is why the expected
        // messages begin with four spaces.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
            LastTree << QString(depth * 2, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < batch.tvresults->topLevelItemCount(); ++i)
            walk(batch.tvresults->topLevelItem(i), 0);
        batch.accept();
        return int(QDialog::Accepted);
    }};
};

} // namespace

// The IDs are deliberately out of numerical order, so the requests show that the chosen order is
// kept and not sorted.
TEST_F(OpeningRecords, ThreeChosenRecordsAreOpenedInListOrder)
{
    EXPECT_EQ(Open({104, 102, 103}), 3);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("3 records opened out of 3")});
    std::vector<int32_t> asked;
    for (const FakeRequest& request : F.Server.Server.Requests())
        asked.push_back(request.IntParam(QStringLiteral("recordid")));
    EXPECT_EQ(asked, (std::vector<int32_t>{104, 102, 103}));
    EXPECT_EQ(Controller.DestCount(), 3);
    for (int i = 0; i < Controller.DestCount(); ++i) {
        const TSpirometryRecordReadOnly& record = Controller.DstList().Record(i).Locked();
        EXPECT_TRUE(record.Demographic().InInternetDatabase());
        EXPECT_FALSE(record.AddToMRU());
        EXPECT_FALSE(record.Modified());
    }
    ASSERT_FALSE(LastTree.isEmpty());
    // With three successes and no failure, the heading for successes is the first line of the
    // tree.
    EXPECT_EQ(LastTree.first(), QStringLiteral("Records opened successfully"));
}

// Record 101 is already open and is refused. Record 105 belongs to the same patient and gets the
// same two readings, so it opens, but with a message about the clash. That makes 1 out of 2 in
// this batch, and 2 open records in all.
TEST_F(OpeningRecords, AnOpenRecordIsRefusedAndASecondOfTheSamePatientClashes)
{
    ASSERT_EQ(Open({101}), 1);
    EXPECT_EQ(Open({101, 105}), 1);
    EXPECT_EQ(Boxes.last(), QStringLiteral("1 records opened out of 2"));
    EXPECT_TRUE(LastTree.contains(QStringLiteral("Records that could not be opened")));
    EXPECT_TRUE(LastTree.contains(QStringLiteral("    This record has already been opened")));
    // The heading is followed by the record and then by its message, hence success + 2. The size
    // is asserted first because a shorter tree would be read past its end.
    const qsizetype success = LastTree.indexOf(QStringLiteral("Records opened successfully"));
    ASSERT_GE(success, 0);
    ASSERT_GT(LastTree.size(), success + 2);
    EXPECT_TRUE(LastTree[success + 2].trimmed().startsWith(QStringLiteral(
        "Data for the same patient during the same dates has already been loaded. Clashes with ")));
    EXPECT_EQ(Controller.DestCount(), 2);
}

TEST_F(OpeningRecords, ARecordWhoseLocalDetailsFailTheirCheckIsRefused)
{
    TamperWithPatient(4);
    EXPECT_EQ(Open({104}), 0);
    EXPECT_EQ(Boxes.last(), QStringLiteral("0 records opened out of 1"));
    EXPECT_TRUE(LastTree.contains(QStringLiteral("    The patient details file has been tampered with. Tarvo "
                                                 "will not open the record for security reasons")));
    // The server has been asked once even though the record is refused: the failed check of the
    // local details keeps it from being opened, not from being requested.
    EXPECT_TRUE(F.Server.Server.Requests().size() == 1u);
    EXPECT_EQ(Controller.DestCount(), 0);
}

namespace {

// Record 102 (Ann Brown) has a local backup waiting, with a reading of PEF 520
// the server's copy lacks; the person chooses before the record opens.
struct PendingOpenCase
{
    // Also becomes the last part of the test's name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    TPendingBackupChoice choice;
    // The Result the fake gives to the save. It matters only for SaveBackupFirst, as the other
    // choices send no save.
    bool serverTakesTheBackup;
    // The methods expected at the server, in this order and with no others between them.
    std::vector<const char*> requests;
    int opened;
    // Whether the backup file is still on the disk after the batch: true when it was put off or
    // refused, false once it was saved or discarded.
    bool backupStays;
};

// Adds only WithParamInterface, since OpeningRecords already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class PendingBackupOnOpen : public OpeningRecords, public ::testing::WithParamInterface<PendingOpenCase>
{ };

} // namespace

// One body for all the choices: write a backup, answer the question, open the record, then compare
// requests, file and result with the case.
TEST_P(PendingBackupOnOpen, ThePersonIsToldAndTheBackupGoesOnlyAsTheyChoose)
{
    const PendingOpenCase& c = GetParam();
    {
        const auto local = LoadPersonalDetailsRecords(nullptr);
        TSpirometryRecordContainer backup;
        local->getByIndex(local->indexOfInternetRecordId(102))->writeToSpirometryRecord(backup.Editable());
        backup.Editable().Demographic().SetInInternetDatabase(true);
        // The PEF of 520 on 5 March is in neither of the server's readings, 410 and 400, so it
        // marks the data as the backup's.
        backup.Editable().AddReading(EncodeDateTime(2024, 3, 5, 7, 0, 0, 0), {520}, {ortPEF});
        bool written = false;
        WriteLocalRecordBackup(backup.Saveable(), written);
        // Without the file there would be no question to answer, so the test ends here if it was
        // not written.
        ASSERT_TRUE(written);
    }
    F.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
        FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
            {FakeValue::Bool(c.serverTakesTheBackup), Says(c.serverTakesTheBackup ? "" : "Record is locked"),
                FakeValue::Int(102), FakeValue::Int(2)}));
    QStringList asked;
    const TScopedPendingBackupQuestion question([&](const QString& caption, const QString& text) {
        asked << caption + QStringLiteral(" | ") + text;
        return c.choice;
    });

    EXPECT_EQ(Open({102}), c.opened);
    // The person is asked exactly once, whatever the choice. The text names the record by surname,
    // first name, ID, birth date, start and end, so they can tell which one it is about.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Brown, Ann, x12, 01/01/1970, 01/05/2023, 01/06/2023")))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Keep it for later: the copy on the server opens")));
    QStringList requests;
    for (const FakeRequest& request : F.Server.Server.Requests()) {
        requests << request.method;
        // A save must carry the 520, which shows that the backup was sent and not the server's own
        // copy. The request to open has no record in it and is passed over.
        if (request.method.startsWith(QStringLiteral("Save")))
            EXPECT_TRUE(request.BinaryParam(QStringLiteral("kxf")).contains("<pef>520</pef>"));
    }
    QStringList expected;
    for (const char* method : c.requests)
        expected << QString::fromLatin1(method);
    // Compares order as well as content: the backup goes before the record is fetched, and after a
    // refusal nothing is fetched.
    EXPECT_EQ(requests, expected);
    EXPECT_EQ(QFile::exists(LocalRecordBackupFileName(102)), c.backupStays);
    // Applies to the refused save alone, the one case with 0 opened. The message stands at the
    // third level of the tree, hence the four spaces.
    if (!c.opened)
        EXPECT_TRUE(
            LastTree.contains(QStringLiteral("    The local backup \"102.keb\" has not reached the Tarvo "
                                             "Server, so this record has not been opened. The backup stays "
                                             "on this computer.")))
            << Lines(LastTree);
}

// Saving and discarding both open the record and remove the file; they differ in whether a save is
// sent. When the server refuses the save, the record stays closed and the file is kept, so no
// reading is lost.
INSTANTIATE_TEST_SUITE_P(Choices, PendingBackupOnOpen,
    ::testing::Values(PendingOpenCase{"KeepItForLater", TPendingBackupChoice::KeepForLater, true,
                          {"getspirometryrecord"}, 1, true},
        PendingOpenCase{"SaveTheBackupFirst", TPendingBackupChoice::SaveBackupFirst, true,
            {"SaveSerialSpirometryRecordUnEncrypted", "getspirometryrecord"}, 1, false},
        PendingOpenCase{"SaveTheBackupFirstButTheServerRefusesIt", TPendingBackupChoice::SaveBackupFirst,
            false, {"SaveSerialSpirometryRecordUnEncrypted"}, 0, true},
        PendingOpenCase{"DiscardIt", TPendingBackupChoice::Discard, true, {"getspirometryrecord"}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });
