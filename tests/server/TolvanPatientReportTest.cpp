// The audit-scheme report of one patient: what each table shows and which
// answers stand on the light-blue ground of a missing answer.

#include "server/TolvanPatientReport.h"
#include "foundation/core/DateTime.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReportLeafCells.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportParagraphCell.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableObject.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/server/AuditPatientFixture.h"
#include "tests/support/PngProbes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The ground of a missing answer: red 136, green 187, blue 255.
const QColor MissingGround(136, 187, 255);

// Gives the text of a cell, or an empty string for any other kind of cell. A null pointer is
// allowed too, because dynamic_cast on null yields null and both tests fall through. Tick boxes
// come back as "[ ]", which the expected lists below rely on.
QString CellText(const TVaskReportCell* cell)
{
    if (const auto* text = dynamic_cast<const TVaskReportSingleLineTextCell*>(cell))
        return text->Text();
    if (const auto* paragraph = dynamic_cast<const TVaskReportParagraphCell*>(cell))
        return paragraph->Paragraph();
    return QString();
}

// Holds one patient's details and the report built from them. A test changes Personal or Anon(),
// calls Build, then reads rows with TableRows or coloured cells with OnMissingGround. Googletest
// makes a new fixture for each test, so changes don't carry over.
class PatientReportTest : public testing::Test
{
protected:
    TAnonymousPatientDetails& Anon() { return AnonDetails.Editable(); }

    // Agents get their rows in the order they are added. The second constructor argument stays
    // true here, so tests vary only the name, the IgE answer and the challenge result.
    void AddAgent(const QString& name, T3S igE, TarvoChallengeResult challenge)
    {
        Anon().Agents().Add(std::make_unique<TTarvoAgentContainer>(name, true, igE, challenge));
    }

    // Builds and draws the report; answers its document as lines.
    QStringList Build(bool valid = true)
    {
        // The update must come before the drawing, and both before OnMissingGround, which reads
        // positions from the document and pixels from the drawn page. Build may be called again
        // after the details change, as the agent test does.
        Report.UpdateReport(valid, Personal, Canvas, AnonDetails.Locked(), 96);
        Report.Draw();
        return WalkDocument(Report.Document());
    }

    // The rows of one table as the document walker gives them.
    QStringList TableRows(const QStringList& lines, const QString& table) const
    {
        // Each "table " line switches collecting on or off, so a table's rows end where the next
        // table starts. The space added after the name makes the match whole: asking for "Audit"
        // would not pick up a table called "Audits". No match gives an empty list.
        QStringList rows;
        bool inTable = false;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("table ")))
                inTable = line.startsWith(QStringLiteral("table ") + table + u' ');
            else if (inTable && line.startsWith(QStringLiteral("| ")))
                rows << line;
        }
        return rows;
    }

    const TVaskReportTableCell& Table(const QString& name)
    {
        // The first table object with this exact name wins; objects of other kinds in the document
        // are skipped by the cast.
        for (int i = 0; i < Report.Document().Count(); ++i)
            if (const auto* table =
                    dynamic_cast<const TVaskReportTableObject*>(Report.Document().getByIndex(i)))
                if (table->Name() == name)
                    return table->GetTableCell();
        // ADD_FAILURE records the missing name but does not leave the function. The throw does,
        // since there is no cell to return a reference to.
        ADD_FAILURE() << "no table " << name.toStdString();
        throw std::runtime_error("no table");
    }

    // The cells of the table drawn on the light-blue ground, each as
    // "<the row's label> / <column>: <text>", probed on the rendered page a
    // few pixels inside the top-left corner of the cell's box.
    QStringList OnMissingGround(const QString& name)
    {
        // Only the first page is rendered, so a table must lie on it for its cells to be found.
        const QImage page = RenderPictureToImage(*Report.Drawer()->getSequentialPage(0)->Metafile());
        const TVaskReportTableCell& table = Table(name);
        QStringList found;
        for (int r = 0; r < table.RowCount(); ++r)
            for (int c = 0; c < table.ColCount(); ++c) {
                // Positions without a cell of their own, or with a negative width, have no box to
                // probe. Reading a pixel for them would report the colour of whatever lies at that
                // point.
                const TVaskReportTableCellData& data = table.CellData(r, c);
                if (!data.Cell || data.FCellWidth < 0)
                    continue;
                // The colour is compared exactly, so the probe has to land on plain ground, off
                // the border line and the text. A point outside the page is skipped because
                // pixelColor has no valid colour to give there.
                const QPoint probe(data.FTopLeftPosition.X + 3, data.FTopLeftPosition.Y + 3);
                if (page.rect().contains(probe) && page.pixelColor(probe) == MissingGround)
                    found << QStringLiteral("%1 / %2: %3")
                                 .arg(CellText(table.CellData(r, 1).Cell.get()))
                                 .arg(c)
                                 .arg(CellText(data.Cell.get()));
            }
        // The cells come row by row and from left to right within a row. Expected lists must be in
        // the same order, because they are compared as whole lists.
        return found;
    }

    // Starts with every value given, so a test blanks just the value it is about.
    TInternetPersonalDetails Personal = AuditPatientDetails();
    // A new container has no answers, jobs or agents; the test of a patient without answers uses
    // it untouched.
    TAnonymousPatientDetailsContainer AnonDetails;
    // Needed only as an argument of UpdateReport. The probes read the drawer's page, not this
    // image, so its size doesn't limit them.
    QImage Canvas{10, 10, QImage::Format_RGB32};
    TTolvanPatientScreenReport Report;
};

