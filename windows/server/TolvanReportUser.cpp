/*
 * Builds a centre report for a date period from the local personal-details file and from figures
 * fetched from the record server. updateReport does the gathering and leaves its results in
 * members: two detail lists, two id lists, FAuditData and FValidDetails. Inputs bundles these with
 * the period for both the screen and the print report, so printing and previewing neither read the
 * file again nor call the server.
 */
#include "windows/server/TolvanReportUser.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Finally.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"
#include "server/CallEngine.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PatientDataRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "server/ServiceLocator.h"
#include "server/TolvanUserReport.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"
#include "windows/base/HelpPages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <pugixml.hpp>

namespace {

QDateEdit* DatePicker(QDate date)
{
    auto* picker = new QDateEdit(date);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

// The pickers start at 1 January of last year and of this year. Opened in 2024 they cover the
// whole of 2023, because the end date is excluded.
TfTolvanReportUser::TfTolvanReportUser(QWidget* parent)
    : TVaskMDIChild(parent)
    , pButtons(new QWidget)
    , dtpStartDate(DatePicker(QDate(QDate::currentDate().year() - 1, 1, 1)))
    , dtpenddate(DatePicker(QDate(QDate::currentDate().year(), 1, 1)))
    , bupdate(new QPushButton(QStringLiteral("Update")))
    , sbGraph(new QScrollArea)
    , pnlGraph(new TVaskPanel)
    , report(std::make_unique<TTolvanUserScreenReport>())
    , printreport(std::make_unique<TTolvanUserPrinterReport>())
    , FAuditData(std::make_unique<pugi::xml_document>())
    , FPageView(*sbGraph, *pnlGraph, [this] { return report->Drawer(); })
{
    setWindowTitle(QStringLiteral("Tarvo Audit Report"));
    SetHelpUrl(HelpPages::AuditCentreReport());
    SetCanPrint(true);

    pButtons->setFixedWidth(224);
    auto* buttons = new QVBoxLayout(pButtons);
    buttons->addWidget(new QLabel(QStringLiteral("Start Date")));
    buttons->addWidget(dtpStartDate);
    buttons->addWidget(new QLabel(QStringLiteral("End Date")));
    buttons->addWidget(dtpenddate);
    buttons->addWidget(bupdate);
    buttons->addStretch();
    // Without the filter the pickers would handle Return themselves and eventFilter would not see
    // it.
    for (QDateEdit* picker : {dtpStartDate, dtpenddate})
        picker->installEventFilter(this);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pButtons);
    layout->addWidget(sbGraph, 1);
    setCentralWidget(central);
    WatchScrollArea(*sbGraph);

    ConnectGuarded(bupdate, &QPushButton::clicked, this, [this] { updateReport(); });
    // Fills the report at once, so merely opening the window can read the file and call the
    // server.
    updateReport();
}

TfTolvanReportUser::~TfTolvanReportUser() = default;

bool TfTolvanReportUser::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == dtpStartDate || watched == dtpenddate) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key arrives through Qt's event delivery and not through ConnectGuarded as the
            // button's click does, so the update gets its own guard.
            RunGuarded([this] { updateReport(); });
            // Consumes the key, so the picker does not process it as well.
            return true;
        }
    }
    return TVaskMDIChild::eventFilter(watched, event);
}

// Hands out pointers to the members and no copies, so a result must not be kept across an
// updateReport, which replaces both lists. A list that could not be read is passed as null.
TAuditCentreInputs TfTolvanReportUser::Inputs() const
{
    return {FAuditData.get(), &FInternetRecordIds, &FInternetPatientIds, FRecordDetails.get(),
        FPatientDetails.get(), {QDateToDateTime(dtpStartDate->date()), QDateToDateTime(dtpenddate->date())},
        ProgramOptions().InternetPersonalDetailsFilename()};
}

void TfTolvanReportUser::updateReport()
{
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    // The existence check comes first and short-circuits the second one. Returning here leaves the
    // members and the drawn report as they were.
    if (!PersonalDetailsFileExists(fileName, PopupUserMessages().get())
        || !CheckPersonalDetailsFile(fileName, PopupUserMessages().get()))
        return;
    std::unique_ptr<TPersonalDetailsXml> xml = OpenPersonalDetailsXml(fileName, PopupUserMessages().get());
    if (!xml)
        return;

    FRecordDetails = ReadPersonalDetailsRecords(*xml, PopupUserMessages().get());
    FPatientDetails = ReadPersonalDetailsPatients(*xml, PopupUserMessages().get());
    // One missing list is enough to make the details invalid; the server is then not asked.
    FValidDetails = FRecordDetails && FPatientDetails;
    // Both lists have been read out, so the document is released before the server call.
    xml.reset();

    const TAuditCentreInputs inputs = Inputs();
    // Emptied before the test, so that unreadable lists do not leave the ids of an earlier period
    // behind.
    FInternetRecordIds.clear();
    FInternetPatientIds.clear();
    if (FValidDetails) {
        FInternetRecordIds = PeriodRecordIds(*FRecordDetails, inputs.Period);
        FInternetPatientIds = NewPatientIds(*FRecordDetails, inputs.Period);
        // The call is given FAuditData by reference, the same document that Inputs passes to the
        // reports.
        TTarvoServerAsyncCall call(PopupUserMessages(), TTarvoServerServiceLocator::MessageFormat(),
            TTarvoServerServiceLocator::MessageChannel(),
            std::make_shared<TCallGetAuditDetails>(FInternetRecordIds, FInternetPatientIds, *FAuditData),
            std::make_shared<TServiceTarvoProxy>());
        call.callMessage(this);
        // The outcome is read as soon as callMessage returns, so this relies on the call being
        // over by then.
        if (!call.WasCallSuccessfull())
            FValidDetails = false;
    }

    // Reached with invalid details too, so that the window shows the message for that case instead
    // of the previous figures.
    report->UpdateReport(FValidDetails, Inputs(), *pnlGraph, logicalDpiX());
    report->Draw();
    FPageView.PageChanged();
}

void TfTolvanReportUser::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup,
    TVaskReportDocument*& Document, TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    printreport->UpdateReport(FValidDetails, Inputs(), PageSetup, *pnlGraph);
    Document = &printreport->Document();
    Style = &printreport->Style();
    Drawer = printreport->Drawer();
}

// Cancelling the print dialog, or getting no page setup, ends this before printreport is touched.
void TfTolvanReportUser::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog())
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    printreport->UpdateReport(FValidDetails, Inputs(), *pageSetup, *pnlGraph);
    const TFinally freeReport([this] { printreport->FreeReport(); });
    PrintOrPreviewReport(preview, *printreport->Drawer(), printreport->Document(), printreport->Style());
}

void TfTolvanReportUser::DoPrint()
{
    TVaskMDIChild::DoPrint();
    PrintOrPreview(false);
}

void TfTolvanReportUser::DoPrintPreview()
{
    TVaskMDIChild::DoPrintPreview();
    PrintOrPreview(true);
}

bool TfTolvanReportUser::CanEditCopy() const
{
    return true;
}

void TfTolvanReportUser::EditCopy()
{
    CopyTolvanReport();
}

void TfTolvanReportUser::CopyTolvanReport()
{
    FPageView.CopyPage();
}
