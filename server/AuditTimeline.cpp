/*
 * Converts between timeline values and their texts through one table indexed by the enum's value,
 * so the table and the enum must keep the same order.
 */
#include "server/AuditTimeline.h"

#include <array>

namespace {

const std::array<QString, 5>& TimelineTexts()
{
    static const std::array<QString, 5> texts = {QStringLiteral("Not sure"), QStringLiteral("By Visit 1"),
        QStringLiteral("By Visit 2"), QStringLiteral("By Visit 3"), QStringLiteral("After Visit 3")};
    return texts;
}

} // namespace

QString TimelineToText(TAuditTimeline value)
{
    // A value beyond the table makes at() throw std::out_of_range instead of reading past its end.
    return TimelineTexts().at(value);
}

TAuditTimeline TextToTimeline(const QString& text)
{
    for (size_t i = 0; i < TimelineTexts().size(); ++i)
        if (text.compare(TimelineTexts()[i], Qt::CaseInsensitive) == 0)
            return static_cast<TAuditTimeline>(i);
    return atnotsure;
}

void FillTimelineStrings(QStringList& list)
{
    list.clear();
    for (const QString& text : TimelineTexts())
        list.append(text);
}
