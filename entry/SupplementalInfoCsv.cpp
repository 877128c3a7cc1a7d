#include "entry/SupplementalInfoCsv.h"

#include "entry/CsvText.h"
#include "foundation/core/NumberConversions.h"

#include <vector>

namespace {

// Whether a quoted field is still open at the end of a line, read field by
// field as SplitCSVLine reads a row (a field that starts with a double quote
// runs to the next double quote that is not doubled): from the start of a
// row, or from inside a quoted field that an earlier line opened.
bool EndsInsideQuotedField(const QString& line, bool startsInside)
{
    enum class State { StartOfField, Unquoted, Quoted, AfterQuote };
    State state = startsInside ? State::Quoted : State::StartOfField;
    for (const QChar c : line) {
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

// A row of nothing but blanks and commas: an empty line of the spreadsheet.
bool IsEmptyRow(const QString& row)
{
    for (const QChar c : row)
        if (c != u',' && c.unicode() > u' ')
            return false;
    return true;
}

TSuppInfoCsv FromLines(const QStringList& lines)
{
    // closedAt[j]: the first line from line j on at whose end a quoted field
    // open when line j begins is closed (lines.size() when none is). Each
    // line is read at most twice, whatever the quotes of the file.
    const qsizetype n = lines.size();
    std::vector<qsizetype> closedAt(static_cast<std::size_t>(n) + 1, n);
    for (qsizetype j = n - 1; j >= 0; --j)
        closedAt[j] = EndsInsideQuotedField(lines[j], true) ? closedAt[j + 1] : j;

    TSuppInfoCsv csv;
    csv.Rows.reserve(static_cast<std::size_t>(n));
    bool header = true;
    int number = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ++number;
        // A line end inside a quoted field belongs to the field. A quote
        // that no later line closes is reported, and its row ends with its
        // line (SplitCSVLine leaves out the open field), so that the rows
        // after it are read as rows.
        QString row = lines[i];
        if (EndsInsideQuotedField(row, false)) {
            const qsizetype last = closedAt[i + 1];
            if (last < n) {
                while (i < last)
                    row += u'\n' + lines[++i];
            } else {
                csv.UnclosedQuoteRows.push_back(number);
            }
        }
        if (IsEmptyRow(row))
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

QStringList TSuppInfoCsv::Problems() const
{
    QStringList lines;
    for (const int row : UnclosedQuoteRows)
        lines << IntToStr(row)
                + QStringLiteral(
                    " - A double quote in this row is not closed before the end of the file; the "
                    "row's fields from it on were not imported");
    return lines;
}

TSuppInfoCsv ReadSuppInfoCsv(QIODevice& device, const QString& fileName)
{
    return FromLines(ReadCsvTextLines(device, fileName));
}

TSuppInfoCsv ReadSuppInfoCsv(const QString& fileName)
{
    return FromLines(ReadCsvTextLines(fileName));
}
