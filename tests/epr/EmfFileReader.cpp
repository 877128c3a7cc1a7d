/*
 * Splits a metafile into records and gathers every fault it notices as text instead of stopping at
 * the first. ReadEmf walks the bytes by each record's own size, checks the header's figures
 * against what it found, then passes over the records again in file order. That second pass checks
 * offsets inside each record and plays its object handling on a table sized from the header. The
 * small accessors read fields at byte offsets counted from the start of the record.
 */
#include "tests/epr/EmfFileReader.h"

#include <QtEndian>

#include <cstring>
#include <map>
#include <set>

namespace {

enum : uint32_t {
    Header = 1,
    Polyline16 = 87,
    Polygon16 = 86,
    Eof = 14,
    SaveDC = 33,
    RestoreDC = 34,
    SelectObject = 37,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    StretchDIBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
    ExtCreatePen = 95,
    AlphaBlend = 114,
};

// A selection holds one object of each kind. Other means that a record creates nothing tracked
// here, or that an object is unknown.
enum class Kind { Pen, Brush, Font, Other };

Kind CreatedKind(uint32_t type)
{
    switch (type) {
    case ExtCreatePen:
        return Kind::Pen;
    case CreateBrushIndirect:
        return Kind::Brush;
    case ExtCreateFontIndirectW:
        return Kind::Font;
    default:
        return Kind::Other;
    }
}

// Takes the handle without its top bit: 0x80000007 arrives as 7 and is a pen. Index 9 and those
// above 17 give Other, which Play reports as unknown.
Kind StockKind(uint32_t index)
{
    if (index <= 5)
        return Kind::Brush;
    if (index <= 8)
        return Kind::Pen;
    if (index >= 10 && index <= 17)
        return Kind::Font;
    return Kind::Other;
}

// A part of a record (offset and length) that must lie inside it.
bool Inside(const TEmfRecord& record, uint64_t offset, uint64_t length)
{
    // The sum is made in 64 bits, so large 32-bit offsets and lengths from a damaged record cannot
    // wrap round and seem to fit.
    return offset + length <= uint64_t(record.bytes.size());
}

// The size tests come first because u32 gives 0 beyond the record: a cut-off count or offset would
// otherwise pass as an empty part.
void CheckContents(const TEmfRecord& record, int index, QStringList& faults)
{
    const auto fault = [&](const QString& what) {
        faults << QStringLiteral("record %1 (type %2): %3").arg(index).arg(record.type).arg(what);
    };
    const qsizetype size = record.bytes.size();
    switch (record.type) {
    case Polyline16:
    case Polygon16:
        // Points start at byte 28 and take 4 bytes each, two 16-bit coordinates: 3 points need a
        // record of at least 40 bytes.
        if (size < 28 || !Inside(record, 28, uint64_t(record.u32(24)) * 4))
            fault(QStringLiteral("points beyond the record"));
        break;
    case ExtTextOutW:
        // One character count serves both arrays, with 2 bytes a character for the text and 4 for
        // the advances: 10 characters need 20 and 40 bytes.
        if (size < 76 || !Inside(record, record.u32(48), uint64_t(record.u32(44)) * 2)
            || !Inside(record, record.u32(72), uint64_t(record.u32(44)) * 4))
            fault(QStringLiteral("text or advances beyond the record"));
        break;
    case StretchDIBits:
        if (size < 80 || !Inside(record, record.u32(48), record.u32(52))
            || !Inside(record, record.u32(56), record.u32(60)))
            fault(QStringLiteral("bitmap beyond the record"));
        break;
    case AlphaBlend:
        if (size < 108 || !Inside(record, record.u32(84), record.u32(88))
            || !Inside(record, record.u32(92), record.u32(96)))
            fault(QStringLiteral("bitmap beyond the record"));
        break;
    default:
        break;
    }
}

// The object table as a player keeps it: what exists, what is selected now
// and in each saved state.
class TObjectTable
{
public:
    explicit TObjectTable(uint32_t handles)
        : FHandles(handles)
    { }

