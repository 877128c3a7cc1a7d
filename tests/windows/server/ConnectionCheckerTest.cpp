/*
 * Runs the connection checker form against a local web site and the fake server, with at most one
 * of its three links broken in each row. The links are the public site, the operator's site and a
 * "responding" call to the server, tried in that order. Addresses and replies are set up first;
 * ShowConnectionChecker then opens the form, and a handler in place of the modal loop presses the
 * check button and inspects the labels. Message boxes and the requests that reached both servers
 * are compared once the form has closed.
 */
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "session/ProgramOptions.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/server/LocalWebSite.h"
#include "windows/server/AsyncWait.h"
#include "windows/server/ConnectionCheckerForm.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

const QString InternetKey = QStringLiteral("Options\\Internet");

// The file name of the program the texts name: this test program's.
QString Program()
{
    // Has to equal the name of the test executable, because the expected messages are put together
    // with it.
    return QStringLiteral("test_windows_server");
}

// How a site behaves when the form asks for its page; Address turns each value into a URL that
// acts that way.
enum class Site { Answers, Redirects, Refuses, NotFound };

struct CheckerCase
{
    const char* name;
    Site publicSite;
    Site operatorSite;
    bool serverAnswers;
    // Which of the three result labels show, and the message of the run.
    std::array<bool, 3> shown;
    QString message;
};

