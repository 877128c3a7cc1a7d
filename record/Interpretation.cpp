/*
 * Holds the analysis settings of an interpretation together with its work exposures, and turns
 * them into texts, XML and presets. The base object owns the exposure list and the notifier and
 * links the two, so that a change in either the settings or the list reaches the same clients. The
 * read-only class derives everything from the settings: descriptions, comparison, recognition of
 * the presets and the XML element. The editable class changes them through setters that notify,
 * and its larger operations wrap many setters in one edit. A table of research steps drives both
 * texts and the test for research settings, so the three agree on which steps exist.
 */
#include "record/Interpretation.h"

#include "foundation/core/Finally.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/UpdateBracket.h"
#include "record/ReadingTypes.h"
#include "record/XmlDocument.h"

namespace {

// The research steps in the order the texts list them: flag, parameter,
// the long description's words around the parameter, the short code.
struct TStepText
{
    // Pointers to members let one loop read the flag and the parameter of each step from whichever
    // settings object it is given.
    bool TInterpretationSettings::*Flag;
    int32_t TInterpretationSettings::*At;
    const char* Before;
    const char* After;
    const char* Code;
};

// ShortCodeOrder refers to these entries by index: a new, moved or removed entry needs the
// matching change there, or the short code would miss a step or list the wrong one.
constexpr TStepText StepTexts[] = {
    {&TInterpretationSettings::FExcludeDaysWithFewReadings,
        &TInterpretationSettings::FExcludeDaysWithFewReadingsAt, "Exclude days with few readings at ",
        " days", "EDWFR"},
    {&TInterpretationSettings::FCurbWorkDays, &TInterpretationSettings::FCurbWorkDaysAt, "Curb work days at ",
        " days", "CWD"},
    {&TInterpretationSettings::FCurbRestDays, &TInterpretationSettings::FCurbRestDaysAt, "Curb rest days at ",
        " days", "CRD"},
    {&TInterpretationSettings::FCurbLongRest, &TInterpretationSettings::FCurbLongRestAt, "Curb long off at ",
        " days", "CLO"},
    {&TInterpretationSettings::FCurbLongWork, &TInterpretationSettings::FCurbLongWorkAt, "Curb long work at ",
        " days", "CLW"},
    {&TInterpretationSettings::FCurbLongDayShifts, &TInterpretationSettings::FCurbLongDayShiftsAt,
        "Curb long day shifts at ", " days", "CLDS"},
    {&TInterpretationSettings::FCurbLongAfternoonShifts, &TInterpretationSettings::FCurbLongAfternoonShiftsAt,
        "Curb long afternoon shifts at ", " days", "CLAS"},
    {&TInterpretationSettings::FCurbLongNightShifts, &TInterpretationSettings::FCurbLongNightShiftsAt,
        "Curb long night shifts at ", " days", "CLNS"},
    {&TInterpretationSettings::FLeftCurbLongRest, &TInterpretationSettings::FLeftCurbLongRestAt,
        "Left curb long off at ", " days", "RCLO"},
    {&TInterpretationSettings::FLeftCurbLongWork, &TInterpretationSettings::FLeftCurbLongWorkAt,
        "Left curb long work at ", " days", "RCLW"},
    {&TInterpretationSettings::FCurbReadings, &TInterpretationSettings::FCurbReadingsAt, "Curb readings at ",
        " readings", "CR"},
    {&TInterpretationSettings::FCurbReadingsRandomly, &TInterpretationSettings::FCurbReadingsRandomlyAt,
        "Curb readings randomly at ", " readings", "CR"},
};

// The short code lists curbing of rest days before work days, unlike the long text.
constexpr int ShortCodeOrder[] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Looks at the flags alone, so a parameter left over from a step that is switched off does not
// count.
bool AnyResearchStep(const TInterpretationSettings& s)
{
    for (const TStepText& step : StepTexts)
        if (s.*step.Flag)
            return true;
    // These settings have no row in StepTexts because their texts do not fit its pattern of words,
    // one number, words; they have to be tested by hand.
    return s.FWakeBed || s.FLeftTrimLongOffs || s.FRandomErrorAbsolute || !s.FMustHaveMeasures.IsEmpty();
}

} // namespace

