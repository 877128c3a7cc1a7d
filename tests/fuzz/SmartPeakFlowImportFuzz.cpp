// The CSV export of the Smart Peak Flow application: any file imports without
// a crash and adds exactly the readings it counts.

#include "entry/LineSource.h"
#include "entry/SmartPeakFlowFile.h"
#include "tests/fuzz/ReadingImportsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzFolder folder;
    TFuzzImport fuzz;
    TSmartPeakFlowFile(fuzz.Import)
        .Import(ReadUtf8Lines(folder.Write(QStringLiteral("input.csv"), FuzzInput(data, size))));
    return 0;
}
