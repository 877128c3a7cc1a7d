#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ProcessUserMessage.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskListObjects.h"
#include "foundation/core/VaskNotifier.h"
#include "foundation/core/VaskStringList.h"
#include "foundation/core/VaskTypes.h"
#include "record/CustomTimeline.h"
#include "record/Interpretation.h"
#include "record/SpirometryReading.h"
#include "record/TarvoAgent.h"
#include "record/TarvoEnumerations.h"
#include "record/WorkExposure.h"
#include "record/XmlDocument.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The patient header of a record: who the patient is, the meter, the
// workplace, the case's gold-standard reasons, the record's ids in the
// databases, the predicted values and reading limits of each reading type,
// the lists of jobs, treatments, development sets, agents, custom timelines
// and supplemental information, and the record's interpretation settings with
// the calendar-day settings derived from them.
//
// The header is never an item of a list. Every real change (a setter given a
// new value, a change of one of its lists, Copy) reaches its clients as one
// lntEdit; the record's interpretation settings pass each of their own
// notifications on with the same type.

// The date of birth of a header that has none: 1 January 3000.
inline constexpr TDateTime NoDateOfBirth = 401769;

// What a KDF file's first line whose dates do not read is reported as.
inline const QString InvalidKDFHeaderDates = QStringLiteral("Invalid dates in header");

// One value per reading type, indexed by KDFReadingType; 0 means none.
using TReadingTypeValues = std::array<float, 10>;

// Flags that the personal-details handling of the server exchange leaves on
// the record. Kept in memory only: no record file holds them.
struct TPatientDetailsFlags
{
    bool ReadOnlyRecord = false;
    bool ReadOnlyPatient = false;
    bool PatientNodeAvailable = false;
    bool PatientHashCheck = false;
    bool RecordNodeAvailable = false;
    bool RecordHashCheck = false;
    bool ReadOnlyRecordNodeAvailable = false;
    bool ReadOnlyPatientNodeAvailable = false;

    bool operator==(const TPatientDetailsFlags&) const = default;
};

// Whether readings of a meter are on a linear scale: not sure for an unknown
// or mixed meter, no for the two non-linear meters, yes for every other.
T3S MeterTypeIsLinear(TarvoMeterType meter);

// Whether predicted values can be calculated from a height in metres, for
// either sex and any age: it is finite and the reference equations give
// values that a Single holds (from about 9E35 m on they would be infinite,
// which no record file can hold). 0 is predictable: it stands for no height.
bool PredictableHeight(float height);

class TBaseDemographic : public TVaskBaseListObject
{
public:
    // The values of a new header; the record's settings hold the single
    // exposure "Unknown Exposure" and the recommended preset.
    TBaseDemographic();
    TBaseDemographic(const TBaseDemographic&) = delete;
    TBaseDemographic& operator=(const TBaseDemographic&) = delete;
    ~TBaseDemographic() override;

    // Copies the record's settings into the calendar-day settings, sets
    // their Linear from the meter and applies the calendar-day preset.
    void RebuildSolarInterpretation();

