/*
 * Tests adding records to the EPR and saving them again, from the question put to the user down to
 * the database rows, the files on disk and the state of the record in memory. A test builds a
 * source record, sets the answers the fixture's hooks will give, runs the add or save and compares
 * all three places. The save tests start from a record that has gone through a real add. Rows are
 * looked up by file stub, so tests that share the database use different stubs.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprExceptions.h"
#include "epr/EprNewValueDecider.h"
#include "epr/EprWriteQuestions.h"
#include "foundation/core/AccountName.h"
#include "foundation/core/Finally.h"
#include "record/SpirometryRecord.h"
#include "tests/epr/EmfFileReader.h"
#include "tests/epr/EprRecordWritingFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"
#include "tests/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

TEST_F(EprRecordWritingTest, AddingAHistoricalRecordWritesItsRowsFilesAndPicturesAndDeletesTheSource)
{
    const QString pid = HospitalPid();
    // For the PID HX1001 the record is given " HX/1001 ", so the add must repair it. That one
    // repair accounts for the question asked and for the row in tblErrors checked further down.
    auto record =
        SourceRecord(QStringLiteral(" ") + pid.left(2) + u'/' + pid.mid(2) + u' ', QStringLiteral("Q12345"));
    const QString source = record->Locked().Filename();
    TDemographic& header = record->Editable().Demographic();
    // The confirmed agent is the second in its list and the exposed job is the first. If the pass
    // from last to first paired a flag with the wrong entry, the rows read below would show it.
    AddAgentsAndJobs(header, 1, 0);
    header.AddTreatment(QStringLiteral("Salbutamol"));
    header.AddDevSet(QStringLiteral("Bakers"));

    ASSERT_TRUE(Module->AddHistoricalRecordToDatabase(*record));

    const QString repaired =
        QStringLiteral("Patient ID repaired from \" %1/%2 \" to \"%3\"").arg(pid.left(2), pid.mid(2), pid);
    EXPECT_EQ(AddQuestions, QStringList{repaired + QStringLiteral("\r\nDo you wish to continue?")});
    // The database keeps the folder with backslashes, so HX1001 gives HX\10\01\, while FilesPath
    // builds the same three levels with forward slashes for the disk.
    const QString relativePath =
        QStringLiteral("%1\\%2\\%3\\").arg(pid.left(2), pid.mid(2, 2), pid.mid(4, 2));
    // The expected 12345 for ifilename is the stub Q12345 without its letter. The plot time can't
    // be known exactly, so the query asks whether it lies within the last hour and gets t back.
    EXPECT_EQ(MainRow(QStringLiteral("Q12345"),
                  QStringLiteral("pid, firstname, surname, visittype, relativepath, ifilename, plotted, "
                                 "plotdate > now() - interval '1 hour', copyinnotes, stored, hasopinion, "
                                 "nonhospitalrecord, datasheetpic = ''")),
        QStringLiteral("%1|Test|Patient|1|%2|12345|1|t|1|1|1|0|t").arg(pid, relativePath));
    EXPECT_EQ(MainRow(QStringLiteral("Q12345"),
                  QStringLiteral("dailypic, hourlypic, hourlyfwpic, shifttrendspic, conclusionspic")),
        QStringLiteral(
            "Q12345daily.emf|Q12345hourly.emf|Q12345hourlyfw.emf|Q12345shift.emf|Q12345conclusions.emf"));
    EXPECT_EQ(MainRow(QStringLiteral("Q12345"),
                  QStringLiteral("usernamemodified, tarvo2bdesc, nareldesc, hourlydesc")),
        GetCurrentAccountName()
            + QStringLiteral("|Tarvo 2b score, all complexes|Narel score on interpreted data|Area difference "
                             "(L/Min) between average work and rest graphs by time of day"));
    // The fixture's six weeks are 42 days with both ends counted, so the end date is 41 days after
    // 3 March, which is 13 April.
    EXPECT_EQ(MainRow(QStringLiteral("Q12345"), QStringLiteral("startdate, enddate")),
        QStringLiteral("2025-03-03 00:00:00|2025-04-13 00:00:00"));

    // The scores of an analysis of the record made here.
    TCalculateTarvo2bScore analysis;
    // The record's own interpretation is handed over before Calculate runs, so that the scores
    // made here rest on the same interpretation as the record that was added.
    analysis.Interpreter().setInterpretation(
        record->Locked().Demographic().Interpretation(), record->Locked());
    analysis.Calculate(record->Locked(), nullptr);
    const QStringList scores = MainRow(QStringLiteral("Q12345"),
        QStringLiteral("tarvo2b, narelabs, narelpcnt, hourly, quality, interpretation"))
                                   .split(u'|');
    // The row comes back as one text with bars between the columns. A count other than six would
    // shift the scores or make the index reads below run past the end.
    ASSERT_EQ(scores.size(), 6);
    EXPECT_NEAR(scores[0].toDouble(), analysis.Quillance2(), 1e-4);
    EXPECT_NEAR(scores[1].toDouble(), analysis.NarelWR(), 1e-4);
    EXPECT_NEAR(scores[2].toDouble(), analysis.NarelPredicted(), 1e-4);
    EXPECT_NEAR(scores[3].toDouble(), analysis.AverageHour().WorkRestAreas().TotalArea(), 1e-2);
    EXPECT_EQ(scores[4], analysis.Quality().Tarvo2Quality() ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(scores[5], record->Locked().Demographic().Interpretation().Description());

    const QString id = MainRow(QStringLiteral("Q12345"), QStringLiteral("recordid"));
    // The record id is filled into the query's %1 at each call, which ties all the child table
    // checks to this one record.
    const auto children = [&](const QString& sql) { return Peakflow(sql.arg(id)); };
    // Agents and jobs were resolved from the last to the first, their flags beside them.
    EXPECT_EQ(
        children(QStringLiteral("SELECT c.name, a.confirmedid FROM tblAgents a JOIN tblAgentsConstrain c "
                                "ON c.id = a.agentid WHERE a.recordid = %1 ORDER BY c.name")),
        QStringLiteral("Colophony|1\nFlour|0"));
    EXPECT_EQ(children(QStringLiteral("SELECT c.name, j.exposedid FROM tblJobs j JOIN tblJobsConstrain c "
                                      "ON c.id = j.jobid WHERE j.recordid = %1 ORDER BY c.name")),
        QStringLiteral("Baker|1\nWelder|0"));
    EXPECT_EQ(children(QStringLiteral("SELECT c.name FROM tblTreatments t JOIN tblTreatmentsConstrain c "
                                      "ON c.id = t.treatmentid WHERE t.recordid = %1")),
        QStringLiteral("Salbutamol"));
    EXPECT_EQ(
        children(QStringLiteral(
            "SELECT c.name FROM tblSets s JOIN tblSetsConstrain c ON c.id = s.setid WHERE s.recordid = %1")),
        QStringLiteral("Bakers"));
    // The fixture's two current opinions; the deleted one stays out.
    EXPECT_EQ(children(QStringLiteral("SELECT count(*) FROM tblOpinions WHERE recordid = %1")),
        QStringLiteral("2"));
    // What is stored is the repair message without the closing question. Both flags are 0, so a
    // later save leaves this row in place, as the save tests show for such a row.
    EXPECT_EQ(
        children(QStringLiteral("SELECT error, deleteonsave, combined FROM tblErrors WHERE recordid = %1")),
        repaired + QStringLiteral("|0|0"));
    // No other record of this patient exists, so nothing can overlap and anyerrors is 0. The
    // picture is named after the PID and not the stub, since it belongs to the patient as a whole.
    EXPECT_EQ(
        Peakflow(
            QStringLiteral("SELECT anyerrors, combinedpic FROM tblCombinedPics WHERE pid = '%1'").arg(pid)),
        QStringLiteral("0|%1%2dailyc.emf").arg(relativePath, pid));

    const QString folder = FilesPath(pid);
    // Comparing the whole folder also catches a leftover file. The record is stored with its
    // extension in capitals although the source was Q12345.kxf.
    EXPECT_EQ(FileNamesIn(folder),
        (QStringList{pid + QStringLiteral("dailyc.emf"), QStringLiteral("Q12345.KXF"),
            QStringLiteral("Q12345conclusions.emf"), QStringLiteral("Q12345daily.emf"),
            QStringLiteral("Q12345hourly.emf"), QStringLiteral("Q12345hourlyfw.emf"),
            QStringLiteral("Q12345shift.emf")}));
    // Every picture is a whole metafile a strict player reads.
    for (const QString& name : FileNamesIn(folder).filter(QStringLiteral(".emf"))) {
        QFile picture(folder + name);
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << name.toStdString();
        const TEmfFile emf = ReadEmf(picture.readAll());
        EXPECT_EQ(emf.faults.join(u'\n').toStdString(), "") << name.toStdString();
        // Being free of faults isn't enough, because a metafile with next to nothing drawn in it
        // could pass that check too.
        EXPECT_GT(emf.records.size(), 10u) << name.toStdString();
    }
    // After a successful add the source is gone, and the record in memory has moved with it: it is
    // marked as being in the EPR, carries the repaired PID and points to the stored file. A later
    // save relies on that mark and file name.
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(record->Locked().Demographic().InEPRDatabase());
    EXPECT_EQ(record->Locked().Demographic().ID(), pid);
    EXPECT_EQ(
        QFileInfo(record->Locked().Filename()).absoluteFilePath(), folder + QStringLiteral("Q12345.KXF"));
    EXPECT_FALSE(record->Locked().AddToMRU());

    // The file written reads back as the record under its repaired PID.
    TSpirometryRecordContainer written;
    // A fresh container is used so that the values come from the disk and not from the record
    // still in memory.
    written.Editable().SetFilename(folder + QStringLiteral("Q12345.KXF"));
    written.Editable().ReadFromKXF(nullptr);
    EXPECT_EQ(written.Locked().Demographic().ID(), pid);
    EXPECT_EQ(written.Locked().Timeline().Count(), record->Locked().Timeline().Count());
}

TEST_F(EprRecordWritingTest, AResearchRecordIsToldAndFiledWithoutACombinedPicture)
{
    static int counter = 5000;
    // This PID isn't entered in the hospital index, unlike one from HospitalPid, which is what
    // turns the record into a research record.
    const QString pid = QStringLiteral("ZZ%1").arg(++counter);
    auto record = SourceRecord(pid, QStringLiteral("Rx"));

    ASSERT_TRUE(Module->AddHistoricalRecordToDatabase(*record));

    const QString research = pid
        + QStringLiteral(
            ": This is not a valid Patient ID and will be saved as a research record. These cannot be "
            "seen via the epr but can still be opened by Tarvo.");
    EXPECT_EQ(AddQuestions, QStringList{research + QStringLiteral("\r\nDo you wish to continue?")});
    // The stub Rx holds no digits, so ifilename is stored as 0.
    EXPECT_EQ(
        MainRow(QStringLiteral("Rx"), QStringLiteral("ifilename, nonhospitalrecord")), QStringLiteral("0|1"));
    // The message is flagged for deletion on save, so it doesn't stay in the table once the record
    // is saved again.
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT e.deleteonsave, e.combined FROM tblErrors e JOIN tblMain m ON "
                                      "m.recordid = e.recordid WHERE m.filename = 'Rx'")),
        QStringLiteral("1|0"));
    // The patient still gets a row for the combined picture, but with anyerrors set and a name
    // that ends at the PID, such as ZZ\50\01\ZZ5001, without the dailyc.emf of a real picture.
    EXPECT_EQ(
        Peakflow(
            QStringLiteral("SELECT anyerrors, combinedpic FROM tblCombinedPics WHERE pid = '%1'").arg(pid)),
        QStringLiteral("1|ZZ\\%1\\%2\\%3").arg(pid.mid(2, 2), pid.mid(4, 2), pid));
    EXPECT_FALSE(FileNamesIn(FilesPath(pid)).contains(pid + QStringLiteral("dailyc.emf")));
}

TEST_F(EprRecordWritingTest, ANameTheHospitalIndexDoesNotHoldIsAShowstopperInTheQuestion)
{
    const QString pid = HospitalPid();
    auto record = SourceRecord(pid, QStringLiteral("R7001"));
    // The source file was written before this change, so the add must take the name from the
    // record in memory to notice the difference from Test Patient.
    record->Editable().Demographic().SetFirstName(QStringLiteral("Other"));
    AddAnswer = false;

    EXPECT_FALSE(Module->AddHistoricalRecordToDatabase(*record));

    ASSERT_EQ(AddQuestions.size(), 1);
    // The message is checked in two pieces around the name as the record has it, which leaves the
    // fixture's family name out of the expectation.
    EXPECT_TRUE(AddQuestions[0].startsWith(QStringLiteral("Patient name (")));
    EXPECT_TRUE(
        AddQuestions[0].contains(QStringLiteral(") for this PID does not match HISS (Test Patient).")));
}

// A record that needs no message is added without a question; the earlier
// records of the patient join the combined picture up to the first one that
// overlaps the new record.
TEST_F(EprRecordWritingTest, TheCombinedPictureGathersEarlierRecordsUpToTheFirstOverlap)
{
    const QString pid = HospitalPid();
    // In order of start: a year before, overlapping the new record, after it.
    EarlierRecord(pid, QStringLiteral("E1"), EncodeDate(2024, 3, 4));
    // E2 covers 10 to 16 March 2025 and so lies inside the new record, which runs from 3 March to
    // 13 April.
    EarlierRecord(pid, QStringLiteral("E2"), EncodeDate(2025, 3, 10));
    EarlierRecord(pid, QStringLiteral("E3"), EncodeDate(2025, 9, 1));
    auto record = SourceRecord(pid, QStringLiteral("R7100"));

    // The two steps are run by hand so that the gathered list can be looked at.
    // CombinePatientRecords takes no argument and works from what PrepareRecord left in the
    // module, so the order matters.
    Probe().PrepareRecord(*record);
    Probe().CombinePatientRecords();
    EXPECT_FALSE(Probe().FCombinedOK);
    const TSpirometryRecordListReadOnly& gathered = Probe().FAllRecords.Locked();
    QStringList stubs;
    for (int i = 0; i < gathered.Count(); ++i)
        stubs << QFileInfo(gathered.getSpirometryRecordReadOnly(i).Filename()).completeBaseName();
    // The new record leads the list, followed by E1. E3 doesn't overlap anything, but it starts
    // after E2, where the gathering stopped, so it is missing as well.
    EXPECT_EQ(stubs, (QStringList{QStringLiteral("R7100"), QStringLiteral("E1")}));

    // The full add runs on the same record and module after the trial run above, so preparing and
    // combining must be able to start again from the beginning.
    ASSERT_TRUE(Module->AddHistoricalRecordToDatabase(*record));
    EXPECT_TRUE(AddQuestions.isEmpty());
    // The failed combination is stored as anyerrors 1, yet the picture is still drawn from the
    // records gathered up to that point.
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT anyerrors FROM tblCombinedPics WHERE pid = '%1'").arg(pid)),
        QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(FilesPath(pid) + pid + QStringLiteral("dailyc.emf")));
}

TEST_F(EprRecordWritingTest, APatientWithoutEarlierRecordsCombinesTheRecordAlone)
{
    const QString pid = HospitalPid();
    auto record = SourceRecord(pid, QStringLiteral("R7200"));
    Probe().PrepareRecord(*record);
    Probe().CombinePatientRecords();
    // A list with just the new record counts as a successful combination, not as a failure to find
    // others.
    EXPECT_TRUE(Probe().FCombinedOK);
    EXPECT_EQ(Probe().FAllRecords.Locked().Count(), 1);
}

// Declining the feedback or quitting the lookup pass leaves the EPR, its
// folder and the source as they were.
struct TDeclined
{
    // Becomes the last part of the test's name, so it may hold only letters and digits: googletest
    // doesn't accept blanks or punctuation there.
    const char* name;
    bool answer;
    // The lookup pass comes after the question, so a case that quits there must first answer yes.
    bool quitInLookup;
};

class EprRecordDeclinedTest : public EprRecordWritingTest, public ::testing::WithParamInterface<TDeclined>
{ };

TEST_P(EprRecordDeclinedTest, WritesNothing)
{
    const QString pid = HospitalPid();
    // The blank after the PID forces a repair message. Without a message no question would be
    // asked, and the declined case would have nothing to decline.
    auto record = SourceRecord(pid + QStringLiteral(" "), QStringLiteral("R7300"));
    const QString source = record->Locked().Filename();
    // With the PID in its name the agent isn't in the lookup table yet, so the decider is asked
    // about it, and the count below can concern only this test.
    const QString newAgent = QStringLiteral("Agent of %1").arg(pid);
    record->Editable().Demographic().AddAgent(newAgent);
    AddAnswer = GetParam().answer;
    // Takes the place of the fixture's decider for the rest of the test. It quits at the new agent
    // in the lookup case and confirms all values in the other.
    const TScopedEprNewValueDecider quitting(
        std::make_unique<TConfirmingDecider>(GetParam().quitInLookup ? newAgent : QString()));

    EXPECT_FALSE(Module->AddHistoricalRecordToDatabase(*record));

    EXPECT_EQ(MainRow(QStringLiteral("R7300"), QStringLiteral("count(*)")), QStringLiteral("0"));
    // Quitting must not leave a new lookup value behind either, although that table isn't tied to
    // a single record.
    EXPECT_EQ(
        Peakflow(QStringLiteral("SELECT count(*) FROM tblAgentsConstrain WHERE name = '%1'").arg(newAgent)),
        QStringLiteral("0"));
    EXPECT_TRUE(FileNamesIn(FilesPath(pid)).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_FALSE(record->Locked().Demographic().InEPRDatabase());
    EXPECT_EQ(record->Locked().Filename(), source);
}

INSTANTIATE_TEST_SUITE_P(Answers, EprRecordDeclinedTest,
    ::testing::Values(TDeclined{"FeedbackDeclined", false, false}, TDeclined{"LookupQuit", true, true}),
    [](const ::testing::TestParamInfo<TDeclined>& info) { return std::string(info.param.name); });

TEST_F(EprRecordWritingTest, AFailedSecondTransactionLeavesNothingAndTheSameAddThenSucceeds)
{
    const QString pid = HospitalPid();
    auto record = SourceRecord(pid, QStringLiteral("R7400"));
    const QString source = record->Locked().Filename();
    {
        // The opinions' procedure fails after the record row went in.
        Peakflow(QStringLiteral(
            "CREATE OR REPLACE FUNCTION refuse_opinion() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
            "'opinions are refused'; END $$ LANGUAGE plpgsql; CREATE TRIGGER refuse_opinions BEFORE INSERT "
            "ON "
            "tblOpinions FOR EACH ROW EXECUTE FUNCTION refuse_opinion()"));
        // Drops the trigger when the block ends, also if something in it throws, because the
        // second add below needs to insert opinions. The function itself stays in the database,
        // which is why it is made with CREATE OR REPLACE.
        const TFinally mend([&] { Peakflow(QStringLiteral("DROP TRIGGER refuse_opinions ON tblOpinions")); });

        EXPECT_TRUE(MessageOf<EDatabaseError>([&] {
            Module->AddHistoricalRecordToDatabase(*record);
        }).contains(QStringLiteral("opinions are refused")));
    }

    // The record's row had been inserted before the opinion was refused, so a count of 0 shows
    // that it was rolled back.
    EXPECT_EQ(MainRow(QStringLiteral("R7400"), QStringLiteral("count(*)")), QStringLiteral("0"));
    EXPECT_TRUE(FileNamesIn(FilesPath(pid)).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_FALSE(record->Locked().Demographic().InEPRDatabase());
    EXPECT_EQ(record->Locked().Filename(), source);

    // Uses the very same record object. A mark, a row or a file left over from the failed attempt
    // would make this add be refused as already there.
    ASSERT_TRUE(Module->AddHistoricalRecordToDatabase(*record));
    EXPECT_EQ(MainRow(QStringLiteral("R7400"), QStringLiteral("count(*)")), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(source));
}

TEST_F(EprRecordWritingTest, AnAddIsRefusedForARecordAlreadyThere)
{
    const QString pid = HospitalPid();
    auto marked = SourceRecord(pid, QStringLiteral("R7500"));
    // Sets only the mark, with no row or file in the EPR, so the refusal can come from the mark
    // alone.
    marked->Editable().Demographic().SetInEPRDatabase(true);
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->AddHistoricalRecordToDatabase(*marked); }),
        QStringLiteral("This file is marked as already being in the database"));

    auto listed = SourceRecord(pid, QStringLiteral("R7550"));
    // Here only the row exists. The match is on the stub, without folder or extension.
    Peakflow(QStringLiteral("INSERT INTO tblMain (pid, filename) VALUES ('%1', 'R7550')").arg(pid));
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->AddHistoricalRecordToDatabase(*listed); }),
        QStringLiteral("A record with this filename is already in the database"));

    // A picture a Windows workstation wrote in its own letter case.
    auto present = SourceRecord(pid, QStringLiteral("R7600"));
    QDir().mkpath(FilesPath(pid));
    // The file differs from the new record's names in letter case and in being a GIF rather than
    // an EMF, and it must still block the add. On a file system that tells case apart, a plain
    // test for the exact name would miss it.
    QFile windowsPicture(FilesPath(pid) + QStringLiteral("r7600HOURLY.GIF"));
    ASSERT_TRUE(windowsPicture.open(QIODevice::WriteOnly));
    windowsPicture.close();
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->AddHistoricalRecordToDatabase(*present); }),
        QStringLiteral(
            "Some or all of the files to be saved already exist on the destination. This should not "
            "happen and means that there is a problem. Please contact someone helpful who can deal "
            "with these things."));
    EXPECT_TRUE(AddQuestions.isEmpty());
}

TEST_F(EprRecordSaveTest, ASaveReplacesTheChildRowsAndTheFeedbackMarkedForDeletion)
{
    const QString pid = HospitalPid();
    auto record = AddedRecord(pid, QStringLiteral("R8000"));
    const QString id = MainRow(QStringLiteral("R8000"), QStringLiteral("recordid"));
    // AddedRecord confirms agent 0, Flour, and exposes job 1, Welder, so these two have a 1. The
    // query sorts agents and jobs together by name.
    const QString flags = QStringLiteral("Baker:0\nColophony:0\nFlour:1\nWelder:1");
    ASSERT_EQ(Flags(QStringLiteral("R8000")), flags);
    // Feedback stored by earlier saves of this record and of another record of the patient.
    Peakflow(
        QStringLiteral("INSERT INTO tblMain (recordid, pid, filename) VALUES (%1 + 100000, '%2', 'R8001')")
            .arg(id, pid));
    // For the saved record, both rows marked for deletion must go. For the patient's other record
    // only the combined message goes, since the combined picture is made anew for the patient, and
    // its other message stays even though it is marked for deletion. The rows left are "kept" and
    // "other kept".
    Peakflow(QStringLiteral("INSERT INTO tblErrors (recordid, error, deleteonsave, combined) VALUES "
                            "(%1, 'kept', 0, 0), (%1, 'deleted on save', 1, 0), (%1, 'combined', 1, 1), "
                            "(%1 + 100000, 'other kept', 1, 0), (%1 + 100000, 'other combined', 1, 1)")
                 .arg(id));
    record->Editable().Demographic().SetHeight(171.5f);

    // Saving twice shows that the child rows are replaced and don't pile up: adding them again
    // without deleting would give four opinions instead of two.
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(Module->SaveRecordInDatabase(*record));
        EXPECT_EQ(Flags(QStringLiteral("R8000")), flags) << save;
        EXPECT_EQ(Errors(id), QStringLiteral("kept")) << save;
        EXPECT_EQ(Errors(QString::number(id.toInt() + 100000)), QStringLiteral("other kept")) << save;
        EXPECT_EQ(Peakflow(QStringLiteral("SELECT count(*) FROM tblOpinions WHERE recordid = %1").arg(id)),
            QStringLiteral("2"));
    }
    EXPECT_TRUE(SaveQuestions.isEmpty());
    // The changed height proves that the existing row was updated, and the count that follows
    // proves that no second row was inserted.
    EXPECT_EQ(MainRow(QStringLiteral("R8000"), QStringLiteral("height, filename, plotted")),
        QStringLiteral("171.5|R8000|1"));
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT count(*) FROM tblMain WHERE filename = 'R8000'")),
        QStringLiteral("1"));
    TSpirometryRecordContainer written;
    written.Editable().SetFilename(FilesPath(pid) + QStringLiteral("R8000.KXF"));
    written.Editable().ReadFromKXF(nullptr);
    EXPECT_FLOAT_EQ(written.Locked().Demographic().Height(), 171.5f);
}

TEST_F(EprRecordSaveTest, ASaveIsRefusedForARecordTheEprDoesNotHoldAsItIs)
{
    const QString pid = HospitalPid();
    auto record = AddedRecord(pid, QStringLiteral("R8100"));
    // Kept so that the real id can be put back. Each part of this test breaks one thing and mends
    // it before the next, so that a refusal can have only one cause.
    const int32_t id = record->Locked().Demographic().EPRRecordID();

    record->Editable().Demographic().SetInEPRDatabase(false);
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->SaveRecordInDatabase(*record); }),
        QStringLiteral("This file is not marked as being in the database"));
    record->Editable().Demographic().SetInEPRDatabase(true);

    record->Editable().Demographic().SetEPRRecordID(987654);
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->SaveRecordInDatabase(*record); }),
        QStringLiteral(
            "This record (number 987654) does not exist in the database. This is a serious problem. "
            "Please contact someone helpful, such as Vask."));
    record->Editable().Demographic().SetEPRRecordID(id);

    // The id now leads to the row of R8100 while the file name says R8199. Saving would put this
    // record's data under another file's row, so the two stubs must agree.
    record->Editable().SetFilename(FilesPath(pid) + QStringLiteral("R8199.KXF"));
    EXPECT_EQ(MessageOf<EEPR>([&] { Module->SaveRecordInDatabase(*record); }),
        QStringLiteral("Filename (R8199) does not match EPR (R8100)."));
    EXPECT_TRUE(SaveQuestions.isEmpty());
}

TEST_F(EprRecordSaveTest, ARecordOutsideItsFolderIsToldAndSavedInIt)
{
    const QString pid = HospitalPid();
    auto record = AddedRecord(pid, QStringLiteral("R8200"));
    const QString elsewhere = Folder.File(QStringLiteral("elsewhere/R8200.KXF"));
    // Only the path in memory changes. No file is put there, and the stored copy stays in the EPR
    // folder.
    record->Editable().SetFilename(elsewhere);
    QStringList written;
    // Notes the path at the moment of writing, then writes without the overwrite check, because
    // the add has already put R8200.KXF in the folder the save should go back to.
    const TScopedEprRecordFileSave fileSave([&](TSpirometryRecordSaveable& saveable) {
        written << saveable.Filename();
        return saveable.SaveToXMLNoOverwriteCheck();
    });

    ASSERT_TRUE(Module->SaveRecordInDatabase(*record));

    const QString relativePath =
        QStringLiteral("%1\\%2\\%3\\").arg(pid.left(2), pid.mid(2, 2), pid.mid(4, 2));
    EXPECT_EQ(SaveQuestions,
        QStringList{
            QStringLiteral("This file is set to be saved in the wrong location. This has been updated to: ")
            + Root + u'\\' + relativePath + QStringLiteral("\r\nDo you wish to continue?")});
    ASSERT_EQ(written.size(), 1);
    // The path is made absolute before comparing, so the way its separators and parts were joined
    // doesn't matter. It must name the EPR folder and not the one set above.
    EXPECT_EQ(QFileInfo(written[0]).absoluteFilePath(), FilesPath(pid) + QStringLiteral("R8200.KXF"));
}

TEST_F(EprRecordSaveTest, ADeclinedSaveWritesNothing)
{
    const QString pid = HospitalPid();
    auto record = AddedRecord(pid, QStringLiteral("R8300"));
    // The slash makes a repair necessary and so brings up the question that is to be declined.
    record->Editable().Demographic().SetID(pid + QStringLiteral("/"));
    record->Editable().Demographic().SetHeight(150);
    SaveAnswer = rtCancelAll;

    EXPECT_FALSE(Module->SaveRecordInDatabase(*record));

    ASSERT_EQ(SaveQuestions.size(), 1);
    EXPECT_TRUE(SaveQuestions[0].contains(QStringLiteral("Patient ID repaired from")));
    // The height was changed in memory before the save, so finding 150 in the row would mean that
    // the save wrote in spite of the answer.
    EXPECT_NE(MainRow(QStringLiteral("R8300"), QStringLiteral("height")), QStringLiteral("150"));
}

TEST(EprWriteQuestions, UnansweredTheyDeclineAndARecordFileIsNotWrittenOverUnasked)
{
    // This test doesn't use the fixture, so no hook is set and the built-in answers apply: no to
    // an add and cancel to a save.
    EXPECT_FALSE(AskEprAddFeedback(QStringLiteral("Patient ID repaired")));
    EXPECT_EQ(AskEprSaveFeedback(QStringLiteral("Patient ID repaired")), rtCancel);

    TempFolder folder;
    const QString existing = folder.Write(QStringLiteral("R1.kxf"), "old");
    TSpirometryRecordContainer record;
    record.Editable().AddEvent(45000.25, oeWakeUp);
    // The name differs from the file on disk only in the case of its extension, and the save must
    // still see it as the existing file and decline.
    record.Editable().SetFilename(folder.File(QStringLiteral("R1.KXF")));
    EXPECT_TRUE(record.Locked().CheckOverwrite());
    EXPECT_FALSE(SaveEprRecordFile(record.Saveable()));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    // The same QFile object is opened again below, and opening one that is still open fails.
    file.close();

    // The file the record was read from is written again, under its own spelling.
    record.Editable().SetCheckOverwrite(false);
    EXPECT_TRUE(SaveEprRecordFile(record.Saveable()));
    // A single entry with the old spelling shows that the existing file was written over. A second
    // file R1.KXF beside it would mean that the match by letter case had been lost.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("R1.kxf")});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), QByteArray("old"));
}

TEST_F(EprRecordWritingTest, PagesTheReportDoesNotHaveAreNeitherWrittenNorNamed)
{
    const QString pid = HospitalPid();
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    editable.Demographic().SetID(pid);
    // These are the names HospitalPid entered for the PID, so the check against the index finds
    // nothing to report.
    editable.Demographic().SetFirstName(QStringLiteral("Test"));
    editable.Demographic().SetFamilyName(QStringLiteral("Patient"));
    // Days without a single reading: the report has its daily and conclusions pages only.
    for (int day = 0; day < 3; ++day) {
        // The times are fractions of a day: 0.3 is 7 hours 12 minutes and 0.9 is 21 hours 36
        // minutes.
        editable.AddEvent(ReportFixtureDay(day) + 0.3, oeWakeUp);
        editable.AddEvent(ReportFixtureDay(day) + 0.9, oeGoToBed);
    }
    editable.SetFilename(Folder.File(QStringLiteral("R8800.kxf")));
    record->Saveable().SaveToXMLNoOverwriteCheck();

    ASSERT_TRUE(Module->AddHistoricalRecordToDatabase(*record));

    // In SQL, joining texts with || gives null as soon as one part is null. Getting the bars back
    // therefore proves that the three missing pages are stored as empty texts and not as null.
    EXPECT_EQ(
        MainRow(QStringLiteral("R8800"),
            QStringLiteral("dailypic || '|' || hourlypic || '|' || hourlyfwpic || '|' || shifttrendspic || "
                           "'|' || conclusionspic")),
        QStringLiteral("R8800daily.emf||||R8800conclusions.emf"));
    EXPECT_EQ(FileNamesIn(FilesPath(pid)),
        (QStringList{pid + QStringLiteral("dailyc.emf"), QStringLiteral("R8800.KXF"),
            QStringLiteral("R8800conclusions.emf"), QStringLiteral("R8800daily.emf")}));
}

TEST_F(EprRecordWritingTest, AFileNumberBeyond32BitsFailsTheAddLikeADatabaseFault)
{
    const QString pid = HospitalPid();
    // The digits of this stub make 12345678901, well above 2147483647, the largest value a signed
    // 32-bit number can hold.
    auto record = SourceRecord(pid, QStringLiteral("R12345678901"));
    const QString source = record->Locked().Filename();

    // The failure comes out as a conversion error and not as EEPR or a database error, so a caller
    // that catches only those two types would miss it.
    EXPECT_EQ(MessageOf<EConvertError>([&] { Module->AddHistoricalRecordToDatabase(*record); }),
        QStringLiteral("'12345678901' is not a valid integer value"));

    // The add must undo itself for this kind of exception as well: no row, no files, and a record
    // that still points to its source and can be added under another name.
    EXPECT_EQ(MainRow(QStringLiteral("R12345678901"), QStringLiteral("count(*)")), QStringLiteral("0"));
    EXPECT_TRUE(FileNamesIn(FilesPath(pid)).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(record->Locked().Filename(), source);
    EXPECT_FALSE(record->Locked().Demographic().InEPRDatabase());
}
