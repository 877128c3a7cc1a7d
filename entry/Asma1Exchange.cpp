/*
 * Runs the part of a meter conversation that both links share. Bytes from the channel pass through
 * the receiver, which cuts them into frames and acknowledgements for the derived class's Frame and
 * Ack. Data, port errors and time-outs enter through Guarded, so an exception it catches ends the
 * exchange and is reported. An exchange ends in a fixed order: timers and port first, then the
 * derived class's Stopped, then the news that the busy state changed.
 */
#include "entry/Asma1Exchange.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/StringRoutines.h"

TAsma1Exchange::TAsma1Exchange(IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import,
    TAsma1Download::TFields fields, TAsma1PortProvider ports)
    : FChannel(channel)
    , FClock(clock)
    , FImport(import)
    , FPorts(std::move(ports))
    , FDownload(import, fields)
    , FTimeout(clock.NewTimer())
    , FDelay(clock.NewTimer())
{
    FChannel.SetEvents({
        [this](const QByteArray& bytes) { Guarded([this, bytes] { Received(bytes); }); },
        [this](const QString& error) { Guarded([this, error] { PortFailed(error); }); },
        [this](const QString& word) {
            if (FEvents.PortEvent)
                FEvents.PortEvent(word);
        },
    });
}

TAsma1Exchange::~TAsma1Exchange()
{
    // The channel is held by reference and its handlers capture this object, so they are taken
    // away before the object goes.
    FChannel.SetEvents({});
}

void TAsma1Exchange::Abandon()
{
    // An idle exchange still has its timers and port reset, but Stopped and BusyChanged are not
    // called, as nothing has ended.
    if (Busy())
        StopAll();
    else
        ResetChannel();
}

void TAsma1Exchange::ResetChannel()
{
    FTimeout->Stop();
    FDelay->Stop();
    FReceiver.Clear();
    // Disarmed so that a late ACK byte is not taken as the answer to a command of the next
    // exchange.
    FReceiver.SetAckArmed(false);
    FChannel.Close();
}

void TAsma1Exchange::Send(const QByteArray& frame, TfTimeoutOperation op, int msecs)
{
    // The handler reads this member when the timer fires, not a copy made here, so it must always
    // describe the wait now running. The wait starts before the bytes go out, so a reply that
    // arrives during the write can already stop it.
    FTimerOperation = op;
    FTimeout->Start(msecs, [this] { Guarded([this] { TimedOut(FTimerOperation); }); });
    Write(frame);
}

void TAsma1Exchange::SendByte(char byte)
{
    Write(QByteArray(1, byte));
}

void TAsma1Exchange::Write(const QByteArray& bytes)
{
    if (FEvents.Trace)
        FEvents.Trace(QStringLiteral("To Asma-1: ") + QString::fromLatin1(ShowControlCharacters(bytes)));
    FChannel.Write(bytes);
}

bool TAsma1Exchange::DownloadReply(const QByteArray& reply, int msecs)
{
    FTimeout->Stop();
    switch (TAsma1Download::Classify(reply)) {
    case TAsma1Download::TReply::Refused:
        SendByte(Asma1SI);
        DownloadEnded(FDownload.RefusedText());
        return false;
    case TAsma1Download::TReply::EndOfMemory:
        SendByte(Asma1ACK);
        DownloadEnded(FDownload.LoadedText());
        return false;
    case TAsma1Download::TReply::Record:
        break;
    }
    try {
        // The record is read before the ACK goes out, because the ACK brings the next record.
        FDownload.Read(reply);
    } catch (...) {
        // The meter has its answer whatever became of the record.
        SendByte(Asma1ACK);
        // No new wait is started on this path; when the call came through Received, the error goes
        // on to Guarded, which closes the port.
        throw;
    }
    SendByte(Asma1ACK);
    FTimerOperation = toViewMemory;
    FTimeout->Start(msecs, [this] { Guarded([this] { TimedOut(FTimerOperation); }); });
    return true;
}

void TAsma1Exchange::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& error) {
        // The exchange is closed before the report, since events may run while a message box is
        // open and they should find the port closed.
        StopAll();
        Report(QStringLiteral("Unexpected Error: ") + error.Message());
    } catch (const std::exception& error) {
        StopAll();
        Report(QStringLiteral("Unexpected Error: ") + QString::fromUtf8(error.what()));
    }
}

void TAsma1Exchange::StopAll()
{
    ResetChannel();
    Stopped();
    BusyChanged();
}

void TAsma1Exchange::EndWithTimeout()
{
    StopAll();
    Report(QStringLiteral("Timeout when communicating with the Asma-1"));
}

void TAsma1Exchange::Report(const QString& text)
{
    Line(text);
    if (FEvents.Message)
        FEvents.Message(text);
}

void TAsma1Exchange::Line(const QString& text) const
{
    if (FEvents.Line)
        FEvents.Line(text);
}

void TAsma1Exchange::BusyChanged() const
{
    if (FEvents.BusyChanged)
        FEvents.BusyChanged();
}

void TAsma1Exchange::Received(const QByteArray& bytes)
{
    if (FEvents.Trace)
        FEvents.Trace(QString::fromLatin1(ShowControlCharacters(bytes)));
    FReceiver.Append(bytes);
    QByteArray frame;
    // One block may hold several pieces or part of one. The loop hands on the complete ones and
    // leaves the rest buffered for the next block. A handler that calls StopAll empties the
    // buffer, so the loop then ends at None.
    for (;;) {
        switch (FReceiver.Next(frame)) {
        case TAsma1Receiver::TPiece::None:
            return;
        case TAsma1Receiver::TPiece::Frame:
            Frame(frame);
            break;
        case TAsma1Receiver::TPiece::Ack:
            Ack();
            break;
        }
    }
}

void TAsma1Exchange::PortFailed(const QString& error)
{
    // With no exchange running, a port error is dropped without a message.
    if (!Busy())
        return;
    StopAll();
    Report(QStringLiteral(
               "Unexpected Error when communicating with the Asma-1. If this continues please restart Tarvo. "
               "Error returned: ")
        + error);
}