    // Has to see the records in file order, since each is judged by the state the earlier ones
    // left. The index only serves the messages.
    void Play(const TEmfRecord& record, int index, QStringList& faults)
    {
        const auto fault = [&](const QString& what) {
            faults << QStringLiteral("record %1 (type %2): %3").arg(index).arg(record.type).arg(what);
        };
        const Kind created = CreatedKind(record.type);
        if (created != Kind::Other) {
            const uint32_t handle = record.u32(8);
            // Handle 0 is reserved, so a table of 3 has room for handles 1 and 2.
            if (handle == 0 || handle >= FHandles)
                fault(QStringLiteral("handle %1 outside the table of %2").arg(handle).arg(FHandles));
            else if (FObjects.count(handle) != 0)
                fault(QStringLiteral("handle %1 created twice").arg(handle));
            // Stored even after a fault, so that later uses of the handle do not raise further
            // faults of their own.
            FObjects[handle] = created;
            return;
        }
        switch (record.type) {
        case SelectObject: {
            const uint32_t object = record.u32(8);
            // The top bit marks a stock object, which needs no creation and is not looked up in
            // the table.
            const bool stock = (object & 0x80000000) != 0;
            const Kind kind = stock ? StockKind(object & 0x7FFFFFFF)
                                    : (FObjects.count(object) != 0 ? FObjects[object] : Kind::Other);
            if (kind == Kind::Other)
                fault(QStringLiteral("selects the unknown object %1").arg(object, 0, 16));
            else
                FSelected[kind] = object;
            break;
        }
        case DeleteObject: {
            const uint32_t handle = record.u32(8);
            if (FObjects.count(handle) == 0)
                fault(QStringLiteral("deletes the unknown object %1").arg(handle));
            if (Selected(handle))
                fault(QStringLiteral("deletes the selected object %1").arg(handle));
            FObjects.erase(handle);
            break;
        }
        case SaveDC:
            // Copies the selection only; created objects are not part of a saved state and outlive
            // a restore.
            FSaved.push_back(FSelected);
            break;
        case RestoreDC:
            // Only -1, the most recently saved state, is accepted; after a fault the selection
            // stays as it was.
            if (record.i32(8) != -1 || FSaved.empty()) {
                fault(QStringLiteral("restores a state never saved"));
            } else {
                FSelected = FSaved.back();
                FSaved.pop_back();
            }
            break;
        case Eof:
            if (!FObjects.empty())
                fault(QStringLiteral("%1 objects left undeleted").arg(FObjects.size()));
            break;
        default:
            break;
        }
    }

private:
    // Saved states count too, because a restore brings their objects back: with pen 1 selected, a
    // save, then pen 2 selected, deleting pen 1 is still a fault.
    bool Selected(uint32_t handle) const
    {
        const auto in = [handle](const std::map<Kind, uint32_t>& selection) {
            for (const auto& [kind, object] : selection)
                if (object == handle)
                    return true;
            return false;
        };
        if (in(FSelected))
            return true;
        for (const auto& saved : FSaved)
            if (in(saved))
                return true;
        return false;
    }

    uint32_t FHandles;
    std::map<uint32_t, Kind> FObjects;
    // Stock objects are kept with their top bit set, so they never match a handle from the table.
    std::map<Kind, uint32_t> FSelected;
    std::vector<std::map<Kind, uint32_t>> FSaved;
};

} // namespace

