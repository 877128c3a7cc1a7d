/*
 * Gives experts' opinions their equality, date order, highest score and two stored forms, XML
 * elements and DIF text blocks. The XML form keeps the score as its descriptive text and the DIF
 * form as a numeric code, each with its own pair of conversions. The list methods loop over the
 * items: AddNodes wraps the elements they write, and ReadFromXML fills a container per child
 * before adding it.
 */
#include "record/TarvoOpinion.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/AssessmentTexts.h"
#include "record/XmlDocument.h"

namespace {

// Takes the sign of the difference rather than converting it to int, which would turn gaps of less
// than a day into 0. For 100.25 and 100.5 the difference is -0.25, giving 0 - 1 = -1, so the
// earlier one sorts first.
int CompareOpinionDates(const TTarvoOpinionReadOnly& a, const TTarvoOpinionReadOnly& b)
{
    const TDateTime d = a.DT() - b.DT();
    return (d > 0) - (d < 0);
}

// The score of a DIF code; esNone for a code outside the table or a value
// that is no number.
TExpertScore ReadExpertScoreCode(TextFile& file)
{
    int32_t code = 0;
    try {
        code = ReadInteger(file);
    } catch (const Exception&) {
        return esNone;
    }
    // The range is tested before the conversion, so only codes 0 to 6 reach DIFCodeToExpertScore;
    // 7 or -1 gives esNone.
    return code >= 0 && code < EnumCount<TExpertScore> ? DIFCodeToExpertScore(code) : esNone;
}

} // namespace

QString TTarvoOpinionReadOnly::ExpertScoreDescription() const
{
    return ExpertScoreToString(ExpertScore());
}

bool TTarvoOpinionReadOnly::EqualTo(const TTarvoOpinionReadOnly& other) const
{
    return UserName() == other.UserName() && Opinion() == other.Opinion()
        && ExpertScore() == other.ExpertScore() && DT() == other.DT();
}

void TTarvoOpinionReadOnly::AddNodes(TXmlNode parent) const
{
    TXmlNode node = parent.NodeNew("opinion");
    if (DT() != 0)
        node.WriteDateTime("date", DT());
    if (!UserName().isEmpty())
        node.WriteText("username", UserName());
    // The score is stored as the text ExpertScoreDescription gives, so StringToExpertScore must go
    // on recognising that text for the score to survive a reload. A missing element leaves a new
    // opinion at esNone.
    if (ExpertScore() != esNone)
        node.WriteText("score", ExpertScoreDescription());
    if (!Opinion().isEmpty())
        node.WriteText("opinion", Opinion());
    node.WriteBool("deleted", Deleted());
}

void TTarvoOpinionReadOnly::SaveToDIF(TextFile& file) const
{
    const auto line = [&file](const QString& text) {
        WriteText(file, text);
        WriteNewLine(file);
    };
    line(QStringLiteral("OPINIONREC:"));
    WriteText(file, QStringLiteral("DELETED:"));
    WriteBoolean(file, Deleted(), QStringLiteral("Yes"), QStringLiteral("No"));
    WriteNewLine(file);
    line(QStringLiteral("USERNAME:") + Trim(UserName()));
    WriteText(file, QStringLiteral("EXPERTSCORE:"));
    WriteInteger(file, ExpertScoreToDIFCode(ExpertScore()));
    WriteNewLine(file);
    WriteText(file, QStringLiteral("DATE:"));
    WriteDateBackslashed(file, DT());
    WriteSpace(file);
    WriteTime(file, DT());
    WriteNewLine(file);
    line(QStringLiteral("OPINION:") + Opinion());
    // Ends the text, which may run over several lines; the tag after it ends the whole block.
    line(QStringLiteral("ENDOPINION:"));
    line(QStringLiteral("ENDOPINIONREC:"));
}

void TTarvoOpinion::ReadFromXML(TXmlNode node)
{
    if (const TXmlNode date = node.FindNode("date"))
        SetDT(date.ValueAsDateTime());
    if (const TXmlNode user = node.FindNode("username"))
        SetUserName(user.Value());
    if (const TXmlNode score = node.FindNode("score"))
        SetExpertScore(StringToExpertScore(score.Value()));
    if (const TXmlNode opinion = node.FindNode("opinion"))
        SetOpinion(opinion.Value());
    if (const TXmlNode deleted = node.FindNode("deleted"))
        SetDeleted(deleted.ValueAsBool());
}

