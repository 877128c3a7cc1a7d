#include "record/ModelMessages.h"

#include <QtDebug>

#include <utility>

namespace {

TModelMessageHandler& CurrentHandler()
{
    static TModelMessageHandler handler;
    return handler;
}

} // namespace

TModelMessageAnswer ShowModelMessage(const QString& text, TModelMessageButtons buttons)
{
    if (const TModelMessageHandler& handler = CurrentHandler())
        return handler(text, buttons);
    qWarning().noquote() << text;
    return buttons == TModelMessageButtons::OKCancel ? TModelMessageAnswer::Cancel : TModelMessageAnswer::OK;
}

TModelMessageHandler SetModelMessageHandler(TModelMessageHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}
