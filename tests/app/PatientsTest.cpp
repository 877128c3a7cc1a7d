#include "app/Patients.h"

#include "entry/PatientChoice.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "record/SpirometryEvents.h"
#include "record/WorkExposure.h"
#include "tests/entry/ConverterFixture.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wk1Writer.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

const TDateTime March1st = EncodeDate(2024, 3, 1);

// The two readings fall at 08:00 on the given day and the next, so the day decides where the
// record starts: March1st + 10 gives readings on 11 and 12 March.
std::unique_ptr<TSpirometryRecordContainer> NewRecord(
    const QString& first, const QString& family, const QString& id, TDateTime day = March1st)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& r = record->Editable();
    r.Demographic().SetFirstName(first);
    r.Demographic().SetFamilyName(family);
    r.Demographic().SetID(id);
    r.AddReading(day + EncodeTime(8, 0, 0, 0), {420}, {ortPEF});
    r.AddReading(day + 1 + EncodeTime(8, 0, 0, 0), {430}, {ortPEF});
    return record;
}

class PatientsTest : public SessionTest
{
protected:
    // Writes a record file of the kind its name gives (".kxf" or an item file with its DIF).
    QString Save(const QString& name)
    {
        // A patient of its own for each file, so that no two clash.
        auto record = NewRecord(QStringLiteral("Ann"), name, name);
        // The save calls take no path, so the record must know its file name before either of them
        // runs.
        record->Editable().SetFilename(folder.File(name));
        if (name.endsWith(QStringLiteral(".kxf"), Qt::CaseInsensitive))
            record->Saveable().SaveToXMLNoOverwriteCheck();
        else
            record->Saveable().SaveToKDFNoOverwriteCheck();
        return folder.File(name);
    }
    // Opens one file; the messages as "text" lines of the file's processor
    // and its children ("child: text").
    bool Open(const QString& fileName, QStringList& told)
    {
        auto messages = std::make_shared<TProcessUserMessagesStoreInMemory>(fileName);
        // The records opened go straight into the controller's list, so one call after another in
        // the same test sees what the earlier ones opened.
        const bool ok = patients.AddFromFilename(fileName, messages.get(), -1, {}, controller.DstList());
        // The file's own messages come first and those of the children after, in the order the
        // children were made. Expected lists must keep to that order.
        for (const TStoreUserMessage& m : messages->UserMessages())
            told << m.MessageText();
        for (int i = 0; i < messages->getChildProcessorCount(); ++i)
            for (const TStoreUserMessage& m : messages->getChildStore(i)->getUserMessages())
                told << messages->getChildStore(i)->getTitle() + QStringLiteral(": ") + m.MessageText();
        // Kept apart from the return value because the two can differ: a file may open only in
        // part, answer false and still have no error status. The next call overwrites it.
        error = messages->hasStatus(QStringLiteral("error"));
        return ok;
    }
    void OpenRecord(std::unique_ptr<TSpirometryRecordContainer> record)
    {
        // The description is read into a local before the record is moved away, as the order in
        // which arguments are evaluated is not fixed.
        const QString text = record->Locked().Description();
        controller.DstList().Add(text, std::move(record));
        controller.UpdateFiles();
    }

    TempFolder folder;
    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    TScopedFileController inPlace{controller};
    TPatients patients;
    bool error = false;
    // Answers with the index of each name offered, so three names give 0, 1 and 2 and a file of
    // several patients opens whole.
    TScopedPatientChooser everyone{[](const QString&, const QString&, const QStringList& names) {
        TChosenPatients all(names.size());
        std::iota(all.begin(), all.end(), 0);
        return std::optional<TChosenPatients>(all);
    }};
};

