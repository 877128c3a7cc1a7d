/*
 * Registers the Edit commands and runs the dialogs behind them. An update handler, where a command
 * has one, sets the enabled or visible state from the conditions passed in; the execute handlers
 * capture the main window by reference, so that window must outlive the commands. Handlers that
 * work on a record look it up again when they run and return silently if there is none. The
 * comment and opinion dialogs share the user name in the program options: each starts with it and
 * can write the entered name back.
 */
#include "app/EditCommands.h"

#include "app/CommandConditions.h"
#include "app/MRUFileList.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/StandardEditCommands.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "session/CurrentRecordController.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"
#include "windows/analysis/InterpretationMode.h"
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"
#include "windows/base/EnterOpinion.h"
#include "windows/base/EnterTarvoComment.h"
#include "windows/base/OptionsForm.h"
#include "windows/base/VaskMDIFrame.h"
#include "windows/entry/UserValues.h"

namespace {

const QString Edit = QStringLiteral("Edit");

// The active child window when it keeps an interpretation of its own.
TfCurrentSerialSpirometryRecordKeepsInterpretationMDI* KeepingWindow(TVaskMDIChild* child)
{
    // The cast gives null for a null child as well as for a window of another class, so callers
    // can pass ActiveChild() unchecked.
    auto* window = qobject_cast<TfCurrentSerialSpirometryRecordKeepsInterpretationMDI*>(child);
    // The class alone is not enough: a window that does not keep its own interpretation at the
    // moment counts as none, and the record's settings are used.
    return window && window->KeepsInterpretation() ? window : nullptr;
}

void EditSupplementalInformation(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    // The dialog gets the record container itself, so nothing is copied back here and the result
    // of ShowModal is not needed.
    TFormLease<TfUserValues> dialog;
    dialog->SetSerialSpirometryRecord(record);
    dialog->ShowModal();
}

void EditOptions(IMainWindow& form)
{
    TFormLease<TfOptions> dialog;
    // Any result but OK leaves before the two refresh steps, which are needed only after options
    // were accepted.
    if (dialog->ShowModal(&form.MRUlist()) != mrOk)
        return;
    form.ApplyServerAddress();
    form.RefreshChildren();
}

} // namespace

void ChooseInterpretation(IMainWindow& form)
{
    if (!FileController().CheckNoTotal())
        return;
    TFormLease<TfInterpretationMode> dialog;
    // A scratch copy that carries settings into and out of the dialog, so Cancel leaves both
    // window and record as they were.
    TInterpretationContainer chosen;
    // A window with its own interpretation takes precedence, and this branch always returns, so
    // the current record's settings are not touched.
    if (auto* window = KeepingWindow(form.Frame().ActiveChild())) {
        if (!window->AllowUserChangeOfInterpretation())
            return;
        window->copyInterpretation(chosen.Editable());
        dialog->setInterpretation(chosen.Locked());
        if (dialog->ShowModal() != mrOk)
            return;
        dialog->getInterpretation(chosen.Editable());
        window->setInterpretation(chosen.Locked());
        return;
    }
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    dialog->setInterpretation(record->Locked().Demographic().Interpretation());
    if (dialog->ShowModal() != mrOk)
        return;
    dialog->getInterpretation(chosen.Editable());
    // OK without a change stops here, before the record is opened for editing and an update is
    // started.
    if (chosen.Locked().EqualTo(record->Locked().Demographic().Interpretation()))
        return;
    TSpirometryRecord& editable = record->Editable();
    // Declared before the change and closed when the function returns, so the change falls inside
    // the bracket.
    const TUpdateBracket<TSpirometryRecord> bracket(editable);
    editable.Demographic().setInterpretation(chosen.Locked());
}