TEST_F(PatientReportTest, WithoutValidDetailsShowsTheSingleParagraph)
{
    // Personal is filled in here, yet no table may appear: the valid flag alone decides. Comparing
    // the whole document also rules out extra objects.
    EXPECT_EQ(Build(false),
        (QStringList{QStringLiteral("style 0"),
            QStringLiteral("paragraph No patient details available at the moment.")}));
}

// Every answer unset: the "Yes" and "Current" cells, the PD20 values, the
// first-exposure date and the first box of each audit row are on the
// light-blue ground, and the cells after them in their rows keep their
// style; nothing else of those two tables is, and no box is ticked.
TEST_F(PatientReportTest, APatientWithNoAnswersShowsWhatIsMissing)
{
    const QStringList lines = Build();
    // Section 1 to -2 drops the word "table" and the last field of the line but keeps names that
    // contain spaces, such as "clinical details". The order of the tables is checked as well.
    QStringList tables;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("table ")))
            tables << line.section(u' ', 1, -2);
    EXPECT_EQ(tables,
        (QStringList{QStringLiteral("Patient Details"), QStringLiteral("clinical details"),
            QStringLiteral("Audit"), QStringLiteral("Workplace / Job Details")}));

    const QStringList clinical = TableRows(lines, QStringLiteral("clinical details"));
    const QStringList audit = TableRows(lines, QStringLiteral("Audit"));
    for (const QString& row : clinical + audit)
        EXPECT_FALSE(row.contains(QStringLiteral("[X]"))) << row.toStdString();
    EXPECT_TRUE(clinical.join(u'\n').contains(QStringLiteral("| Atopy | - | - | - | Yes | [ ] | No | [ ] |")))
        << clinical.join(u'\n').toStdString();
    EXPECT_TRUE(audit.join(u'\n').contains(QStringLiteral("| Specific IgE taken: | [ ] | [ ] | [ ] | [ ] |")))
        << audit.join(u'\n').toStdString();

    // Columns: 0 is the left border, 1 the label.
    QStringList missingClinical;
    // A yes/no question puts four cells on the missing ground, columns 5 to 8. Columns 2 to 4 show
    // as "-" in the walker's row and are not expected in the list.
    const auto yesNo = [&](const char* label) {
        for (const char* cell : {"5: Yes", "6: [ ]", "7: No", "8: [ ]"})
            missingClinical << QString::fromLatin1(label) + QStringLiteral(" / ") + QLatin1String(cell);
    };
    yesNo("Occupational asthma more likely than not");
    yesNo("A history of airways obstruction improving on days away from work");
    yesNo("A history of airways obstruction improving on holiday");
    // Smoking has three choices, so its cells start further left, at column 3, and six of them are
    // marked. Column 2 of this row is an empty text that stays unmarked.
    for (const char* cell : {"3: Current", "4: [ ]", "5: Ex", "6: [ ]", "7: Never", "8: [ ]"})
        missingClinical << QStringLiteral("History of smoking / ") + QLatin1String(cell);
    yesNo("Atopy");
    yesNo("Pre Existing Asthma");
    // These rows hold a single value in column 2. An unset PD20 is an empty text, while an unset
    // date is still printed, as 01/01/3000, so only the ground tells the reader that it is
    // missing.
    missingClinical << QStringLiteral("PD20 at work / 2: ")
                    << QStringLiteral("PD20 away from work (at least 1 week) / 2: ")
                    << QStringLiteral("Date of first exposure to the causative agent / 2: 01/01/3000");
    EXPECT_EQ(OnMissingGround(QStringLiteral("clinical details")), missingClinical);

    // Six rows of four boxes give 24 entries. The label in column 1 and the cell after the boxes
    // must stay off the missing ground.
    QStringList missingAudit;
    for (const char* label :
        {"Full occupational history taken:", "FEV1 / FVC completed:", "Serial peak flows completed:",
            "Specific IgE taken:", "Employment advice given:", "Compensation advice given:"})
        for (int column = 2; column <= 5; ++column)
            missingAudit << QStringLiteral("%1 / %2: [ ]").arg(QLatin1String(label)).arg(column);
    EXPECT_EQ(OnMissingGround(QStringLiteral("Audit")), missingAudit);
    SaveForReview(RenderPictureToImage(*Report.Drawer()->getSequentialPage(0)->Metafile()),
        QStringLiteral("tolvan-patient-no-answers"));
}

