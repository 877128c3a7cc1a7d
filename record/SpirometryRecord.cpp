/*
 * Keeps one spirometry record in a single data object and tells registered clients when it
 * changes. Edits made through the editable view reach the comment, opinion, header and timeline
 * lists, whose change handlers refresh the lists of undeleted entries, set FModified and notify
 * the clients. FUpdateCount suppresses those notices while a bracket is open, and the EndUpdates
 * that brings it back to zero sends a single cBatch. The container sets its back pointer before
 * the handlers are registered, and closes the record before its data is freed.
 */
#include "record/SpirometryRecord.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskListExceptions.h"
#include "record/AssessmentTexts.h"
#include "record/DMYDates.h"
#include "record/ModelMessages.h"
#include "record/SpirometryFactory.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// TDateTime counts in days, so an hour is a twenty-fourth.
constexpr TDateTime OneHour = 1.0 / 24.0;

// Fills current with the entries of all that are not marked deleted, in order.
template <class Current, class AllContainer> void ListUndeleted(Current& current, const AllContainer& all)
{
    // The list is rebuilt from nothing each time. With entries A, B (deleted) and C it becomes A,
    // C, so C is at 1 here but at 2 in the full list; an index into one must not be used on the
    // other.
    current.Clear();
    const auto& items = all.Locked();
    for (int i = 0; i < items.Count(); ++i) {
        if (!items.ReadOnlyItem(i).Deleted())
            current.Add(all.Editable().Container(i));
    }
}

QString ShortDate(TDateTime value)
{
    return QLocale().toString(DateTimeToQDate(value), QLocale::ShortFormat);
}

// Name, then the ID, or the placeholder when there is neither.
QString NameAndID(const TDemographicReadOnly& header, bool separateOnlyAfterName)
{
    QString text = header.PatientName();
    if (!header.ID().isEmpty()) {
        // With no name and the ID 123, the flag decides between "123" (true) and ", 123" (false).
        // DescriptionNoDates passes true, LongDescriptionNoDates false.
        if (!separateOnlyAfterName || !text.isEmpty())
            text += QStringLiteral(", ");
        text += header.ID();
    }
    if (text.isEmpty())
        text = QStringLiteral("No name or hospital number");
    return text;
}

} // namespace

// ---------------------------------------------------------------- data

TSpirometryRecordBase::TSpirometryRecordBase()
    : FDemographic(std::make_unique<TDemographicContainer>())
    , FVHeader(std::make_unique<TVitalographHeader>())
    , FAllComments(std::make_unique<TTarvoCommentListContainer>())
    , FComments(std::make_unique<TTarvoCommentReadOnlyObjectListContainer>())
    , FAllOpinions(std::make_unique<TTarvoOpinionListContainer>())
    , FOpinions(std::make_unique<TTarvoOpinionReadOnlyObjectListContainer>())
    , FTimeline(std::make_unique<TSpirometryListContainer>())
{ }

// The lists are released by hand because they call the handlers while being freed, and the
// handlers read FClosed. That field is declared last, so ordinary member destruction would end it
// before the lists.
TSpirometryRecordBase::~TSpirometryRecordBase()
{
    // Nobody hears of anything any more; the lists' lntFreeing is ignored.
    FClosed = true;
    FClientList.clear();
    // The reference lists go before the full lists whose entries they point to.
    FComments.reset();
    FAllComments.reset();
    FOpinions.reset();
    FAllOpinions.reset();
    FTimeline.reset();
    FDemographic.reset();
    FVHeader.reset();
}

void TSpirometryRecordBase::RegisterChangeHandlers()
{
    // Only the full lists are listened to. The reference lists change solely as a result of these
    // handlers.
    FAllComments->RegisterClient(TListNotificationFunction(this, &TSpirometryRecordBase::CommentsChanged));
    FAllOpinions->RegisterClient(TListNotificationFunction(this, &TSpirometryRecordBase::OpinionsChanged));
    FDemographic->Editable().RegisterClient(
        TListNotificationFunction(this, &TSpirometryRecordBase::DemographicChanged));
    FTimeline->RegisterClient(TListNotificationFunction(this, &TSpirometryRecordBase::TimelineChanged));
}

