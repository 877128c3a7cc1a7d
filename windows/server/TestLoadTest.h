#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Load Test Tarvo Server", a developer window: "start" saves every open
// record to the record server at the same time, one worker thread
// (TInternetDatabaseLoadTestThread) per record, and lists one line per save
// in the order the saves finish. The documents are built here, anonymised as
// for a record save, before any worker starts; a record whose texts would
// identify its patient gets its error line at once and is not sent. The
// window cannot be closed, nor started again, while any of its workers runs.
class Tftestloadtest : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tftestloadtest(QWidget* parent = nullptr);
    ~Tftestloadtest() override;

    // The workers still running.
    int Running() const { return FRunning; }

    void Button1Click();

    QLabel* Label1;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void WorkerReported(const QString& msg);
    void WorkerFinished();

    int FRunning = 0;
};

// Shows the window modally.
void ShowLoadTest();
