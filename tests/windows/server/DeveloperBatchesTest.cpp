// The developer batches that open and save again every server record, and
// get and set again every patient's anonymous details, of the
// personal-details file, against the fake record server.

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/SessionDialogs.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/server/TestGetAndSetAnonymousData.h"
#include "windows/server/TestOpenAndSaveMessages.h"

#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One record with a single reading, sent as the answer to each open call that succeeds.
const QByteArray ServerRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords><serialspirometryrecord><version>2</version>
<demographic><workplace>C07C35714963668A8EC1B8784F83D143</workplace></demographic>
<timeline><reading><datetime>2024-03-01T07:00:00.000Z</datetime><values><pef>410</pef></values></reading>
</timeline></serialspirometryrecord></serialspirometryrecords>
)";

const QString OpenMethod = QStringLiteral("getspirometryrecord");
const QString SaveMethod = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");

// Two server records, 101 of patient 1 and 102 of patient 2, in the
// personal-details file; the batch's steps are run by hand, the rest between
// steps included.
class DeveloperBatches : public ::testing::Test
{
protected:
    // Fills the file before a test builds its batch. Two entries with two steps each give the 4 in
    // "2 records tested out of 4".
    DeveloperBatches()
    {
        TInternetPersonalDetailsList list;
        ServerListsFixture::Add(
            list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        ServerListsFixture::Add(
            list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
    }

    // Starts the run of a window shown on its own.
    void Start(Tfperformmultipleasyncmessages& batch)
    {
        // Stopping both timers keeps the event loop from starting the run or a step beside the
        // ones the tests call by hand; the start is then made directly.
        batch.show();
        batch.tstart.stop();
        batch.tnext.stop();
        batch.tstartTimer();
    }

    // One tick of the step timer, and the rest's end when a step waits for it.
    void Tick(Tfperformmultipleasyncmessages& batch)
    {
        // The rest is ended by hand too, so no test waits for it. The cast to the two-step class
        // is made only while the rest timer runs, as the handler belongs to that class.
        batch.tnextTimer();
        if (batch.thavearest.isActive())
            dynamic_cast<TTwoStepTestBatch&>(batch).thavearestTimer();
    }

    // Flattens the tree depth first with two spaces for each level, so a record under a heading
    // reads "  101" and its message "    Unknown error...".
    static QStringList Tree(const QTreeWidget& tree)
    {
        QStringList lines;
        // A std::function held by name, as the lambda has to call itself for the children.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            walk(tree.topLevelItem(i), 0);
        return lines;
    }

    // Gives each request as its method and a number: the record id for an open call, as in
    // "getspirometryrecord 101", and 0 for other calls, whose parameters are not read.
    std::vector<QString> Methods() const
    {
        std::vector<QString> methods;
        for (const FakeRequest& request : F.Server.Server.Requests())
            methods.push_back(request.method + u' '
                + QString::number(
                    request.method == OpenMethod ? request.IntParam(QStringLiteral("recordid")) : 0));
        return methods;
    }

    RequestFixture F;
    // Declared before Dialogs, whose callback hands out this pointer; in the same way Boxes comes
    // before BoxAnswers, which appends to it.
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs Dialogs{TSessionDialogs{.PopupMessages = [this] { return Popups; }}};
    QStringList Boxes;
    TScopedMessageBoxHandler BoxAnswers{[this](const QString&, const QString& text, uint32_t) {
        Boxes << text;
        return IDOK;
    }};
};

FakeReply Opened()
{
    return FakeReply::Values(
        {"Result", "kxf", "messageforuser"}, {FakeValue::Bool(true), FakeValue::Bin(ServerRecord), Says("")});
}

// Answers with record 102 and patient 2 whichever record is being saved. The first test depends on
// this when it saves the record that was never downloaded.
FakeReply Saved()
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(true), Says(""), FakeValue::Int(102), FakeValue::Int(2)});
}

} // namespace

TEST_F(DeveloperBatches, AFailedDownloadPausesTheRunAndAfterRestartTheRecordIsSavedAndBackedUp)
{
    // Only record 101 fails to open, so one run covers both a failing and a working entry.
    F.Server.Server.ScriptEach(OpenMethod, [](const FakeRequest& request) {
        return request.IntParam(QStringLiteral("recordid")) == 101 ? FakeReply::Fault("EROException", "Gone")
                                                                   : Opened();
    });
    F.Server.Server.Script(SaveMethod, Saved());
    Tftestopenandsavemessages batch;
    Start(batch);

    // Two ticks lead to a single request, the failed opening of 101: the run pauses and the save
    // waits until it is resumed.
    Tick(batch);
    Tick(batch);
    EXPECT_EQ(batch.lpaused->text(), QStringLiteral("Paused"));
    EXPECT_EQ(Methods(), std::vector<QString>{OpenMethod + QStringLiteral(" 101")});
    batch.Button3Click();
    // The button is pressed after each tick because a later failure can pause the run again. The
    // limit of 10 makes a run that doesn't end fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 10 && !batch.Finished(); ++i) {
        Tick(batch);
        batch.Button3Click();
    }
    ASSERT_TRUE(batch.Finished());
    // The save of the record whose download failed was tried all the same.
    EXPECT_EQ(Methods(),
        (std::vector<QString>{OpenMethod + QStringLiteral(" 101"), SaveMethod + QStringLiteral(" 0"),
            OpenMethod + QStringLiteral(" 102"), SaveMethod + QStringLiteral(" 0")}))
        << Lines(Tree(*batch.tvresults));
    // The server gave the empty record the failed download left (no patient) the id of patient 2,
    // whom the file holds: that save fails instead of giving patient 2 the empty identity.
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2 records tested out of 4")})
        << Lines(Tree(*batch.tvresults));
    // Record 102 was opened and saved, so its backup must exist.
    EXPECT_TRUE(QFile::exists(F.BackupFile(102)));
    const QStringList tree = Tree(*batch.tvresults);
    // value gives an empty string when the tree has no such line, so an empty tree fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(tree.value(0), QStringLiteral("Records that could not be opened")) << Lines(tree);
    EXPECT_TRUE(tree.contains(QStringLiteral("Records tested successfully"))) << Lines(tree);
}