void PrintTo(const CheckerCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<CheckerCase> CheckerCases()
{
    const QString allPassed =
        QStringLiteral("All tests passed, you should be able to access the Tarvo Server");
    return {
        {"AllPassAfterARedirect", Site::Redirects, Site::Answers, true, {true, true, true}, allPassed},
        {"PublicSiteRefuses", Site::Refuses, Site::Answers, true, {false, false, false},
            QStringLiteral(
                "This program can't connect to 127.0.0.1. This probably means that this program has been "
                "specifically disallowed access to the internet by your firewall or that you do not have "
                "internet connection\r\n\r\nPlease check that you can connect to the internet and check "
                "that this program (")
                + Program() + QStringLiteral(") is allowed internet access in your firewall.")},
        {"OperatorSiteNotFound", Site::Answers, Site::NotFound, true, {true, false, false},
            QStringLiteral(
                "This program can't connect to 127.0.0.1. This probably means that your firewall is "
                "disallowing access to our website.\r\n\r\nPlease check that this program (")
                + Program() + QStringLiteral(") is allowed internet access to 127.0.0.1 in your firewall.")},
        {"ServerFaults", Site::Answers, Site::Answers, false, {true, true, false},
            QStringLiteral(
                "This program can't send a messages to the Tarvo Server. This probably means that your "
                "firewall is disallowing SOAP access\r\n\r\nPlease check that this program (")
                + Program() + QStringLiteral(") is allowed SOAP access (Simple Object Access Protocol).")},
    };
}

class ConnectionChecker : public testing::TestWithParam<CheckerCase>
{
protected:
    TempFolder Folder;
    // Keeps the settings in a file in the temporary folder, so Folder must be declared before it.
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TScopedProgramOptions Options;
    ServerFixture Fixture;
    TScopedServerWaitHandler Wait{ServerWaitWindow()};
    LocalWebSite WebSite;

    // The address of a page of the site that behaves as asked.
    QString Address(Site site)
    {
        // Port 0 lets the system pick a free port. The address is built while the socket still
        // listens, as serverPort gives 0 afterwards; the socket closes on return, and a connection
        // to that port is then refused.
        if (site == Site::Refuses) {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            return QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
        }
        // The two special paths must match those the test scripts on the site; the plain page
        // needs no script.
        return WebSite.Url(site == Site::Redirects ? QStringLiteral("/moved")
                : site == Site::NotFound           ? QStringLiteral("/missing")
                                                   : QStringLiteral("/"));
    }
};

TEST_P(ConnectionChecker, StopsAtTheFirstBrokenLinkAndSaysWhich)
{
    const CheckerCase& c = GetParam();
    // The redirect leads to the plain page of the same site, so a checker that follows it counts
    // the site as reached.
    WebSite.Script("/moved", "302 Found", "Location: /\r\n");
    WebSite.Script("/missing", "404 Not Found");
    ProgramInformation().SaveString(InternetKey, QStringLiteral("PublicWebSite"), Address(c.publicSite));
    // The operator's site is the scheme and host of the server address unless it is set.
    ProgramOptions().SetInternetWebServiceURL(WebSite.Url(QStringLiteral("/tarvo/bin")));
    // Set only for the row with a broken operator's site. The other rows rely on the address
    // derived from the server's, so both sources are covered.
    if (c.operatorSite != Site::Answers)
        ProgramInformation().SaveString(
            InternetKey, QStringLiteral("OperatorWebSite"), Address(c.operatorSite));
    // Scripted for every row, even those that stop earlier, where the request check at the end
    // proves that the call was not made.
    Fixture.Server.Script(QStringLiteral("responding"),
        c.serverAnswers ? FakeReply::Values({"Result"}, {FakeValue::Ansi("")})
                        : FakeReply::Fault("SOAP-ENV:Server", "Down for maintenance"));
    QStringList boxes;
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    });
    const TScopedShowModalHandler run([&](TVaskForm& form) {
        auto& checker = dynamic_cast<TfTarvoServerConnectionChecker&>(form);
        // isVisibleTo asks whether the label would show if the form did, so the answer doesn't
        // depend on the form being on screen.
        EXPECT_FALSE(checker.lcheckinternet->isVisibleTo(&checker));
        EXPECT_EQ(checker.lcurrentoperation->text(),
            QStringLiteral("Please click on \"Check Connection\" to begin"));
        checker.SetTimeout(2000);
        // The click returns only when the run is over, which is why the labels and Running can be
        // checked straight after it.
        checker.bcheckClick();
        EXPECT_EQ(checker.lcheckinternet->isVisibleTo(&checker), c.shown[0]);
        EXPECT_EQ(checker.lcheckoperatorsite->isVisibleTo(&checker), c.shown[1]);
        EXPECT_EQ(checker.lcheckunencryptedmessage->isVisibleTo(&checker), c.shown[2]);
        // Only a run that passes is expected to leave its message on the form as well; the message
        // box is compared for every row.
        if (c.shown[2]) {
            EXPECT_EQ(checker.lcurrentoperation->text(), c.message);
        }
        EXPECT_FALSE(checker.Running());
        EXPECT_TRUE(checker.bcheck->isEnabled());
        return int(QDialog::Rejected);
    });
    // The registration is global, so the previous checker is kept here and put back after the form
    // has closed, for the tests that follow.
    const TConnectionChecker previous = RegisterConnectionChecker(nullptr);
    RegisterServerConnectionChecker();

    ShowConnectionChecker();
    RegisterConnectionChecker(previous);

    // Joining the texts makes a second box show up as a difference, and an absent one as an empty
    // string.
    EXPECT_EQ(boxes.join(QStringLiteral("\n")).toStdString(), c.message.toStdString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto requests = Fixture.Server.Requests();
    // Depends on the second label, not the third: in the ServerFaults row the call is sent and
    // answered with a fault, so a request exists although the third label stays hidden.
    if (c.shown[1]) {
        // The third check travels as SOAP whatever the default pair is.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(requests[0].binary);
        EXPECT_EQ(requests[0].method, QStringLiteral("responding"));
    } else {
        EXPECT_TRUE(requests.empty());
    }
    // The site gets no request when the public address refuses the connection, as the run ends
    // there; the first entry may be read only if there is one.
    if (!WebSite.Requests.isEmpty()) {
        EXPECT_TRUE(WebSite.Requests[0].contains("Accept: text/html, */*\r\n"));
        EXPECT_TRUE(WebSite.Requests[0].contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ConnectionChecker, testing::ValuesIn(CheckerCases()),
    [](const testing::TestParamInfo<CheckerCase>& info) { return std::string(info.param.name); });

} // namespace
