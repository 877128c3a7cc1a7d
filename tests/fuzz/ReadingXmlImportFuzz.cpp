// A reading document of a meter's download program or the PEF Logger phone
// application: a document that loads imports without a crash and adds exactly
// the readings it counts; the record model's refusal of a reading ends it.

#include "entry/ReadingXmlFile.h"
#include "foundation/core/Exceptions.h"
#include "record/XmlDocument.h"
#include "tests/fuzz/ReadingImportsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TXmlDocument document;
    try {
        document.LoadFromBytes(FuzzInput(data, size));
    } catch (const Exception&) {
        return 0; // refused, with its message
    }
    TFuzzImport fuzz;
    QString text;
    if (TReadingXmlFile::RootText(document, QStringLiteral("Error"), text))
        return 0;
    try {
        TReadingXmlFile(fuzz.Import, true).Import(document);
    } catch (const Exception&) {
        // A reading the record refused; what came before it stays.
    }
    return 0;
}
