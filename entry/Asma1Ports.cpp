/*
 * Lists the serial ports, lets a provider stand in for the system's list, and picks or orders port
 * names from a list it is given. The provider is one value shared by the whole process and is
 * looked up at each call of Asma1SerialPorts, so a change shows in the next listing.
 */
#include "entry/Asma1Ports.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

std::vector<TAsma1PortInfo> SystemSerialPorts()
{
    std::vector<TAsma1PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(
            {info.portName(), info.description(), info.manufacturer(), info.hasVendorIdentifier()});
    return ports;
}

namespace {

TAsma1PortProvider& Provider()
{
    // Created at first use, so a provider can be set even while other static objects are being
    // initialised.
    static TAsma1PortProvider provider;
    return provider;
}

} // namespace

std::vector<TAsma1PortInfo> Asma1SerialPorts()
{
    return Provider() ? Provider()() : SystemSerialPorts();
}

TAsma1PortProvider SetAsma1PortProvider(TAsma1PortProvider provider)
{
    return std::exchange(Provider(), std::move(provider));
}

QStringList FindAsma1Ports(const std::vector<TAsma1PortInfo>& ports)
{
    const QString model = QStringLiteral("vitalograph model 4000");
    QStringList meters;
    for (const TAsma1PortInfo& port : ports)
        if (port.Description.contains(model, Qt::CaseInsensitive)
            || port.Manufacturer.contains(model, Qt::CaseInsensitive))
            meters << port.Name;
    // One match is enough to leave out the ports that do not match.
    if (!meters.isEmpty())
        return meters;

    std::vector<TAsma1PortInfo> sorted = ports;
    // Names compare as text, so "COM10" comes before "COM3".
    std::stable_sort(sorted.begin(), sorted.end(), [](const TAsma1PortInfo& a, const TAsma1PortInfo& b) {
        if (a.Usb != b.Usb)
            return a.Usb;
        return a.Name < b.Name;
    });
    for (const TAsma1PortInfo& port : sorted)
        meters << port.Name;
    return meters;
}

QStringList Asma1PortNames(const std::vector<TAsma1PortInfo>& ports)
{
    QStringList names;
    for (const TAsma1PortInfo& port : ports)
        names << port.Name;
    names.sort();
    return names;
}
