#pragma once

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/StandardDialogs.h"
#include "record/ModelMessages.h"

// Puts in place, for the whole test program, an answer to every question the
// program can put to the user (message boxes, the message-and-link box, modal
// forms, the print dialog, input boxes, masked input boxes, the colour dialog, the open-file dialog, the
// record model's questions) that fails the running test with the question's text and gives the answer that
// changes nothing. A test that means to answer a question installs its own scoped handler, which stands in
// front of these for its scope.
void FailUnansweredQuestions();

// A message-box handler for a test that expects no message box: it fails the
// running test with the box's text and answers OK.
TMessageBoxHandler NoMessage();

// Puts the program's own answers back for the life of the scope (the standard
// message box, a form's own modal loop, the record model's logged default),
// for the tests of those standard answers themselves.
class TStandardQuestions
{
    TScopedMessageBoxHandler FMessageBox{nullptr};
    TScopedShowModalHandler FShowModal{nullptr};
    TScopedModelMessageHandler FModelMessage{nullptr};
    TScopedInputQueryHandler FInputQuery{nullptr};
    TScopedPasswordQueryHandler FPasswordQuery{nullptr};
    TScopedChooseColourHandler FChooseColour{nullptr};
    TScopedChooseFileToOpenHandler FChooseFileToOpen{nullptr};
};
