#pragma once

#include "entry/Asma1Exchange.h"

#include <QStringList>

// The Asma-1 link on a port the user chooses: it can search the ports for the
// meter, imports after asking for the meter's clock-reset report and clock,
// and clears the memory in three steps that end with setting the meter's
// clock to the computer's UTC time. Reading date-times are turned from the
// meter's UTC clock to local time.
class TAsma1DirectLink : public TAsma1Exchange
{
public:
    TAsma1DirectLink(
        IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import, TAsma1PortProvider ports);

    // The ports there are now, by name.
    QStringList Ports() const { return Asma1PortNames(FPorts()); }

    // Reads the meter's memory on the port into the import's record.
    void Import(const QString& port);
    // Probes every port for the meter; PortFound tells which answered.
    void AutoDetect();
    // Clears the meter's memory on the port and sets its clock.
    void ClearMemory(const QString& port);

    bool Busy() const override { return FCommunicating; }

    // What the last import learnt of the meter's clock.
    const TAsma1ClockReset& ClockReset() const { return FClockReset; }
    TDateTime Asma1DateTime() const { return FAsma1DateTime; }
    TDateTime ComputerDateTime() const { return FComputerDateTime; }

private:
    enum class TAwaited {
        Nothing,
        Probe,
        ClockReset,
        Clock,
        Memory,
        UpdateRecordTimeAck,
        ClearMemoryAck,
        SetTimeAck
    };

    // Opens the chosen port; false after a message when it has gone.
    bool OpenChosenPort(const QString& port);
    void ProbeNextPort();
    void Expect(TAwaited awaited, const QByteArray& frame, TfTimeoutOperation op, int msecs);
    // A running exchange whose port has closed or gone ends.
    void CheckPort();

    void Frame(const QByteArray& reply) override;
    void Ack() override;
    void TimedOut(TfTimeoutOperation op) override;
    void Stopped() override;
    void DownloadEnded(const QString& text) override;
    void ClockResetReply(const QByteArray& reply);
    void ClockReply(const QByteArray& reply);
    void SetCommunicating(bool communicating);

    std::unique_ptr<IAsma1Timer> FCheck;
    bool FCommunicating = false;
    TAwaited FAwaited = TAwaited::Nothing;
    QString FCurrentComPort;
    QStringList FProbePorts;
    int FProbeIndex = -1;
    TAsma1ClockReset FClockReset;
    TDateTime FAsma1DateTime = 0;
    TDateTime FComputerDateTime = 0;
};
