#pragma once

#include "analysis/AveragePefByHourByShift.h"
#include "analysis/AveragePefByHourFromWaking.h"
#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPositioners.h"
#include "graphs/AverageHourFromWakingGraphs.h"
#include "graphs/AverageHourGraphs.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "graphs/NthDayOfPeriodGraph.h"
#include "graphs/NumberPreferenceGraph.h"
#include "reports/ReportStyles.h"

#include <QStringList>

#include <memory>
#include <vector>

class IProcessUserMessage;
class QPaintDevice;
class TBackgroundAnalysis;
class TCalculateTarvo2bScore;
class TInterpretationReadOnly;
class TSpirometryRecordContainer;
class TSpirometryRecordReadOnly;
class TVaskReportTableFormer;

// The full patient report of one record and its analysis, as a report
// document: the daily graph with the exposure legend, opinions and comments;
// the graphs by time of day; the graphs from waking; the shift trends; the
// conclusions (patient details, quality, number preference, diurnal
// variation, work exposures, scores and warnings); and the page footer. The
// generator only builds the document: the screen and printer variants lay it
// out with a drawer of their own.
class TTarvoReportGenerator : public TObject
{
public:
    // The analyses a build makes beside the caller's.
    enum class TBesideAnalysis { CalendarDays, KeptRanges, Exposure };

    explicit TTarvoReportGenerator(IProcessUserMessage* messageprocessor = nullptr);
    ~TTarvoReportGenerator() override;

    // Builds the report afresh: calculates the calendar-day analysis (raising
    // "Could not solar interpret data." before anything else changes when the
    // interpreter had to change its settings), retires the previous document,
    // renders every graph once for the reference device and adds the
    // sections. Answers whether the conclusions exist (always, once built).
    // The record and the analysis must outlive the document's use.
    //
    // The analyses beside the caller's (calendar days, excluded ranges kept,
    // each work exposure) and the graphs are made on worker threads, which
    // read the record and the analysis until the build's work has ended:
    // what the build tells the user is held until then and told in its
    // order, also when the build raises (a message box would run the event
    // loop, in which the record may change). An error of the work is raised
    // here with its own text.
    virtual bool BuildReport(TSpirometryRecordContainer& patient, const TCalculateTarvo2bScore& data,
        bool HideComplexScores, const QPaintDevice& refdc, bool forPrinter);
    // Frees the graphs, keeps the current document as the previous one
    // (freeing the one before) and starts an empty document.
    virtual void FreeReport();

    // Paragraphs "dd/mm - dd/mm, " + text for the day interpreter's
    // explanations of types 0 and 1.
    void AddExplanations();

    TReportStyle& Style() { return FStyle; }
    TVaskReportDocument& Document() { return *FDocument; }
    const TVaskReportDocument& Document() const { return *FDocument; }
    // The document of the build before the current one; none before.
    const TVaskReportDocument* LastDocument() const { return FLastDocument.get(); }
    // The calendar-day analysis of the last build; none before.
    const TCalculateTarvo2bScore* SolarData() const { return FSolarData.get(); }
    bool AnyMaxMinMean() const { return FAnyMaxMinMean; }
    bool AnyHourly() const { return FAnyHourly; }
    bool AnyHourlyFromWake() const { return FAnyHourlyFromWake; }
    bool AnyShiftTrends() const { return FAnyShiftTrends; }
    bool AnyConclusions() const { return FAnyConclusions; }
    int NumHourlyGraphs() const { return FNumHourlyGraphs; }
    int NumHourlyFWGraphs() const { return FNumHourlyFWGraphs; }

protected:
    virtual bool AddMaxMinMeanSection();
    virtual void AddMaxMinMeanGraph();
    virtual void AddCommentsAndOpinions();
    virtual bool AddShiftTrendsSection(bool previous);
    virtual void AddQuality();
    virtual void AddExtremeReadings();
    virtual void AddOpinionScores();
    virtual void AddScores();
    virtual void AddInterpretationWarnings();
    virtual void AddNotRecommendedWarning();
    // Hides the page controls of a screen report; nothing here.
    virtual void HideWinControls() { }

    // Makes one of the analyses beside the caller's from the record and the
    // settings of the caller's analysis (an exposure's with only the
    // exposure at the index included), telling the user through the
    // processor: the calendar-day analysis (SolarData.h), the one keeping
    // the excluded ranges in (MaxMinMeanGraph.h) or the exposure's. Called
    // on worker threads side by side, so it may read only the record and
    // the settings.
    virtual std::unique_ptr<TCalculateTarvo2bScore> MakeBesideAnalysis(TBesideAnalysis kind,
        const TSpirometryRecordReadOnly& patient, const TInterpretationReadOnly& settings, int exposure,
        IProcessUserMessage* messages) const;

