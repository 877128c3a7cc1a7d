// The server load test: one worker thread per open record, each saving the
// record's anonymised document to the fake record server at the same time.

#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"
#include "server/AnonymisedDocuments.h"
#include "server/IMessageFormat.h"
#include "server/RecordRequests.h"
#include "server/ServiceLocator.h"
#include "session/FileController.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "windows/server/TestLoadTest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString SaveMethod = QStringLiteral("saveserialspirometryrecord");

// Builds the server's answer to a save. The delay holds the answer back, which lets a test decide
// the order in which the workers finish.
FakeReply Saved(bool result, int delayMs)
{
    FakeReply reply =
        FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
            {FakeValue::Bool(result), Says("Thanks"), FakeValue::Int(7), FakeValue::Int(8)});
    reply.delayMs = delayMs;
    return reply;
}

// Sends the workers' saves to a fake server and offers helpers to open records and run the test
// window to its end.
class LoadTest : public ::testing::Test
{
protected:
    LoadTest()
    {
        // Runs after all members are constructed, so the server already has its address. A test
        // may still set another one before it starts the workers.
        ProgramOptions().SetInternetWebServiceURL(F.Server.Server.BaseUrl() + QStringLiteral("/bin"));
    }

    ~LoadTest() override
    {
        // The window outlives its workers.
        (void)QTest::qWaitFor([this] { return Window.Running() == 0; }, 30000);
    }

    // Opens a server record of its own patient working at the workplace.
    QString Open(const char* surname, const char* workplace, const QString& comment = QString())
    {
        auto container = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = container->Editable();
        record.Demographic().SetID(QStringLiteral("ID-") + QString::fromLatin1(surname));
        record.Demographic().SetFirstName(QStringLiteral("Ann"));
        record.Demographic().SetFamilyName(QString::fromLatin1(surname));
        record.Demographic().SetWorkplace(QString::fromLatin1(workplace));
        record.Demographic().SetInInternetDatabase(true);
        record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
        // Without a comment text no comment is added, so only the test that needs one has a
        // comment in its record.
        if (!comment.isEmpty())
            record.AddComment(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), QString(), comment, false);
        record.SetModified(false);
        // Has to be read before the container is moved into the controller. Tests use it to
        // recognise the record's line in the window.
        const QString description = container->Locked().Description();
        Controller.DstList().Add(description, std::move(container));
        Controller.NotifyClientsOpenRecordsChanged();
        return description;
    }

    // Starts the test and waits for every worker.
    QStringList RunToEnd()
    {
        Window.Button1Click();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Window.Running() == 0; }, 30000));
        // Dropping empty parts makes an empty memo give an empty list and not one blank line.
        QStringList lines = Window.Memo1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        return lines;
    }

    // Members are destroyed in reverse order, so the window goes first and the server last.
    RequestFixture F;
    TFileController Controller;
    TScopedFileController Registry{Controller};
    Tftestloadtest Window;
};

} // namespace

