#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskNotifier.h"
#include "foundation/core/VaskStringList.h"
#include "foundation/core/VaskTypes.h"
#include "record/Demographic.h"
#include "record/TarvoAgent.h"
#include "record/TarvoEnumerations.h"
#include "server/AuditTimeline.h"

#include <QString>

#include <cstdint>
#include <memory>

class TXmlNode;

// The clinical and audit details of one server patient that identify nobody
// and travel to the record server: smoking, atopy, PD20 results, the date of
// first exposure, the surveillance region, the steps of the work-up by visit,
// and the workplace, jobs and agents.

// The scalar details, with their values after a reset.
struct TAnonymousPatientDetailsValues
{
    int32_t FDatabasePatientID = -1;
    TarvoSmoking FSmoking = smkUnknown;
    T4S FAtopy = t4sNotSure;
    T4S FpreExistingAsthma = t4sNotSure;
    T4S FImprovingWeekends = t4sNotSure;
    T4S FImprovingHolidays = t4sNotSure;
    QString FSubsequentHistory;
    QString FPD20AtWork;
    QString FPD20AwayFromWork;
    // The missing date, 1 January 3000.
    TDateTime FFirstExposure = NoDateOfBirth;
    QString FNotificationRegion;
    T4S FOAMoreLikelyThanNot = t4sNotSure;
    TAuditTimeline FOccupationHistory = atnotsure;
    TAuditTimeline FFEV1FVC = atnotsure;
    TAuditTimeline FSerialPEFs = atnotsure;
    TAuditTimeline FSpecificIgE = atnotsure;
    TAuditTimeline FEmploymentAdvice = atnotsure;
    TAuditTimeline FCompensationAdvice = atnotsure;
    QString FWorkplace;

    bool operator==(const TAnonymousPatientDetailsValues&) const = default;
};

// The fields, the five lists and the notifier of the details.
class TBaseAnonymousPatientDetails : public TVaskBaseListObject
{
public:
    TBaseAnonymousPatientDetails();
    TBaseAnonymousPatientDetails(const TBaseAnonymousPatientDetails&) = delete;
    // The values and copies of the other's five lists (strings with their
    // exposed marks, agents as copies); the notifier stays.
    TBaseAnonymousPatientDetails& operator=(const TBaseAnonymousPatientDetails& other);
    // Tells the clients lntFreeing first.
    ~TBaseAnonymousPatientDetails() override;

    TAnonymousPatientDetailsValues FValues;
    // Each line's Boolean slot marks "exposed".
    std::unique_ptr<TVaskStringListContainer> FJobs;
    std::unique_ptr<TTarvoAgentListContainer> FAgents;
    std::unique_ptr<TVaskStringListContainer> FRecordWorkplaces;
    std::unique_ptr<TVaskStringListContainer> FRecordJobs;
    std::unique_ptr<TTarvoAgentListContainer> FRecordAgents;
    std::unique_ptr<TNotifier> FNotifier;
};

class TAnonymousPatientDetailsReadOnly : public TVaskItemReadOnly<TBaseAnonymousPatientDetails>
{
public:
    const TAnonymousPatientDetailsValues& Values() const { return Fields().FValues; }

