/*
 * Puts a score list and its group box into the comment dialog, and carries the score as the list's
 * index cast to TExpertScore. Validation runs the base checks first and hands their answer and
 * messages on to the personal-details rule, which settles the result.
 */
#include "windows/base/EnterOpinion.h"

#include "record/AssessmentTexts.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CommentRules.h"
#include "windows/base/HelpPages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TfEnterOpinion::TfEnterOpinion(QWidget* parent)
    : TEnterComments(parent)
    , gbOpinion(new QGroupBox(QStringLiteral("Opinion"), this))
    , lblVerdict(new QLabel(QStringLiteral("Score"), gbOpinion))
    , cbVerdict(new QComboBox(gbOpinion))
{
    setWindowTitle(QStringLiteral("Enter Opinion"));
    SetHelpUrl(HelpPages::OpinionDialog());
    lblVerdict->setBuddy(cbVerdict);
    cbVerdict->setMaxVisibleItems(7);
    // The items must stand in the enumeration's order from 0, because Verdict and SetVerdict cast
    // between index and score without a lookup.
    for (TExpertScore score : EnumValues<TExpertScore>())
        cbVerdict->addItem(ExpertScoreToString(score));

    auto* opinion = new QVBoxLayout(gbOpinion);
    opinion->addWidget(lblVerdict);
    opinion->addWidget(cbVerdict);
    FBody->insertWidget(2, gbOpinion);
}

TExpertScore TfEnterOpinion::Verdict() const
{
    return static_cast<TExpertScore>(cbVerdict->currentIndex());
}

void TfEnterOpinion::SetVerdict(TExpertScore value)
{
    cbVerdict->setCurrentIndex(static_cast<int>(value));
}

T3S TfEnterOpinion::Validate(QString& messages)
{
    const T3S answer = TEnterComments::Validate(messages);
    return ApplyPersonalDetailsRule(FRecord ? &FRecord->Locked() : nullptr, Comments(), messages, answer);
}

T3S TfEnterOpinion::CheckComment(QString& /*messages*/)
{
    // Leaves the messages untouched, so an empty text adds no complaint.
    return tsYes;
}
