// The EasyOne database converter over tables whose cells the input chooses:
// it converts or raises, and every record it hands over saves as KXF and
// reads back with all its items.

#include "entry/EasyOneConverter.h"
#include "tests/fuzz/ConverterFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TMemoryJetDatabase database(QStringLiteral("easyone.mdb"));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("TestDescr"),
        {"Name", "BirthDate", "Height", "Weight", "Gender", "Smoker", "Ethnic", "Asthma", "Date", "PatientID",
            "AutoQCOn", "SerNr", "RecNum"}));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("Trial"),
        {"SerNr", "RecNum", "Date", "PrePost", "PEF", "FEV1", "FEV6", "FVC", "FEF25", "FEF50", "FEF75",
            "FEF2575", "FEV3", "PIF", "Accept", "CuFVLen", "CurveFV", "CuVTLen", "CurveVT"},
        12));
    database.AddTable(FuzzedJetTable(input, QStringLiteral("PrePost"), {"RecNum", "SerNr", "QCGrade"}));

    const TChooseEveryPatient everyone;
    TIgnoredNestableMessages messages;
    PlatformStringList handedOver;
    try {
        TdmNIOSH().Convert(database, &messages, handedOver);
    } catch (const Exception&) {
        if (handedOver.Count() != 0)
            FuzzPropertyBroken("a failed conversion handed records over");
        return 0;
    }
    CheckHandedOverRecords(handedOver);
    return 0;
}
