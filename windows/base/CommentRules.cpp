/*
 * Holds the message, validation and line-ending rules shared by the comment and opinion dialogs. A
 * validation gathers its messages and a three-way answer, which ApplyPersonalDetailsRule can lower
 * to tsNo, and AcceptValidation turns the result into accept or refuse.
 */
#include "windows/base/CommentRules.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "record/SpirometryRecord.h"

#include <QPlainTextEdit>

void AppendMessage(QString& messages, const QString& message, const QString& separator)
{
    if (!messages.isEmpty())
        messages += separator;
    messages += message;
}

QString PersonalDetailsRefusal()
{
    return QStringLiteral("The comment contains personal details for the patient (the patient's name or ID). "
                          "Please reword the comment without these details");
}

T3S ApplyPersonalDetailsRule(
    const TSpirometryRecordReadOnly* record, const QString& text, QString& messages, T3S answer)
{
    // checkForPersonalDetails answers true when the text is free of personal details, so true
    // keeps the answer given.
    if (!record || record->checkForPersonalDetails(text))
        return answer;
    AppendMessage(messages, PersonalDetailsRefusal(), QStringLiteral("\r\n\r\n"));
    return tsNo;
}

bool AcceptValidation(T3S answer, const QString& messages, const QString& separator, const QString& question)
{
    switch (answer) {
    case tsYes:
        return true;
    case tsNo:
        ShowMessageBox(messages, MB_OK);
        return false;
    case tsNotSure:
        break;
    }
    return ShowMessageBox(messages + separator + question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

QString MemoText(const QPlainTextEdit& memo)
{
    QString text = memo.toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void SetMemoText(QPlainTextEdit& memo, const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs must be replaced before lone CRs; the other way round, one line break would
    // become two.
    lines.replace(u'\r', u'\n');
    memo.setPlainText(lines);
}
