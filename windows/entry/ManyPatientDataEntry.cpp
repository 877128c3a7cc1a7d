/*
 * Edits the header data of several records as if they were one. EnterData combines the chosen
 * records, lets the user edit a copy of the result, and takes the difference between the two as
 * the changes to apply. Nothing is written to the chosen records until ApplyChanges, so the early
 * returns before it need no undoing.
 */
#include "windows/entry/ManyPatientDataEntry.h"

#include "analysis/CombineAndSplitRecords.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/OperationConfirm.h"
#include "foundation/ui/ResultsWindows.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "session/FileController.h"
#include "session/ManyPatientHeaderChanges.h"
#include "windows/entry/AllPatientHeaderDataEntry.h"

#include <QPushButton>

namespace {

// Makes Cancel the confirmation's default button for the life of the scope.
class TCancelByDefault
{
public:
    explicit TCancelByDefault(TOperationConfirm& form)
        : FForm(form)
    {
        FForm.OK->setDefault(false);
        FForm.Cancel->setDefault(true);
    }
    // The confirmation form comes from the cache and is used again, so its usual default button
    // has to be put back, also when an exception leaves the scope.
    ~TCancelByDefault()
    {
        FForm.Cancel->setDefault(false);
        FForm.OK->setDefault(true);
    }
    TCancelByDefault(const TCancelByDefault&) = delete;
    TCancelByDefault& operator=(const TCancelByDefault&) = delete;

private:
    TOperationConfirm& FForm;
};

bool Confirmed(int records, const QStringList& changes)
{
    const TFormLease<TOperationConfirm> confirm;
    // Declared after the lease and so destroyed before it, while the form is still held.
    const TCancelByDefault cancelByDefault(*confirm);
    const QString text =
        QStringLiteral("You will be applying the following changes\n\n") + changes.join(QLatin1Char('\n'));
    return confirm->ShowModal(records, true, text) == mrOk;
}

void ShowLog(const QStringList& log)
{
    const TFormLease<TFrmMemo> memo;
    for (const QString& line : log)
        memo->Add(line);
    memo->ShowModal();
}

} // namespace

void TManyPatientDataEntry::EnterData()
{
    TFileController& controller = FileController();
    if (!controller.ShowModal(QStringLiteral("Many Patient Data Entry"), QStringLiteral("Edit"),
            QStringLiteral("Keep the same")))
        return;

    TProcessMessageInPopup messages;
    TCombineAndSplitRecords combiner(&messages);
    combiner.IgnoreMeterLinearity = true;
    combiner.IgnoreOverlapping = true;
    combiner.IgnoreEventOrder = true;
    combiner.IgnoreCalculations = true;
    combiner.Combine(controller.DestRecords());
    const TSpirometryRecordReadOnly& combined = combiner.Combined();

    TSpirometryRecordContainer edited;
    // The edits go into a separate copy, and combined stays as the baseline. A field left at
    // "Various" is equal in both and so does not count as a change.
    edited.Editable().Copy(combined, true);
    {
        const TFormLease<TfAllPatientHeaderDataEntry> form;
        if (form->ShowModal(edited) != mrOk)
            return;
    }

    QStringList changes;
    ListChanges(combined, edited.Locked(), changes);
    if (changes.isEmpty()) {
        ShowMessageBox(QStringLiteral("No Changes"), MB_OK);
        return;
    }
    if (!Confirmed(controller.DestCount(), changes))
        return;

    QStringList log;
    // Takes the edited record first and the baseline second, the reverse of ListChanges above;
    // swapping them would turn the comparison round.
    ApplyChanges(edited.Locked(), combined, controller, log);
    ShowLog(log);
}
