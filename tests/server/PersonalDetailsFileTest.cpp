// The personal-details file: stored entries, hash checks, writing and merging.

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "record/Demographic.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "tests/server/PersonalDetailsFixture.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Checks how personal details are stored as XML, read back, hashed and merged. Some tests read a
// stored file through the configured path, while others build a list, write it to bytes or
// straight into a document, and read that again. The reading functions pair each record with its
// patient, so the results show both halves in one entry. The hash constants must be in the
// settings before anything is written or checked, which the fixture's constructor sees to. Here
// the result is null if the file does not open, so callers assert on it first.
std::unique_ptr<TInternetPersonalDetailsList> FixtureRecords(PersonalDetailsFixture& f)
{
    f.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
    auto document = OpenPersonalDetailsXml(f.KpdFile, &f.Messages);
    EXPECT_TRUE(document);
    return document ? ReadPersonalDetailsRecords(*document, &f.Messages) : nullptr;
}

// Writes into memory so that a test can look for exact bytes. QBuffer puts its data straight into
// the array, which is therefore complete once the save returns.
QByteArray SavedList(TInternetPersonalDetailsList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SavePersonalDetailsListToStream(list, buffer, nullptr, true));
    return bytes;
}

// Parses bytes without going through the configured file, so a test can read back exactly what it
// has just written or made up.
std::unique_ptr<TPersonalDetailsXml> Loaded(const QByteArray& bytes)
{
    auto document = std::make_unique<TPersonalDetailsXml>();
    document->LoadFromBytes(bytes);
    return document;
}

// The caller takes over the new entry and passes it to a list or holds it in a unique_ptr. Left at
// their defaults, the end date is day 0 and the height 0, which merging treats as no height.
TInternetPersonalDetails* Entry(int32_t patient, int32_t record, TDateTime end = 0, float height = 0)
{
    auto* details = new TInternetPersonalDetails();
    details->InternetPatientId = patient;
    details->InternetRecordId = record;
    details->EndDate = end;
    details->RecordHeight = height;
    return details;
}

} // namespace

TEST(PersonalDetailsFile, StoredEntryReadsWithItsNamesAndBothHashesPassed)
{
    PersonalDetailsFixture f;
    const auto list = FixtureRecords(f);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 5);
    const TInternetPersonalDetails& zoe = *list->getByIndex(0);
    EXPECT_EQ(zoe.InternetRecordId, 101);
    EXPECT_EQ(zoe.InternetPatientId, 57);
    EXPECT_EQ(zoe.FirstName, QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(zoe.FamilyName, QStringLiteral("O'Neill \u0141ucja"));
    EXPECT_EQ(zoe.workplace, QStringLiteral("B\u00E4cker & S\u00F6hne"));
    EXPECT_EQ(zoe.PatientId, QStringLiteral("H57"));
    EXPECT_FLOAT_EQ(zoe.RecordHeight, 1.75F);
    EXPECT_EQ(zoe.DOB, EncodeDate(1960, 2, 29));
    EXPECT_EQ(zoe.StartDate, EncodeDate(2019, 1, 7));
    EXPECT_EQ(zoe.EndDate, EncodeDate(2019, 2, 3));
    // The date counts whole days and the time is a fraction of one, so they are added:
    // 10:20:30.400 is 37230.4 of 86400 seconds, about 0.4309 of a day.
    EXPECT_DOUBLE_EQ(zoe.SaveDateTime, EncodeDate(2019, 3, 4) + EncodeTime(10, 20, 30, 400));
    EXPECT_TRUE(zoe.ReadOnlyPatient);
    EXPECT_TRUE(zoe.ReadOnlyPatientNodePresent);
    // A read-only mark that is absent from the file is kept apart from one that is present,
    // whatever its value: this entry has the patient's mark but not the record's.
    EXPECT_FALSE(zoe.ReadOnlyRecordNodePresent);
    EXPECT_TRUE(zoe.RecordHashCheck());
    EXPECT_TRUE(zoe.PatientHashCheck());
    EXPECT_TRUE(zoe.PatientNodeAvailable());
    EXPECT_TRUE(f.Messages.Messages().empty());
}

