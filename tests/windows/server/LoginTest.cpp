/*
 * Tests the log-on from the dialog down to the request that reaches a fake server. The dialog
 * tests script the server's reply, let a handler act as the user, and then decrypt the proof that
 * was sent and look at the recorded hints, pop-ups and global log-on state. The other tests build
 * the server call directly and collect its messages in a sink. The log-on state and the options
 * are shared by the whole program, so the fixture replaces or resets them around each test.
 */
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/VaskEncryption.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/ShowModal.h"
#include "server/CallFailureHint.h"
#include "server/LoginRequests.h"
#include "server/LoginState.h"
#include "server/RecordSearchRequests.h"
#include "session/ProgramOptions.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "windows/server/AsyncWait.h"
#include "windows/server/InternetDatabaseLogin.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString PassPhrase = QStringLiteral("2718281828");
const QString LoginOperation = QStringLiteral("login");

using TScopedMainWindowHooks = TScopedHook<TMainWindowHooks, RegisterMainWindowHooks>;

// Only the result, session id and message vary between tests. The session id is filled in for
// refusals too, so a test can check that it is not kept.
FakeReply LoginReply(bool result, const QByteArray& sessionid, const QByteArray& message = {})
{
    return FakeReply::Values({"Result", "logininfo"},
        {FakeValue::Bool(result),
            FakeValue::Struct(QStringLiteral("ttarvologininfo"),
                {QStringLiteral("sessionid"), QStringLiteral("userid"), QStringLiteral("roles"),
                    QStringLiteral("messageforuser"), QStringLiteral("urlforuser")},
                {FakeValue::Ansi(sessionid), FakeValue::Ansi("7"), FakeValue::Ansi("user"),
                    FakeValue::Ansi(message), FakeValue::Ansi("")})});
}

QByteArray Decrypt(const QByteArray& encrypted, const QString& passPhrase)
{
    // QBuffer needs a byte array it may modify, so the constant input is copied first.
    QByteArray cipher = encrypted;
    QBuffer source(&cipher);
    source.open(QIODevice::ReadOnly);
    QByteArray plain;
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    // Reverses the encryption with the same passphrase. The proof differs on each run, so tests
    // compare the decrypted text.
    DecryptStreamWithPassPhrase(source, target, passPhrase.toLatin1());
    return plain;
}

// The encrypted proof a log-on carried (base64 text in a SOAP request).
QByteArray SentProof(const FakeRequest& request)
{
    const QByteArray& sent = request.Param(QStringLiteral("password")).bytes;
    // The binary format carries the proof as raw bytes, while SOAP needs it decoded from base64
    // first.
    return request.binary ? sent : QByteArray::fromBase64(sent);
}

// The settings, options, secrets and server of one log-on test, with the
// hint panel and the pop-ups recorded.
class LogOn : public testing::Test
{
protected:
    // Declared first because the settings file lives in this folder, and members are constructed
    // in the order they are declared.
    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TScopedProgramOptions Options;
    // Gives the log-on its passphrase under the name it asks for. The secret tests below put
    // another store in its place.
    TScopedSecretStore Secrets{{{QStringLiteral("LoginPassPhrase"), PassPhrase}}};
    ServerFixture Fixture;
    TScopedServerWaitHandler Wait{ServerWaitWindow()};
    QStringList Hints;
    // Only the hint hook is given; the other hooks stay null, as these tests do not use them.
    TScopedMainWindowHooks Hooks{
        TMainWindowHooks{[this](const QString& text) { Hints << text; }, nullptr, nullptr, nullptr, nullptr}};
    QStringList Popups;
    // Records caption and message as one text and returns at once, so no real box waits for a
    // click.
    TScopedMessageAndUrlBox PopupBoxes{
        [this](const QString& caption, const QString& message, const QString&, bool) {
            Popups << caption + QStringLiteral(" | ") + message;
            return 1;
        }};

    // The log-on state is global. Clearing it before and after keeps a session from leaking
    // between tests.
    void SetUp() override { CurrentLoginInfo().reset(); }
    void TearDown() override { CurrentLoginInfo().reset(); }