void AddComment(IMainWindow& form)
{
    TFormLease<TfenterTarvoComment> dialog;
    dialog->SetUserName(ProgramOptions().UserName);
    TSpirometryRecordContainer* target = nullptr;
    auto* window = qobject_cast<TfCurrentSerialSpirometryRecordMDI*>(form.Frame().ActiveChild());
    // A record window that holds no record is passed over, and the current record is tried
    // instead.
    if (window && window->SerialSpirometryRecord()) {
        target = window->SerialSpirometryRecord();
        window->SuggestDateRanges(dialog->SuggestedDates());
    } else if ((target = form.Records().GetCurrentRecord())) {
        const TDateTime start = target->StartDateTime();
        const TDateTime end = target->EndDateTime();
        // The one suggestion offered here runs from the record's start to its end, and its label
        // is built from the same two times.
        dialog->SuggestedDates().Add(start, end,
            QStringLiteral("Whole Record (")
                + DateRangeToText(start, end, true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy"),
                    QString(), QString())
                + u')');
    }
    // Either branch fills in suggestions only once it has a target, so testing for none can wait
    // until here.
    if (!target)
        return;
    // Text and exclusion are set explicitly, so the dialog opens blank whatever the form held
    // before.
    dialog->SetComments(QString());
    dialog->SetExcluded(false);
    dialog->SetSerialSpirometryRecord(target);
    if (dialog->ShowModal() != mrOk)
        return;
    // Reached only on OK, so Cancel leaves both the record and the stored user name alone.
    target->Editable().AddComment(
        dialog->StartDT(), dialog->EndDT(), dialog->UserName(), dialog->Comments(), dialog->Excluded());
    ProgramOptions().UserName = dialog->UserName();
}

void AddOpinion(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    TFormLease<TfEnterOpinion> dialog;
    dialog->setTitles(QStringLiteral("Add Opinion"), QStringLiteral("Opinion:"), ProgramOptions().UserName);
    dialog->SetComments(QString());
    dialog->SetVerdict(esNone);
    dialog->SetSerialSpirometryRecord(record);
    // Only adding the opinion depends on OK; Now() is read after the dialog closes, so the opinion
    // carries the time of acceptance and not of opening.
    if (dialog->ShowModal() == mrOk)
        record->Editable().AddOpinion(dialog->UserName(), dialog->Comments(), dialog->Verdict(), Now());
    ProgramOptions().UserName = dialog->UserName();
}

void AddEditCommands(TMainCommands& commands, IMainWindow& form)
{
    AddStandardEditCommands(commands, form);

    commands
        .Add(QStringLiteral("actnChooseInterpretation"), QStringLiteral("Choose \"Interpretation\""), Edit)
        .WithIcon(ThemeIcon("preferences-system", QStyle::SP_FileDialogInfoView))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // Tested first because the last branch dereferences the record. A window with its own
            // interpretation goes by its own permission, so the command can be enabled there even
            // when the record is read-only.
            if (!is.current)
                command.SetEnabled(false);
            else if (auto* window = KeepingWindow(is.activeChild))
                command.SetEnabled(window->AllowUserChangeOfInterpretation());
            else
                command.SetEnabled(!is.record->IsReadOnly());
        })
        .OnExecute([&form] { ChooseInterpretation(form); });

    // Shared by the comment and opinion commands: one condition hides them, the other only greys
    // them out.
    const auto advancedEditable = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.advanced);
        command.SetEnabled(is.editable);
    };
    commands.Add(QStringLiteral("actnAddComment"), QStringLiteral("Add Exclusion / Comment"), Edit)
        .OnUpdate(advancedEditable)
        .OnExecute([&form] { AddComment(form); });
    commands.Add(QStringLiteral("actnAddOpinion"), QStringLiteral("Add Opinion"), Edit)
        .OnUpdate(advancedEditable)
        .OnExecute([&form] { AddOpinion(form); });
    commands.Add(QStringLiteral("actnSupplementalInfo"), QStringLiteral("Supplemental Information"), Edit)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.editable);
        })
        .OnExecute([&form] { EditSupplementalInformation(form); });
    commands.Add(QStringLiteral("actnOptions"), QStringLiteral("&Options"), Edit).OnExecute([&form] {
        EditOptions(form);
    });
    commands.Add(QStringLiteral("actnChoosepatient"), QStringLiteral("Choose Patient"), Edit)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) { command.SetEnabled(is.several); })
        .OnExecute([&form] { form.ShowRecordList(); });
}
