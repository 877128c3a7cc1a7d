/*
 * Keeps a patient header's values in one base object and serves them through a read-only and an
 * editable view. A single-value setter compares first, then writes the base fields inside an edit,
 * and a depth counter merges nested edits into one notification. The record's analysis settings
 * notify the base, which derives the calendar-day settings from them and from the meter type, so a
 * change of either needs a rebuild. Getters for the analysed reading type go through
 * Interpretation, which in basic mode first writes that mode's values into the settings. The
 * container joins data and views and links the lists to the editable view.
 */
#include "record/Demographic.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Finally.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/core/UpdateBracket.h"
#include "record/AssessmentTexts.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/ReadingTypes.h"
#include "record/TarvoOptions.h"

namespace {

// Bounds the index checks below. The value arrays have a fixed length of 10, so a reading type
// added beyond that needs longer arrays too, or an index that passes the check would run past
// their end.
constexpr int ReadingTypeCount = EnumCount<KDFReadingType>;

bool BasicMode()
{
    return TarvoOptions().GetUIMode() == uimBasic;
}

} // namespace

T3S MeterTypeIsLinear(TarvoMeterType meter)
{
    switch (meter) {
    case omUnknown:
    case omVarious:
        return tsNotSure;
    case omMiniWrightNonLinear:
    case omOtherNonLinear:
        return tsNo;
    // A meter type added to the enumeration counts as linear unless it gets a case above.
    default:
        return tsYes;
    }
}

// ---------------------------------------------------------------- base

TBaseDemographic::TBaseDemographic()
    : FJobs(std::make_unique<TVaskStringListContainer>())
    , FTreatments(std::make_unique<TVaskStringListContainer>())
    , FAgents(std::make_unique<TTarvoAgentListContainer>())
    , FDevSets(std::make_unique<TVaskStringListContainer>())
    , FSupplementalInformation(std::make_unique<TVaskStringListContainer>())
    , FCustomTimelines(std::make_unique<TCustomTimelineListContainer>())
    , FInterpretation(std::make_unique<TInterpretationContainer>())
    , FSolarInterpretation(std::make_unique<TInterpretationContainer>())
{
    // These defaults go in before the two clients are registered, so neither hears of them. That
    // is why the calendar-day settings are built by an explicit call at the end.
    TInterpretation& settings = FInterpretation->Editable();
    settings.WorkExposures().Add(UnknownExposureText, true, DefaultWorkExposureColours[0]);
    settings.setAsReccomended();
    FNotifier = std::make_unique<TNotifier>();
    settings.RegisterClient(TListNotificationFunction(FNotifier.get(), &TNotifier::PropogateNotification));
    // Registered on the settings themselves and not on FNotifier, which is frozen during an edit
    // of the header, so the rebuild does not depend on that notifier.
    settings.RegisterClient(TListNotificationFunction(this, &TBaseDemographic::InterpretationChanged));
    RebuildSolarInterpretation();
}

TBaseDemographic::~TBaseDemographic()
{
    // Both registrations are withdrawn while their targets still exist. FNotifier is freed first
    // and the settings near the end, so a notification sent by the settings on their way out would
    // otherwise reach a destroyed notifier.
    TInterpretation& settings = FInterpretation->Editable();
    settings.UnRegisterClient(TListNotificationFunction(FNotifier.get(), &TNotifier::PropogateNotification));
    settings.UnRegisterClient(TListNotificationFunction(this, &TBaseDemographic::InterpretationChanged));
    FNotifier.reset();
    FTreatments.reset();
    FAgents.reset();
    FDevSets.reset();
    FJobs.reset();
    FSupplementalInformation.reset();
    FCustomTimelines.reset();
    FInterpretation.reset();
    FSolarInterpretation.reset();
}

void TBaseDemographic::RebuildSolarInterpretation()
{
    TInterpretation& solar = FSolarInterpretation->Editable();
    // The copy comes first because it replaces what was there; linearity and preset are then laid
    // over it. A change made directly to the calendar-day settings is therefore lost at the next
    // rebuild.
    solar.Copy(FInterpretation->Locked());
    solar.SetLinear(MeterTypeIsLinear(FMeterType));
    solar.setAsSolar();
}

void TBaseDemographic::InterpretationChanged(TListNotificationType lnt)
{
    // lntFreeing announces that the settings are going away, so they are no longer a source to
    // copy from.
    if (lnt != lntFreeing)
        RebuildSolarInterpretation();
}

