#pragma once

// The delays of the Asma-1 links and the tries per port, in milliseconds.
// The defaults are the meter's own pace; tests shorten them.
struct TAsma1Timing
{
    // The first link counts its delays in timer ticks of 1/18.2 s.
    static constexpr int TicksToMSecs(int ticks) { return ticks * 1000 * 10 / 182; }

    // First link: the reply to DI, and to every other command.
    int DirectProbe = TicksToMSecs(10);
    int DirectCommand = TicksToMSecs(50);
    // First link: the pause before probing the next port.
    int DirectNextPort = 100;
    // First link: the waits before VM (after the clock query) and before ST.
    int DirectSettle = 5000;
    // First link: how often a running exchange checks that its port is still there.
    int DirectPortCheck = 1000;

    // Second link: the reply to DI; to VM and after each acknowledged record; to CM.
    int Probe = 100;
    int Record = 1000;
    int Clear = 1000;
    // Second link: the wait after XR before the port closes.
    int Close = 100;
    // Second link: the wait after the meter answered DI, and before trying the next port.
    int Found = 2000;
    int NextPort = 1000;
    // Second link: the tries of DI on one port (the first and 50 retries).
    int TriesPerPort = 51;
};
