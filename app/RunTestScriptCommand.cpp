/*
 * Runs a chosen test script and leaves its results on screen in a memo window. The command with an
 * engine parameter does the work; the other builds the server engine on its stack and calls it, so
 * the engine lives until the memo window is closed.
 */
#include "app/RunTestScriptCommand.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ResultsWindows.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/UserMessageAddToMemo.h"
#include "testscript/RunTestScript.h"
#include "testscript/TestScriptServerCallEngine.h"

QString ChooseTestScriptFile()
{
    // The pattern stands in both letter cases, so a dialog that tells them apart still lists
    // either.
    return ChooseFileToOpen(QString(), QStringLiteral("Tarvo Test Scripts (*.KTS *.kts)"));
}

void RunTestScriptCommand(ITestScriptCallEngine& engine, const TChooseTestScript& choose)
{
    RunGuarded([&] {
        const QString fileName = choose();
        if (fileName.isEmpty())
            return;
        const TFormLease<TFrmMemo> memo;
        memo->SetTitle(QStringLiteral("Results of running test script"));
        memo->show();
        auto results = std::make_shared<TProcessMessageInMemo>(*memo->Memo, QString());
        TRunTestScript runner(engine);
        if (runner.RunTestScript(fileName, results))
            ShowMessageBox(QStringLiteral("Tests run successfully."), MB_OK);
        else
            ShowMessageBox(QStringLiteral("One or more tests failed."), MB_OK);
        // Qt applies a new modality only when a window is shown again, so the window is hidden
        // before ShowModal.
        memo->hide();
        memo->ShowModal();
    });
}

void RunTestScriptCommand(const TChooseTestScript& choose)
{
    TServerTestScriptCallEngine engine;
    RunTestScriptCommand(engine, choose);
}
