#pragma once

#include "windows/entry/ImportDialog.h"

class ILineSource;

// "Import from E Mini-Wright 1": reads the CSV export of an eMini-Wright
// meter, chosen with the open-file dialog, into the record.
class TfEMW1Import : public TfImportDialog
{
    Q_OBJECT
public:
    explicit TfEMW1Import(QWidget* parent = nullptr);

    // Imports the file. One that cannot be opened shows "Unable to open file
    // "<name>"" and changes nothing; otherwise the memo gets a line per row
    // and the import ends with the summary, also when it fails part-way.
    void ImportFile(const QString& fileName);
    // Imports the lines of a file already open.
    void ImportLines(ILineSource& lines);

    QPushButton* btnImport;

private:
    void btnImportClick();
};

// Opens the dialog for the record; answers the earliest date-time of the rows read, 0 when none.
TDateTime ImportFromEMW1(TSpirometryRecord& record);
