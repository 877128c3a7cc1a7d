// The clinic's figures over a period and the audit centre report built from
// them and from the server's audit document.

#include "foundation/core/DateTime.h"
#include "server/AuditCentreFigures.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/TolvanUserReport.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/Fixtures.h"

#include <QImage>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Numerator and denominator are texts, as in the XML attributes, so that a case can also hold "x"
// or nothing.
struct FormatCase
{
    const char* datatype;
    const char* numerator;
    const char* denominator;
    const char* expected;
};

class FormatAuditValueTest : public testing::TestWithParam<FormatCase>
{ };

TEST_P(FormatAuditValueTest, GivesCountsAveragesOrNoData)
{
    const FormatCase& c = GetParam();
    pugi::xml_document doc;
    pugi::xml_node figure = doc.append_child("data");
    figure.append_attribute("datatype") = c.datatype;
    figure.append_attribute("numerator") = c.numerator;
    figure.append_attribute("denominator") = c.denominator;
    EXPECT_EQ(FormatAuditValue(figure), QString::fromUtf8(c.expected));
}

// Counts show a whole, rounded percentage: 2 of 3 is 66.67, shown as 67%. Averages show one
// decimal, so 1 / 3 gives 0.3. A datatype of neither kind is shown as a count, and a zero, empty
// or non-numeric part gives "No data entered" instead of a division.
INSTANTIATE_TEST_SUITE_P(Figures, FormatAuditValueTest,
    testing::Values(FormatCase{"count", "3", "4", "3 of 4 (75%)"},
        FormatCase{"count", "1", "3", "1 of 3 (33%)"}, FormatCase{"other", "2", "3", "2 of 3 (67%)"},
        FormatCase{"average", "1", "3", "0.3"}, FormatCase{"average", "7", "2", "3.5"},
        FormatCase{"count", "5", "0", "No data entered"}, FormatCase{"count", "x", "4", "No data entered"},
        FormatCase{"average", "3", "", "No data entered"}));

TDateTime At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

// Patient 1 started before the period; patients 2 and 9 (the highest id) are
// new with two records and one. The period is the year 2025.
class ClinicFixture
{
public:
    // Records 11 and 16 lie just outside the year, one a minute before it and one at its exclusive
    // end. Bakery and Docks are each shared by two patients, but only once case and surrounding
    // spaces are ignored. Unknown is shared as well and must still not count as a workplace, while
    // Quarry has a single patient.
    ClinicFixture()
    {
        Add(1, 11, At(2024, 12, 31, 23, 59), QStringLiteral("Bakery"));
        Add(1, 12, At(2025, 3, 1), QStringLiteral("Bakery"));
        Add(1, 13, At(2025, 4, 1), QStringLiteral("Unknown"));
        Add(1, 14, At(2025, 5, 1), QStringLiteral("Docks"));
        Add(1, 15, At(2025, 12, 31, 23, 59), QStringLiteral("Quarry"));
        Add(1, 16, At(2026, 1, 1), QStringLiteral("Mill"));
        Add(2, 21, At(2025, 1, 1), QStringLiteral(" bakery "));
        Add(2, 22, At(2025, 2, 1), QStringLiteral("unknown"));
        Add(9, 91, At(2025, 6, 1), QStringLiteral(" DOCKS "));
    }

    TInternetPersonalDetailsList Records;
    // The end is the first moment that no longer belongs to the period, so a record at 23:59 on 31
    // December 2025 is still in.
    TAuditPeriod Year{At(2025, 1, 1), At(2026, 1, 1)};

private:
    void Add(int32_t patient, int32_t record, TDateTime start, const QString& workplace)
    {
        auto* entry = new TInternetPersonalDetails;
        entry->InternetPatientId = patient;
        entry->InternetRecordId = record;
        entry->StartDate = start;
        entry->workplace = workplace;
        Records.Add(entry);
    }
};

TEST(AuditCentreFiguresTest, CountsRecordsAndNewPatientsOfThePeriod)
{
    ClinicFixture clinic;
    // The start day is in, the end day out; patient 1 is not new but his
    // records of the period count.
    EXPECT_EQ(PeriodRecordIds(clinic.Records, clinic.Year), (QList<int32_t>{12, 13, 14, 15, 21, 22, 91}));
    // Patient 1 has four records in the year, but his first, of 2024, keeps him from being new.
    const QList<int32_t> newPatients = NewPatientIds(clinic.Records, clinic.Year);
    EXPECT_EQ(newPatients, (QList<int32_t>{2, 9}));

    TIntegerMaxMinMeanTotalSDContainer perPatient;
    CountRecordsPerNewPatient(clinic.Records, newPatients, *perPatient.Editable());
    EXPECT_EQ(perPatient.Locked()->Count(), 2);
    // Patient 2 has two records and patient 9 has one: 3 / 2 = 1.5.
    EXPECT_DOUBLE_EQ(static_cast<double>(perPatient.Locked()->Mean()), 1.5);

    // Records per new patient count all his records, whatever their dates.
    TAuditPeriod later{At(2025, 3, 1), At(2026, 1, 1)};
    // All six records of patient 1 count, including 11 and 16 outside the year. The container is
    // used a second time, and a total of 6 instead of 9 shows that the three records counted
    // before are gone.
    CountRecordsPerNewPatient(clinic.Records, {1}, *perPatient.Editable());
    EXPECT_EQ(perPatient.Locked()->Total(), 6);
    // With the start moved to 1 March, patient 2 is no longer new because his records are of
    // January and February. Patient 9 first appears in June and stays.
    EXPECT_EQ(NewPatientIds(clinic.Records, later), (QList<int32_t>{9}));
}

