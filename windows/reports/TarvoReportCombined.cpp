/*
 * Joins the open records of one patient and lets the base window report on the result.
 * ProcessRecordChange is the hub: it calls Combine, binds the combined record for the time of the
 * base class's processing, then goes on with the window's own record bound again. FCombineOK and
 * FCombineMessage carry the outcome to CheckAllOk and DescribeProblems, and printing repeats the
 * temporary binding with the combination kept in FCombiner.
 */
#include "windows/reports/TarvoReportCombined.h"

#include "analysis/CombineAndSplitRecords.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/report/ReportPrintTarget.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "record/SpirometryRecord.h"
#include "reports/TarvoPrinterReportGenerator.h"
#include "reports/TarvoScreenCombinedReportGenerator.h"
#include "session/FileController.h"
#include "session/ShellHooks.h"
#include "windows/base/HelpPages.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>

// The base gets no record, since binding one there would run its virtual methods before this class
// exists.
TfTarvoReportCombined::TfTarvoReportCombined(QWidget* parent, TSpirometryRecordContainer* record)
    : TfTarvoReport(parent, nullptr)
    , actnHalfScale(new QAction(QStringLiteral("Half Scale"), this))
    , cbhalfscale(new QCheckBox(QStringLiteral("Half Scale"), Tabs[tabDaily]))
    , FMessages(std::make_unique<TProcessMessageInPopup>())
{
    setWindowTitle(QStringLiteral("Combined Report"));
    SetHelpUrl(HelpPages::CombinedReport());

    // The Daily tab: the check box at its top left, the warning beside it,
    // the graph below them.
    QWidget& daily = *Tabs[tabDaily];
    daily.layout()->setContentsMargins(0, 24, 0, 0);
    cbhalfscale->move(16, 2);
    QLabel& warning = *WarningLabels[tabDaily];
    warning.setParent(&daily);
    warning.move(115, 4);
    warning.show();

    actnHalfScale->setCheckable(true);
    // Clicking the box triggers the action, which flips, sets the box to the state it already has
    // and then emits triggered, so the records are combined once. setChecked does not emit
    // clicked, so the two cannot call each other in a loop.
    ConnectGuarded(actnHalfScale, &QAction::toggled, cbhalfscale, &QCheckBox::setChecked);
    ConnectGuarded(cbhalfscale, &QCheckBox::clicked, actnHalfScale, &QAction::trigger);
    ConnectGuarded(actnHalfScale, &QAction::triggered, this, [this] { ProcessRecordChange(); });

    // The report window made its own generators before this class existed.
    CreateReports();
    if (HasFileController()) {
        FileController().RegisterClient(*this);
        FRegistered = true;
    }
    // Binding comes last because it builds the report, which needs the generators and the
    // half-scale action.
    if (record)
        SetSerialSpirometryRecord(*record);
}

// FCombiner is destroyed before the members of the base, so whatever refers to the combined record
// has to be released here, while FCombiner still lives.
TfTarvoReportCombined::~TfTarvoReportCombined()
{
    if (FRegistered && HasFileController())
        FileController().UnregisterClient(*this);
    // The report's pages point into the combined record and its analysis.
    screenReport.reset();
    printerreport.reset();
    FData.reset();
}

void TfTarvoReportCombined::CreateReports()
{
    printerreport = std::make_unique<TTarvoPrinterReportGenerator>();
    screenReport = std::make_unique<TTarvoScreenCombinedReportGenerator>();
    ConnectDailyGraph();
}

// Has to run while the window's own record is bound, as the name and ID to look for come from it.
// On failure FCombiner still exists, so callers test FCombineOK and not the pointer.
void TfTarvoReportCombined::Combine()
{
    FCombiner = std::make_unique<TCombineAndSplitRecords>(FMessages.get());
    const TDemographicReadOnly& header = RecordL().Demographic();
    if (HasFileController())
        FCombiner->selectRecordsToCombine(header.PatientName(), header.ID(), FileController().AllRecords());
    FCombiner->IgnoreOverlapping = false;
    // Mixed meters do not stop the combination; ProcessRecordChange adds a warning for them
    // instead.
    FCombiner->IgnoreMeterLinearity = true;
    FCombiner->IgnoreEventOrder = false;
    FCombiner->IgnoreCalculations = false;
    try {
        FCombiner->Combine();
        FCombiner->CombinedContainer().Editable().Demographic().SetHalfScale(
            BooleanToT3S(actnHalfScale->isChecked()));
        FCombineOK = true;
        FCombineMessage.clear();
    } catch (const Exception& e) {
        FCombineOK = false;
        FCombineMessage = e.Message();
    }
}

void TfTarvoReportCombined::ProcessRecordChange()
{
    if (!SerialSpirometryRecord())
        return;
    // The last combination stays until the report no longer shows it.
    const std::unique_ptr<TCombineAndSplitRecords> previous = std::move(FCombiner);
    Combine();
    {
        // The inner block ends the swap before the warning labels are handled.
        const TBoundRecordSwap combined(*this, FCombiner->CombinedContainer());
        TfTarvoReport::ProcessRecordChange();
    }
    if (!FCombiner->ValidMeterLinearity()) {
        // The text of the Daily label, extended by the warning, replaces the text of the labels on
        // all tabs.
        const QString warning = WarningLabels[tabDaily]->text()
            + QStringLiteral("Warning - Showing linear and non linear readings. ");
        for (QLabel* label : WarningLabels) {
            label->setText(warning);
            label->adjustSize();
        }
    }
}

bool TfTarvoReportCombined::CheckAllOk() const
{
    return TfTarvoReport::CheckAllOk() && FCombineOK;
}

void TfTarvoReportCombined::DescribeProblems(QString& Text) const
{
    TfTarvoReport::DescribeProblems(Text);
    if (FCombineOK)
        return;
    // A blank line separates this message from the base's problems only when there are some.
    if (!Text.isEmpty())
        Text += QStringLiteral("\r\n\r\n");
    Text += QStringLiteral("Could not combine the records for this patient. ") + FCombineMessage;
}

void TfTarvoReportCombined::SuggestDateRanges(TVaskDateRangeList&) const
{ }

void TfTarvoReportCombined::DoPrint()
{
    // Without a print dialog or a combination, the base runs with the window's own record bound.
    if (!ProgramPrintDialog() || !FCombiner) {
        TfTarvoReport::DoPrint();
        return;
    }
    const TBoundRecordSwap combined(*this, FCombiner->CombinedContainer());
    TfTarvoReport::DoPrint();
}

void TfTarvoReportCombined::DoPrintPreview()
{
    if (!ProgramPrintDialog() || !FCombiner) {
        TfTarvoReport::DoPrintPreview();
        return;
    }
    const TBoundRecordSwap combined(*this, FCombiner->CombinedContainer());
    TfTarvoReport::DoPrintPreview();
}

void TfTarvoReportCombined::actnHalfScaleExecute()
{
    actnHalfScale->trigger();
}
