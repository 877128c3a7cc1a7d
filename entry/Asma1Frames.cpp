/*
 * Builds command frames, checks and slices reply frames, and cuts the incoming bytes into pieces.
 * The receiver is the one part with state: it keeps unfinished input between calls. It goes by the
 * shape of a frame and does not test the block check, so Asma1ReplyValid has to be asked before
 * fields are read; that call also confirms that the positions needed are there.
 */
#include "entry/Asma1Frames.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/NumberConversions.h"

#include <QString>

char Asma1BlockCheck(const QByteArray& bytes)
{
    char check = 0;
    for (const char byte : bytes)
        check = char(check ^ byte);
    return check;
}

QByteArray Asma1Command(const char* letters, const QByteArray& parameters)
{
    QByteArray frame;
    frame.append(Asma1STX).append("CV").append(letters).append(parameters).append(Asma1ETX);
    // Computed while the frame ends with ETX, so the check covers STX to ETX and not itself.
    frame.append(Asma1BlockCheck(frame));
    return frame;
}

namespace {

QByteArray TwoDigits(int value)
{
    // 2024 becomes "24" and 7 becomes "07".
    return QByteArray::number(value % 100).rightJustified(2, '0');
}

int FieldNumber(const QByteArray& reply, int first, int width)
{
    return StrToInt(QString::fromLatin1(Asma1Field(reply, first, width)));
}

} // namespace

QByteArray Asma1SetTimeCommand(int year, int month, int day, int hour, int minute, int second)
{
    return Asma1Command("ST",
        TwoDigits(year) + TwoDigits(month) + TwoDigits(day) + TwoDigits(hour) + TwoDigits(minute)
            + TwoDigits(second));
}

QByteArray Asma1ReplyLetters(const QByteArray& reply)
{
    return reply.mid(3, 2);
}

bool Asma1ReplyValid(const QByteArray& reply, int lastPosition)
{
    // The positions, then ETX and the block check.
    if (reply.size() < lastPosition + 2)
        return false;
    // The size test above also keeps back() from being called on an empty array.
    return Asma1BlockCheck(reply.left(reply.size() - 1)) == reply.back();
}

QByteArray Asma1Field(const QByteArray& reply, int first, int width)
{
    // Position 16 is index 15. A reply that is too short gives a shorter or empty field, not an
    // error.
    return reply.mid(first - 1, width);
}

bool IsAsma1EndMark(const QByteArray& reply)
{
    constexpr int width = Asma1Record::EndMarkLast - Asma1Record::EndMarkFirst + 1;
    return Asma1Field(reply, Asma1Record::EndMarkFirst, width) == QByteArray(width, '*');
}

TAsma1ClockReset ReadAsma1ClockReset(const QByteArray& reply)
{
    TAsma1ClockReset report;
    // Anything but "0" counts as a reset, an empty field included.
    report.Reset = Asma1Field(reply, 6, 1) != "0";
    report.FirstRecord = FieldNumber(reply, 7, 3);
    report.LastRecord = FieldNumber(reply, 10, 3);
    return report;
}

TDateTime ReadAsma1Clock(const QByteArray& reply)
{
    // "240229103005" at positions 6 to 17 gives 29 February 2024, 10:30:05.
    return EncodeDateTime(FieldNumber(reply, 6, 2) + 2000, FieldNumber(reply, 8, 2),
        FieldNumber(reply, 10, 2), FieldNumber(reply, 12, 2), FieldNumber(reply, 14, 2),
        FieldNumber(reply, 16, 2), 0);
}

TAsma1Receiver::TPiece TAsma1Receiver::Next(QByteArray& frame)
{
    while (!FBuffer.isEmpty()) {
        if (FBuffer.front() != Asma1STX) {
            const bool ack = FBuffer.front() == Asma1ACK && FAckArmed;
            FBuffer.remove(0, 1);
            if (ack)
                return TPiece::Ack;
            continue;
        }
        // With fewer than three bytes the start cannot be judged yet. On a wrong start only the
        // STX is dropped, so a true STX among the following bytes is still found.
        if (FBuffer.size() >= 3 && !FBuffer.startsWith(QByteArray("\x02VC"))) {
            FBuffer.remove(0, 1);
            continue;
        }
        const qsizetype etx = FBuffer.indexOf(Asma1ETX, 1);
        // The block check is taken by its place after the ETX, whatever its value. With the ETX at
        // index 20 a frame has 22 bytes, so 21 in the buffer means waiting.
        if (etx < 0 || etx + 1 >= FBuffer.size())
            return TPiece::None;
        frame = FBuffer.left(etx + 2);
        FBuffer.remove(0, etx + 2);
        return TPiece::Frame;
    }
    return TPiece::None;
}
