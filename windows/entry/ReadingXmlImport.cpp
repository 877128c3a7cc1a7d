/*
 * Turns a loaded XML document into readings through TReadingXmlFile; the summary stands after the
 * catch, so it follows a failed import too, while an error document returns before it.
 */
#include "windows/entry/ReadingXmlImport.h"

#include "entry/ReadingXmlFile.h"
#include "foundation/ui/ApplicationMessageBox.h"

void TfReadingXmlImport::ImportDocument(const TXmlDocument& document, bool withNotes)
{
    QString error;
    if (TReadingXmlFile::RootText(document, QStringLiteral("Error"), error)) {
        ShowMessageBox(error, MB_OK | MB_ICONERROR);
        return;
    }
    TReadingXmlFile file(FImport, withNotes);
    try {
        file.Import(document);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
    ShowSummary();
}
