/*
 * Narrows the date-range comment dialog to one record: the base validation runs first, and its
 * answer and messages then pass through the personal-details rule together with the comment text.
 */
#include "windows/base/EnterTarvoComment.h"

#include "record/SpirometryRecord.h"
#include "windows/base/CommentRules.h"
#include "windows/base/HelpPages.h"

TfenterTarvoComment::TfenterTarvoComment(QWidget* parent)
    : TfEnterCommentsForDateRange(parent)
{
    setWindowTitle(QStringLiteral("Tarvo Comment"));
}

T3S TfenterTarvoComment::Validate(QString& messages)
{
    const T3S answer = TfEnterCommentsForDateRange::Validate(messages);
    return ApplyPersonalDetailsRule(FRecord ? &FRecord->Locked() : nullptr, Comments(), messages, answer);
}

void TfenterTarvoComment::FormShow()
{
    SetHelpUrl(HelpPages::CommentDialogs());
    TfEnterCommentsForDateRange::FormShow();
}