    std::unique_ptr<TNotifier> FNotifier;
    int32_t FDIFFileVersion = 2;
    QString FID;
    QString FFirstName;
    QString FFamilyName;
    QString FMiddleNames;
    TDateTime FDOB = NoDateOfBirth;
    bool FDOBEntered = false;
    int32_t FAge = 0;
    TSex FSex = tsUnknown;
    TPredictedRace FRace = orUnknown;
    float FHeight = 0;
    TarvoMeterType FMeterType = omUnknown;
    QString FMeterName;
    QString FExposure;
    QString FWorkplace;
    T3S FHalfScale = tsNo;
    bool FInDatabase = false;
    bool FExtractedFromDatabase = false;
    bool FInEPRDatabase = false;
    int32_t FEPRRecordID = 0;
    bool FInInternetDatabase = false;
    int32_t FInternetRecordID = -1;
    int32_t FInternetPatientID = -1;
    TReadingTypeValues FPredicteds{};
    std::unique_ptr<TVaskStringListContainer> FJobs;
    std::unique_ptr<TVaskStringListContainer> FTreatments;
    std::unique_ptr<TTarvoAgentListContainer> FAgents;
    std::unique_ptr<TVaskStringListContainer> FDevSets;
    TInstructionType FInstruction = itUnknown;
    TConfoundingfactors FConfoundingFactors = cfNotChecked;
    TPosGSReason FPosGSReason = pgsNot;
    TNegGSReason FNegGSReason = ngsNot;
    QString FMeterSerialNumber;
    std::unique_ptr<TVaskStringListContainer> FSupplementalInformation;
    std::unique_ptr<TCustomTimelineListContainer> FCustomTimelines;
    TReadingTypeValues FLowerReadingLimits{};
    TReadingTypeValues FUpperReadingLimits{};
    std::unique_ptr<TInterpretationContainer> FInterpretation;
    std::unique_ptr<TInterpretationContainer> FSolarInterpretation;
    TPatientDetailsFlags FPatientDetails;

private:
    void InterpretationChanged(TListNotificationType lnt);
};

// The getters. The record hands this view to every reader.
class TDemographicReadOnly : public TVaskAccessListObject
{
public:
    int32_t DIFFileVersion() const { return Fields().FDIFFileVersion; }
    QString ID() const { return Fields().FID; }
    QString FirstName() const { return Fields().FFirstName; }
    QString MiddleNames() const { return Fields().FMiddleNames; }
    QString FamilyName() const { return Fields().FFamilyName; }
    TDateTime DOB() const { return Fields().FDOB; }
    bool DOBEntered() const { return Fields().FDOBEntered; }
    int32_t Age() const { return Fields().FAge; }
    TSex Sex() const { return Fields().FSex; }
    TPredictedRace Race() const { return Fields().FRace; }
    float Height() const { return Fields().FHeight; }
    TarvoMeterType MeterType() const { return Fields().FMeterType; }
    QString MeterSerialNumber() const { return Fields().FMeterSerialNumber; }
    QString Exposure() const { return Fields().FExposure; }
    QString Workplace() const { return Fields().FWorkplace; }
    TInstructionType Instruction() const { return Fields().FInstruction; }
    T3S HalfScale() const { return Fields().FHalfScale; }
    bool InDatabase() const { return Fields().FInDatabase; }
    bool ExtractedFromDatabase() const { return Fields().FExtractedFromDatabase; }
    bool InEPRDatabase() const { return Fields().FInEPRDatabase; }
    int32_t EPRRecordID() const { return Fields().FEPRRecordID; }
    bool InInternetDatabase() const { return Fields().FInInternetDatabase; }
    int32_t InternetRecordID() const { return Fields().FInternetRecordID; }
    int32_t InternetPatientID() const { return Fields().FInternetPatientID; }
    TConfoundingfactors ConfoundingFactors() const { return Fields().FConfoundingFactors; }
    TPosGSReason PosGSReason() const { return Fields().FPosGSReason; }
    TNegGSReason NegGSReason() const { return Fields().FNegGSReason; }

    bool PatientDetailsReadOnlyRecord() const { return Fields().FPatientDetails.ReadOnlyRecord; }
    bool PatientDetailsReadOnlyPatient() const { return Fields().FPatientDetails.ReadOnlyPatient; }
    bool PatientDetailsPatientNodeAvailable() const { return Fields().FPatientDetails.PatientNodeAvailable; }
    bool PatientDetailsPatientHashCheck() const { return Fields().FPatientDetails.PatientHashCheck; }
    bool PatientDetailsRecordNodeAvailable() const { return Fields().FPatientDetails.RecordNodeAvailable; }
    bool PatientDetailsRecordHashCheck() const { return Fields().FPatientDetails.RecordHashCheck; }
    bool PatientDetailsReadOnlyRecordNodeAvailable() const
    {
        return Fields().FPatientDetails.ReadOnlyRecordNodeAvailable;
    }
    bool PatientDetailsReadOnlyPatientNodeAvailable() const
    {
        return Fields().FPatientDetails.ReadOnlyPatientNodeAvailable;
    }
    const TPatientDetailsFlags& PatientDetails() const { return Fields().FPatientDetails; }

