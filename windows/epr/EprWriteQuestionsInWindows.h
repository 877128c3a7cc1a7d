#pragma once

#include "epr/EprWriteQuestions.h"

// Puts the windows of the EPR link's writing questions in place for the life
// of the object: the application's Yes/No message box for the feedback of an
// add, the yes/no/cancel-all form (its own caption, Cancel and Cancel All
// offered) for the feedback of a save, and the record save that asks before
// it overwrites a file ("recordsaveoverwrite").
class TEprWriteQuestionsInWindows
{
public:
    TEprWriteQuestionsInWindows();

private:
    TScopedEprAddFeedbackQuestion FAddFeedback;
    TScopedEprSaveFeedbackQuestion FSaveFeedback;
    TScopedEprRecordFileSave FRecordFileSave;
};