// Gives 0 when the field does not fit in the record, which looks the same as a stored 0; callers
// who need the difference check the size first.
uint32_t TEmfRecord::u32(qsizetype at) const
{
    if (at + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

uint16_t TEmfRecord::u16(qsizetype at) const
{
    if (at + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

float TEmfRecord::f32(qsizetype at) const
{
    const uint32_t bits = u32(at);
    float value = 0;
    // Copying the bits avoids reading an integer through a float pointer, which is undefined
    // behaviour.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QRect TEmfRecord::corners(qsizetype at) const
{
    return QRect(QPoint(i32(at), i32(at + 4)), QPoint(i32(at + 8), i32(at + 12)));
}

// The pointers lead into records, so they hold only while this TEmfFile lives and its records are
// not changed.
std::vector<const TEmfRecord*> TEmfFile::All(uint32_t type) const
{
    std::vector<const TEmfRecord*> found;
    for (const TEmfRecord& record : records)
        if (record.type == type)
            found.push_back(&record);
    return found;
}

TEmfFile ReadEmf(const QByteArray& file)
{
    TEmfFile result;
    QStringList& faults = result.faults;
    qsizetype at = 0;
    while (at < file.size()) {
        if (at + 8 > file.size()) {
            faults << QStringLiteral("a record head cut at %1").arg(at);
            break;
        }
        const uint32_t type = qFromLittleEndian<uint32_t>(file.constData() + at);
        const uint32_t size = qFromLittleEndian<uint32_t>(file.constData() + at + 4);
        // A bad size ends the walk, as the next record's place depends on it; a size of 0 would
        // never advance.
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > file.size()) {
            faults << QStringLiteral("record %1 at %2 has the size %3")
                          .arg(result.records.size())
                          .arg(at)
                          .arg(size);
            break;
        }
        result.records.push_back({type, file.mid(at, size)});
        at += size;
    }
    // Header() takes the front of the list, so an empty one must return before it is called.
    if (result.records.empty() || result.records.front().type != Header) {
        faults << QStringLiteral("no header first");
        return result;
    }
    const TEmfRecord& header = result.Header();
    if (header.bytes.size() < 88 || header.u32(40) != 0x464D4520)
        faults << QStringLiteral("no \" EMF\" signature");
    if (header.u32(48) != uint32_t(file.size()))
        faults << QStringLiteral("header size %1, file %2").arg(header.u32(48)).arg(file.size());
    if (header.u32(52) != result.records.size())
        faults
            << QStringLiteral("header count %1, records %2").arg(header.u32(52)).arg(result.records.size());
    const TEmfRecord& last = result.records.back();
    // The end record is 20 bytes long and repeats that size in its last four.
    if (last.type != Eof || last.bytes.size() != 20 || last.u32(16) != 20)
        faults << QStringLiteral("the last record is not the end of the file");
    // The header's handle count is a 16-bit field and includes the reserved handle 0.
    TObjectTable objects(header.u16(56));
    for (size_t i = 0; i < result.records.size(); ++i) {
        const TEmfRecord& record = result.records[i];
        if (i > 0 && record.type == Header)
            faults << QStringLiteral("a second header at record %1").arg(i);
        if (record.type == Eof && i + 1 != result.records.size())
            faults << QStringLiteral("records after the end of the file");
        CheckContents(record, int(i), faults);
        objects.Play(record, int(i), faults);
    }
    return result;
}

QString EmfText(const TEmfRecord& record)
{
    const uint32_t count = record.u32(44);
    const uint32_t offset = record.u32(48);
    QString text;
    for (uint32_t i = 0; i < count; ++i)
        text.append(QChar(record.u16(offset + 2 * i)));
    return text;
}

QString EmfFaceName(const TEmfRecord& record)
{
    // Skips 12 bytes of type, size and handle, then the 28 bytes of font fields ahead of the name,
    // giving 40.
    constexpr qsizetype FaceAt = 12 + 28;
    QString face;
    // A name that fills all 32 units has no terminator, so the count has to end the loop.
    for (qsizetype i = 0; i < 32; ++i) {
        const uint16_t unit = record.u16(FaceAt + 2 * i);
        if (unit == 0)
            break;
        face.append(QChar(unit));
    }
    return face;
}
