/*
 * Decides whether the app counts as connected from four signals, strongest first: the offline
 * setting, a gateway on this machine, the system's reachability and, last, the network interfaces.
 * isConnected() gathers them, and decide() holds the ranking without touching the system.
 */
#include "extensions/network/NetworkStatus.h"

#include "platform/runtime/Settings.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QUrl>

namespace kx {

// A definite system answer outranks the interfaces: Disconnected with an interface up gives false.
// Only Unknown lets interfaceUp decide.
bool NetworkStatus::decide(bool offline, bool gatewayOnLoopback, System reachability, bool interfaceUp)
{
    if (offline)
        return false;
    if (gatewayOnLoopback)
        return true;
    if (reachability != System::Unknown)
        return reachability == System::Connected;
    return interfaceUp;
}

// The two early returns mirror the first steps of decide() and spare the system queries, so the
// order must stay the same in both.
bool NetworkStatus::isConnected()
{
    if (kp::Settings::flag(kp::Settings::OFFLINE))
        return false;
    if (isLoopbackAddress(kp::Settings::value(kp::Settings::GATEWAY)))
        return true;
    const System system = systemReachability();
    // Interfaces are listed only when the system's answer is Unknown; otherwise false is passed,
    // which decide() does not look at.
    return decide(false, false, system, system == System::Unknown && hasActiveInterface());
}

bool NetworkStatus::isLoopbackAddress(const std::string& url)
{
    const QUrl u(QString::fromStdString(url));
    const QString host = u.host();
    if (host.isEmpty())
        return false;
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

NetworkStatus::System NetworkStatus::systemReachability()
{
    // Loaded once for the process; the state it reports is live.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    auto* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return System::Unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return System::Disconnected;
    // A network with no internet behind it counts as connected too.
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        return System::Connected;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return System::Unknown;
}

// Link-local addresses do not count, so an interface that is up but only assigned itself an
// address is passed over.
bool NetworkStatus::hasActiveInterface()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries())
            if (!entry.ip().isLoopback() && !entry.ip().isLinkLocal())
                return true;
    }
    return false;
}

} // namespace kx