namespace {

// Opening record 101 raises.
class RaisingOpenAndSave : public Tftestopenandsavemessages
{
protected:
    bool OpenRecord(const TInternetPersonalDetails& entry, TSpirometryRecordContainer& record,
        const std::shared_ptr<TProcessUserMessagesStoreInMemory>& messages) override
    {
        // Raised before the base class is called, so the server never sees a request for 101;
        // other records are opened as usual.
        if (entry.InternetRecordId == 101)
            throw Exception(QStringLiteral("Broken"));
        return Tftestopenandsavemessages::OpenRecord(entry, record, messages);
    }
};

} // namespace

TEST_F(DeveloperBatches, ARecordWhoseOpeningRaisesIsListedAndNotSaved)
{
    F.Server.Server.Script(OpenMethod, Opened());
    F.Server.Server.Script(SaveMethod, Saved());
    RaisingOpenAndSave batch;
    Start(batch);
    // The button is not pressed in this loop, so the run has to finish without pausing for the
    // exception.
    for (int i = 0; i < 10 && !batch.Finished(); ++i)
        Tick(batch);

    ASSERT_TRUE(batch.Finished());
    // Neither an open nor a save call for 101 is sent. Compare the test above, where a failed
    // download is still followed by the save.
    EXPECT_EQ(Methods(),
        (std::vector<QString>{OpenMethod + QStringLiteral(" 102"), SaveMethod + QStringLiteral(" 0")}));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2 records tested out of 4")});
    const QStringList tree = Tree(*batch.tvresults);
    // The first three lines are the heading, the record and the text of the exception, each one
    // level deeper than the last.
    EXPECT_EQ(tree.mid(0, 3),
        (QStringList{QStringLiteral("Records that could not be opened"), QStringLiteral("  101"),
            QStringLiteral("    Unknown error when opening this record: Broken")}))
        << Lines(tree);
}

TEST_F(DeveloperBatches, AnonymousDetailsAreGotThenSetAgainAndAFailedGetSkipsItsSet)
{
    F.Server.Server.ScriptEach(QStringLiteral("getPatientData"), [](const FakeRequest& request) {
        // Patient 1 can't be fetched while patient 2 can, so the run shows both a skipped and a
        // completed set call.
        if (request.IntParam(QStringLiteral("internetpatientid")) == 1)
            return FakeReply::Fault("EROException", "Gone");
        return FakeReply::Values({"Result", "patientdata", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Bin("<anonymousdetails><version>3</version><patients><patient>"
                               "<smoking>Ex-Smoker</smoking></patient></patients></anonymousdetails>"),
                Says("")});
    });
    F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"),
        FakeReply::Values({"Result", "messageforuser", "returnedinternetpatientid"},
            {FakeValue::Bool(true), Says(""), FakeValue::Int(2)}));
    Tftestgetandsetanonymousdata batch;
    Start(batch);

    Tick(batch);
    Tick(batch);
    EXPECT_EQ(batch.lpaused->text(), QStringLiteral("Paused"));
    // The run is paused when the loop begins, so the button comes before the tick here.
    for (int i = 0; i < 10 && !batch.Finished(); ++i) {
        batch.Button3Click();
        Tick(batch);
    }
    ASSERT_TRUE(batch.Finished());
    std::vector<QString> methods;
    for (const FakeRequest& request : F.Server.Server.Requests())
        methods.push_back(request.method);
    // Both patients are fetched but only patient 2 is set again: after a failed get there are no
    // details to send back.
    EXPECT_EQ(methods,
        (std::vector<QString>{QStringLiteral("getPatientData"), QStringLiteral("getPatientData"),
            QStringLiteral("setPatientDataUnEncrypted")}));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("2 records tested out of 4")});
    const QStringList tree = Tree(*batch.tvresults);
    EXPECT_EQ(tree.value(0), QStringLiteral("Records that could not be tested")) << Lines(tree);
    EXPECT_TRUE(tree.value(1).startsWith(QStringLiteral("  1 "))) << Lines(tree);
    const qsizetype success = tree.indexOf(QStringLiteral("Records tested successfully"));
    // indexOf gives -1 when the heading is absent, and the lines below would then be read from the
    // top of the tree, so the test stops here.
    ASSERT_GE(success, 0) << Lines(tree);
    EXPECT_TRUE(tree.value(success + 1).startsWith(QStringLiteral("  2 "))) << Lines(tree);
    // The get and the set of patient 2 each leave a line under the heading, and both lines have
    // the same text.
    EXPECT_EQ(tree.value(success + 2), tree.value(success + 1)) << Lines(tree);
}
