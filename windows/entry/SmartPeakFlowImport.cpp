/*
 * Lets the user choose a text file and imports its lines as readings. The button's click only
 * picks the file; ImportFile clears the former results, restarts the import's counting, reads all
 * lines and hands them to TSmartPeakFlowFile. A file that cannot be opened and an import that
 * breaks off both end in the summary as well.
 */
#include "windows/entry/SmartPeakFlowImport.h"

#include "entry/LineSource.h"
#include "entry/SmartPeakFlowFile.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskMemo.h"
#include "foundation/ui/WebAddress.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The vendor's web page, shown on the link label; not known, so the label stays hidden.
const QString SmartPeakFlowVendorPage;

} // namespace

TfSmartPeakFlowImport::TfSmartPeakFlowImport(QWidget* parent)
    : TfImportDialog(parent)
    , btnImport(new QPushButton(QStringLiteral("Import Readings from Smart Peak Flow File"), this))
    , lblurl(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Android PEF Logger Import"));
    SetHelpUrl(HelpPages::MeterImports());
    // The "page" target only makes the text a link, so that linkActivated fires; the address
    // opened comes from the constant in the handler below.
    lblurl->setText(QStringLiteral("<a href=\"page\">") + QString(SmartPeakFlowVendorPage).toHtmlEscaped()
        + QStringLiteral("</a>"));
    lblurl->setVisible(!SmartPeakFlowVendorPage.isEmpty());
    ConnectGuarded(lblurl, &QLabel::linkActivated, this,
        [] { OpenWebAddress(QString(SmartPeakFlowVendorPage).replace(u' ', u'_')); });
    FCommands->addWidget(btnImport);
    FCommands->addStretch(1);
    FCommands->addWidget(lblurl);
    ConnectGuarded(btnImport, &QPushButton::clicked, this, &TfSmartPeakFlowImport::btnImportClick);
}

void TfSmartPeakFlowImport::btnImportClick()
{
    RunGuarded([this] {
        const QString fileName = ChooseFileToOpen(QString(), QString());
        // An empty name means the user cancelled; the results of an earlier import then stay on
        // show.
        if (!fileName.isEmpty())
            ImportFile(fileName);
    });
}

void TfSmartPeakFlowImport::ImportFile(const QString& fileName)
{
    // Both come before the file is read, so that a failed open does not sum up the previous
    // import.
    mresults->clear();
    FImport.Start();
    QStringList lines;
    try {
        // All lines are read before any is interpreted, so this handler deals only with failures
        // to read.
        lines = ReadUtf8Lines(fileName);
    } catch (const EInOutError&) {
        ShowMessageBox(
            QStringLiteral("Unable to open file \"") + fileName + QStringLiteral("\""), MB_OK | MB_ICONERROR);
        ShowSummary();
        return;
    }
    TSmartPeakFlowFile file(FImport);
    try {
        file.Import(lines);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
    ShowSummary();
}

TDateTime ImportFromSmartPeakFlow(TSpirometryRecord& record)
{
    return OpenImportDialog<TfSmartPeakFlowImport>(record);
}
