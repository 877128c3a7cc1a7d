#pragma once

#include "foundation/ui/VaskForm.h"

#include <QUrl>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QTabWidget;
class QWidget;

// "Connection Checker": finds which link to the record server is broken. Three
// checks run in turn, each only when the one before passed: the public web
// site ("PublicWebSite" under "Options\Internet"), the operator's web site
// ("OperatorWebSite", by default the scheme and host of the server address),
// and one "responding" message to the record server over the SOAP pair. A web
// site passes when its page answers 200, redirects followed. Each failure is
// one plain message naming the site; the run stops there. While a run goes on
// nothing can start another or close the dialog.
class TfTarvoServerConnectionChecker : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfTarvoServerConnectionChecker(QWidget* parent = nullptr);
    ~TfTarvoServerConnectionChecker() override;

    // The transfer time-out of each page fetched.
    static constexpr int DefaultTimeout = 30000;
    void SetTimeout(int milliseconds) { FTimeout = milliseconds; }

    // Runs the three checks.
    void bcheckClick();
    bool Running() const { return FRunning; }

    QTabWidget* PageControl1;
    QWidget* tsStatus;
    QLabel* lcurrentoperation;
    QLabel* lcheckinternet;
    QLabel* lcheckoperatorsite;
    QLabel* lcheckunencryptedmessage;
    QLabel* Label1;
    QLabel* ltarvoservertest;
    QPushButton* bcheck;
    QPushButton* bcancel;
    QPushButton* Button1;

public slots:
    void reject() override;

protected:
    void initialise() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Reset();
    void ShowOperation(const QString& text);
    // Fetches the page; true when it answered 200.
    bool PageAnswers(const QUrl& url);
    bool ServerAnswers();

    std::unique_ptr<QNetworkAccessManager> FManager;
    int FTimeout = DefaultTimeout;
    bool FRunning = false;
};

// Shows the connection checker modally.
void ShowTarvoServerConnectionChecker();
// Makes the message box offer the connection checker ("Open Connection Checker").
void RegisterServerConnectionChecker();
