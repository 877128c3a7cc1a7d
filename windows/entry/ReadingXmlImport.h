#pragma once

#include "windows/entry/ImportDialog.h"

class TXmlDocument;

// Shows the readings of a loaded reading document, or the text of its "Error"
// root, for the XML import dialogs.
class TfReadingXmlImport : public TfImportDialog
{
    Q_OBJECT
public:
    using TfImportDialog::TfImportDialog;

protected:
    // A root "Error" shows its text and imports nothing; otherwise every
    // "Reading" is read (withNotes: its "note" becomes a comment by "From
    // Mobile") and the import ends with the summary, also when the record
    // model refuses a reading part-way.
    void ImportDocument(const TXmlDocument& document, bool withNotes);
};
