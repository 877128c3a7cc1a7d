#pragma once

#include "entry/JetTables.h"
#include "entry/PatientChoice.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/ProcessUserMessage.h"
#include "record/SpirometryRecord.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>

// What the targets of the converters of other programs' data share: every
// patient is chosen, messages are forgotten, and each record handed over
// must save as KXF and read back with all its items.

// Forgets every message, its children too.
class TIgnoredNestableMessages : public TProcessUserMessageNestable
{
public:
    void processUserMessage(const QString&, const QString&, const QString&) override { }
    IProcessUserMessageNestablePtr createChildProcessor(const QString&) override
    {
        return std::make_shared<TIgnoredNestableMessages>();
    }
};

// Ticks every name the converter lists.
struct TChooseEveryPatient
{
    TScopedPatientChooser Chooser{[](const QString&, const QString&, const QStringList& names) {
        TChosenPatients all(static_cast<size_t>(names.size()));
        std::iota(all.begin(), all.end(), 0);
        return std::optional<TChosenPatients>(all);
    }};
};

// Saves the record as KXF under saved and reads that file into back.
inline void SaveAndLoadKXF(
    TSpirometryRecordContainer& record, const QString& saved, TSpirometryRecordContainer& back)
{
    record.Editable().SetFilename(saved);
    try {
        record.Saveable().SaveToXMLNoOverwriteCheck();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        FuzzPropertyBroken("a converted record does not save as KXF");
    }
    back.Editable().SetFilename(saved);
    TIgnoredMessages messages;
    try {
        back.Editable().ReadFromKXF(&messages);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        FuzzPropertyBroken("a converted record saved as KXF does not load");
    }
}

// The records of the list, which the converter handed over to its holder:
// each saves as KXF and reads back with as many items, and what reads back
// saves and reads back equal (the file keeps date-times to the millisecond,
// a converter's may be finer); then each is freed.
inline void CheckHandedOverRecords(PlatformStringList& handedOver)
{
    for (int i = 0; i < handedOver.Count(); ++i) {
        std::unique_ptr<TSpirometryRecordContainer> record(
            static_cast<TSpirometryRecordContainer*>(handedOver.Objects(i)));
        TFuzzFolder folder;
        TSpirometryRecordContainer first;
        SaveAndLoadKXF(*record, folder.File(QStringLiteral("converted.kxf")), first);
        if (first.Locked().Timeline().Count() != record->Locked().Timeline().Count())
            FuzzPropertyBroken("a converted record saved as KXF loads with other items");
        TSpirometryRecordContainer second;
        SaveAndLoadKXF(first, folder.File(QStringLiteral("again.kxf")), second);
        if (!second.Locked().EqualTo(first.Locked()))
            FuzzPropertyBroken("a converted record saved as KXF twice loads different");
    }
}

// A cell the input chooses: Null, a small whole number or a short text that
// joins rows, any text, a real (special values included), a Boolean, a
// date-time near today or anywhere, or bytes.
inline TJetValue FuzzedJetValue(FuzzedDataProvider& input)
{
    static const char* const keys[] = {"1", "2", "Ann", "Bob", "0715____1600", "____14000400"};
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
        return TJetValue();
    case 1:
        return TJetValue(input.ConsumeIntegralInRange<int64_t>(0, 3));
    case 2:
        return TJetValue(keys[input.ConsumeIntegralInRange<size_t>(0, std::size(keys) - 1)]);
    case 3:
        return TJetValue(QString::fromStdString(input.ConsumeRandomLengthString(24)));
    case 4:
        return TJetValue(input.ConsumeFloatingPoint<double>());
    case 5: {
        const double special[] = {std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e41, -1e39};
        return TJetValue(special[input.ConsumeIntegralInRange<size_t>(0, std::size(special) - 1)]);
    }
    case 6:
        return TJetValue(input.ConsumeBool());
    case 7:
        return TJetValue(TJetDateTime{45352 + input.ConsumeFloatingPointInRange(-2.0, 3.0)});
    case 8:
        return TJetValue(TJetDateTime{input.ConsumeFloatingPoint<double>()});
    default: {
        const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 64));
        return TJetValue(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    }
}

// A table of the given columns with up to maxRows rows of cells the input chooses.
inline TJetTable FuzzedJetTable(
    FuzzedDataProvider& input, const QString& name, const QStringList& columns, int maxRows = 6)
{
    TJetTable table(name, columns);
    const int rows = input.ConsumeIntegralInRange(0, maxRows);
    for (int row = 0; row < rows; ++row) {
        std::vector<TJetValue> values;
        for (qsizetype column = 0; column < columns.size(); ++column)
            values.push_back(FuzzedJetValue(input));
        table.AddRow(std::move(values));
    }
    return table;
}
