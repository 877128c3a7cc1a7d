/*
 * Reduces an address to a valid http or https URL with a host; both public functions read an empty
 * QUrl as refusal.
 */
#include "foundation/ui/WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QUrl WebUrl(const QString& address)
{
    const QUrl url(address);
    if (url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return url;
    return {};
}

} // namespace

bool IsWebAddress(const QString& address)
{
    return !WebUrl(address).isEmpty();
}

bool OpenWebAddress(const QString& address)
{
    const QUrl url = WebUrl(address);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}