    // The display texts of the values.
    QString RaceString() const;
    QString MeterTypeName() const;
    QString ConfoundingFactorsString() const;
    QString PosGSReasonString() const;
    QString NegGSReasonString() const;
    // "Unknown", "Male", "Female" or "Various".
    QString SexString() const;
    // The stored name for the two "other" meter types, otherwise empty.
    QString MeterName() const;
    // The trimmed first name, then a blank and the trimmed middle names when
    // there are any, then a blank and the trimmed family name when there is
    // one; so a header without a first name gives a name that begins with a blank.
    QString PatientName() const;
    T3S IsMeterLinear() const { return MeterTypeIsLinear(MeterType()); }

    const TVaskStringListReadOnly& Jobs() const { return Fields().FJobs->Locked(); }
    const TVaskStringListReadOnly& Treatments() const { return Fields().FTreatments->Locked(); }
    const TVaskStringListReadOnly& DevSets() const { return Fields().FDevSets->Locked(); }
    const TVaskStringListReadOnly& SupplementalInformation() const
    {
        return Fields().FSupplementalInformation->Locked();
    }
    const TTarvoAgentListReadOnly& Agents() const { return Fields().FAgents->Locked(); }
    const TCustomTimelineListReadOnly& CustomTimelines() const { return Fields().FCustomTimelines->Locked(); }
    const TVaskStringListReadOnly& JobsReadOnly() const { return Jobs(); }
    const TVaskStringListReadOnly& TreatmentsReadOnly() const { return Treatments(); }
    const TVaskStringListReadOnly& DevSetsReadOnly() const { return DevSets(); }
    const TVaskStringListReadOnly& SupplementalInformationReadOnly() const
    {
        return SupplementalInformation();
    }
    const TTarvoAgentListReadOnly& AgentsReadOnly() const { return Agents(); }
    const TCustomTimelineListReadOnly& CustomTimelinesReadOnly() const { return CustomTimelines(); }

    // The record's settings. In basic mode the analysed reading type is PEF,
    // readings count as linear, excluded readings stay out and the 252 step
    // is off: those four settings are written into the settings here, without
    // telling anyone, before they are handed out.
    const TInterpretationReadOnly& Interpretation() const;
    // The settings as stored, without the basic-mode step.
    const TInterpretationReadOnly& StoredInterpretation() const { return Fields().FInterpretation->Locked(); }
    // The calendar-day settings derived from the record's.
    const TInterpretationReadOnly& SolarInterpretation() const
    {
        return Fields().FSolarInterpretation->Locked();
    }
    // Whether settings amount to the calendar-day interpretation of this
    // record: no pseudo days, no linearising of a non-linear meter's readings,
    // none of the curbing and trimming steps and the 252 step off, and every
    // one of their work exposures included under the same description as here.
    bool IsSolarInterpretation(const TInterpretationReadOnly& settings) const;
    bool IsSolarInterpretation() const { return IsSolarInterpretation(Interpretation()); }

    // Texts and formats of the analysed reading type.
    KDFReadingType AnalysedReadingType() const { return Interpretation().ReadingType(); }
    QString ReadingTypeDescription() const;
    QString ReadingTypeTitle() const;
    QString ReadingTypeTitleShort() const;
    QString ReadingTypeUnits() const;
    float ReadingTypeMajorUnit() const;
    KDFReadingEntryType ReadingTypeEntryType() const;
    bool ReadingTypeX10Entry() const;
    int32_t ReadingTypeNumPrefMultiplier() const;
    QString ReadingTypeOnesNumPrefTitle() const;
    QString ReadingTypeTensNumPrefTitle() const;
    QString ReadingTypeFormat() const;
    QString ReadingTypeFormats(KDFReadingType type) const;
    // A value in the format of the analysed type, or of the given type.
    QString FormatForReadingType(float value) const;
    // That reading's value of the analysed type.
    QString FormatForReadingType(const TSpirometryReadingReadOnly& reading) const;
    QString FormatForReadingTypes(KDFReadingType type, float value) const;

