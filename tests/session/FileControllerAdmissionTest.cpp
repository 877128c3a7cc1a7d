/*
 * Decides by a table which records may join the open ones, and what the user is told. Each
 * AdmissionCase lists the records already open, a candidate and the loading options; the test
 * opens the former, builds the latter without opening it, and compares the answer of CanAdd and
 * the recorded messages. Small functions build the TRecordSpec plans for server and local records.
 * The single tests after the table cover the order of the search, the change of ownership in
 * AddRecord and the comparison of whole file names.
 */
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"

#include <vector>

namespace {

const QString AlreadyOpened = QStringLiteral("This record has already been opened");
const QString InDatabase =
    QStringLiteral("This file is in the Tarvo Database and is not to be modified externally.");
// Ends with a space because the description of the open record is appended to it.
const QString ClashesWith =
    QStringLiteral("Data for the same patient during the same dates has already been loaded. Clashes with ");

// The admission and the message are separate expectations: a clash of dates is a warning, so such
// a case has a message although admitted is true.
struct AdmissionCase
{
    const char* name;
    std::vector<TRecordSpec> open;
    TRecordSpec candidate;
    TTarvoLoadingOptions options;
    bool admitted;
    // The one message expected: "" none, "clash:N" the clash with open record N.
    QString message;
};

TRecordSpec Server(int recordId, int patientId)
{
    TRecordSpec plan;
    plan.server = true;
    plan.recordId = recordId;
    plan.patientId = patientId;
    return plan;
}

// The days default to 1 to 5, so two local records made without days cover the same dates. Cases
// that expect no clash between such records therefore rest on the patient's data and not on the
// dates.
TRecordSpec Local(const QString& file, const QString& id = {}, const QString& first = {},
    const QString& family = {}, int firstDay = 1, int lastDay = 5)
{
    TRecordSpec plan;
    plan.file = file;
    plan.id = id;
    plan.firstName = first;
    plan.familyName = family;
    plan.firstDay = firstDay;
    plan.lastDay = lastDay;
    return plan;
}

TRecordSpec InTheDatabase(TRecordSpec plan)
{
    plan.inDatabase = true;
    return plan;
}

// Changes the days of a finished plan and leaves its file and patient as they are.
TRecordSpec Dated(TRecordSpec plan, int firstDay, int lastDay)
{
    plan.firstDay = firstDay;
    plan.lastDay = lastDay;
    return plan;
}

class CanAddTest : public OpenRecordsTest, public ::testing::WithParamInterface<AdmissionCase>
{ };

} // namespace

TEST_P(CanAddTest, AdmitsRefusesAndWarnsAsTheRulesSay)
{
    const AdmissionCase& c = GetParam();
    // Keeps the opened records in the order of the case, so that the N of "clash:N" can be used as
    // an index into them.
    std::vector<TSpirometryRecordContainer*> open;
    for (const TRecordSpec& plan : c.open)
        open.push_back(&Open(plan));
    // Built but not opened, so CanAdd compares it with the open records and not with itself.
    const auto candidate = MakeRecord(c.candidate);
    TRecordingUserMessages messages;

    EXPECT_EQ(controller.CanAdd(candidate->Locked(), &messages, c.options), c.admitted);

    QStringList expected;
    // The prefix "clash:" has 6 characters, so mid(6) of "clash:0" is "0", the first open record.
    // Its description is taken at run time and need not be spelled out in the table.
    if (c.message.startsWith("clash:"))
        expected.append(ClashesWith + open[size_t(c.message.mid(6).toInt())]->Locked().Description());
    else if (!c.message.isEmpty())
        expected.append(c.message);
    EXPECT_EQ(messages.Texts(), expected);
    for (const RecordedUserMessage& message : messages.Messages()) {
        EXPECT_EQ(message.caption, "");
        EXPECT_EQ(message.url, "");
    }
}

