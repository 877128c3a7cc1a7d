// Removing patients and records from the personal-details file.

#include "server/PersonalDetailsRemoval.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsHash.h"
#include "tests/server/PersonalDetailsFixture.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// Patients 1 to 4; records 10 to 18, record r of patient 1 + (r - 10) % 4.
void WriteEightPatientsFile(PersonalDetailsFixture& f)
{
    TInternetPersonalDetailsList list;
    for (int32_t record = 10; record <= 18; ++record) {
        auto* details = new TInternetPersonalDetails();
        details->InternetRecordId = record;
        // Record 13 goes to patient 1 + 3 = 4, and record 14 starts again at patient 1 + 0 = 1.
        // Patient 1 thus has three records (10, 14 and 18), the others two each.
        details->InternetPatientId = 1 + (record - 10) % 4;
        details->PatientId = QStringLiteral("P%1").arg(details->InternetPatientId);
        details->FamilyName = QString(40, u'x'); // long, so that a shorter file would show old remains
        details->workplace = QStringLiteral("Mill");
        // Several entries share a patient and repeat the same details, which end up as one patient
        // in the file.
        list.Add(details);
    }
    ASSERT_TRUE(
        SavePersonalDetailsListToFile(list, f.KpdFile, nullptr, QString(), QString(), QString(), QString()));
}

// The function passed in picks the id, so one helper serves patients and records alike. The result
// is a set, so the order in the file does not matter.
template <typename Id> std::set<int32_t> Ids(const TInternetPersonalDetailsList& list, Id id)
{
    std::set<int32_t> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.insert(id(*list.getByIndex(i)));
    return ids;
}

} // namespace

TEST(PersonalDetailsRemoval, RemovesOnlyTheTickedEntriesAndRefreshesTheHashes)
{
    PersonalDetailsFixture f;
    WriteEightPatientsFile(f);
    const qint64 before = QFileInfo(f.KpdFile).size();

    TPersonalDetailsRemoval removed;
    // Patient 9 and record 99 are not in the file: not counted.
    ASSERT_TRUE(RemovePersonalDetails(f.KpdFile, {2, 4, 9}, {10, 11, 13, 15, 17, 99}, &f.Messages, removed));
    // Counts what was really removed, not what was asked for: patients 2 and 4, and records 10,
    // 11, 13, 15 and 17.
    EXPECT_EQ(removed.patientsdeleted, 2);
    EXPECT_EQ(removed.recordsdeleted, 5);
    EXPECT_TRUE(f.Messages.Messages().empty());

    const auto patients = LoadPersonalDetailsPatients(&f.Messages);
    const auto records = LoadPersonalDetailsRecords(&f.Messages);
    ASSERT_TRUE(patients && records);
    EXPECT_EQ(Ids(*patients, [](const TInternetPersonalDetails& d) { return d.InternetPatientId; }),
        (std::set<int32_t>{1, 3}));
    // Records of removed patients stay unless ticked themselves (14 and 18 are patient 1's, 12 and 16 patient
    // 3's).
    EXPECT_EQ(Ids(*records, [](const TInternetPersonalDetails& d) { return d.InternetRecordId; }),
        (std::set<int32_t>{12, 14, 16, 18}));
    // Taking out neighbours must leave the hashes of the remaining patients valid; the same is
    // checked for the records below.
    for (int i = 0; i < patients->Count(); ++i)
        EXPECT_TRUE(patients->getByIndex(i)->PatientHashCheck());
    for (int i = 0; i < records->Count(); ++i)
        EXPECT_TRUE(records->getByIndex(i)->RecordHashCheck());

    const auto document = OpenPersonalDetailsXml(f.KpdFile, &f.Messages);
    ASSERT_TRUE(document);
    // The hash of the whole file, in contrast, depends on what was removed and has to be worked
    // out again before saving.
    EXPECT_EQ(KpdText(document->Root().child("hash")), PersonalDetailsFileHash(*document));
    const QByteArray bytes = PersonalDetailsFixture::Bytes(f.KpdFile);
    // The file must really shrink. Remains of the longer one would show as a wrong ending or a
    // second root element in the next two checks.
    EXPECT_LT(bytes.size(), before);
    EXPECT_TRUE(bytes.endsWith("</personaldetails>\n"));
    EXPECT_EQ(bytes.count("<personaldetails>"), 1);
    EXPECT_FALSE(QFile::exists(f.KpdFile + QStringLiteral(".lock")));
}

TEST(PersonalDetailsRemoval, AFileThatCannotBeUsedIsReportedAndLeftByteIdentical)
{
    struct TCase
    {
        const char* name;
        std::function<void(PersonalDetailsFixture&)> spoil;
        // The message-and-link box's caption and text; or, with no caption, the
        // caption of the one message to the sink.
        QString caption;
        QString text;
    };
    // The fixed part of the box's text; the reason for the failure is added to it in the case
    // below.
    const QString cannotDelete = QStringLiteral(
        "Cannot delete the patients and/or records as the patient details file could not be opened, message "
        "returned: ");
    const std::vector<TCase> cases{
        {"unreadable",
            [](PersonalDetailsFixture& f) { f.Folder.Write(QStringLiteral("patients.kpd"), "<personaldet"); },
            {}, QStringLiteral("Could not open the patient details")},
        {"held by another program", [](PersonalDetailsFixture&) {}, QStringLiteral("Cannot delete"),
            cannotDelete + QStringLiteral("the file is in use by another Tarvo")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, settings and messages, so a file spoilt in one does not
        // reach the next.
        PersonalDetailsFixture f;
        WriteEightPatientsFile(f);
        c.spoil(f);
        QLockFile other(f.KpdFile + QStringLiteral(".lock"));
        // Only the case that expects a box takes the lock, to act as the other program. With a
        // wait of 0 the attempt succeeds or fails at once.
        if (!c.caption.isEmpty())
            ASSERT_TRUE(other.tryLock(0));
        QStringList boxes;
        // Collects caption and text in turn, so a single box leaves exactly two strings in the
        // list; the third argument is ignored.
        const TScopedServerMessageAndUrlHandler box(
            [&](const QString& caption, const QString& text, const QString&) { boxes << caption << text; });
        // Read after spoiling, so an unreadable file too must be left just as it was found.
        const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);

        TPersonalDetailsRemoval removed;
        EXPECT_FALSE(RemovePersonalDetails(f.KpdFile, {1}, {10}, &f.Messages, removed));
        // Patient 1 and record 10 do exist in the file as written, so counts of zero show that the
        // failure came before anything was counted as deleted.
        EXPECT_EQ(removed.patientsdeleted + removed.recordsdeleted, 0);
        EXPECT_EQ(PersonalDetailsFixture::Bytes(f.KpdFile), before);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            ASSERT_EQ(f.Messages.Messages().size(), 1U);
            EXPECT_EQ(f.Messages.Messages()[0].caption, c.text);
        } else {
            EXPECT_EQ(boxes, (QStringList{c.caption, c.text}));
        }
    }
}
