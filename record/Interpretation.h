#pragma once

#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskNotifier.h"
#include "foundation/core/VaskTypes.h"
#include "record/EnumSet.h"
#include "record/TarvoEnumerations.h"
#include "record/WorkExposure.h"

#include <QString>

#include <memory>

class IProcessUserMessage;
class TXmlNode;

// The reading types every reading used must hold.
using TReadingTypeSet = TEnumSet<KDFReadingType>;

// The analysis settings of an interpretation, all zero at creation. Each
// step is a flag (the step is on) and its parameter (the field ending in At).
struct TInterpretationSettings
{
    T3S FLinear = tsNotSure;
    bool FDay = false;
    bool FExcludeRanges = false;
    bool FExcludeReadings = false;
    bool FTFT = false;
    KDFReadingType FReadingType = ortPEF;
    bool FWakeBed = false;
    bool FExcludeDaysWithFewReadings = false;
    int32_t FExcludeDaysWithFewReadingsAt = 0;
    bool FCurbLongRest = false;
    int32_t FCurbLongRestAt = 0;
    bool FCurbLongWork = false;
    int32_t FCurbLongWorkAt = 0;
    bool FCurbLongDayShifts = false;
    int32_t FCurbLongDayShiftsAt = 0;
    bool FCurbLongAfternoonShifts = false;
    int32_t FCurbLongAfternoonShiftsAt = 0;
    bool FCurbLongNightShifts = false;
    int32_t FCurbLongNightShiftsAt = 0;
    bool FLeftCurbLongRest = false;
    int32_t FLeftCurbLongRestAt = 0;
    bool FLeftCurbLongWork = false;
    int32_t FLeftCurbLongWorkAt = 0;
    bool FCurbWorkDays = false;
    int32_t FCurbWorkDaysAt = 0;
    bool FCurbRestDays = false;
    int32_t FCurbRestDaysAt = 0;
    bool FCurbReadings = false;
    int32_t FCurbReadingsAt = 0;
    bool FCurbReadingsRandomly = false;
    int32_t FCurbReadingsRandomlyAt = 0;
    bool FLeftTrimLongOffs = false;
    int32_t FLeftTrimLongOffsAt = 0;
    int32_t FLongOffLength = 0;
    bool FRandomErrorAbsolute = false;
    float FRandomErrorAbsoluteLowerRange = 0;
    float FRandomErrorAbsoluteUpperRange = 0;
    float FRandomErrorAbsoluteStep = 0;
    TReadingTypeSet FMustHaveMeasures;

    bool operator==(const TInterpretationSettings&) const = default;
};

// The settings, the interpretation's notifier and its work exposures, which
// say which exposures count as work. Every notification of the work
// exposure list reaches the interpretation's clients unchanged.
class TInterpretationBase : public TVaskBaseListObject
{
public:
    TInterpretationBase();
    TInterpretationBase(const TInterpretationBase&) = delete;
    // The settings, then a copy of the other's work exposures.
    TInterpretationBase& operator=(const TInterpretationBase& other);
    // Tells the clients lntFreeing, then frees the notifier and the list.
    ~TInterpretationBase() override;

    TInterpretationSettings FSettings;
    std::unique_ptr<TWorkExposureListContainer> FWorkExposures;
    std::unique_ptr<TNotifier> FNotifier;
};

class TInterpretationReadOnly : public TVaskItemReadOnly<TInterpretationBase>
{
public:
    const TInterpretationSettings& Settings() const { return Fields().FSettings; }

