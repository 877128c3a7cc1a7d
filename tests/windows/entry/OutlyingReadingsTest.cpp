/*
 * Drives the dialog that checks a record's outlying readings and compares the record before and
 * after. The fixture fills a record, calculates its analysis and then starts listening for record
 * notifications, so the log holds what the dialog causes. Show answers the modal dialog from a
 * handler, running a test's own actions before it clicks a button. The tests look at reading
 * statuses, comments, the log and the remembered user name.
 */
#include "windows/entry/CheckAllOutliers.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskMemo.h"
#include "record/SpirometryReading.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace EntryFixture;

namespace {

// Readings of 400 at 08:00 and 20:00 from 1 to 5 March with the limits 300
// and 500 entered, except 250 on the 2nd at 20:00 and 560 on the 4th at 08:00.
class OutlyingReadings : public ::testing::Test
{
protected:
    OutlyingReadings()
    {
        TSpirometryRecord& editable = record.Editable();
        {
            // The inner block closes the bracket, so the readings and limits are complete before
            // the analysis below reads the record.
            TUpdateBracket<TSpirometryRecord> bracket(editable);
            for (int day = 1; day <= 5; ++day) {
                editable.AddReading(March(day, 8), {day == 4 ? 560.0f : 400.0f}, {ortPEF});
                editable.AddReading(March(day, 20), {day == 2 ? 250.0f : 400.0f}, {ortPEF});
            }
            editable.Demographic().setLowerLimits(ortPEF, 300);
            editable.Demographic().setUpperLimits(ortPEF, 500);
        }
        analysis.Interpreter().setInterpretation(
            record.Locked().Demographic().SolarInterpretation(), record.Locked());
        analysis.Calculate(record.Locked(), &messages);
        ProgramOptions().UserName = QStringLiteral("Dr Lind");
        // Registering comes last and the log is emptied, so that a count of 1 in a test means one
        // notification from the dialog, not one from the set-up.
        record.Locked().RegisterClient(spy);
        log.clear();
    }
    // The spy is declared after the record and so is destroyed before it; without this the record
    // would keep a client that is gone.
    ~OutlyingReadings() override { record.Locked().UnregisterClient(spy); }

    // Status of the reading at timeline position i.
    KDFReadingCommentStatus StatusAt(int i) const
    {
        return record.Locked().Timeline().getSpirometryReadOnly(i).AsReading().Status();
    }

    // Opens the dialog as the report windows do; the user does what act does,
    // then presses OK or Cancel. Answers the dialog's result.
    int Show(const std::function<void(Tfcheckalloutliers&)>& act, bool ok)
    {
        int result = 0;
        const TScopedShowModalHandler user([&](TVaskForm& shown) {
            auto& form = dynamic_cast<Tfcheckalloutliers&>(shown);
            form.setResult(0);
            act(form);
            (ok ? form.bOk : form.bCancel)->click();
            return result = form.result();
        });
        CheckAllOutliersInForm(analysis, record.Editable());
        return result;
    }

    TOwnOptions options;
    TSpirometryRecordContainer record;
    TCalculateTarvo2bScore analysis;
    TRecordingUserMessages messages;
    QStringList log;
    TRecordClientSpy spy{QStringLiteral("report"), log};
};

TEST_F(OutlyingReadings, StatementMarksThemGoodAndAddsOneCommentInOneChange)
{
    // 250 lies below the lower limit of 300 and 560 above the upper limit of 500; the eight
    // readings of 400 are inside.
    ASSERT_EQ(analysis.ExtremeValues().Count(), 2);
    const int result = Show(
        [](Tfcheckalloutliers& form) {
            EXPECT_EQ(form.edtname->text(), "Dr Lind");
            EXPECT_EQ(form.mstatement->toPlainText(), "All outlying readings checked.");
            form.mstatement->setPlainText(
                QStringLiteral("All outlying readings checked.\nMeter dropped on the 2nd"));
            form.edtname->setText(QStringLiteral("Dr Okoro"));
        },
        true);

    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(log.size(), 1) << log.join(",").toStdString();
    // Two readings a day put day d at positions 2(d - 1) and 2(d - 1) + 1: the 2nd at 20:00 is 3
    // and the 4th at 08:00 is 6.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StatusAt(i), i == 3 || i == 6 ? rcsOK : rcsUnassigned) << "reading " << i;
    const TTarvoCommentListReadOnly& comments = record.Locked().AllComments();
    ASSERT_EQ(comments.Count(), 1);
    const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(0);
    // The memo's single line feed is stored as a CR LF pair, and the last line ends with one too.
    EXPECT_EQ(comment.Comment(), "All outlying readings checked.\r\nMeter dropped on the 2nd\r\n");
    EXPECT_EQ(comment.UserName(), "Dr Okoro");
    EXPECT_FALSE(comment.ExcludeReadings());
    // The dates span the readings of the record, 1 to 5 March, not just the 2nd to the 4th where
    // the outliers are.
    EXPECT_EQ(comment.StartDate(), March(1));
    EXPECT_EQ(comment.EndDate(), March(5));
    EXPECT_EQ(ProgramOptions().UserName, "Dr Okoro");
}

TEST_F(OutlyingReadings, CancelChangesNothing)
{
    const int result =
        Show([](Tfcheckalloutliers& form) { form.edtname->setText(QStringLiteral("Dr Okoro")); }, false);

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(log.isEmpty());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StatusAt(i), rcsUnassigned);
    EXPECT_EQ(record.Locked().AllComments().Count(), 0);
    EXPECT_EQ(ProgramOptions().UserName, "Dr Lind");
}

} // namespace
