/*
 * Tests the window that joins a patient's open records into one report. The fixture opens three
 * records in a file controller of its own, two of one patient and one of another, and a window
 * bound to one of them combines that patient's records and draws the result. The window stays
 * bound to the record it was given, while previews and prints are made from the combined one. The
 * tests cover which records are joined, that half scale leaves the sources alone, what a failed
 * combination shows, and which features of the plain report are switched off. Printing is checked
 * on a PDF written by a child process.
 */
#include "windows/reports/TarvoReportCombined.h"

#include "analysis/CombineAndSplitRecords.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/MaxMinMeanGraph.h"
#include "reports/TarvoScreenCombinedReportGenerator.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The second record of the report fixture's patient ("RF-1", Test Patient):
// two weeks from Monday 28 April 2025, two weeks after the fixture ends;
// day shifts on weekdays, readings of 500 falling to 470 at work.
void FillLaterRecord(TSpirometryRecord& record, TarvoMeterType meter)
{
    TUpdateBracket<TSpirometryRecord> bracket(record);
    TDemographic& header = record.Demographic();
    header.SetID(QStringLiteral("RF-1"));
    header.SetFirstName(QStringLiteral("Test"));
    header.SetFamilyName(QStringLiteral("Patient"));
    header.SetMeterType(meter);
    const TDateTime first = EncodeDate(2025, 4, 28);
    for (int day = 0; day < 14; ++day) {
        const TDateTime date = first + day;
        // The first day is a Monday, so days 0 to 4 and 7 to 11 are worked and days 5, 6, 12 and
        // 13 are weekend.
        const bool work = day % 7 < 5;
        record.AddEvent(date + EncodeTime(6, 30, 0, 0), oeWakeUp);
        if (work) {
            record.Timeline().AddStartWorkEvent(date + EncodeTime(8, 0, 0, 0), 0);
            record.AddEvent(date + EncodeTime(16, 0, 0, 0), oeEndWork);
        }
        // Readings come every three hours from 07:00 to 22:00, the last one half an hour before
        // bed. On a working day they fall by 6 each time: 500, 494, 488, 482, 476, 470.
        for (int i = 0; i < 6; ++i)
            record.AddReading(
                date + EncodeTime(7 + 3 * i, 0, 0, 0), {work ? 500.0f - 6.0f * i : 510.0f}, {ortPEF});
        record.AddEvent(date + EncodeTime(22, 30, 0, 0), oeGoToBed);
    }
}

// Another patient's record, 20 to 24 April 2025, between the two.
void FillOtherPatient(TSpirometryRecord& record)
{
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.Demographic().SetID(QStringLiteral("OTHER-7"));
    record.Demographic().SetFamilyName(QStringLiteral("Other"));
    record.Demographic().SetMeterType(omMiniWrightLinear);
    for (int day = 0; day < 5; ++day) {
        const TDateTime date = EncodeDate(2025, 4, 20) + day;
        record.AddEvent(date + EncodeTime(7, 0, 0, 0), oeWakeUp);
        // A constant 300 lies far below the patient's own readings, so a record joined by mistake
        // would show in the lowest value of the analysis.
        for (int i = 0; i < 4; ++i)
            record.AddReading(date + EncodeTime(8 + 3 * i, 0, 0, 0), {300.0f}, {ortPEF});
        record.AddEvent(date + EncodeTime(22, 0, 0, 0), oeGoToBed);
    }
}

// Patient A's two records (the report fixture and the later one) and
// patient B's record open in a registry of the test's own.
class CombinedReportWindow : public ::testing::Test
{
public:
    // Members are initialised in the order of their declaration, so the controller and its scope
    // are ready before Open first uses them. The other patient's record is opened between the two
    // that belong together, so the window cannot succeed by joining neighbours in the list.
    explicit CombinedReportWindow(TarvoMeterType laterMeter = omMiniWrightLinear)
        : first(Open([](TSpirometryRecord& r) { FillReportFixture(r); }, "/a1.kxf"))
        , other(Open(FillOtherPatient, "/b.kxf"))
        , later(Open([laterMeter](TSpirometryRecord& r) { FillLaterRecord(r, laterMeter); }, "/a2.kxf"))
    { }
    // The window goes first, because it is bound to a record that the controller owns. The records
    // are then closed without the question whether to save them, which nobody could answer here.
    ~CombinedReportWindow() override
    {
        window.reset();
        controller.CloseAllNoCloseQuery();
    }