    // Reading limits as stored; 0 for every type in basic mode. A type or an
    // index outside PEF .. PIF raises ERangeError.
    float getLowerLimits(KDFReadingType type) const;
    float getUpperLimits(KDFReadingType type) const;
    float getLowerLimits(int index) const;
    float getUpperLimits(int index) const;
    float LowerLimit() const { return getLowerLimits(AnalysedReadingType()); }
    float UpperLimit() const { return getUpperLimits(AnalysedReadingType()); }
    // The limits as stored, whatever the mode.
    float StoredLowerLimit(KDFReadingType type) const;
    float StoredUpperLimit(KDFReadingType type) const;

    // Predicted values (0: none); a type or an index outside PEF .. PIF raises ERangeError.
    float getPredicteds(KDFReadingType type) const;
    float getPredicteds(int index) const;
    QString getPredictedsText(KDFReadingType type) const;
    float Predicted() const { return getPredicteds(AnalysedReadingType()); }
    QString PredictedText() const { return getPredictedsText(AnalysedReadingType()); }

    // --- Predicted values from the reference equations ---
    // True when age and height are known, the sex is male or female and the
    // height is one predicted values can be calculated from (PredictableHeight).
    bool checkPredictedData() const;
    // Raises "The Age, Sex and Height are required to calculate predicted
    // values." when one of them is missing, "The Height is too large to
    // calculate predicted values." when the height is not predictable.
    void echeckPredictedData() const;
    // pred x 0.9 for every race other than unknown and white.
    float raceAdjust(float pred) const;
    // Each raises as echeckPredictedData first. The Knudson values are 0
    // outside the equations' range of height and age.
    float calculatePredictedPEFARTPBTS1994() const;
    float calculatePredictedFEV1ARTPBTS1994() const;
    float calculatePredictedFVCARTPBTS1994() const;
    float calculatePredictedFEV1Knudson1983() const;
    float calculatePredictedFEV3Knudson1983() const;
    float calculatePredictedFEF50Knudson1983() const;
    float calculatePredictedFEF75Knudson1983() const;
    float calculatePredictedFEF2575Knudson1983() const;

    // Every field, in a fixed order, the interpretation settings, the
    // treatments, agents, development sets, jobs and supplemental
    // information, then the predicted values and stored limits. The custom
    // timelines are not compared.
    bool EqualTo(const TDemographicReadOnly& other) const;

    // Copies every field and list of another header, without notifying of
    // its own (the lists and the settings tell their own clients).
    void AssignData(const TVaskAccessListObject& other) override;

    // Fills a window's list from the record's work exposures, keeping the
    // window's included flag and colour of every exposure it had already.
    void UpdateMyExposurelist(TWorkExposureListContainer& we) const;

    // --- Record files ---
    // Appends the children of the "demographic" element.
    void AddNodes(TXmlNode node) const;
    // The header's part of the first line of a KDF file, after the two dates.
    void SaveToKDF(TextFile& file) const;
    // The SUPPINFO blocks of the DIF companion, one per entry.
    void SaveSupplementalInformationToDIF(TextFile& file) const;
    // The header section of the DIF companion, "SPECIAL:" to "ENDSPECIAL:",
    // one "TAG:value" line per value; kdfFileName goes on the "KDFFILENAME:"
    // line. The settings and limits are written as their getters give them.
    void SaveDIFHeader(TextFile& file, const QString& kdfFileName) const;

protected:
    const TBaseDemographic& Fields() const { return static_cast<const TBaseDemographic&>(*FBase); }
    TBaseDemographic& BaseFields() const { return static_cast<TBaseDemographic&>(*FBase); }
    // The stored settings, after the basic-mode step.
    TInterpretation& SettingsAfterBasicModeStep() const;
};

