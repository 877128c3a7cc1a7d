#pragma once

#include <QByteArray>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

// The record types of the enhanced metafile format that the writer uses.
enum class EmfRecordType : uint32_t {
    Header = 1,
    Polygon = 3,
    Polyline = 4,
    PolyPolygon = 8,
    Eof = 14,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetTextAlign = 22,
    SetTextColor = 24,
    IntersectClipRect = 30,
    SaveDC = 33,
    RestoreDC = 34,
    SelectObject = 37,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    StretchDIBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyPolygon16 = 91,
    ExtCreatePen = 95,
    AlphaBlend = 114,
};

// The body of one record, after its type and size: little-endian fields.
class TEmfRecordBody
{
public:
    void u8(uint8_t value) { FBytes.append(char(value)); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    void i32(int32_t value) { u32(uint32_t(value)); }
    void f32(float value);
    // A rectangle as left, top, right, bottom; inclusive or exclusive as the
    // field the caller writes requires.
    void rect(int left, int top, int right, int bottom);
    // The rectangle's inclusive bounds (QRect's right() and bottom()).
    void bounds(const QRect& rect) { this->rect(rect.left(), rect.top(), rect.right(), rect.bottom()); }
    // UTF-16 code units, padded with zeros to a multiple of four bytes.
    void utf16(const QString& text);
    void bytes(const QByteArray& bytes) { FBytes.append(bytes); }

    const QByteArray& Bytes() const { return FBytes; }
    qsizetype Size() const { return FBytes.size(); }

private:
    QByteArray FBytes;
};

// Builds an enhanced metafile record by record, in pixels of a device of the
// given resolution: the header first; each record padded to four bytes; the
// header's total size, record count and handle count filled in when the file
// is finished with its end-of-file record.
class TEmfRecordWriter
{
public:
    TEmfRecordWriter(QSize pixels, int dpi);

    void Append(EmfRecordType type, const TEmfRecordBody& body = {});

    // A record of points (a polyline, a polygon): its 16-bit form when every
    // coordinate fits one, its 32-bit form otherwise.
    void AppendPoints(EmfRecordType type16, EmfRecordType type32, const QPolygon& points);
    // A set of polygons filled as one shape.
    void AppendPolyPolygon(const std::vector<QPolygon>& polygons);

    // The lowest free index of the object table, and freeing one.
    uint32_t NewHandle();
    void FreeHandle(uint32_t handle);

    // Appends the end-of-file record, completes the header and hands the
    // file over; the writer is finished.
    QByteArray Finish();

private:
    QByteArray FFile;
    uint32_t FRecords = 0;
    std::vector<bool> FHandlesInUse{true}; // index 0 is the metafile itself
};
