#pragma once

// Puts in place, for the whole test program, an answer to every question the
// program can put to the user (message boxes, the message-and-link box, modal
// forms, the print dialog, the record model's questions) that fails the running
// test with the question's text and gives the answer that changes nothing.
// A test that means to answer a question installs its own scoped handler,
// which stands in front of these for its scope.
void FailUnansweredQuestions();