    // Fills a new record, gives it to the controller and returns a reference to it. The reference
    // stays good after the move, since only the owning pointer changes hands, and it ends when the
    // controller closes the record.
    template <class TFill> TSpirometryRecordContainer& Open(TFill fill, const QString& file)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        fill(record->Editable());
        record->Editable().SetFilename(file);
        // Cleared last, since filling the record and naming its file are changes too.
        record->Editable().SetModified(false);
        TSpirometryRecordContainer& opened = *record;
        // Taken in a statement of its own: within the call to Add, the record could be moved away
        // before its description is read.
        const QString text = record->Locked().Description();
        controller.SrcList().Add(text, std::move(record));
        controller.UpdateFiles();
        return opened;
    }

    // Replaces any earlier window. The record is handed over after construction, with warnings
    // already suppressed, whereas the printing child passes it to the constructor.
    void Show(TSpirometryRecordContainer& record)
    {
        window = std::make_unique<TfTarvoReportCombined>(nullptr, nullptr);
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(record);
    }

    // The window's own account of what is wrong, also used to explain a failed check.
    QString Problems() const
    {
        QString text;
        window->DescribeProblems(text);
        return text;
    }

    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    // Declared after the controller, so this scope ends before the controller is destroyed.
    TScopedFileController inPlace{controller};
    // These refer to records owned by the controller and must not be used once it has closed them.
    TSpirometryRecordContainer& first;
    TSpirometryRecordContainer& other;
    TSpirometryRecordContainer& later;
    std::unique_ptr<TfTarvoReportCombined> window;
};

// The records are filled while the base class is constructed, so the other meter type has to be
// passed in there; a test body would come too late.
class MixedMetersCombinedReportWindow : public CombinedReportWindow
{
protected:
    MixedMetersCombinedReportWindow()
        : CombinedReportWindow(omOtherNonLinear)
    { }
};

} // namespace

TEST_F(CombinedReportWindow, ShowsTheReportOfThePatientsOpenRecordsJoinedAndStaysBoundToItsOwn)
{
    Show(first);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Combined Report"));
    ASSERT_TRUE(window->lblNoData->isHidden()) << Problems().toStdString();
    const TSpirometryRecordListReadOnly& combined = window->Combiner()->RecordsToCombine();
    ASSERT_EQ(combined.Count(), 2);
    EXPECT_NE(&combined.getSpirometryRecordReadOnly(0), &other.Locked());
    EXPECT_NE(&combined.getSpirometryRecordReadOnly(1), &other.Locked());
    // The analysis runs from the fixture's first day to the later record's
    // last, and holds none of the other patient's readings of 300.
    const TPseudoDayListReadOnly& days = window->Data().PseudoDays();
    ASSERT_GT(days.Count(), 0);
    // The whole part of a date-time is its day, so floor drops the hour at which the analysed day
    // starts.
    EXPECT_EQ(std::floor(days.getPseudoDayReadOnly(0).StartDT()), EncodeDate(2025, 3, 3));
    // Day 13 of the later record, counted from 28 April, is 11 May.
    EXPECT_EQ(std::floor(days.getPseudoDayReadOnly(days.Count() - 1).StartDT()), EncodeDate(2025, 5, 11));
    // The two joined records stay above 400, so a single reading of 300 would fail this.
    EXPECT_GT(window->Data().XYAnalysis().MinY(), 400);
    EXPECT_EQ(window->SerialSpirometryRecord(), &first);

    // The half-scale box sits at the Daily tab's top left, the warning beside it.
    QWidget* daily = window->Tabs[TfTarvoReport::tabDaily];
    EXPECT_EQ(window->cbhalfscale->parentWidget(), daily);
    EXPECT_EQ(window->cbhalfscale->pos(), QPoint(16, 2));
    EXPECT_EQ(window->cbhalfscale->text(), QStringLiteral("Half Scale"));
    EXPECT_EQ(window->WarningLabels[TfTarvoReport::tabDaily]->pos(), QPoint(115, 4));
    EXPECT_EQ(window->WarningLabels[TfTarvoReport::tabDaily]->parentWidget(), daily);

    window->resize(1000, 700);
    window->show();
    SaveForReview(window->grab().toImage(), QStringLiteral("combined-report-daily"));
    window->hide();
}

