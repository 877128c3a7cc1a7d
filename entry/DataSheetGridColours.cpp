/*
 * Turns timelines and analysed days into arrays of one colour per cell, computed afresh from the
 * arguments on every call. CellColours first collects spans of work from the markers, then tests
 * each cell's labelled hour against them and against the selection. CellColoursByOrder has no
 * clock to compare with, so it colours while walking the items and carries the working state from
 * day to day. DayInterpretationColours paints in a running count of hours, where later paint
 * overwrites earlier. Lightening goes through the integer conversion to hue, luminance and
 * saturation and back.
 */
#include "entry/DataSheetGrid.h"

#include "analysis/PseudoDay.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeConversions.h"
#include "record/GraphPens.h"
#include "record/SpirometryList.h"
#include "record/WorkExposure.h"

#include <algorithm>
#include <cmath>

// The colours of the cells: work exposures, the day-interpretation overlay and
// the lightened selection.
namespace DataSheetGrid {

namespace {

// An index outside the list, such as -1, gives the white of the background, so such a span looks
// like no work at all.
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
    // Rounded hour 0 belongs to the last row of the day before, which keeps the count unbroken: on
    // day 2, hour 0 gives 1 * 24 + 23 = 47 and hour 1 gives 2 * 24 + 0 = 48.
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
    // Positions off the sheet are dropped here, so callers may pass the cells of days that lie
    // only partly on it.
    auto paint = [&](int position, const QColor& colour) {
        if (position >= 0 && position < Cells)
            colours[CellIndex(position / Hours, position % Hours)] = colour;
    };
    // Both ends are left out, since they get their own colour.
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
            // The parity is that of the position in the whole list, so a day keeps its colour when
            // the sheet scrolls.
            const QColor colour = i % 2 == 0 ? QColor(0, 128, 128) : QColor(0, 128, 192);
            const int pe = TimeOrderCell(previousEnd, firstDay);
            // With the previous day ending in cell 30 and this one running from 28 to 50, cells 29
            // and 30 turn red, 31 to 49 take this day's colour and 50 turns grey.
            if (previous && previousEnd >= start && previousEnd >= firstDay) {
                paint(pe, red);
                paintBetween(s, pe, red);
                paintBetween(pe, e, colour);
                // A day that ends no later than the previous one has its end inside the shared
                // stretch, which stays red.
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
    // Wake and go-to-bed markers do not stop this search, whereas in CellColours they break a
    // span.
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
    // Among 3 exposures, 2 steps on to 0 and 0 steps back to 2; from -1 a step on gives 0.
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
        // Tested after the marker has been handled, so the first one past the range can still
        // close a span begun earlier. Stopping here relies on the list being in time order.
        if (item.DateTime() > to)
            break;
    }
    // 0.0625 days is 90 minutes; a selection of exactly that length is not lightened.
    const bool lighten = selection.Shown && selection.End - selection.Start > 0.0625;
    std::array<QColor, Cells> colours;
    for (int d = 0; d < Days; ++d)
        for (int r = 0; r < Hours; ++r) {
            const TDateTime at = CellDateTime(first, d, r);
            // Comparing whole milliseconds keeps rounding in the day fractions from losing a cell
            // at either end. Markers at 7:59 and 17:01 colour the cells labelled 8 am to 5 pm,
            // rows 7 to 16.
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
        // A day without items still gets one pass, so work that continues across it colours its
        // first row.
        const int rows = std::max(items.Count(), 1);
        for (int k = 0; k < rows; ++k) {
            const TSpirometryItemReadOnly* item =
                k < items.Count() ? &items.getSpirometryReadOnly(k) : nullptr;
            if (item && item->ItemType() == oeStartWork) {
                atWork = true;
                working = ExposureColour(exposures, item->AsStartWork().ExposureIndex());
            }
            // Items from the 24th on share the last row, which keeps the index inside the grid.
            // The end-work marker's own cell is coloured because the state is cleared only
            // afterwards.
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
    // Greys must leave here: delta would be 0 in the divisions below. The hue of 160 has no effect
    // on the way back, as HLSToRGB ignores hue at saturation 0.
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
    // Hue is a circle of 240 steps: (255, 0, 128) gives 20 - 40 = -20, which becomes 220.
    if (hue < 0)
        hue += 240;
    else if (hue > 240)
        hue -= 240;
    hls.Hue = hue;
    return hls;
}

namespace {

// One channel's level along the hue circle: rising from mid1 to mid2 over the first 40 steps,
// level until 120, falling back by 160, then mid1. The caller's shift of 80 either way may leave
// the circle, hence the wrap.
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
    // The two levels lie symmetrically about the luminance.
    const int mid1 = l * 2 - mid2;
    return QColor(HueToChannel(hls.Hue + 80, mid1, mid2), HueToChannel(hls.Hue, mid1, mid2),
        HueToChannel(hls.Hue - 80, mid1, mid2));
}

QColor Lighten(const QColor& colour)
{
    THLS hls = RGBToHLS(colour);
    // Luminance moves halfway towards 127 from either side, so white darkens to (195, 195, 195).
    // The overlay's (0, 128, 128) has luminance 60 and saturation 240, which become 93 and 60 and
    // give (74, 123, 123).
    hls.Luminance += (127 - hls.Luminance) / 2;
    hls.Saturation = std::max(0, hls.Saturation - std::max(40, 3 * hls.Saturation / 4));
    return HLSToRGB(hls);
}

} // namespace DataSheetGrid
