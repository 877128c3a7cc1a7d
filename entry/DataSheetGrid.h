#pragma once

#include "foundation/core/DateTime.h"
#include "record/TarvoEnumerations.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class TPseudoDayListReadOnly;
class TSpirometryContainer;
class TSpirometryListReadOnly;
class TSpirometryReadingReadOnly;
class TSpirometryRecord;
class TTarvoExtremeReadings;
class TWorkExposureListReadOnly;

// What the weekly data sheet shows and does, without a widget: the grid of 7
// day columns by 24 hour rows, which item goes into which cell, the texts,
// fonts, pictures, hints and colours of a fill, and the decisions the sheet
// takes when the user types, presses Enter, drags a mark, scrolls and moves
// with the keys, with the edits they make on the record. The data sheet window
// applies a fill to its controls and its decisions to the record.
namespace DataSheetGrid {

constexpr int Days = 7;
constexpr int Hours = 24;
constexpr int Cells = Days * Hours;

// Cell (row, day) is element row x 7 + day of every per-cell array.
constexpr int CellIndex(int day, int row)
{
    return row * Days + day;
}

struct TCell
{
    int Day = 0;
    int Row = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

// The cell of a date-time on a sheet whose first column is firstDay (whole
// days). The cell follows the rounded hour h of the time of day (halves to
// even): h = 0 goes to row 23 of the day before, h = 1 .. 24 to row h - 1 of
// its own day. Before the sheet: day -1, row 23; after it: day 7, row 0.
TCell CellOf(TDateTime dt, TDateTime firstDay);
// The labelled hour of a cell: firstDay + day + (row + 1) / 24.
TDateTime CellDateTime(TDateTime firstDay, int day, int row);
// The calendar day whose column shows an item at dt (one less when its
// rounded hour is 0): the first day of a list from its first item, the last
// day from its last item.
TDateTime ColumnDay(TDateTime dt);

// Row labels: "1 am" ... "11 am", "12 pm", "1 pm" ... "11 pm", "12 am".
QString RowLabel(int row);

// Picture numbers of the event image list.
enum TEventPicture {
    epWakeUp = 0,
    epStartWork = 1,
    epEndWork = 2,
    epGoToBed = 3,
    epMedication = 4,
    epSeveral = 5,
    epDiscontinuity = 6,
    epNone = -1
};
// The picture of a marker type; any other type raises EKDFException
// "Not an event marker: " + the type's ordinal.
int EventPicture(TarvoEventType type);

// Font style bits of a cell.
enum TCellStyle { csBold = 1, csItalic = 2, csStrikeOut = 4 };

// A mark of an indicator: the item's date-time and its index in the display list.
struct TMark
{
    TDateTime DT = 0;
    int Index = -1;
};

struct TCellDisplay
{
    QString Text;
    int Style = 0;
    int Picture = epNone;
    QString Hint;
    QString PictureHint;
    // Indices into the display list of the readings and markers in the cell.
    std::vector<int> Readings;
    std::vector<int> Events;
    // The same items as (analysed day, index within that day's items).
    std::vector<std::pair<int, int>> ReadingPairs;
    std::vector<std::pair<int, int>> EventPairs;
};

// Everything one fill of the sheet produces.
struct TDisplay
{
    QString Corner;
    std::array<QString, Days> Headers;
    std::array<QString, Days> HeaderHints;
    QString Year;
    std::array<QString, Hours> RowLabels;
    std::array<TCellDisplay, Cells> Grid;
    // Each day's reading and event indicator: the range and the marks.
    std::array<TDateTime, Days> MarkStart{};
    std::array<TDateTime, Days> MarkEnd{};
    std::array<std::vector<TMark>, Days> ReadingMarks;
    std::array<std::vector<TMark>, Days> EventMarks;
};

// What a fill reads.
struct TFillSource
{
    // The display list: the record's timeline, or the analysed days' linear list.
    const TSpirometryListReadOnly* List = nullptr;
    // The analysed days, when there is an analysis; they give the pairs, the
    // day hints and the reading hints.
    const TPseudoDayListReadOnly* Days = nullptr;
    // The outlying readings (shown bold), when there is an analysis.
    const TTarvoExtremeReadings* Outlying = nullptr;
    KDFReadingType ReadingType = ortPEF;
    // The sheet's first column; in the order display the first analysed day shown.
    TDateTime FirstDayDate = 0;
    int FirstDay = 0;
};

// The date display: seven calendar days from FirstDayDate.
void FillByDate(const TFillSource& source, TDisplay& display);
// The order display: analysed days FirstDay .. FirstDay + 6, item k of a day in row k.
void FillByOrder(const TFillSource& source, TDisplay& display);

// The readings of a cell that have blows, whose curves the sheet shows beside
// the grid: each (analysed day, index) pair's reading, or the reading an
// interpreted reading stands for.
std::vector<const TSpirometryReadingReadOnly*> ReadingsWithBlows(
    const TPseudoDayListReadOnly& days, const TCellDisplay& cell);

// The cell under a point of the grid, clamped to the grid: firstCell is the
// place of cell (day 0, row 0), lastRowTop the top of row 23 and lastDayLeft
// the left of day 6. Row = trunc((y - bottom of the first cell) x 23 / (top
// of row 23 - top of row 0) + 1), the day likewise across.
TCell CellAtPoint(QPoint point, const QRect& firstCell, int lastRowTop, int lastDayLeft);

// The colour of each cell in the date display: the work exposure colour of a
// start-work marker from it to the end-work marker that follows it (ends
// included, and only when no wake, start-work or go-to-bed marker lies
// between), white elsewhere. Cells inside a selection (ends included) that
// is longer than 0.0625 days are lightened.
struct TSelection
{
    bool Shown = false;
    TDateTime Start = 0;
    TDateTime End = 0;
};
// The start-work marker whose work exposure holds at dt: searching back from
// the last item not later than dt, the first start-work marker met before any
// end-work marker; -1 for none.
int GoverningStartWork(const TSpirometryListReadOnly& list, TDateTime dt);
// The exposure index one step on (+1) or back (-1) among count, wrapping around.
int StepExposureIndex(int index, int step, int count);

// The day-interpretation overlay: the analysed days (start, end) in order,
// each from its start cell to its end cell in RGB (0, 128, 128) for even and
// (0, 128, 192) for odd days, its start and end cells grey (144, 144, 144);
// where a day starts before the previous one ended, the shared cells red
// (255, 0, 0); white elsewhere.
std::array<QColor, Cells> DayInterpretationColours(
    const std::vector<std::pair<TDateTime, TDateTime>>& days, TDateTime firstDay);

std::array<QColor, Cells> CellColours(const TSpirometryListReadOnly& list,
    const TWorkExposureListReadOnly& exposures, TDateTime firstDay, const TSelection& selection);
// The order display: from each start-work marker's cell to the next end-work
// marker's cell (or to the end of the last day) in the exposure's colour.
std::array<QColor, Cells> CellColoursByOrder(
    const TPseudoDayListReadOnly& days, const TWorkExposureListReadOnly& exposures, int firstDay);

// Hue, luminance and saturation on the 0 .. 240 scale of the desktop's colour
// dialog, with its integer arithmetic.
struct THLS
{
    int Hue = 0;
    int Luminance = 0;
    int Saturation = 0;
    friend bool operator==(const THLS&, const THLS&) = default;
};
THLS RGBToHLS(const QColor& colour);
QColor HLSToRGB(const THLS& hls);
// A selected cell's colour: L += (127 - L) / 2, S -= max(40, 3S / 4), not below 0.
QColor Lighten(const QColor& colour);

// What committing a typed cell does.
enum TCommitKind {
    ckNothing, // no change
    ckDeleteAll, // the text was cleared: delete the cell's readings
    ckTooLarge, // "Readings over 2147483647 are not allowed"; the cell stays modified
    ckNegative, // "Readings below 0 are not allowed"; the cell shows the record's value again
    ckNotANumber, // the text is no number (NotANumberMessage); the cell shows the record's value again
    ckSetValue, // set the cell's single reading to Value
    ckAdd, // add a reading of Value at the cell's date-time
    ckReplace // delete the cell's readings, then add one of Value
};
struct TCommit
{
    TCommitKind Kind = ckNothing;
    double Value = 0;
};
struct TTimesTen
{
    bool Checked = true;
    bool Below60 = false;
    bool Below90 = true;
};
// trimmedText is the cell's text, value the number read from it (none when
// the text is no number), readings the number of readings in the cell,
// timesTenRule whether the reading type takes the x 10 entry. No reading is
// below 0, whatever brought the text into the cell.
TCommit DecideCommit(const QString& trimmedText, std::optional<double> value, int readings, bool timesTenRule,
    const TTimesTen& timesTen);
QString TooLargeMessage();
QString NegativeMessage();
// The text of a cell that is no number, as the user is told it was not recorded.
QString NotANumberMessage(const QString& trimmedText);
// A commit that changes the record (ckDeleteAll, ckSetValue, ckAdd, ckReplace)
// applied in one update batch of it: readings are the cell's readings (indices
// into the timeline, highest deleted first), at the cell's date-time, type the
// sheet's reading type.
void ApplyCommit(TSpirometryRecord& record, const TCommit& commit, const std::vector<int>& readings,
    KDFReadingType type, TDateTime at);

// Editing is refused for a read-only record, and for one whose sheet does not
// show its calendar-day interpretation.
QString ReadOnlyRecordMessage();
QString EditingRefusedMessage();
// The sheet edits the timeline by the positions of the items in its display
// list: whether the display list is the timeline, item for item (as many
// items, the same first and last date-time).
bool DisplayListIsTimeline(const TSpirometryListReadOnly& list, const TSpirometryListReadOnly& timeline);

// The marker the event key puts in a cell: previous is the type of the
// latest wake, start-work, end-work or go-to-bed marker before the cell's
// (oeNothing when none), current the cell's single marker (oeNothing when
// none). oeNothing: no marker.
TarvoEventType NextEventType(TarvoEventType previous, TarvoEventType current);
// Where the event key puts a marker of the type: the cell's date-time - 2
// minutes (wake up), - 1 minute (start work), + 1 minute (end work), + 2
// minutes (go to bed).
TDateTime EventDateTime(TDateTime cellDateTime, TarvoEventType type);
// The event key in a cell at the date-time at, in one update batch of the
// record: the cell's markers (events, indices into the display list list)
// are deleted when there are two or more; otherwise the cell's marker, if
// any, gives way to the next of its cycle, the previous marker being the
// latest wake, start-work, end-work or go-to-bed marker before the cell's
// marker (or, without one, before the cell's date-time).
void ApplyEventKey(TSpirometryRecord& record, const TSpirometryListReadOnly& list,
    const std::vector<int>& events, TDateTime at);

// A mark dragged to dt moves its item there in one update batch of the
// record, unless dt is before 1 January 1900; the timeline's marker rules
// (bed markers after the bed reading, wake markers before the waking reading)
// may put the item elsewhere.
enum TMarkMove { mmMoved, mmBefore1900, mmRearranged };
TMarkMove MoveMarkedItem(TSpirometryRecord& record, TSpirometryContainer& item, TDateTime dt);
// What the user is told of mmBefore1900 and mmRearranged.
QString Before1900Message();
QString MarkerOrderMessage();

// The first column after scrolling: read-only, no earlier than the list's
// first day and then no later than its last day - 6 (a record shorter than
// a week ends in the last column); editing, free. Never below 1 January 1900.
TDateTime ClampFirstDay(
    TDateTime wanted, bool editing, bool listEmpty, TDateTime listFirst, TDateTime listLast);

// Where a navigation key moves the focus from a cell.
enum TNavigationKey {
    nkUp,
    nkDown,
    nkPageUp,
    nkPageDown,
    nkDayLeft,
    nkDayRight,
    // Ctrl+1 .. Ctrl+0: the next row labelled N o'clock (Hour 1 .. 10).
    nkHour
};
struct TNavigation
{
    TCell Target;
    // -1: the sheet moves a day back; 1: a day forward; 0: it stays.
    int Scroll = 0;
};
TNavigation Navigate(TCell from, TNavigationKey key, int hour = 0);

} // namespace DataSheetGrid