TEST_F(CombinedReportWindow, HalfScaleGoesIntoTheCombinedRecordOnly)
{
    Show(first);
    // Copies taken before the change, against which the source records are compared afterwards.
    const TSpirometryRecordContainer firstBefore(first.Locked());
    const TSpirometryRecordContainer laterBefore(later.Locked());
    const TCombineAndSplitRecords* before = window->Combiner();
    window->actnHalfScaleExecute();
    EXPECT_NE(window->Combiner(), before) << "combined afresh";
    EXPECT_TRUE(window->cbhalfscale->isChecked());
    EXPECT_EQ(window->Combiner()->Combined().Demographic().HalfScale(), tsYes);
    EXPECT_TRUE(first.Locked().EqualTo(firstBefore.Locked()));
    EXPECT_TRUE(later.Locked().EqualTo(laterBefore.Locked()));
    EXPECT_TRUE(window->lblNoData->isHidden());

    // The other way round: the click on the box must reach both the action and the combined
    // record.
    QTest::mouseClick(window->cbhalfscale, Qt::LeftButton);
    EXPECT_FALSE(window->actnHalfScale->isChecked());
    EXPECT_EQ(window->Combiner()->Combined().Demographic().HalfScale(), tsNo);
}

TEST_F(MixedMetersCombinedReportWindow, WarnsOfLinearAndNonLinearReadingsShownTogether)
{
    Show(first);
    ASSERT_TRUE(window->lblNoData->isHidden()) << Problems().toStdString();
    // Other warnings may come before this one in a label, so only the end of the text is compared.
    for (QLabel* label : window->WarningLabels)
        EXPECT_TRUE(
            label->text().endsWith(QStringLiteral("Warning - Showing linear and non linear readings. ")))
            << label->text().toStdString();
}

TEST_F(CombinedReportWindow, AFailedCombinationShowsNoDataAndSaysWhy)
{
    // The later record overlapping the first cannot be combined with it.
    {
        // The braces end the update before the window reads the record.
        TUpdateBracket<TSpirometryRecord> bracket(later.Editable());
        // 20 March lies within the first record, which starts on 3 March and runs for six weeks.
        // The later record now reaches from 20 March to 11 May and so overlaps it.
        later.Editable().AddReading(EncodeDateTime(2025, 3, 20, 12, 0, 0, 0), {480.0f}, {ortPEF});
    }
    Show(first);
    EXPECT_FALSE(window->lblNoData->isHidden());
    EXPECT_TRUE(window->pgAll->isHidden());
    EXPECT_FALSE(window->CheckAllOk());
    EXPECT_TRUE(Problems().endsWith(QStringLiteral("Could not combine the records for this patient. Dates of "
                                                   "files to combine are not allowed to overlap.")))
        << Problems().toStdString();
    EXPECT_EQ(window->SerialSpirometryRecord(), &first);
}

