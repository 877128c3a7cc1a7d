/*
 * Turns a record and its analysis into screen pages and answers the buttons on them. UpdateReport
 * stores the canvas and the message processor, runs the build and then makes a drawer; Draw lays
 * the built document out with that drawer. BuildReport numbers the sections that are present, and
 * the page accessors use those numbers to find a section's page. Clicks take a separate path: a
 * handler queues its work through Post, and the work later calls the page actions or edits the
 * record through its container. FreeReport drops the drawer and the section numbers together, so
 * the accessors then find no page.
 */
#include "reports/TarvoScreenCombinedReportGenerator.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/Interpreter.h"
#include "analysis/KorvoInterpretation.h"
#include "foundation/core/Exceptions.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportControls.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "record/Interpretation.h"
#include "record/ModelMessages.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/ProductWebSite.h"
#include "reports/ReportPageActions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <new>

namespace {

// The default page of the screen drawer, before a measurement sizes it.
constexpr int DefaultPageSize = 500;

const QString TwoLineBreaks = QStringLiteral("\r\n\r\n");

// The controls of a report drawn without a window.
const TVaskReportControls WithoutWindow;

// The match ignores case and looks anywhere in the text, so "Out of Memory" counts as a memory
// error.
bool MentionsMemory(const QString& message)
{
    return message.contains(QStringLiteral("memory"), Qt::CaseInsensitive);
}

void ShowNotEnoughMemory()
{
    ShowModelMessage(QStringLiteral("There is not enough memory to show the report."));
}

} // namespace

// FControls is a reference bound straight to the caller's object or to the file's WithoutWindow.
// Nothing is copied, which is why the controls passed in must outlive the generator.
TTarvoScreenCombinedReportGenerator::TTarvoScreenCombinedReportGenerator(
    TReportPageActions* actions, const TVaskReportControls* controls)
    : FActions(actions)
    , FControls(controls != nullptr ? *controls : WithoutWindow)
    , FPosted(std::make_unique<QObject>())
{ }

// Defined here because the header only forward-declares the screen drawer, and its unique_ptr
// needs the complete type to delete it.
TTarvoScreenCombinedReportGenerator::~TTarvoScreenCombinedReportGenerator() = default;

void TTarvoScreenCombinedReportGenerator::UpdateReport(TSpirometryRecordContainer& patient,
    const TCalculateTarvo2bScore& data, std::shared_ptr<IProcessUserMessage> messages, int formPixelsPerInch,
    const QPaintDevice& refCanvas, bool HideComplexScores)
{
    // Must be set before the build, because ButtonCell dereferences it while the sections are
    // being added.
    FRefCanvas = &refCanvas;
    // The base class keeps only a raw pointer to the processor, so the shared pointer held here
    // keeps it alive. The raw pointer is replaced right after, before anything is built with it.
    FMessages = std::move(messages);
    SetMessageProcessor(FMessages.get());
    BuildReport(patient, data, HideComplexScores, refCanvas, false);
    // Made only after the build has succeeded: an exception from BuildReport skips this step.
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        refCanvas, DefaultPageSize, DefaultPageSize, formPixelsPerInch);
}

void TTarvoScreenCombinedReportGenerator::Draw()
{
    if (!FDrawer)
        return;
    try {
        FDrawer->MeasureDocument(Document(), Style());
        FDrawer->DrawDocument(Document(), Style());
    } catch (const std::bad_alloc&) {
        // Needs a handler of its own ahead of std::exception, from which it derives: its what()
        // text need not contain "memory", and the last handler would then rethrow it.
        ShowNotEnoughMemory();
    } catch (const Exception& e) {
        // The bare throw passes on the original exception with its own type, so the caller can
        // still tell errors apart.
        if (!MentionsMemory(e.Message()))
            throw;
        ShowNotEnoughMemory();
    } catch (const std::exception& e) {
        if (!MentionsMemory(QString::fromUtf8(e.what())))
            throw;
        ShowNotEnoughMemory();
    }
    // Also reached after a memory error has been shown, so buttons on pages that were already
    // drawn are disabled too for a read-only record.
    if (Patient().IsReadOnly())
        FControls.setEnabled(*FDrawer, false);
}