TEST(PersonalDetailsFile, EntryWhoseRecordOrPatientFailsHasNoPatientHalf)
{
    PersonalDetailsFixture f;
    const auto list = FixtureRecords(f);
    ASSERT_TRUE(list);
    const struct
    {
        int32_t record;
        bool recordHash;
        const char* why;
    } cases[] = {
        {102, true, "the patient's id attribute was changed"},
        {103, true, "the patient's hash text was changed"},
        {104, false, "the record's hash text was changed"},
        {105, true, "the patient is not in the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The lookup gives -1 for an id that is not in the list, so the index is checked before it
        // is used.
        const int i = list->indexOfInternetRecordId(c.record);
        ASSERT_GE(i, 0);
        const TInternetPersonalDetails& entry = *list->getByIndex(i);
        // The record's own hash is judged separately from its patient. Records 102, 103 and 105
        // pass although their patient cannot be used, while 104 fails by itself and is then given
        // no patient half either.
        EXPECT_EQ(entry.RecordHashCheck(), c.recordHash);
        EXPECT_FALSE(entry.PatientNodeAvailable());
        EXPECT_FALSE(entry.PatientHashCheck());
        EXPECT_TRUE(entry.FirstName.isEmpty());
        // All four entries count as tampered with, including 105, whose record is sound and whose
        // patient is simply absent.
        EXPECT_TRUE(
            PersonalDetailsTampered(entry, QStringLiteral("Failed to open record"), QString(), nullptr));
    }
    // Only the sound patient is listed among the patients.
    auto document = OpenPersonalDetailsXml(f.KpdFile, nullptr);
    const auto patients = ReadPersonalDetailsPatients(*document, nullptr);
    ASSERT_EQ(patients->Count(), 1);
    EXPECT_EQ(patients->getByIndex(0)->InternetPatientId, 57);
}

TEST(PersonalDetailsFile, OtherElementConstantFailsEveryHash)
{
    PersonalDetailsFixture f;
    // Replaces the constant that the fixture's constructor stored, and has to come before the file
    // is read. Being out by one is enough to fail every record and patient, though the file itself
    // is unchanged.
    f.SetConstants(PersonalDetailsFixture::ElementConstant + 1, PersonalDetailsFixture::FileConstant);
    const auto list = FixtureRecords(f);
    ASSERT_TRUE(list);
    for (int i = 0; i < list->Count(); ++i) {
        EXPECT_FALSE(list->getByIndex(i)->RecordHashCheck()) << i;
        EXPECT_FALSE(list->getByIndex(i)->PatientHashCheck()) << i;
    }
}

TEST(PersonalDetailsFile, WrittenNamesRoundTripAsCodePageBytesOrNumericReferences)
{
    // Not used again by name, but needed: its constructor stores the constants from which the
    // hashes are worked out, and the two literal hashes below hold only for those.
    PersonalDetailsFixture f;
    TInternetPersonalDetailsList list;
    TInternetPersonalDetails* details = Entry(7, 8);
    // U+0141 has no byte in the file's code page and is written as the reference &#x141;, whereas
    // U+00EB in the next name fits and is written as the single byte EB.
    details->FirstName = QStringLiteral("\u0141ucja");
    details->MiddleNames = QStringLiteral("Zo\u00EB");
    details->FamilyName = QStringLiteral("Smith & <Sons> \"Ltd\"");
    // The last character lies beyond U+FFFF and takes two UTF-16 units in a QString. It must come
    // out as the one reference &#x1F600;, not as one for each unit.
    details->workplace = QStringLiteral("D'Arcy \U0001F600");
    details->DOB = EncodeDate(1970, 5, 6);
    list.Add(details);

    const QByteArray bytes = SavedList(list);
    EXPECT_TRUE(bytes.contains("<firstname>&#x141;ucja</firstname>"));
    EXPECT_TRUE(bytes.contains("<middlenames>Zo\xEB</middlenames>"));
    EXPECT_TRUE(bytes.contains("<familyname>Smith &amp; &lt;Sons&gt; &quot;Ltd&quot;</familyname>"));
    EXPECT_TRUE(bytes.contains("<workplace>D&apos;Arcy &#x1F600;</workplace>"));
    // Details not taken from a stored file have no save time: day 0.
    EXPECT_TRUE(bytes.contains("<savedatetime>1899-12-30</savedatetime>"));
    // Hashes worked out by make_fixtures.py's element_hash for ids 7 and 8.
    EXPECT_TRUE(bytes.contains("<hash>69-C7-00-28-8E-2E-5C-7C-32-F0-77-BF-32-3A-BD-10</hash>"));
    EXPECT_TRUE(bytes.contains("<hash>B4-7D-C2-CC-EA-79-38-C7-E3-6F-EB-D6-E2-F8-4E-87</hash>"));
    // Runs over every hash in the file, those of the elements and that of the whole file. Each is
    // 16 bytes as two digits with a hyphen between bytes: 32 + 15 = 47 characters.
    const QRegularExpression hash(QStringLiteral("<hash>([^<]*)</hash>"));
    for (const QRegularExpressionMatch& m : hash.globalMatch(QString::fromLatin1(bytes)))
        EXPECT_EQ(m.captured(1).size(), 47);
    // The hash of the whole file is the last element inside the root, after the elements it
    // follows in the document. Trimming drops the line end after the closing tag.
    EXPECT_TRUE(bytes.trimmed().endsWith("</hash>\n</personaldetails>"));

    const auto read = ReadPersonalDetailsRecords(*Loaded(bytes), nullptr);
    ASSERT_EQ(read->Count(), 1);
    const TInternetPersonalDetails& back = *read->getByIndex(0);
    // The original entry is compared with what was read back, so bytes, named entities and numeric
    // references must all decode to the same text.
    EXPECT_TRUE(back.samePatientInfo(*details));
    EXPECT_TRUE(back.sameRecordInfo(*details));
    EXPECT_EQ(back.workplace, details->workplace);
}

// The file's floats are written as digits: a height spelt as an infinity or
// not-a-number, or beyond double, does not convert and fails its element.
TEST(PersonalDetailsFile, AHeightSpeltAsAnInfinityDoesNotConvert)
{
    // The first three are ways of spelling values that are not finite. The last is made of digits
    // but exceeds the largest double, about 1.8e308.
    for (const char* height : {"INF", "-1.#INF", "NaN", "1e400"}) {
        const auto document = Loaded(QByteArray("<personaldetails><version>2</version><records>"
                                                "<record internetrecordid=\"3\"><height>")
            + height + "</height></record></records></personaldetails>");
        TInternetPersonalDetailsList list;
        // The list's own reader is called directly, and a height that does not convert comes out
        // of it as an Exception instead of being read as 0.
        EXPECT_THROW(list.readRecordsFromXMLRoot(document->Root()), Exception) << height;
    }
}

TEST(PersonalDetailsFile, ListWithoutRecordsWritesNoRecordsElementAndReadsBackEmpty)
{
    PersonalDetailsFixture f;
    TInternetPersonalDetailsList list;
    const QByteArray bytes = SavedList(list);
    EXPECT_FALSE(bytes.contains("<records"));
    EXPECT_TRUE(bytes.contains("<version>2</version>"));
    // An absent records element means no records, not a damaged file: the result is an empty list
    // rather than null, and no message is given.
    const auto read = ReadPersonalDetailsRecords(*Loaded(bytes), &f.Messages);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count(), 0);
    EXPECT_TRUE(f.Messages.Messages().empty());
}

