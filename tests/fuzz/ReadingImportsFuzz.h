#pragma once

#include "entry/ReadingImport.h"
#include "record/SpirometryRecord.h"
#include "tests/fuzz/FuzzSupport.h"

// An import into an empty record of the fuzz target's own, with the log thrown
// away: whatever the input, exactly the readings the import counts as added
// are in the record.
class TFuzzImport
{
public:
    TFuzzImport() { Import.SetPatient(&FRecord.Editable()); }
    ~TFuzzImport()
    {
        if (FRecord.Locked().Timeline().Count() != Import.ReadingsConverted())
            FuzzPropertyBroken("an import added other readings than it counted");
        if (Import.ReadingsConverted() > Import.ReadingsAttempted())
            FuzzPropertyBroken("an import added more readings than it examined");
    }

    TReadingImport Import;

private:
    TSpirometryRecordContainer FRecord;
};
