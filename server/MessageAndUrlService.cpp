#include "server/MessageAndUrlService.h"

#include <QDebug>

namespace {

TMessageAndUrlHandler& Handler()
{
    static TMessageAndUrlHandler handler;
    return handler;
}

} // namespace

void ShowServerMessageAndUrl(const QString& caption, const QString& text, const QString& url)
{
    if (Handler())
        Handler()(caption, text, url);
    else
        qWarning().noquote() << caption << ":" << text << url;
}

TMessageAndUrlHandler SetServerMessageAndUrlHandler(TMessageAndUrlHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
