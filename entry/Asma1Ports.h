#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A serial port as the operating system lists it.
struct TAsma1PortInfo
{
    // The name the port opens by ("ttyUSB0", or a whole device path).
    QString Name;
    QString Description;
    QString Manufacturer;
    // A USB device (it has a vendor identifier).
    bool Usb = false;
};

// Where the links take the list of serial ports from; by default the
// operating system's list (which leaves out pseudo-terminals).
using TAsma1PortProvider = std::function<std::vector<TAsma1PortInfo>()>;
std::vector<TAsma1PortInfo> SystemSerialPorts();

// The ports the links' dialogs see: the operating system's list unless a
// provider is in place (tests give their pseudo-terminal).
std::vector<TAsma1PortInfo> Asma1SerialPorts();
// Replaces the provider (an empty one restores the default); returns the previous one.
TAsma1PortProvider SetAsma1PortProvider(TAsma1PortProvider provider);
using TScopedAsma1PortProvider = TScopedHook<TAsma1PortProvider, SetAsma1PortProvider>;

// The ports the meter may be on, for the link that searches them itself: those
// whose description or manufacturer holds "vitalograph model 4000" (case
// ignored); when none does, every port, USB ports first, then by name.
QStringList FindAsma1Ports(const std::vector<TAsma1PortInfo>& ports);

// Every port by name, for the link whose user chooses the port.
QStringList Asma1PortNames(const std::vector<TAsma1PortInfo>& ports);
