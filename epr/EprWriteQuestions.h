#pragma once

#include "foundation/core/DialogReturnType.h"
#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

class TSpirometryRecordSaveable;

// What the writing operations of the EPR ask the user, and how they write a
// record file that may already exist. The link is headless, so each is a
// replaceable handler; the windows library puts in the message box, the
// yes/no/cancel-all form and the record save with its overwrite check at
// start-up. The standard handlers ask nobody and write nothing unasked.

// The feedback of adding a historical record, as a plain Yes/No question
// captioned with the application's title; true for Yes. Standard: No.
using TEprAddFeedbackQuestion = std::function<bool(const QString& text)>;
bool AskEprAddFeedback(const QString& text);
TEprAddFeedbackQuestion SetEprAddFeedbackQuestion(TEprAddFeedbackQuestion question);
using TScopedEprAddFeedbackQuestion = TScopedHook<TEprAddFeedbackQuestion, SetEprAddFeedbackQuestion>;

// The feedback of saving a record that is in the EPR, as the yes/no/cancel
// question that can be answered for a whole batch: initial is the default
// answer, identifier names the remembered answer, Cancel and Cancel All are
// offered. Standard: rtCancel.
using TEprSaveFeedbackQuestion = std::function<TDialogReturnType(
    const QString& text, TDialogReturnType initial, const QString& identifier)>;
TDialogReturnType AskEprSaveFeedback(const QString& text);
TEprSaveFeedbackQuestion SetEprSaveFeedbackQuestion(TEprSaveFeedbackQuestion question);
using TScopedEprSaveFeedbackQuestion = TScopedHook<TEprSaveFeedbackQuestion, SetEprSaveFeedbackQuestion>;

// Writes the record as KXF to its file name, the existing file of that name in
// any letter case being the one written; answers whether it was written.
// Standard: a record whose overwrite check is on is not written over an
// existing file (false); otherwise it is written.
using TEprRecordFileSave = std::function<bool(TSpirometryRecordSaveable& record)>;
bool SaveEprRecordFile(TSpirometryRecordSaveable& record);
TEprRecordFileSave SetEprRecordFileSave(TEprRecordFileSave save);
using TScopedEprRecordFileSave = TScopedHook<TEprRecordFileSave, SetEprRecordFileSave>;
