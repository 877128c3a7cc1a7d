/*
 * Assembles metafile records in memory as little-endian bytes. A caller fills a record body field
 * by field and hands it to the writer, which puts type and size in front, pads it and counts it.
 * The constructor writes the header with zeros for the totals, and Finish patches them once the
 * last record is in. The handle table only tracks which object indexes are taken; the records that
 * create or delete the objects are appended separately.
 */
#include "epr/EmfRecords.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

void TEmfRecordBody::u16(uint16_t value)
{
    const uint16_t little = qToLittleEndian(value);
    FBytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void TEmfRecordBody::u32(uint32_t value)
{
    const uint32_t little = qToLittleEndian(value);
    FBytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void TEmfRecordBody::f32(float value)
{
    // The float's bits are copied unchanged into an integer so that u32 can give them the same
    // byte order as the other fields.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void TEmfRecordBody::rect(int left, int top, int right, int bottom)
{
    i32(left);
    i32(top);
    i32(right);
    i32(bottom);
}

void TEmfRecordBody::utf16(const QString& text)
{
    for (const QChar unit : text)
        u16(unit.unicode());
    // The whole body is measured, not just the text, so the text must start on a multiple of four
    // to be padded by its own length: three characters take 6 bytes and get 2 zeros.
    while (FBytes.size() % 4 != 0)
        FBytes.append('\0');
}

namespace {

constexpr uint32_t Signature = 0x464D4520; // " EMF"
constexpr uint32_t Version = 0x00010000;
// Offsets count from the start of the file: 8 bytes of type and size, two rectangles of 16, then
// signature and version give 48.
constexpr qsizetype TotalSizeAt = 48;
constexpr qsizetype RecordCountAt = 52;
constexpr qsizetype HandleCountAt = 56;

void Patch32(QByteArray& file, qsizetype at, uint32_t value)
{
    qToLittleEndian(value, file.data() + at);
}

// A length of pixels at dpi pixels per inch in another unit per inch.
int32_t Scaled(int pixels, int dpi, double unitsPerInch)
{
    // For example, 96 pixels at 96 dpi are 2540 units of 0.01 mm, or 25 whole millimetres after
    // rounding 25.4.
    return int32_t(std::lround(pixels * unitsPerInch / dpi));
}

bool Fits16(const QPolygon& points)
{
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max();
    return std::all_of(points.begin(), points.end(), [](const QPoint& point) {
        return point.x() >= low && point.x() <= high && point.y() >= low && point.y() <= high;
    });
}

void AppendPointList(TEmfRecordBody& body, const QPolygon& points, bool small)
{
    for (const QPoint& point : points) {
        if (small) {
            // Going through int16_t keeps negative coordinates in two's complement, so -1 is
            // stored as 0xFFFF. Fits16 must have passed for the points, or high bits would be
            // lost.
            body.u16(uint16_t(int16_t(point.x())));
            body.u16(uint16_t(int16_t(point.y())));
        } else {
            body.i32(point.x());
            body.i32(point.y());
        }
    }
}

} // namespace

TEmfRecordWriter::TEmfRecordWriter(QSize pixels, int dpi)
{
    // At least one pixel each way, since a zero width would put the inclusive right edge at -1,
    // left of the left edge.
    const int width = std::max(pixels.width(), 1);
    const int height = std::max(pixels.height(), 1);
    TEmfRecordBody header;
    header.rect(0, 0, width - 1, height - 1); // bounds, device pixels
    header.rect(0, 0, Scaled(width, dpi, 2540) - 1, Scaled(height, dpi, 2540) - 1); // frame, 0.01 mm
    header.u32(Signature);
    header.u32(Version);
    header.u32(0); // total size, at the end
    header.u32(0); // record count, at the end
    header.u16(0); // handle count, at the end
    header.u16(0);
    header.u32(0); // no description
    header.u32(0);
    header.u32(0); // no palette
    // The reference device: the page itself at the recording resolution.
    header.i32(width);
    header.i32(height);
    header.i32(Scaled(width, dpi, 25.4));
    header.i32(Scaled(height, dpi, 25.4));
    header.u32(0); // no pixel format
    header.u32(0);
    header.u32(0); // no OpenGL
    header.i32(Scaled(width, dpi, 25400));
    header.i32(Scaled(height, dpi, 25400));
    Append(EmfRecordType::Header, header);
}

void TEmfRecordWriter::Append(EmfRecordType type, const TEmfRecordBody& body)
{
    // A body of 6 bytes gets 2 more; the outer remainder turns the 4 of an already aligned body
    // into 0.
    const qsizetype padding = (4 - body.Size() % 4) % 4;
    TEmfRecordBody head;
    head.u32(uint32_t(type));
    head.u32(uint32_t(8 + body.Size() + padding));
    FFile.append(head.Bytes());
    FFile.append(body.Bytes());
    FFile.append(padding, '\0');
    ++FRecords;
}

void TEmfRecordWriter::AppendPoints(EmfRecordType type16, EmfRecordType type32, const QPolygon& points)
{
    // One coordinate outside the 16-bit range moves the whole record to the 32-bit form, so both
    // types passed must be forms of the same shape.
    const bool small = Fits16(points);
    TEmfRecordBody body;
    body.bounds(points.boundingRect());
    body.u32(uint32_t(points.size()));
    AppendPointList(body, points, small);
    Append(small ? type16 : type32, body);
}

void TEmfRecordWriter::AppendPolyPolygon(const std::vector<QPolygon>& polygons)
{
    // The points are joined because bounds and coordinate width apply to the record as a whole;
    // the count written per polygon lets a reader split them again.
    QPolygon all;
    for (const QPolygon& polygon : polygons)
        all += polygon;
    const bool small = Fits16(all);
    TEmfRecordBody body;
    body.bounds(all.boundingRect());
    body.u32(uint32_t(polygons.size()));
    body.u32(uint32_t(all.size()));
    for (const QPolygon& polygon : polygons)
        body.u32(uint32_t(polygon.size()));
    AppendPointList(body, all, small);
    Append(small ? EmfRecordType::PolyPolygon16 : EmfRecordType::PolyPolygon, body);
}

uint32_t TEmfRecordWriter::NewHandle()
{
    const auto free = std::find(FHandlesInUse.begin(), FHandlesInUse.end(), false);
    // Taken before push_back, which invalidates the iterator. With no free entry it equals the old
    // size, the index of the entry about to be added.
    const auto handle = uint32_t(free - FHandlesInUse.begin());
    if (free == FHandlesInUse.end())
        FHandlesInUse.push_back(true);
    else
        *free = true;
    return handle;
}

void TEmfRecordWriter::FreeHandle(uint32_t handle)
{
    // Index 0 stays taken, so NewHandle never gives it out; unknown indexes are ignored.
    if (handle > 0 && handle < FHandlesInUse.size())
        FHandlesInUse[handle] = false;
}

QByteArray TEmfRecordWriter::Finish()
{
    TEmfRecordBody eof;
    eof.u32(0); // no palette entries
    eof.u32(16); // where they would start
    eof.u32(20); // this record's size, repeated as its last field
    Append(EmfRecordType::Eof, eof);
    // Patched after the end record so that size and count include it. The handle table never
    // shrinks, so its size is the highest index used plus one, index 0 included.
    Patch32(FFile, TotalSizeAt, uint32_t(FFile.size()));
    Patch32(FFile, RecordCountAt, FRecords);
    qToLittleEndian(uint16_t(FHandlesInUse.size()), FFile.data() + HandleCountAt);
    // Leaves the writer without a header to patch, so Finish may be called only once.
    return std::exchange(FFile, {});
}