TEST_F(PatientReportTest, GivenAnswersAreTickedOnAWhiteGround)
{
    // Each clinical and audit answer is set, so a single marked cell in either table fails the
    // last two checks.
    Anon().SetOAMoreLikelyThanNot(t4sYes);
    Anon().SetImprovingWeekends(t4sNo);
    // "Various" counts as an answer but is neither yes nor no. The holiday row is therefore
    // expected with both boxes empty and still off the missing ground.
    Anon().SetImprovingHolidays(t4sVarious);
    Anon().SetSmoking(smkEx);
    Anon().SetAtopy(t4sNo);
    Anon().SetpreExistingAsthma(t4sYes);
    Anon().SetPD20AtWork(QStringLiteral("0.5 mg"));
    Anon().SetPD20AwayFromWork(QStringLiteral("2 mg"));
    Anon().SetFirstExposure(EncodeDate(2001, 5, 12));
    // The answer picks the box: visit 1, 2 and 3 tick columns 2, 3 and 4, and after visit 3 ticks
    // column 5. Serial peak flows at visit 3 thus read "[ ] | [ ] | [X] | [ ]".
    Anon().SetOccupationHistory(atByVisit1);
    Anon().SetFEV1FVC(atByVisit2);
    Anon().SetSerialPEFs(atByVisit3);
    Anon().SetSpecificIgE(atAfterVisit3);
    Anon().SetEmploymentAdvice(atByVisit1);
    Anon().SetCompensationAdvice(atByVisit2);
    const QStringList lines = Build();

    const QString clinical = TableRows(lines, QStringLiteral("clinical details")).join(u'\n');
    // Each text is searched for as a fragment of the joined rows, so the two long labels can be
    // given by their endings. The date is printed day first: 12 May 2001 becomes 12/05/2001.
    for (const char* row : {"| Occupational asthma more likely than not | - | - | - | Yes | [X] | No | [ ] |",
             "on days away from work | - | - | - | Yes | [ ] | No | [X] |",
             "on holiday | - | - | - | Yes | [ ] | No | [ ] |",
             "| History of smoking |  | Current | [ ] | Ex | [X] | Never | [ ] |",
             "| PD20 at work | 0.5 mg | - | - | - | - | - | - |",
             "| Date of first exposure to the causative agent | 12/05/2001 |"})
        EXPECT_TRUE(clinical.contains(QLatin1String(row))) << row << "\n" << clinical.toStdString();
    const QString audit = TableRows(lines, QStringLiteral("Audit")).join(u'\n');
    for (const char* row : {"| Full occupational history taken: | [X] | [ ] | [ ] | [ ] | - |",
             "| Serial peak flows completed: | [ ] | [ ] | [X] | [ ] | - |",
             "| Specific IgE taken: | [ ] | [ ] | [ ] | [X] | - |"})
        EXPECT_TRUE(audit.contains(QLatin1String(row))) << row << "\n" << audit.toStdString();

    EXPECT_EQ(OnMissingGround(QStringLiteral("clinical details")), QStringList());
    EXPECT_EQ(OnMissingGround(QStringLiteral("Audit")), QStringList());
}