TInterpretationBase::TInterpretationBase()
    : FWorkExposures(std::make_unique<TWorkExposureListContainer>())
    , FNotifier(std::make_unique<TNotifier>())
{
    // Makes the notifier a client of the exposure list, which is how a change to an exposure
    // reaches the clients of the interpretation.
    FWorkExposures->Editable().RegisterClient(
        TListNotificationFunction(FNotifier.get(), &TNotifier::PropogateNotification));
}

TInterpretationBase& TInterpretationBase::operator=(const TInterpretationBase& other)
{
    // Without this test a self-assignment would have the exposure list copy from itself.
    if (this != &other) {
        FSettings = other.FSettings;
        // Copies into the existing list instead of replacing it, so the registration made in the
        // constructor stays valid. The notifier is not assigned: each interpretation keeps its own
        // clients.
        FWorkExposures->Editable().Copy(other.FWorkExposures->Locked());
    }
    return *this;
}

TInterpretationBase::~TInterpretationBase()
{
    // Members are destroyed in reverse order of declaration, so the notifier goes before the list.
    // Unregistering here keeps the list from holding a function bound to a notifier that is gone.
    // The function is built from the same object and method as in the constructor.
    FWorkExposures->Editable().UnRegisterClient(
        TListNotificationFunction(FNotifier.get(), &TNotifier::PropogateNotification));
    // Sent from the destructor body, while the notifier, the settings and the exposure list all
    // still exist.
    FNotifier->NotifyClients(lntFreeing);
}

QString TInterpretationReadOnly::MustHaveMeasuresText() const
{
    QString text;
    for (KDFReadingType t : MustHaveMeasures())
        text += u' ' + ReadingTypeName(t);
    return text;
}

QString TInterpretationReadOnly::Description() const
{
    const TInterpretationSettings& s = Settings();
    QString text;
    QString separator;
    // The separator is empty until the first item has been added, so no comma leads the text:
    // linear and pseudo day alone give "Linear, Pseudo Day", and no settings at all give an empty
    // text.
    const auto add = [&](const QString& item) {
        text += separator + item;
        separator = QStringLiteral(", ");
    };
    // A value of tsNo adds nothing; only "yes" and "not sure" appear in the text.
    if (s.FLinear == tsYes)
        add(QStringLiteral("Linear"));
    else if (s.FLinear == tsNotSure)
        add(QStringLiteral("Unknown Lineararity"));
    const TWorkExposureListReadOnly& exposures = WorkExposures();
    for (int i = 0; i < exposures.Count(); ++i)
        if (exposures.Included(i))
            add(exposures.getWorkExposureReadOnly(i).Description());
    if (s.FDay)
        add(QStringLiteral("Pseudo Day"));
    if (s.FExcludeRanges)
        add(QStringLiteral("Days Excluded"));
    if (s.FExcludeReadings)
        add(QStringLiteral("Readings Excluded"));
    if (s.FTFT)
        add(QStringLiteral("252"));
    // The separator stays as it was after this item.
    if (s.FWakeBed)
        text += separator + QStringLiteral("Wake - Bed ");
    for (const TStepText& step : StepTexts)
        if (s.*step.Flag)
            add(QLatin1String(step.Before) + IntToStr(s.*step.At) + QLatin1String(step.After));
    if (s.FLeftTrimLongOffs)
        add(QStringLiteral("Left trim long offs at ") + IntToStr(s.FLeftTrimLongOffsAt)
            + QStringLiteral(" days, long offs are ") + IntToStr(s.FLongOffLength)
            + QStringLiteral("days long"));
    // The three amounts are formatted for the reading type of the settings, so changing that type
    // can change this text even though the numbers stay the same.
    if (s.FRandomErrorAbsolute)
        add(QStringLiteral("Adding Random Absolute Error between -")
            + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteLowerRange)
            + QStringLiteral(" and +")
            + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteUpperRange)
            + QStringLiteral(" in steps of ")
            + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteStep));
    if (!s.FMustHaveMeasures.IsEmpty())
        add(QStringLiteral("Readings must have:") + MustHaveMeasuresText());
    return text;
}

