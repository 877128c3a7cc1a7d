/*
 * Runs one server call for each row of a table and checks what the user is told, which hooks of
 * the request ran and how the call object reports the result. A row pairs the step at which the
 * probe request misbehaves with the reply scripted on the fake server. The reply, the time-out and
 * the message box handler are set first, then the call is built from a recording sink, the probe
 * and a proxy, and callMessage runs it. The flags noted by the probe and the messages kept by the
 * sink are compared with the row afterwards.
 */
#include "server/CallEngine.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/ServerConnectionMessage.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "server/ServiceTarvoProxy.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "windows/server/AsyncWait.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

const QString SaveOperation = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");
const QString FailureCaption = QStringLiteral("Probe failed");
const QString SendUrl = QStringLiteral("https://help.example/send");
const QString ReceiveUrl = QStringLiteral("https://help.example/receive");

// A request over the save operation whose every step can be told to refuse,
// raise or fail, and which notes what the engine ran.
class TProbeRequest : public TTarvoServerProcessMessage
{
public:
    // None leaves the outcome to the scripted reply; the other values each make one hook refuse,
    // raise or answer false, so a row fails at a single known place.
    enum class Step { None, RefuseToSend, RaiseWhileSending, ProcessFalse, RaiseWhileProcessing };
    explicit TProbeRequest(Step step)
        : FStep(step)
    { }

    bool invokeRequest(const IProcessUserMessagePtr& sink, TServerAsyncProxy& proxy) override
    {
        // The refusal is reported by the request itself. The RefusesToSend row expects this
        // message alone, so the engine must not add one of its own when false comes back.
        if (FStep == Step::RefuseToSend) {
            sink->processUserMessage(QStringLiteral("Probe refused"), QStringLiteral("Not sent"), QString());
            return false;
        }
        // Raised before the proxy is invoked, so nothing reaches the server. The engine has to
        // turn it into a message under the failure caption with the send address.
        if (FStep == Step::RaiseWhileSending)
            throw Exception(QStringLiteral("Cannot build the request"));
        // The cast is to a reference, so a proxy of another type raises std::bad_cast instead of
        // giving a null pointer.
        dynamic_cast<Tservicetarvo_AsyncProxy&>(proxy).Invoke_SaveSerialSpirometryRecordUnEncrypted("<kxf/>");
        return true;
    }
    bool retrieveRequest(TServerAsyncProxy& proxy) override
    {
        ttarvosays says;
        int32_t recordid = 0;
        int32_t patientid = 0;
        const bool result =
            dynamic_cast<Tservicetarvo_AsyncProxy&>(proxy).Retrieve_SaveSerialSpirometryRecordUnEncrypted(
                says, recordid, patientid);
        // Stored before the result is returned, so the server's text and address are there for a
        // refusal too: the RefusedWithTextAndUrl row expects "Not yours" with its address. The two
        // ids are read only because the call hands them out.
        FUserMessage = says;
        return result;
    }
    bool processRequest(const IProcessUserMessagePtr&) override
    {
        if (FStep == Step::RaiseWhileProcessing)
            throw Exception(QStringLiteral("The record could not be stored"));
        // False here ends the call as unsuccessful without a message, and without
        // processFailedRequest, as the ProcessingAnswersFalse row expects.
        return FStep != Step::ProcessFalse;
    }
    void processFailedRequest(const IProcessUserMessagePtr&) override { FailedRan = true; }
    void freeRequestVariables() override
    {
        // The base class still does its own freeing; the flag only records that the engine got
        // here. The table expects that for every call that was sent, failed ones included.
        TTarvoServerProcessMessage::freeRequestVariables();
        FreeRan = true;
    }
    // The two addresses differ so that a row can tell which one the engine chose: "Cannot build
    // the request" must carry the sending one, "Disk full" the receiving one.
    QString failureUrlSendRequest() const override { return SendUrl; }
    QString failureUrlReceiveRequest() const override { return ReceiveUrl; }
    QString failureCaption() const override { return FailureCaption; }
    QString successCaption() const override { return QStringLiteral("Probe saved"); }

    bool FailedRan = false;
    bool FreeRan = false;

private:
    Step FStep;
};

// Names and values pair up by position. The ids 5 and 6 are fillers that no row checks.
FakeReply Saved(bool result, const QByteArray& text, const QByteArray& url = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text, url), FakeValue::Int(5), FakeValue::Int(6)});
}

// For replies that are fully described by their kind, such as closing the connection or staying
// silent; the other fields keep their defaults.
FakeReply Kind(FakeReply::Kind kind)
{
    FakeReply reply;
    reply.kind = kind;
    return reply;
}

struct EngineCase
{
    const char* name;
    TProbeRequest::Step step;
    FakeReply reply;
    // What the sink receives (at most one message), or what the plain message box shows.
    std::vector<RecordedUserMessage> messages;
    // Empty means that no box may appear. Only the ProcessingRaises row fills it, as that error
    // goes to the box and not to the sink.
    QString messageBox;
    bool failedRan;
    bool freeRan;
    bool successful;
    bool successMessage;
};

// GoogleTest finds this by argument lookup and prints the row's name when a test fails, instead of
// the bytes of the struct.
void PrintTo(const EngineCase& c, std::ostream* os)
{
    *os << c.name;
}