// One row of the "Patient Details" table after one change to otherwise complete details.
struct DetailsCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    // Runs on the fixture's Personal before the report is built; the "AllGiven" case leaves it as
    // it is.
    std::function<void(TInternetPersonalDetails&)> change;
    // The row's value as shown, and whether it is on the missing ground.
    const char* label;
    // The exact text of the cell, which may be empty for a missing value.
    const char* value;
    bool missing;
};

class PatientDetailsTest : public PatientReportTest, public testing::WithParamInterface<DetailsCase>
{ };

TEST_P(PatientDetailsTest, ShowsTheValueAndMarksItWhenMissing)
{
    const DetailsCase& c = GetParam();
    // The change must come before Build, which reads Personal while filling the report.
    c.change(Personal);
    const QStringList rows = TableRows(Build(), QStringLiteral("Patient Details"));
    const QString row =
        QStringLiteral("| %1 | %2 | - |").arg(QLatin1String(c.label), QString::fromUtf8(c.value));
    EXPECT_TRUE(rows.join(u'\n').contains(row)) << row.toStdString() << "\n"
                                                << rows.join(u'\n').toStdString();
    // The list covers the whole table, so the test also fails when a row other than the changed
    // one is marked. For an empty ID it holds the one entry "ID / 2: ".
    const QStringList expected = c.missing
        ? QStringList{QStringLiteral("%1 / 2: %2").arg(QLatin1String(c.label), QString::fromUtf8(c.value))}
        : QStringList();
    EXPECT_EQ(OnMissingGround(QStringLiteral("Patient Details")), expected);
}

// The cases sit on the edges of the rules. For dates of birth, day zero (30/12/1899), 01/01/1900
// and 01/01/3000 count as missing, but 02/01/1900 does not. "Unknown" is compared with its
// capital, so the race "unknown" is an ordinary value. A missing value is still printed, as with
// the height "0.00".
INSTANTIATE_TEST_SUITE_P(Rows, PatientDetailsTest,
    testing::Values(DetailsCase{"AllGiven", [](TInternetPersonalDetails&) {}, "Height", "1.75", false},
        DetailsCase{"FamilyNameAlone", [](TInternetPersonalDetails& p) { p.FirstName.clear(); }, "Name",
            "Smith, ", false},
        DetailsCase{"FirstNameAlone", [](TInternetPersonalDetails& p) { p.FamilyName.clear(); }, "Name",
            "Ida", false},
        DetailsCase{"NoName",
            [](TInternetPersonalDetails& p) {
                // The name counts as missing only when both parts are empty. With the family name
                // alone the separator stays ("Smith, "); with the first name alone there is none
                // ("Ida").
                p.FamilyName.clear();
                p.FirstName.clear();
            },
            "Name", "", true},
        DetailsCase{"EmptyId", [](TInternetPersonalDetails& p) { p.PatientId.clear(); }, "ID", "", true},
        DetailsCase{"BornOnTheFirstDayOf1900",
            [](TInternetPersonalDetails& p) { p.DOB = EncodeDate(1900, 1, 1); }, "DOB", "01/01/1900", true},
        DetailsCase{"BornOnTheSecondDayOf1900",
            [](TInternetPersonalDetails& p) { p.DOB = EncodeDate(1900, 1, 2); }, "DOB", "02/01/1900", false},
        DetailsCase{"NoDateOfBirth", [](TInternetPersonalDetails& p) { p.DOB = EncodeDate(3000, 1, 1); },
            "DOB", "01/01/3000", true},
        DetailsCase{
            "DateOfBirthZero", [](TInternetPersonalDetails& p) { p.DOB = 0; }, "DOB", "30/12/1899", true},
        DetailsCase{"SexUnknown", [](TInternetPersonalDetails& p) { p.Sex = QStringLiteral("Unknown"); },
            "Sex", "Unknown", true},
        DetailsCase{"RaceUnknown", [](TInternetPersonalDetails& p) { p.Race = QStringLiteral("Unknown"); },
            "Race", "Unknown", true},
        DetailsCase{"RaceInOtherCase",
            [](TInternetPersonalDetails& p) { p.Race = QStringLiteral("unknown"); }, "Race", "unknown",
            false},
        DetailsCase{
            "NoHeight", [](TInternetPersonalDetails& p) { p.PatientHeight = 0; }, "Height", "0.00", true}),
    [](const testing::TestParamInfo<DetailsCase>& info) { return std::string(info.param.name); });

