#include "windows/server/InternetDatabaseLogin.h"

#include "foundation/core/ProgramInformation.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/WebAddress.h"
#include "server/CallEngine.h"
#include "server/LoginRequests.h"
#include "server/LoginState.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "windows/base/HelpPages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString InternetKey = QStringLiteral("Options\\Internet");
const QString RegistrationPageValue = QStringLiteral("RegistrationPage");

QString RegistrationPage()
{
    return ProgramInformation().LoadString(InternetKey, RegistrationPageValue, QString());
}

} // namespace

Tfinternetdatabaselogin::Tfinternetdatabaselogin(QWidget* parent)
    : TVaskForm(parent)
    , Label1(new QLabel(QStringLiteral("Email Address"), this))
    , edtemail(new QLineEdit(this))
    , Label2(new QLabel(QStringLiteral("Password"), this))
    , edtpassword(new QLineEdit(this))
    , Label3(new QLabel(this))
    , Login(new QPushButton(QStringLiteral("Login"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(346, 228);

    edtpassword->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(edtemail);
    Label2->setBuddy(edtpassword);
    Label3->setWordWrap(true);
    Label3->setTextFormat(Qt::RichText);
    Label3->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    Label3->setCursor(Qt::PointingHandCursor);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(edtemail, 1, 0);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(edtpassword, 3, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Login);
    buttons->addWidget(bcancel);
    buttons->addWidget(bhelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Label3);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(edtemail, edtpassword);
    setTabOrder(edtpassword, Login);
    Login->setDefault(true);
    Login->setAutoDefault(true);
    ConnectGuarded(Login, &QPushButton::clicked, this, [this] { LoginClick(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    BindHelpButton(bhelp);
    ConnectGuarded(Label3, &QLabel::linkActivated, this, [](const QString& link) { OpenWebAddress(link); });
}

void Tfinternetdatabaselogin::initialise()
{
    setResult(QDialog::Rejected);
    SetHelpUrl(HelpPages::ServerLogin());
    edtpassword->clear();
    edtemail->setText(ProgramOptions().UserEmail);
    const QString page = RegistrationPage();
    Label3->setText(QStringLiteral("No account yet? Register at<br><a href=\"%1\">%2</a>")
                        .arg(page.toHtmlEscaped(), page.toHtmlEscaped()));
    Label3->setVisible(!page.isEmpty());
    if (edtemail->text().isEmpty())
        edtemail->setFocus();
    else
        edtpassword->setFocus();
}

void Tfinternetdatabaselogin::FreeForm()
{
    edtpassword->clear();
    TVaskForm::FreeForm();
}

QString Tfinternetdatabaselogin::EmailAddress() const
{
    return edtemail->text();
}

QString Tfinternetdatabaselogin::Password() const
{
    return edtpassword->text();
}

void Tfinternetdatabaselogin::LoginClick()
{
    ProgramOptions().UserEmail = edtemail->text();
    TTarvoServerAsyncCall call(std::make_shared<TProcessMessageInPopup>(),
        TTarvoServerServiceLocator::MessageFormat(), TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallLogin>(edtemail->text(), edtpassword->text(), ClientVersion),
        std::make_shared<TServiceAuthenticationProxy>());
    call.callMessage(this);
    if (call.WasCallSuccessfull()) {
        SetMainFormHint(QStringLiteral("Login Successful"));
        accept();
    } else {
        CurrentLoginInfo().reset();
    }
}
