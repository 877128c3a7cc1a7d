/*
 * Tests the way to the record server in widening steps and shows the progress on a status page.
 * bcheckClick drives a run: it fetches two web pages through PageAnswers, then sends one server
 * message through ServerAnswers, and stops at the first failure. The page fetches wait in a nested
 * event loop, so the window still receives input during a run. FRunning is the shared state that
 * keeps a second run, a close or a cancel out until the first run has unwound.
 */
#include "windows/server/ConnectionCheckerForm.h"

#include "foundation/core/Finally.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/UserMessageSuppress.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/ui/WebAddress.h"
#include "server/CallEngine.h"
#include "server/LoginRequests.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "windows/base/HelpPages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString InternetKey = QStringLiteral("Options\\Internet");
const QString AllPassed = QStringLiteral("All tests passed, you should be able to access the Tarvo Server");

QString Setting(const QString& name, const QString& defaultValue)
{
    return ProgramInformation().LoadString(InternetKey, name, defaultValue);
}

QUrl PublicWebSite()
{
    return QUrl(Setting(QStringLiteral("PublicWebSite"), QStringLiteral("https://www.wikipedia.org/")));
}

// Cuts the server address down to its root for the default. An address with port 8443, the path
// /ws and a query keeps its scheme, host and port and ends in a single slash. An invalid address,
// or one without a host, gives an empty default, so the setting alone then decides.
QUrl OperatorWebSite()
{
    const QUrl server(ProgramOptions().InternetWebServiceURL());
    const QString home = server.isValid() && !server.host().isEmpty()
        ? server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                .toString()
            + QStringLiteral("/")
        : QString();
    return QUrl(Setting(QStringLiteral("OperatorWebSite"), home));
}

QString ProgramFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The "#" target is a placeholder: the label does not open links by itself, so a click just emits
// linkActivated and the connected handler picks the page. The caption is escaped because the label
// reads its text as HTML.
QLabel* Link(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
    return label;
}

} // namespace

