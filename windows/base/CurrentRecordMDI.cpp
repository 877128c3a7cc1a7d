/*
 * Keeps a window's analysis and its warning in step with the record it is bound to. Each change
 * that reaches an open, bound window replaces the analysis in FData, turns its findings into
 * flags, redraws and then decides whether to tell the user. FAllOk and FInterpAsRequested say
 * whether there is anything to tell, and the separate flags choose the wording. FShowMessage keeps
 * a warning pending until the window is active, while FWarned and FWarnedEvents remember what was
 * already shown. FPatient is a plain pointer, so each binding needs its matching UnregisterClient.
 */
#include "windows/base/CurrentRecordMDI.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/UserMessageAddToStringList.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "windows/base/HelpPages.h"

#include <QGuiApplication>

namespace {

// Reports of more days than this, or of a wider range of values than this
// many major units, would take too long to draw.
constexpr int MaximumDays = 2000;
constexpr double MaximumRangeInMajorUnits = 100;

const QString PartSeparator = QStringLiteral("\r\n\r\n");

// The record's event markers, kind and time, in timeline order.
std::vector<std::pair<int, qint64>> EventMarkers(const TSpirometryRecordReadOnly& record)
{
    std::vector<std::pair<int, qint64>> markers;
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        // Readings are left out, so adding one does not alter the result. Kind and time are kept
        // as integers so that two results can be compared with ==.
        if (item.IsEventMarker())
            markers.emplace_back(int(item.ItemType()), DateTimeToMSecs(item.DateTime()));
    }
    return markers;
}

// Puts the separator only between parts that have text: "A", an empty part and "B" give "A", a
// blank line and "B".
void AddPart(QString& text, const QString& part)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += PartSeparator;
    text += part;
}

} // namespace

TfCurrentSerialSpirometryRecordMDI::TfCurrentSerialSpirometryRecordMDI(QWidget* parent)
    : TFIKnowsMDIChild(parent)
    , FData(std::make_unique<TCalculateTarvo2bScore>())
{ }

TfCurrentSerialSpirometryRecordMDI::~TfCurrentSerialSpirometryRecordMDI()
{
    // FPatient is null once the record has closed, so only a record that is still open is told
    // here.
    if (FPatient)
        FPatient->Locked().UnregisterClient(*this);
}

void TfCurrentSerialSpirometryRecordMDI::Refresh()
{
    RecordChanged(cBatch);
}

TSpirometryRecordContainer* TfCurrentSerialSpirometryRecordMDI::GetSerialSpirometryRecord() const
{
    return FPatient;
}

TSpirometryRecord& TfCurrentSerialSpirometryRecordMDI::GetRecordE() const
{
    return FPatient->Editable();
}

const TSpirometryRecordReadOnly& TfCurrentSerialSpirometryRecordMDI::GetRecordL() const
{
    return FPatient->Locked();
}

void TfCurrentSerialSpirometryRecordMDI::SetSerialSpirometryRecord(TSpirometryRecordContainer& Value)
{
    // Binding the same record again must not register this window twice, and a closing window must
    // not take a new record.
    if (Closing() || FPatient == &Value)
        return;
    if (FPatient)
        FPatient->Locked().UnregisterClient(*this);
    FPatient = &Value;
    // Must come before RegisterClient, whose answer already runs a recalculation and may warn. The
    // warning remembered from the old record would otherwise silence an equal one for the new
    // record.
    RecordAssigned();
    Value.Locked().RegisterClient(*this);
}

void TfCurrentSerialSpirometryRecordMDI::RecordAssigned()
{
    FShowMessage = true;
    FWarned.clear();
    FWarnedEvents.clear();
}

void TfCurrentSerialSpirometryRecordMDI::ProcessRecordChange()
{
    FShowMessage = true;
    Recalculate();
    UpdateDisplay();
    ShowProblemWarning(false);
}

void TfCurrentSerialSpirometryRecordMDI::UpdateDisplay()
{ }

