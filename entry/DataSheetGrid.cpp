#include "entry/DataSheetGrid.h"

#include "analysis/ExtremeReadings.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "record/GraphPens.h"
#include "record/KDFExceptions.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryList.h"
#include "record/WorkExposure.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace DataSheetGrid {

TCell CellOf(TDateTime dt, TDateTime firstDay)
{
    const int hour = HourOfDay(dt);
    int day = DayNumber(dt) - DayNumber(firstDay);
    int row = hour - 1;
    if (hour == 0) {
        --day;
        row = Hours - 1;
    }
    if (day < 0)
        return {-1, Hours - 1};
    if (day >= Days)
        return {Days, 0};
    return {day, row};
}

TDateTime CellDateTime(TDateTime firstDay, int day, int row)
{
    return std::trunc(firstDay) + day + (row + 1) / 24.0;
}

TDateTime ColumnDay(TDateTime dt)
{
    return DayNumber(dt) - (HourOfDay(dt) == 0 ? 1 : 0);
}

QString RowLabel(int row)
{
    return FormatDateTime(QStringLiteral("h am/pm"), (row + 1) / 24.0);
}

int EventPicture(TarvoEventType type)
{
    switch (type) {
    case oeWakeUp:
        return epWakeUp;
    case oeStartWork:
        return epStartWork;
    case oeEndWork:
        return epEndWork;
    case oeGoToBed:
        return epGoToBed;
    case oeMedication:
        return epMedication;
    case oeDiscontinuity:
        return epDiscontinuity;
    default:
        throw EKDFException(QStringLiteral("Not an event marker: ") + QString::number(int(type)));
    }
}

namespace {

// A reading's value and style bits, from a reading or an interpreted reading.
struct TReadingLook
{
    double Value = 0;
    int Style = 0;
};

TReadingLook LookOfReading(const TSpirometryItemReadOnly& item, KDFReadingType type,
    const QSet<const TSpirometryItemReadOnly*>& outlying)
{
    TReadingLook look;
    const TSpirometryReadingReadOnly* solar = nullptr;
    if (item.ItemType() == oeReading) {
        solar = &item.AsReading();
        look.Value = solar->getValue(type);
    } else {
        look.Value = item.AsInterpretedReading().Reading();
        solar = item.AsInterpretedReading().SolarReading();
    }
    if (outlying.contains(&item))
        look.Style |= csBold;
    if (solar && solar->Status() != rcsUnassigned)
        look.Style |= csItalic;
    if (solar && solar->Status() == rcsNotOK)
        look.Style |= csStrikeOut;
    return look;
}

QSet<const TSpirometryItemReadOnly*> OutlyingItems(const TTarvoExtremeReadings* outlying)
{
    QSet<const TSpirometryItemReadOnly*> items;
    if (outlying)
        for (int i = 0; i < outlying->Count(); ++i)
            items.insert(&outlying->Locked().getSpirometryReadOnly(i));
    return items;
}

QString PictureHintLine(const TSpirometryItemReadOnly& marker)
{
    return EventTypeDesc(marker.ItemType())
        + FormatDateTime(QStringLiteral(", d mmmm h:nn am/pm"), marker.DateTime());
}

bool IsReadingItem(const TSpirometryItemReadOnly& item)
{
    return item.ItemType() == oeReading || item.ItemType() == oeInterpretedReading;
}

void ClearGrid(TDisplay& display)
{
    for (TCellDisplay& cell : display.Grid)
        cell = TCellDisplay();
    for (int d = 0; d < Days; ++d) {
        display.ReadingMarks[d].clear();
        display.EventMarks[d].clear();
        display.HeaderHints[d].clear();
    }
}

void AddReadingToCell(TCellDisplay& cell, bool overlap, const TReadingLook& look, KDFReadingType type)
{
    if (overlap) {
        cell.Text = QStringLiteral("Overlap");
    } else {
        cell.Text = Format(ReadingTypeFormat(type), {look.Value});
        cell.Style = 0;
    }
    cell.Style |= look.Style;
}

// several: an earlier marker is already in the cell.
void AddMarkerToCell(TCellDisplay& cell, bool several, const TSpirometryItemReadOnly& marker)
{
    const int picture = EventPicture(marker.ItemType());
    cell.Picture = several ? int(epSeveral) : picture;
    if (several)
        cell.PictureHint += u'\n';
    cell.PictureHint += PictureHintLine(marker);
}

// The reading hints of every cell from its (day, index) pairs.
void SetReadingHints(const TFillSource& source, TDisplay& display)
{
    if (!source.Days)
        return;
    for (TCellDisplay& cell : display.Grid) {
        QStringList lines;
        for (const auto& [day, index] : cell.ReadingPairs) {
            bool mustShow = false;
            lines << source.Days->DescribeReading(day, index, true, mustShow);
        }
        cell.Hint = lines.join(u'\n');
    }
}

void SetDayHints(const TFillSource& source, TDisplay& display)
{
    for (int d = 0; d < Days; ++d) {
        const int day = source.FirstDay + d;
        display.HeaderHints[d] = source.Days && day >= 0 && day < source.Days->Count()
            ? source.Days->DescribeDay(source.Days->getPseudoDayReadOnly(day))
            : QString();
    }
}

} // namespace

