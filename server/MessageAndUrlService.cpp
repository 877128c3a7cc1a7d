/*
 * Passes server messages and questions to handlers that can be exchanged at run time, and writes
 * to the log when none is set. Each handler sits in a function-local static, so it exists from its
 * first use, even during the start-up of other statics.
 */
#include "server/MessageAndUrlService.h"

#include <QDebug>

namespace {

TMessageAndUrlHandler& Handler()
{
    static TMessageAndUrlHandler handler;
    return handler;
}

TMessageAndUrlQuestionHandler& QuestionHandler()
{
    static TMessageAndUrlQuestionHandler handler;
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
    // Handing back the previous handler lets the caller restore it later, as the scoped hook
    // needs.
    return std::exchange(Handler(), std::move(handler));
}

bool AskServerMessageAndUrl(const QString& caption, const QString& text, const QString& url)
{
    if (QuestionHandler())
        return QuestionHandler()(caption, text, url);
    qWarning().noquote() << caption << ":" << text << url << "(answered Cancel)";
    return false;
}

TMessageAndUrlQuestionHandler SetServerMessageAndUrlQuestionHandler(TMessageAndUrlQuestionHandler handler)
{
    return std::exchange(QuestionHandler(), std::move(handler));
}