void TfCurrentSerialSpirometryRecordMDI::Recalculate()
{
    // The old analysis is destroyed here, so references taken earlier through Data() must not be
    // kept across a change. The flags are reset as well, so nothing from the last run survives
    // when no record is bound.
    FData = std::make_unique<TCalculateTarvo2bScore>();
    FCalculationErrors.Clear();
    FValidEventOrder = false;
    FAnyData = false;
    FDataValid = false;
    FInterpAsRequested = false;
    if (FPatient) {
        const TSpirometryRecordReadOnly& record = FPatient->Locked();
        // An exception from either step becomes a line in FCalculationErrors, which
        // DescribeProblems later prints. The flags below are then read from the analysis as far as
        // it got.
        try {
            FData->Interpreter().setInterpretation(GetInterpretation(), record);
            TProcessMessageInStrings messages(FCalculationErrors, QString());
            FData->Calculate(record, &messages);
        } catch (const Exception& e) {
            FCalculationErrors.Add(QStringLiteral("Unexpected Error: ") + e.Message());
        } catch (const std::exception& e) {
            FCalculationErrors.Add(QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()));
        }
        FValidEventOrder = record.Timeline().ValidEventOrder();
        FAnyData = FData->PseudoDays().Count() > 0;
        FDataValid = FData->DataValid();
        // The interpreter may end up with other settings than those asked for. ShowProblemWarning
        // treats that as something to tell even when FAllOk is true.
        FInterpAsRequested = GetInterpretation().EqualTo(FData->Interpreter().InterpretationReadOnly());
    }

    // Both size checks start as passed and stay so when a window has switched them off. They also
    // run without a record, on the new analysis.
    FAcceptableReadingRange = true;
    if (FCheckReadingRange) {
        const KDFReadingType type = FData->Interpreter().InterpretationReadOnly().ReadingType();
        const TXYAnalysisReadOnly& readings = FData->XYAnalysis();
        // The limit follows the reading type: with a major unit of 50, a spread of 5000 between
        // lowest and highest reading still passes and 5001 does not.
        FAcceptableReadingRange =
            MaximumRangeInMajorUnits * ReadingTypeMajorUnit(type) >= readings.MaxY() - readings.MinY();
    }
    FAcceptableNumberofDays = true;
    // The limit itself is refused: 1999 days pass, 2000 do not.
    if (FCheckNumberOfDays)
        FAcceptableNumberofDays = FData->PseudoDays().Count() < MaximumDays;
    FAllOk = CheckAllOk();
}

bool TfCurrentSerialSpirometryRecordMDI::CheckAllOk() const
{
    // Event order and calculation messages do not count here; they only add to the warning text.
    return FAnyData && FDataValid && FAcceptableReadingRange && FAcceptableNumberofDays;
}

void TfCurrentSerialSpirometryRecordMDI::DescribeProblems(QString& Text) const
{
    // Replaces whatever the caller passed in, so an override that adds its own parts has to call
    // this method first.
    Text = FData->Interpreter().ErrorMessage();
    if (!FValidEventOrder && !FIgnoreEventOrder)
        AddPart(Text,
            QStringLiteral("The events (W, S, E, B) for this patient are not in the correct order. "
                           "Please return to the Data Sheet and make corrections."));
    if (!FAcceptableNumberofDays)
        AddPart(Text,
            QStringLiteral(
                "The record has more than 2000 days (ie. more than 5 years long). Displaying the report "
                "would cause Tarvo to go very slowly so Tarvo doesn't do it. If you \"Pseudo Day "
                "Interpret\" the record any gaps in the record will be removed so you won't see this "
                "message. If the record really is this long please split it into separate records."));
    if (!FAcceptableReadingRange) {
        const KDFReadingType type = FData->Interpreter().InterpretationReadOnly().ReadingType();
        const TXYAnalysisReadOnly& readings = FData->XYAnalysis();
        const QString unit = ReadingTypeUnits(type);
        AddPart(Text,
            QStringLiteral("The record has an unfeasibly large range of values (from ")
                + FormatReadingTypeValue(type, double(readings.MinY())) + u' ' + unit + QStringLiteral(" to ")
                + FormatReadingTypeValue(type, double(readings.MaxY())) + u' ' + unit
                + QStringLiteral("). This would cause Tarvo to go very slowly so is not allowed. ")
                + QStringLiteral("Please return to the data sheet to make corrections. "));
    }
    if (FCalculationErrors.Count() > 0)
        AddPart(Text, FCalculationErrors.Text());
    if (!FAnyData && !FIgnoreNoData)
        AddPart(Text,
            QStringLiteral("There is no data for this patient for this \"pseudo day interpretation\"."));
}

