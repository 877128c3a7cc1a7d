#include "app/RunTestScriptCommand.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ResultsWindows.h"
#include "foundation/ui/UserMessageAddToMemo.h"
#include "testscript/RunTestScript.h"

#include <QApplication>
#include <QFileDialog>

QString ChooseTestScriptFile()
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
        QStringLiteral("Tarvo Test Scripts (*.KTS *.kts)"));
}

namespace {

// Gives the memo window back to the form cache at the end of the scope.
class TMemoWindowLoan
{
public:
    TMemoWindowLoan()
        : FForm(TFrmMemo::CreateForm())
    { }
    TMemoWindowLoan(const TMemoWindowLoan&) = delete;
    TMemoWindowLoan& operator=(const TMemoWindowLoan&) = delete;
    ~TMemoWindowLoan() { FForm->FreeForm(); }

    TFrmMemo& operator*() const { return *FForm; }
    TFrmMemo* operator->() const { return FForm; }

private:
    TFrmMemo* FForm;
};

} // namespace

void RunTestScriptCommand(ITestScriptCallEngine& engine, const TChooseTestScript& choose)
{
    try {
        const QString fileName = choose();
        if (fileName.isEmpty())
            return;
        TMemoWindowLoan memo;
        memo->SetTitle(QStringLiteral("Results of running test script"));
        memo->show();
        auto results = std::make_shared<TProcessMessageInMemo>(*memo->Memo, QString());
        TRunTestScript runner(engine);
        if (runner.RunTestScript(fileName, results))
            ShowMessageBox(QStringLiteral("Tests run successfully."), MB_OK);
        else
            ShowMessageBox(QStringLiteral("One or more tests failed."), MB_OK);
        memo->hide();
        memo->ShowModal();
    } catch (const Exception& error) {
        ShowMessageBox(QStringLiteral("Unexpected Error: ") + error.Message(), MB_OK | MB_ICONERROR);
    }
}
