#pragma once

#include "foundation/core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The byte channel the Asma-1 links talk over: a serial port in the program,
// a fake in the tests. Its events arrive later from the event loop, never from
// inside a call.
class IAsma1Channel
{
public:
    struct TEvents
    {
        // A block of bytes received.
        std::function<void(const QByteArray& bytes)> Received;
        // The port failed while open (the meter unplugged...), with the port's error text.
        std::function<void(const QString& error)> Failed;
        // A word for the trace: "before open", "after open", "before close",
        // "after close", "error", "txempty".
        std::function<void(const QString& word)> PortEvent;
    };

    virtual ~IAsma1Channel() = default;
    virtual void SetEvents(TEvents events) = 0;
    // False when the port cannot be opened.
    virtual bool Open(const QString& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Write(const QByteArray& bytes) = 0;
};

// A one-shot timer: Start replaces a pending run.
class IAsma1Timer
{
public:
    virtual ~IAsma1Timer() = default;
    virtual void Start(int msecs, std::function<void()> fired) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The clocks of the links: their timers and the computer's UTC time.
class IAsma1Clock
{
public:
    virtual ~IAsma1Clock() = default;
    virtual std::unique_ptr<IAsma1Timer> NewTimer() = 0;
    virtual TDateTime NowUTC() const = 0;
};

// The channel over a serial port at 19200 baud, 8 data bits, no parity,
// 1 stop bit and no flow control.
std::unique_ptr<IAsma1Channel> NewAsma1SerialChannel();
// Timers of the event loop and the system clock.
std::unique_ptr<IAsma1Clock> NewAsma1SystemClock();
