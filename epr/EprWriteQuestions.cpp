/*
 * Routes the EPR's questions and record writes through three replaceable handlers, falling back to
 * a standard behaviour while a handler is empty. Each setter returns the handler it replaced, so
 * that a caller can put it back afterwards.
 */
#include "epr/EprWriteQuestions.h"

#include "foundation/core/FileNames.h"
#include "record/SpirometryRecord.h"

#include <QFileInfo>

#include <utility>

namespace {

const QString SaveFeedbackIdentifier = QStringLiteral("eprsavefeedback");

// A local static is built on first use, so a handler can be set during start-up whatever order the
// files are initialised in.
TEprAddFeedbackQuestion& AddQuestion()
{
    static TEprAddFeedbackQuestion question;
    return question;
}

TEprSaveFeedbackQuestion& SaveQuestion()
{
    static TEprSaveFeedbackQuestion question;
    return question;
}

TEprRecordFileSave& FileSave()
{
    static TEprRecordFileSave save;
    return save;
}

bool SaveWithoutAsking(TSpirometryRecordSaveable& record)
{
    const QString existing =
        FindFileIgnoringCase(QFileInfo(record.Filename()).path(), ExtractFileNamePart(record.Filename()));
    if (!existing.isEmpty()) {
        // Asked before the name changes, so a refused record keeps its own file name.
        if (record.CheckOverwrite())
            return false;
        // Taking over the existing spelling keeps a case-sensitive file system from gaining a
        // second file that differs only in case.
        record.SetFilename(existing);
    }
    return record.SaveToXMLNoOverwriteCheck();
}

} // namespace

bool AskEprAddFeedback(const QString& text)
{
    return AddQuestion() && AddQuestion()(text);
}

TEprAddFeedbackQuestion SetEprAddFeedbackQuestion(TEprAddFeedbackQuestion question)
{
    return std::exchange(AddQuestion(), std::move(question));
}

TDialogReturnType AskEprSaveFeedback(const QString& text)
{
    if (!SaveQuestion())
        return rtCancel;
    return SaveQuestion()(text, rtNo, SaveFeedbackIdentifier);
}

TEprSaveFeedbackQuestion SetEprSaveFeedbackQuestion(TEprSaveFeedbackQuestion question)
{
    return std::exchange(SaveQuestion(), std::move(question));
}

bool SaveEprRecordFile(TSpirometryRecordSaveable& record)
{
    return FileSave() ? FileSave()(record) : SaveWithoutAsking(record);
}

TEprRecordFileSave SetEprRecordFileSave(TEprRecordFileSave save)
{
    return std::exchange(FileSave(), std::move(save));
}
