#pragma once

#include "foundation/report/ReportCellMouse.h"
#include "reports/TarvoReportGenerator.h"

#include <QObject>

#include <functional>
#include <memory>

class TDrawMaxMinMeanGraph;
class TReportPageActions;
class TVaskReportPicture;
class TVaskReportScreenDrawer;
class TVaskReportScreenPage;
class TVaskReportControlCell;
class TVaskReportControls;

// The patient report laid out on screen pages, one page per section, which a
// window finds through the section accessors. The daily graph tells the
// mouse through MaxMinMeanMouse. The page buttons of the screen report
// (TTarvoScreenReportGenerator) reach the window through the page actions;
// they are made by the report's controls, which are live push buttons in the
// report window and take only their room in a picture drawn without one.
//
// A button's work never runs inside its own click: the handler reads the
// button's tag and posts the work to the event loop, because a change of the
// record rebuilds the report, which retires the very button being clicked.
// Work still pending when the generator is freed is dropped.
class TTarvoScreenCombinedReportGenerator : public TTarvoReportGenerator
{
public:
    // The actions (none: the buttons do nothing) and the controls (none: the
    // buttons hold no control) must outlive the generator.
    explicit TTarvoScreenCombinedReportGenerator(
        TReportPageActions* actions = nullptr, const TVaskReportControls* controls = nullptr);
    ~TTarvoScreenCombinedReportGenerator() override;

    // Builds the report for the reference canvas (the window's panel) with
    // the message processor, then a new screen drawer with pages of 500 by
    // 500 at the form's pixels per inch. A calendar-day analysis that fails
    // raises "Could not solar interpret data." and leaves the previous pages.
    void UpdateReport(TSpirometryRecordContainer& patient, const TCalculateTarvo2bScore& data,
        std::shared_ptr<IProcessUserMessage> messages, int formPixelsPerInch, const QPaintDevice& refCanvas,
        bool HideComplexScores);
    // Measures and draws the pages; every control is disabled for a read-only
    // record. Running out of memory shows "There is not enough memory to show
    // the report." and keeps what was drawn; other errors reach the caller.
    void Draw();

    // Each section present takes the next page index in section order.
    bool BuildReport(TSpirometryRecordContainer& patient, const TCalculateTarvo2bScore& data,
        bool HideComplexScores, const QPaintDevice& refdc, bool forPrinter) override;
    // Then no drawer and no section has a page. The controls stay with the
    // previous document until the next build.
    void FreeReport() override;

    // The section's screen page and its picture; none without a drawer, when
    // the section is absent or its page was not drawn.
    TVaskReportScreenPage* MaxMinMeanPage() const { return SectionPage(FMaxMinMean); }
    TVaskReportScreenPage* HourlyPage() const { return SectionPage(FHourly); }
    TVaskReportScreenPage* HourlyFromWakePage() const { return SectionPage(FHourlyFromWake); }
    TVaskReportScreenPage* ShiftTrendsPage() const { return SectionPage(FShiftTrends); }
    TVaskReportScreenPage* ConclusionsPage() const { return SectionPage(FConclusions); }
    const TVaskReportPicture* MaxMinMeanMetafile() const { return PageMetafile(MaxMinMeanPage()); }
    const TVaskReportPicture* HourlyMetafile() const { return PageMetafile(HourlyPage()); }
    const TVaskReportPicture* HourlyFromWakeMetafile() const { return PageMetafile(HourlyFromWakePage()); }
    const TVaskReportPicture* ShiftTrendsMetafile() const { return PageMetafile(ShiftTrendsPage()); }
    const TVaskReportPicture* ConclusionsMetafile() const { return PageMetafile(ConclusionsPage()); }

    // The daily graph's mouse: the graph of every build tells its signals, so
    // a window connects to it once.
    TVaskReportCellMouse& MaxMinMeanMouse() { return FMaxMinMeanMouse; }
    // The daily graph of the last build; none before.
    const TDrawMaxMinMeanGraph* MaxMinMeanDrawer() const;
    TVaskReportScreenDrawer* Drawer() const { return FDrawer.get(); }

    // The page buttons, called with their button's tag. Each posts its work.
    void AddCommentClick(int tag);
    void AddOpinionClick(int tag);
    void EditCommentClick(int tag);
    void EditOpinionClick(int tag);
    // Asks "Do you wish to delete this comment?" (this opinion) with its
    // text; Yes marks it deleted, which changes the record.
    void DeleteCommentClick(int tag);
    void DeleteOpinionClick(int tag);
    void CheckAllOutliersClick(int tag);
    // Sets the record's own analysis settings as recommended, unless the
    // record has problems that stop it; then shows them together under
    // "Cannot set as recommended" and changes nothing.
    void SetAsRecommendedClick(int tag);

    // The problems that stop setting the record's settings as recommended,
    // each further one after two line breaks; empty when none.
    QString SetAsRecommendedProblems() const;

protected:
    // The daily graph with the mouse handlers, below, splittable both ways.
    void AddMaxMinMeanGraph() override;
    // Then, in basic mode, the paragraph on help and referrals.
    void AddScores() override;
    // Hides every page control.
    void HideWinControls() override;

    // A new button cell on the reference canvas calling the handler.
    std::unique_ptr<TVaskReportControlCell> ButtonCell(
        const QString& caption, int tag, void (TTarvoScreenCombinedReportGenerator::*handler)(int tag));
    TReportPageActions* Actions() const { return FActions; }

private:
    TVaskReportScreenPage* SectionPage(int index) const;
    static const TVaskReportPicture* PageMetafile(const TVaskReportScreenPage* page);
    // Runs the work once control is back in the event loop.
    void Post(std::function<void()> work);
    void DeleteComment(int index);
    void DeleteOpinion(int index);
    void SetAsRecommended();

    TReportPageActions* FActions;
    const TVaskReportControls& FControls;
    const QPaintDevice* FRefCanvas = nullptr;
    std::shared_ptr<IProcessUserMessage> FMessages;
    std::unique_ptr<TVaskReportScreenDrawer> FDrawer;
    TVaskReportCellMouse FMaxMinMeanMouse;
    // Carries the posted work; freeing it drops what is still pending.
    std::unique_ptr<QObject> FPosted;
    int FMaxMinMean = -1;
    int FHourly = -1;
    int FHourlyFromWake = -1;
    int FShiftTrends = -1;
    int FConclusions = -1;
};