void FillByDate(const TFillSource& source, TDisplay& display)
{
    ClearGrid(display);
    const TDateTime first = std::trunc(source.FirstDayDate);
    display.Corner = QStringLiteral("Time");
    display.Year = FormatDateTime(QStringLiteral("yyyy"), first);
    for (int d = 0; d < Days; ++d) {
        display.Headers[d] = FormatDateTime(QStringLiteral("ddd dd mmm"), first + d);
        display.MarkStart[d] = first + d + EncodeTime(0, 30, 1, 0);
        display.MarkEnd[d] = first + d + 1 + EncodeTime(0, 29, 59, 0);
    }
    for (int r = 0; r < Hours; ++r)
        display.RowLabels[r] = RowLabel(r);
    SetDayHints(source, display);
    if (!source.List || source.List->Count() == 0)
        return;

    const TSpirometryListReadOnly& list = *source.List;
    const QSet<const TSpirometryItemReadOnly*> outlying = OutlyingItems(source.Outlying);
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = list.getSpirometryReadOnly(i);
        const bool reading = IsReadingItem(item);
        if (!reading && !item.IsEventMarker())
            continue;
        const TCell cell = CellOf(item.DateTime(), first);
        if (cell.Day < 0)
            continue;
        if (cell.Day >= Days)
            break;
        TCellDisplay& shown = display.Grid[CellIndex(cell.Day, cell.Row)];
        if (reading) {
            const bool overlap = !shown.Readings.empty();
            shown.Readings.push_back(i);
            display.ReadingMarks[cell.Day].push_back({item.DateTime(), i});
            AddReadingToCell(
                shown, overlap, LookOfReading(item, source.ReadingType, outlying), source.ReadingType);
        } else {
            AddMarkerToCell(shown, !shown.Events.empty(), item);
            shown.Events.push_back(i);
            display.EventMarks[cell.Day].push_back({item.DateTime(), i});
        }
    }

    if (source.Days)
        for (int d = 0; d < source.Days->Count(); ++d) {
            const TSpirometryListReadOnly& items = source.Days->getPseudoDayReadOnly(d).Records();
            for (int k = 0; k < items.Count(); ++k) {
                const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
                const bool reading = IsReadingItem(item);
                if (!reading && !item.IsEventMarker())
                    continue;
                const TCell cell = CellOf(item.DateTime(), first);
                if (cell.Day < 0 || cell.Day >= Days)
                    continue;
                TCellDisplay& shown = display.Grid[CellIndex(cell.Day, cell.Row)];
                (reading ? shown.ReadingPairs : shown.EventPairs).emplace_back(d, k);
            }
        }
    SetReadingHints(source, display);
}

void FillByOrder(const TFillSource& source, TDisplay& display)
{
    ClearGrid(display);
    display.Corner = QStringLiteral("Order");
    display.Year.clear();
    for (int d = 0; d < Days; ++d) {
        display.Headers[d] = QStringLiteral("Pseudo ") + QString::number(source.FirstDay + d + 1);
        display.MarkStart[d] = display.MarkEnd[d] = 0;
    }
    for (int r = 0; r < Hours; ++r)
        display.RowLabels[r] = QString::number(r + 1);
    SetDayHints(source, display);
    if (!source.Days)
        return;
    const QSet<const TSpirometryItemReadOnly*> outlying = OutlyingItems(source.Outlying);
    for (int d = 0; d < Days; ++d) {
        const int day = source.FirstDay + d;
        if (day < 0 || day >= source.Days->Count())
            continue;
        const TSpirometryListReadOnly& items = source.Days->getPseudoDayReadOnly(day).Records();
        for (int k = 0; k < items.Count(); ++k) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
            TCellDisplay& shown = display.Grid[CellIndex(d, std::min(k, Hours - 1))];
            if (IsReadingItem(item)) {
                const bool overlap = !shown.ReadingPairs.empty();
                shown.ReadingPairs.emplace_back(day, k);
                AddReadingToCell(
                    shown, overlap, LookOfReading(item, source.ReadingType, outlying), source.ReadingType);
            } else if (item.IsEventMarker()) {
                AddMarkerToCell(shown, !shown.EventPairs.empty(), item);
                shown.EventPairs.emplace_back(day, k);
            }
        }
    }
    SetReadingHints(source, display);
}

