/*
 * Imports from or clears a meter whose port is not known beforehand, as a chain of states. Probe
 * lists the candidate ports, Try sends DI to one of them, and time-outs lead to another try or the
 * next port. Once DI is answered, RunStep sends VM or CM according to the step stored at the
 * start, and End says XR. Replies and acknowledgements count only in the state that waits for
 * them.
 */
#include "entry/Asma1ComPortLink.h"

namespace {

const QString NoMeterFound = QStringLiteral("No Asma-1 devices in remote mode found connected to the "
                                            "computer. Please ensure that the Asma-1 is plugged "
                                            "in and is in remote mode");

} // namespace

TAsma1ComPortLink::TAsma1ComPortLink(
    IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import, TAsma1PortProvider ports)
    : TAsma1Exchange(channel, clock, import, TAsma1Download::TFields::Lenient, std::move(ports))
{ }

void TAsma1ComPortLink::Import()
{
    Guarded([this] {
        FImport.Start();
        FDownload.Start();
        Probe(TStep::Import);
    });
}

void TAsma1ComPortLink::Clear()
{
    Guarded([this] { Probe(TStep::Clear); });
}

void TAsma1ComPortLink::Probe(TStep step)
{
    FAfterDetectPort = step;
    FPortNames = FindAsma1Ports(FPorts());
    // With no candidate port the function leaves before SetState, so the link does not become
    // busy.
    if (FPortNames.isEmpty()) {
        if (FEvents.Message)
            FEvents.Message(NoMeterFound);
        return;
    }
    FCurrentComPort = 0;
    FCurrentComPortRetries = 0;
    Line(QStringLiteral("Analysing ") + CurrentPort());
    SetState(TState::Probing);
    Try();
}

void TAsma1ComPortLink::Try()
{
    SetState(TState::Probing);
    FReceiver.Clear();
    if (!FChannel.Open(CurrentPort())) {
        // A port that cannot be opened is passed over at once.
        NextPort();
        return;
    }
    Send(Asma1Command("DI"), toCheckComPort, FTiming.Probe);
}

void TAsma1ComPortLink::NextPort()
{
    ++FCurrentComPort;
    FCurrentComPortRetries = 0;
    if (FCurrentComPort >= FPortNames.size()) {
        StopAll();
        Report(NoMeterFound);
        return;
    }
    Line(QStringLiteral("Analysing ") + CurrentPort());
    // Going through the timer also keeps a row of ports that cannot be opened from nesting Try and
    // NextPort calls.
    FDelay->Start(FTiming.NextPort, [this] { Guarded([this] { Try(); }); });
}

void TAsma1ComPortLink::RunStep()
{
    if (FAfterDetectPort == TStep::Import) {
        FDownload.Start();
        SetState(TState::Downloading);
        Send(Asma1Command("VM"), toViewMemory, FTiming.Record);
        return;
    }
    SetState(TState::Clearing);
    FReceiver.SetAckArmed(true);
    Send(Asma1Command("CM"), toGeneric, FTiming.Clear);
}

void TAsma1ComPortLink::End()
{
    SetState(TState::Closing);
    FReceiver.SetAckArmed(false);
    // The time-out of XR is the normal finish: TimedOut closes the channel and stops everything
    // under toIgnore.
    Send(Asma1Command("XR"), toIgnore, FTiming.Close);
}

void TAsma1ComPortLink::Frame(const QByteArray& reply)
{
    const QByteArray letters = Asma1ReplyLetters(reply);
    if (FState == TState::Probing && letters == "DI") {
        // Left running, the probe's time-out would close the port just found.
        FTimeout->Stop();
        SetState(TState::Found);
        if (FEvents.PortFound)
            FEvents.PortFound(CurrentPort());
        Line(QStringLiteral("Found ") + CurrentPort());
        FDelay->Start(FTiming.Found, [this] { Guarded([this] { RunStep(); }); });
    } else if (FState == TState::Downloading && letters == "VM") {
        DownloadReply(reply, FTiming.Record);
    }
}

void TAsma1ComPortLink::Ack()
{
    // A repeated acknowledgement finds the state already Closing, so XR is not sent twice.
    if (FState != TState::Clearing)
        return;
    FReceiver.SetAckArmed(false);
    FTimeout->Stop();
    Line(QStringLiteral("Memory Cleared"));
    End();
}

void TAsma1ComPortLink::DownloadEnded(const QString& text)
{
    // XR goes out first, so the link is still in Closing when the text is reported.
    End();
    Report(text);
}

void TAsma1ComPortLink::TimedOut(TfTimeoutOperation op)
{
    FChannel.Close();
    switch (op) {
    case toCheckComPort:
        // With 51 tries per port, time-outs 1 to 50 reopen the same port and the 51st moves on.
        if (++FCurrentComPortRetries >= FTiming.TriesPerPort)
            NextPort();
        else
            Try();
        return;
    case toGeneric:
    case toViewMemory:
        EndWithTimeout();
        return;
    case toIgnore:
        StopAll();
        return;
    }
}

void TAsma1ComPortLink::SetState(TState state)
{
    // Only a change between Idle and a working state is announced; Probing to Found, for example,
    // is silent.
    const bool wasBusy = Busy();
    FState = state;
    if (wasBusy != Busy())
        BusyChanged();
}
