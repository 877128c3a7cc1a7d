#include "analysis/BackgroundAnalysis.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/SevenDaysRecord.h"

#include <gtest/gtest.h>

// Two analyses of one record made side by side, with the step that deletes
// readings at random on, agree with the same analysis made here: each
// thread's random generator is seeded by the step as on this thread.
TEST(BackgroundAnalysis, AnalysesSideBySideAgreeWithOneMadeHere)
{
    TAnalysisRecord record;
    record.Fill(SevenDaysLines());
    record.Settings().SetCurbReadingsRandomly(true);
    record.Settings().SetCurbReadingsRandomlyAt(2);
    const TBackgroundAnalysis::TWork analyse = [&record](IProcessUserMessage* messages) {
        auto analysis = std::make_unique<TCalculateTarvo2bScore>();
        analysis->Interpreter().setInterpretation(record.settings.Locked(), record.Patient());
        analysis->Calculate(record.Patient(), messages);
        return analysis;
    };
    const std::unique_ptr<TCalculateTarvo2bScore> here = analyse(nullptr);
    ASSERT_TRUE(here->DataValid());
    ASSERT_EQ(here->XYAnalysis().Count(), 14);

    TBackgroundAnalysis first(analyse);
    TBackgroundAnalysis second(analyse);
    for (const std::unique_ptr<TCalculateTarvo2bScore>& made : {first.Take(nullptr), second.Take(nullptr)}) {
        ASSERT_TRUE(made->DataValid());
        EXPECT_EQ(made->XYAnalysis().Count(), here->XYAnalysis().Count());
        EXPECT_EQ(made->XYAnalysis().MeanY(), here->XYAnalysis().MeanY());
        EXPECT_EQ(made->XYAnalysis().SDY(), here->XYAnalysis().SDY());
        EXPECT_EQ(made->NarelWR(), here->NarelWR());
    }
}

// What the work tells reaches the caller's processor only when the result is
// taken, in the order it was told; a work that raises raises at the taking,
// after what it told before.
TEST(BackgroundAnalysis, TellsWhenTakenAndRaisesThere)
{
    TRecordingUserMessages messages;
    TBackgroundAnalysis told([](IProcessUserMessage* held) {
        held->processUserMessage(QStringLiteral("Caption"), QStringLiteral("first"), QStringLiteral("url"));
        held->addStatus(QStringLiteral("error"));
        held->processUserMessage(QString(), QStringLiteral("second"), QString());
        return std::make_unique<TCalculateTarvo2bScore>();
    });
    TBackgroundAnalysis raised([](IProcessUserMessage* held) -> std::unique_ptr<TCalculateTarvo2bScore> {
        held->processUserMessage(QString(), QStringLiteral("before"), QString());
        throw Exception(QStringLiteral("failed"));
    });
    EXPECT_TRUE(messages.Messages().empty());

    EXPECT_NE(told.Take(&messages), nullptr);
    const std::vector<RecordedUserMessage> expected{
        {QStringLiteral("Caption"), QStringLiteral("first"), QStringLiteral("url")},
        {QString(), QStringLiteral("second"), QString()}};
    EXPECT_EQ(messages.Messages(), expected);
    EXPECT_TRUE(messages.hasStatus(QStringLiteral("error")));

    EXPECT_THROW(raised.Take(&messages), Exception);
    EXPECT_EQ(messages.Texts().last(), QStringLiteral("before"));
}

// A work never taken is waited for; what it told goes nowhere.
TEST(BackgroundAnalysis, WorkNeverTakenIsWaitedFor)
{
    bool done = false;
    {
        const TBackgroundAnalysis untaken([&done](IProcessUserMessage* held) {
            held->processUserMessage(QString(), QStringLiteral("dropped"), QString());
            done = true;
            return std::make_unique<TCalculateTarvo2bScore>();
        });
    }
    EXPECT_TRUE(done);
}