// The setters and the editing operations. An edit is one bracket whatever it
// changes inside: nested edits (a list changing inside an operation that is
// itself an edit, the settings notifying inside Copy) reach the clients as
// the single lntEdit of the outermost one.
class TDemographic : public TDemographicReadOnly, public INotifier
{
public:
    void SetID(const QString& v) { Set(&TBaseDemographic::FID, v); }
    void SetFirstName(const QString& v) { Set(&TBaseDemographic::FFirstName, v); }
    void SetMiddleNames(const QString& v) { Set(&TBaseDemographic::FMiddleNames, v); }
    void SetFamilyName(const QString& v) { Set(&TBaseDemographic::FFamilyName, v); }
    // Also marks the date of birth as entered.
    void SetDOB(TDateTime v);
    void SetAge(int32_t v) { Set(&TBaseDemographic::FAge, v); }
    void SetSex(TSex v) { Set(&TBaseDemographic::FSex, v); }
    void SetRace(TPredictedRace v) { Set(&TBaseDemographic::FRace, v); }
    void SetHeight(float v) { Set(&TBaseDemographic::FHeight, v); }
    // Rebuilds the calendar-day settings in the same edit.
    void SetMeterType(TarvoMeterType v);
    // Compared with MeterName as reported, so a name given while another
    // meter type is set is stored and shows once an "other" type is chosen.
    void SetMeterName(const QString& v);
    void SetMeterSerialNumber(const QString& v) { Set(&TBaseDemographic::FMeterSerialNumber, v); }
    void SetExposure(const QString& v) { Set(&TBaseDemographic::FExposure, v); }
    void SetWorkplace(const QString& v) { Set(&TBaseDemographic::FWorkplace, v); }
    void SetInstruction(TInstructionType v) { Set(&TBaseDemographic::FInstruction, v); }
    void SetHalfScale(T3S v) { Set(&TBaseDemographic::FHalfScale, v); }
    void SetConfoundingFactors(TConfoundingfactors v) { Set(&TBaseDemographic::FConfoundingFactors, v); }
    void SetPosGSReason(TPosGSReason v) { Set(&TBaseDemographic::FPosGSReason, v); }
    void SetNegGSReason(TNegGSReason v) { Set(&TBaseDemographic::FNegGSReason, v); }
    void SetInDatabase(bool v) { Set(&TBaseDemographic::FInDatabase, v); }
    void SetExtractedFromDatabase(bool v) { Set(&TBaseDemographic::FExtractedFromDatabase, v); }
    void SetInEPRDatabase(bool v) { Set(&TBaseDemographic::FInEPRDatabase, v); }
    void SetEPRRecordID(int32_t v) { Set(&TBaseDemographic::FEPRRecordID, v); }
    void SetInInternetDatabase(bool v) { Set(&TBaseDemographic::FInInternetDatabase, v); }
    void SetInternetRecordID(int32_t v) { Set(&TBaseDemographic::FInternetRecordID, v); }
    void SetInternetPatientID(int32_t v) { Set(&TBaseDemographic::FInternetPatientID, v); }
    void SetDIFFileVersion(int32_t v) { Set(&TBaseDemographic::FDIFFileVersion, v); }

    void SetPatientDetailsReadOnlyRecord(bool v) { SetFlag(&TPatientDetailsFlags::ReadOnlyRecord, v); }
    void SetPatientDetailsReadOnlyPatient(bool v) { SetFlag(&TPatientDetailsFlags::ReadOnlyPatient, v); }
    void SetPatientDetailsPatientNodeAvailable(bool v)
    {
        SetFlag(&TPatientDetailsFlags::PatientNodeAvailable, v);
    }
    void SetPatientDetailsPatientHashCheck(bool v) { SetFlag(&TPatientDetailsFlags::PatientHashCheck, v); }
    void SetPatientDetailsRecordNodeAvailable(bool v)
    {
        SetFlag(&TPatientDetailsFlags::RecordNodeAvailable, v);
    }
    void SetPatientDetailsRecordHashCheck(bool v) { SetFlag(&TPatientDetailsFlags::RecordHashCheck, v); }
    void SetPatientDetailsReadOnlyRecordNodeAvailable(bool v)
    {
        SetFlag(&TPatientDetailsFlags::ReadOnlyRecordNodeAvailable, v);
    }
    void SetPatientDetailsReadOnlyPatientNodeAvailable(bool v)
    {
        SetFlag(&TPatientDetailsFlags::ReadOnlyPatientNodeAvailable, v);
    }