void TSpirometryRecordBase::NotifyClients(TRecordChangeType changeType, bool forced)
{
    // A notice held back by an open bracket is dropped, not queued. Forcing overrides the bracket
    // but not FClosed.
    if (FClosed || (!forced && FUpdateCount > 0))
        return;
    // From the last registered down, so that a client may unregister itself.
    for (int i = static_cast<int>(FClientList.size()) - 1; i >= 0; --i) {
        // The size is tested again on each step because a client may unregister others as well as
        // itself. With three clients, if the last removes itself and the second, index 1 is
        // skipped and index 0 is still called.
        if (i < static_cast<int>(FClientList.size()))
            FClientList[static_cast<size_t>(i)]->RecordChanged(*FParentContainer, changeType);
    }
}

void TSpirometryRecordBase::Close()
{
    if (FClosed)
        return;
    // The notice is forced so that it goes out even inside an open bracket, and it must come
    // before FClosed is set, since NotifyClients does nothing on a closed record.
    NotifyClients(cClosing, true);
    FClosed = true;
    FClientList.clear();
}

void TSpirometryRecordBase::CommentsChanged(TListNotificationType lnt)
{
    if (FClosed || lnt == lntFreeing)
        return;
    // The reference list is refreshed before the notice, so a client that reads Comments() in its
    // callback sees the new state. This also happens inside a bracket, where only the notice is
    // suppressed.
    ListUndeleted(FComments->Editable(), *FAllComments);
    FModified = true;
    NotifyClients(cComment);
}

void TSpirometryRecordBase::OpinionsChanged(TListNotificationType lnt)
{
    if (FClosed || lnt == lntFreeing)
        return;
    ListUndeleted(FOpinions->Editable(), *FAllOpinions);
    FModified = true;
    // Opinions are announced with the same change type as comments, so a client hearing cComment
    // has to refresh both.
    NotifyClients(cComment);
}

void TSpirometryRecordBase::DemographicChanged(TListNotificationType lnt)
{
    if (FClosed || lnt == lntFreeing)
        return;
    // The flag is set even while a bracket is open; the update count affects notices, not the
    // modified state.
    FModified = true;
    NotifyClients(cDemographic);
}

void TSpirometryRecordBase::TimelineChanged(TListNotificationType lnt)
{
    if (FClosed || lnt == lntFreeing)
        return;
    FModified = true;
    NotifyClients(cTimeline);
}

// ---------------------------------------------------------------- read-only view

void TSpirometryRecordReadOnly::RegisterClient(ISerialSpirometryRecordClient& client) const
{
    // Duplicates are not filtered: a client registered twice is called twice and must be
    // unregistered twice. The list holds plain pointers, so a client has to unregister before it
    // is destroyed unless the record has already closed.
    Data().FClientList.push_back(&client);
    client.RecordChanged(Container(), cBatch);
}

void TSpirometryRecordReadOnly::UnregisterClient(ISerialSpirometryRecordClient& client) const
{
    auto& clients = Data().FClientList;
    auto it = std::find(clients.begin(), clients.end(), &client);
    if (it != clients.end())
        clients.erase(it);
}

QString TSpirometryRecordReadOnly::DescriptionNoDates() const
{
    return NameAndID(Demographic(), true) + QStringLiteral(", ") + ExtractBareFileName(Filename());
}

QString TSpirometryRecordReadOnly::Description() const
{
    return DescriptionNoDates() + QStringLiteral(": ") + ShortDate(Timeline().StartDate())
        + QStringLiteral(" - ") + ShortDate(Timeline().EndDate());
}