// Written in lower case although the HtmlPage row sends "<HTML>" and "Blocked": the message is
// expected to quote the page lowercased.
const QString Page = QStringLiteral("<html><body>blocked by the firewall</body></html>");

std::vector<EngineCase> EngineCases()
{
    using S = TProbeRequest::Step;
    const RecordedUserMessage cannot{FailureCaption, CannotCommunicateWithServerMessage(), QString()};
    return {
        {"RefusesToSend", S::RefuseToSend, Saved(true, ""),
            {{QStringLiteral("Probe refused"), QStringLiteral("Not sent"), QString()}}, {}, false, false,
            false, false},
        {"RaisesWhileSending", S::RaiseWhileSending, Saved(true, ""),
            {{FailureCaption, QStringLiteral("Unexpected Error: Cannot build the request"), SendUrl}}, {},
            false, false, false, false},
        {"ServerClosesWithoutReply", S::None, Kind(FakeReply::Kind::Close), {cannot}, {}, true, true, false,
            false},
        {"ServerNeverAnswers", S::None, Kind(FakeReply::Kind::Never), {cannot}, {}, true, true, false, false},
        {"SessionLost", S::None, FakeReply::Fault("EROSessionNotFound", "Session gone"),
            {{FailureCaption, ServerForgotLoginMessage(), QString()}}, {}, true, true, false, false},
        {"HtmlPage", S::None, FakeReply::Raw(200, "<HTML><body>Blocked by the firewall</body></HTML>"),
            {{FailureCaption, ServerCallInterceptedMessage() + Page, QString()}}, {}, true, true, false,
            false},
        {"RemoteFault", S::None, FakeReply::Fault("SOAP-ENV:Server", "Disk full"),
            {{FailureCaption, QStringLiteral("Unexpected Error: Disk full"), ReceiveUrl}}, {}, true, true,
            false, false},
        {"RefusedWithTextAndUrl", S::None, Saved(false, "Not yours", "https://tarvo.example/why"),
            {{FailureCaption, QStringLiteral("Not yours"), QStringLiteral("https://tarvo.example/why")}}, {},
            true, true, false, false},
        {"RefusedWithEmptyText", S::None, Saved(false, ""), {{FailureCaption, QString(), QString()}}, {},
            true, true, false, false},
        {"ProcessingAnswersFalse", S::ProcessFalse, Saved(true, "ok"), {}, {}, false, true, false, false},
        {"ProcessingRaises", S::RaiseWhileProcessing, Saved(true, "ok"), {},
            QStringLiteral("The record could not be stored"), false, true, false, false},
        {"AcceptedWithoutMessage", S::None, Saved(true, ""), {}, {}, false, true, true, false},
        {"AcceptedWithMessage", S::None, Saved(true, "Saved as 5", "https://tarvo.example/5"),
            {{QStringLiteral("Probe saved"), QStringLiteral("Saved as 5"),
                QStringLiteral("https://tarvo.example/5")}},
            {}, false, true, true, true},
    };
}

class CallEngine : public testing::TestWithParam<EngineCase>
{
protected:
    ServerFixture Fixture;
    // Declared after Fixture, so it is set up once the server fixture exists and is taken down
    // before it.
    TScopedServerWaitHandler Wait{ServerWaitWindow()};
};

TEST_P(CallEngine, ReportsEachOutcomeOnceUnderTheRightCaption)
{
    const EngineCase& c = GetParam();
    Fixture.Server.Script(SaveOperation, c.reply);
    // A server that never answers is given up after a short transfer time-out.
    TTarvoServerServiceLocator::MessageChannel()->SetTimeout(300);
    QStringList boxes;
    // Answers each box at once, so the test doesn't wait for a click, and keeps the text for the
    // comparison below.
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    });
    auto sink = std::make_shared<TRecordingUserMessages>();
    // The test keeps its own shared pointer, as the flags are read after the call has run.
    auto request = std::make_shared<TProbeRequest>(c.step);
    TTarvoServerAsyncCall call(sink, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(), request, std::make_shared<TServiceTarvoProxy>());

    call.callMessage(nullptr);

    EXPECT_EQ(sink->Messages(), c.messages);
    // An empty text in the row becomes an empty list, not a list with one empty string, so a box
    // without text would fail the row as well.
    EXPECT_EQ(boxes, c.messageBox.isEmpty() ? QStringList() : QStringList{c.messageBox});
    EXPECT_EQ(request->FailedRan, c.failedRan);
    EXPECT_EQ(request->FreeRan, c.freeRan);
    EXPECT_EQ(call.WasCallSuccessfull(), c.successful);
    EXPECT_EQ(call.SuccessMessageProcessed(), c.successMessage);
    // Nothing is left of the wait: no busy cursor, no window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Both steps stop before the proxy is invoked, so the server must have seen no body even
    // though a reply was scripted for it.
    if (c.step == TProbeRequest::Step::RefuseToSend || c.step == TProbeRequest::Step::RaiseWhileSending) {
        EXPECT_EQ(Fixture.Server.BodiesReceived(), 0);
    }
}

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, CallEngine, testing::ValuesIn(EngineCases()),
    [](const testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

} // namespace