const TInterpretationReadOnly& TfCurrentSerialSpirometryRecordMDI::GetInterpretation() const
{
    return FPatient->Locked().Demographic().Interpretation();
}

bool TfCurrentSerialSpirometryRecordMDI::HighlightInterpretation() const
{
    return false;
}

void TfCurrentSerialSpirometryRecordMDI::RecordChanged(
    TSpirometryRecordContainer& serialspirom, TRecordChangeType ChangeType)
{
    if (ChangeType != cClosing) {
        RecordChanged(ChangeType);
        return;
    }
    // FPatient is cleared before the window closes so that the destructor does not unregister a
    // second time. SetClosing makes later changes and bindings return at once.
    serialspirom.Locked().UnregisterClient(*this);
    FPatient = nullptr;
    SetClosing();
    CloseWindow();
}

void TfCurrentSerialSpirometryRecordMDI::RecordChanged(TRecordChangeType)
{
    if (!Closing() && FPatient)
        ProcessRecordChange();
}

void TfCurrentSerialSpirometryRecordMDI::SuggestDateRanges(TVaskDateRangeList& dateranges) const
{
    if (!FPatient)
        return;
    const TDateTime start = FPatient->StartDate();
    // The range runs to the last second of the record's last day, so that
    // day's readings are inside it (comment marks and exclusions test both
    // ends inclusively); the comment dialog's pickers hold whole seconds.
    const TDateTime end = CombineDateTime(FPatient->EndDate(), EncodeTime(23, 59, 59, 0));
    dateranges.Add(start, end,
        QStringLiteral("Whole Record (")
            + DateRangeToText(
                start, end, true, true, QStringLiteral("mmmm"), QStringLiteral("yyyy"), QString(), QString())
            + u')');
}

void TfCurrentSerialSpirometryRecordMDI::ShowProblemWarning(bool Force)
{
    if (FAllOk && FInterpAsRequested) {
        // A problem put right and made again is told again.
        FWarned.clear();
        FWarnedEvents.clear();
        return;
    }
    // Returning here leaves FShowMessage set, so a warning refused because the window was inactive
    // is still pending when FormActivate calls with Force.
    if (FSupressWarnings || !(IsActiveChild() || Force) || !FShowMessage || !FPatient)
        return;
    // Cleared before the message appears, so an activation caused by the message itself does not
    // show it again. The next record change sets it once more.
    FShowMessage = false;
    QString text;
    DescribeProblems(text);
    // Reached when the failed check is one this window ignores, for example no data while
    // FIgnoreNoData is set.
    if (text.isEmpty())
        return;
    // Saving, comments, opinions and the like change neither the warning nor
    // the events it is about: the user has heard it already.
    std::vector<std::pair<int, qint64>> events = EventMarkers(FPatient->Locked());
    // Moving an event by one minute changes its time by 60000 milliseconds, so the same text is
    // shown again after such an attempt at a correction.
    if (text == FWarned && events == FWarnedEvents)
        return;
    FWarned = text;
    FWarnedEvents = std::move(events);
    ShowMessageAndUrl(QGuiApplication::applicationDisplayName(), text, HelpPages::RecordProblems(), false);
}

void TfCurrentSerialSpirometryRecordMDI::FormActivate()
{
    ShowProblemWarning(true);
}
