/*
 * Fills the paper trail list of TfPaperTrailListMDI with a record's comments by answering its
 * questions about one entry at a time. Every entry is addressed by its index in AllComments, which
 * includes deleted comments. Display methods read through RecordL, while editing and deleting go
 * through RecordE. Nothing is cached here, so each call sees the record as it stands.
 */
#include "windows/entry/ViewComments.h"

#include "foundation/ui/VaskMemo.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CommentEditing.h"
#include "windows/base/CommentRules.h"
#include "windows/base/EnterCommentsForDateRange.h"
#include "windows/base/HelpPages.h"

#include <QLineEdit>

namespace {

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A comment's text on one line of the list.
QString OneLine(const QString& text)
{
    QString line = text;
    // Replaces the pair first so that a Windows line break becomes one space: "a\r\nb" gives "a
    // b", where replacing the characters singly would give two spaces.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace

// The five columns must stay in the order in which EntryTexts returns its strings. The fields are
// created in the order the header declares them, whatever the order of this initialiser list.
TfViewComments::TfViewComments(QWidget* parent)
    : TfPaperTrailListMDI(QStringLiteral("Exclusions / Comments"),
        {{QStringLiteral("Dates"), 145, true}, {QStringLiteral("Excluded"), 60, false},
            {QStringLiteral("Deleted"), 55, false}, {QStringLiteral("User Name"), 80, true},
            {QStringLiteral("Comments"), 142, true}},
        parent)
    , edtStart(AddField(QStringLiteral("Start of date / time range ")))
    , edtEnd(AddField(QStringLiteral("End of date / time range")))
    , edtExcluded(AddField(QStringLiteral("Readings excluded between these dates?")))
    , edtDeleted(AddField(QStringLiteral("Current comment or deleted?")))
    , edtUserName(AddField(QStringLiteral("User name of person entering comment")))
{
    setWindowTitle(QStringLiteral("Exclusions and Comments"));
    SetHelpUrl(HelpPages::CommentsWindow());
    resize(640, 480);
    Start();
}

int TfViewComments::EntryCount() const
{
    return RecordL().AllComments().Count();
}

bool TfViewComments::EntryDeleted(int Index) const
{
    return RecordL().AllComments().getCommentReadOnly(Index).Deleted();
}

QStringList TfViewComments::EntryTexts(int Index) const
{
    const TTarvoCommentReadOnly& comment = RecordL().AllComments().getCommentReadOnly(Index);
    return {CommentDateRangeText(comment.StartDate(), comment.EndDate()), YesNo(comment.ExcludeReadings()),
        YesNo(comment.Deleted()), comment.UserName(), OneLine(comment.Comment())};
}

void TfViewComments::ShowEntry(int Index)
{
    const TTarvoCommentReadOnly& comment = RecordL().AllComments().getCommentReadOnly(Index);
    edtStart->setText(DateTimeToDMYString(comment.StartDate()));
    edtEnd->setText(DateTimeToDMYString(comment.EndDate()));
    edtExcluded->setText(YesNo(comment.ExcludeReadings()));
    // The details name the state in words, while the list column for the same flag says "Yes" or
    // "No".
    edtDeleted->setText(comment.Deleted() ? QStringLiteral("Paper Trail") : QStringLiteral("Current"));
    edtUserName->setText(comment.UserName());
    SetMemoText(*mComment, comment.Comment());
}

void TfViewComments::EditEntry(int Index)
{
    EditTarvoComment(*SerialSpirometryRecord(), *RecordE().AllComments().getComment(Index));
}

// Only sets the flag: the comment stays in AllComments, so count and indexes do not shift, and
// passing false brings it back.
void TfViewComments::SetEntryDeleted(int Index, bool Deleted)
{
    RecordE().AllComments().getComment(Index)->EditableItem().SetDeleted(Deleted);
}