// Joins the codes without separators, in the order of the long text except for the rest-day and
// work-day steps. The recommended preset with only the first exposure included builds up as "L",
// "1", "D", "DE", "RE", giving "L1DDERE".
QString TInterpretationReadOnly::VShortDescription() const
{
    const TInterpretationSettings& s = Settings();
    QString code;
    if (s.FLinear == tsYes)
        code += u'L';
    else if (s.FLinear == tsNotSure)
        code += QStringLiteral("L?");
    const TWorkExposureListReadOnly& exposures = WorkExposures();
    // An exposure is named by its position in the whole list, counted from 1, and those not
    // included still take up a number: with only the second of three included, the code gets "2".
    for (int i = 0; i < exposures.Count(); ++i)
        if (exposures.Included(i))
            code += IntToStr(i + 1);
    if (s.FDay)
        code += u'D';
    if (s.FExcludeRanges)
        code += QStringLiteral("DE");
    if (s.FExcludeReadings)
        code += QStringLiteral("RE");
    if (s.FTFT)
        code += QStringLiteral("252");
    if (s.FWakeBed)
        code += QStringLiteral("WB");
    // The indexes 0, 2, 1 put EDWFR first, then CRD, then CWD; a work-day limit of 5 and a
    // rest-day limit of 3 give "CRD3CWD5".
    for (int i : ShortCodeOrder) {
        const TStepText& step = StepTexts[i];
        if (s.*step.Flag)
            code += QLatin1String(step.Code) + IntToStr(s.*step.At);
    }
    if (s.FLeftTrimLongOffs)
        code += QStringLiteral("LTLO ") + IntToStr(s.FLeftTrimLongOffsAt) + u' ' + IntToStr(s.FLongOffLength);
    if (s.FRandomErrorAbsolute)
        code += QStringLiteral("ARAE-")
            + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteLowerRange) + u'+'
            + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteUpperRange)
            + QStringLiteral("step") + FormatReadingTypeValue(s.FReadingType, s.FRandomErrorAbsoluteStep);
    if (!s.FMustHaveMeasures.IsEmpty())
        code += u'-' + MustHaveMeasuresText();
    return code;
}

bool TInterpretationReadOnly::EqualTo(const TInterpretationReadOnly& other) const
{
    // Compares every field, so a differing parameter makes two interpretations unequal even while
    // its step is off in both.
    if (!(Settings() == other.Settings()))
        return false;
    const TWorkExposureListReadOnly& mine = WorkExposures();
    const TWorkExposureListReadOnly& theirs = other.WorkExposures();
    // The loop below uses one index for both lists, so their counts must match first. The order
    // matters too: the same exposures in another order are not equal.
    if (mine.Count() != theirs.Count())
        return false;
    for (int i = 0; i < mine.Count(); ++i) {
        const TWorkExposureReadOnly& a = mine.getWorkExposureReadOnly(i);
        const TWorkExposureReadOnly& b = theirs.getWorkExposureReadOnly(i);
        if (a.Description() != b.Description() || a.Included() != b.Included() || a.Colour() != b.Colour())
            return false;
    }
    return true;
}

bool TInterpretationReadOnly::AsBasicReccomended() const
{
    // A non-empty MustHaveMeasures counts as a research step. As setAsReccomended keeps that set,
    // this can still be false right after the preset has been applied.
    return Day() && !TFT() && !AnyResearchStep(Settings());
}

bool TInterpretationReadOnly::AsReccomended() const
{
    return Linear() == tsYes && ExcludeRanges() && ExcludeReadings() && AsBasicReccomended();
}

bool TInterpretationReadOnly::ResearchOnly() const
{
    return AnyResearchStep(Settings());
}