    int32_t DatabasePatientId() const { return Values().FDatabasePatientID; }
    TarvoSmoking Smoking() const { return Values().FSmoking; }
    T4S Atopy() const { return Values().FAtopy; }
    T4S preExistingAsthma() const { return Values().FpreExistingAsthma; }
    T4S ImprovingWeekends() const { return Values().FImprovingWeekends; }
    T4S ImprovingHolidays() const { return Values().FImprovingHolidays; }
    QString SubsequentHistory() const { return Values().FSubsequentHistory; }
    QString PD20AtWork() const { return Values().FPD20AtWork; }
    QString PD20AwayFromWork() const { return Values().FPD20AwayFromWork; }
    TDateTime FirstExposure() const { return Values().FFirstExposure; }
    QString NotificationRegion() const { return Values().FNotificationRegion; }
    T4S OAMoreLikelyThanNot() const { return Values().FOAMoreLikelyThanNot; }
    TAuditTimeline OccupationHistory() const { return Values().FOccupationHistory; }
    TAuditTimeline FEV1FVC() const { return Values().FFEV1FVC; }
    TAuditTimeline SerialPEFs() const { return Values().FSerialPEFs; }
    TAuditTimeline SpecificIgE() const { return Values().FSpecificIgE; }
    TAuditTimeline EmploymentAdvice() const { return Values().FEmploymentAdvice; }
    TAuditTimeline CompensationAdvice() const { return Values().FCompensationAdvice; }
    QString Workplace() const { return Values().FWorkplace; }
    const TVaskStringListReadOnly& Jobs() const { return Fields().FJobs->Locked(); }
    const TTarvoAgentListReadOnly& Agents() const { return Fields().FAgents->Locked(); }
    const TVaskStringListReadOnly& RecordWorkplaces() const { return Fields().FRecordWorkplaces->Locked(); }
    const TVaskStringListReadOnly& RecordJobs() const { return Fields().FRecordJobs->Locked(); }
    const TTarvoAgentListReadOnly& RecordAgents() const { return Fields().FRecordAgents->Locked(); }

    // Every value equal (texts exactly, dates as numbers) and the five lists
    // equal: lines with their exposed marks, agents in order.
    bool EqualTo(const TAnonymousPatientDetailsReadOnly& other) const;

    // Writes the details as children of element (the document's "patient"),
    // each only when it is not its empty value: "databasepatientid",
    // "smoking", the four-state answers, the texts, "firstexposure" (the
    // missing date included, as 3000-01-01), "notificationregion" (Windows-1252
    // bytes, as the record server keeps it), the work-up timelines,
    // "workplace", then "jobs", "agents", "recordworkplaces", "recordjobs" and
    // "recordagents" when they hold anything.
    void AddNodes(TXmlNode element) const;
};

// The details with their setters. A setter given the value already held
// does nothing; any other tells the clients lntEdit once.
class TAnonymousPatientDetails : public TVaskItem<TAnonymousPatientDetailsReadOnly>, public INotifier
{
public:
    void SetDatabasePatientID(int32_t v) { Set(&TAnonymousPatientDetailsValues::FDatabasePatientID, v); }
    void SetSmoking(TarvoSmoking v) { Set(&TAnonymousPatientDetailsValues::FSmoking, v); }
    void SetAtopy(T4S v) { Set(&TAnonymousPatientDetailsValues::FAtopy, v); }
    void SetpreExistingAsthma(T4S v) { Set(&TAnonymousPatientDetailsValues::FpreExistingAsthma, v); }
    void SetImprovingWeekends(T4S v) { Set(&TAnonymousPatientDetailsValues::FImprovingWeekends, v); }
    void SetImprovingHolidays(T4S v) { Set(&TAnonymousPatientDetailsValues::FImprovingHolidays, v); }
    void SetSubsequentHistory(const QString& v)
    {
        Set(&TAnonymousPatientDetailsValues::FSubsequentHistory, v);
    }
    void SetPD20AtWork(const QString& v) { Set(&TAnonymousPatientDetailsValues::FPD20AtWork, v); }
    void SetPD20AwayFromWork(const QString& v) { Set(&TAnonymousPatientDetailsValues::FPD20AwayFromWork, v); }
    void SetFirstExposure(TDateTime v) { Set(&TAnonymousPatientDetailsValues::FFirstExposure, v); }
    void SetNotificationRegion(const QString& v)
    {
        Set(&TAnonymousPatientDetailsValues::FNotificationRegion, v);
    }
    void SetOAMoreLikelyThanNot(T4S v) { Set(&TAnonymousPatientDetailsValues::FOAMoreLikelyThanNot, v); }
    void SetOccupationHistory(TAuditTimeline v)
    {
        Set(&TAnonymousPatientDetailsValues::FOccupationHistory, v);
    }
    void SetFEV1FVC(TAuditTimeline v) { Set(&TAnonymousPatientDetailsValues::FFEV1FVC, v); }
    void SetSerialPEFs(TAuditTimeline v) { Set(&TAnonymousPatientDetailsValues::FSerialPEFs, v); }
    void SetSpecificIgE(TAuditTimeline v) { Set(&TAnonymousPatientDetailsValues::FSpecificIgE, v); }
    void SetEmploymentAdvice(TAuditTimeline v) { Set(&TAnonymousPatientDetailsValues::FEmploymentAdvice, v); }
    void SetCompensationAdvice(TAuditTimeline v)
    {
        Set(&TAnonymousPatientDetailsValues::FCompensationAdvice, v);
    }
    void SetWorkplace(const QString& v) { Set(&TAnonymousPatientDetailsValues::FWorkplace, v); }

