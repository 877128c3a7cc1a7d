#pragma once

#include "windows/entry/ImportDialog.h"

class QLabel;

// "Android PEF Logger Import" (the Smart Peak Flow dialog): reads the CSV
// export of the Smart Peak Flow application, chosen with the open-file
// dialog, into the record, with a link to the vendor's page.
class TfSmartPeakFlowImport : public TfImportDialog
{
    Q_OBJECT
public:
    explicit TfSmartPeakFlowImport(QWidget* parent = nullptr);

    // Imports the file and ends with the summary; a file that cannot be
    // loaded shows "Unable to open file "<name>"" and the summary 0 out of 0.
    void ImportFile(const QString& fileName);

    QPushButton* btnImport;
    // The vendor's page; hidden while the address is unknown.
    QLabel* lblurl;

private:
    void btnImportClick();
};

// Opens the dialog for the record; answers the earliest date-time of the readings added, 0 when none.
TDateTime ImportFromSmartPeakFlow(TSpirometryRecord& record);
