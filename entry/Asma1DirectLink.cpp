/*
 * Talks to the meter on one named port, or searches the ports for it, by noting in FAwaited which
 * answer comes next. Import asks RO, then GT, then VM; clearing sends UT, CM and the set-time
 * command, each after the previous one is acknowledged. Frame and Ack ignore answers that do not
 * match FAwaited. While FCommunicating is set, a repeating check ends the exchange if the port
 * closes or disappears.
 */
#include "entry/Asma1DirectLink.h"

#include "foundation/core/DateTimeConversions.h"

namespace {

const QString CorruptedText = QStringLiteral("Corrupted data returned from the Asma-1. Please try again.");

} // namespace

TAsma1DirectLink::TAsma1DirectLink(
    IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import, TAsma1PortProvider ports)
    : TAsma1Exchange(channel, clock, import, TAsma1Download::TFields::Strict, std::move(ports))
    , FCheck(clock.NewTimer())
{ }

void TAsma1DirectLink::Import(const QString& port)
{
    Guarded([this, port] {
        // Cleared before the port is opened, so a failed start does not show the clock report of
        // an earlier import.
        FClockReset = {};
        FImport.Start();
        FDownload.Start();
        if (!OpenChosenPort(port))
            return;
        Expect(TAwaited::ClockReset, Asma1Command("RO"), toViewMemory, FTiming.DirectCommand);
    });
}

void TAsma1DirectLink::AutoDetect()
{
    Guarded([this] {
        FChannel.Close();
        // The search walks this copy, so ports that come or go meanwhile do not shift FProbeIndex.
        FProbePorts = Ports();
        // ProbeNextPort increments before it reads, so -1 makes it begin at port 0.
        FProbeIndex = -1;
        SetCommunicating(true);
        ProbeNextPort();
    });
}

void TAsma1DirectLink::ClearMemory(const QString& port)
{
    Guarded([this, port] {
        if (!OpenChosenPort(port))
            return;
        FReceiver.SetAckArmed(true);
        // The meter that never acknowledges UT ends the exchange at its time-out.
        Expect(TAwaited::UpdateRecordTimeAck, Asma1Command("UT", "001000000000000"), toGeneric,
            FTiming.DirectCommand);
    });
}

bool TAsma1DirectLink::OpenChosenPort(const QString& port)
{
    FChannel.Close();
    // The ports are listed afresh here, since the chosen one may have been unplugged after the
    // user saw it.
    if (port.isEmpty() || !Ports().contains(port)) {
        if (FEvents.Message)
            FEvents.Message(port + QStringLiteral(" is no longer available, please try another port."));
        return false;
    }
    Line(QStringLiteral("Using ") + port);
    FCurrentComPort = port;
    FReceiver.Clear();
    if (!FChannel.Open(port)) {
        Report(QStringLiteral("Unexpected Error: Cannot open ") + port);
        return false;
    }
    // Set only after the port is open, because CheckPort treats a closed port as the end of the
    // exchange.
    SetCommunicating(true);
    return true;
}

void TAsma1DirectLink::ProbeNextPort()
{
    FChannel.Close();
    FReceiver.Clear();
    // Ports that cannot be opened are skipped within the same call. With three ports and the first
    // unavailable, the index goes from -1 past 0 to 1, DI is sent there, and the next call
    // continues at 2. An empty list falls straight through to the report.
    while (++FProbeIndex < FProbePorts.size()) {
        FCurrentComPort = FProbePorts.at(FProbeIndex);
        if (!FChannel.Open(FCurrentComPort))
            continue;
        Line(QStringLiteral("Analysing ") + FCurrentComPort);
        Expect(TAwaited::Probe, Asma1Command("DI"), toCheckComPort, FTiming.DirectProbe);
        return;
    }
    StopAll();
    Report(QStringLiteral("Could not detect an Asma-1 connected to this computer"));
}

void TAsma1DirectLink::Expect(TAwaited awaited, const QByteArray& frame, TfTimeoutOperation op, int msecs)
{
    // Recorded before sending, so the answer is matched against the new expectation and not the
    // previous one.
    FAwaited = awaited;
    Send(frame, op, msecs);
}

void TAsma1DirectLink::CheckPort()
{
    if (!FCommunicating)
        return;
    if (!FChannel.IsOpen() || !Ports().contains(FCurrentComPort)) {
        StopAll();
        Report(FCurrentComPort + QStringLiteral(" is no longer available, please try another port."));
        return;
    }
    // The timer is one-shot, so each passed check has to start the next.
    FCheck->Start(FTiming.DirectPortCheck, [this] { Guarded([this] { CheckPort(); }); });
}