    // From a display text; a text that is not one raises the conversion's
    // error and changes nothing.
    void SetRaceString(const QString& v);
    void SetMeterTypeString(const QString& v);
    void SetConfoundingFactorsString(const QString& v);
    void SetPosGSReasonString(const QString& v);
    void SetNegGSReasonString(const QString& v);

    // Compared with the getters (the limits therefore with 0 in basic mode).
    // A type outside PEF .. PIF raises ERangeError.
    void setPredicteds(KDFReadingType type, float predicted);
    void setLowerLimits(KDFReadingType type, float limit);
    void setUpperLimits(KDFReadingType type, float limit);

    // First word, last word and the words between as the first, family and
    // middle names, in one edit when any differs.
    void splitAndSetNames(const QString& fullname);
    // Takes the settings unless they are equal already; the clients hear one lntBatch.
    void setInterpretation(const TInterpretationReadOnly& settings);
    // Takes the settings, keeping the record's own work exposures.
    void setInterpretationKeepWorkExposures(const TInterpretationReadOnly& settings);
    // Takes every value of another header in one edit.
    void Copy(const TDemographicReadOnly& other);
    // Stores the predicted PEF, FEV1 and FVC (ARTP/BTS 1994) and FEV3, FEF50,
    // FEF75 and FEF25-75 (Knudson 1983). Raises as echeckPredictedData,
    // before changing anything, when age, sex or height is missing or the
    // height is too large.
    void CalculatePredicteds();

    using TDemographicReadOnly::Agents;
    using TDemographicReadOnly::CustomTimelines;
    using TDemographicReadOnly::DevSets;
    using TDemographicReadOnly::Interpretation;
    using TDemographicReadOnly::Jobs;
    using TDemographicReadOnly::SupplementalInformation;
    using TDemographicReadOnly::Treatments;
    TVaskStringList& Jobs() { return Fields().FJobs->Editable(); }
    TVaskStringList& Treatments() { return Fields().FTreatments->Editable(); }
    TVaskStringList& DevSets() { return Fields().FDevSets->Editable(); }
    TVaskStringList& SupplementalInformation() { return Fields().FSupplementalInformation->Editable(); }
    TTarvoAgentList& Agents() { return Fields().FAgents->Editable(); }
    TTarvoAgentListContainer& AgentsContainer() { return *Fields().FAgents; }
    TCustomTimelineList& CustomTimelines() { return Fields().FCustomTimelines->Editable(); }
    // The editable settings, after the basic-mode step.
    TInterpretation& Interpretation() { return SettingsAfterBasicModeStep(); }
    TNotifier& Notifier() const { return *Fields().FNotifier; }

    // --- List edits. A text already present is refused with the message
    // '"<text>" is already entered.' and nothing changes. ---
    // Texts are compared exactly (case counts).
    void AddJob(const QString& text);
    void AddTreatment(const QString& text);
    void AddDevSet(const QString& text);
    // Replaces the entry at index unless another entry holds the text; a
    // job keeps its exposed flag.
    void RenameJob(int index, const QString& text);
    void RenameTreatment(int index, const QString& text);
    void RenameDevSet(int index, const QString& text);
    void DeleteJob(int index);
    void DeleteTreatment(int index);
    void DeleteDevSet(int index);
    // Empty the list; an empty list sends nothing.
    void DeleteJobs();
    void DeleteTreatments();
    void DeleteDevSets();
    // A new agent of that name (not confirmed, IgE not sure, challenge not
    // done) unless one of that exact name exists.
    void AddAgent(const QString& name);
    void DeleteAgent(int index);
    void DeleteAgents();
    // Replaces all supplemental information by a copy of si.
    void setSupplementalInformation(const TVaskStringListReadOnly& si);
    // Appends one entry given as "name=value".
    void AddSupplementalInfo(const QString& text);
    // Adds an exposure to the record's settings unless one of that
    // description exists (by the list's comparison, by default without
    // regard to case).
    void AddWorkExposure(const QString& exposure, bool included, TColor colour);
    // Changes description and colour; a description that another exposure
    // holds (without regard to case, the exposure itself included when only
    // the case changes) is refused.
    void RenameWorkExposure(int index, const QString& exposure, TColor colour);
    // Copies the included flags and colours of a window's list, which must
    // hold the record's exposures in the same order; raises "Incompatible
    // Work Exposure lists - Different Counts" or "... - Different Exposures"
    // otherwise.
    void UpdateYourExposureList(const TWorkExposureList& we);