    using TAnonymousPatientDetailsReadOnly::Agents;
    using TAnonymousPatientDetailsReadOnly::Jobs;
    using TAnonymousPatientDetailsReadOnly::RecordAgents;
    using TAnonymousPatientDetailsReadOnly::RecordJobs;
    using TAnonymousPatientDetailsReadOnly::RecordWorkplaces;
    TVaskStringList& Jobs() { return EditableFields().FJobs->Editable(); }
    TTarvoAgentList& Agents() { return EditableFields().FAgents->Editable(); }
    TTarvoAgentListContainer& AgentsContainer() { return *EditableFields().FAgents; }
    const TTarvoAgentListReadOnly& AgentsReadOnly() const { return Fields().FAgents->Locked(); }
    TVaskStringList& RecordWorkplaces() { return EditableFields().FRecordWorkplaces->Editable(); }
    TVaskStringList& RecordJobs() { return EditableFields().FRecordJobs->Editable(); }
    TTarvoAgentList& RecordAgents() { return EditableFields().FRecordAgents->Editable(); }
    TTarvoAgentListContainer& RecordAgentsContainer() { return *EditableFields().FRecordAgents; }
    const TTarvoAgentListReadOnly& RecordAgentsReadOnly() const { return Fields().FRecordAgents->Locked(); }
    TNotifier& Notifier() const { return *Fields().FNotifier; }

    // Every value back to its reset value and the five lists emptied, in one
    // edit (emptying Jobs and Agents tells the clients too).
    void setDefaults();
    // Every value and list of source, in one edit.
    void Copy(const TAnonymousPatientDetailsReadOnly& source);
    // Reads the children of element through the setters, appending to the
    // lists (reset first for a fresh read). Stops at the first error, raised
    // with its text; what was read before it stays.
    void ReadFromXML(TXmlNode element);

    // Runs the inherited end of the edit, then tells the clients lntEdit.
    void EndEdit() override;

    void RegisterClient(const TListNotificationFunction& v) override { Notifier().RegisterClient(v); }
    void UnRegisterClient(const TListNotificationFunction& v) override { Notifier().UnRegisterClient(v); }
    void BeginUpdates() override { Notifier().BeginUpdates(); }
    void EndUpdates() override { Notifier().EndUpdates(); }

private:
    template <class T> void Set(T TAnonymousPatientDetailsValues::*field, const T& value)
    {
        if (Values().*field == value)
            return;
        TVaskEditGuard edit(*this);
        EditableFields().FValues.*field = value;
        edit.Commit();
    }
};

// Owns the details and their two views; the editable view is the parent of
// Jobs and Agents, so editing those two lists is an edit of the details.
class TAnonymousPatientDetailsContainer : public TVaskItemContainer<TAnonymousPatientDetails>
{
public:
    TAnonymousPatientDetailsContainer();
    ~TAnonymousPatientDetailsContainer() override;

    const TAnonymousPatientDetailsReadOnly& Locked() const { return ReadOnlyItem(); }
    TAnonymousPatientDetails& Editable() const { return EditableItem(); }
};