// ---------------------------------------------------------------- read-only view

QString TDemographicReadOnly::RaceString() const
{
    return RaceToString(Race());
}

QString TDemographicReadOnly::MeterTypeName() const
{
    return MeterTypeToString(MeterType());
}

QString TDemographicReadOnly::ConfoundingFactorsString() const
{
    return ConfoundingFactorsToString(ConfoundingFactors());
}

QString TDemographicReadOnly::PosGSReasonString() const
{
    return PosGSReasonToString(PosGSReason());
}

QString TDemographicReadOnly::NegGSReasonString() const
{
    return NegGSReasonToString(NegGSReason());
}

QString TDemographicReadOnly::SexString() const
{
    return SexToText(Sex(), QStringLiteral("Unknown"), QStringLiteral("Male"), QStringLiteral("Female"),
        QStringLiteral("Various"));
}

QString TDemographicReadOnly::MeterName() const
{
    const TarvoMeterType meter = MeterType();
    return meter == omOtherNonLinear || meter == omOtherLinear ? Fields().FMeterName : QString();
}

QString TDemographicReadOnly::PatientName() const
{
    QString name = Trim(FirstName());
    // An empty part adds no blank of its own: "Ann ", no middle names and "Lee" give "Ann Lee".
    if (!MiddleNames().isEmpty())
        name += QLatin1Char(' ') + Trim(MiddleNames());
    if (!FamilyName().isEmpty())
        name += QLatin1Char(' ') + Trim(FamilyName());
    return name;
}

TInterpretation& TDemographicReadOnly::SettingsAfterBasicModeStep() const
{
    TInterpretation& settings = Fields().FInterpretation->Editable();
    // Written only when a value differs, so that once the settings hold the
    // basic mode's values, reading them from several threads writes nothing.
    const bool basic = settings.ReadingType() == ortPEF && settings.Linear() == tsYes
        && settings.ExcludeReadings() && !settings.TFT();
    // Although the method is const, it writes to the stored settings, and nothing here takes the
    // step back: after the basic mode is left, the settings keep these four values until something
    // else sets them.
    if (BasicMode() && !basic) {
        // Written straight in: neither the header's clients nor the
        // calendar-day rebuild hear of it.
        TFreezeBracket quiet(settings.Notifier());
        settings.SetReadingType(ortPEF);
        settings.SetLinear(tsYes);
        settings.SetExcludeReadings(true);
        settings.SetTFT(false);
    }
    return settings;
}

const TInterpretationReadOnly& TDemographicReadOnly::Interpretation() const
{
    // Called only for what it writes. The view returned next looks at the same stored settings and
    // so shows the result.
    SettingsAfterBasicModeStep();
    return StoredInterpretation();
}

bool TDemographicReadOnly::IsSolarInterpretation(const TInterpretationReadOnly& settings) const
{
    // Linearity counts by its effect: the analysis linearises only the readings
    // of a meter known not to be linear, and the calendar-day settings (Linear
    // as the meter) never do. So the "Yes" that the basic mode writes into a
    // record's settings still counts for a linear or unknown meter.
    if (settings.Day() || (settings.Linear() == tsYes && IsMeterLinear() == tsNo))
        return false;
    if (settings.TFT() || settings.CurbRestDays() || settings.CurbWorkDays() || settings.CurbLongRest()
        || settings.CurbLongWork() || settings.CurbLongDayShifts() || settings.CurbLongAfternoonShifts()
        || settings.CurbLongNightShifts() || settings.CurbReadings() || settings.LeftTrimLongOffs())
        return false;
    const TWorkExposureListReadOnly& given = settings.WorkExposures();
    const TWorkExposureListReadOnly& solar = SolarInterpretation().WorkExposures();
    // Exposures are matched by position, not searched for, so the same descriptions in another
    // order fail. Three given against two here fail at i = 2, while one given against two passes
    // if it matches the first and is included.
    for (int i = 0; i < given.Count(); ++i) {
        if (i >= solar.Count())
            return false;
        if (solar.ReadOnlyItem(i).Description() != given.ReadOnlyItem(i).Description())
            return false;
        if (!given.ReadOnlyItem(i).Included())
            return false;
    }
    return true;
}