bool TTarvoScreenCombinedReportGenerator::BuildReport(TSpirometryRecordContainer& patient,
    const TCalculateTarvo2bScore& data, bool HideComplexScores, const QPaintDevice& refdc, bool forPrinter)
{
    const bool result =
        TTarvoReportGenerator::BuildReport(patient, data, HideComplexScores, refdc, forPrinter);
    int next = 0;
    // Gives a present section the next number and an absent one -1. With the daily graph, the
    // graphs from waking and the conclusions only, the five indexes become 0, -1, 1, -1, 2. The
    // calls below must stay in the order in which the sections become pages, or the accessors
    // would return the wrong page.
    const auto place = [&next](bool present, int& index) { index = present ? next++ : -1; };
    place(AnyMaxMinMean(), FMaxMinMean);
    place(AnyHourly(), FHourly);
    place(AnyHourlyFromWake(), FHourlyFromWake);
    place(AnyShiftTrends(), FShiftTrends);
    place(AnyConclusions(), FConclusions);
    return result;
}

void TTarvoScreenCombinedReportGenerator::FreeReport()
{
    TTarvoReportGenerator::FreeReport();
    FDrawer.reset();
    FMaxMinMean = FHourly = FHourlyFromWake = FShiftTrends = FConclusions = -1;
}

TVaskReportScreenPage* TTarvoScreenCombinedReportGenerator::SectionPage(int index) const
{
    // A section can have an index before its page exists, for example between UpdateReport and
    // Draw or after drawing ran out of memory. With two pages drawn, index 2 therefore gives none.
    if (!FDrawer || index < 0 || index >= FDrawer->SequentialPageCount())
        return nullptr;
    return FDrawer->getSequentialScreenPage(index);
}

const TVaskReportPicture* TTarvoScreenCombinedReportGenerator::PageMetafile(const TVaskReportScreenPage* page)
{
    return page ? page->Metafile() : nullptr;
}

const TDrawMaxMinMeanGraph* TTarvoScreenCombinedReportGenerator::MaxMinMeanDrawer() const
{
    return MaxMinMeanGraph();
}

void TTarvoScreenCombinedReportGenerator::AddMaxMinMeanGraph()
{
    // The daily graph must already have been made, as it is dereferenced unchecked. The mouse is a
    // member of the generator, not of the document, so a window's connections survive a rebuild.
    AddMetafile(Document(), MaxMinMeanGraph()->MetaFile(), crpBelow, {}, true, true, &FMaxMinMeanMouse);
}

void TTarvoScreenCombinedReportGenerator::AddScores()
{
    TTarvoReportGenerator::AddScores();
    if (!TarvoOptions().checkUIModeAtMost(uimBasic))
        return;
    AddSetStyle(Document(), 0);
    AddSetSpacings(Document(), {0, 0, 20, 0}, {});
    AddParagraph(Document(), HelpAndReferralParagraph(), 100, cmtRmg, crpBelow, {}, false, false);
}

void TTarvoScreenCombinedReportGenerator::HideWinControls()
{
    if (FDrawer)
        FControls.setVisible(*FDrawer, false);
}

std::unique_ptr<TVaskReportControlCell> TTarvoScreenCombinedReportGenerator::ButtonCell(
    const QString& caption, int tag, void (TTarvoScreenCombinedReportGenerator::*handler)(int tag))
{
    // The lambda holds a plain pointer to this generator, so the cell's control must not call it
    // after the generator is gone. The tag comes back as the handler's argument when the button is
    // pressed.
    return FControls.NewButtonCell(
        caption, *FRefCanvas, tag, [this, handler](int tag) { (this->*handler)(tag); });
}

void TTarvoScreenCombinedReportGenerator::Post(std::function<void()> work)
{
    // FPosted is the context object of the queued call: Qt discards calls still queued for an
    // object that is destroyed, so the work never runs on a freed generator.
    QMetaObject::invokeMethod(
        FPosted.get(),
        [work = std::move(work)] {
            // Errors are shown here because Qt's event loop is not meant to have exceptions thrown
            // through it.
            try {
                work();
            } catch (const std::exception& e) {
                ShowModelMessage(QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()));
            }
        },
        Qt::QueuedConnection);
}

void TTarvoScreenCombinedReportGenerator::AddCommentClick(int)
{
    Post([this] {
        if (FActions)
            FActions->AddComment();
    });
}

void TTarvoScreenCombinedReportGenerator::AddOpinionClick(int)
{
    Post([this] {
        if (FActions)
            FActions->AddOpinion();
    });
}

void TTarvoScreenCombinedReportGenerator::EditCommentClick(int index)
{
    Post([this, index] {
        if (FActions)
            FActions->EditComment(index);
    });
}

void TTarvoScreenCombinedReportGenerator::EditOpinionClick(int index)
{
    Post([this, index] {
        if (FActions)
            FActions->EditOpinion(index);
    });
}

