// Writing exported identities into a new personal-details file.

#include "server/PersonalDetailsExport.h"
#include "server/InternetPersonalDetailsList.h"
#include "tests/server/PersonalDetailsFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks that exporting works on copies of the selected entries and that a failed write is
// reported instead of passing silently. One test asks for chosen records, then compares the
// changed copies with the source; the other writes into a folder that does not exist and looks at
// the message. Both start from a fresh one-entry list.
std::unique_ptr<TInternetPersonalDetailsList> OneEntry()
{
    auto list = std::make_unique<TInternetPersonalDetailsList>();
    list->SetFreeObjects(true);
    auto* details = new TInternetPersonalDetails();
    details->InternetRecordId = 12;
    details->InternetPatientId = 3;
    details->PatientId = QStringLiteral("H3");
    details->FamilyName = QStringLiteral("Brown");
    list->Add(details);
    return list;
}

} // namespace

TEST(PersonalDetailsExport, CopiesAreChangedAndTheSourceIsNot)
{
    const auto source = OneEntry();
    const auto copies = PersonalDetailsForExport(*source, {99, 12}, true, true);
    ASSERT_EQ(copies->Count(), 1); // 99 is not in the source
    EXPECT_EQ(copies->getByIndex(0)->FamilyName, QStringLiteral("Anonymous"));
    // The anonymised id is the InternetPatientId as text, so "H3" gives way to "3" and the copy no
    // longer shows the original id.
    EXPECT_EQ(copies->getByIndex(0)->PatientId, QStringLiteral("3"));
    EXPECT_TRUE(copies->getByIndex(0)->ReadOnlyRecord && copies->getByIndex(0)->ReadOnlyPatient);
    EXPECT_EQ(source->getByIndex(0)->FamilyName, QStringLiteral("Brown"));
    EXPECT_FALSE(source->getByIndex(0)->ReadOnlyRecord || source->getByIndex(0)->ReadOnlyPatient);
}

TEST(PersonalDetailsExport, AFileThatCannotBeWrittenIsReported)
{
    PersonalDetailsFixture f;
    const auto list = OneEntry();
    EXPECT_FALSE(WritePersonalDetailsExport(
        *list, f.Folder.File(QStringLiteral("no such folder/out.kpd")), &f.Messages));
    ASSERT_EQ(f.Messages.Messages().size(), 1U);
    EXPECT_EQ(f.Messages.Messages()[0].caption, QStringLiteral("Cannot export the patient details"));
    // Only the start of the text is compared, since what follows is the reason returned by the
    // failed open.
    EXPECT_TRUE(f.Messages.Messages()[0].messagetext.startsWith(
        QStringLiteral("Cannot export the patient details as the patient details file you chose could not be "
                       "opened. Message returned: ")));
}
