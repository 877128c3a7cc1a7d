#pragma once

#include "windows/entry/ReadingXmlImport.h"

// "Android PEF Logger Import" (the phone dialog): reads the XML file of the
// PEF Logger phone application, chosen with the open-file dialog, into the record.
class TfMobilePhoneImport : public TfReadingXmlImport
{
    Q_OBJECT
public:
    explicit TfMobilePhoneImport(QWidget* parent = nullptr);

    // A file that does not load shows "Unable to read file "<name>"" and an
    // import of an empty document.
    void ImportFile(const QString& fileName);

    QPushButton* btnImport;

private:
    void btnImportClick();
};

// Opens the dialog for the record; answers the earliest date-time of the readings added or
// already present, 0 when none.
TDateTime ImportFromMobilePhone(TSpirometryRecord& record);