namespace {

QColor ExposureColour(const TWorkExposureListReadOnly& exposures, int index)
{
    if (index < 0 || index >= exposures.Count())
        return Qt::white;
    return bgrToQColor(exposures.getWorkExposureReadOnly(index).Colour());
}

constexpr TarvoEventTypes WorkBounds{oeWakeUp, oeStartWork, oeEndWork, oeGoToBed};

} // namespace

namespace {

// A date-time's cell counted in time order from the first shown cell (day * 24
// + row), before the sheet below 0 and after it from Cells on.
int TimeOrderCell(TDateTime dt, TDateTime firstDay)
{
    const int hour = HourOfDay(dt);
    const int day = int(DayNumber(dt) - DayNumber(firstDay)) - (hour == 0 ? 1 : 0);
    return day * Hours + (hour == 0 ? Hours - 1 : hour - 1);
}

} // namespace

std::array<QColor, Cells> DayInterpretationColours(
    const std::vector<std::pair<TDateTime, TDateTime>>& days, TDateTime firstDay)
{
    const QColor grey(144, 144, 144);
    const QColor red(255, 0, 0);
    std::array<QColor, Cells> colours;
    colours.fill(Qt::white);
    auto paint = [&](int position, const QColor& colour) {
        if (position >= 0 && position < Cells)
            colours[CellIndex(position / Hours, position % Hours)] = colour;
    };
    auto paintBetween = [&](int from, int to, const QColor& colour) {
        for (int p = std::max(from + 1, 0); p < std::min(to, Cells); ++p)
            paint(p, colour);
    };
    bool previous = false;
    TDateTime previousEnd = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        const auto [start, end] = days[i];
        const int s = TimeOrderCell(start, firstDay);
        const int e = TimeOrderCell(end, firstDay);
        if (s >= Cells)
            break;
        if (e >= 0) {
            const QColor colour = i % 2 == 0 ? QColor(0, 128, 128) : QColor(0, 128, 192);
            const int pe = TimeOrderCell(previousEnd, firstDay);
            if (previous && previousEnd >= start && previousEnd >= firstDay) {
                paint(pe, red);
                paintBetween(s, pe, red);
                paintBetween(pe, e, colour);
                if (end > previousEnd)
                    paint(e, grey);
            } else {
                paint(s, grey);
                paint(e, grey);
                paintBetween(s, e, colour);
            }
        }
        previous = true;
        previousEnd = end;
    }
    return colours;
}

int GoverningStartWork(const TSpirometryListReadOnly& list, TDateTime dt)
{
    for (int i = list.IndexBeforeDateTime(dt); i >= 0; --i) {
        const TarvoEventType type = list.getSpirometryReadOnly(i).ItemType();
        if (type == oeStartWork)
            return i;
        if (type == oeEndWork)
            return -1;
    }
    return -1;
}

int StepExposureIndex(int index, int step, int count)
{
    if (count <= 0)
        return -1;
    const int next = index + step;
    return next < 0 ? count - 1 : next >= count ? 0 : next;
}

