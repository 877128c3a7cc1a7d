#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A reader of our own for the enhanced metafiles the tests write: it walks
// the records by their sizes and checks the file as a strict player would.

struct TEmfRecord
{
    uint32_t type = 0;
    QByteArray bytes; // the whole record, type and size included

    uint32_t u32(qsizetype at) const;
    int32_t i32(qsizetype at) const { return int32_t(u32(at)); }
    uint16_t u16(qsizetype at) const;
    float f32(qsizetype at) const;
    // A rectangle of four 32-bit fields (left, top, right, bottom) as QRect
    // corners.
    QRect corners(qsizetype at) const;
};

struct TEmfFile
{
    std::vector<TEmfRecord> records;
    // Every breach found: sizes, header figures, records beyond the file,
    // objects used before creation, deleted while selected (also in a saved
    // state) or left at the end, unbalanced saves and restores.
    QStringList faults;

    std::vector<const TEmfRecord*> All(uint32_t type) const;
    const TEmfRecord& Header() const { return records.front(); }
};

TEmfFile ReadEmf(const QByteArray& file);

// The text of an EMR_EXTTEXTOUTW record.
QString EmfText(const TEmfRecord& record);
// The face name of an EMR_EXTCREATEFONTINDIRECTW record.
QString EmfFaceName(const TEmfRecord& record);