void TTarvoOpinion::ReadFromDIF(TextFile& file)
{
    while (!file.Eof()) {
        const QString tag = Trim(ReadTag(file, true));
        if (tag == QLatin1String("DELETED:")) {
            SetDeleted(ReadBooleanWord(file, QStringLiteral("Yes"), QStringLiteral("No")));
            ReadNextLine(file);
        } else if (tag == QLatin1String("USERNAME:")) {
            SetUserName(Trim(ReadRestOfLine(file)));
        } else if (tag == QLatin1String("EXPERTSCORE:")) {
            // An unreadable code does not stop the reading: it becomes esNone, and the next step
            // leaves the rest of its line behind.
            SetExpertScore(ReadExpertScoreCode(file));
            ReadNextLine(file);
        } else if (tag == QLatin1String("DATE:")) {
            SetDT(ReadDateTime(file));
            ReadNextLine(file);
        } else if (tag == QLatin1String("OPINION:")) {
            QString text;
            ReadTextUntil(file, QStringLiteral("ENDOPINION:"), text);
            // Stored straight into the field, without the comparison with the held value that the
            // setters make for the other tags.
            EditableFields().FOpinion = text;
        } else {
            // The line is consumed before the tag is tested, so on return the file stands after
            // the closing line. Unknown tags lose their whole line here.
            ReadNextLine(file);
            if (tag == QLatin1String("ENDOPINIONREC:"))
                return;
        }
    }
}

TTarvoOpinionContainer::TTarvoOpinionContainer(
    const QString& opinion, TDateTime dt, const QString& userName, TExpertScore expertScore, bool deleted)
{
    Fields().FOpinion = opinion;
    Fields().FDT = dt;
    Fields().FUserName = userName;
    Fields().FExpertScore = expertScore;
    Fields().FDeleted = deleted;
}

QString TTarvoOpinionListReadOnly::Text() const
{
    QStringList texts;
    for (int i = 0; i < Count(); ++i)
        texts << getOpinionReadOnly(i).Opinion();
    return texts.join(QStringLiteral("\r\n"));
}

TExpertScore TTarvoOpinionListReadOnly::MostPositive() const
{
    // Scores are compared by rank because the ordinals do not serve: esNone has the highest one,
    // 6, so no score could replace it as the starting value. The strict comparison keeps the
    // earlier of two equal ranks. Deleted opinions count too if the list holds them.
    TExpertScore result = esNone;
    for (int i = 0; i < Count(); ++i) {
        const TExpertScore score = getOpinionReadOnly(i).ExpertScore();
        if (ExpertScoreRank(score) > ExpertScoreRank(result))
            result = score;
    }
    return result;
}

void TTarvoOpinionListReadOnly::AddNodes(TXmlNode parent) const
{
    // No element is written for an empty list; ReadFromXML in turn takes a null node as nothing to
    // add.
    if (Count() == 0)
        return;
    TXmlNode node = parent.NodeNew("opinions");
    for (int i = 0; i < Count(); ++i)
        getOpinionReadOnly(i).AddNodes(node);
}

void TTarvoOpinionList::ReadFromXML(TXmlNode node, IProcessUserMessage* processor)
{
    if (node.IsNull())
        return;
    for (const TXmlNode& child : node.Elements()) {
        if (!child.NameIs("opinion"))
            TellUser(processor,
                QStringLiteral(
                    "Invalid XML: TTarvoOpinionList.ReadFromXML: Invalid node, expecting \"opinion\", "
                    "actual: ")
                    + child.Name());
        // Filled before it is added, so if a date or flag raises, this opinion never enters the
        // list, while those from earlier children remain.
        auto opinion = std::make_unique<TTarvoOpinionContainer>();
        opinion->EditableItem().ReadFromXML(child);
        Add(std::move(opinion));
    }
}

void TTarvoOpinionList::DoSort()
{
    SortBy(&CompareOpinionDates);
}

void TTarvoOpinionReadOnlyObjectList::DoSort()
{
    // The same comparison as the owning list uses, so both order by date-time alone; user, score
    // and text do not break ties.
    SortBy(&CompareOpinionDates);
}
