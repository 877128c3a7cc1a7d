#include "entry/SupplementalInfoCsv.h"

#include "entry/CsvText.h"
#include "foundation/core/PlatformText.h"

namespace {

// Whether a quoted field is still open at the end of the text, read field by
// field as SplitCSVLine reads a line: a field that starts with a double quote
// runs to the next double quote that is not doubled.
bool EndsInsideQuotedField(const QString& text)
{
    enum class State { StartOfField, Unquoted, Quoted, AfterQuote };
    State state = State::StartOfField;
    for (const QChar c : text) {
        switch (state) {
        case State::StartOfField:
            state = c == u'"' ? State::Quoted : c == u',' ? State::StartOfField : State::Unquoted;
            break;
        case State::Unquoted:
            if (c == u',')
                state = State::StartOfField;
            break;
        case State::Quoted:
            if (c == u'"')
                state = State::AfterQuote;
            break;
        case State::AfterQuote:
            if (c == u'"')
                state = State::Quoted;
            else if (c == u',')
                state = State::StartOfField;
            break;
        }
    }
    return state == State::Quoted;
}

TSuppInfoCsv FromLines(const QStringList& lines)
{
    TSuppInfoCsv csv;
    bool header = true;
    int number = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line end inside a quoted field belongs to the field.
        QString row = lines[i];
        while (EndsInsideQuotedField(row) && i + 1 < lines.size())
            row += u'\n' + lines[++i];
        ++number;
        if (Trim(row).isEmpty())
            continue;
        if (header)
            csv.Header = SplitCsvFields(row);
        else
            csv.Rows.push_back({number, SplitCsvFields(row)});
        header = false;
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