TEST_F(PatientReportTest, AgentRowsArePaddedToFourWithNumberedBlankRows)
{
    // The jobs share one cell, joined by a comma and a space in the order they were added.
    Anon().Jobs().Add(QStringLiteral("Baker"));
    Anon().Jobs().Add(QStringLiteral("Driver"));
    // A positive IgE ticks column 3 and a positive challenge column 7. The next agent's "not sure"
    // ticks "not done" in column 2, and its dual reaction column 10.
    AddAgent(QStringLiteral("Flour"), tsYes, ocrPositive);
    AddAgent(QStringLiteral("Amylase"), tsNotSure, ocrDual);
    QString rows = TableRows(Build(), QStringLiteral("Workplace / Job Details")).join(u'\n');
    // IgE: not done, positive, negative; challenge: not done, negative,
    // positive, early, late, dual.
    for (const char* row : {"| Workplace | Bakery |", "| Jobs | Baker, Driver |",
             "| Flour | [ ] | [X] | [ ] | [ ] | [ ] | [X] | [ ] | [ ] | [ ] |",
             "| Amylase | [X] | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] | [X] |",
             "| 3: | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] | [ ] |", "| 4: | [ ] |"})
        EXPECT_TRUE(rows.contains(QLatin1String(row))) << row << "\n" << rows.toStdString();
    // Blank rows are numbered by their place in the table, not from 1: two agents leave "3:" and
    // "4:", and the padding stops at four.
    EXPECT_FALSE(rows.contains(QStringLiteral("| 2: ")));
    EXPECT_FALSE(rows.contains(QStringLiteral("| 5: ")));
    // In a blank row the label is marked too, along with its nine boxes, so two rows give 20
    // entries. The agents' own rows are absent, even Amylase's with its IgE ticked as not done.
    QStringList blankRows;
    for (const char* label : {"3:", "4:"}) {
        blankRows << QStringLiteral("%1 / 1: %1").arg(QLatin1String(label));
        for (int column = 2; column <= 10; ++column)
            blankRows << QStringLiteral("%1 / %2: [ ]").arg(QLatin1String(label)).arg(column);
    }
    EXPECT_EQ(OnMissingGround(QStringLiteral("Workplace / Job Details")), blankRows);

    // Five agents exceed the four padded rows: each still gets a row and no numbered blank is
    // left. The second Build must also replace the first one's table, or the old "3: |" would be
    // found.
    for (const char* agent : {"Wood", "Latex", "Isocyanate"})
        AddAgent(QString::fromLatin1(agent), tsNo, ocrNotDone);
    rows = TableRows(Build(), QStringLiteral("Workplace / Job Details")).join(u'\n');
    EXPECT_TRUE(rows.contains(QStringLiteral("| Isocyanate | [ ] | [ ] | [X] | [X] |")))
        << rows.toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral(": |")));
}

TEST_F(PatientReportTest, AMissingWorkplaceAndNoJobsAreMarked)
{
    Personal.auditworkplace.clear();
    // Four agents fill the table, so no blank row adds marked cells and only the workplace and the
    // jobs remain in the list.
    AddAgent(QStringLiteral("Flour"), tsYes, ocrPositive);
    AddAgent(QStringLiteral("Wood"), tsYes, ocrPositive);
    AddAgent(QStringLiteral("Latex"), tsYes, ocrPositive);
    AddAgent(QStringLiteral("Isocyanate"), tsYes, ocrPositive);
    Build();
    EXPECT_EQ(OnMissingGround(QStringLiteral("Workplace / Job Details")),
        (QStringList{QStringLiteral("Workplace / 2: "), QStringLiteral("Jobs / 2: ")}));
}

} // namespace
