#pragma once

#include "entry/Asma1Channel.h"
#include "entry/Asma1Download.h"
#include "entry/Asma1Frames.h"
#include "entry/Asma1Ports.h"
#include "entry/Asma1Timing.h"

#include <QString>

#include <functional>
#include <memory>

// What an Asma-1 link tells its dialog.
struct TAsma1Events
{
    // A line for the results memo.
    std::function<void(const QString& line)> Line;
    // A message box.
    std::function<void(const QString& text)> Message;
    // Frames sent ("To Asma-1: " and the frame) and blocks received, control
    // characters written as "[" + code + "]".
    std::function<void(const QString& line)> Trace;
    // The port's events, as the channel words them.
    std::function<void(const QString& word)> PortEvent;
    // The meter answered on this port.
    std::function<void(const QString& port)> PortFound;
    // An exchange started or ended.
    std::function<void()> BusyChanged;
};

// What a time-out means.
enum TfTimeoutOperation { toGeneric, toCheckComPort, toViewMemory, toIgnore };

// What both links share: the channel and its receiver, the time-out of the
// command outstanding, the download of the meter's memory into the import,
// the trace, and the boundary of every event, where an error ends the
// exchange with "Unexpected Error: " + its message.
class TAsma1Exchange
{
public:
    TAsma1Exchange(IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import,
        TAsma1Download::TFields fields, TAsma1PortProvider ports);
    virtual ~TAsma1Exchange();
    TAsma1Exchange(const TAsma1Exchange&) = delete;
    TAsma1Exchange& operator=(const TAsma1Exchange&) = delete;

    void SetEvents(TAsma1Events events) { FEvents = std::move(events); }
    TAsma1Timing& Timing() { return FTiming; }
    const TAsma1Download& Download() const { return FDownload; }

    // True while an exchange runs: the dialog's actions are disabled and it refuses to close.
    virtual bool Busy() const = 0;
    // Ends whatever runs and closes the port, without a word to the meter.
    void Abandon();

protected:
    // The frame and its time-out: operation op after msecs unless a reply comes first.
    void Send(const QByteArray& frame, TfTimeoutOperation op, int msecs);
    // A byte outside a frame (ACK or SI after a record).
    void SendByte(char byte);
    // The record reply's answer: refused (SI), the end of the memory (ACK) or a
    // record read (ACK, then the next within msecs). Answers false when the
    // download has ended.
    bool DownloadReply(const QByteArray& reply, int msecs);

    virtual void Frame(const QByteArray& reply) = 0;
    virtual void Ack() = 0;
    virtual void TimedOut(TfTimeoutOperation op) = 0;
    // The exchange has ended; the port is already closed.
    virtual void Stopped() = 0;
    // The end of a download, with its text.
    virtual void DownloadEnded(const QString& text) = 0;

    // Runs an event's handler; an error ends the exchange with "Unexpected Error: " + its message.
    void Guarded(const std::function<void()>& handler);
    // Stops the timers, closes the port and ends the exchange.
    void StopAll();
    // Ends the exchange with "Timeout when communicating with the Asma-1".
    void EndWithTimeout();
    // A line in the memo and the same text in a message box.
    void Report(const QString& text);
    void Line(const QString& text) const;
    void BusyChanged() const;

    IAsma1Channel& FChannel;
    IAsma1Clock& FClock;
    TReadingImport& FImport;
    TAsma1PortProvider FPorts;
    TAsma1Timing FTiming;
    TAsma1Events FEvents;
    TAsma1Receiver FReceiver;
    TAsma1Download FDownload;
    std::unique_ptr<IAsma1Timer> FTimeout;
    std::unique_ptr<IAsma1Timer> FDelay;

private:
    // Stops the timers, forgets what was received and closes the port.
    void ResetChannel();
    void Write(const QByteArray& bytes);
    void Received(const QByteArray& bytes);
    void PortFailed(const QString& error);

    TfTimeoutOperation FTimerOperation = toGeneric;
};
