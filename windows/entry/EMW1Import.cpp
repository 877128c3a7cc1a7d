/*
 * Lets the user choose an E Mini-Wright 1 file and imports its readings in the import dialog. The
 * button leads to ImportFile, which opens the file, and on to ImportLines, which has TEMW1File
 * read the lines and then shows the summary. ImportLines accepts any line source, so it does not
 * depend on a file.
 */
#include "windows/entry/EMW1Import.h"

#include "entry/EMW1File.h"
#include "entry/LineSource.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskMemo.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <memory>

TfEMW1Import::TfEMW1Import(QWidget* parent)
    : TfImportDialog(parent)
    , btnImport(new QPushButton(QStringLiteral("Import Readings from E Mini Wright"), this))
{
    setWindowTitle(QStringLiteral("Import from E Mini-Wright 1"));
    SetHelpUrl(HelpPages::MeterImports());
    FCommands->addWidget(btnImport);
    FCommands->addStretch(1);
    ConnectGuarded(btnImport, &QPushButton::clicked, this, &TfEMW1Import::btnImportClick);
}

void TfEMW1Import::btnImportClick()
{
    RunGuarded([this] {
        const QString fileName = ChooseFileToOpen(QString(), QString());
        // An empty name means that no file was chosen.
        if (!fileName.isEmpty())
            ImportFile(fileName);
    });
}

void TfEMW1Import::ImportFile(const QString& fileName)
{
    std::unique_ptr<TTextFileLines> lines;
    // Only the opening is covered here; an error while reading is caught in ImportLines.
    try {
        lines = std::make_unique<TTextFileLines>(fileName);
    } catch (const EInOutError&) {
        ShowMessageBox(
            QStringLiteral("Unable to open file \"") + fileName + QStringLiteral("\""), MB_OK | MB_ICONERROR);
        return;
    }
    ImportLines(*lines);
}

void TfEMW1Import::ImportLines(ILineSource& lines)
{
    mresults->clear();
    TEMW1File file(FImport);
    try {
        file.Import(lines);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
    // Shown after a failure too, below its message or in place of it.
    ShowSummary();
}

TDateTime ImportFromEMW1(TSpirometryRecord& record)
{
    return OpenImportDialog<TfEMW1Import>(record);
}
