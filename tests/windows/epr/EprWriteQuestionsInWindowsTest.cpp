/*
 * Checks that the EPR code's add and save questions reach the user as windows and that the button
 * pressed comes back as the answer. Each test creates a TEprWriteQuestionsInWindows first,
 * installs a scoped handler that plays the user, and then asks through the free functions.
 */
#include "windows/epr/EprWriteQuestionsInWindows.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/YesNoCancelAll.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TEST(EprWriteQuestionsInWindows, TheAddAsksInAYesNoMessageBox)
{
    const TEprWriteQuestionsInWindows windows;
    QStringList asked;
    // Captured by reference, so the reply can change between questions: IDYES has to come back as
    // true, IDNO as false.
    int answer = IDYES;
    const TScopedMessageBoxHandler box([&](const QString&, const QString& text, uint32_t flags) {
        asked << text;
        EXPECT_EQ(flags, MB_YESNO);
        return answer;
    });

    EXPECT_TRUE(AskEprAddFeedback(QStringLiteral("Patient ID repaired")));
    answer = IDNO;
    EXPECT_FALSE(AskEprAddFeedback(QStringLiteral("again")));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Patient ID repaired"), QStringLiteral("again")}));
}

TEST(EprWriteQuestionsInWindows, TheSaveAsksInTheYesNoCancelAllFormWithNoFirstAndBothCancels)
{
    const TEprWriteQuestionsInWindows windows;
    QStringList asked;
    const TScopedShowModalHandler modal([&](TVaskForm& shown) {
        // A cast to a reference throws when another form is shown, which fails the test.
        auto& form = dynamic_cast<TfYesNoCancelAll&>(shown);
        asked << form.TextLabel->text();
        EXPECT_TRUE(form.NoButton->isDefault());
        EXPECT_TRUE(form.EnableCancel());
        EXPECT_TRUE(form.EnableCancelAll());
        form.YesButton->click();
        return form.result();
    });

    EXPECT_EQ(
        AskEprSaveFeedback(QStringLiteral("Patient name (x) for this PID does not match HISS (y).")), rtYes);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Patient name (x) for this PID does not match HISS (y).")});
}
