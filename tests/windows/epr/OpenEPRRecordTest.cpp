/*
 * Drives the dialog that finds EPR records and opens their files: searches by database fields, the
 * modes that combine a result with the list, sorting, opening, and filters that read the record
 * files. A test fills search fields and clicks the go button of a page, then compares the record
 * ids held by lvPatients in row order. The dialog keeps its fields, mode and list between
 * searches, so the steps within a test build on one another. The set-up fetches the EPR options
 * before it leases the dialog and then clears what an earlier use left behind.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/EprLinkServices.h"
#include "foundation/core/FileNames.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/VaskListBox.h"
#include "record/ModelMessages.h"
#include "session/ProgramOptions.h"
#include "tests/support/AnalysisRecord.h"
#include "windows/epr/ListViewFromQuery.h"
#include "windows/epr/OpenEPRRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// The values index both the tabs of pcSearch and the GoButtons array, so their order has to follow
// the dialog's pages; a page inserted in the middle shifts the ones after it.
enum TPage {
    pgPID,
    pgName,
    pgOpinion,
    pgKXF,
    pgKXFList,
    pgCompany,
    pgDate,
    pgPIDList,
    pgDevSet,
    pgGolds,
    pgReadings,
    pgNumReadings,
    pgShifts,
    pgWaking
};

std::vector<int> Ids(const QTreeWidget& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids.push_back(list.topLevelItem(i)->data(0, ListViewItemDataRole).toInt());
    return ids;
}

} // namespace

// The dialog on the program's module, connected by the options' EPR check
// with the EPR root in a temporary folder.
class OpenEPRRecordTest : public EprModuleTest
{
protected:
    // The order matters: base set-up, root path into the configuration table, options fetched from
    // it, and the dialog last.
    void SetUp() override
    {
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        Root = QDir(Folder.Path()).filePath(QStringLiteral("epr"));
        Peakflow(QStringLiteral("UPDATE tblConfiguration SET varvalue = '%1' WHERE varname = 'rootpath'")
                     .arg(Root));
        ProgramOptions().SetUseEPR(true);
        ProgramOptions().SetEPRConnectionString(Databases->ConnectionString(QStringLiteral("peakflow")));
        ProgramOptions().SetDemographicConnectionString(
            Databases->ConnectionString(QStringLiteral("demographics")));
        const TScopedModelMessageHandler noMessages([](const QString& text, TModelMessageButtons) {
            ADD_FAILURE() << text.toStdString();
            return TModelMessageAnswer::OK;
        });
        ProgramOptions().fgetEPROptionsFromDatabase();
        // Stops here if the fetch did not pick up the temporary root, since the file names
        // expected by the tests start with it.
        ASSERT_EQ(ProgramOptions().EPRRootPath(), Root);
        Form = std::make_unique<TFormLease<TfOpenEPRRecord>>();
        // The cache hands out the dialog with the search texts and mode of its last use.
        for (QLineEdit* edit : {Dialog().edtPID, Dialog().edtFirstName, Dialog().edtFamilyName,
                 Dialog().edtKDF, Dialog().edtCompany})
            edit->clear();
        Dialog().rbNewList->setChecked(true);
        // A sort left on by an earlier use would reorder the results, which the tests compare by
        // position.
        Dialog().lvPatients->setSortingEnabled(false);
        // A leftover result of 1 would look like a successful open.
        Dialog().setResult(0);
    }

    TfOpenEPRRecord& Dialog() { return **Form; }

    void Go(TPage page)
    {
        Dialog().pcSearch->setCurrentIndex(page);
        // Clicking a disabled button does nothing, and the test would then compare the old list. A
        // failure here leaves only this function; the calling test goes on.
        ASSERT_TRUE(Dialog().GoButtons[page]->isEnabled()) << page;
        Dialog().GoButtons[page]->click();
    }

    // The click searches with whatever the fields hold at that moment, so they are filled first.
    // Fields that `fill` does not touch keep their earlier text.
    void Search(TPage page, const std::function<void(TfOpenEPRRecord&)>& fill)
    {
        fill(Dialog());
        Go(page);
    }

    std::vector<int> Listed() { return Ids(*Dialog().lvPatients); }

    QString Root;
    TScopedEprDataModuleFactory Factory{CreateEprDataModuleForCheck};
    TScopedProgramOptions Options;
    QStringList Messages;
    TScopedMessageBoxHandler Boxes{[this](const QString&, const QString& text, uint32_t) {
        Messages.append(text);
        return IDOK;
    }};
    // Held by pointer because the lease has to wait until SetUp has fetched the options. Being the
    // last member, it is released first, while the factory, the options and the message handler
    // are still in place.
    std::unique_ptr<TFormLease<TfOpenEPRRecord>> Form;
};

TEST_F(OpenEPRRecordTest, EachSearchFindsItsPlottedRecords)
{
    // The cases run in order on one dialog in new-list mode: each result replaces the one before,
    // but the fields keep their text, so a case may have to undo an earlier one.
    struct TCase
    {
        TPage Page;
        std::function<void(TfOpenEPRRecord&)> Fill;
        std::vector<int> Expected;
    };
    const std::vector<TCase> cases{
        // "_" stays the database's wildcard: "123", "1x3" and "AB123".
        {pgPID, [](TfOpenEPRRecord& d) { d.edtPID->setText("1_3"); }, {3, 4, 1}},
        {pgName,
            [](TfOpenEPRRecord& d) {
                d.edtPID->clear();
                d.edtFirstName->setText("A");
            },
            {1, 4, 3, 9}},
        {pgName,
            [](TfOpenEPRRecord& d) {
                // Both names have to match, whatever the letter case: "A" alone found four
                // records, and adding "ONE" leaves record 4.
                d.edtFirstName->setText("a");
                d.edtFamilyName->setText("ONE");
            },
            {4}},
        {pgOpinion, [](TfOpenEPRRecord&) {}, {5, 3}},
        {pgKXF, [](TfOpenEPRRecord& d) { d.edtKDF->setText(" R200 "); }, {4}},
        {pgCompany, [](TfOpenEPRRecord& d) { d.edtCompany->setText("steel"); }, {5, 4}},
        // Starting exactly at the From date's midnight is not "after" it.
        {pgDate,
            [](TfOpenEPRRecord& d) {
                d.dtpFrom->setDate(QDate(2021, 1, 4));
                d.dtpTo->setDate(QDate(2021, 3, 1));
            },
            {4}},
        {pgDevSet, [](TfOpenEPRRecord& d) { d.cbDevSet->setCurrentText("Bakers"); }, {4, 3}},
        // Only the positive reason chosen: a record without a negative reason is not found.
        {pgGolds,
            [](TfOpenEPRRecord& d) {
                d.cbPositiveGoldStandard->setCurrentText("Positive Bronchial Challenge");
            },
            {3}},
        {pgGolds,
            [](TfOpenEPRRecord& d) {
                // Takes back the positive reason chosen in the case before, so that the negative
                // one is tested alone.
                d.cbPositiveGoldStandard->setCurrentIndex(0);
                d.cbNegativeGoldStandard->setCurrentText("Asymptomatic workers");
            },
            {3}},
        // Not plotted (6) and deleted (7) records are never found.
        {pgPIDList, [](TfOpenEPRRecord& d) { d.mpidlist->setPlainText("999 789"); }, {9}},
        {pgKXFList, [](TfOpenEPRRecord& d) { d.mkdflist->setPlainText("R300,R12345\nR400"); }, {5, 3}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Search(cases[i].Page, cases[i].Fill);
        EXPECT_EQ(Listed(), cases[i].Expected) << "case " << i;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

// Each step works on the list the step before left: 5, 4 grows to 5, 4, 3, shrinks to 5, 4 and
// then to 5. The rows that remain keep their order throughout.
TEST_F(OpenEPRRecordTest, TheModesCombineTheResultWithTheList)
{
    const auto company = [this](const char* text) {
        Search(pgCompany, [&](TfOpenEPRRecord& d) { d.edtCompany->setText(text); });
    };
    company("steel");
    ASSERT_EQ(Listed(), (std::vector<int>{5, 4}));
    // Adding an overlapping result keeps the earlier copy of each record.
    Dialog().rbAddList->setChecked(true);
    company("a");
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4, 3}));
    // Nothing found: adding and removing matches leave the list.
    company("nothing like it");
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4, 3}));
    Dialog().rbAndNotList->setChecked(true);
    company("nothing like it");
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4, 3}));
    // This search matches record 3, so that row is taken out again.
    company("acme");
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4}));
    Dialog().rbAndList->setChecked(true);
    // The PID field matches part of an ID: "4" finds record 5, whose ID is 456, and record 4 drops
    // out.
    Search(pgPID, [](TfOpenEPRRecord& d) { d.edtPID->setText("4"); });
    EXPECT_EQ(Listed(), (std::vector<int>{5}));
    // Nothing found: keeping only matches empties the list, as does a new list.
    company("nothing like it");
    EXPECT_TRUE(Listed().empty());
    // Keeping matches of an empty list gives an empty list, even though this search finds records.
    company("steel");
    EXPECT_TRUE(Listed().empty());
    Dialog().rbNewList->setChecked(true);
    // Fills the list first, because the check after the next search would otherwise pass on a list
    // that was empty already.
    company("steel");
    company("nothing like it");
    EXPECT_TRUE(Listed().empty());
}

TEST_F(OpenEPRRecordTest, AListSearchRewritesTheMemoOnePiecePerLine)
{
    Search(pgPIDList, [](TfOpenEPRRecord& d) { d.mpidlist->setPlainText("123, 456\n789"); });
    // A comma followed by a blank counts as one break, so no empty line appears between the
    // pieces.
    EXPECT_EQ(Dialog().mpidlist->toPlainText(), QStringLiteral("123\n456\n789"));
    EXPECT_EQ(Listed(), (std::vector<int>{3, 5, 9}));
    // Nothing of this result may stay in lvNew, where it could mix with the next search.
    EXPECT_EQ(Dialog().lvNew->topLevelItemCount(), 0);

    Dialog().rbAndNotList->setChecked(true);
    // A tab separates pieces too. R999 matches nothing, while R300 is record 5, which is removed
    // from 3, 5, 9.
    Search(pgKXFList, [](TfOpenEPRRecord& d) { d.mkdflist->setPlainText("R300\tR999"); });
    EXPECT_EQ(Listed(), (std::vector<int>{3, 9}));
}

TEST_F(OpenEPRRecordTest, ColumnsSortIdsByTheirDigitsAndQualityAsText)
{
    Search(pgName, [](TfOpenEPRRecord& d) { d.edtFamilyName->setText("smith"); });
    // Add mode appends each result at the end, which gives a starting order that none of the sorts
    // below produces.
    Dialog().rbAddList->setChecked(true);
    for (const char* pid : {"789", "ABC", "1x3"})
        Search(pgPID, [&](TfOpenEPRRecord& d) { d.edtPID->setText(pid); });
    ASSERT_EQ(Listed(), (std::vector<int>{3, 9, 8, 4}));
    QTreeWidget& list = *Dialog().lvPatients;
    EXPECT_EQ(list.topLevelItem(0)->text(TfOpenEPRRecord::colName), QStringLiteral("Smith, Carl"));

    // Emitting the header's signal stands in for a mouse click on the column.
    list.header()->sectionClicked(TfOpenEPRRecord::colID);
    // "ABC" counts 0, "1x3" 13, "123" 123, "789" 789.
    EXPECT_EQ(Listed(), (std::vector<int>{8, 4, 3, 9}));
    // As text, "10" comes before "3"; a numeric sort would put record 3 last instead of second.
    list.header()->sectionClicked(TfOpenEPRRecord::colQuality);
    // "", "10", "3", "9".
    EXPECT_EQ(Listed(), (std::vector<int>{8, 3, 9, 4}));
    list.header()->sectionClicked(TfOpenEPRRecord::colStartDate);
    EXPECT_EQ(Listed(), (std::vector<int>{8, 9, 3, 4}));
    list.header()->sectionClicked(TfOpenEPRRecord::colName);
    EXPECT_EQ(Listed(), (std::vector<int>{4, 8, 3, 9}));
}

TEST_F(OpenEPRRecordTest, SearchingForAFileStubCollectsItsFileAndRecordId)
{
    Dialog().searchforfilestub(QStringLiteral("R12345"));
    // No such file exists at this point, so the name is put together from the record's data, with
    // the extension in capitals.
    EXPECT_EQ(Dialog().Filenames(), QStringList{Root + QStringLiteral("/nopatientid/R1/23/45/R12345.KXF")});
    EXPECT_EQ(Dialog().RecordIDs(), std::vector<int32_t>{3});

    // A file present under another case is the one named.
    ASSERT_TRUE(QDir().mkpath(Root + QStringLiteral("/45/6")));
    QFile lower(Root + QStringLiteral("/45/6/r300.kxf"));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    // The answer takes the spelling found on disk, which matters where file names are case
    // sensitive. The list holds one name, so a new search replaces the earlier answer.
    Dialog().searchforfilestub(QStringLiteral("R300"));
    EXPECT_EQ(Dialog().Filenames(), QStringList{Root + QStringLiteral("/45/6/r300.kxf")});
}

TEST_F(OpenEPRRecordTest, OpenAnswersTheSelectedRecordsInListOrder)
{
    EXPECT_FALSE(Dialog().btnOpen->isEnabled());
    Search(pgCompany, [](TfOpenEPRRecord& d) { d.edtCompany->setText("steel"); });
    EXPECT_FALSE(Dialog().btnOpen->isEnabled());
    // Selected from the bottom up on purpose: the answer has to follow the rows, 5 then 4, and not
    // the order of selection.
    Dialog().lvPatients->topLevelItem(1)->setSelected(true);
    Dialog().lvPatients->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(Dialog().btnOpen->isEnabled());
    Dialog().btnOpen->click();
    EXPECT_EQ(Dialog().result(), 1);
    EXPECT_EQ(Dialog().RecordIDs(), (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(Dialog().Filenames(),
        (QStringList{Root + QStringLiteral("/45/6/R300.KXF"), Root + QStringLiteral("/1x/3/R200.KXF")}));
}

TEST_F(OpenEPRRecordTest, ARecordFolderOutsideTheRootIsRefused)
{
    Search(pgPIDList, [](TfOpenEPRRecord& d) { d.mpidlist->setPlainText("789"); });
    ASSERT_EQ(Listed(), std::vector<int>{9});
    Dialog().lvPatients->selectAll();
    Dialog().btnOpen->click();
    // The refusal ends up in a message box instead of leaving the click as an exception. No file
    // name may have been collected, and the dialog must not count as accepted.
    EXPECT_EQ(Messages,
        QStringList{"Unexpected Error: The folder for this record lies outside the EPR folder: "
                    "..\\..\\etc\\"});
    EXPECT_TRUE(Dialog().Filenames().isEmpty());
    EXPECT_NE(Dialog().result(), 1);
}

TEST_F(OpenEPRRecordTest, ASearchThatCannotRunSaysSoOrRaisesByMode)
{
    Search(pgCompany, [](TfOpenEPRRecord& d) { d.edtCompany->setText("steel"); });
    const TEprModuleLease module;
    // The lease reaches the module the dialog works on, so closing the connection here makes its
    // next searches fail.
    module->EPRDatabase().close();

    Dialog().rbAddList->setChecked(true);
    Go(pgCompany);
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4}));
    Dialog().rbAndList->setChecked(true);
    // This is the mode that raises: the second message is an unexpected error rather than the
    // plain connection text, and the list stays as it was.
    Go(pgCompany);
    EXPECT_EQ(Listed(), (std::vector<int>{5, 4}));
    Dialog().rbNewList->setChecked(true);
    // A new list is emptied although the search fails, so old rows cannot pass for its result.
    Go(pgCompany);
    EXPECT_TRUE(Listed().empty());
    ASSERT_EQ(Messages.size(), 3);
    EXPECT_EQ(Messages[0], QStringLiteral("Cannot connect to the database"));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("Unexpected Error: "))) << Messages[1].toStdString();
    EXPECT_EQ(Messages[2], QStringLiteral("Cannot connect to the database"));
}

namespace {

// A day of a record's timeline: rest days wake at 08:00, work days (a day
// shift 08:00 to 16:00 at an included exposure) at 05:00; three PEF
// readings a day.
QStringList Day(int day, bool work, bool withFev1 = true)
{
    const QString d = QString::number(day);
    // A trailing 0 makes a reading PEF only; without it the reading counts as having FEV1 as well,
    // which the reading type filter tells apart.
    const QString fev1 = withFev1 ? QString() : QStringLiteral(" 0");
    QStringList lines{(work ? "w " : "w ") + d + (work ? " 05:00" : " 08:00")};
    if (work)
        lines << "s " + d + " 08:00";
    // The lines stay in time order, so the shift starts before the first reading and ends between
    // the second and the third.
    lines << "r " + d + " 09:00 400" + fev1 << "r " + d + " 13:00 410" + fev1;
    if (work)
        lines << "e " + d + " 16:00";
    lines << "r " + d + " 18:00 405" + fev1 << "b " + d + " 22:00";
    return lines;
}

} // namespace

// Adds record files to the search fixture, because the filter pages read the files themselves and
// not just the database. One file is full, one sparse and one absent, so each filter meets all
// three situations.
class OpenEPRRecordFilterTest : public OpenEPRRecordTest
{
protected:
    void SetUp() override
    {
        OpenEPRRecordTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        // R12345: work, work, rest, work, work, rest, rest.
        QStringList shifts;
        // The condition makes days 1, 2, 4 and 5 work days: four in all, but never more than two
        // in a row.
        for (int day = 1; day <= 7; ++day)
            shifts << Day(day, day != 3 && day < 6);
        WriteRecord(QStringLiteral("nopatientid/R1/23/45"), QStringLiteral("R12345"), shifts);
        // R200: readings of PEF only, no events.
        WriteRecord(QStringLiteral("1x/3"), QStringLiteral("R200"), {"r 1 09:00 400 0", "r 2 09:00 410 0"});
        // R300 has no file.
        TfOpenEPRRecord& d = Dialog();
        // The cached dialog may still hold criteria from an earlier test, so the filter fields
        // start from zero and unchecked.
        d.clbReadingTypes->DeSelectAll();
        for (QSpinBox* number : {d.neNumReadings, d.neRest, d.neDay, d.neAfternoon, d.neNight, d.neWakeWork,
                 d.neWakeDay, d.neWakeAfternoon, d.neWakeNight})
            number->setValue(0);
        for (QCheckBox* box : {d.cbRest, d.cbDay, d.cbAfternoon, d.cbNight, d.cbWakeWork, d.cbWakeDay,
                 d.cbWakeAfternoon, d.cbWakeNight})
            box->setChecked(false);
        Relist();
    }

    // A filter narrows the list in place, so the three records have to be listed again before the
    // next filter is tried.
    void Relist()
    {
        Dialog().rbNewList->setChecked(true);
        Search(pgKXFList, [](TfOpenEPRRecord& d) { d.mkdflist->setPlainText("R12345 R200 R300"); });
        ASSERT_EQ(Listed(), (std::vector<int>{3, 4, 5}));
    }

    void WriteRecord(const QString& folder, const QString& stub, const QStringList& lines)
    {
        ASSERT_TRUE(QDir().mkpath(Root + QLatin1Char('/') + folder));
        TAnalysisRecord record;
        record.Fill(lines);
        // Saving writes to the file name held by the record, so the name is set first, in the
        // folder made above.
        record.patient.Editable().SetFilename(
            Root + QLatin1Char('/') + folder + QLatin1Char('/') + stub + ".KXF");
        record.patient.Saveable().SaveToXMLNoOverwriteCheck();
    }

    // Runs a filter page; the missing R300 is reported on every run.
    std::vector<int> Filter(TPage page, const std::function<void(TfOpenEPRRecord&)>& fill)
    {
        // Cleared so that the count below covers this run alone. One message is expected, for
        // R300; a second would mean that another file could not be read.
        Messages.clear();
        Search(page, fill);
        EXPECT_EQ(Messages.size(), 1);
        if (!Messages.isEmpty())
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Could not filter R300, error returned was: ")))
                << Messages[0].toStdString();
        EXPECT_TRUE(Dialog().pbProgress->isHidden());
        return Listed();
    }
};

TEST_F(OpenEPRRecordFilterTest, TheReadingTypeFilterKeepsRecordsHoldingEveryCheckedType)
{
    Dialog().pcSearch->setCurrentIndex(pgReadings);
    // isVisibleTo asks whether the panel would show if the dialog did, which works here because
    // the dialog is not on screen.
    EXPECT_TRUE(Dialog().pfilterexplanation->isVisibleTo(&Dialog()));
    EXPECT_FALSE(Dialog().pfilter->isVisibleTo(&Dialog()));
    EXPECT_EQ(Filter(pgReadings, [](TfOpenEPRRecord& d) { d.clbReadingTypes->SetChecked(ortPEF, true); }),
        (std::vector<int>{3, 4}));
    Relist();
    // PEF is still checked from the first run, so a record now needs both types. R200 has no FEV1
    // and drops out.
    EXPECT_EQ(Filter(pgReadings, [](TfOpenEPRRecord& d) { d.clbReadingTypes->SetChecked(ortFEV1, true); }),
        (std::vector<int>{3}));
}

TEST_F(OpenEPRRecordFilterTest, TheNumberOfReadingsFilterWantsThreeQuartersOfTheDays)
{
    // R12345 has three PEF readings on each of its days, R200 one on each of
    // two; the unreadable R300 has no analysed day.
    EXPECT_EQ(Filter(pgNumReadings, [](TfOpenEPRRecord& d) { d.neNumReadings->setValue(1); }),
        (std::vector<int>{3, 4}));
    Relist();
    EXPECT_EQ(Filter(pgNumReadings, [](TfOpenEPRRecord& d) { d.neNumReadings->setValue(3); }),
        (std::vector<int>{3}));
    Relist();
    // R12345 reaches four readings on none of its seven days, so it goes as well and the list is
    // empty.
    EXPECT_EQ(
        Filter(pgNumReadings, [](TfOpenEPRRecord& d) { d.neNumReadings->setValue(4); }), std::vector<int>{});
}

TEST_F(OpenEPRRecordFilterTest, TheShiftsFilterCountsAllOrConsecutiveDays)
{
    // R12345 works two runs of two day shifts.
    EXPECT_EQ(Filter(pgShifts, [](TfOpenEPRRecord& d) { d.neDay->setValue(4); }), (std::vector<int>{3}));
    Relist();
    // The number is still 4 from the first run, but with the box checked the days have to be
    // consecutive. The longest run in R12345 is two, so nothing is left.
    EXPECT_EQ(Filter(pgShifts, [](TfOpenEPRRecord& d) { d.cbDay->setChecked(true); }), std::vector<int>{});
    Relist();
    // The box is still checked; days 1 and 2 now make a long enough run.
    EXPECT_EQ(Filter(pgShifts, [](TfOpenEPRRecord& d) { d.neDay->setValue(2); }), (std::vector<int>{3}));
}

TEST_F(OpenEPRRecordFilterTest, TheWakingFilterComparesModeWakingHours)
{
    // R12345 wakes at 8 on rest days and at 5 on work days; the records
    // without waking times have both modes at 0 and stay.
    EXPECT_EQ(Filter(pgWaking,
                  [](TfOpenEPRRecord& d) {
                      d.cbWakeWork->setChecked(true);
                      // The number is the largest difference allowed: 8 - 5 = 3 just passes, so
                      // record 3 stays.
                      d.neWakeWork->setValue(3);
                  }),
        (std::vector<int>{3, 4, 5}));
    Relist();
    // The box is still checked, and a difference of 3 now exceeds 2, so record 3 goes. The other
    // two have 0 - 0 = 0 and remain.
    EXPECT_EQ(
        Filter(pgWaking, [](TfOpenEPRRecord& d) { d.neWakeWork->setValue(2); }), (std::vector<int>{4, 5}));
}
