/*
 * Turns comma-separated text into readings of a new spirometry record. ReadPiko1Lines gathers
 * header lines until a line has a date in the date column, then treats that line and those after
 * it as blows. A bad blow raises inside ReadBlow and is caught for that line alone, while missing
 * columns are reported and end the reading early. ReadPiko1File keeps ownership of the record
 * until the target takes it.
 */
#include "entry/Piko1File.h"

#include "entry/ImportTexts.h"
#include "entry/LineSource.h"
#include "entry/PatientChoice.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <memory>
#include <optional>

namespace {

// The positions of the three columns among the header's non-empty pieces.
struct TPiko1Columns
{
    // -1 means not found, which FieldDateTime relies on to refuse every line while the date column
    // is unknown.
    int DateTime = -1;
    int PEF = -1;
    int FEV1 = -1;

    bool Complete() const { return DateTime >= 0 && PEF >= 0 && FEV1 >= 0; }
};

TPiko1Columns FindColumns(const QString& header)
{
    PlatformStringList pieces;
    SplitText(header, QStringLiteral(","), QString(), pieces);
    TPiko1Columns columns;
    for (int i = 0; i < pieces.Count(); ++i) {
        const QString piece = pieces[i];
        // The first piece with the name wins; a later duplicate is passed over.
        if (columns.DateTime < 0 && SameText(piece, QStringLiteral("Date/Time")))
            columns.DateTime = i;
        if (columns.PEF < 0 && SameText(piece, QStringLiteral("PEF")))
            columns.PEF = i;
        if (columns.FEV1 < 0 && SameText(piece, QStringLiteral("FEV1")))
            columns.FEV1 = i;
    }
    return columns;
}

// An integer of the characters; none when they are not one.
std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The date-time of the field "dd/mm/yyyy hh:nn" read by character positions
// (those between are not checked); none when it is not one.
std::optional<TDateTime> FieldDateTime(const QString& line, int column)
{
    if (column < 0)
        return std::nullopt;
    const QString field = GetDelimitedField(line, u',', column);
    // 16 is the length of "dd/mm/yyyy hh:nn"; characters after that, such as seconds, are ignored.
    if (field.size() < 16)
        return std::nullopt;
    // "05/03/2009 14:30" gives 5, 3, 2009, 14 and 30 from the positions 0, 3, 6, 11 and 14.
    const auto day = Number(field.mid(0, 2));
    const auto month = Number(field.mid(3, 2));
    const auto year = Number(field.mid(6, 4));
    const auto hour = Number(field.mid(11, 2));
    const auto minute = Number(field.mid(14, 2));
    TDateTime date = 0;
    TDateTime time = 0;
    if (!day || !month || !year || !hour || !minute || !TryEncodeDate(*year, *month, *day, date)
        || !TryEncodeTime(*hour, *minute, 0, 0, time))
        return std::nullopt;
    return date + time;
}

float DecimalNumber(const QString& text)
{
    float value = 0;
    if (!TryReadDecimalNumber(text, value))
        throw EConvertError(
            QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
    return value;
}

void ReadBlow(const QString& line, const TPiko1Columns& columns, TSpirometryRecord& record)
{
    const std::optional<TDateTime> at = FieldDateTime(line, columns.DateTime);
    if (!at)
        throw EConvertError(QStringLiteral("No date and time"));
    // Both values are converted before the record is touched, so a bad FEV1 leaves no reading with
    // a PEF alone. A PEF field "450.0" is cut to "450", an FEV1 field "3.257" to "3.25".
    const float pef = DecimalNumber(GetDelimitedField(line, u',', columns.PEF).left(3));
    const float fev1 = DecimalNumber(GetDelimitedField(line, u',', columns.FEV1).left(4));
    record.AddReading(*at, {pef, fev1}, {ortPEF, ortFEV1});
}

} // namespace

void ReadPiko1Lines(ILineSource& lines, TSpirometryRecord& record, IProcessUserMessage* messages)
{
    QString header;
    QString line;
    bool haveDataLine = false;
    TPiko1Columns columns;
    while (lines.NextLine(line)) {
        // Searched again for each line, because the header may be spread over several lines and
        // the date column can turn up in any of them.
        columns = FindColumns(header);
        if (FieldDateTime(line, columns.DateTime)) {
            haveDataLine = true;
            break;
        }
        // Joined with nothing in between, so the commas that separate the names must come from the
        // lines themselves.
        header += Trim(line);
    }
    // When the input ends inside the header, its last line was added after the search in the loop,
    // so the columns are looked up once more.
    columns = FindColumns(header);
    if (!columns.Complete()) {
        ReportErrorToUser(messages,
            QStringLiteral(
                "This pk1 file is not formatted in a way that Tarvo can handle. It is lacking the column "
                "\"Date/Time\", \"PEF\" or \"FEV1\"."));
        return;
    }
    // A complete header without blows is not an error.
    if (!haveDataLine)
        return;
    // One batch of changes for every blow: the timeline is sorted and its
    // markers adjusted once, when the batch ends, not after each blow.
    const TUpdateBracket updates(record);
    // The first data line as it is, each following one with a comma appended.
    QString fields = line;
    for (bool more = true; more;) {
        // Tests the line as read, since the comma appended to fields would keep a blank line from
        // looking empty.
        if (!Trim(line).isEmpty()) {
            try {
                ReadBlow(fields, columns, record);
            } catch (const std::exception&) {
                TellUser(messages, QStringLiteral("Invalid blow found in file: ") + line);
            }
        }
        more = lines.NextLine(line);
        fields = line + u',';
    }
}

void ReadPiko1File(const QString& fileName, IProcessUserMessage* messages, PlatformStringList& target)
{
    try {
        // If anything raises before the release below, the container is freed here and the target
        // is left as it was.
        auto container = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = container->Editable();
        {
            TTextFileLines lines(fileName);
            ReadPiko1Lines(lines, record, messages);
        }
        {
            const TUpdateBracket updates(record);
            record.Demographic().SetMeterType(omPiko1);
        }
        target.AddObject(record.Description(), container.release());
    } catch (const std::exception& error) {
        ReportErrorToUser(
            messages, QStringLiteral("Error when opening Piko 1 file: ") + QString::fromUtf8(error.what()));
    }
}