TEST_F(PatientsTest, EachKindOfFileOpensByItsExtensionOrSaysWhyNot)
{
    const QString kxf = Save(QStringLiteral("rec.kxf"));
    Save(QStringLiteral("x.KD1"));
    Save(QStringLiteral("y.KDF"));
    // Puts the same items beside y.KDF under a second name, so that the y.dif case has two item
    // files next to it and must still give one record.
    QFile::copy(folder.File(QStringLiteral("y.KDF")), folder.File(QStringLiteral("y.kd1")));
    // This DIF has no item file of its name, which is what its refusal rests on.
    folder.Write(QStringLiteral("z.DIF"), "HEADER:\r\n");
    folder.Write(QStringLiteral("Readings.csv"), "Date,PEF\r\n");
    folder.Write(QStringLiteral("notes.xls"), "not a record");
    // The two halves of the pair differ in the case of their names and extensions, yet the
    // demographic file alone is opened below and must find its sessions.
    QFile::copy(FixturePath(QStringLiteral("entry/mwd_Demographic.csv")),
        folder.File(QStringLiteral("a_demographic.CSV")));
    QFile::copy(
        FixturePath(QStringLiteral("entry/mwd_Sessions.csv")), folder.File(QStringLiteral("a_Sessions.csv")));

    // An item file's record takes the name of the ".KDF" file a save writes.
    const QString oldFormat = QStringLiteral("This is an old format Tarvo file (.KDF, .KD1). It will be "
                                             "converted to the new Tarvo format (.KXF) when it "
                                             "is saved.");
    // Records is the number of records this case adds, not the total in the list. An empty
    // FirstFile means that no file name is looked for.
    struct TCase
    {
        QString File;
        bool Opens;
        QStringList Told;
        int Records;
        QString FirstFile;
    };
    // The cases share one list and their order matters: the last one is refused only because the
    // first has already opened the same file.
    const TCase cases[] = {
        {kxf, true, {}, 1, kxf},
        {folder.File(QStringLiteral("x.KD1")), true, {oldFormat}, 1, folder.File(QStringLiteral("x.KDF"))},
        {folder.File(QStringLiteral("y.dif")), true, {oldFormat}, 1, folder.File(QStringLiteral("y.KDF"))},
        {folder.File(QStringLiteral("z.DIF")), false,
            {QStringLiteral("No corresponding KDF file for this DIF file.")}, 0, {}},
        {folder.File(QStringLiteral("Readings.csv")), false,
            {QStringLiteral("Tarvo can't convert this file")}, 0, {}},
        {folder.File(QStringLiteral("a_demographic.CSV")), true,
            {QStringLiteral("Reading found for unknown patient with ID: 9"),
                QStringLiteral("Bob Jones: Invalid reading found: 8,01/03/2024,20:00,abc,480")},
            3, {}},
        {folder.File(QStringLiteral("notes.xls")), false,
            {QStringLiteral("This type of file cannot be opened by Tarvo")}, 0, {}},
        {folder.File(QStringLiteral("gone.kxf")), false, {QStringLiteral("This file does not exist.")}, 0,
            {}},
        {kxf, false, {QStringLiteral("This record is already open")}, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // The list keeps growing over the cases, so each is measured against the count just before
        // it.
        const int before = controller.DstList().Count();
        QStringList told;
        const bool opened = Open(c.File, told);
        EXPECT_EQ(told, c.Told);
        EXPECT_EQ(controller.DstList().Count() - before, c.Records);
        EXPECT_EQ(error, !c.Opens);
        // Only refusals have their answer checked. For a file that opens, the records added and
        // the error status decide, since the answer can be false even when a record was opened.
        if (!c.Opens)
            EXPECT_FALSE(opened);
        if (!c.FirstFile.isEmpty()) {
            // The list is kept in description order, so the new record can be at any place and the
            // whole list is searched.
            bool found = false;
            for (int i = 0; i < controller.DstList().Count(); ++i)
                found = found || controller.DstList().Record(i).Locked().Filename() == c.FirstFile;
            EXPECT_TRUE(found);
        }
    }
}

// A converter of three patients, each with a processor of its own, whose
// records are named p1, p2 and p3.
class TThreePatients : public TPatients
{
public:
    // Takes the place of the reading by extension, so the file name plays no part and
    // AddFromFilename gets the same three records at each call.
    void OpenByExtension(
        const QString&, IProcessUserMessageNestable* messages, PlatformStringList& target) override
    {
        for (const char* name : {"p1", "p2", "p3"}) {
            // Made just before its record, so that child processors and records run in the same
            // order and a refusal can be put under the right patient.
            messages->createChildProcessor(QString::fromLatin1(name));
            auto record =
                NewRecord(QStringLiteral("Ann"), QString::fromLatin1(name), QString::fromLatin1(name));
            // The folder differs from that of the records opened beforehand, so a refusal here
            // comes from the patient being the same and not from the file name.
            record->Editable().SetFilename(
                QStringLiteral("/elsewhere/") + QString::fromLatin1(name) + ".kxf");
            target.AddObject(record->Locked().Description(), record.release());
        }
    }
};

TEST_F(PatientsTest, PatientsOpenedAlreadyAreRefusedEachUnderItsOwnProcessor)
{
    // Puts a patient equal to one of the converter's into the list under another path. Only p1 and
    // p2 are opened so, which leaves p3 as the one new patient.
    const auto openAlready = [&](const char* name) {
        auto record = NewRecord(QStringLiteral("Ann"), QString::fromLatin1(name), QString::fromLatin1(name));
        record->Editable().SetFilename(folder.File(QString::fromLatin1(name) + ".kxf"));
        OpenRecord(std::move(record));
    };
    openAlready("p1");
    openAlready("p2");
    TThreePatients converter;
    const auto open = [&](QStringList& told) {
        auto messages = std::make_shared<TRecordingUserMessages>();
        const bool ok = converter.AddFromFilename(
            QStringLiteral("three.mdb"), messages.get(), -1, {}, controller.DstList());
        // The children's messages are gathered before the file's own, the other way round from the
        // fixture's Open, so the summary for the file is always the last line.
        for (int i = 0; i < messages->getChildProcessorCount(); ++i)
            for (const QString& text : messages->Child(i).Texts())
                told << messages->Child(i).Title() + QStringLiteral(": ") + text;
        told << messages->Texts();
        error = messages->hasStatus(QStringLiteral("error"));
        return ok;
    };

    QStringList told;
    // Two of the three are refused and p3 is added, so the count goes from 2 to 3. The answer is
    // false, but a file opened in part is no error.
    EXPECT_FALSE(open(told));
    EXPECT_EQ(told,
        QStringList({"p1: This record has already been opened", "p2: This record has already been opened",
            "Only 1 out of 3 patients opened from this file."}));
    EXPECT_FALSE(error);
    EXPECT_EQ(controller.DstList().Count(), 3);

    told.clear();
    // Now p3 is open as well, so all three are refused, the count stays at 3 and the file as a
    // whole ends in error.
    EXPECT_FALSE(open(told));
    EXPECT_EQ(told.last(), QStringLiteral("Nothing converted from this file."));
    EXPECT_TRUE(error);
    EXPECT_EQ(controller.DstList().Count(), 3);
}

// Presses Cancel while the first file is read.
class TCancelledBar : public IBatchWaitBar
{
public:
    void StartWait(int) override { }
    // False until the first step, so the first file is read in full and the loop finds the cancel
    // only when it looks again.
    bool Cancelled() const override { return FSteps > 0; }
    void StepIt() override { ++FSteps; }
    void EndWait() override { ++Ended; }

    // Static because the bar belongs to the code that asked for it and is out of the test's reach
    // afterwards. A test must set it to zero before use.
    static inline int Ended = 0;

private:
    int FSteps = 0;
};

TEST_F(PatientsTest, CancelOnTheWaitBarStopsAfterTheFileInHand)
{
    const QStringList files = {
        Save(QStringLiteral("a.kxf")), Save(QStringLiteral("b.kxf")), Save(QStringLiteral("c.kxf"))};
    TCancelledBar::Ended = 0;
    // Replaces the fixture's dialogs until the end of the test. A new bar is made at each request,
    // so its steps start again from zero.
    const TScopedSessionDialogs bar{
        TSessionDialogs{.TakeWaitBar = [] { return std::make_unique<TCancelledBar>(); }}};
    auto messages = std::make_shared<TRecordingUserMessages>();

    // Cancelling is not a failure: the one file read gave no message, so the answer is true.
    EXPECT_TRUE(patients.AddFromFilenames(files, messages.get(), {}, {}, controller.DstList()));

    ASSERT_EQ(controller.DstList().Count(), 1);
    EXPECT_EQ(controller.DstList().Record(0).Locked().Filename(), files[0]);
    // The wait must be ended exactly once even when it is broken off.
    EXPECT_EQ(TCancelledBar::Ended, 1);
    // Files that were not reached get no child processor, so b.kxf and c.kxf leave no trace in the
    // messages.
    ASSERT_EQ(messages->getChildProcessorCount(), 1);
    EXPECT_EQ(messages->Child(0).Title(), files[0]);

    // A file that gives a message makes the answer false.
    EXPECT_FALSE(patients.AddFromFilenames(
        {folder.File(QStringLiteral("gone.kxf")), files[1]}, messages.get(), {}, {}, controller.DstList()));
}

TEST_F(PatientsTest, AnonymisingGivesOnePseudonymPerPatientNameCountedAfreshEachTime)
{
    // The first and third records differ in ID and in the case of the letters but have the same
    // patient name. The start days, ten days apart, tell the records apart once their names are
    // gone.
    OpenRecord(NewRecord(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("H1")));
    OpenRecord(
        NewRecord(QStringLiteral("Bob"), QStringLiteral("Jones"), QStringLiteral("H2"), March1st + 10));
    OpenRecord(
        NewRecord(QStringLiteral("ANN"), QStringLiteral("SMITH"), QStringLiteral("H3"), March1st + 20));
    TOpenRecordList& list = controller.DstList();
    // The first names in the order of the records' first days (the list is in description order).
    const auto firstNames = [&] {
        std::vector<std::pair<TDateTime, QString>> byDay;
        for (int i = 0; i < list.Count(); ++i)
            byDay.emplace_back(list.Record(i).StartDate(), list.Record(i).Locked().Demographic().FirstName());
        // Pairs sort by day first, and the three days differ, so the names have no influence on
        // the order.
        std::sort(byDay.begin(), byDay.end());
        QStringList names;
        for (const auto& [day, name] : byDay)
            names << name;
        return names;
    };

    patients.Anonymise(list);
    // By day: Smith on 1 March is 001, Jones on 11 March is 002, and SMITH on 21 March gets 001
    // again as the same patient.
    const QStringList expected = {"Anom001", "Anom002", "Anom001"};
    for (int i = 0; i < list.Count(); ++i) {
        const TDemographicReadOnly& header = list.Record(i).Locked().Demographic();
        EXPECT_EQ(header.ID(), QStringLiteral("Anom"));
        EXPECT_EQ(header.Workplace(), QStringLiteral("Anom"));
        EXPECT_TRUE(header.MiddleNames().isEmpty());
        EXPECT_TRUE(header.FamilyName().isEmpty());
    }
    EXPECT_EQ(firstNames(), expected);
    // The names are pseudonyms by now. Numbering starts again at 001 instead of going on to 003,
    // and the records that shared a name still share one.
    patients.Anonymise(list);
    EXPECT_EQ(firstNames(), expected);
}

TEST_F(PatientsTest, AWorksheetOpensThroughTheBuiltInReaderUnlessNoSpreadsheetVersionIsSet)
{
    // The label "Unit ID: 12345" is the source of the record's ID, which is checked at the end as
    // "12345".
    const QString sheet = folder.Write(QStringLiteral("meter.WK1"),
        TWk1Writer()
            .Label(1, 1, QStringLiteral("Unit ID: 12345"))
            .Label(3, 1, QStringLiteral("Ann Smith"))
            .Number(6, 1, 45352)
            .Number(6, 2, 0.5)
            .Number(6, 4, 0.05)
            .Number(6, 5, 4.1)
            .Number(6, 6, 6.5)
            .End());

    // The same sheet is tried first with the version unset and then with it set, so the option
    // alone accounts for the different outcome.
    ProgramOptions().ExcelVersion = 0;
    QStringList told;
    EXPECT_FALSE(Open(sheet, told));
    EXPECT_EQ(told,
        QStringList{QStringLiteral("Unexpected Error: Unknown Excel Version, use \"Tools - Options\" to "
                                   "choose the correct version")});
    EXPECT_TRUE(error);
    // The refusal must leave nothing behind in the list, or the count of one after the second try
    // would prove nothing.
    EXPECT_EQ(controller.DstList().Count(), 0);

    ProgramOptions().ExcelVersion = 1;
    told.clear();
    EXPECT_TRUE(Open(sheet, told));
    EXPECT_TRUE(told.isEmpty());
    ASSERT_EQ(controller.DstList().Count(), 1);
    EXPECT_EQ(controller.DstList().Record(0).Locked().Demographic().ID(), QStringLiteral("12345"));
}

} // namespace