    void FreeGraphs();
    // The analyses a build makes beside its own, begun together.
    struct TBesideAnalyses;
    // The work one build begins on worker threads.
    struct TReportWork;
    // Makes the calendar-day analysis and the graphs through the work,
    // telling what the work told to the processor given; the work has
    // ended when it returns or raises.
    void BuildGraphs(bool HideComplexScores, const QPaintDevice& refdc, IProcessUserMessage* told);
    // Begins the analyses and the graphs, the daily graph's drawing waiting
    // for the work's calendar-day analysis.
    void StartWork(TReportWork& work, bool HideComplexScores, const QPaintDevice& refdc);
    // The graphs: the exposure and number preference graphs drawn here, the
    // others taken from the work.
    void CreateGraphs(const QPaintDevice& refdc, TReportWork& work, IProcessUserMessage* told);
    void AddWorkExposureLegend();
    // After a section's first graph only: the half-scale watermark. Then the
    // placement of the section's following graphs.
    void GraphAdded(bool& sectionAny, TVaskReportChangePositionTypes& modifiers,
        TVaskReportPositionFromCellType& positioner, TVaskReportChangePositionTypes nextModifiers,
        TVaskReportPositionFromCellType nextPositioner);
    bool AddHourlySection(bool previous);
    bool AddHourlyFromWakeSection(bool previous);
    void AddPatientDetails(bool previous);
    void AddConclusionsBody();
    void AddNumberPreference();
    void AddDiurnalVariationSection();
    void AddDiurnalVariationTable();
    void AddWorkExposuresTable();
    bool AddConclusionsSection(bool previous);
    // The current opinions as "description, text (user)" paragraphs.
    void AddCurrentOpinionParagraphs(TVaskReportDocumentObjectList& list) const;
    void AddHalfScaleWatermark(TVaskReportDocumentObjectList& list) const;
    bool HalfScale() const;
    // The record's predicted value for its reading type; a value of 0 or
    // less means there is none.
    bool HasPredicted() const;
    bool IsPef() const;

    const TSpirometryRecordReadOnly& Patient() const { return *FPatient; }
    // The record's container, through which the screen report's buttons edit it.
    TSpirometryRecordContainer& PatientContainer() const { return *CPatient; }
    const TCalculateTarvo2bScore& Data() const { return *FData; }
    // The daily graph of the last build; none before.
    const TDrawMaxMinMeanGraphToMetaFile* MaxMinMeanGraph() const { return maxminmean.get(); }
    void SetMessageProcessor(IProcessUserMessage* messages) { fmessageprocessor = messages; }
    // The lines of a comment or an opinion, CR LF or LF between them.
    static QStringList TextLines(const QString& text);
    bool ForPrinter() const { return FForPrinter; }
    IProcessUserMessage* MessageProcessor() const { return fmessageprocessor; }

private:
    // Adds the metafile of the graph with the placement, then GraphAdded.
    void AddGraphPicture(const TMetafileGraph& graph, bool& sectionAny,
        TVaskReportChangePositionTypes& modifiers, TVaskReportPositionFromCellType& positioner,
        bool allowSplitAcross, bool allowSplitDown, TVaskReportChangePositionTypes nextModifiers,
        TVaskReportPositionFromCellType nextPositioner);
    void CreateExposureGraphs(const QPaintDevice& refdc,
        std::vector<std::unique_ptr<TBackgroundAnalysis>>& analyses, IProcessUserMessage* told);
    // That analysis: the one the exposure graphs were drawn from when there
    // are such graphs, else one made into `made`.
    const TCalculateTarvo2bScore& ExposureAnalysis(
        int index, std::unique_ptr<TCalculateTarvo2bScore>& made) const;

    const TSpirometryRecordReadOnly* FPatient = nullptr;
    TSpirometryRecordContainer* CPatient = nullptr;
    const TCalculateTarvo2bScore* FData = nullptr;
    std::unique_ptr<TCalculateTarvo2bScore> FSolarData;
    std::unique_ptr<TVaskReportDocument> FDocument;
    std::unique_ptr<TVaskReportDocument> FLastDocument;
    TReportStyle FStyle;
    bool FAnyMaxMinMean = false;
    bool FAnyHourly = false;
    bool FAnyHourlyFromWake = false;
    bool FAnyShiftTrends = false;
    bool FAnyConclusions = false;
    bool FForPrinter = false;

    std::unique_ptr<TDrawMaxMinMeanGraphToMetaFile> maxminmean;
    std::unique_ptr<TMetafileGraphAverageHour> wah, dah, aah, nah;
    std::unique_ptr<TMetafileGraphAverageHourWEList> eah;
    int FNumHourlyGraphs = 0;
    std::unique_ptr<TMetafileGraphAverageHourFromWake> wahfw, dahfw, aahfw, nahfw;
    std::unique_ptr<TMetafileGraphAverageHourFromWakeWEList> eahfw;
    int FNumHourlyFWGraphs = 0;
    std::unique_ptr<TMetafileGraphNthDayOfPeriod> wnth, dnth, anth, nnth;
    std::unique_ptr<TMetafileGraphNumberPreference> onf, tnf;
    // The single-exposure analyses the exposure graphs read, in the exposures' order.
    std::vector<std::unique_ptr<TCalculateTarvo2bScore>> FExposureAnalyses;
    // Their curves marked and measured against the main rest curves.
    std::vector<std::unique_ptr<TAveragePefByHourByShiftContainer>> FExposureCopies;
    std::vector<std::unique_ptr<TAveragePefByHourFromWakingByShiftContainer>> FExposureFromWakeCopies;

    IProcessUserMessage* fmessageprocessor;
};