std::array<QColor, Cells> CellColours(const TSpirometryListReadOnly& list,
    const TWorkExposureListReadOnly& exposures, TDateTime firstDay, const TSelection& selection)
{
    // The spans of work: a start-work marker followed, among the wake,
    // work and bed markers, directly by an end-work marker.
    struct TSpan
    {
        TDateTime Start;
        TDateTime End;
        QColor Colour;
    };
    std::vector<TSpan> spans;
    const TDateTime first = std::trunc(firstDay);
    const TDateTime from = first - 1;
    const TDateTime to = first + Days + 1;
    int previous = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = list.getSpirometryReadOnly(i);
        if (!WorkBounds.Contains(item.ItemType()))
            continue;
        if (item.ItemType() == oeEndWork && previous >= 0) {
            const TSpirometryItemReadOnly& start = list.getSpirometryReadOnly(previous);
            if (start.ItemType() == oeStartWork && item.DateTime() >= from)
                spans.push_back({start.DateTime(), item.DateTime(),
                    ExposureColour(exposures, start.AsStartWork().ExposureIndex())});
        }
        previous = i;
        if (item.DateTime() > to)
            break;
    }
    const bool lighten = selection.Shown && selection.End - selection.Start > 0.0625;
    std::array<QColor, Cells> colours;
    for (int d = 0; d < Days; ++d)
        for (int r = 0; r < Hours; ++r) {
            const TDateTime at = CellDateTime(first, d, r);
            const qint64 atMs = DateTimeToMSecs(at);
            QColor colour = Qt::white;
            for (const TSpan& span : spans)
                if (DateTimeToMSecs(span.Start) <= atMs && atMs <= DateTimeToMSecs(span.End)) {
                    colour = span.Colour;
                    break;
                }
            if (lighten && DateTimeToMSecs(selection.Start) <= atMs && atMs <= DateTimeToMSecs(selection.End))
                colour = Lighten(colour);
            colours[CellIndex(d, r)] = colour;
        }
    return colours;
}

std::array<QColor, Cells> CellColoursByOrder(
    const TPseudoDayListReadOnly& days, const TWorkExposureListReadOnly& exposures, int firstDay)
{
    std::array<QColor, Cells> colours;
    colours.fill(Qt::white);
    // Walk every day so that a span started before the sheet colours its first cells.
    QColor working;
    bool atWork = false;
    for (int day = 0; day < days.Count() && day < firstDay + Days; ++day) {
        const TSpirometryListReadOnly& items = days.getPseudoDayReadOnly(day).Records();
        const int d = day - firstDay;
        const int rows = std::max(items.Count(), 1);
        for (int k = 0; k < rows; ++k) {
            const TSpirometryItemReadOnly* item =
                k < items.Count() ? &items.getSpirometryReadOnly(k) : nullptr;
            if (item && item->ItemType() == oeStartWork) {
                atWork = true;
                working = ExposureColour(exposures, item->AsStartWork().ExposureIndex());
            }
            if (atWork && d >= 0)
                colours[CellIndex(d, std::min(k, Hours - 1))] = working;
            if (item && item->ItemType() == oeEndWork)
                atWork = false;
        }
    }
    return colours;
}

THLS RGBToHLS(const QColor& colour)
{
    const int r = colour.red();
    const int g = colour.green();
    const int b = colour.blue();
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    THLS hls;
    hls.Luminance = ((cMax + cMin) * 240 + 255) / 510;
    if (cMax == cMin) {
        hls.Saturation = 0;
        hls.Hue = 160;
        return hls;
    }
    const int delta = cMax - cMin;
    if (hls.Luminance <= 120)
        hls.Saturation = ((cMax + cMin) / 2 + delta * 240) / (cMax + cMin);
    else
        hls.Saturation = ((510 - cMax - cMin) / 2 + delta * 240) / (510 - cMax - cMin);
    const int rDist = (delta / 2 + (cMax - r) * 40) / delta;
    const int gDist = (delta / 2 + (cMax - g) * 40) / delta;
    const int bDist = (delta / 2 + (cMax - b) * 40) / delta;
    int hue = 0;
    if (r == cMax)
        hue = bDist - gDist;
    else if (g == cMax)
        hue = 80 + rDist - bDist;
    else
        hue = 160 + gDist - rDist;
    if (hue < 0)
        hue += 240;
    else if (hue > 240)
        hue -= 240;
    hls.Hue = hue;
    return hls;
}

namespace {

int HueToChannel(int hue, int mid1, int mid2)
{
    if (hue > 240)
        hue -= 240;
    else if (hue < 0)
        hue += 240;
    int level = mid1;
    if (hue < 40)
        level = mid1 + ((mid2 - mid1) * hue + 20) / 40;
    else if (hue < 120)
        level = mid2;
    else if (hue < 160)
        level = mid1 + ((mid2 - mid1) * (160 - hue) + 20) / 40;
    return (level * 255 + 120) / 240;
}

} // namespace

QColor HLSToRGB(const THLS& hls)
{
    if (hls.Saturation == 0) {
        const int grey = hls.Luminance * 255 / 240;
        return QColor(grey, grey, grey);
    }
    const int l = hls.Luminance;
    const int s = hls.Saturation;
    const int mid2 = l > 120 ? s + l - (s * l + 120) / 240 : ((s + 240) * l + 120) / 240;
    const int mid1 = l * 2 - mid2;
    return QColor(HueToChannel(hls.Hue + 80, mid1, mid2), HueToChannel(hls.Hue, mid1, mid2),
        HueToChannel(hls.Hue - 80, mid1, mid2));
}