namespace {

// Monday 4 March 2024.
const TDateTime Monday = EncodeDate(2024, 3, 4);

// Days count from 0 for the Monday, so On(1, 6, 1) is Tuesday 5 March at 06:01.
TDateTime On(int day, int hour, int minute)
{
    return Monday + day + EncodeTime(hour, minute, 0, 0);
}

struct TSetEventsCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    int Days; // readings at 12:00 and 16:00 from Monday on
    std::vector<TItemAt> Before; // events already in the record
    // Changes only what the case is about; the other options keep the defaults of a new TPatients.
    std::function<void(TSetEventsOptions&)> Options;
    // Holds the events of Before as well, since the comparison is with the full list and not just
    // with what was added.
    std::vector<TItemAt> After; // every event afterwards
};

// 08:59 is where a start of work falls when the case leaves the start time at its default.
std::vector<TItemAt> StartsOn(std::initializer_list<int> days)
{
    std::vector<TItemAt> starts;
    for (const int day : days)
        starts.push_back(ItemAt(oeStartWork, On(day, 8, 59)));
    return starts;
}

// Added events give way to those already there: in StartAfterALaterWake the wake at 09:30 is later
// than the usual 08:59, so the start of work moves to 09:31, a minute after the wake.
const TSetEventsCase SetEventsCases[] = {
    {"ThreeWorkTwoRest", 11, {},
        [](TSetEventsOptions& o) {
            // The cycle is five days long and begins on the record's first day: work on 0, 1 and
            // 2, rest on 3 and 4, work on 5, 6 and 7, rest on 8 and 9, and work again on 10, the
            // last of the 11 days.
            o.WorkDayMethod = wdmConsecutive;
            o.ConsecutiveWorkDays = 3;
            o.ConsecutiveRestDays = 2;
            o.SetStartWork = true;
        },
        StartsOn({0, 1, 2, 5, 6, 7, 10})},
    {"NightWorkEndsNextDay", 1, {},
        [](TSetEventsOptions& o) {
            // The end is earlier in the day than the start, so Monday's shift ends on Tuesday. The
            // event comes at 06:01, a minute after the set time, although the record has readings
            // on Monday only.
            o.StartWork = EncodeTime(22, 0, 0, 0);
            o.EndWork = EncodeTime(6, 0, 0, 0);
            o.SetEndWork = true;
        },
        {ItemAt(oeEndWork, On(1, 6, 1))}},
    {"StartAfterALaterWake", 1, {ItemAt(oeWakeUp, On(0, 9, 30))},
        [](TSetEventsOptions& o) { o.SetStartWork = true; },
        {ItemAt(oeWakeUp, On(0, 9, 30)), ItemAt(oeStartWork, On(0, 9, 31))}},
    {"WakeAndBed", 1, {},
        [](TSetEventsOptions& o) {
            o.SetWake = true;
            o.SetBed = true;
        },
        {ItemAt(oeWakeUp, On(0, 7, 58)), ItemAt(oeGoToBed, On(0, 22, 2))}},
    {"OnlyWhereNoWakeYet", 2, {ItemAt(oeWakeUp, On(0, 7, 0))},
        [](TSetEventsOptions& o) {
            // Monday already has its wake at 07:00 and is left alone, so only Tuesday gets one, at
            // the default 07:58.
            o.SetWake = true;
            o.AddIfPresent = aewWhenNoMatchingEvent;
        },
        {ItemAt(oeWakeUp, On(0, 7, 0)), ItemAt(oeWakeUp, On(1, 7, 58))}},
};