void TTarvoScreenCombinedReportGenerator::DeleteCommentClick(int index)
{
    Post([this, index] { DeleteComment(index); });
}

void TTarvoScreenCombinedReportGenerator::DeleteOpinionClick(int index)
{
    Post([this, index] { DeleteOpinion(index); });
}

void TTarvoScreenCombinedReportGenerator::CheckAllOutliersClick(int)
{
    Post([this] {
        // Both are looked up when the work runs, not at the click, so the analysis passed on is
        // that of the latest build.
        if (FActions && SolarData())
            FActions->CheckAllOutliers(*SolarData());
    });
}

void TTarvoScreenCombinedReportGenerator::SetAsRecommendedClick(int)
{
    Post([this] { SetAsRecommended(); });
}

void TTarvoScreenCombinedReportGenerator::DeleteComment(int index)
{
    TTarvoCommentList& comments = PatientContainer().Editable().AllComments();
    // The index was taken when the button was made and the work runs later, so it is checked again
    // against the list as it is now.
    if (!FActions || index < 0 || index >= comments.Count())
        return;
    TTarvoCommentContainer& comment = *comments.getComment(index);
    // The comment is marked and stays in the list, so the indexes held by the other buttons still
    // point at the right entries.
    if (FActions->Confirm(QStringLiteral("Do you wish to delete this comment?") + TwoLineBreaks
            + comment.ReadOnlyItem().Comment()))
        comment.EditableItem().SetDeleted(true);
}

void TTarvoScreenCombinedReportGenerator::DeleteOpinion(int index)
{
    TTarvoOpinionList& opinions = PatientContainer().Editable().AllOpinions();
    // As for comments, the index counts every opinion in the list, including those marked deleted.
    if (!FActions || index < 0 || index >= opinions.Count())
        return;
    TTarvoOpinionContainer& opinion = *opinions.getOpinion(index);
    if (FActions->Confirm(QStringLiteral("Do you wish to delete this opinion?") + TwoLineBreaks
            + opinion.ReadOnlyItem().Opinion()))
        opinion.EditableItem().SetDeleted(true);
}

QString TTarvoScreenCombinedReportGenerator::SetAsRecommendedProblems() const
{
    const TSpirometryRecordReadOnly& record = Patient();
    QStringList problems;
    const TarvoMeterType meter = record.Demographic().MeterType();
    if (meter == omUnknown || meter == omOtherNonLinear)
        problems << QStringLiteral(
            "Tarvo needs to know which type of peak flow meter the patient used. Please click \"View - "
            "Patient Demographics\" to type this in and try again.");
    if (!record.Timeline().ValidEventOrder())
        problems << QStringLiteral(
            "The events (\"Wake Up\", \"Start Work\" etc) are not in the correct order. Please click \"View "
            "- Data Sheet\" to make corrections. The record must start with a \"Wake Up\" event and finish "
            "with a \"Go To Bed\" Event. Once in the data sheet you can click on \"Additional - Go to next "
            "invalid event\" and Tarvo will  show you roughly where the problem is. Keep doing this until "
            "the "
            "\"Additional - go to next invalid event\" option is greyed out and then try again.");
    TInterpretationContainer recommended;
    // The recommended settings are tried on a copy, so finding the problems leaves the record's
    // own settings untouched.
    recommended.Editable().Copy(record.Demographic().Interpretation());
    recommended.Editable().setAsReccomended();
    TInterpreter interpreter;
    interpreter.setInterpretation(recommended.Locked(), record);
    interpreter.Interpret(record, nullptr);
    // Without a day interpreter there is no waking reading to complain about, and nothing is
    // added.
    if (interpreter.DayInterpreter() && interpreter.DayInterpreter()->WakingReadingProblem())
        problems << QStringLiteral(
            "In order to perform \"Pseudo Day Interpretation\" Tarvo needs to have readings within 90 "
            "minutes "
            "of waking up. This record does not have enough of these. This is not an issue that can be "
            "fixed, so its best not to worry about it. The results are nearly as good even without the "
            "\"Pseudo Day Interpretation\".");
    return problems.join(TwoLineBreaks);
}

void TTarvoScreenCombinedReportGenerator::SetAsRecommended()
{
    const QString problems = SetAsRecommendedProblems();
    // Problems stop the change even when there are no page actions to show them.
    if (!problems.isEmpty()) {
        if (FActions)
            FActions->ShowProblems(QStringLiteral("Cannot set as recommended"), problems);
        return;
    }
    PatientContainer().Editable().Demographic().Interpretation().setAsReccomended();
}