QString TSpirometryRecordReadOnly::LongDescriptionNoDates() const
{
    return NameAndID(Demographic(), false) + QStringLiteral(", ") + Filename();
}

QString TSpirometryRecordReadOnly::LongDescription() const
{
    return LongDescriptionNoDates() + QStringLiteral(": ") + ShortDate(Timeline().StartDate())
        + QStringLiteral(" - ") + ShortDate(Timeline().EndDate()) + QStringLiteral(", ")
        + ExtractBareFileName(Filename());
}

const PlatformStringList& TSpirometryRecordReadOnly::CommentStrings() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text;
    const TTarvoCommentListReadOnly& comments = Comments();
    // Comments and reading sentences are first joined into one text with CR LF ends, which SetText
    // then takes apart into lines.
    for (int i = 0; i < comments.Count(); ++i)
        text += comments.getCommentReadOnly(i).Comment() + crlf;
    const TSpirometryListReadOnly& timeline = Timeline();
    const TDemographicReadOnly& header = Demographic();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        if (item.ItemType() != oeReading)
            continue;
        const TSpirometryReadingReadOnly& reading = item.AsReading();
        if (reading.Comment().isEmpty())
            continue;
        // The time mask gives the hour without minutes, so 14:40 appears as "2 pm", and its
        // trailing space separates the hour from the status sentence.
        text += QStringLiteral("The reading of ") + header.FormatForReadingType(reading)
            + QStringLiteral(" on the ")
            + DateToText(reading.DateTime(), true, false, QStringLiteral("mmmm"), QStringLiteral("yyyy"))
            + QStringLiteral(" at ") + FormatDateTime(QStringLiteral("h am/pm "), reading.DateTime())
            + ReadingStatusToSentence(reading.Status()) + QStringLiteral(". ") + reading.Comment() + crlf;
    }
    Data().FReturnStrings.SetText(text);
    return Data().FReturnStrings;
}

const PlatformStringList& TSpirometryRecordReadOnly::OpinionStrings() const
{
    PlatformStringList& lines = Data().FReturnStrings;
    lines.Clear();
    const TTarvoOpinionListReadOnly& opinions = Opinions();
    for (int i = 0; i < opinions.Count(); ++i) {
        const TTarvoOpinionReadOnly& opinion = opinions.getOpinionReadOnly(i);
        QString line = opinion.Opinion();
        if (!opinion.UserName().isEmpty())
            line += QStringLiteral(" (") + opinion.UserName() + QLatin1Char(')');
        lines.Add(line);
    }
    return lines;
}

bool TSpirometryRecordReadOnly::EqualTo(const TSpirometryRecordReadOnly& p) const
{
    // The full lists are compared, so two records that differ only in a deleted comment are not
    // equal. The status flags and the Vitalograph header play no part.
    return Filename() == p.Filename() && Demographic().EqualTo(p.Demographic())
        && Timeline().Equal(p.Timeline()) && AllComments().Equal(p.AllComments())
        && AllOpinions().Equal(p.AllOpinions());
}

bool TSpirometryRecordReadOnly::EqualNameIDTo(const TSpirometryRecordReadOnly& p) const
{
    // Two records that both lack a name and an ID count as equal here.
    return SameText(Demographic().PatientName(), p.Demographic().PatientName())
        && SameText(Demographic().ID(), p.Demographic().ID());
}

bool TSpirometryRecordReadOnly::checkForPersonalDetails(const QString& s) const
{
    const QString text = LowerCase(s);
    const TDemographicReadOnly& header = Demographic();
    for (const QString& detail :
        {header.ID(), header.FirstName(), header.MiddleNames(), header.FamilyName()}) {
        // A detail matches anywhere in the text, not just as a whole word: the ID 12 is also found
        // in "at 12:30".
        if (!detail.isEmpty() && text.contains(LowerCase(detail)))
            return false;
    }
    return true;
}

