#pragma once

#include "record/OpenRecordsClient.h"
#include "windows/reports/TarvoReport.h"

#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class TCombineAndSplitRecords;
class TProcessMessageInPopup;

// "Combined Report": the full report not of the bound record but of every
// open record of its patient (same ID, or same name among records without
// an ID) joined into one. Each change of the bound record, and each toggle
// of "Half Scale", combines the patient's open records afresh and shows the
// report of the combined record; the half-scale choice goes into the
// combined record only. Opening or closing other records of the patient
// takes effect at the next combination. Days are not selected and no date
// ranges are offered. A combination that fails shows "No Data to show" and
// its message among the problems.
class TfTarvoReportCombined : public TfTarvoReport, public IOpenRecordsClient
{
    Q_OBJECT
public:
    // Registers with the open-records registry, then binds the record when one is given.
    explicit TfTarvoReportCombined(QWidget* parent = nullptr, TSpirometryRecordContainer* record = nullptr);
    ~TfTarvoReportCombined() override;

    TObject* ObjectOfInterface() override { return TfTarvoReport::ObjectOfInterface(); }

    // Combines, then the report window's processing with the combined record
    // bound, then the bound record again; adds the warning of mixed linear
    // and non-linear meters.
    void ProcessRecordChange() override;
    // Then the combination succeeded.
    bool CheckAllOk() const override;
    // Then "Could not combine the records for this patient. " and the
    // combiner's message when it failed.
    void DescribeProblems(QString& Text) const override;
    void SuggestDateRanges(TVaskDateRangeList& dateranges) const override;
    // With the combined record bound while printing is available.
    void DoPrint() override;
    void DoPrintPreview() override;

    // The set of open records is read at the next combination only.
    void OpenRecordsChanged() override { }
    void OneRecordChanged(TSpirometryRecordContainer&) override { }

    // Toggles "Half Scale" and combines again.
    void actnHalfScaleExecute();

    // The last combination; none before the first.
    const TCombineAndSplitRecords* Combiner() const { return FCombiner.get(); }

    QAction* actnHalfScale;
    QCheckBox* cbhalfscale;

protected:
    void CreateReports() override;
    bool AllowDaySelection() const override { return false; }

private:
    void Combine();

    std::unique_ptr<TProcessMessageInPopup> FMessages;
    std::unique_ptr<TCombineAndSplitRecords> FCombiner;
    bool FCombineOK = false;
    QString FCombineMessage;
    bool FRegistered = false;
};
