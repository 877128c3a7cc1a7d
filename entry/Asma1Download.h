#pragma once

#include "entry/ReadingImport.h"

#include <QByteArray>

// The reading of the Asma-1 meter's memory records (VM replies) into the
// record, one reply at a time, for both links.
class TAsma1Download
{
public:
    // How a record's fields are read: the strict way raises EConvertError for
    // a field that is not a number or a date-time that does not exist; the
    // lenient way writes a line, reads the field as 0 and skips a record
    // whose date-time does not exist.
    enum class TFields { Strict, Lenient };
    TAsma1Download(TReadingImport& import, TFields fields);

    // The start of a download: no records yet.
    void Start() { FRecords = 0; }
    // The records received so far; a record skipped for its date-time does not count.
    int Records() const { return FRecords; }

    enum class TReply { Refused, EndOfMemory, Record };
    // Refused when the block check fails or the reply is too short to hold a record.
    static TReply Classify(const QByteArray& reply);

    // Reads one record: the meter's serial number and type go to the record's
    // demographic; a reading with [PEF, FEV1], their meter qualities and the
    // blow count is added at the record's local time unless the record
    // already has an item then.
    void Read(const QByteArray& reply);

    // "<n> readings loaded from the Asma-1".
    QString LoadedText() const;
    // "Invalid data returned by Asma-1. First <n> records read successfully".
    QString RefusedText() const;

private:
    // The whole number at the positions, from 0 to highest; the strict way
    // raises for any other text, the lenient way writes a line and gives 0.
    void Number(const QByteArray& reply, int first, int width, const char* name, int number, int& value,
        int highest = 999) const;

    TReadingImport& FImport;
    TFields FFields;
    int FRecords = 0;
};
