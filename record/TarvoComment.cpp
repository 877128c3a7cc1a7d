/*
 * Gives comments their equality, ordering, exclusion tests and two stored forms, XML elements and
 * DIF text blocks. The item methods handle one comment and the list methods loop over them: a
 * list's AddNodes wraps the elements its items write, and its ReadFromXML fills a container per
 * child before adding it. XML values go in through the setters, while the DIF reader and the
 * container's constructor store straight into the fields. The cursor form of Excluded relies on
 * the order DoSort produces.
 */
#include "record/TarvoComment.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/XmlDocument.h"

namespace {

// The end date counts only when the starts are equal. Periods 3 to 5 and 3 to 4 tie on the start,
// then 5 against 4 gives 1, so the shorter one sorts first. Comments with the same period compare
// as 0 whatever their texts or flags.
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
    // An end date left at 0 does not mean an open period: with start 100 and end 0, no dt passes
    // both tests. Deleted is not looked at, so a deleted exclusion still answers true.
    return ExcludeReadings() && StartDate() <= dt && EndDate() >= dt;
}

void TTarvoCommentReadOnly::AddNodes(TXmlNode parent) const
{
    TXmlNode node = parent.NodeNew("comment");
    if (StartDate() != 0)
        node.WriteDateTime("startdate", StartDate());
    if (EndDate() != 0)
        node.WriteDateTime("enddate", EndDate());
    if (!UserName().isEmpty())
        node.WriteText("username", UserName());
    if (!Comment().isEmpty())
        node.WriteText("comment", Comment());
    // The flags are written even when false; a date or text left out above keeps its default, 0 or
    // empty, when read into a new comment.
    node.WriteBool("deleted", Deleted());
    node.WriteBool("excludereadings", ExcludeReadings());
}

void TTarvoCommentReadOnly::SaveToDIF(TextFile& file) const
{
    const auto line = [&file](const QString& text) {
        WriteText(file, text);
        WriteNewLine(file);
    };
    const auto dateTime = [&file](const QString& tag, TDateTime value) {
        WriteText(file, tag);
        WriteDateBackslashed(file, value);
        WriteSpace(file);
        WriteTime(file, value);
        WriteNewLine(file);
    };
    const auto flag = [&file](const QString& tag, bool value) {
        WriteText(file, tag);
        WriteBoolean(file, value, QStringLiteral("Yes"), QStringLiteral("No"));
        WriteNewLine(file);
    };
    line(QStringLiteral("COMMENTREC:"));
    dateTime(QStringLiteral("STARTDATE:"), StartDate());
    dateTime(QStringLiteral("ENDDATE:"), EndDate());
    flag(QStringLiteral("DELETED:"), Deleted());
    flag(QStringLiteral("EXCLUDED:"), ExcludeReadings());
    line(QStringLiteral("USERNAME:") + Trim(UserName()));
    line(QStringLiteral("COMMENT:") + Trim(Comment()));
    // The text may hold line breaks, so it needs an end mark of its own, up to which ReadFromDIF
    // collects it.
    line(QStringLiteral("ENDCOMMENT:"));
    line(QStringLiteral("ENDCOMMENTREC:"));
}

void TTarvoComment::ReadFromXML(TXmlNode node)
{
    if (const TXmlNode start = node.FindNode("startdate"))
        SetStartDate(start.ValueAsDateTime());
    if (const TXmlNode end = node.FindNode("enddate"))
        SetEndDate(end.ValueAsDateTime());
    if (const TXmlNode user = node.FindNode("username"))
        SetUserName(user.Value());
    if (const TXmlNode comment = node.FindNode("comment"))
        SetComment(comment.Value());
    if (const TXmlNode deleted = node.FindNode("deleted"))
        SetDeleted(deleted.ValueAsBool());
    if (const TXmlNode excluded = node.FindNode("excludereadings"))
        SetExcludeReadings(excluded.ValueAsBool());
}

void TTarvoComment::ReadFromDIF(TextFile& file)
{
    TTarvoCommentBase& fields = EditableFields();
    while (!file.Eof()) {
        const QString tag = Trim(ReadTag(file, true));
        if (tag == QLatin1String("STARTDATE:")) {
            fields.FStartDate = ReadDateTime(file);
            ReadNextLine(file);
        } else if (tag == QLatin1String("ENDDATE:")) {
            fields.FEndDate = ReadDateTime(file);
            ReadNextLine(file);
        } else if (tag == QLatin1String("DELETED:")) {
            fields.FDeleted = ReadBooleanWord(file, QStringLiteral("Yes"), QStringLiteral("No"));
            ReadNextLine(file);
        } else if (tag == QLatin1String("EXCLUDED:")) {
            fields.FExcludeReadings = ReadBooleanWord(file, QStringLiteral("Yes"), QStringLiteral("No"));
            ReadNextLine(file);
        } else if (tag == QLatin1String("USERNAME:")) {
            fields.FUserName = Trim(ReadRestOfLine(file));
        } else if (tag == QLatin1String("COMMENT:")) {
            QString text;
            ReadTextUntil(file, QStringLiteral("ENDCOMMENT:"), text);
            fields.FComment = text;
        } else {
            // Moving on before the tag is tested consumes the closing line too, so the caller
            // continues after the block. Lines with unknown tags are skipped the same way.
            ReadNextLine(file);
            if (tag == QLatin1String("ENDCOMMENTREC:"))
                return;
        }
    }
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
    // An empty comment still adds its place to the join: "A", "" and "B" give "A", a blank line
    // and "B".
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

// With exclusions 10 to 12 and 20 to 22 and cursor 0, dt 11 answers true and leaves the cursor at
// 0. Then dt 15 passes the first, stops at the second and leaves 1; dt 25 passes that too and
// leaves 2, the Count, so later calls return at once. Going back to an earlier dt needs the cursor
// set to 0 again.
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
        // Later comments start no earlier, so none of them can hold dt either. The cursor stays
        // here because this exclusion may hold the next dt.
        if (c.StartDate() >= dt)
            return false;
    }
    cursor = Count();
    return false;
}

void TTarvoCommentListReadOnly::AddNodes(TXmlNode parent) const
{
    if (Count() == 0)
        return;
    TXmlNode node = parent.NodeNew("comments");
    for (int i = 0; i < Count(); ++i)
        getCommentReadOnly(i).AddNodes(node);
}

void TTarvoCommentList::ReadFromXML(TXmlNode node, IProcessUserMessage* processor)
{
    if (node.IsNull())
        return;
    for (const TXmlNode& child : node.Elements()) {
        if (!child.NameIs("comment"))
            TellUser(processor,
                QStringLiteral(
                    "Invalid XML: TTarvoCommentList.ReadFromXML: Invalid node, expecting \"comment\", "
                    "actual: ")
                    + child.Name());
        // The container is filled before the list gets it, so a value that raises leaves no
        // half-read comment in the list; children added earlier stay.
        auto comment = std::make_unique<TTarvoCommentContainer>();
        comment->EditableItem().ReadFromXML(child);
        Add(std::move(comment));
    }
}

void TTarvoCommentList::DoSort()
{
    SortBy(&CompareCommentPeriods);
}

void TTarvoCommentReadOnlyObjectList::DoSort()
{
    SortBy(&CompareCommentPeriods);
}