// Workplaces are matched without regard to case and surrounding spaces, and the names come back as
// "Bakery" and "Docks", not as " bakery " or " DOCKS ". "Unknown" is missing from the result
// although patients 1 and 2 both have it.
TEST(AuditCentreFiguresTest, CommonWorkplacesAreSharedByMoreThanOnePatient)
{
    ClinicFixture clinic;
    const std::vector<TCommonWorkplace> common = CommonWorkplaces(clinic.Records, clinic.Year);
    // Stops the test before the elements are indexed if the number is wrong.
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].Name, QStringLiteral("Bakery"));
    EXPECT_EQ(common[0].Patients, 2);
    // Shared with the patient of the highest id.
    EXPECT_EQ(common[1].Name, QStringLiteral("Docks"));
    EXPECT_EQ(common[1].Patients, 2);
}

// Holds everything the report is built from. The inputs carry pointers to these members, which
// therefore live as long as the test. The id lists come from the same functions that the tests
// above check, so the expected figures can be followed back to ClinicFixture.
class AuditCentreReportTest : public testing::Test
{
protected:
    AuditCentreReportTest()
    {
        const QByteArray xml = ReadFixture(QStringLiteral("reports/audit-details.xml"));
        // An EXPECT, as gtest's ASSERT macros cannot be used in a constructor. load_buffer copies
        // the bytes, so xml may go at the end of the constructor.
        EXPECT_TRUE(Audit.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
        RecordIds = PeriodRecordIds(Clinic.Records, Clinic.Year);
        PatientIds = NewPatientIds(Clinic.Records, Clinic.Year);
    }

    // Updates and draws the report, then turns its document into lines of text, such as "paragraph
    // ..." or "Docks | 2", which the tests search. Only valid differs between the tests; the
    // inputs are the same.
    QStringList Build(bool valid)
    {
        TAuditCentreInputs inputs{&Audit, &RecordIds, &PatientIds, &Clinic.Records, &Patients, Clinic.Year,
            QStringLiteral("/home/clinic/patients.kpd")};
        Report.UpdateReport(valid, inputs, Canvas, 96);
        Report.Draw();
        return WalkDocument(Report.Document());
    }

    ClinicFixture Clinic;
    // Stays empty: the expected figures come from the clinic's records and the audit document.
    TInternetPersonalDetailsList Patients;
    pugi::xml_document Audit;
    QList<int32_t> RecordIds;
    QList<int32_t> PatientIds;
    // The tests read the document and not the picture, so a tiny canvas will do.
    QImage Canvas{10, 10, QImage::Format_RGB32};
    TTolvanUserScreenReport Report;
};

bool HasLine(const QStringList& lines, const QString& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
}

// Joins the two sources: the clinic's own figures follow from ClinicFixture, and the others from
// the audit document of the fixture file.
TEST_F(AuditCentreReportTest, ShowsTheClinicsFiguresAndEverySectionOfTheAuditDocument)
{
    const QStringList lines = Build(true);
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Tarvo Audit Report for 01/01/2025 to 01/01/2026")))
        << qPrintable(all);
    EXPECT_TRUE(HasLine(
        lines, QStringLiteral("No personal details are ever sent to, or stored on, the Tarvo Server.")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("patient details file (/home/clinic/patients.kpd)")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Number of Records | 7")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Number of New Patients | 2")));
    // The three records of patients 2 and 9 shared between the two, here with two decimals, while
    // averages from the audit document have one.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Average Records per New Patient | 1.50 from 2 patients")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("(from 01/01/2025 onwards) for each new patient.")));
    // The server's record details merge into the first table, hints and all.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Records with a good quality score | 3 of 4 (75%)")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Quality is scored by the server.")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Mean days per record | 0.3")));
    EXPECT_FALSE(HasLine(lines, QStringLiteral("Not shown")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Bakery | 2")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Docks | 2")));
    // Only patient 1 worked there, so it is not a common workplace.
    EXPECT_FALSE(HasLine(lines, QStringLiteral("Quarry")));
    // The first letter is left off so that both "Unknown" and "unknown" would be found.
    EXPECT_FALSE(HasLine(lines, QStringLiteral("nknown |")));

    // Collects the table titles in order. The section drops the first word, "table", and the last
    // one, and keeps the spaces in between, so that "Common Workplaces" stays whole.
    QStringList tables;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("table ")))
            tables << line.section(QLatin1Char(' '), 1, -2);
    EXPECT_EQ(tables,
        (QStringList{QStringLiteral("Records Details"), QStringLiteral("Common Workplaces"),
            QStringLiteral("Work-up"), QStringLiteral("Outcome")}));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Figures for the new patients of the period.")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Occupational history taken | 1 of 3 (33%)")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Specific IgE taken | No data entered")));
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Returned to work | No data entered")));
    ASSERT_NE(Report.Drawer(), nullptr);
}

// The inputs are as complete as in the test above, so the flag alone decides. Comparing the whole
// list shows that no table or figure slips in beside the paragraph.
TEST_F(AuditCentreReportTest, WithoutValidDetailsShowsTheSingleParagraph)
{
    EXPECT_EQ(Build(false),
        (QStringList{QStringLiteral("style 0"),
            QStringLiteral("paragraph No audit details available at the moment.")}));
}

} // namespace
