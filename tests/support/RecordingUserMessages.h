#pragma once

#include "foundation/core/ProcessUserMessage.h"

#include <QStringList>

#include <ostream>
#include <vector>

struct RecordedUserMessage
{
    QString caption;
    QString messagetext;
    QString url;

    bool operator==(const RecordedUserMessage&) const = default;
};

void PrintTo(const RecordedUserMessage& message, std::ostream* os);

// A user-message processor that keeps what it is told, for tests to inspect.
// Its children are recorders too, titled as they were asked for.
class TRecordingUserMessages : public TProcessUserMessageNestable
{
public:
    explicit TRecordingUserMessages(const QString& title = QString());

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
    IProcessUserMessageNestablePtr createChildProcessor(const QString& SubProcessorCaption) override;

    const QString& Title() const { return FTitle; }
    const std::vector<RecordedUserMessage>& Messages() const { return FMessages; }
    // Just the message texts, oldest first.
    QStringList Texts() const;
    // The i-th child as a recorder.
    TRecordingUserMessages& Child(int i) const;

private:
    QString FTitle;
    std::vector<RecordedUserMessage> FMessages;
};