TfTarvoServerConnectionChecker::TfTarvoServerConnectionChecker(QWidget* parent)
    : TVaskForm(parent)
    , PageControl1(new QTabWidget(this))
    , tsStatus(new QWidget)
    , lcurrentoperation(new QLabel(QStringLiteral("Checking connection to the internet"), tsStatus))
    , lcheckinternet(new QLabel(tsStatus))
    , lcheckoperatorsite(new QLabel(tsStatus))
    , lcheckunencryptedmessage(new QLabel(
          QStringLiteral("Successfully sent and received a message to the Tarvo Server"), tsStatus))
    , Label1(Link(QStringLiteral("URL of the Tarvo Server"), tsStatus))
    , ltarvoservertest(Link(QStringLiteral("Tarvo Server Test"), tsStatus))
    , bcheck(new QPushButton(QStringLiteral("Check Connection"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , Button1(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Connection Checker"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(454, 326);

    // Plain text keeps host names taken from the settings from being read as markup when they are
    // shown here.
    for (QLabel* label : {lcurrentoperation, lcheckinternet, lcheckoperatorsite, lcheckunencryptedmessage}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    auto* status = new QVBoxLayout(tsStatus);
    status->addWidget(lcurrentoperation);
    status->addSpacing(8);
    status->addWidget(lcheckinternet);
    status->addWidget(lcheckoperatorsite);
    status->addWidget(lcheckunencryptedmessage);
    status->addStretch();
    status->addWidget(Label1);
    status->addWidget(ltarvoservertest);
    // The tab widget takes over tsStatus, which was created without a parent.
    PageControl1->addTab(tsStatus, QStringLiteral("Status"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bcheck);
    buttons->addWidget(bcancel);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    bcheck->setDefault(true);
    ConnectGuarded(bcheck, &QPushButton::clicked, this, [this] { bcheckClick(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    BindHelpButton(Button1);
    ConnectGuarded(Label1, &QLabel::linkActivated, this, [] { OpenWebAddress(HelpPages::ServerAddress()); });
    ConnectGuarded(ltarvoservertest, &QLabel::linkActivated, this,
        [] { OpenWebAddress(Setting(QStringLiteral("ServerTestPage"), QString())); });
}

// Defined here, where QNetworkAccessManager is a complete type, because the header only
// forward-declares it and the unique_ptr member must be able to delete it.
TfTarvoServerConnectionChecker::~TfTarvoServerConnectionChecker() = default;

// Puts the default time-out back, so a caller that wants another value must call SetTimeout after
// this has run.
void TfTarvoServerConnectionChecker::initialise()
{
    SetHelpUrl(HelpPages::ConnectionChecker());
    FTimeout = DefaultTimeout;
    Reset();
}

// Used both when the form is set up and at the start of each run, so result lines from an earlier
// run do not linger. The test link shows only while "ServerTestPage" has a value.
void TfTarvoServerConnectionChecker::Reset()
{
    lcurrentoperation->setText(QStringLiteral("Please click on \"Check Connection\" to begin"));
    lcheckinternet->hide();
    lcheckoperatorsite->hide();
    lcheckunencryptedmessage->hide();
    ltarvoservertest->setVisible(!Setting(QStringLiteral("ServerTestPage"), QString()).isEmpty());
}

// The nested loop in PageAnswers can deliver a close while bcheckClick is still on the stack.
// Closing then would end the dialog under a run that goes on using its labels and FManager.
void TfTarvoServerConnectionChecker::closeEvent(QCloseEvent* event)
{
    if (FRunning) {
        event->ignore();
        return;
    }
    TVaskForm::closeEvent(event);
}

// Escape reaches this directly, so disabling the Cancel button alone would not hold the dialog
// open during a run.
void TfTarvoServerConnectionChecker::reject()
{
    if (!FRunning)
        TVaskForm::reject();
}

// Processes events so that the new text is painted before the next check starts. This can also
// deliver clicks, so FRunning must be set before the first call in a run.
void TfTarvoServerConnectionChecker::ShowOperation(const QString& text)
{
    lcurrentoperation->setText(text);
    QCoreApplication::processEvents();
}

// Turns an asynchronous fetch into a plain yes or no by waiting in a local event loop. It needs
// FManager, which bcheckClick creates, to exist already. The redirect policy refuses a step from
// https down to http, and such a page counts as not answering.
bool TfTarvoServerConnectionChecker::PageAnswers(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    // A stalled transfer is aborted after this many milliseconds. The abort also emits finished,
    // which is what lets the wait below end.
    request.setTransferTimeout(FTimeout);
    const std::unique_ptr<QNetworkReply> reply(FManager->get(request));
    // A reply that has already finished will not emit the signal again, so waiting for it would
    // never return.
    if (!reply->isFinished()) {
        QEventLoop loop;
        ConnectGuarded(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Both tests are needed: a 204 answer, for example, is no network error but still fails the
    // check.
    return reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// Reads the outcome from the call object once callMessage has returned. Neither FManager nor
// FTimeout is passed on, so SetTimeout governs the two page fetches and not this message.
bool TfTarvoServerConnectionChecker::ServerAnswers()
{
    TTarvoServerAsyncCall call(std::make_shared<TProcessMessageSupress>(),
        TTarvoServerServiceLocator::MessageFormatSOAP(), TTarvoServerServiceLocator::MessageChannelSOAP(),
        std::make_shared<TCallCheckServerOnline>(), std::make_shared<TServiceAuthenticationProxy>());
    call.callMessage(this);
    return call.WasCallSuccessfull();
}

void TfTarvoServerConnectionChecker::bcheckClick()
{
    if (FRunning)
        return;
    // Set before anything that processes events, so a click delivered during the run meets the
    // guard above.
    FRunning = true;
    bcheck->setEnabled(false);
    bcancel->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Undoes the busy state at whichever return ends the run, so the early exits below need no
    // clean-up of their own.
    const TFinally end([this] {
        QApplication::restoreOverrideCursor();
        bcheck->setEnabled(true);
        bcancel->setEnabled(true);
        FRunning = false;
    });
    // A fresh manager per run: its own cookies, no proxy.
    FManager = std::make_unique<QNetworkAccessManager>();
    FManager->setProxy(QNetworkProxy::NoProxy);
    FManager->setCookieJar(new QNetworkCookieJar(FManager.get()));
    Reset();

    const QUrl publicSite = PublicWebSite();
    ShowOperation(QStringLiteral("Checking internet connection ..."));
    if (!PageAnswers(publicSite)) {
        ShowMessageBox(QStringLiteral("This program can't connect to ") + publicSite.host()
                + QStringLiteral(
                    ". This probably means that this program has been specifically disallowed access "
                    "to the internet by your firewall or that you do not have internet connection")
                + QStringLiteral(
                    "\r\n\r\nPlease check that you can connect to the internet and check that this "
                    "program (")
                + ProgramFileName() + QStringLiteral(") is allowed internet access in your firewall."),
            MB_OK);
        // Leaves the later result lines hidden, so the status page shows how far the run got.
        return;
    }
    lcheckinternet->setText(QStringLiteral("Connected to the internet at ") + publicSite.host());
    lcheckinternet->show();

    const QUrl operatorSite = OperatorWebSite();
    ShowOperation(QStringLiteral("Checking access to ") + operatorSite.host() + QStringLiteral(" ..."));
    if (!PageAnswers(operatorSite)) {
        ShowMessageBox(QStringLiteral("This program can't connect to ") + operatorSite.host()
                + QStringLiteral(
                    ". This probably means that your firewall is disallowing access to our website.")
                + QStringLiteral("\r\n\r\nPlease check that this program (") + ProgramFileName()
                + QStringLiteral(") is allowed internet access to ") + operatorSite.host()
                + QStringLiteral(" in your firewall."),
            MB_OK);
        return;
    }
    lcheckoperatorsite->setText(QStringLiteral("Connected to ") + operatorSite.host());
    lcheckoperatorsite->show();

    ShowOperation(QStringLiteral("Checking sending a simple message to the Tarvo Server ..."));
    if (!ServerAnswers()) {
        ShowMessageBox(
            QStringLiteral("This program can't send a messages to the Tarvo Server. This probably means "
                           "that your firewall is disallowing SOAP access")
                + QStringLiteral("\r\n\r\nPlease check that this program (") + ProgramFileName()
                + QStringLiteral(") is allowed SOAP access (Simple Object Access Protocol)."),
            MB_OK);
        return;
    }
    // This label's text was fixed in the constructor, as it names no configured host, so showing
    // it is enough.
    lcheckunencryptedmessage->show();
    lcurrentoperation->setText(AllPassed);
    ShowMessageBox(AllPassed, MB_OK);
}

void ShowTarvoServerConnectionChecker()
{
    TFormLease<TfTarvoServerConnectionChecker> form;
    form->ShowModal();
}

// Hands over a function and not a form, so nothing is built until the checker is asked for.
void RegisterServerConnectionChecker()
{
    RegisterConnectionChecker(ShowTarvoServerConnectionChecker);
}
