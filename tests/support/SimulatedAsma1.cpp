/*
 * Plays the meter's side of the serial conversation over a pseudo-terminal, with free functions
 * that build the frames it sends. Bytes from the program wake the notifier in the event loop.
 * Read() collects them in FBuffer and cuts them into control bytes and whole frames, and Command()
 * picks the answer. FSent is the state of a memory download: VM sets it to 0, and each ACK after
 * that sends the next record. The object therefore needs a running event loop, and Records must be
 * filled before VM arrives.
 */
#include "tests/support/SimulatedAsma1.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ACK = 0x06;
constexpr char SI = 0x0F;

} // namespace

QByteArray MeterReply(const QByteArray& lettersAndPayload)
{
    // The check byte covers STX and ETX too, so the exclusive OR of a whole finished reply is 0.
    QByteArray reply = QByteArray(1, STX) + "VC" + lettersAndPayload + QByteArray(1, ETX);
    char check = 0;
    for (const char byte : reply)
        check ^= byte;
    return reply + QByteArray(1, check);
}

QByteArray MeterRecord(const QByteArray& serial, const QByteArray& fev1, const QByteArray& pef,
    const QByteArray& stamp, char pefFlag, char fev1Flag, const QByteArray& blows)
{
    // Positions 6-15 serial, 16-18 FEV1, 19-21 PEF, 22-42 unused, 43-54 the
    // clock, 55-56 the flags, 57-62 unused, 63-64 the blows.
    return MeterReply("VM" + serial + fev1 + pef + QByteArray(21, '0') + stamp + QByteArray(1, pefFlag)
        + QByteArray(1, fev1Flag) + QByteArray(6, '0') + blows);
}

QByteArray MeterEndMark()
{
    // 10 + 42 + 7 characters after "VM" make 59, the length of a record's fields when these have
    // their full widths, so the end mark is as long as a record.
    return MeterReply("VM" + QByteArray(10, '0') + QByteArray(42, '*') + QByteArray(7, '0'));
}

QByteArray WithBadBlockCheck(QByteArray reply)
{
    // Flipping bits with a non-zero mask changes the byte whatever its value was. The reply must
    // not be empty.
    reply.back() = char(reply.back() ^ 0x55);
    return reply;
}

TSimulatedAsma1::TSimulatedAsma1()
{
    char name[256] = {};
    if (openpty(&FMaster, &FSlave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    FPortName = QString::fromLocal8Bit(name);
    termios raw{};
    tcgetattr(FSlave, &raw);
    // Raw mode stops the terminal layer from echoing, translating or acting on control bytes;
    // 0x03, used here as ETX, would otherwise be taken as an interrupt key.
    cfmakeraw(&raw);
    tcsetattr(FSlave, TCSANOW, &raw);
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FNotifier = std::make_unique<QSocketNotifier>(FMaster, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Read(); });
}

TSimulatedAsma1::~TSimulatedAsma1()
{
    // The notifier watches FMaster, so it goes before the descriptor is closed.
    FNotifier.reset();
    close(FSlave);
    close(FMaster);
}

void TSimulatedAsma1::Read()
{
    char bytes[512];
    const ssize_t count = read(FMaster, bytes, sizeof bytes);
    if (count <= 0)
        return;
    FBuffer.append(bytes, count);
    while (!FBuffer.isEmpty()) {
        if (FBuffer.front() == ACK || FBuffer.front() == SI) {
            const bool ack = FBuffer.front() == ACK;
            FBuffer.remove(0, 1);
            Received << (ack ? QStringLiteral("ACK") : QStringLiteral("SI"));
            // FSent is -1 until the first VM, so an earlier ACK is recorded but sends nothing.
            if (ack && FSent >= 0)
                SendNextRecord();
            continue;
        }
        // Bytes outside a frame are dropped one at a time until the next start byte.
        if (FBuffer.front() != STX) {
            FBuffer.remove(0, 1);
            continue;
        }
        const qsizetype etx = FBuffer.indexOf(ETX);
        // The check byte follows ETX, so a frame without it stays in the buffer until more bytes
        // arrive.
        if (etx < 0 || etx + 1 >= FBuffer.size())
            return;
        const QByteArray frame = FBuffer.left(etx + 2);
        FBuffer.remove(0, etx + 2);
        Command(frame);
    }
}

void TSimulatedAsma1::Command(const QByteArray& frame)
{
    const QByteArray letters = frame.mid(3, 2);
    Received << QString::fromLatin1(letters);
    if (letters == "DI") {
        if (AnswersProbe)
            Send(MeterReply("DI"));
    } else if (letters == "VM") {
        FSent = 0;
        SendNextRecord();
    } else if (letters == "RO") {
        Send(ClockReset);
    } else if (letters == "GT") {
        Send(Clock);
    } else if (letters == "UT" || letters == "CM" || letters == "ST") {
        // The parameters lie between the 5 leading bytes and the closing ETX and check byte: a
        // 19-byte frame gives 12 characters from position 5.
        if (letters == "ST")
            SetTime = frame.mid(5, frame.size() - 7);
        if (Acknowledges)
            Send(QByteArray(1, ACK));
    }
}

void TSimulatedAsma1::SendNextRecord()
{
    if (SilentAfter >= 0 && FSent >= SilentAfter)
        return;
    if (FSent < Records.size()) {
        Send(Records.at(FSent++));
        return;
    }
    // Stepping past Records.size() makes the end mark go out once: with two records, VM and the
    // first ACK send records, the second ACK sends the mark and a third sends nothing.
    if (FSent == Records.size()) {
        ++FSent;
        Send(MeterEndMark());
    }
}

void TSimulatedAsma1::Send(const QByteArray& bytes)
{
    if (write(FMaster, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("the meter could not write");
}
