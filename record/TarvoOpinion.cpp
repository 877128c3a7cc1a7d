#include "record/TarvoOpinion.h"

#include "record/AssessmentTexts.h"

namespace {

int CompareOpinionDates(const TTarvoOpinionReadOnly& a, const TTarvoOpinionReadOnly& b)
{
    const TDateTime d = a.DT() - b.DT();
    return (d > 0) - (d < 0);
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
    TExpertScore result = esNone;
    for (int i = 0; i < Count(); ++i) {
        const TExpertScore score = getOpinionReadOnly(i).ExpertScore();
        if (ExpertScoreRank(score) > ExpertScoreRank(result))
            result = score;
    }
    return result;
}

void TTarvoOpinionList::DoSort()
{
    SortBy(&CompareOpinionDates);
}

void TTarvoOpinionReadOnlyObjectList::DoSort()
{
    SortBy(&CompareOpinionDates);
}
