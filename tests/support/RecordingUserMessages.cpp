/*
 * Keeps user messages in the order they arrive and builds a tree of recorders, so that a test can
 * read what was reported at each level.
 */
#include "tests/support/RecordingUserMessages.h"

void PrintTo(const RecordedUserMessage& message, std::ostream* os)
{
    *os << "{caption \"" << message.caption.toStdString() << "\", text \""
        << message.messagetext.toStdString() << "\", url \"" << message.url.toStdString() << "\"}";
}

TRecordingUserMessages::TRecordingUserMessages(const QString& title)
    : FTitle(title)
{ }

void TRecordingUserMessages::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    FMessages.push_back({caption, messagetext, url});
}

IProcessUserMessageNestablePtr TRecordingUserMessages::createChildProcessor(
    const QString& SubProcessorCaption)
{
    // The parent's list and the caller share this one recorder, so what the caller reports through
    // it can be read later with Child().
    auto child = std::make_shared<TRecordingUserMessages>(SubProcessorCaption);
    AddChildProcessor(child);
    return child;
}

QStringList TRecordingUserMessages::Texts() const
{
    QStringList texts;
    for (const auto& message : FMessages)
        texts.append(message.messagetext);
    return texts;
}

TRecordingUserMessages& TRecordingUserMessages::Child(int i) const
{
    // Casting to a reference throws std::bad_cast when the child is not a recorder.
    return dynamic_cast<TRecordingUserMessages&>(*getChildProcessor(i));
}