QColor Lighten(const QColor& colour)
{
    THLS hls = RGBToHLS(colour);
    hls.Luminance += (127 - hls.Luminance) / 2;
    hls.Saturation = std::max(0, hls.Saturation - std::max(40, 3 * hls.Saturation / 4));
    return HLSToRGB(hls);
}

QString TooLargeMessage()
{
    return QStringLiteral("Readings over 2147483647 are not allowed");
}

QString NegativeMessage()
{
    return QStringLiteral("Readings below 0 are not allowed");
}

QString NotANumberMessage(const QString& trimmedText)
{
    return QStringLiteral("\"") + trimmedText + QStringLiteral("\" is not a number, so it was not recorded.");
}

TCommit DecideCommit(const QString& trimmedText, std::optional<double> value, int readings, bool timesTenRule,
    const TTimesTen& timesTen)
{
    if (trimmedText.isEmpty())
        return {readings > 0 ? ckDeleteAll : ckNothing, 0};
    if (!value)
        return {ckNotANumber, 0};
    double v = *value;
    if (timesTenRule && timesTen.Checked) {
        if (timesTen.Below60 && v < 60)
            v *= 10;
        if (timesTen.Below90 && v < 90)
            v *= 10;
    }
    if (v < 0)
        return {ckNegative, v};
    // Infinities and not-a-number too: no reading holds them.
    if (!(v < 2147483647.0))
        return {ckTooLarge, v};
    if (v == 0)
        return {ckNothing, 0};
    if (readings == 1)
        return {ckSetValue, v};
    if (readings == 0)
        return {ckAdd, v};
    return {ckReplace, v};
}

TarvoEventType NextEventType(TarvoEventType previous, TarvoEventType current)
{
    QString cycle;
    switch (previous) {
    case oeWakeUp:
        cycle = QStringLiteral("240240");
        break;
    case oeStartWork:
        cycle = QStringLiteral("3030");
        break;
    case oeEndWork:
        cycle = QStringLiteral("420420");
        break;
    default:
        cycle = QStringLiteral("1010");
        break;
    }
    const QChar digit = QChar(u'0' + int(current));
    const int at = int(current) <= 9 ? cycle.indexOf(digit) : -1; // -1 when absent: the cycle's first
    return TarvoEventType(cycle.at(at + 1).digitValue());
}

TDateTime EventDateTime(TDateTime cellDateTime, TarvoEventType type)
{
    const TDateTime minute = 1.0 / (24 * 60);
    switch (type) {
    case oeWakeUp:
        return cellDateTime - 2 * minute;
    case oeStartWork:
        return cellDateTime - minute;
    case oeEndWork:
        return cellDateTime + minute;
    case oeGoToBed:
        return cellDateTime + 2 * minute;
    default:
        return cellDateTime;
    }
}

TDateTime ClampFirstDay(
    TDateTime wanted, bool editing, bool listEmpty, TDateTime listFirst, TDateTime listLast)
{
    TDateTime first = std::trunc(wanted);
    if (!editing && !listEmpty) {
        first = std::max(first, listFirst);
        first = std::min(first, listLast - (Days - 1));
    }
    return std::max(first, 2.0);
}

TNavigation Navigate(TCell from, TNavigationKey key, int hour)
{
    TCell to = from;
    switch (key) {
    case nkUp:
        --to.Row;
        break;
    case nkDown:
        ++to.Row;
        break;
    case nkPageUp:
        to.Row -= 6;
        break;
    case nkPageDown:
        to.Row += 6;
        break;
    case nkDayLeft:
        --to.Day;
        break;
    case nkDayRight:
        ++to.Day;
        break;
    case nkHour: {
        const int am = hour - 1;
        const int pm = hour + 11;
        if (to.Row < am)
            to.Row = am;
        else if (to.Row < pm)
            to.Row = pm;
        else {
            to.Row = am;
            ++to.Day;
        }
        break;
    }
    }
    if (to.Row < 0) {
        to.Row += Hours;
        --to.Day;
    } else if (to.Row >= Hours) {
        to.Row -= Hours;
        ++to.Day;
    }
    TNavigation result;
    if (to.Day < 0) {
        to.Day = 0;
        result.Scroll = -1;
    } else if (to.Day >= Days) {
        to.Day = Days - 1;
        result.Scroll = 1;
    }
    result.Target = to;
    return result;
}

} // namespace DataSheetGrid