bool TSpirometryRecordReadOnly::checkForPersonalDetails() const
{
    const TTarvoCommentListReadOnly& comments = Comments();
    for (int i = 0; i < comments.Count(); ++i) {
        if (!checkForPersonalDetails(comments.getCommentReadOnly(i).Comment()))
            return false;
    }
    const TTarvoOpinionListReadOnly& opinions = Opinions();
    for (int i = 0; i < opinions.Count(); ++i) {
        if (!checkForPersonalDetails(opinions.getOpinionReadOnly(i).Opinion()))
            return false;
    }
    const TSpirometryListReadOnly& timeline = Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        // The item type is tested first because AsReading is meant for readings only; other items
        // are passed over.
        if (item.ItemType() == oeReading && !checkForPersonalDetails(item.AsReading().Comment()))
            return false;
    }
    return true;
}

void TSpirometryRecordReadOnly::AssignData(const TVaskAccessListObject& other)
{
    const auto* source = dynamic_cast<const TSpirometryRecordReadOnly*>(&other);
    if (!source)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // A record has several views onto one data object, so the data objects are compared rather
    // than the views. Without this test the lists would be copied onto themselves.
    if (&source->Data() == &Data())
        return;
    const TSpirometryRecordReadOnly& p = *source;
    TSpirometryRecordBase& data = Data();
    data.FFilename = p.Filename();
    data.FCheckOverwrite = p.CheckOverwrite();
    data.FReadOnly = p.IsReadOnly();
    data.FAddToMRU = p.AddToMRU();
    // Copying into these lists runs the change handlers, which rebuild the lists of undeleted
    // comments and opinions. That is why those two are not copied here.
    data.FDemographic->Editable().Copy(p.Demographic());
    data.FVHeader->Copy(p.VHeader());
    data.FAllComments->Editable().Copy(p.AllComments());
    data.FAllOpinions->Editable().Copy(p.AllOpinions());
    data.FTimeline->Editable().Copy(p.Timeline());
    // This comes last because the handlers triggered by the copies above set FModified. Modified()
    // also takes the source's allow-save flag into account, so a changed source that may not be
    // saved passes on false.
    data.FModified = p.Modified();
}

const TWorkExposureListReadOnly& TSpirometryRecordReadOnly::ItemWorkExposures() const
{
    return Demographic().Interpretation().WorkExposures();
}

const TCustomTimelineListReadOnly& TSpirometryRecordReadOnly::ItemCustomTimelines() const
{
    return Demographic().CustomTimelines();
}

// ---------------------------------------------------------------- editable view

void TSpirometryRecord::SetFilename(const QString& v)
{
    if (Data().FFilename == v)
        return;
    // Both fields are stored before the notice so that clients see the new name together with its
    // overwrite check. The name is not part of the modified state, and FModified stays as it is.
    Data().FCheckOverwrite = true;
    Data().FFilename = v;
    Data().NotifyClients(cDemographic);
}

void TSpirometryRecord::Add(std::unique_ptr<TSpirometryContainer> rec)
{
    // The timeline takes ownership first. If it refuses the item by throwing, the two lines below
    // are not reached.
    Timeline().Add(std::move(rec));
    Data().FModified = true;
    Data().NotifyClients(cBatch);
}

TSpirometryReadingContainer& TSpirometryRecord::AddReading(
    TDateTime dt, const std::vector<float>& values, const std::vector<KDFReadingType>& readingTypes)
{
    // Surplus types are allowed and ignored: one value with three types sets the first type only.
    // Too few types are refused before anything is created.
    if (readingTypes.size() < values.size())
        throw ERangeError();
    auto reading = std::make_unique<TSpirometryReadingContainer>();
    reading->SetDateTime(dt);
    for (size_t i = 0; i < values.size(); ++i)
        reading->Editable().setValue(readingTypes[i], values[i]);
    // The reference is taken before the move empties the pointer. It stays good because the object
    // itself does not move, only its ownership, which is now the timeline's.
    TSpirometryReadingContainer& added = *reading;
    Add(std::move(reading));
    return added;
}