void TInterpretationReadOnly::AddNodes(TXmlNode parent) const
{
    TXmlNode node = parent.NodeNew("interpretation");
    if (Linear() != tsYes)
        node.WriteText("linear",
            T3SToText(Linear(), QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No")));
    node.WriteBool("dayinterpretation", Day());
    node.WriteBool("excludemarkedranges", ExcludeRanges());
    node.WriteBool("excludemarkedreadings", ExcludeReadings());
    node.WriteBool("twofivetwo", TFT());
    // The name is written in lower case because ReadFromXML looks it up with
    // LowerCaseStringToReadingType.
    if (ReadingType() != ortPEF)
        node.WriteText("readingtype", LowerCase(ReadingTypeName(ReadingType())));
    WorkExposures().AddNodes(node);
}

void TInterpretation::ReadFromXML(TXmlNode node, IProcessUserMessage* processor)
{
    // AddNodes leaves this node out for tsYes, and a missing node changes nothing here. What the
    // interpretation held before the call therefore decides the result; the same goes for
    // "readingtype" and PEF.
    if (const TXmlNode linear = node.FindNode("linear"))
        SetLinear(TextToT3S(
            linear.Value(), QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No")));
    if (const TXmlNode day = node.FindNode("dayinterpretation"))
        SetDay(day.ValueAsBool());
    if (const TXmlNode ranges = node.FindNode("excludemarkedranges"))
        SetExcludeRanges(ranges.ValueAsBool());
    if (const TXmlNode readings = node.FindNode("excludemarkedreadings"))
        SetExcludeReadings(readings.ValueAsBool());
    if (const TXmlNode tft = node.FindNode("twofivetwo"))
        SetTFT(tft.ValueAsBool());
    if (const TXmlNode readingType = node.FindNode("readingtype"))
        SetReadingType(LowerCaseStringToReadingType(readingType.Value()));
    TWorkExposureList& exposures = WorkExposures();
    // Cleared before the search for the node, so the former exposures go even when the element has
    // no list of its own.
    exposures.Clear();
    if (const TXmlNode list = node.FindNode("workexposures"))
        exposures.ReadFromXML(list, false, processor);
    // Ensures that the list has at least one entry after reading, whether the node was missing or
    // held no exposures.
    if (exposures.Count() == 0)
        exposures.Add(UnknownExposureText, true, DefaultWorkExposureColours[0]);
}

void TInterpretation::EndEdit()
{
    // The inherited part comes first so that clients hear of an edit that has already ended; if it
    // raises, they are not told.
    TVaskItem::EndEdit();
    Notifier().NotifyClients(lntEdit);
}

void TInterpretation::Copy(const TInterpretationReadOnly& source)
{
    // The order of these locals matters. They are destroyed in reverse, so EndEdit runs first and
    // its lntEdit falls inside the bracket, which then closes with the single lntBatch. EndEdit
    // also runs when the assignment raises.
    const TUpdateBracket<TInterpretation> bracket(*this);
    StartEdit();
    const TFinally end([this] { EndEdit(); });
    AssignData(source);
}

void TInterpretation::CopyKeepWorkExposures(const TInterpretationReadOnly& source)
{
    const TUpdateBracket<TInterpretation> bracket(*this);
    StartEdit();
    const TFinally end([this] { EndEdit(); });
    // The settings go over one by one because assigning the whole object would replace the work
    // exposures too. A field added to TInterpretationSettings needs its own line here, or it would
    // be silently left behind.
    SetLinear(source.Linear());
    SetDay(source.Day());
    SetExcludeRanges(source.ExcludeRanges());
    SetExcludeReadings(source.ExcludeReadings());
    SetTFT(source.TFT());
    SetReadingType(source.ReadingType());
    SetWakeBed(source.WakeBed());
    SetExcludeDaysWithFewReadings(source.ExcludeDaysWithFewReadings());
    SetExcludeDaysWithFewReadingsAt(source.ExcludeDaysWithFewReadingsAt());
    SetCurbRestDays(source.CurbRestDays());
    SetCurbRestDaysAt(source.CurbRestDaysAt());
    SetCurbWorkDays(source.CurbWorkDays());
    SetCurbWorkDaysAt(source.CurbWorkDaysAt());
    SetCurbLongRest(source.CurbLongRest());
    SetCurbLongRestAt(source.CurbLongRestAt());
    SetCurbLongWork(source.CurbLongWork());
    SetCurbLongWorkAt(source.CurbLongWorkAt());
    SetCurbLongDayShifts(source.CurbLongDayShifts());
    SetCurbLongDayShiftsAt(source.CurbLongDayShiftsAt());
    SetCurbLongAfternoonShifts(source.CurbLongAfternoonShifts());
    SetCurbLongAfternoonShiftsAt(source.CurbLongAfternoonShiftsAt());
    SetCurbLongNightShifts(source.CurbLongNightShifts());
    SetCurbLongNightShiftsAt(source.CurbLongNightShiftsAt());
    SetLeftCurbLongRest(source.LeftCurbLongRest());
    SetLeftCurbLongRestAt(source.LeftCurbLongRestAt());
    SetLeftCurbLongWork(source.LeftCurbLongWork());
    SetLeftCurbLongWorkAt(source.LeftCurbLongWorkAt());
    SetCurbReadings(source.CurbReadings());
    SetCurbReadingsAt(source.CurbReadingsAt());
    SetCurbReadingsRandomly(source.CurbReadingsRandomly());
    SetCurbReadingsRandomlyAt(source.CurbReadingsRandomlyAt());
    SetLeftTrimLongOffs(source.LeftTrimLongOffs());
    SetLeftTrimLongOffsAt(source.LeftTrimLongOffsAt());
    SetLongOffLength(source.LongOffLength());
    SetMustHaveMeasures(source.MustHaveMeasures());
    SetRandomErrorAbsolute(source.RandomErrorAbsolute());
    SetRandomErrorAbsoluteLowerRange(source.RandomErrorAbsoluteLowerRange());
    SetRandomErrorAbsoluteUpperRange(source.RandomErrorAbsoluteUpperRange());
    SetRandomErrorAbsoluteStep(source.RandomErrorAbsoluteStep());
    const TWorkExposureListReadOnly& theirs = source.WorkExposures();
    TWorkExposureList& mine = WorkExposures();
    for (int i = 0; i < mine.Count(); ++i) {
        // A negative index means that source has no equal exposure, and the own one then keeps its
        // flag. With own exposures A and B and a source holding only B, not included, A stays as
        // it was and B is switched off.
        const int p = theirs.IndexOf(mine.ReadOnlyItem(i), 0);
        if (p >= 0)
            mine.getWorkExposure(i).SetIncluded(theirs.getWorkExposureReadOnly(p).Included());
    }
}

// Clears the parameters along with the flags, so no old limit lingers to make two interpretations
// with the same preset unequal. Linear, the reading type, MustHaveMeasures and the exposures are
// not touched here; the callers deal with those they want changed.
void TInterpretation::SetSteps(bool pseudoDays)
{
    SetDay(pseudoDays);
    SetExcludeRanges(pseudoDays);
    SetExcludeReadings(pseudoDays);
    SetTFT(false);
    SetWakeBed(false);
    SetExcludeDaysWithFewReadings(false);
    SetExcludeDaysWithFewReadingsAt(0);
    SetCurbRestDays(false);
    SetCurbRestDaysAt(0);
    SetCurbWorkDays(false);
    SetCurbWorkDaysAt(0);
    SetCurbLongRest(false);
    SetCurbLongRestAt(0);
    SetCurbLongWork(false);
    SetCurbLongWorkAt(0);
    SetCurbLongDayShifts(false);
    SetCurbLongDayShiftsAt(0);
    SetCurbLongAfternoonShifts(false);
    SetCurbLongAfternoonShiftsAt(0);
    SetCurbLongNightShifts(false);
    SetCurbLongNightShiftsAt(0);
    SetLeftCurbLongRest(false);
    SetLeftCurbLongRestAt(0);
    SetLeftCurbLongWork(false);
    SetLeftCurbLongWorkAt(0);
    SetCurbReadings(false);
    SetCurbReadingsAt(0);
    SetCurbReadingsRandomly(false);
    SetCurbReadingsRandomlyAt(0);
    SetLeftTrimLongOffs(false);
    SetLeftTrimLongOffsAt(0);
    // The one parameter that does not go to zero. A newly created settings object holds 0 here, so
    // it differs from a preset in this field as well.
    SetLongOffLength(7);
    SetRandomErrorAbsolute(false);
    SetRandomErrorAbsoluteLowerRange(0);
    SetRandomErrorAbsoluteUpperRange(0);
    SetRandomErrorAbsoluteStep(0);
}

void TInterpretation::setAsReccomended()
{
    // With no update bracket, clients are told after each changed setting and can see the preset
    // half applied. Applying it a second time changes nothing in the setters, yet EndEdit still
    // sends its one lntEdit.
    StartEdit();
    const TFinally end([this] { EndEdit(); });
    SetLinear(tsYes);
    SetSteps(true);
}

void TInterpretation::setAsSolar()
{
    StartEdit();
    const TFinally end([this] { EndEdit(); });
    SetSteps(false);
    TWorkExposureList& exposures = WorkExposures();
    // Reports through the exposure list, whose notifications the constructor passes on to the
    // clients of the interpretation.
    for (int i = 0; i < exposures.Count(); ++i)
        exposures.getWorkExposure(i).SetIncluded(true);
}
