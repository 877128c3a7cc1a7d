#include "record/TarvoComment.h"

namespace {

int CompareCommentPeriods(const TTarvoCommentReadOnly& a, const TTarvoCommentReadOnly& b)
{
    if (a.StartDate() != b.StartDate())
        return a.StartDate() < b.StartDate() ? -1 : 1;
    if (a.EndDate() != b.EndDate())
        return a.EndDate() < b.EndDate() ? -1 : 1;
    return 0;
}

} // namespace

bool TTarvoCommentReadOnly::EqualTo(const TTarvoCommentReadOnly& other) const
{
    return StartDate() == other.StartDate() && EndDate() == other.EndDate() && UserName() == other.UserName()
        && Comment() == other.Comment() && ExcludeReadings() == other.ExcludeReadings()
        && Deleted() == other.Deleted();
}

bool TTarvoCommentReadOnly::ExcludesAt(TDateTime dt) const
{
    return ExcludeReadings() && StartDate() <= dt && EndDate() >= dt;
}

TTarvoCommentContainer::TTarvoCommentContainer(const QString& userName, TDateTime startDate,
    TDateTime endDate, const QString& comment, bool deleted, bool excludeReadings)
{
    Fields().FUserName = userName;
    Fields().FStartDate = startDate;
    Fields().FEndDate = endDate;
    Fields().FComment = comment;
    Fields().FDeleted = deleted;
    Fields().FExcludeReadings = excludeReadings;
}

QString TTarvoCommentListReadOnly::Text() const
{
    QStringList texts;
    for (int i = 0; i < Count(); ++i)
        texts << getCommentReadOnly(i).Comment();
    return texts.join(QStringLiteral("\r\n"));
}

bool TTarvoCommentListReadOnly::AnyExclusions() const
{
    for (int i = 0; i < Count(); ++i)
        if (getCommentReadOnly(i).ExcludeReadings())
            return true;
    return false;
}

bool TTarvoCommentListReadOnly::Excluded(TDateTime dt) const
{
    for (int i = 0; i < Count(); ++i)
        if (getCommentReadOnly(i).ExcludesAt(dt))
            return true;
    return false;
}

bool TTarvoCommentListReadOnly::Excluded(int& cursor, TDateTime dt) const
{
    if (cursor >= Count())
        return false;
    for (int i = qMax(cursor, 0); i < Count(); ++i) {
        cursor = i;
        const TTarvoCommentReadOnly& c = getCommentReadOnly(i);
        if (!c.ExcludeReadings())
            continue;
        if (c.ExcludesAt(dt))
            return true;
        if (c.StartDate() >= dt)
            return false;
    }
    cursor = Count();
    return false;
}

void TTarvoCommentList::DoSort()
{
    SortBy(&CompareCommentPeriods);
}

void TTarvoCommentReadOnlyObjectList::DoSort()
{
    SortBy(&CompareCommentPeriods);
}