void TSpirometryRecord::AddEvent(TDateTime dt, TarvoEventType eType)
{
    std::unique_ptr<TSpirometryContainer> item = FactoryCreate(eType);
    // The date is set before the item is added, because the timeline places it by date.
    item->SetDateTime(dt);
    Add(std::move(item));
}

void TSpirometryRecord::AddComment(TDateTime sd, TDateTime ed, const QString& un, const QString& c, bool e)
{
    // Nothing is marked or announced here; the change to the full list leads to CommentsChanged,
    // which does both. AddOpinion relies on OpinionsChanged in the same way.
    AllComments().Add(std::make_unique<TTarvoCommentContainer>(un, sd, ed, c, false, e));
}

void TSpirometryRecord::AddOpinion(const QString& un, const QString& o, TExpertScore es, TDateTime d)
{
    AllOpinions().Add(std::make_unique<TTarvoOpinionContainer>(o, d == 0 ? Now() : d, un, es, false));
}

void TSpirometryRecord::SetAge(TDateTime from, TDateTime to)
{
    // The fraction is cut off, not rounded: 7304 days give 19 years, 7305 days give 20.
    Demographic().SetAge(static_cast<int32_t>(std::trunc((to - from) / 365.25)));
}

void TSpirometryRecord::setAgeFromDOBAndStartDate()
{
    // Measured from day 0 an empty timeline would give a meaningless age.
    if (Timeline().Count() == 0)
        return;
    SetAge(Demographic().DOB(), Timeline().StartDateTime());
}

void TSpirometryRecord::SetAgeAfterReading()
{
    const TDemographicReadOnly& header = Demographic();
    // The comparisons are written as negations so that a date of birth that is not a number is
    // turned away too.
    if (!header.DOBEntered() || !(header.DOB() < Now()) || !(header.DOB() > 0) || Timeline().Count() == 0)
        return;
    // Works on whole days from the start day and takes the distance without its sign, whereas
    // setAgeFromDOBAndStartDate uses the exact first date-time.
    const TDateTime days = std::trunc(std::abs(Timeline().StartDate() - header.DOB()));
    Demographic().SetAge(static_cast<int32_t>(std::trunc(days / 365.25)));
}

void TSpirometryRecord::TidyMarkersAtStartAndEnd()
{
    // A negative index means there is no day marker at all, and then neither end is completed.
    const int last = Timeline().PreviousEvent(-1);
    if (last >= 0) {
        const TarvoEventType type = Timeline().getSpirometryReadOnly(last).ItemType();
        if (type != oeGoToBed) {
            // The end is read once, before anything is added, because each new marker moves it.
            // For a record ending at 17:00 whose last marker is oeStartWork, oeEndWork goes to
            // 18:00 and oeGoToBed to 19:00; reading the end again would give 20:00.
            const TDateTime t = Timeline().EndDateTime();
            if (type == oeStartWork)
                AddEvent(t + OneHour, oeEndWork);
            AddEvent(t + 2 * OneHour, oeGoToBed);
        }
    }
    // The start mirrors the end. With a first marker of oeEndWork and a start at 09:00,
    // oeStartWork goes to 08:00 and oeWakeUp to 07:00. Without an open work period only oeWakeUp
    // is added, still two hours before.
    const int first = Timeline().NextEvent(-1);
    if (first >= 0) {
        const TarvoEventType type = Timeline().getSpirometryReadOnly(first).ItemType();
        if (type != oeWakeUp) {
            const TDateTime t = Timeline().StartDateTime();
            if (type == oeEndWork)
                AddEvent(t - OneHour, oeStartWork);
            AddEvent(t - 2 * OneHour, oeWakeUp);
        }
    }
}