    // Shows the dialog; each attempt types the e-mail and password given and
    // presses Login; the dialog closes when one is accepted or all are made.
    int ShowDialog(const QString& email, const QStringList& passwords, QWidget** focused = nullptr)
    {
        // Runs in place of the modal loop, and its return value becomes the result of ShowModal.
        // The cast to a reference throws if some other form is shown.
        const TScopedShowModalHandler answer([&](TVaskForm& form) {
            auto& login = dynamic_cast<Tfinternetdatabaselogin&>(form);
            // Read before anything is typed, so it tells where the dialog itself put the cursor.
            if (focused)
                *focused = login.focusWidget();
            // The dialog must open without the password of an earlier showing.
            EXPECT_TRUE(login.edtpassword->text().isEmpty());
            login.edtemail->setText(email);
            for (const QString& password : passwords) {
                login.edtpassword->setText(password);
                login.LoginClick();
                // Stops at the first accepted attempt, so later passwords in the list are not
                // sent.
                if (login.result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        TFormLease<Tfinternetdatabaselogin> form;
        return form->ShowModal();
    }
};

TEST_F(LogOn, AcceptedLogOnSendsTheEncryptedDigestAndClosesLoggedOn)
{
    Fixture.Server.Script(LoginOperation, LoginReply(true, "session-1"));

    EXPECT_EQ(
        ShowDialog(QStringLiteral("nurse@clinic.example"), {QStringLiteral("pässwörd😀")}), QDialog::Accepted);

    const std::vector<FakeRequest> requests = Fixture.Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const FakeRequest& sent = requests.front();
    EXPECT_EQ(sent.Param(QStringLiteral("email")).bytes, "nurse@clinic.example");
    EXPECT_EQ(sent.Param(QStringLiteral("tarvoversion")).bytes, "2");
    // Worked out by login_digest.py beside this test.
    EXPECT_EQ(Decrypt(SentProof(sent), PassPhrase), "42-79-F5-97-7C-D1-D4-28-12-07-78-6F-52-99-1F-BE");
    EXPECT_EQ(Hints, QStringList{QStringLiteral("Login Successful")});
    EXPECT_TRUE(Popups.isEmpty());
    ASSERT_TRUE(CurrentLoginInfo().has_value());
    EXPECT_EQ(CurrentLoginInfo()->sessionid, QStringLiteral("session-1"));
    EXPECT_EQ(ProgramOptions().UserEmail, QStringLiteral("nurse@clinic.example"));
    // Neither the pass phrase nor the password reaches the settings file.
    ProgramOptions().Save();
    QFile file(ProgramInformation().FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString settings = QString::fromUtf8(file.readAll());
    // Shows that the options really were written; without it, the checks that nothing leaked would
    // also pass on an empty file.
    EXPECT_TRUE(settings.contains(QStringLiteral("nurse@clinic.example")));
    EXPECT_FALSE(settings.contains(PassPhrase));
    // The end of the password is searched for on its own as well, so a partly altered copy is
    // found too.
    EXPECT_FALSE(
        settings.contains(QStringLiteral("w\u00F6rd")) || settings.contains(QStringLiteral("pässwörd")));
}

TEST_F(LogOn, RefusedAttemptLogsOffKeepsTheDialogOpenAndRemembersTheAddress)
{
    // Logs on first, so that the refused attempts have a session to end.
    Fixture.Server.Script(LoginOperation, LoginReply(true, "session-1"));
    ASSERT_EQ(
        ShowDialog(QStringLiteral("nurse@clinic.example"), {QStringLiteral("right")}), QDialog::Accepted);
    ASSERT_TRUE(CurrentLoginInfo().has_value());

    // An empty password is sent like any other; the refusal's text is shown.
    Fixture.Server.Script(LoginOperation, LoginReply(false, "session-2", "Wrong password"));
    // Receives the widget that had the cursor during the second showing, when the nurse's address
    // was already remembered.
    QWidget* focused = nullptr;
    EXPECT_EQ(
        ShowDialog(QStringLiteral("doctor@clinic.example"), {QString(), QStringLiteral("wrong")}, &focused),
        QDialog::Rejected);

    const std::vector<FakeRequest> requests = Fixture.Server.Requests();
    // One accepted log-on and two refused ones, the empty password included.
    ASSERT_EQ(requests.size(), 3u);
    // Request 1 is the attempt with the empty password. Its digest text is the one
    // LoginPasswordDigestText gives for an empty string in the proof test below.
    EXPECT_EQ(Decrypt(SentProof(requests[1]), PassPhrase), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    EXPECT_EQ(Popups,
        QStringList({QStringLiteral("Could not log in | Wrong password"),
            QStringLiteral("Could not log in | Wrong password")}));
    // The refusal ends the earlier session, and "session-2" from the refused reply is not taken
    // over.
    EXPECT_FALSE(CurrentLoginInfo().has_value());

    // The next showing offers the address of the failed attempt, with the cursor in the empty password box.
    TFormLease<Tfinternetdatabaselogin> form;
    EXPECT_EQ(form->edtemail->text(), QStringLiteral("doctor@clinic.example"));
    EXPECT_TRUE(form->edtpassword->text().isEmpty());
    EXPECT_EQ(form->focusWidget(), form->edtpassword);
    // This compares pointers, so it holds only because the lease hands out the same form object
    // again.
    EXPECT_EQ(focused, form->edtpassword);
}

// A secret store that cannot give any secret, for the reason given.
class TUnavailableSecretStore : public ISecretStore
{
public:
    explicit TUnavailableSecretStore(QString reason)
        : FReason(std::move(reason))
    { }
    // Throws where a store that merely lacks the secret returns nothing. The log-on must tell
    // these two apart, as each has its own message.
    std::optional<QString> Read(const QString&) override { throw ESecretStoreError(FReason); }

private:
    QString FReason;
};

const QString NotSetUp = QStringLiteral(
    "The log-on pass phrase of the Tarvo Server is not set up on this computer. Please ask the "
    "person who looks after Tarvo to store it as the secret \"LoginPassPhrase\".");
// Ends with an opening for the store's own reason, which the cases below append.
const QString Unavailable = QStringLiteral(
    "The desktop's secret service, which keeps the log-on pass phrase of the Tarvo Server, could not be "
    "reached or unlocked. Please make sure that it is running and unlocked, then log on again. The reason "
    "given: ");
const QString NoServiceReason =
    QStringLiteral("The secret \"LoginPassPhrase\" could not be read from the desktop's secret service: The "
                   "name org.freedesktop.secrets was not provided by any .service files");
const QString LockedReason =
    QStringLiteral("The secret \"LoginPassPhrase\" could not be read from the desktop's secret service: the "
                   "collection that holds it is locked");

// One way in which the passphrase can be missing, with the full message the user must then see.
struct SecretCase
{
    const char* name;
    // The store's reason for giving nothing; none: it simply has no secret.
    std::optional<QString> unavailable;
    QString told;
};

// Adds the parameter through WithParamInterface because LogOn already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class LogOnSecret : public LogOn, public testing::WithParamInterface<SecretCase>
{ };

TEST_P(LogOnSecret, WithoutThePassPhraseNothingIsSentAndTheMessageSaysWhy)
{
    const SecretCase& c = GetParam();
    // Replaces the fixture's store with an empty one for the length of this test. The cases with a
    // reason then install the throwing store over it.
    const TScopedSecretStore noSecrets;
    if (c.unavailable)
        SetSecretStore(std::make_unique<TUnavailableSecretStore>(*c.unavailable));
    // The server would accept the log-on, so a failure can only come from the missing passphrase.
    Fixture.Server.Script(LoginOperation, LoginReply(true, "session-1"));
    auto sink = std::make_shared<TRecordingUserMessages>();
    auto request =
        std::make_shared<TCallLogin>(QStringLiteral("nurse@clinic.example"), QStringLiteral("pw"), 2);
    // Built without the dialog, so the failure arrives in the sink with its caption and text kept
    // apart.
    TTarvoServerAsyncCall call(sink, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(), request,
        std::make_shared<TServiceAuthenticationProxy>());

    call.callMessage(nullptr);

    EXPECT_FALSE(call.WasCallSuccessfull());
    EXPECT_EQ(sink->Messages(),
        (std::vector<RecordedUserMessage>{{QStringLiteral("Could not log in"), c.told, QString()}}));
    // The call has to give up before a request body reaches the server, not merely fail after
    // sending one.
    EXPECT_EQ(Fixture.Server.BodiesReceived(), 0);
    EXPECT_FALSE(CurrentLoginInfo().has_value());
}

INSTANTIATE_TEST_SUITE_P(Stores, LogOnSecret,
    testing::Values(SecretCase{"NoSecretStored", std::nullopt, NotSetUp},
        SecretCase{"NoSecretService", NoServiceReason, Unavailable + NoServiceReason},
        SecretCase{"LockedCollection", LockedReason, Unavailable + LockedReason}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogOn, ACallThatFailsAfterwardsReplacesTheLogOnHintWithItsCaption)
{
    // Passes the caption of a failed call on to the main form's hint, where Hooks records it.
    const TScopedCallFailureHintHandler failureHints(SetMainFormHint);
    Fixture.Server.Script(LoginOperation, LoginReply(true, "session-1"));
    ASSERT_EQ(ShowDialog(QStringLiteral("nurse@clinic.example"), {QStringLiteral("pw")}), QDialog::Accepted);
    ASSERT_EQ(Hints, QStringList{QStringLiteral("Login Successful")});

    // The server has forgotten the log-on by the next call.
    Fixture.Server.Script(
        QStringLiteral("searchbycurrentuser"), FakeReply::Fault("EROSessionNotFound", "Session gone"));
    auto sink = std::make_shared<TRecordingUserMessages>();
    TTarvoServerAsyncCall call(sink, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallListRecordsByCurrentUser>(
            std::make_shared<TTransferTTarvoOpenFilesDoNothing>()),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(nullptr);

    ASSERT_FALSE(call.WasCallSuccessfull());
    ASSERT_EQ(sink->Messages().size(), 1u);
    // The user gets the text for a forgotten log-on and not the server's own "Session gone".
    EXPECT_EQ(sink->Messages()[0].messagetext, ServerForgotLoginMessage());
    // Hints keeps the history. The failed call's caption comes last, so it is what the panel would
    // now show.
    EXPECT_EQ(Hints,
        (QStringList{QStringLiteral("Login Successful"), QStringLiteral("Could not search for records")}));
}

TEST(LoginPasswordProof, IsTheDashedDigestEncryptedAfreshEachTime)
{
    EXPECT_EQ(LoginPasswordDigestText(QString()),
        QStringLiteral("D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E"));
    // Both proofs use the same password and passphrase, so any difference comes from the
    // encryption itself.
    const QByteArray first = LoginPasswordProof(QString(), PassPhrase);
    const QByteArray second = LoginPasswordProof(QString(), PassPhrase);
    // 8 bytes of salt, 16 of IV and the 47 characters.
    EXPECT_EQ(first.size(), 71);
    EXPECT_NE(first, second);
    EXPECT_EQ(Decrypt(first, PassPhrase), Decrypt(second, PassPhrase));
}

TEST_F(LogOn, RespondingSucceedsOnAnyAnswerAndShowsOnlyText)
{
    // An empty answer still proves that the server responds, so the call succeeds but has nothing
    // to show. With text, that text becomes the one message.
    for (const QByteArray& answer : {QByteArray(), QByteArray("Server is up")}) {
        Fixture.Server.Script(
            QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi(answer)}));
        auto sink = std::make_shared<TRecordingUserMessages>();
        // This check goes over the SOAP format and channel, unlike the other direct calls in these
        // tests.
        TTarvoServerAsyncCall call(sink, TTarvoServerServiceLocator::MessageFormatSOAP(),
            TTarvoServerServiceLocator::MessageChannelSOAP(), std::make_shared<TCallCheckServerOnline>(),
            std::make_shared<TServiceAuthenticationProxy>());
        call.callMessage(nullptr);
        EXPECT_TRUE(call.WasCallSuccessfull());
        // Reports whether a success message was shown, which is separate from whether the call
        // succeeded.
        EXPECT_EQ(call.SuccessMessageProcessed(), !answer.isEmpty());
        EXPECT_EQ(
            sink->Texts(), answer.isEmpty() ? QStringList() : QStringList{QStringLiteral("Server is up")});
    }
}

} // namespace
