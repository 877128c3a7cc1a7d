#pragma once

#include "entry/Asma1Channel.h"
#include "foundation/core/StringRoutines.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

// A channel that keeps what the link writes and lets the test play the meter's bytes.
class TFakeAsma1Channel : public IAsma1Channel
{
public:
    void SetEvents(TEvents events) override { Events = std::move(events); }
    bool Open(const QString& name) override
    {
        Opened << name;
        FOpen = !Unopenable.contains(name);
        return FOpen;
    }
    void Close() override
    {
        if (FOpen)
            ++Closes;
        FOpen = false;
    }
    bool IsOpen() const override { return FOpen; }
    void Write(const QByteArray& bytes) override { Written.push_back(bytes); }

    // The meter's answer.
    void Receive(const QByteArray& bytes) const { Events.Received(bytes); }
    // What was written, a frame's letters or "ACK"/"SI" for single bytes.
    QStringList Said() const
    {
        QStringList said;
        for (const QByteArray& bytes : Written)
            said << (bytes.size() == 1 ? (bytes[0] == 0x06 ? QStringLiteral("ACK") : QStringLiteral("SI"))
                                       : QString::fromLatin1(bytes.mid(3, 2)));
        return said;
    }

    TEvents Events;
    QStringList Opened;
    QStringList Unopenable;
    std::vector<QByteArray> Written;
    int Closes = 0;

private:
    bool FOpen = false;
};

// Timers that run only when the test moves the clock on.
class TFakeAsma1Clock : public IAsma1Clock
{
public:
    class TTimer : public IAsma1Timer
    {
    public:
        explicit TTimer(TFakeAsma1Clock& clock)
            : FClock(clock)
        { }
        void Start(int msecs, std::function<void()> fired) override
        {
            Due = FClock.Now + msecs;
            Fired = std::move(fired);
            Active = true;
        }
        void Stop() override { Active = false; }
        bool IsActive() const override { return Active; }

        int64_t Due = 0;
        bool Active = false;
        std::function<void()> Fired;

    private:
        TFakeAsma1Clock& FClock;
    };

    std::unique_ptr<IAsma1Timer> NewTimer() override
    {
        auto timer = std::make_unique<TTimer>(*this);
        Timers.push_back(timer.get());
        return timer;
    }
    TDateTime NowUTC() const override { return UTC; }

    // Moves the clock on by msecs, running each timer that falls due on the way, in order.
    void Advance(int64_t msecs)
    {
        const int64_t end = Now + msecs;
        for (;;) {
            TTimer* next = nullptr;
            for (TTimer* timer : Timers)
                if (timer->Active && timer->Due <= end && (!next || timer->Due < next->Due))
                    next = timer;
            if (!next)
                break;
            Now = next->Due;
            next->Active = false;
            const std::function<void()> fired = next->Fired;
            fired();
        }
        Now = end;
    }

    int64_t Now = 0;
    TDateTime UTC = 0;
    std::vector<TTimer*> Timers;
};