void TSpirometryRecord::Copy(const TSpirometryRecordReadOnly& p, bool forceeditable)
{
    // The bracket turns the notices of the separate list copies into one cBatch, sent when it
    // closes at the end of the method.
    TUpdateBracket<TSpirometryRecord> bracket(*this);
    AssignData(p);
    // This has to follow AssignData, which copies the source's read-only flag.
    if (forceeditable)
        Data().FReadOnly = false;
}

void TSpirometryRecord::DeleteWorkExposure(int Index)
{
    const TWorkExposureListReadOnly& exposures =
        TSpirometryRecordReadOnly::Demographic().Interpretation().WorkExposures();
    if (Index < 0 || Index >= exposures.Count())
        throw EVaskListException(QStringLiteral("Index %1 out of bounds").arg(Index));
    // Both descriptions are fetched while the list is still complete, since the deletion shifts
    // the entries.
    const QString deleted = exposures.getWorkExposureReadOnly(Index).Description();
    // Work periods are moved to whatever is first after the deletion. With exposures A, B and C,
    // deleting A names B, while deleting B or C names A.
    const QString replacement = exposures.getWorkExposureReadOnly(Index == 0 ? 1 : 0).Description();
    const QString question = QStringLiteral("If you delete \"") + deleted
        + QStringLiteral("\" then any work periods using it will be reset to \"") + replacement
        + QLatin1Char('"');
    if (ShowModelMessage(question, TModelMessageButtons::OKCancel) != TModelMessageAnswer::OK)
        return;
    Demographic().Interpretation().WorkExposures().Delete(Index);
    TUpdateBracket<TSpirometryRecord> bracket(*this);
    TSpirometryList& timeline = Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        if (timeline.getSpirometryReadOnly(i).ItemType() != oeStartWork)
            continue;
        TSpirometryStartWork& startWork = timeline.getStartWork(i);
        const int32_t used = startWork.ExposureIndex();
        // Keeps every work period on the exposure it had, now that the later ones have moved down.
        // Deleting index 1 of four turns 1 into 0, 2 into 1 and 3 into 2, and leaves 0 alone.
        if (used == Index)
            startWork.SetExposureIndex(0);
        else if (used > Index)
            startWork.SetExposureIndex(used - 1);
    }
}

void TSpirometryRecord::ValidateWorkExposures(IProcessUserMessage* messages)
{
    const TWorkExposureListReadOnly& exposures =
        TSpirometryRecordReadOnly::Demographic().Interpretation().WorkExposures();
    TSpirometryList& timeline = Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        if (timeline.getSpirometryReadOnly(i).ItemType() != oeStartWork)
            continue;
        TSpirometryStartWork& startWork = timeline.getStartWork(i);
        const int32_t used = startWork.ExposureIndex();
        // With three exposures 0 to 2 are kept, and -1 or 3 is reset. With an empty list no index
        // passes, so even 0 is reported, and the message then carries an empty name.
        if (used >= 0 && used < exposures.Count())
            continue;
        const QString first =
            exposures.Count() > 0 ? exposures.getWorkExposureReadOnly(0).Description() : QString();
        TellUser(messages,
            QStringLiteral("Invalid work exposure found in file for work period starting at ")
                + DateToDMYString(startWork.DateTime()) + QStringLiteral(". Work Exposure reset to ") + first
                + QLatin1Char('.'));
        startWork.SetExposureIndex(0);
    }
}

void TSpirometryRecord::ApplyLoadingOptions(TTarvoLoadingOptions lo)
{
    // This flag is set either way, while the read-only flag below is only ever switched on, so a
    // record that reading has already made read-only stays so.
    Data().FAddToMRU = !lo.Contains(loNoAddToMRU);
    if (lo.Contains(loReadOnly))
        Data().FReadOnly = true;
}

void TSpirometryRecord::BeginUpdates()
{
    // The record's count goes up first, so anything the inner lists announce from here on is
    // already suppressed. The comment and opinion lists get no bracket of their own; their
    // handlers keep running on each change, without notices.
    ++Data().FUpdateCount;
    Timeline().BeginUpdates();
    Demographic().BeginUpdates();
}

