/*
 * Runs two steps per entry on top of the base class's sequence of numbered operations. Even
 * indexes do their work inside PerformOperation, while odd ones only start the timer and finish in
 * its handler. FFinishedOne marks a step as done in both cases.
 */
#include "windows/server/TwoStepTestBatch.h"

#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "server/InternetPersonalDetailsList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TTwoStepTestBatch::TTwoStepTestBatch(QWidget* parent)
    : Tfperformmultipleasyncmessages(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    for (QWidget* shown : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
             static_cast<QWidget*>(Button3), static_cast<QWidget*>(edtIndex)})
        shown->show();
    thavearest.setSingleShot(true);
    // The interval is not set here.
    ConnectGuarded(&thavearest, &QTimer::timeout, this, &TTwoStepTestBatch::thavearestTimer);
    // Not taken from the form cache, so the run is armed here.
    Tfperformmultipleasyncmessages::initialise();
}

TTwoStepTestBatch::~TTwoStepTestBatch() = default;

void TTwoStepTestBatch::StartOperations()
{
    fpersonaldetails = LoadEntries();
    // Three entries give six steps; a failed reading gives none.
    FCount = fpersonaldetails ? 2 * fpersonaldetails->Count() : 0;
    Tfperformmultipleasyncmessages::StartOperations();
}

void TTwoStepTestBatch::ShowOperationProgress()
{
    lprogresscount->setText(QStringLiteral("Testing %1 of %2").arg(FIndex + 1).arg(FCount));
}

void TTwoStepTestBatch::PerformOperation()
{
    // With FIndex 4 this is the first step of entry 2, and with FIndex 5 its second.
    if (FIndex % 2 == 0) {
        FirstStep();
        FFinishedOne = true;
    } else
        thavearest.start();
}

void TTwoStepTestBatch::thavearestTimer()
{
    // The method is public, so a direct call during the rest must cancel the pending timeout, or
    // SecondStep would run twice.
    thavearest.stop();
    SecondStep();
    FFinishedOne = true;
}

void TTwoStepTestBatch::OperationsFinished()
{
    ShowMessageBox(QStringLiteral("%1 records tested out of %2").arg(FCompleted).arg(FCount), MB_OK);
    fpersonaldetails.reset();
}

std::shared_ptr<TProcessUserMessagesStoreInMemory> TTwoStepTestBatch::ResultsStore()
{
    return std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
}