    // --- Record files. Readers report recoverable problems to the processor
    // and go on; values that do not convert raise. ---
    // Reads a "demographic" element through the setters. Returns the
    // refused ends of custom-timeline scales (TCustomTimelineList::ReadFromXML).
    std::vector<TRefusedScale> ReadDemographicXML(TXmlNode node, IProcessUserMessage* processor);
    // The header's part of the first line of a KDF file, from its start.
    // Returns the end date the line states; nothing when its dates do not
    // read, which is reported to the processor as InvalidKDFHeaderDates.
    std::optional<TDateTime> ReadKDFHeader(TextFile& file, IProcessUserMessage* processor);
    // One SUPPINFO block, after its "SUPPINFOSTART:" tag.
    void ReadSupplementalInformationFromDIF(TextFile& file);
    // One tag of the DIF header section (trimmed, colon kept), just read
    // from the current line: reads its value from the rest of the line and
    // moves to the next line. A tag the header does not hold ("ENDSPECIAL:"
    // among them) only moves to the next line. A value that does not read or
    // convert raises; a list flag without its entry is reported and skipped.
    void ReadDIFHeaderTag(TextFile& file, const QString& tag, IProcessUserMessage* processor);

    // The header's edit bracket (see the class comment).
    void StartEdit() override;
    void EndEdit() override;
    void AbortEdit() override;

    void RegisterClient(const TListNotificationFunction& v) override { Notifier().RegisterClient(v); }
    void UnRegisterClient(const TListNotificationFunction& v) override { Notifier().UnRegisterClient(v); }
    void BeginUpdates() override { Notifier().BeginUpdates(); }
    void EndUpdates() override { Notifier().EndUpdates(); }

private:
    template <class T, class V> void Set(T TBaseDemographic::*field, const V& value)
    {
        if (Fields().*field == value)
            return;
        TVaskEditGuard edit(*this);
        BaseFields().*field = value;
        edit.Commit();
    }
    void SetFlag(bool TPatientDetailsFlags::*flag, bool value);
    // A predicted value or reading limit tag of the DIF header section; any
    // other tag reads nothing.
    void ReadReadingTypeValueTag(TextFile& file, const QString& tag, IProcessUserMessage* processor);
    void SetReadingTypeValue(
        TReadingTypeValues TBaseDemographic::*values, KDFReadingType type, float current, float value);
    void AddText(TVaskStringList& list, const QString& text);
    void RenameText(TVaskStringList& list, int index, const QString& text);
    void DeleteText(TVaskStringList& list, int index);
    void ClearTexts(TVaskStringList& list);
    TWorkExposureList& RecordWorkExposures() const
    {
        return Fields().FInterpretation->Editable().WorkExposures();
    }

    int FEditDepth = 0;
};

// Owns one header: its data and both views. The header's lists count their
// changes as edits of the editable view.
class TDemographicContainer : public TVaskContainerListObject
{
public:
    TDemographicContainer();
    ~TDemographicContainer() override;

    const TDemographicReadOnly& Locked() const
    {
        return static_cast<const TDemographicReadOnly&>(*ReadOnly());
    }
    TDemographic& Editable() const
    {
        return static_cast<TDemographic&>(*TVaskContainerListObject::Editable());
    }
};

// The message a refused duplicate entry shows: the text in double quotation
// marks followed by " is already entered.".
QString AlreadyEnteredMessage(const QString& text);
