#pragma once

#include "foundation/core/DateTime.h"

#include <QByteArray>

// The frames of the Vitalograph Asma-1 meter's serial protocol.
//
// A command is STX "CV", two letters, optional ASCII parameters, ETX and a
// block check; the meter answers STX "VC", the same two letters, an ASCII
// payload, ETX and a block check, or the single byte ACK. The block check is
// the exclusive OR of every byte from the STX to the ETX. Positions in a
// reply count from 1 at its STX.

constexpr char Asma1STX = 0x02;
constexpr char Asma1ETX = 0x03;
constexpr char Asma1ACK = 0x06;
constexpr char Asma1SI = 0x0F;

// The exclusive OR of the bytes.
char Asma1BlockCheck(const QByteArray& bytes);

// STX "CV" + letters + parameters + ETX + block check.
QByteArray Asma1Command(const char* letters, const QByteArray& parameters = {});

// The clock command for a UTC clock reading: "ST" + yymmddhhnnss.
QByteArray Asma1SetTimeCommand(int year, int month, int day, int hour, int minute, int second);

// The two command letters of a reply frame ("VM" for STX "VCVM"...).
QByteArray Asma1ReplyLetters(const QByteArray& reply);

// True when the reply's last byte is the exclusive OR of all its others and
// the reply holds every position up to lastPosition before its ETX.
bool Asma1ReplyValid(const QByteArray& reply, int lastPosition);

// The characters of the reply at positions first .. first + width - 1.
QByteArray Asma1Field(const QByteArray& reply, int first, int width);

// Positions of a memory record (VM reply).
namespace Asma1Record {
constexpr int LastPosition = 64;
// The end of the meter's memory: positions 16-57 all "*".
constexpr int EndMarkFirst = 16;
constexpr int EndMarkLast = 57;
} // namespace Asma1Record

// True for the end-of-memory reply.
bool IsAsma1EndMark(const QByteArray& reply);

// The clock-reset report (RO reply): position 6 "0" when the clock was not
// reset, 7-9 and 10-12 the first and last record affected.
struct TAsma1ClockReset
{
    static constexpr int LastPosition = 12;
    bool Reset = false;
    int FirstRecord = -1;
    int LastRecord = -1;
};
// Raises EConvertError when a record number is not a number.
TAsma1ClockReset ReadAsma1ClockReset(const QByteArray& reply);

// The meter's clock (GT reply): positions 6-17 yymmddhhnnss, the year from
// 2000. Raises EConvertError for a field that is not a number or a date-time
// that does not exist.
constexpr int Asma1ClockLastPosition = 17;
TDateTime ReadAsma1Clock(const QByteArray& reply);

// Splits the bytes the meter sends into reply frames and acknowledgements.
// A reply begins STX "VC" and ends at the first ETX and the one byte after
// it; an ACK outside a frame counts only while armed; other bytes between
// frames are dropped.
class TAsma1Receiver
{
public:
    void Append(const QByteArray& bytes) { FBuffer.append(bytes); }
    void Clear() { FBuffer.clear(); }
    void SetAckArmed(bool armed) { FAckArmed = armed; }
    bool AckArmed() const { return FAckArmed; }

    enum class TPiece { None, Frame, Ack };
    // The next complete piece; frame holds a reply frame's bytes.
    TPiece Next(QByteArray& frame);

private:
    QByteArray FBuffer;
    bool FAckArmed = false;
};