class SetEventsTest : public PatientsTest, public testing::WithParamInterface<TSetEventsCase>
{
protected:
    std::unique_ptr<TSpirometryRecordContainer> Record(int days, const std::vector<TItemAt>& events)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& r = record->Editable();
        for (int day = 0; day < days; ++day) {
            r.AddReading(On(day, 12, 0), {420}, {ortPEF});
            r.AddReading(On(day, 16, 0), {400}, {ortPEF});
        }
        // The case holds its event times in milliseconds, so each is turned back into a date and
        // time for the record.
        for (const TItemAt& event : events)
            r.AddEvent(MSecsToDateTime(event.second), event.first);
        return record;
    }
    // SetEvents hands its work to a runner given by the caller; this one carries it out at once,
    // so the events are there when SetEvents returns.
    static void Direct(const TSimpleProc& proc) { proc(); }
};

TEST_P(SetEventsTest, AddsTheStandardEventsToEveryAnalysedDay)
{
    const TSetEventsCase& c = GetParam();
    auto record = Record(c.Days, c.Before);
    // The options are set before InitialiseSetEvents, and both before the run. Each test has a new
    // fixture, so no option carries over from one case to the next.
    c.Options(patients.SetEventsInfo);
    patients.InitialiseSetEvents();

    EXPECT_TRUE(patients.SetEvents(*record, Direct));

    // Compares the whole list, so an event too many fails the case just as a missing one does.
    EXPECT_EQ(Events(record->Locked()), c.After);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetEventsTest, testing::ValuesIn(SetEventsCases),
    [](const testing::TestParamInfo<TSetEventsCase>& info) { return info.param.Name; });