TEST(PersonalDetailsFile, MergedHeightFillsThePatientsRecordsThatHaveNone)
{
    PersonalDetailsFixture f;
    TInternetPersonalDetailsList list;
    // Written first, so that its height does not reach the two after it.
    list.Add(Entry(5, 3, 0, 1.80F));
    list.Add(Entry(5, 1));
    list.Add(Entry(5, 2));
    list.Add(Entry(6, 4));
    TPersonalDetailsXml document;
    list.writeToBlankXMLRoot(document);

    // Writing an entry into the document does not hand it over, so the test keeps hold of it and
    // frees it.
    std::unique_ptr<TInternetPersonalDetails> merged(Entry(5, 9, 0, 1.75F));
    merged->writeToXMLRoot(document.Root());

    const auto read = ReadPersonalDetailsRecords(document, nullptr);
    // Record 9 brings 1.75 to patient 5. Records 1 and 2 had no height and take it, record 3 keeps
    // its own 1.80, and record 4 stays at 0 because it belongs to patient 6.
    const std::pair<int32_t, float> expected[] = {{1, 1.75F}, {2, 1.75F}, {3, 1.80F}, {4, 0.0F}, {9, 1.75F}};
    for (const auto& [record, height] : expected) {
        const int i = read->indexOfInternetRecordId(record);
        ASSERT_GE(i, 0) << record;
        EXPECT_FLOAT_EQ(read->getByIndex(i)->RecordHeight, height) << record;
        // Records 1 and 2 are altered after they were first written, so their stored hashes must
        // match the elements as they now stand.
        EXPECT_TRUE(read->getByIndex(i)->RecordHashCheck()) << record;
    }
}