QString TDemographicReadOnly::ReadingTypeDescription() const
{
    // The analysed type is read through Interpretation, so in basic mode this getter and the
    // others that use it describe PEF, whatever type was stored before.
    return ReadingTypeName(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeTitle() const
{
    // The leading :: reaches the free function. Without it the name would find this member, which
    // takes no argument, and the call would not compile.
    return ::ReadingTypeTitle(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeTitleShort() const
{
    return ::ReadingTypeTitleShort(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeUnits() const
{
    return ::ReadingTypeUnits(AnalysedReadingType());
}

float TDemographicReadOnly::ReadingTypeMajorUnit() const
{
    return static_cast<float>(::ReadingTypeMajorUnit(AnalysedReadingType()));
}

KDFReadingEntryType TDemographicReadOnly::ReadingTypeEntryType() const
{
    return ::ReadingTypeEntryType(AnalysedReadingType());
}

bool TDemographicReadOnly::ReadingTypeX10Entry() const
{
    return ::ReadingTypeX10Entry(AnalysedReadingType());
}

int32_t TDemographicReadOnly::ReadingTypeNumPrefMultiplier() const
{
    return ::ReadingTypeNumPrefMultiplier(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeOnesNumPrefTitle() const
{
    return ::ReadingTypeOnesNumPrefTitle(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeTensNumPrefTitle() const
{
    return ::ReadingTypeTensNumPrefTitle(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeFormat() const
{
    return ::ReadingTypeFormat(AnalysedReadingType());
}

QString TDemographicReadOnly::ReadingTypeFormats(KDFReadingType type) const
{
    return ::ReadingTypeFormat(type);
}

QString TDemographicReadOnly::FormatForReadingType(float value) const
{
    return FormatReadingTypeValue(AnalysedReadingType(), value);
}

QString TDemographicReadOnly::FormatForReadingType(const TSpirometryReadingReadOnly& reading) const
{
    // Fetched once, so the value taken from the reading and the format applied to it belong to the
    // same type.
    const KDFReadingType type = AnalysedReadingType();
    return FormatReadingTypeValue(type, reading.getValue(type));
}

QString TDemographicReadOnly::FormatForReadingTypes(KDFReadingType type, float value) const
{
    return FormatReadingTypeValue(type, value);
}

float TDemographicReadOnly::StoredLowerLimit(KDFReadingType type) const
{
    // The array's own indexing does not check its bounds, so a type out of range has to be stopped
    // here.
    CheckIndex(int(type), ReadingTypeCount);
    return Fields().FLowerReadingLimits[type];
}

float TDemographicReadOnly::StoredUpperLimit(KDFReadingType type) const
{
    CheckIndex(int(type), ReadingTypeCount);
    return Fields().FUpperReadingLimits[type];
}

float TDemographicReadOnly::getLowerLimits(KDFReadingType type) const
{
    // Read before the mode is looked at, so a type out of range raises in basic mode as well,
    // where the limit itself is not used.
    const float limit = StoredLowerLimit(type);
    return BasicMode() ? 0 : limit;
}

float TDemographicReadOnly::getUpperLimits(KDFReadingType type) const
{
    const float limit = StoredUpperLimit(type);
    return BasicMode() ? 0 : limit;
}

float TDemographicReadOnly::getLowerLimits(int index) const
{
    // Checked as an int, before the cast could turn a number out of range into a valid type.
    CheckIndex(index, ReadingTypeCount);
    return getLowerLimits(static_cast<KDFReadingType>(index));
}

float TDemographicReadOnly::getUpperLimits(int index) const
{
    CheckIndex(index, ReadingTypeCount);
    return getUpperLimits(static_cast<KDFReadingType>(index));
}

float TDemographicReadOnly::getPredicteds(KDFReadingType type) const
{
    CheckIndex(int(type), ReadingTypeCount);
    return Fields().FPredicteds[type];
}

float TDemographicReadOnly::getPredicteds(int index) const
{
    CheckIndex(index, ReadingTypeCount);
    return Fields().FPredicteds[index];
}

QString TDemographicReadOnly::getPredictedsText(KDFReadingType type) const
{
    return FormatReadingTypeValue(type, getPredicteds(type));
}

bool TDemographicReadOnly::EqualTo(const TDemographicReadOnly& other) const
{
    // Most values are compared as their getters report them, so a meter name hidden by the meter
    // type does not count, and in basic mode both headers' settings get the same four forced
    // values first. Predicted values and limits are compared as stored arrays, because the limit
    // getters give 0 in basic mode and would hide a difference. A not a number among them makes a
    // header unequal even to itself.
    const TBaseDemographic& a = Fields();
    const TBaseDemographic& b = other.Fields();
    return a.FDIFFileVersion == b.FDIFFileVersion && ID() == other.ID() && FirstName() == other.FirstName()
        && MiddleNames() == other.MiddleNames() && FamilyName() == other.FamilyName()
        && MeterType() == other.MeterType() && DOB() == other.DOB() && DOBEntered() == other.DOBEntered()
        && Age() == other.Age() && Height() == other.Height() && Sex() == other.Sex()
        && Race() == other.Race() && MeterName() == other.MeterName()
        && MeterSerialNumber() == other.MeterSerialNumber() && Workplace() == other.Workplace()
        && Instruction() == other.Instruction() && Exposure() == other.Exposure()
        && InDatabase() == other.InDatabase() && ExtractedFromDatabase() == other.ExtractedFromDatabase()
        && InEPRDatabase() == other.InEPRDatabase() && EPRRecordID() == other.EPRRecordID()
        && InInternetDatabase() == other.InInternetDatabase()
        && InternetRecordID() == other.InternetRecordID() && InternetPatientID() == other.InternetPatientID()
        && HalfScale() == other.HalfScale() && ConfoundingFactors() == other.ConfoundingFactors()
        && PosGSReason() == other.PosGSReason() && NegGSReason() == other.NegGSReason()
        && PatientDetails() == other.PatientDetails() && Interpretation().EqualTo(other.Interpretation())
        && Treatments().EqualTo(other.Treatments()) && Agents().EqualTo(other.Agents())
        && DevSets().EqualTo(other.DevSets()) && Jobs().EqualTo(other.Jobs())
        && SupplementalInformation().EqualTo(other.SupplementalInformation())
        && a.FPredicteds == b.FPredicteds && a.FLowerReadingLimits == b.FLowerReadingLimits
        && a.FUpperReadingLimits == b.FUpperReadingLimits;
}

void TDemographicReadOnly::AssignData(const TVaskAccessListObject& other)
{
    // Tested in debug builds only; the cast below relies on the caller passing a header.
    Q_ASSERT(dynamic_cast<const TDemographicReadOnly*>(&other));
    const auto& source = static_cast<const TDemographicReadOnly&>(other);
    // The fields are written directly, with no edit opened here. A caller whose clients must hear
    // of the change supplies the bracket, as Copy does.
    TBaseDemographic& f = BaseFields();
    f.FDIFFileVersion = source.DIFFileVersion();
    f.FID = source.ID();
    f.FFirstName = source.FirstName();
    f.FMiddleNames = source.MiddleNames();
    f.FFamilyName = source.FamilyName();
    // Has to be in place before the settings are copied further down: that copy triggers the
    // rebuild, which takes the calendar-day linearity from this field.
    f.FMeterType = source.MeterType();
    f.FDOB = source.DOB();
    f.FDOBEntered = source.DOBEntered();
    f.FAge = source.Age();
    f.FHeight = source.Height();
    f.FSex = source.Sex();
    f.FRace = source.Race();
    f.FMeterName = source.MeterName();
    f.FWorkplace = source.Workplace();
    f.FInstruction = source.Instruction();
    f.FExposure = source.Exposure();
    f.FInDatabase = source.InDatabase();
    f.FExtractedFromDatabase = source.ExtractedFromDatabase();
    f.FInEPRDatabase = source.InEPRDatabase();
    f.FEPRRecordID = source.EPRRecordID();
    f.FInInternetDatabase = source.InInternetDatabase();
    f.FInternetRecordID = source.InternetRecordID();
    f.FInternetPatientID = source.InternetPatientID();
    f.FHalfScale = source.HalfScale();
    f.FConfoundingFactors = source.ConfoundingFactors();
    f.FPosGSReason = source.PosGSReason();
    f.FNegGSReason = source.NegGSReason();
    f.FMeterSerialNumber = source.MeterSerialNumber();
    f.FPatientDetails = source.PatientDetails();
    // The copy notifies the settings' clients, which rebuilds the calendar-day settings.
    f.FInterpretation->Editable().Copy(source.Interpretation());
    // Only the contents are copied. Each list object stays where it is, so its link to the
    // editable view and references to it remain valid.
    f.FTreatments->Editable().Copy(source.Treatments());
    f.FAgents->Editable().Copy(source.Agents());
    f.FCustomTimelines->Editable().Copy(source.CustomTimelines());
    f.FDevSets->Editable().Copy(source.DevSets());
    f.FJobs->Editable().Copy(source.Jobs());
    f.FSupplementalInformation->Editable().Copy(source.SupplementalInformation());
    // Taken from the fields and not through the getters, which would give 0 for every limit in
    // basic mode and so wipe the stored ones in the copy.
    const TBaseDemographic& s = source.Fields();
    f.FPredicteds = s.FPredicteds;
    f.FLowerReadingLimits = s.FLowerReadingLimits;
    f.FUpperReadingLimits = s.FUpperReadingLimits;
}

// ---------------------------------------------------------------- editable view

void TDemographic::StartEdit()
{
    // Only the step from 0 to 1 freezes the notifier. During Copy the depth goes to 1, a list's
    // own edit takes it to 2 and back, and the return to 0 sends the single lntEdit. Each
    // StartEdit therefore needs exactly one EndEdit or AbortEdit.
    if (FEditDepth++ == 0)
        Notifier().FreezeUpdates();
    TDemographicReadOnly::StartEdit();
}

void TDemographic::EndEdit()
{
    TDemographicReadOnly::EndEdit();
    if (--FEditDepth == 0) {
        // The freeze is lifted before the notification, so that the lntEdit is not held back by
        // it. By then the base class has closed its edit.
        Notifier().UnFreezeUpdates();
        Notifier().NotifyClients(lntEdit);
    }
}

void TDemographic::AbortEdit()
{
    TDemographicReadOnly::AbortEdit();
    // No lntEdit is sent. When an inner edit is aborted the depth stays above 0, and the outer
    // edit still notifies when it ends.
    if (--FEditDepth == 0)
        Notifier().UnFreezeUpdates();
}

void TDemographic::SetDOB(TDateTime v)
{
    // An equal date returns before the entered mark is set, so giving a new header NoDateOfBirth
    // leaves it as not entered.
    if (DOB() == v)
        return;
    TVaskEditGuard edit(*this);
    BaseFields().FDOB = v;
    BaseFields().FDOBEntered = true;
    edit.Commit();
}

void TDemographic::SetMeterType(TarvoMeterType v)
{
    if (MeterType() == v)
        return;
    TVaskEditGuard edit(*this);
    BaseFields().FMeterType = v;
    // A new meter type changes nothing in the record's settings, so no notification would cause
    // this rebuild. It must follow the assignment above, since it reads FMeterType.
    BaseFields().RebuildSolarInterpretation();
    edit.Commit();
}

void TDemographic::SetMeterName(const QString& v)
{
    if (MeterName() == v)
        return;
    TVaskEditGuard edit(*this);
    BaseFields().FMeterName = v;
    edit.Commit();
}

void TDemographic::SetFlag(bool TPatientDetailsFlags::*flag, bool value)
{
    // The member pointer picks the flag, which lets all the SetPatientDetails setters share this
    // one comparison and edit.
    if (PatientDetails().*flag == value)
        return;
    TVaskEditGuard edit(*this);
    BaseFields().FPatientDetails.*flag = value;
    edit.Commit();
}

void TDemographic::SetRaceString(const QString& v)
{
    // The text is converted before the setter runs, so a conversion that raises does so before any
    // edit is open.
    SetRace(StringToRace(v));
}

void TDemographic::SetMeterTypeString(const QString& v)
{
    // Goes through SetMeterType and not straight to the field, so the calendar-day settings are
    // rebuilt as well.
    SetMeterType(StringToMeterType(v));
}

void TDemographic::SetConfoundingFactorsString(const QString& v)
{
    SetConfoundingFactors(StringToConfoundingFactors(v));
}

void TDemographic::SetPosGSReasonString(const QString& v)
{
    SetPosGSReason(StringToPosGSReason(v));
}

void TDemographic::SetNegGSReasonString(const QString& v)
{
    SetNegGSReason(StringToNegGSReason(v));
}

// The caller passes the current value from its getter, and that getter has already raised for a
// type out of range. The indexing below has no check of its own, so a new caller must keep to
// this.
void TDemographic::SetReadingTypeValue(
    TReadingTypeValues TBaseDemographic::*values, KDFReadingType type, float current, float value)
{
    if (current == value)
        return;
    TVaskEditGuard edit(*this);
    (BaseFields().*values)[type] = value;
    edit.Commit();
}

void TDemographic::setPredicteds(KDFReadingType type, float predicted)
{
    SetReadingTypeValue(&TBaseDemographic::FPredicteds, type, getPredicteds(type), predicted);
}

void TDemographic::setLowerLimits(KDFReadingType type, float limit)
{
    SetReadingTypeValue(&TBaseDemographic::FLowerReadingLimits, type, getLowerLimits(type), limit);
}

void TDemographic::setUpperLimits(KDFReadingType type, float limit)
{
    SetReadingTypeValue(&TBaseDemographic::FUpperReadingLimits, type, getUpperLimits(type), limit);
}

void TDemographic::splitAndSetNames(const QString& fullname)
{
    QString first;
    QString family;
    QString middle;
    // The family name comes before the middle names in this argument list; all three are QString,
    // so the compiler would not notice a swap.
    SplitFullName(fullname, first, family, middle);
    if (first == FirstName() && family == FamilyName() && middle == MiddleNames())
        return;
    // One edit for all three names: calling the separate setters could send up to three
    // notifications and show clients a half-changed name.
    TVaskEditGuard edit(*this);
    BaseFields().FFirstName = first;
    BaseFields().FFamilyName = family;
    BaseFields().FMiddleNames = middle;
    edit.Commit();
}

void TDemographic::setInterpretation(const TInterpretationReadOnly& settings)
{
    // Compares the settings as stored, so the test itself does not trigger the basic-mode writes.
    if (StoredInterpretation().EqualTo(settings))
        return;
    // Declared before the edit's guard and so destroyed after it: EndEdit sends its lntEdit while
    // the batch is still open, and the clients get one lntBatch when it closes.
    TUpdateBracket<TDemographic> batch(*this);
    StartEdit();
    TFinally end([this] { EndEdit(); });
    // The settings notify their own clients during the copy, which also brings the calendar-day
    // settings up to date.
    Fields().FInterpretation->Editable().Copy(settings);
}

void TDemographic::setInterpretationKeepWorkExposures(const TInterpretationReadOnly& settings)
{
    // There is no comparison first, unlike in setInterpretation, so the edit is opened and its
    // lntEdit sent even when the settings are the same.
    StartEdit();
    TFinally end([this] { EndEdit(); });
    Fields().FInterpretation->Editable().CopyKeepWorkExposures(settings);
}

void TDemographic::Copy(const TDemographicReadOnly& other)
{
    StartEdit();
    // Closes the edit even if the copying raises; otherwise the depth would never return to 0 and
    // the notifier would stay frozen. Values assigned before the error stay changed.
    TFinally end([this] { EndEdit(); });
    AssignData(other);
}

// ---------------------------------------------------------------- container

TDemographicContainer::TDemographicContainer()
    : TVaskContainerListObject(std::make_unique<TBaseDemographic>(), std::make_unique<TDemographicReadOnly>(),
        std::make_unique<TDemographic>())
{
    TDemographic& header = Editable();
    // Without this link a change made directly to a list would not count as an edit of the header.
    // The interpretation settings are not linked here, because they report through the notifier
    // that the base object registered with them.
    header.Jobs().SetParentAccessListObject(&header);
    header.Treatments().SetParentAccessListObject(&header);
    header.Agents().SetParentAccessListObject(&header);
    header.CustomTimelines().SetParentAccessListObject(&header);
    header.DevSets().SetParentAccessListObject(&header);
    header.SupplementalInformation().SetParentAccessListObject(&header);
}

TDemographicContainer::~TDemographicContainer()
{
    // The lists outlive the views that they report their changes to.
    TDemographic& header = Editable();
    // This runs before the base class's destructor, while data and views both still exist. A list
    // added to the constructor's links has to be unlinked here too, or it would keep a pointer to
    // a destroyed view.
    header.Jobs().SetParentAccessListObject(nullptr);
    header.Treatments().SetParentAccessListObject(nullptr);
    header.Agents().SetParentAccessListObject(nullptr);
    header.CustomTimelines().SetParentAccessListObject(nullptr);
    header.DevSets().SetParentAccessListObject(nullptr);
    header.SupplementalInformation().SetParentAccessListObject(nullptr);
}

QString AlreadyEnteredMessage(const QString& text)
{
    // The text goes in unchanged, so Welder gives "Welder" is already entered.
    return QLatin1Char('"') + text + QStringLiteral("\" is already entered.");
}