TEST_F(PatientsTest, ANewWorkExposureIsAddedForTheStartsOfWorkAndTheRecordTellsItsClientsOnce)
{
    // The client outlives the record, which tells it of its closing.
    QStringList heard;
    TRecordClientSpy spy(QStringLiteral("spy"), heard);
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& r = record->Editable();
    r.Demographic().Interpretation().WorkExposures().Add(QStringLiteral("Office"), true, 0x123456);
    r.AddReading(On(0, 12, 0), {420}, {ortPEF});
    // A new record has its default exposure; "Office" comes second.
    const int before = record->Locked().Demographic().Interpretation().WorkExposures().Count();
    ASSERT_EQ(before, 2);
    // Registered after the readings are in and cleared straight afterwards, so that only what
    // SetEvents causes is heard.
    record->Locked().RegisterClient(spy);
    heard.clear();
    patients.SetEventsInfo.SetStartWork = true;
    // This name is not among the record's exposures, so it has to be added before a start of work
    // can refer to it.
    patients.SetEventsInfo.WorkExposure = QStringLiteral("Bakery");

    patients.SetEvents(*record, [](const TSimpleProc& proc) { proc(); });

    const TWorkExposureListReadOnly& exposures =
        record->Locked().Demographic().Interpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 3);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Description(), QStringLiteral("Bakery"));
    // The new exposure is the third, at index 2, and takes the default colour of that same index.
    EXPECT_EQ(exposures.getWorkExposureReadOnly(2).Colour(), DefaultWorkExposureColours[2]);
    const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
    int starts = 0;
    for (int i = 0; i < timeline.Count(); ++i)
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeStartWork) {
            ++starts;
            // The event refers to its exposure by place in the list: 0 is the default one, 1 is
            // Office and 2 is Bakery.
            EXPECT_EQ(timeline.getStartWorkReadOnly(i).ExposureIndex(), 2);
        }
    EXPECT_EQ(starts, 1);
    // Adding the exposure and adding the event are two changes, yet the client hears of them as a
    // single batch.
    EXPECT_EQ(heard, QStringList{QStringLiteral("spy:batch")}) << heard.join(u' ').toStdString();

    QStringList boxes;
    // Catches the message box so that the test does not wait for a user, and answers OK.
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    });
    // The closing message comes from this separate call and not from SetEvents, so a caller can
    // work through several records and report once.
    patients.VCLEndSetEvents();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Finished adding events")});
}

} // namespace
