/*
 * Replaces the program's dialog hooks with handlers that report a test failure and return at once,
 * so no dialog waits for input. FailUnansweredQuestions() installs one handler for each kind of
 * question. Most pass through Fail() for the report and then return a cancelling or closing
 * answer. The lambdas capture nothing, so they stay valid however long they are installed.
 */
#include "tests/support/UnansweredQuestions.h"

#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskForm.h"
#include "record/ModelMessages.h"

#include <gtest/gtest.h>

namespace {

void Fail(const char* what, const QString& text)
{
    // ADD_FAILURE marks the test as failed without leaving the function, so the handler can still
    // return an answer and the calling code runs on.
    ADD_FAILURE() << what << " nobody answered: " << text.toStdString();
}

// The button that closing the box gives: Cancel where there is one, else No, else the first.
int ClosingAnswer(uint32_t flags)
{
    // The low four bits select the set of buttons. Masking removes the other flags, so MB_YESNO
    // combined with higher bits still gives IDNO.
    switch (flags & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

} // namespace

TMessageBoxHandler NoMessage()
{
    // IDOK is returned whatever buttons the box has, so code that asked a yes/no question gets an
    // answer that is neither.
    return [](const QString&, const QString& text, uint32_t) {
        ADD_FAILURE() << "unexpected message " << text.toStdString();
        return IDOK;
    };
}

void FailUnansweredQuestions()
{
    SetMessageBoxHandler([](const QString& caption, const QString& text, uint32_t flags) {
        Fail("A message box", caption + QStringLiteral(": ") + text);
        return ClosingAnswer(flags);
    });
    SetMessageAndUrlBox([](const QString& caption, const QString& message, const QString&, bool showcancel) {
        Fail("A message-and-link box", caption + QStringLiteral(": ") + message);
        // Cancel is answered only when the box offers it; otherwise OK is what closes it.
        return showcancel ? mrCancel : mrOk;
    });
    // The form is not shown; its window title is all that identifies it in the report.
    SetShowModalHandler([](TVaskForm& form) {
        Fail("A modal form", form.windowTitle());
        return mrCancel;
    });
    SetPrintDialogRunner([](TVaskReportPrintDialog&) {
        Fail("The print dialog", QString());
        return false;
    });
    // False means that the box was cancelled, and the caller's text is left untouched. The masked
    // box and the colour dialog below do the same.
    SetInputQueryHandler([](const QString& caption, const QString& prompt, QString&) {
        Fail("An input box", caption + QStringLiteral(": ") + prompt);
        return false;
    });
    SetPasswordQueryHandler([](const QString& caption, const QString& prompt, QString&) {
        Fail("A masked input box", caption + QStringLiteral(": ") + prompt);
        return false;
    });
    SetChooseColourHandler([](QColor&) {
        Fail("The colour dialog", QString());
        return false;
    });
    SetChooseFileToOpenHandler([](const QString& caption, const QString&) {
        Fail("The open-file dialog", caption);
        // An empty name stands for no file chosen.
        return QString();
    });
    SetModelMessageHandler([](const QString& text, TModelMessageButtons buttons) {
        Fail("A question of the record model", text);
        return buttons == TModelMessageButtons::OKCancel ? TModelMessageAnswer::Cancel
                                                         : TModelMessageAnswer::OK;
    });
}