TEST_F(LoadTest, LinesComeInTheOrderTheSavesFinishAndTheServerSeesOnlyDigests)
{
    const QString bakery = Open("Adams", "Bakery");
    const QString mill = Open("Brown", "Mill");
    const QString dairy = Open("Clark", "Dairy");
    // The mill answers at once, the dairy later and with false, the bakery last.
    const std::map<QString, FakeReply> replies = {{WorkplaceDigest(QStringLiteral("Mill")), Saved(true, 0)},
        {WorkplaceDigest(QStringLiteral("Dairy")), Saved(false, 1000)},
        {WorkplaceDigest(QStringLiteral("Bakery")), Saved(true, 2000)}};
    F.Server.Server.ScriptEach(SaveMethod, [&replies](const FakeRequest& request) {
        const QString kxf = QString::fromUtf8(request.BinaryParam(QStringLiteral("kxf")));
        for (const auto& [digest, reply] : replies)
            if (kxf.contains(QStringLiteral("<workplace>") + digest + QStringLiteral("</workplace>")))
                return reply;
        // A digest that matches none of the three gives a fault, so a wrong digest could not pass
        // as a saved line.
        return FakeReply::Fault("EROException", "Unknown workplace");
    });
    Window.show();

    // RunToEnd is not used here, because the state during the run is checked first.
    Window.Button1Click();
    EXPECT_EQ(Window.Running(), 3);
    EXPECT_FALSE(Window.Button1->isEnabled());
    // Closing is refused while workers are running; the same call succeeds at the end of the test.
    Window.close();
    EXPECT_TRUE(Window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window.Running() == 0; }, 30000));
    const QStringList lines = Window.Memo1->toPlainText().split(u'\n', Qt::SkipEmptyParts);

    ASSERT_EQ(lines.size(), 3) << Lines(lines);
    // The records were opened as bakery, mill, dairy, but the delays of 0, 1000 and 2000 ms make
    // them finish as mill, dairy, bakery.
    const QStringList order = {mill, dairy, bakery};
    for (int i = 0; i < 3; ++i) {
        // The dairy's save was answered with false and still gets a "Saved in" line: any regular
        // answer counts, whatever its result.
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Saved in "))) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(order[i])) << lines[i].toStdString();
    }
    const auto requests = F.Server.Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const QUuid identity = TTarvoServerServiceLocator::MessageFormatBin()->ClientID();
    for (const FakeRequest& request : requests) {
        EXPECT_TRUE(request.binary);
        // All workers identify themselves with the one client id of the program.
        EXPECT_EQ(request.clientId, identity);
        const QByteArray kxf = request.BinaryParam(QStringLiteral("kxf"));
        // Neither workplaces, surnames nor the start of the patients' ids may appear in readable
        // form.
        for (const char* plain : {"Bakery", "Mill", "Dairy", "Adams", "Brown", "Clark", "ID-"})
            EXPECT_FALSE(kxf.contains(plain)) << plain;
    }
    EXPECT_TRUE(Window.Button1->isEnabled());
    Window.close();
    EXPECT_FALSE(Window.isVisible());
}

TEST_F(LoadTest, AnUnreachableServerGivesAnErrorLineForEachRecord)
{
    const QString adams = Open("Adams", "Bakery");
    const QString brown = Open("Brown", "Mill");
    QString closedAddress;
    {
        // Takes a real address and gives it up at the end of the block, so nothing is listening
        // there when the workers connect.
        const FakeRecordServer gone;
        closedAddress = gone.BaseUrl() + QStringLiteral("/bin");
    }
    ProgramOptions().SetInternetWebServiceURL(closedAddress);

    QStringList lines = RunToEnd();
    ASSERT_EQ(lines.size(), 2) << Lines(lines);
    // The two workers may fail in either order. Both lines begin alike, so sorting orders them by
    // description.
    lines.sort();
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("Unknown Error while saving ") + adams + QStringLiteral(": ")))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("Unknown Error while saving ") + brown + QStringLiteral(": ")))
        << lines[1].toStdString();
}

TEST_F(LoadTest, ARecordWhoseCommentsNameThePatientIsNotSent)
{
    // Scripted to succeed, so an error line can only come from a refusal before sending.
    F.Server.Server.Script(SaveMethod, Saved(true, 0));
    // The surname is in capitals here but "Adams" in the record, so the check for names has to
    // ignore case.
    const QString named = Open("Adams", "Bakery", QStringLiteral("Mrs ADAMS coughed"));

    const QStringList lines = RunToEnd();
    EXPECT_EQ(lines,
        QStringList{QStringLiteral("Unknown Error while saving ") + named + QStringLiteral(": ")
            + TCallSaveSpirometryRecord::RefusalText()});
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}

TEST_F(LoadTest, WithNoOpenRecordsStartStartsNothing)
{
    // Starting has to clear this text even with nothing to run, or RunToEnd would return it as a
    // line.
    Window.Memo1->setPlainText(QStringLiteral("an earlier run"));
    EXPECT_TRUE(RunToEnd().isEmpty());
    EXPECT_EQ(Window.Running(), 0);
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}
