#include "entry/SupplementalInfoCsv.h"

#include "entry/CsvText.h"

namespace {

TSuppInfoCsv FromLines(const QStringList& lines)
{
    TSuppInfoCsv csv;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0)
            csv.Header = SplitCsvFields(lines[i]);
        else
            csv.Rows.push_back(SplitCsvFields(lines[i]));
    }
    return csv;
}

} // namespace

TSuppInfoCsv ReadSuppInfoCsv(QIODevice& device, const QString& fileName)
{
    return FromLines(ReadCsvTextLines(device, fileName));
}

TSuppInfoCsv ReadSuppInfoCsv(const QString& fileName)
{
    return FromLines(ReadCsvTextLines(fileName));
}
