// The Spida 5 database converter over tables whose cells the input chooses:
// it converts or raises, and every record it hands over saves as KXF and
// reads back with all its items.

#include "entry/Spida5Converter.h"
#include "tests/fuzz/ConverterFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    QStringList examColumns{"ID", "DATE"};
    // Fewer test columns than the 30 of the file: the rest are missing,
    // which the converter must survive as well.
    const int tests = input.ConsumeIntegralInRange(0, 4);
    for (int n = 1; n <= tests; ++n)
        examColumns << QStringLiteral("TEST") + QString::number(n);
    TMemoryJetDatabase database(QStringLiteral("spida.mdb"));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("PATIENT_DETAILS"),
        {"id", "first_name", "last_name", "dob", "medication", "height", "sex", "weight", "race", "smoker",
            "occupation"}));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("EXAM_RESULTS"), examColumns));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("TEST_RESULTS"),
        {"INDEX", "FEV1", "FEV3", "FEV6", "FVC", "PEF", "FEF25", "FEF50", "FEF75", "FEF25-75", "PIF",
            "FVL_COUNT", "FVL", "VTL_COUNT", "VTL"},
        12));

    const TChooseEveryPatient everyone;
    TIgnoredNestableMessages messages;
    PlatformStringList handedOver;
    try {
        TdmSpida5().Convert(database, &messages, handedOver);
    } catch (const Exception&) {
        if (handedOver.Count() != 0)
            FuzzPropertyBroken("a failed conversion handed records over");
        return 0;
    }
    CheckHandedOverRecords(handedOver);
    return 0;
}