    T3S Linear() const { return Settings().FLinear; }
    bool Day() const { return Settings().FDay; }
    bool ExcludeRanges() const { return Settings().FExcludeRanges; }
    bool ExcludeReadings() const { return Settings().FExcludeReadings; }
    bool TFT() const { return Settings().FTFT; }
    KDFReadingType ReadingType() const { return Settings().FReadingType; }
    bool WakeBed() const { return Settings().FWakeBed; }
    bool ExcludeDaysWithFewReadings() const { return Settings().FExcludeDaysWithFewReadings; }
    int32_t ExcludeDaysWithFewReadingsAt() const { return Settings().FExcludeDaysWithFewReadingsAt; }
    bool CurbLongRest() const { return Settings().FCurbLongRest; }
    int32_t CurbLongRestAt() const { return Settings().FCurbLongRestAt; }
    bool CurbLongWork() const { return Settings().FCurbLongWork; }
    int32_t CurbLongWorkAt() const { return Settings().FCurbLongWorkAt; }
    bool CurbLongDayShifts() const { return Settings().FCurbLongDayShifts; }
    int32_t CurbLongDayShiftsAt() const { return Settings().FCurbLongDayShiftsAt; }
    bool CurbLongAfternoonShifts() const { return Settings().FCurbLongAfternoonShifts; }
    int32_t CurbLongAfternoonShiftsAt() const { return Settings().FCurbLongAfternoonShiftsAt; }
    bool CurbLongNightShifts() const { return Settings().FCurbLongNightShifts; }
    int32_t CurbLongNightShiftsAt() const { return Settings().FCurbLongNightShiftsAt; }
    bool LeftCurbLongRest() const { return Settings().FLeftCurbLongRest; }
    int32_t LeftCurbLongRestAt() const { return Settings().FLeftCurbLongRestAt; }
    bool LeftCurbLongWork() const { return Settings().FLeftCurbLongWork; }
    int32_t LeftCurbLongWorkAt() const { return Settings().FLeftCurbLongWorkAt; }
    bool CurbWorkDays() const { return Settings().FCurbWorkDays; }
    int32_t CurbWorkDaysAt() const { return Settings().FCurbWorkDaysAt; }
    bool CurbRestDays() const { return Settings().FCurbRestDays; }
    int32_t CurbRestDaysAt() const { return Settings().FCurbRestDaysAt; }
    bool CurbReadings() const { return Settings().FCurbReadings; }
    int32_t CurbReadingsAt() const { return Settings().FCurbReadingsAt; }
    bool CurbReadingsRandomly() const { return Settings().FCurbReadingsRandomly; }
    int32_t CurbReadingsRandomlyAt() const { return Settings().FCurbReadingsRandomlyAt; }
    bool LeftTrimLongOffs() const { return Settings().FLeftTrimLongOffs; }
    int32_t LeftTrimLongOffsAt() const { return Settings().FLeftTrimLongOffsAt; }
    int32_t LongOffLength() const { return Settings().FLongOffLength; }
    bool RandomErrorAbsolute() const { return Settings().FRandomErrorAbsolute; }
    float RandomErrorAbsoluteLowerRange() const { return Settings().FRandomErrorAbsoluteLowerRange; }
    float RandomErrorAbsoluteUpperRange() const { return Settings().FRandomErrorAbsoluteUpperRange; }
    float RandomErrorAbsoluteStep() const { return Settings().FRandomErrorAbsoluteStep; }
    TReadingTypeSet MustHaveMeasures() const { return Settings().FMustHaveMeasures; }
    const TWorkExposureListReadOnly& WorkExposures() const { return Fields().FWorkExposures->Locked(); }

    // "Linear, Unknown Exposure, Pseudo Day, Days Excluded, Readings Excluded".
    QString Description() const;
    // The compact code: "L1DDERE" for the recommended preset.
    QString VShortDescription() const;
    // A blank and the name of each reading type of MustHaveMeasures, in ordinal order.
    QString MustHaveMeasuresText() const;

    // Equal settings, and work exposures equal in number and, in order, in
    // description (case counts), included flag and colour.
    bool EqualTo(const TInterpretationReadOnly& other) const;
    // The recommended preset's steps, whatever the At values, the reading
    // type and the work exposures.
    bool AsReccomended() const;
    // As AsReccomended, whatever Linear and the two exclusions.
    bool AsBasicReccomended() const;
    // Some research step is on, or MustHaveMeasures is not empty.
    bool ResearchOnly() const;

    // Appends the "interpretation" element: "linear" unless tsYes, the pseudo
    // day, both exclusions and the "252" step, "readingtype" unless PEF, and
    // the work exposures. No other setting is written.
    void AddNodes(TXmlNode parent) const;
};

