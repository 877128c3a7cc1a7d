/*
 * Saves the open records in one burst, a thread for each, and lists what the threads report in
 * Memo1. Button1Click works in three passes: build the documents, connect the workers, start them.
 * Reports and finishes come back as queued calls, so Memo1 and FRunning are touched only on the
 * window's own thread and need no lock. While FRunning is above 0 the button stays disabled and
 * both ways of closing the window are refused.
 */
#include "windows/server/TestLoadTest.h"

#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "record/SpirometryRecord.h"
#include "server/IMessageFormat.h"
#include "server/LoadTestThread.h"
#include "server/ServiceLocator.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

Tftestloadtest::Tftestloadtest(QWidget* parent)
    : TVaskForm(parent)
    , Label1(new QLabel(
          QStringLiteral(
              "This form will attempt to save all opened records to the internet at the same time. "
              "Please open the number of records you wish to test before opening this form. Please "
              "make sure that all records are already on the internet database as this test does "
              "not update the personal details and suchlike"),
          this))
    , Button1(new QPushButton(QStringLiteral("start"), this))
    , Memo1(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Load Test Tarvo Server"));
    resize(480, 360);
    Label1->setWordWrap(true);
    Memo1->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Button1, 0, Qt::AlignLeft);
    layout->addWidget(Memo1, 1);
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

Tftestloadtest::~Tftestloadtest() = default;

void Tftestloadtest::Button1Click()
{
    Memo1->clear();
    TFileController& controller = FileController();
    const QString url = ProgramOptions().InternetWebServiceURL();
    const auto binary = TTarvoServerServiceLocator::MessageFormatBin();
    // Without a binary message format the workers get a null id.
    const QUuid clientid = binary ? binary->ClientID() : QUuid();
    // Records are not thread-safe: every document is built before any worker starts.
    std::vector<TInternetDatabaseLoadTestThread*> workers;
    for (int i = 0; i < controller.AllRecords().Count(); ++i) {
        TSpirometryRecordContainer& record = controller.getAllRecord(i);
        const QString description = record.Locked().Description();
        try {
            // If LoadTestDocument throws, no worker is added and the loop goes on: with 5 records
            // open and 1 refused, 4 workers start and FRunning becomes 4.
            workers.push_back(new TInternetDatabaseLoadTestThread(
                LoadTestDocument(record), description, url, clientid, this));
        } catch (const std::exception& error) {
            Memo1->appendPlainText(
                TInternetDatabaseLoadTestThread::FailureLine(description, QString::fromUtf8(error.what())));
        }
    }
    // The connections are all made before the first start, because a quick worker could otherwise
    // report or finish with nobody listening, and its missing finish would leave FRunning above 0
    // for good.
    for (TInternetDatabaseLoadTestThread* worker : workers) {
        ConnectGuarded(worker, &TInternetDatabaseLoadTestThread::Reported, this,
            &Tftestloadtest::WorkerReported, Qt::QueuedConnection);
        ConnectGuarded(
            worker, &QThread::finished, this, &Tftestloadtest::WorkerFinished, Qt::QueuedConnection);
        // Frees the worker once its thread has ended. The vector is local to this click, so its
        // pointers are not used after that.
        ConnectGuarded(worker, &QThread::finished, worker, &QObject::deleteLater);
        ++FRunning;
    }
    // With no record open, or every one refused, FRunning is 0 and no finished signal will come to
    // enable the button again, so it must stay enabled here.
    Button1->setEnabled(FRunning == 0);
    for (TInternetDatabaseLoadTestThread* worker : workers)
        worker->start();
}

void Tftestloadtest::WorkerReported(const QString& msg)
{
    Memo1->appendPlainText(msg);
}

void Tftestloadtest::WorkerFinished()
{
    // Called once for each worker: with 3 started the count goes 2, 1, 0, and only the last call
    // enables the button.
    --FRunning;
    Button1->setEnabled(FRunning == 0);
}

void Tftestloadtest::reject()
{
    // Escape reaches a dialog through reject() and not through closeEvent(), so both need this
    // test. While a worker runs the request is simply dropped.
    if (FRunning == 0)
        TVaskForm::reject();
}

void Tftestloadtest::closeEvent(QCloseEvent* event)
{
    if (FRunning == 0)
        TVaskForm::closeEvent(event);
    else
        event->ignore();
}

void ShowLoadTest()
{
    TFormLease<Tftestloadtest> form;
    form->ShowModal();
}