// Local duplicates are judged by the file name without folder and extension, but with case:
// rec01.kxf equals rec01.KDF, not REC01.kxf. Duplicates and files in the database are refused, in
// that order. The dates include both ends: 1 to 10 and 10 to 20 share day 10 and clash, while 11
// to 20 does not. An empty id or name never matches, and neither does a server record id of -1.
INSTANTIATE_TEST_SUITE_P(FileController, CanAddTest,
    ::testing::Values(
        AdmissionCase{"SameServerRecordTwice", {Server(5, 1)}, Server(5, 2), {}, false, AlreadyOpened},
        AdmissionCase{
            "ServerRecordsWithoutIdAreNeverDuplicates", {Server(-1, 1)}, Server(-1, 2), {}, true, ""},
        AdmissionCase{"SameFileNameInAnotherFolder", {Local("/one/rec01.kxf")}, Local("/two/rec01.KDF"), {},
            false, AlreadyOpened},
        AdmissionCase{"FileNamesDifferingInCaseAreNotDuplicates", {Local("/one/rec01.kxf")},
            Local("/one/REC01.kxf"), {}, true, ""},
        AdmissionCase{"ARecordWithoutFileNameIsNoDuplicate", {Local("")}, Local(""), {}, true, ""},
        AdmissionCase{"InTheExternalDatabase", {}, InTheDatabase(Local("/a.kxf")), {}, false, InDatabase},
        AdmissionCase{"InTheExternalDatabaseAllowed", {}, InTheDatabase(Local("/a.kxf")),
            TTarvoLoadingOptions{loAllowInDatabase}, true, ""},
        AdmissionCase{"DuplicateBeforeDatabase", {Local("/a.kxf")}, InTheDatabase(Local("/b/a.kxf")), {},
            false, AlreadyOpened},
        AdmissionCase{"SamePatientTouchingTheEnd", {Local("/a.kxf", "P1", "Ann", "Smith", 1, 10)},
            Local("/b.kxf", "P1", "Ann", "Smith", 10, 20), {}, true, "clash:0"},
        AdmissionCase{"SamePatientTouchingTheStart", {Local("/a.kxf", "P1", "Ann", "Smith", 10, 20)},
            Local("/b.kxf", "P1", "Ann", "Smith", 1, 10), {}, true, "clash:0"},
        AdmissionCase{"SamePatientInsideAnOpenRecord", {Local("/a.kxf", "P1", "Ann", "Smith", 1, 20)},
            Local("/b.kxf", "P1", "Ann", "Smith", 5, 6), {}, true, "clash:0"},
        AdmissionCase{"SamePatientTheDayAfter", {Local("/a.kxf", "P1", "Ann", "Smith", 1, 10)},
            Local("/b.kxf", "P1", "Ann", "Smith", 11, 20), {}, true, ""},
        AdmissionCase{"OtherPatientSameDates", {Local("/a.kxf", "P1", "Ann", "Smith")},
            Local("/b.kxf", "P2", "Ann", "Smith"), {}, true, ""},
        AdmissionCase{"NamesCompareWithCase", {Local("/a.kxf", "P1", "Ann", "Smith")},
            Local("/b.kxf", "P1", "ANN", "SMITH"), {}, true, ""},
        AdmissionCase{"EmptyIdNeverClashes", {Local("/a.kxf", "", "Ann", "Smith")},
            Local("/b.kxf", "", "Ann", "Smith"), {}, true, ""},
        AdmissionCase{"EmptyNameNeverClashes", {Local("/a.kxf", "P1")}, Local("/b.kxf", "P1"), {}, true, ""},
        AdmissionCase{"ServerRecordsOfOneServerPatient", {Server(5, 7)}, Server(6, 7), {}, true, "clash:0"},
        AdmissionCase{"ServerRecordsOfOtherServerPatients", {Server(5, 7)}, Server(6, 8), {}, true, ""},
        AdmissionCase{"ServerPatientNotComparedWithALocalRecord", {[] {
                          // The local record carries the same patient number, 7, as the server
                          // candidate. There must still be no clash, since such numbers are
                          // compared between server records.
                          TRecordSpec local = Local("/a.kxf");
                          local.patientId = 7;
                          return local;
                      }()},
            Server(6, 7), {}, true, ""},
        AdmissionCase{"OnlyTheFirstClashIsReported",
            {Local("/a.kxf", "P1", "Ann", "Smith", 1, 10), Local("/b.kxf", "P1", "Ann", "Smith", 5, 15)},
            Dated(Local("/c.kxf", "P1", "Ann", "Smith"), 8, 9), {}, true, "clash:0"}),
    [](const ::testing::TestParamInfo<AdmissionCase>& info) { return std::string(info.param.name); });

TEST_F(OpenRecordsTest, ClashesAreLookedForInTheOtherListBeforeTheChosenOne)
{
    // Both open records overlap days 2 to 3 of the new one. The chosen record is opened first, so
    // the order of opening cannot explain why the other one is reported.
    Open(Local("/chosen.kxf", "P1", "Ann", "Smith", 1, 10), true);
    TSpirometryRecordContainer& other = Open(Local("/other.kxf", "P1", "Ann", "Smith", 1, 10));
    TRecordingUserMessages messages;
    EXPECT_TRUE(controller.CanAdd(
        MakeRecord(Local("/new.kxf", "P1", "Ann", "Smith", 2, 3))->Locked(), &messages, {}));
    EXPECT_EQ(messages.Texts(), QStringList{ClashesWith + other.Locked().Description()});
}

TEST_F(OpenRecordsTest, AddRecordTakesAnAdmittedRecordAndLeavesARefusedOne)
{
    TOpenRecordsSpy spy;
    controller.RegisterClient(spy);
    // Registering already notifies the client once, so that entry is removed before the additions
    // are counted.
    spy.Log.clear();

    auto first = MakeRecord(Local("/a/rec01.kxf"));
    EXPECT_TRUE(controller.AddRecord(first, {}));
    // On success the controller takes the record over and leaves the caller's pointer null. The
    // record goes straight into the chosen list.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(Files(controller.DstList()), QStringList{"/a/rec01.kxf"});
    EXPECT_EQ(spy.Log, QStringList{"open"});

    // The same file name in another folder is a duplicate. The refused record stays with the
    // caller, the count stays at 1 and the clients hear nothing.
    auto again = MakeRecord(Local("/b/rec01.kxf"));
    EXPECT_FALSE(controller.AddRecord(again, {}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(controller.TotalCount(), 1);
    EXPECT_EQ(spy.Log, QStringList{"open"});
    // The spy is a local variable here, so it has to be taken off the client list before the test
    // returns.
    controller.UnregisterClient(spy);
}

// Stricter than the duplicate rule for adding: the whole path is compared, so the same name in
// another folder or a different case in the folder does not match. Both lists are searched, since
// rec02 is among the chosen.
TEST_F(OpenRecordsTest, DuplicateFilenameComparesWholeNamesExactly)
{
    Open(Local("/a/rec01.kxf"));
    Open(Local("/b/rec02.kxf"), true);
    EXPECT_TRUE(controller.DuplicateFilename("/b/rec02.kxf"));
    EXPECT_FALSE(controller.DuplicateFilename("/c/rec02.kxf"));
    EXPECT_FALSE(controller.DuplicateFilename("/A/rec01.kxf"));
}