TEST_F(CombinedReportWindow, SelectsNoDaysAndSuggestsNoDateRanges)
{
    Show(first);
    window->resize(1000, 700);
    window->show();
    // The column of day 3 in page coordinates; the clicks below add 20 each way because the page
    // lies that far inside the panel.
    const QRect days = window->ScreenReport().MaxMinMeanDrawer()->DaysRect(3, 3);
    QWidget* panel = window->Panels[TfTarvoReport::tabDaily];
    // The three ways of clicking that select days in the plain report window.
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
             Qt::KeyboardModifiers(Qt::ControlModifier)})
        QTest::mouseClick(panel, Qt::LeftButton, keys, days.center() + QPoint(20, 20));
    for (int day = 0; day < window->DaySelected().Count(); ++day)
        EXPECT_FALSE(window->DaySelected().Selected(day)) << day;
    TVaskDateRangeListContainer ranges;
    window->SuggestDateRanges(ranges.Editable());
    // Not even the whole record is offered, as it is in the plain report window.
    EXPECT_EQ(ranges.Locked().Count(), 0);
    window->hide();
}

TEST_F(CombinedReportWindow, PreviewBindsTheCombinedRecordAndThenItsOwnAgain)
{
    Show(first);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TVaskReportPrintDialog dialog;
    TShellHooks hooks = ShellHooks();
    // The hook hands out the PDF printer and the dialog by address, so both are declared before it
    // and outlive its use.
    hooks.PrintDialog = [&] { return TProgramPrintDialog{&printer, &dialog}; };
    const TScopedShellHooks program(hooks);
    const TScopedMessageBoxHandler messages(NoMessage());
    const TSpirometryRecordContainer* boundWhilePreviewing = nullptr;
    // The handler runs while the preview is open, the only moment at which the temporary binding
    // can be seen.
    const TScopedShowModalHandler shown([&](TVaskForm&) {
        boundWhilePreviewing = window->SerialSpirometryRecord();
        return 2;
    });
    window->DoPrintPreview();
    ASSERT_NE(boundWhilePreviewing, nullptr);
    // Comparing addresses shows that the combined record itself is bound, not a copy of it.
    EXPECT_EQ(&boundWhilePreviewing->Locked(), &window->Combiner()->Combined());
    EXPECT_EQ(window->SerialSpirometryRecord(), &first);
    // Still the own record's client: a change of it combines again.
    const TCombineAndSplitRecords* before = window->Combiner();
    // Changed on the record and not through the window, so a new combiner shows that the window
    // heard of it.
    first.Editable().Demographic().SetWorkplace(QStringLiteral("Mill"));
    EXPECT_NE(window->Combiner(), before);
}

// The PDF is written by a child run of this test program.
TEST(CombinedReportPrinting, PrintsTheCombinedRecord)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("combined.pdf"));
    // The child is named by its full test name, and the path of the PDF reaches it through the
    // environment variable. The DISABLED_ prefix keeps it out of an ordinary run.
    ASSERT_TRUE(RunChildTest(QStringLiteral("CombinedReportPrintingChild.DISABLED_PrintsBothRecordsOfA"),
        QStringLiteral("TARVO_COMBINED_REPORT_PDF"), pdf));
    const QString printed = PdfText(pdf);
    // The period runs from the first day of one record to the last day of the other, so neither
    // record printed alone would show it.
    EXPECT_TRUE(printed.contains(QStringLiteral("03/03/2025 - 11/05/2025"))) << printed.toStdString();
}

// Run only as the child of the test above.
TEST(CombinedReportPrintingChild, DISABLED_PrintsBothRecordsOfA)
{
    // Sets up the fixture's controller and records inside a plain test. The body is empty because
    // the fixture's base class leaves TestBody pure virtual, and without an override no object
    // could be made.
    struct TPrintRun : CombinedReportWindow
    {
        void TestBody() override { }
    } run;
    const QString pdf = qEnvironmentVariable("TARVO_COMBINED_REPORT_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(pdf);
    TPrintWholeDocument prints;
    run.window = std::make_unique<TfTarvoReportCombined>(nullptr, &run.first);
    run.window->SetSupressWarnings(true);
    run.window->DoPrint();
    EXPECT_EQ(run.window->SerialSpirometryRecord(), &run.first);
}
