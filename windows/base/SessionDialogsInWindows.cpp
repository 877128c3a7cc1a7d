#include "windows/base/SessionDialogsInWindows.h"

#include "foundation/core/Finally.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskProgressBar.h"
#include "foundation/ui/YesNoCancelAll.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/RecordChooser.h"

#include <QFileDialog>
#include <QPointer>

#include <utility>

namespace {

// The main window's bar stepped through one of the wait-bar interfaces of the
// lower layers; the bar may go before the run ends.
template <class Interface, bool CanCancel> class TMainWindowWaitBar : public Interface
{
public:
    explicit TMainWindowWaitBar(TVaskProgressBar* bar)
        : FBar(bar)
    { }
    void StartWait(int count) override
    {
        if (FBar)
            FBar->StartWait(0, count, CanCancel, true);
    }
    void StepIt() override
    {
        if (FBar)
            FBar->StepIt();
    }
    void EndWait() override
    {
        if (FBar)
            FBar->EndWait();
    }

protected:
    QPointer<TVaskProgressBar> FBar;
};

// For one run, with Cancel and the time left. It offers no "Cancel Now": the
// run is on the main thread and must close what it opened.
class TMainWaitBar : public TMainWindowWaitBar<IBatchWaitBar, true>
{
public:
    using TMainWindowWaitBar::TMainWindowWaitBar;
    bool Cancelled() const override { return FBar && FBar->Cancelled(); }
};

// For an analysis over many records: no Cancel.
using TMainAnalysisWaitBar = TMainWindowWaitBar<IAnalysisWaitBar, false>;

TDialogReturnType QuerySaveInForm(const QString& text)
{
    TfYesNoCancelAll* form = TfYesNoCancelAll::CreateForm();
    const TFinally free([form] { form->FreeForm(); });
    // The question's line breaks are carriage returns; the label breaks at line feeds.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return form->ShowModal(
        shown, rtYes, true, true, QStringLiteral("Tarvo Quillance"), QStringLiteral("recordclosequerysave"));
}

bool ChooseInForm(TFileController& controller, const QString& title, const QString& yes, const QString& no)
{
    auto* form = TCachedForm::CreateForm<TfRecordChooser>();
    const TFinally free([form] { form->FreeForm(); });
    return form->ShowModal(controller, title, yes, no) == mrOk;
}

// Where to keep a workbook that is about to be shown.
QString ChooseWorkbookInDialog()
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel Workbook (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (!ExecuteFileDialog(dialog) || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TSessionDialogsInWindows::TSessionDialogsInWindows()
    : FPrevious(RegisterSessionDialogs({
        .QuerySave = QuerySaveInForm,
        .PopupMessages = [] { return IProcessUserMessagePtr(std::make_shared<TProcessMessageInPopup>()); },
        .ChooseRecords = ChooseInForm,
        .TakeWaitBar = []() -> std::unique_ptr<IBatchWaitBar> {
            TVaskProgressBar* bar = GetMainWaitBar();
            return bar ? std::make_unique<TMainWaitBar>(bar) : nullptr;
        },
    }))
    , FAnalysisWaitBar([]() -> std::unique_ptr<IAnalysisWaitBar> {
        TVaskProgressBar* bar = GetMainWaitBar();
        return bar ? std::make_unique<TMainAnalysisWaitBar>(bar) : nullptr;
    })
    , FWorkbookShowing({.ChooseWorkbookFile = ChooseWorkbookInDialog})
{ }

TSessionDialogsInWindows::~TSessionDialogsInWindows()
{
    RegisterSessionDialogs(std::move(FPrevious));
}