TEST(PersonalDetailsFile, MergeWithoutAuditWorkplaceKeepsTheStoredOne)
{
    PersonalDetailsFixture f;
    TInternetPersonalDetailsList list;
    TInternetPersonalDetails* stored = Entry(5, 1);
    stored->auditworkplace = QStringLiteral("Bakery");
    stored->FirstName = QStringLiteral("Old");
    list.Add(stored);
    TPersonalDetailsXml document;
    list.writeToBlankXMLRoot(document);

    // Has the same patient and record ids as the stored entry, so it updates that entry instead of
    // adding a second patient. The auditworkplace is left empty on purpose.
    std::unique_ptr<TInternetPersonalDetails> merged(Entry(5, 1));
    merged->FirstName = QStringLiteral("New");
    merged->writeToXMLRoot(document.Root());

    const auto patients = ReadPersonalDetailsPatients(document, nullptr);
    ASSERT_EQ(patients->Count(), 1);
    // An empty auditworkplace in the merged entry does not wipe the stored one, whereas the first
    // name, which is given, replaces "Old".
    EXPECT_EQ(patients->getByIndex(0)->auditworkplace, QStringLiteral("Bakery"));
    EXPECT_EQ(patients->getByIndex(0)->FirstName, QStringLiteral("New"));
}

TEST(PersonalDetailsFile, FirstRecordPerPatientIsTheLatestEndingOrTheFirstOnEqualEnds)
{
    PersonalDetailsFixture f;
    TInternetPersonalDetailsList list;
    list.Add(Entry(5, 1, EncodeDate(2019, 2, 1)));
    list.Add(Entry(5, 2, EncodeDate(2019, 2, 1)));
    list.Add(Entry(6, 3, EncodeDate(2019, 1, 1)));
    list.Add(Entry(6, 4, EncodeDate(2019, 3, 1)));
    list.Add(Entry(5, 5, EncodeDate(2019, 1, 1)));
    TPersonalDetailsXml document;
    list.writeToBlankXMLRoot(document);

    TInternetPersonalDetailsList first;
    first.readFirstPerPatientFromXml(document.Root());
    ASSERT_EQ(first.Count(), 2);
    // Patient 5 has records 1 and 2 ending on 1 February and 5 ending on 1 January. Record 2 ends
    // no later than record 1, so the first one met stays.
    EXPECT_EQ(first.getByIndex(0)->InternetRecordId, 1);
    // Patient 6's record 4 ends on 1 March and displaces record 3, which ends on 1 January,
    // although 3 comes first in the file.
    EXPECT_EQ(first.getByIndex(1)->InternetRecordId, 4);
}

TEST(PersonalDetailsFile, DescriptionsAndAnonymising)
{
    TInternetPersonalDetails fresh;
    // Each missing part gets its own wording, so the description always has the same four places
    // in the same order.
    EXPECT_EQ(fresh.DescribePatient(), QStringLiteral("No surname, No first name, No ID, No DOB"));

    TInternetPersonalDetails details;
    details.InternetPatientId = 57;
    details.PatientId = QStringLiteral("H57");
    details.FirstName = QStringLiteral("Zo\u00EB");
    details.MiddleNames = QStringLiteral("Ann");
    details.FamilyName = QStringLiteral("Smith");
    details.workplace = QStringLiteral("Bakery");
    details.auditworkplace = QStringLiteral("Bakeries");
    details.Sex = QStringLiteral("Female");
    details.DOB = EncodeDate(1960, 2, 29);
    details.StartDate = EncodeDate(2019, 1, 7);
    details.EndDate = EncodeDate(2019, 2, 3);
    details.RecordHeight = 1.6F;
    details.PatientHeight = 1.6F;
    // Dates are written day first. The record's start and end follow the four parts that describe
    // the patient; middle names and workplace do not appear.
    EXPECT_EQ(
        details.DescribeRecord(), QStringLiteral("Smith, Zo\u00EB, H57, 29/02/1960, 07/01/2019, 03/02/2019"));

    // Names, birth date, workplace and heights are replaced or cleared, and the id becomes the
    // InternetPatientId, 57. The auditworkplace, the sex and the record's dates stay as they were.
    details.Anonymise();
    EXPECT_EQ(details.PatientId, QStringLiteral("57"));
    EXPECT_EQ(details.FirstName, QStringLiteral("Anonymous"));
    EXPECT_EQ(details.FamilyName, QStringLiteral("Anonymous"));
    EXPECT_TRUE(details.MiddleNames.isEmpty());
    EXPECT_TRUE(details.workplace.isEmpty());
    // The birth date is set to the value that stands for none, which is why the description below
    // ends in "No DOB".
    EXPECT_EQ(details.DOB, NoDateOfBirth);
    EXPECT_EQ(details.RecordHeight, 0.0F);
    EXPECT_EQ(details.PatientHeight, 0.0F);
    EXPECT_EQ(details.auditworkplace, QStringLiteral("Bakeries"));
    EXPECT_EQ(details.Sex, QStringLiteral("Female"));
    EXPECT_EQ(details.StartDate, EncodeDate(2019, 1, 7));
    EXPECT_EQ(details.DescribePatient(), QStringLiteral("Anonymous, Anonymous, 57, No DOB"));
}