// The settings with their setters. A setter given the value already held
// does nothing; any other sends the clients one lntEdit (one lntBatch at
// the end of an update bracket). An interpretation is never an item of a
// list.
class TInterpretation : public TVaskItem<TInterpretationReadOnly>, public INotifier
{
public:
    void SetLinear(T3S v) { Set(&TInterpretationSettings::FLinear, v); }
    void SetDay(bool v) { Set(&TInterpretationSettings::FDay, v); }
    void SetExcludeRanges(bool v) { Set(&TInterpretationSettings::FExcludeRanges, v); }
    void SetExcludeReadings(bool v) { Set(&TInterpretationSettings::FExcludeReadings, v); }
    void SetTFT(bool v) { Set(&TInterpretationSettings::FTFT, v); }
    void SetReadingType(KDFReadingType v) { Set(&TInterpretationSettings::FReadingType, v); }
    void SetWakeBed(bool v) { Set(&TInterpretationSettings::FWakeBed, v); }
    void SetExcludeDaysWithFewReadings(bool v)
    {
        Set(&TInterpretationSettings::FExcludeDaysWithFewReadings, v);
    }
    void SetExcludeDaysWithFewReadingsAt(int32_t v)
    {
        Set(&TInterpretationSettings::FExcludeDaysWithFewReadingsAt, v);
    }
    void SetCurbLongRest(bool v) { Set(&TInterpretationSettings::FCurbLongRest, v); }
    void SetCurbLongRestAt(int32_t v) { Set(&TInterpretationSettings::FCurbLongRestAt, v); }
    void SetCurbLongWork(bool v) { Set(&TInterpretationSettings::FCurbLongWork, v); }
    void SetCurbLongWorkAt(int32_t v) { Set(&TInterpretationSettings::FCurbLongWorkAt, v); }
    void SetCurbLongDayShifts(bool v) { Set(&TInterpretationSettings::FCurbLongDayShifts, v); }
    void SetCurbLongDayShiftsAt(int32_t v) { Set(&TInterpretationSettings::FCurbLongDayShiftsAt, v); }
    void SetCurbLongAfternoonShifts(bool v) { Set(&TInterpretationSettings::FCurbLongAfternoonShifts, v); }
    void SetCurbLongAfternoonShiftsAt(int32_t v)
    {
        Set(&TInterpretationSettings::FCurbLongAfternoonShiftsAt, v);
    }
    void SetCurbLongNightShifts(bool v) { Set(&TInterpretationSettings::FCurbLongNightShifts, v); }
    void SetCurbLongNightShiftsAt(int32_t v) { Set(&TInterpretationSettings::FCurbLongNightShiftsAt, v); }
    void SetLeftCurbLongRest(bool v) { Set(&TInterpretationSettings::FLeftCurbLongRest, v); }
    void SetLeftCurbLongRestAt(int32_t v) { Set(&TInterpretationSettings::FLeftCurbLongRestAt, v); }
    void SetLeftCurbLongWork(bool v) { Set(&TInterpretationSettings::FLeftCurbLongWork, v); }
    void SetLeftCurbLongWorkAt(int32_t v) { Set(&TInterpretationSettings::FLeftCurbLongWorkAt, v); }
    void SetCurbWorkDays(bool v) { Set(&TInterpretationSettings::FCurbWorkDays, v); }
    void SetCurbWorkDaysAt(int32_t v) { Set(&TInterpretationSettings::FCurbWorkDaysAt, v); }
    void SetCurbRestDays(bool v) { Set(&TInterpretationSettings::FCurbRestDays, v); }
    void SetCurbRestDaysAt(int32_t v) { Set(&TInterpretationSettings::FCurbRestDaysAt, v); }
    void SetCurbReadings(bool v) { Set(&TInterpretationSettings::FCurbReadings, v); }
    void SetCurbReadingsAt(int32_t v) { Set(&TInterpretationSettings::FCurbReadingsAt, v); }
    void SetCurbReadingsRandomly(bool v) { Set(&TInterpretationSettings::FCurbReadingsRandomly, v); }
    void SetCurbReadingsRandomlyAt(int32_t v) { Set(&TInterpretationSettings::FCurbReadingsRandomlyAt, v); }
    void SetLeftTrimLongOffs(bool v) { Set(&TInterpretationSettings::FLeftTrimLongOffs, v); }
    void SetLeftTrimLongOffsAt(int32_t v) { Set(&TInterpretationSettings::FLeftTrimLongOffsAt, v); }
    void SetLongOffLength(int32_t v) { Set(&TInterpretationSettings::FLongOffLength, v); }
    void SetRandomErrorAbsolute(bool v) { Set(&TInterpretationSettings::FRandomErrorAbsolute, v); }
    void SetRandomErrorAbsoluteLowerRange(float v)
    {
        Set(&TInterpretationSettings::FRandomErrorAbsoluteLowerRange, v);
    }
    void SetRandomErrorAbsoluteUpperRange(float v)
    {
        Set(&TInterpretationSettings::FRandomErrorAbsoluteUpperRange, v);
    }
    void SetRandomErrorAbsoluteStep(float v) { Set(&TInterpretationSettings::FRandomErrorAbsoluteStep, v); }
    void SetMustHaveMeasures(TReadingTypeSet v) { Set(&TInterpretationSettings::FMustHaveMeasures, v); }

