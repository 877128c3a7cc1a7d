/*
 * Turns a date-time into text by walking a pattern one token at a time. FormatDateTime builds a
 * DateTimeWriter, which decodes the value once into whole parts, and its Append then reads the
 * pattern and adds to a single result. Tokens that stand for a configured format call Append again
 * on that format, so nested output lands in the same result. The Str functions only choose the
 * pattern.
 */
#include "foundation/core/DateTimeFormatting.h"

namespace {

bool StartsWithNoCase(const QString& text, qsizetype at, const char* word)
{
    const QString w = QString::fromLatin1(word);
    // Near the end of text mid returns fewer characters, so the comparison fails without a
    // separate length check.
    return text.mid(at, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

// Keeps a reference to the settings, not a copy, so they must outlive the writer.
class DateTimeWriter
{
public:
    DateTimeWriter(TDateTime value, const TFormatSettings& settings)
        : FSettings(settings)
    {
        DecodeDateTime(value, FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec);
        FDayOfWeek = DayOfWeek(value);
    }

    void Append(const QString& format, int level);
    QString Result() const { return FResult; }

private:
    // Pads with zeros but does not cut: 5 with two digits gives "05", 12 with one digit gives
    // "12".
    void Number(int value, int digits)
    {
        const QString text = QString::number(value);
        FResult += QString(std::max<qsizetype>(0, digits - text.size()), u'0') + text;
    }
    // Whether the hour at position from is followed by an am/pm marker
    // before the next hour, outside quotes.
    static bool TwelveHourClock(const QString& format, qsizetype from);

    const TFormatSettings& FSettings;
    QString FResult;
    int FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec, FDayOfWeek;
};

// The first unquoted a decides, marker or not. In "h:nn am/pm" the scan after h reaches "am/pm"
// and returns true. Only the given pattern is searched, so an hour inside a nested format does not
// see a marker in the outer one.
bool DateTimeWriter::TwelveHourClock(const QString& format, qsizetype from)
{
    bool quoted = false;
    for (qsizetype p = from; p < format.size(); ++p) {
        const QChar c = format.at(p);
        if (c == u'\'' || c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u'a' || c == u'A')) {
            return StartsWithNoCase(format, p, "AM/PM") || StartsWithNoCase(format, p, "A/P")
                || StartsWithNoCase(format, p, "AMPM");
        } else if (c == u'h' || c == u'H') {
            return false;
        }
    }
    return false;
}

void DateTimeWriter::Append(const QString& format, int level)
{
    // The caller's pattern runs at level 0 and a configured format at level 1; anything deeper
    // writes nothing. This ends the recursion when, say, the short date format itself contains
    // "ddddd".
    if (level >= 2)
        return;
    QChar lastToken;
    qsizetype p = 0;
    const qsizetype n = format.size();
    while (p < n) {
        const QChar starter = format.at(p++);
        QChar token = starter;
        // Only ASCII letters can be tokens. Without the limit a character such as the long s
        // (U+017F), whose upper case is S, would be taken for seconds.
        const bool letter = token.unicode() < 0x80 && token.isLetter();
        if (letter) {
            token = token.toUpper();
            // In "hh:mm" the colon leaves lastToken at H, so the M becomes N, minutes. lastToken
            // then holds N, and a further m is a month again.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        // The run of the same character starting at the token.
        const auto count = [&] {
            int c = 1;
            while (p < n && format.at(p) == starter) {
                ++p;
                ++c;
            }
            return c;
        };
        switch (letter ? token.unicode() : 0) {
        case u'Y': {
            const int c = count();
            // One or two letters give 2005 as "05"; three or more give "2005".
            if (c <= 2)
                Number(FYear % 100, 2);
            else
                Number(FYear, 4);
            continue;
        }
        case u'M': {
            const int c = count();
            if (c <= 2)
                Number(FMonth, c);
            else if (c == 3)
                FResult += FSettings.ShortMonthNames.value(FMonth - 1);
            else
                FResult += FSettings.LongMonthNames.value(FMonth - 1);
            continue;
        }
        case u'D': {
            const int c = count();
            if (c <= 2)
                Number(FDay, c);
            else if (c == 3)
                FResult += FSettings.ShortDayNames.value(FDayOfWeek - 1);
            else if (c == 4)
                FResult += FSettings.LongDayNames.value(FDayOfWeek - 1);
            else if (c == 5)
                Append(FSettings.ShortDateFormat, level + 1);
            else
                Append(FSettings.LongDateFormat, level + 1);
            continue;
        }
        case u'H': {
            const int c = count();
            int hour = FHour;
            // p is already past the hour's own run, so the search cannot stop at that run. On the
            // 12-hour clock 0 becomes 12, 12 stays and 13 becomes 1.
            if (TwelveHourClock(format, p)) {
                if (hour == 0)
                    hour = 12;
                else if (hour > 12)
                    hour -= 12;
            }
            Number(hour, std::min(c, 2));
            continue;
        }
        case u'N':
            Number(FMinute, std::min(count(), 2));
            continue;
        case u'S':
            Number(FSecond, std::min(count(), 2));
            continue;
        case u'Z':
            // Two letters already give three digits: 7 milliseconds is "7" for z and "007" for zz.
            Number(FMSec, count() > 1 ? 3 : 1);
            continue;
        case u'T':
            Append(count() == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level + 1);
            continue;
        case u'C':
            // Called only to skip the run, so that "cc" writes the date once.
            count();
            Append(FSettings.ShortDateFormat, level + 1);
            if (FHour != 0 || FMinute != 0 || FSecond != 0 || FMSec != 0) {
                FResult += u' ';
                Append(FSettings.LongTimeFormat, level + 1);
            }
            continue;
        case u'A': {
            const qsizetype at = p - 1;
            if (StartsWithNoCase(format, at, "AM/PM")) {
                // The marker is copied from the pattern to keep its case: in "am/pm" the morning
                // half starts at offset 0 and the afternoon half at 3.
                FResult += format.mid(at + (FHour >= 12 ? 3 : 0), 2);
                p = at + 5;
            } else if (StartsWithNoCase(format, at, "A/P")) {
                FResult += format.mid(at + (FHour >= 12 ? 2 : 0), 1);
                p = at + 3;
            } else if (StartsWithNoCase(format, at, "AMPM")) {
                FResult += FHour < 12 ? FSettings.TimeAMString : FSettings.TimePMString;
                p = at + 4;
            } else if (StartsWithNoCase(format, at, "AAAA")) {
                FResult += FSettings.LongDayNames.value(FDayOfWeek - 1);
                p = at + 4;
            } else if (StartsWithNoCase(format, at, "AAA")) {
                FResult += FSettings.ShortDayNames.value(FDayOfWeek - 1);
                p = at + 3;
            } else {
                // Only this one letter is literal; the next is read as a token again, so an
                // unquoted "at" writes "a" and then the short time.
                FResult += starter;
            }
            continue;
        }
        default:
            break;
        }
        if (starter == u'/') {
            FResult += FSettings.DateSeparator;
        } else if (starter == u':') {
            FResult += FSettings.TimeSeparator;
        } else if (starter == u'\'' || starter == u'"') {
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            // Without a closing quote the rest of the pattern is literal.
            const qsizetype close = format.indexOf(starter, p);
            const qsizetype end = close < 0 ? n : close;
            FResult += format.mid(p, end - p);
            p = close < 0 ? n : close + 1;
        } else {
            FResult += starter;
        }
    }
}

} // namespace

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings)
{
    DateTimeWriter writer(value, settings);
    writer.Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return writer.Result();
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

QString DateToStr(TDateTime value, const TFormatSettings& settings)
{
    // An empty ShortDateFormat arrives as an empty pattern and is therefore read as "c".
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}