void TAsma1DirectLink::Frame(const QByteArray& reply)
{
    const QByteArray letters = Asma1ReplyLetters(reply);
    if (FAwaited == TAwaited::Probe && letters == "DI") {
        // A PortFound handler may start another operation that changes FCurrentComPort; the copy
        // keeps the trace line on the port that answered.
        const QString found = FCurrentComPort;
        StopAll();
        if (FEvents.PortFound)
            FEvents.PortFound(found);
        Line(QStringLiteral("Found ") + found);
    } else if (FAwaited == TAwaited::ClockReset && letters == "RO") {
        ClockResetReply(reply);
    } else if (FAwaited == TAwaited::Clock && letters == "GT") {
        ClockReply(reply);
    } else if (FAwaited == TAwaited::Memory && letters == "VM") {
        DownloadReply(reply, FTiming.DirectCommand);
    }
}

void TAsma1DirectLink::ClockResetReply(const QByteArray& reply)
{
    FTimeout->Stop();
    // Checked before decoding, so a damaged reply ends the import before any memory is requested.
    if (!Asma1ReplyValid(reply, TAsma1ClockReset::LastPosition)) {
        StopAll();
        Report(CorruptedText);
        return;
    }
    FClockReset = ReadAsma1ClockReset(reply);
    if (FClockReset.Reset)
        Line(QStringLiteral(
            "Date and time on Asma-1 has been reset to default values. Attempting to compensate "
            "for affected records."));
    Expect(TAwaited::Clock, Asma1Command("GT"), toViewMemory, FTiming.DirectCommand);
}

void TAsma1DirectLink::ClockReply(const QByteArray& reply)
{
    FTimeout->Stop();
    if (!Asma1ReplyValid(reply, Asma1ClockLastPosition)) {
        StopAll();
        Report(CorruptedText);
        return;
    }
    // Both clocks are taken on the same reply, so the pair belongs to one moment.
    FAsma1DateTime = ReadAsma1Clock(reply);
    FComputerDateTime = Now();
    // Moving on before the pause means a repeated GT reply is ignored and cannot start a second
    // download.
    FAwaited = TAwaited::Memory;
    FDelay->Start(FTiming.DirectSettle, [this] {
        Guarded([this] {
            FDownload.Start();
            Expect(TAwaited::Memory, Asma1Command("VM"), toViewMemory, FTiming.DirectCommand);
        });
    });
}

void TAsma1DirectLink::Ack()
{
    switch (FAwaited) {
    case TAwaited::UpdateRecordTimeAck:
        FTimeout->Stop();
        Expect(TAwaited::ClearMemoryAck, Asma1Command("CM"), toGeneric, FTiming.DirectCommand);
        return;
    case TAwaited::ClearMemoryAck:
        FTimeout->Stop();
        // Disarmed for the pause, so a stray acknowledgement is not taken as the answer to the
        // set-time command, which is not sent yet.
        FReceiver.SetAckArmed(false);
        FAwaited = TAwaited::Nothing;
        FDelay->Start(FTiming.DirectSettle, [this] {
            Guarded([this] {
                int year, month, day, hour, minute, second, msec;
                // Read after the pause, so the time sent does not lag by its length. Milliseconds
                // are left out: 12:00:05.900 goes out as 12:00:05.
                DecodeDateTime(FClock.NowUTC(), year, month, day, hour, minute, second, msec);
                FReceiver.SetAckArmed(true);
                Line(QStringLiteral("Sending current time to Asma-1"));
                Expect(TAwaited::SetTimeAck, Asma1SetTimeCommand(year, month, day, hour, minute, second),
                    toGeneric, FTiming.DirectCommand);
            });
        });
        return;
    case TAwaited::SetTimeAck:
        StopAll();
        Line(QStringLiteral("Memory Cleared."));
        return;
    default:
        return;
    }
}

void TAsma1DirectLink::TimedOut(TfTimeoutOperation op)
{
    switch (op) {
    case toCheckComPort:
        // Each port gets a single try here. The port is not closed at this point, as CheckPort
        // would end the search on a closed one; ProbeNextPort closes it and opens the next in one
        // go.
        FAwaited = TAwaited::Nothing;
        FDelay->Start(FTiming.DirectNextPort, [this] { Guarded([this] { ProbeNextPort(); }); });
        return;
    case toGeneric:
    case toViewMemory:
        EndWithTimeout();
        return;
    case toIgnore:
        return;
    }
}

void TAsma1DirectLink::Stopped()
{
    FCheck->Stop();
    FAwaited = TAwaited::Nothing;
    // Set directly and not through SetCommunicating, so this method raises no BusyChanged itself.
    FCommunicating = false;
}

void TAsma1DirectLink::DownloadEnded(const QString& text)
{
    // Unlike the port-finding link, this one sends no XR when a download ends.
    StopAll();
    Report(text);
}

void TAsma1DirectLink::SetCommunicating(bool communicating)
{
    if (FCommunicating == communicating)
        return;
    FCommunicating = communicating;
    if (communicating)
        FCheck->Start(FTiming.DirectPortCheck, [this] { Guarded([this] { CheckPort(); }); });
    BusyChanged();
}
