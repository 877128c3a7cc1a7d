/*
 * Supplies the opinions of the bound record to the paper trail list of the base class, which works
 * by index. The same index into AllOpinions serves reading, showing, editing and deleting, and it
 * counts deleted opinions too. Reading goes through RecordL, changes through RecordE.
 */
#include "windows/reports/ViewOpinions.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/ui/VaskMemo.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CommentEditing.h"
#include "windows/base/CommentRules.h"

#include <QLineEdit>

TfViewOpinions::TfViewOpinions(QWidget* parent)
    : TfPaperTrailListMDI(QStringLiteral("Exclusions / Comments"),
        {{QStringLiteral("User Name"), 100, true}, {QStringLiteral("Score"), 120, false},
            {QStringLiteral("Opinion"), 300, true}, {QStringLiteral("Date"), 145, true},
            {QStringLiteral("Deleted"), 55, false}},
        parent)
    , edtDate(AddField(QStringLiteral("Date / Time opinion entered")))
    , edtDeleted(AddField(QStringLiteral("Current comment or deleted?")))
    , edtUserName(AddField(QStringLiteral("User name of person entering comment")))
    , edtScore(AddField(QStringLiteral("Score")))
{
    setWindowTitle(QStringLiteral("Opinions"));
    // Runs once the fields that ShowEntry fills exist.
    Start();
}

void TfViewOpinions::showEvent(QShowEvent* event)
{
    TfPaperTrailListMDI::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // Window size less central widget size is what surrounds the client area. A window of 700 by
    // 560 around a widget of 680 by 500 leaves 20 by 60, so it becomes 660 by 540. Done at the
    // first showing only, so a later size is kept.
    resize(size() - centralWidget()->size() + QSize(640, 480));
}

int TfViewOpinions::EntryCount() const
{
    return RecordL().AllOpinions().Count();
}

bool TfViewOpinions::EntryDeleted(int Index) const
{
    return RecordL().AllOpinions().getOpinionReadOnly(Index).Deleted();
}

// The texts must stay in the order of the columns given to the constructor.
QStringList TfViewOpinions::EntryTexts(int Index) const
{
    const TTarvoOpinionReadOnly& opinion = RecordL().AllOpinions().getOpinionReadOnly(Index);
    return {opinion.UserName(), opinion.ExpertScoreDescription(), opinion.Opinion(),
        DateToText(opinion.DT(), true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy")),
        opinion.Deleted() ? QStringLiteral("Yes") : QStringLiteral("No")};
}

void TfViewOpinions::ShowEntry(int Index)
{
    const TTarvoOpinionReadOnly& opinion = RecordL().AllOpinions().getOpinionReadOnly(Index);
    edtDate->setText(DateTimeToDMYString(opinion.DT()));
    edtDeleted->setText(opinion.Deleted() ? QStringLiteral("Paper Trail") : QStringLiteral("Current"));
    edtUserName->setText(opinion.UserName());
    edtScore->setText(opinion.ExpertScoreDescription());
    SetMemoText(*mOpinion, opinion.Opinion());
}

void TfViewOpinions::EditEntry(int Index)
{
    EditOpinion(*SerialSpirometryRecord(), *RecordE().AllOpinions().getOpinion(Index));
}

// Only sets the mark; the opinion stays in the record, so passing false restores it.
void TfViewOpinions::SetEntryDeleted(int Index, bool Deleted)
{
    RecordE().AllOpinions().getOpinion(Index)->EditableItem().SetDeleted(Deleted);
}