void TSpirometryRecord::EndUpdates()
{
    TSpirometryRecordBase& data = Data();
    // The record's own count is closed whatever the inner brackets raise.
    auto closeRecord = [&data] {
        // Only the outermost bracket announces: with two open, the first close takes the count
        // from 2 to 1 in silence and the second sends cBatch.
        if (--data.FUpdateCount == 0)
            data.NotifyClients(cBatch);
    };
    try {
        // The inner brackets close while the record's count is still above zero, so the notices
        // they cause are dropped in favour of the one cBatch. Closing the timeline may throw when
        // it sorts again, and the header bracket must be closed even then, or it would stay open
        // for good.
        Timeline().EndUpdates();
    } catch (...) {
        Demographic().EndUpdates();
        closeRecord();
        throw;
    }
    try {
        Demographic().EndUpdates();
    } catch (...) {
        closeRecord();
        throw;
    }
    closeRecord();
}

// ---------------------------------------------------------------- saveable view

void TSpirometryRecordSaveable::SetAllowSave(bool v)
{
    // Once the flag is false the container refuses to hand out this view, so switching it on again
    // needs a reference obtained beforehand.
    if (Data().FAllowSave == v)
        return;
    TVaskEditGuard edit(*this);
    Data().FAllowSave = v;
    edit.Commit();
}

// ---------------------------------------------------------------- container

TSpirometryRecordContainer::TSpirometryRecordContainer()
    : TVaskContainerListObject(std::make_unique<TSpirometryRecordBase>(),
        std::make_unique<TSpirometryRecordReadOnly>(), std::make_unique<TSpirometryRecordSaveable>())
{
    TSpirometryRecordBase& data = static_cast<TSpirometryRecordBase&>(*Base());
    // The back pointer must be in place before the handlers, because NotifyClients dereferences it
    // to tell clients which record changed. The saveable object created above also serves as the
    // editable view, which is what makes the cast in Views() valid.
    data.FParentContainer = this;
    data.RegisterChangeHandlers();
}

TSpirometryRecordContainer::TSpirometryRecordContainer(const TSpirometryRecordReadOnly& p)
    : TSpirometryRecordContainer()
{
    // The delegated constructor has finished by now, so the handlers and views are ready, and the
    // destructor runs if the copy throws. Passing false keeps the source's read-only flag.
    Views().Copy(p, false);
}

TSpirometryRecordContainer::~TSpirometryRecordContainer()
{
    TSpirometryRecordBase& data = static_cast<TSpirometryRecordBase&>(*Base());
    // Clients are told here, while the data and views still exist; the base class frees them only
    // after this body.
    data.Close();
    // Brackets still open (a record dropped in the middle of a change) are
    // closed so that the inner lists are not freed inside them; nobody hears.
    while (data.FUpdateCount > 0) {
        // Each count stands for one BeginUpdates on the timeline and one on the header, so both
        // are closed once per step. Counting down before the calls means an exception from the
        // timeline cannot keep the loop going.
        --data.FUpdateCount;
        try {
            data.FTimeline->Editable().EndUpdates();
        } catch (const Exception&) {
            // The record is going; what a late re-sort refuses does not matter.
        }
        data.FDemographic->Editable().EndUpdates();
    }
}

TSpirometryRecord& TSpirometryRecordContainer::Editable() const
{
    // The flag is tested only when the view is requested. A reference handed out earlier keeps
    // working if the record becomes read-only later.
    if (Locked().IsReadOnly())
        throw Exception(QStringLiteral("This record is read only."));
    return Views();
}

TSpirometryRecordSaveable& TSpirometryRecordContainer::Saveable() const
{
    // A read-only record is refused here even when its allow-save flag is set, because AllowSave()
    // needs both conditions.
    if (!Locked().AllowSave())
        throw Exception(QStringLiteral("This record cannot be saved."));
    return Views();
}
