/*
 * Takes the meter's replies one at a time and turns each into a refusal, the end of the memory, or
 * a reading in the patient's record. Classify judges a reply first; Read then cuts fixed positions
 * out of the frame without testing its length or block check again, so it must be given only
 * replies classed as Record. FRecords links the calls: Start resets it, Read uses it to number the
 * reading in messages, and the closing texts report it.
 */
#include "entry/Asma1Download.h"

#include "entry/Asma1Frames.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UtcToLocal.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

TAsma1Download::TAsma1Download(TReadingImport& import, TFields fields)
    : FImport(import)
    , FFields(fields)
{ }

TAsma1Download::TReply TAsma1Download::Classify(const QByteArray& reply)
{
    // The end mark is tested first because it needs fewer positions: an end reply may be 59 bytes
    // long (57 + ETX + block check), while a record needs 66 and the test below would refuse it.
    if (Asma1ReplyValid(reply, Asma1Record::EndMarkLast) && IsAsma1EndMark(reply))
        return TReply::EndOfMemory;
    if (!Asma1ReplyValid(reply, Asma1Record::LastPosition))
        return TReply::Refused;
    return TReply::Record;
}

void TAsma1Download::Number(const QByteArray& reply, int first, int width, const char* name, int number,
    int& value, int highest) const
{
    const QString text = QString::fromLatin1(Asma1Field(reply, first, width));
    if (FFields == TFields::Strict) {
        // StrToInt raises by itself for text that is no number; the check after it catches numbers
        // out of range, such as -12.
        value = StrToInt(text);
        if (value < 0 || value > highest)
            throw EConvertError(QStringLiteral("Invalid ") + QLatin1String(name)
                + QStringLiteral(" for Reading ") + IntToStr(number) + QStringLiteral("(") + text
                + QStringLiteral(")"));
        return;
    }
    if (TryStrToInt(text, value) && value >= 0 && value <= highest)
        return;
    FImport.Write(QStringLiteral("Invalid ") + QLatin1String(name) + QStringLiteral(" for Reading ")
        + IntToStr(number) + QStringLiteral("(") + text + QStringLiteral("), using 0 instead."));
    // TryStrToInt may already have stored the out-of-range number here, so it is overwritten.
    value = 0;
}

void TAsma1Download::Read(const QByteArray& reply)
{
    const int n = FRecords + 1;
    int fev1, pef, year, month, day, hour, minute, second, blows;
    // The fields are all parsed before the patient's record is touched, so an error raised in the
    // strict way leaves that record as it was.
    Number(reply, 16, 3, "FEV1", n, fev1);
    Number(reply, 19, 3, "PEF", n, pef);
    Number(reply, 43, 2, "Year", n, year);
    Number(reply, 45, 2, "Month", n, month);
    Number(reply, 47, 2, "Day", n, day);
    Number(reply, 49, 2, "Hour", n, hour);
    Number(reply, 51, 2, "Minute", n, minute);
    Number(reply, 53, 2, "Second", n, second);
    Number(reply, 63, 2, "Number Of Blows", n, blows, 255);

    TDateTime date, time;
    // A month or day that the lenient way replaced by 0 also ends here, as no date has one; an
    // hour of 0 passes as midnight.
    if (!TryEncodeDate(year + 2000, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time)) {
        const QString stamp = Format(
            QStringLiteral("%.2d\\%.2d\\%.2d %.2d:%.2d:%.2d"), {day, month, year, hour, minute, second});
        if (FFields == TFields::Strict)
            throw EConvertError(QStringLiteral("Invalid date / time for Reading ") + IntToStr(n)
                + QStringLiteral("(") + stamp + QStringLiteral(")"));
        FImport.Write(QStringLiteral("Invalid date / time for Reading ") + IntToStr(n) + QStringLiteral("(")
            + stamp + QStringLiteral(")") + QStringLiteral(", skipping this reading."));
        // Leaves before the count goes up, so the next record is given the same number n.
        return;
    }
    const TDateTime at = UTCToLocalTime(CombineDateTime(date, time));

    TSpirometryRecord& record = *FImport.Patient();
    const TUpdateBracket<TSpirometryRecord> batch(record);
    record.Demographic().SetMeterSerialNumber(QString::fromLatin1(Asma1Field(reply, 6, 10)));
    record.Demographic().SetMeterType(omAsma1);
    if (!FImport.AlreadyExists(at, n)) {
        // FEV1 arrives in hundredths, so 345 is stored as 3.45, while PEF is stored as read.
        // Values and types pair up by position.
        TSpirometryReading& reading =
            FImport.AddReading(at, {float(pef), float(fev1) / 100.0f}, {ortPEF, ortFEV1});
        reading.setMeterQuality(ortPEF, Asma1Field(reply, 55, 1) == "0" ? tsYes : tsNo);
        reading.setMeterQuality(ortFEV1, Asma1Field(reply, 56, 1) == "0" ? tsYes : tsNo);
        reading.SetNBlows(uint8_t(blows));
        FImport.Loaded(n);
    }
    // A reading that already existed counts too, and its time still takes part in the earliest
    // date.
    ++FRecords;
    FImport.KeepEarliest(at);
}

QString TAsma1Download::LoadedText() const
{
    return IntToStr(FRecords) + QStringLiteral(" readings loaded from the Asma-1");
}

QString TAsma1Download::RefusedText() const
{
    return QStringLiteral("Invalid data returned by Asma-1. First ") + IntToStr(FRecords)
        + QStringLiteral(" records read successfully");
}
