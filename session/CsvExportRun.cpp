/*
 * Runs one export from the choice of file to the closing message. Each record gets a fresh
 * analysis, and the caller's row writer turns the two into lines of the open file. Standard
 * exceptions raised while writing or closing are logged here and do not reach the caller; the user
 * sees one final verdict.
 */
#include "session/CsvExportRun.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/TextFileWriters.h"
#include "record/SpirometryRecordList.h"
#include "session/CsvSave.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"

#include <QtDebug>

#include <memory>

namespace {

// The wait bar, when one is given, ended however the export ends.
class TWaitBarGuard
{
public:
    TWaitBarGuard(std::unique_ptr<IBatchWaitBar> bar, int count)
        : FBar(std::move(bar))
    {
        if (FBar)
            FBar->StartWait(count);
    }
    TWaitBarGuard(const TWaitBarGuard&) = delete;
    TWaitBarGuard& operator=(const TWaitBarGuard&) = delete;
    ~TWaitBarGuard()
    {
        if (FBar)
            FBar->EndWait();
    }

    // False without a bar, so a run with the hourglass alone goes through every record.
    bool Cancelled() const { return FBar && FBar->Cancelled(); }
    void StepIt()
    {
        if (FBar)
            FBar->StepIt();
    }

private:
    std::unique_ptr<IBatchWaitBar> FBar;
};

void WriteRecords(TextFile& file, const TSpirometryRecordListReadOnly& records,
    const TRecordRowWriter& writeRows, IProcessUserMessage* messages, TCsvExportProgress progress)
{
    TMainWindowBusy busy;
    // Declared after the busy guard, so the bar ends first, also when a row writer raises.
    TWaitBarGuard bar(
        progress == TCsvExportProgress::WaitBar ? TakeBatchWaitBar() : nullptr, records.Count());
    // A cancel leaves the loop without an error, so the lines written so far stay and the run
    // still ends as "Success".
    for (int i = 0; i < records.Count() && !bar.Cancelled(); ++i) {
        const TSpirometryRecordReadOnly& record = records.getSpirometryRecordReadOnly(i);
        auto analysis = std::make_unique<TCalculateTarvo2bScore>();
        // The record's own interpretation must be in place before Calculate, which works with it.
        analysis->Interpreter().setInterpretation(record.Demographic().Interpretation(), record);
        analysis->Calculate(record, messages);
        writeRows(file, record, *analysis);
        bar.StepIt();
    }
}

} // namespace

void ExportRecordsCsv(const TSpirometryRecordListReadOnly& records, const QString& header,
    const TRecordRowWriter& writeRows, TCsvExportProgress progress)
{
    const QString fileName = ChooseCsvFile();
    if (fileName.isEmpty())
        return;
    const IProcessUserMessagePtr popups = PopupUserMessages();
    TextFile file;
    bool failed = false;
    try {
        file.OpenWrite(fileName, TTextEncoding::Utf8);
        WriteText(file, header);
        WriteNewLine(file);
        WriteRecords(file, records, writeRows, popups.get(), progress);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Export to" << fileName << "failed:" << e.what();
        failed = true;
    }
    // Closing has its own try block, so it also happens after a failed write, and an error raised
    // only here still turns the verdict into "Failure".
    try {
        file.Close();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Export to" << fileName << "failed:" << e.what();
        failed = true;
    }
    popups->processUserMessage(
        QString(), failed ? QStringLiteral("Failure") : QStringLiteral("Success"), QString());
}
