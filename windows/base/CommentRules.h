#pragma once

#include "foundation/core/VaskTypes.h"

#include <QString>

class QPlainTextEdit;
class TSpirometryRecordReadOnly;

// The rules the comment and opinion dialogs share: how their messages are
// collected, the refusal of the patient's personal details, the answer to OK,
// and the memo's text as the record keeps it (lines joined by CR LF).

// Appends message to messages, after separator when messages is not empty.
void AppendMessage(QString& messages, const QString& message, const QString& separator);

// "The comment contains personal details for the patient (the patient's name or ID). ..."
QString PersonalDetailsRefusal();

// When text holds the ID or a first, middle or family name of the record's
// patient, appends the refusal (after a blank line) and answers tsNo;
// otherwise answers answer. Without a record the answer stands.
T3S ApplyPersonalDetailsRule(
    const TSpirometryRecordReadOnly* record, const QString& text, QString& messages, T3S answer);

// What OK does with a validation: tsNo shows the messages and refuses; tsNotSure
// asks the messages, separator and question (Yes/No) and accepts on Yes; tsYes accepts.
bool AcceptValidation(T3S answer, const QString& messages, const QString& separator, const QString& question);

// The memo's lines joined by CR LF, and the other way.
QString MemoText(const QPlainTextEdit& memo);
void SetMemoText(QPlainTextEdit& memo, const QString& text);
