#pragma once

#include "entry/Asma1Exchange.h"

#include <QStringList>

// The Asma-1 link that finds the meter's port itself: it probes each port the
// meter may be on with DI (51 tries a port), then downloads the memory or
// clears it, and says XR before it closes the port. Reading date-times are
// turned from the meter's UTC clock to local time.
class TAsma1ComPortLink : public TAsma1Exchange
{
public:
    TAsma1ComPortLink(
        IAsma1Channel& channel, IAsma1Clock& clock, TReadingImport& import, TAsma1PortProvider ports);

    // Finds the meter, then reads its memory into the import's record.
    void Import();
    // Finds the meter, then clears its memory.
    void Clear();

    bool Busy() const override { return FState != TState::Idle; }
    // The ports of the last search.
    const QStringList& Ports() const { return FPortNames; }

private:
    enum class TState { Idle, Probing, Found, Downloading, Clearing, Closing };
    enum class TStep { Import, Clear };

    void Probe(TStep step);
    void Try();
    void NextPort();
    void RunStep();
    // Says XR and closes the port a moment later.
    void End();

    void Frame(const QByteArray& reply) override;
    void Ack() override;
    void TimedOut(TfTimeoutOperation op) override;
    void Stopped() override { FState = TState::Idle; }
    void DownloadEnded(const QString& text) override;
    void SetState(TState state);
    QString CurrentPort() const { return FPortNames.at(FCurrentComPort); }

    TState FState = TState::Idle;
    TStep FAfterDetectPort = TStep::Import;
    QStringList FPortNames;
    int FCurrentComPort = 0;
    int FCurrentComPortRetries = 0;
};