    TWorkExposureList& WorkExposures() const { return Fields().FWorkExposures->Editable(); }
    const TWorkExposureListReadOnly& WorkExposuresReadOnly() const
    {
        return Fields().FWorkExposures->Locked();
    }
    TWorkExposureListContainer& WorkExposuresContainer() const { return *Fields().FWorkExposures; }
    TNotifier& Notifier() const { return *Fields().FNotifier; }
    // The settings for writes that bypass the setters: no edit, no
    // notification. Only for a holder that must force values on a reader's
    // behalf (the basic user-interface mode).
    TInterpretationSettings& UnnotifiedSettings() { return EditableFields().FSettings; }

    // Every setting and every work exposure of source; the clients hear one lntBatch.
    void Copy(const TInterpretationReadOnly& source);
    // Every setting of source, and the included flag of each own exposure
    // that source's list holds an equal of (by that list's mode). The own
    // exposures keep their number, order, descriptions and colours. One lntBatch.
    void CopyKeepWorkExposures(const TInterpretationReadOnly& source);
    // The recommended preset. Not bracketed: one lntEdit per changed setting
    // and one more at the end. The reading type, MustHaveMeasures and the
    // work exposures are kept.
    void setAsReccomended();
    // The calendar-day preset: as setAsReccomended but Linear kept, pseudo
    // days and both exclusions off, and every work exposure included.
    void setAsSolar();

    // Reads an "interpretation" element over the current settings, through
    // the setters: what the element lacks stays as it is. The work exposures
    // are replaced by the element's, or by "Unknown Exposure" when it has
    // none; complaints about them go to the processor. A value that does not
    // convert raises, keeping what was read before it.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* processor);

    // Runs the inherited edit end, then tells the clients lntEdit.
    void EndEdit() override;

    void RegisterClient(const TListNotificationFunction& v) override { Notifier().RegisterClient(v); }
    void UnRegisterClient(const TListNotificationFunction& v) override { Notifier().UnRegisterClient(v); }
    void BeginUpdates() override { Notifier().BeginUpdates(); }
    void EndUpdates() override { Notifier().EndUpdates(); }

private:
    template <class T> void Set(T TInterpretationSettings::*field, T value)
    {
        if (Settings().*field == value)
            return;
        TVaskEditGuard edit(*this);
        EditableFields().FSettings.*field = value;
        edit.Commit();
    }
    // The presets' common steps, from Day to the random error.
    void SetSteps(bool pseudoDays);
};

class TInterpretationContainer : public TVaskItemContainer<TInterpretation>
{
public:
    const TInterpretationReadOnly& Locked() const { return ReadOnlyItem(); }
    TInterpretation& Editable() const { return EditableItem(); }
};
