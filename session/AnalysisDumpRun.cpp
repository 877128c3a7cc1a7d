/*
 * Analyses one record, writes a chosen internal table of the analysis to a file and reports the
 * outcome in a pop-up. RunAnalysisDump asks for the file and turns a standard exception from
 * AnalyseAndDump into the failure message.
 */
#include "session/AnalysisDumpRun.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFile.h"
#include "session/CsvSave.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"

#include <QtDebug>

#include <memory>

namespace {

void AnalyseAndDump(const TSpirometryRecordReadOnly* record, TAnalysisDump dump, const QString& fileName,
    IProcessUserMessage* messages)
{
    if (!record)
        throw Exception(QStringLiteral("There is no current record"));
    TMainWindowBusy busy;
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    // Calculate works from the interpreter's settings, so they are put in place first.
    analysis->Interpreter().setInterpretation(record->Demographic().SolarInterpretation(), *record);
    analysis->Calculate(*record, messages);
    TextFile file;
    // Opened only after the analysis has succeeded, so a failing analysis leaves an existing file
    // as it was.
    file.OpenWrite(fileName, TTextEncoding::Utf8);
    try {
        ((*analysis).*dump)(file);
    } catch (...) {
        // A failure to close is only logged, so that the dump's own exception is the one passed
        // on.
        try {
            file.Close();
        } catch (const std::exception& e) {
            qWarning().noquote() << e.what();
        }
        throw;
    }
    file.Close();
}

} // namespace

void RunAnalysisDump(const TSpirometryRecordReadOnly* record, TAnalysisDump dump)
{
    const QString fileName = ChooseCsvFile();
    if (fileName.isEmpty())
        return;
    const IProcessUserMessagePtr popups = PopupUserMessages();
    QString outcome = QStringLiteral("Dump successful");
    try {
        AnalyseAndDump(record, dump, fileName, popups.get());
    } catch (const std::exception& e) {
        qWarning().noquote() << "Dump to" << fileName << "failed:" << e.what();
        outcome = QStringLiteral("Dump failed");
    }
    popups->processUserMessage(QString(), outcome, QString());
}
