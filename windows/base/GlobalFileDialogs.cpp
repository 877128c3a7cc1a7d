/*
 * Keeps five file dialogs in one object and reaches them through a static pointer that the
 * constructor sets and the destructor clears. The constructor also registers handlers for saving a
 * record locally and for choosing a CSV file, and keeps the handlers it replaced so that the
 * destructor can put them back. ExecuteFileDialog shows a dialog through the runner in place, or
 * modally when there is none.
 */
#include "windows/base/GlobalFileDialogs.h"

#include "foundation/core/Exceptions.h"
#include "session/CsvSave.h"
#include "session/RecordSaving.h"
#include "windows/base/LocalRecordSave.h"

#include <QFileDialog>

#include <utility>

// Holds the dialogs by value beside the replaced handlers, so all of them live exactly as long as
// the owning TGlobalFileDialogs.
struct TGlobalFileDialogs::TDialogs
{
    QFileDialog SaveKDF;
    QFileDialog SaveKXF;
    QFileDialog OpenKPD;
    QFileDialog SaveKPD;
    QFileDialog CSVSave;
    TLocalRecordSave PreviousLocalSave;
    TCsvSave PreviousCsvSave;
};

namespace {

TGlobalFileDialogs::TDialogs*& Current()
{
    // Points at the owner's dialogs without owning them.
    static TGlobalFileDialogs::TDialogs* dialogs = nullptr;
    return dialogs;
}

TFileDialogRunner& Runner()
{
    static TFileDialogRunner runner;
    return runner;
}

// title, filter text ("Tarvo Files") and extension without its dot ("KXF").
void Prepare(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& title,
    const QString& filterText, const QString& extension)
{
    dialog.setWindowTitle(title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // For "Tarvo Files" and "KXF" this gives "Tarvo Files (*.KXF *.kxf)".
    dialog.setNameFilter(
        QStringLiteral("%1 (*.%2 *.%3)").arg(filterText, extension.toUpper(), extension.toLower()));
    // Completes a name typed without an extension: "week1" becomes "week1.KXF".
    dialog.setDefaultSuffix(extension);
    dialog.setSizeGripEnabled(true);
}

// Takes a pointer to member, so the five accessors share one check that the dialogs exist.
QFileDialog& Dialog(QFileDialog TGlobalFileDialogs::TDialogs::*dialog)
{
    if (!Current())
        throw Exception(QStringLiteral("The file dialogs have not been created."));
    return Current()->*dialog;
}

} // namespace

TGlobalFileDialogs::TGlobalFileDialogs()
    : FDialogs(std::make_unique<TDialogs>())
{
    const QString enterName = QStringLiteral("Please enter a filename ...");
    const QString chooseDetails = QStringLiteral("Please choose a patient details file");
    const QString details = QStringLiteral("Tarvo Patient Details File");
    Prepare(FDialogs->SaveKDF, QFileDialog::AcceptSave, enterName, QStringLiteral("Old format Tarvo Files"),
        QStringLiteral("KDF"));
    Prepare(FDialogs->SaveKXF, QFileDialog::AcceptSave, enterName, QStringLiteral("Tarvo Files"),
        QStringLiteral("KXF"));
    Prepare(FDialogs->OpenKPD, QFileDialog::AcceptOpen, chooseDetails, details, QStringLiteral("KPD"));
    Prepare(FDialogs->SaveKPD, QFileDialog::AcceptSave, chooseDetails, details, QStringLiteral("KPD"));
    Prepare(FDialogs->CSVSave, QFileDialog::AcceptSave, QStringLiteral("Save As"),
        QStringLiteral("Comma Separated Variables"), QStringLiteral("CSV"));
    // Set before the handlers are registered, because the CSV handler finds its dialog through
    // this pointer.
    Current() = FDialogs.get();
    FDialogs->PreviousLocalSave = RegisterLocalRecordSave(
        [](TSpirometryRecordContainer& record) { return SaveRecordToLocalFile(record); });
    // The handler answers an empty name when the user cancels or nothing is selected.
    FDialogs->PreviousCsvSave = RegisterCsvSave({.ChooseCsvFile = []() -> QString {
        QFileDialog& dialog = CSVSaveDialog();
        if (!ExecuteFileDialog(dialog) || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }});
}

TGlobalFileDialogs::~TGlobalFileDialogs()
{
    // The earlier handlers go back while the dialogs still exist, so no registered handler is left
    // that needs them.
    RegisterCsvSave(std::move(FDialogs->PreviousCsvSave));
    RegisterLocalRecordSave(std::move(FDialogs->PreviousLocalSave));
    // If another instance has since taken the pointer, it stays with that instance.
    if (Current() == FDialogs.get())
        Current() = nullptr;
}

QFileDialog& SaveKDFDialog()
{
    return Dialog(&TGlobalFileDialogs::TDialogs::SaveKDF);
}

QFileDialog& SaveKXFDialog()
{
    return Dialog(&TGlobalFileDialogs::TDialogs::SaveKXF);
}

QFileDialog& OpenKPDDialog()
{
    return Dialog(&TGlobalFileDialogs::TDialogs::OpenKPD);
}

QFileDialog& SaveKPDDialog()
{
    return Dialog(&TGlobalFileDialogs::TDialogs::SaveKPD);
}

QFileDialog& CSVSaveDialog()
{
    return Dialog(&TGlobalFileDialogs::TDialogs::CSVSave);
}

bool ExecuteFileDialog(QFileDialog& dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

TFileDialogRunner SetFileDialogRunner(TFileDialogRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}
