/*
 * Backs the channel, timer and clock that the links use with Qt classes. Signals of one
 * QSerialPort become the received, failed and trace callbacks, so incoming data travels from the
 * event loop straight into whatever SetEvents installed. Timers are single-shot and run on the
 * same event loop, and the clock reads the computer's UTC time. The two functions at the end are
 * the way to obtain these classes, which are local to the file.
 */
#include "entry/Asma1Channel.h"

#include "foundation/core/DateTimeConversions.h"

#include <QDateTime>
#include <QSerialPort>
#include <QTimer>

namespace {

class TSerialChannel final : public IAsma1Channel
{
public:
    TSerialChannel()
    {
        QObject::connect(&FPort, &QSerialPort::readyRead, [this] {
            const QByteArray bytes = FPort.readAll();
            // Calling an empty std::function throws, so each callback is tested before use.
            if (!bytes.isEmpty() && FEvents.Received)
                FEvents.Received(bytes);
        });
        QObject::connect(&FPort, &QSerialPort::bytesWritten, [this] {
            // bytesWritten can arrive once per chunk; the trace word waits until the last queued
            // byte has left.
            if (FPort.bytesToWrite() == 0)
                Event(QStringLiteral("txempty"));
        });
        QObject::connect(&FPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // FOpening mutes errors raised during open, because Open already reports those by
            // returning false.
            if (error == QSerialPort::NoError || FOpening)
                return;
            Event(QStringLiteral("error"));
            if (FPort.isOpen() && FEvents.Failed)
                FEvents.Failed(FPort.errorString());
        });
    }

    void SetEvents(TEvents events) override { FEvents = std::move(events); }

    bool Open(const QString& name) override
    {
        Close();
        FPort.setPortName(name);
        FPort.setBaudRate(QSerialPort::Baud19200);
        FPort.setDataBits(QSerialPort::Data8);
        FPort.setParity(QSerialPort::NoParity);
        FPort.setStopBits(QSerialPort::OneStop);
        FPort.setFlowControl(QSerialPort::NoFlowControl);
        Event(QStringLiteral("before open"));
        FOpening = true;
        const bool opened = FPort.open(QIODevice::ReadWrite);
        FOpening = false;
        if (!opened)
            return false;
        // Drops bytes buffered in either direction, so the first reply does not begin with
        // leftovers.
        FPort.clear();
        Event(QStringLiteral("after open"));
        return true;
    }

    void Close() override
    {
        if (!FPort.isOpen())
            return;
        // The last answer to the meter (ACK after the end of its memory, SI, XR)
        // goes out before the port closes.
        if (FPort.bytesToWrite() > 0)
            FPort.waitForBytesWritten(100);
        Event(QStringLiteral("before close"));
        FPort.close();
        Event(QStringLiteral("after close"));
    }

    bool IsOpen() const override { return FPort.isOpen(); }

    void Write(const QByteArray& bytes) override
    {
        // Bytes for a closed port are dropped silently; the caller gets no result to check.
        if (FPort.isOpen())
            FPort.write(bytes);
    }

private:
    void Event(const QString& word) const
    {
        if (FEvents.PortEvent)
            FEvents.PortEvent(word);
    }

    QSerialPort FPort;
    TEvents FEvents;
    bool FOpening = false;
};

class TEventLoopTimer final : public IAsma1Timer
{
public:
    TEventLoopTimer()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            // The run may start this timer again, which replaces FFired.
            const std::function<void()> fired = FFired;
            if (fired)
                fired();
        });
    }

    void Start(int msecs, std::function<void()> fired) override
    {
        // Restarting a running QTimer cancels its earlier deadline, so the replaced callback does
        // not run.
        FFired = std::move(fired);
        FTimer.start(msecs);
    }
    void Stop() override { FTimer.stop(); }
    bool IsActive() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
    std::function<void()> FFired;
};

class TSystemClock final : public IAsma1Clock
{
public:
    std::unique_ptr<IAsma1Timer> NewTimer() override { return std::make_unique<TEventLoopTimer>(); }
    TDateTime NowUTC() const override { return QDateTimeToDateTime(QDateTime::currentDateTimeUtc()); }
};

} // namespace

std::unique_ptr<IAsma1Channel> NewAsma1SerialChannel()
{
    return std::make_unique<TSerialChannel>();
}

std::unique_ptr<IAsma1Clock> NewAsma1SystemClock()
{
    return std::make_unique<TSystemClock>();
}
