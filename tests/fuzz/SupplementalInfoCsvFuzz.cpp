// The CSV file of supplemental information: any file is read whole or
// refused with EInOutError; a quote that nothing closes is reported once, in
// a row; the lines its rows give a record (column name and the row's value)
// save with the record as KXF and read back equal.

#include "entry/SupplementalInfoCsv.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = FuzzInput(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TSuppInfoCsv csv;
    try {
        csv = ReadSuppInfoCsv(device, QStringLiteral("input.csv"));
    } catch (const EInOutError&) {
        return 0;
    }
    // Only a header row whose one field opens a quote that nothing closes, which is reported, leaves rows
    // without a header.
    if (csv.Header.isEmpty() && !csv.Rows.empty() && csv.UnclosedQuoteRows.empty())
        FuzzPropertyBroken("rows were read without a header");
    if (csv.UnclosedQuoteRows.size() > csv.Rows.size() + 1)
        FuzzPropertyBroken("more quotes were reported than there are rows");

    // As the import adds them: each column's name with the row's field, as a
    // record file holds them, where the field is not blank.
    TSpirometryRecordContainer record;
    const QStringList columns = csv.Columns();
    for (const TSuppInfoRow& row : csv.Rows)
        for (qsizetype c = 0; c < columns.size() && c + 1 < row.Fields.size(); ++c) {
            const QString value = XmlHoldableText(row.Fields[c + 1]);
            if (!value.trimmed().isEmpty())
                record.Editable().Demographic().SupplementalInformation().AddnameValuePair(
                    XmlHoldableText(columns[c]), value);
        }
    TFuzzFolder folder;
    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    TIgnoredMessages messages;
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    try {
        record.Saveable().SaveToXMLNoOverwriteCheck();
        back.Editable().ReadFromKXF(&messages);
    } catch (const Exception&) {
        FuzzPropertyBroken("a record with the CSV's lines does not save and load as KXF");
    }
    if (!back.Locked().EqualTo(record.Locked()))
        FuzzPropertyBroken("a record with the CSV's lines loads different from KXF");
    return 0;
}
