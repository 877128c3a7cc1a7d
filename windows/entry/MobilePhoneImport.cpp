/*
 * Loads a chosen XML file and hands it to the base class, which adds its readings to the record.
 * The button's click runs inside RunGuarded, so what ImportFile does not catch itself ends there.
 */
#include "windows/entry/MobilePhoneImport.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskMemo.h"
#include "record/XmlDocument.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QPushButton>

TfMobilePhoneImport::TfMobilePhoneImport(QWidget* parent)
    : TfReadingXmlImport(parent)
    , btnImport(new QPushButton(QStringLiteral("Import Readings from Mobile Phone"), this))
{
    setWindowTitle(QStringLiteral("Android PEF Logger Import"));
    SetHelpUrl(HelpPages::MeterImports());
    FCommands->addWidget(btnImport);
    FCommands->addStretch(1);
    ConnectGuarded(btnImport, &QPushButton::clicked, this, &TfMobilePhoneImport::btnImportClick);
}

void TfMobilePhoneImport::btnImportClick()
{
    RunGuarded([this] {
        const QString fileName = ChooseFileToOpen(QString(), QString());
        // An empty name means that the user cancelled, and the memo then keeps its lines.
        if (!fileName.isEmpty())
            ImportFile(fileName);
    });
}

void TfMobilePhoneImport::ImportFile(const QString& fileName)
{
    mresults->clear();
    FImport.Start();
    TXmlDocument document;
    try {
        document.LoadFromFile(fileName);
    } catch (const Exception&) {
        ShowMessageBox(
            QStringLiteral("Unable to read file \"") + fileName + QStringLiteral("\""), MB_OK | MB_ICONERROR);
    }
    ImportDocument(document, true);
}

TDateTime ImportFromMobilePhone(TSpirometryRecord& record)
{
    return OpenImportDialog<TfMobilePhoneImport>(record);
}
