#pragma once

#include "epr/EprDatabaseModule.h"
#include "epr/EprNewValueDecider.h"
#include "epr/EprWriteQuestions.h"
#include "record/SpirometryRecord.h"
#include "tests/epr/EprModuleFixture.h"
#include "tests/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <memory>

// Confirms every value a lookup table lacks as new, or quits at the value named.
class TConfirmingDecider : public IEprNewValueDecider
{
public:
    explicit TConfirmingDecider(QString quitAt = QString())
        : FQuitAt(std::move(quitAt))
    { }

    QString ConfirmValue(
        const QString& val, const QString&, const TEprLookupTable&, bool& quit, bool, bool& removed) override
    {
        quit = !FQuitAt.isEmpty() && val == FQuitAt;
        removed = false;
        return val;
    }

private:
    QString FQuitAt;
};

// The module with its writing steps open to the tests.
class TProbeEpr : public TdmEPR
{
public:
    using TdmEPR::CombinePatientRecords;
    using TdmEPR::FAllRecords;
    using TdmEPR::FCombinedOK;
    using TdmEPR::PrepareRecord;
};

inline QStringList FileNamesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Records written to the EPR of the tests' cluster, with the EPR root in a
// temporary folder, the hospital index knowing the patients the tests add
// and every question answered by the test.
class EprRecordWritingTest : public EprModuleTest
{
protected:
    void SetUp() override
    {
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        Module = std::make_unique<TProbeEpr>();
        Module->SetEPRConnectionString(Databases->ConnectionString(QStringLiteral("peakflow")));
        Module->SetDemographicConnectionString(Databases->ConnectionString(QStringLiteral("demographics")));
        Root = Folder.File(QStringLiteral("epr"));
        Peakflow(QStringLiteral("UPDATE tblConfiguration SET varvalue = '%1' WHERE varname = 'rootpath'")
                     .arg(Root));
        OpenBoth();
    }

    TProbeEpr& Probe() { return static_cast<TProbeEpr&>(*Module); }

    // A PID of the test's own, known to the hospital index as Test Patient.
    QString HospitalPid()
    {
        static int counter = 1000;
        const QString pid = QStringLiteral("HX%1").arg(++counter);
        Peakflow(QStringLiteral("INSERT INTO tblHospitalPatients VALUES ('%1', 'Test', 'Patient')").arg(pid));
        return pid;
    }

    // The report fixture of six weeks from 3 March 2025 for the PID, saved as
    // <stub>.kxf outside the EPR, the file it is added from.
    std::unique_ptr<TSpirometryRecordContainer> SourceRecord(const QString& pid, const QString& stub)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& editable = record->Editable();
        FillReportFixture(editable);
        editable.Demographic().SetID(pid);
        QDir().mkpath(Folder.File(QStringLiteral("source")));
        editable.SetFilename(Folder.File(QStringLiteral("source/") + stub + QStringLiteral(".kxf")));
        record->Saveable().SaveToXMLNoOverwriteCheck();
        return record;
    }

    // A record of the patient already in the EPR: its row and its file, a
    // week of readings from day `start`.
    void EarlierRecord(const QString& pid, const QString& stub, TDateTime start)
    {
        const QString relativePath = pid.left(2) + u'\\' + pid.mid(2, 2) + u'\\' + pid.mid(4, 2) + u'\\';
        Peakflow(
            QStringLiteral("INSERT INTO tblMain (pid, firstname, surname, relativepath, filename, plotted, "
                           "deleted, startdate) VALUES ('%1', 'Test', 'Patient', '%2', '%3', 1, 0, '%4')")
                .arg(pid, relativePath, stub, DateOf(start).toString(Qt::ISODate)));
        TSpirometryRecordContainer record;
        TSpirometryRecord& editable = record.Editable();
        editable.Demographic().SetID(pid);
        editable.Demographic().SetMeterType(omMiniWrightLinear);
        // The patient's symptoms were kept on every record, as on the report fixture.
        editable.Demographic().CustomTimelines().Add(
            std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.0f, 10.0f, 0x0000FF));
        for (int day = 0; day < 7; ++day) {
            editable.AddEvent(start + day + 7 / 24.0, oeWakeUp);
            for (int reading = 0; reading < 4; ++reading)
                editable.AddReading(
                    start + day + (8 + 4 * reading) / 24.0, {500.0f - 10 * reading}, {ortPEF});
            editable.AddEvent(start + day + 22.5 / 24.0, oeGoToBed);
        }
        const QString folder = FilesPath(pid);
        QDir().mkpath(folder);
        editable.SetFilename(folder + stub + QStringLiteral(".KXF"));
        record.Saveable().SaveToXMLNoOverwriteCheck();
    }

    // The agents Flour and Colophony, one of them confirmed, and the jobs Baker and Welder, one exposed.
    static void AddAgentsAndJobs(TDemographic& header, int confirmedAgent, int exposedJob)
    {
        header.AddAgent(QStringLiteral("Flour"));
        header.AddAgent(QStringLiteral("Colophony"));
        header.Agents().getAgent(confirmedAgent)->EditableItem().SetConfirmed(true);
        header.AddJob(QStringLiteral("Baker"));
        header.AddJob(QStringLiteral("Welder"));
        header.Jobs().setBoolObject(exposedJob, true);
    }

    QString FilesPath(const QString& pid) const
    {
        return Root + QStringLiteral("/%1/%2/%3/").arg(pid.left(2), pid.mid(2, 2), pid.mid(4, 2));
    }

    static QDate DateOf(TDateTime day) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(day)); }

    QString MainRow(const QString& stub, const QString& columns) const
    {
        return Peakflow(QStringLiteral("SELECT %1 FROM tblMain WHERE filename = '%2'").arg(columns, stub));
    }

    QString Root;
    QStringList AddQuestions;
    bool AddAnswer = true;
    QStringList SaveQuestions;
    TDialogReturnType SaveAnswer = rtYes;
    TScopedEprAddFeedbackQuestion AddQuestion{[this](const QString& text) {
        AddQuestions << text;
        return AddAnswer;
    }};
    TScopedEprSaveFeedbackQuestion SaveQuestion{
        [this](const QString& text, TDialogReturnType initial, const QString& identifier) {
            SaveQuestions << text;
            EXPECT_EQ(initial, rtNo);
            EXPECT_EQ(identifier, QStringLiteral("eprsavefeedback"));
            return SaveAnswer;
        }};
    TScopedEprNewValueDecider Decider{std::make_unique<TConfirmingDecider>()};
};

// Saving a record that is in the EPR: added first, then given its EPR record
// id as the open dialog would.
class EprRecordSaveTest : public EprRecordWritingTest
{
protected:
    std::unique_ptr<TSpirometryRecordContainer> AddedRecord(const QString& pid, const QString& stub)
    {
        auto record = SourceRecord(pid, stub);
        AddAgentsAndJobs(record->Editable().Demographic(), 0, 1);
        EXPECT_TRUE(Module->AddHistoricalRecordToDatabase(*record));
        record->Editable().Demographic().SetEPRRecordID(MainRow(stub, QStringLiteral("recordid")).toInt());
        AddQuestions.clear();
        return record;
    }

    QString Flags(const QString& stub) const
    {
        return Peakflow(QStringLiteral("SELECT c.name || ':' || a.confirmedid FROM tblAgents a JOIN "
                                       "tblAgentsConstrain c ON c.id = a.agentid "
                                       "JOIN tblMain m ON m.recordid = a.recordid WHERE m.filename = '%1' "
                                       "UNION ALL SELECT c.name || ':' || "
                                       "j.exposedid FROM tblJobs j JOIN tblJobsConstrain c ON c.id = j.jobid "
                                       "JOIN tblMain m ON m.recordid = "
                                       "j.recordid WHERE m.filename = '%1' ORDER BY 1")
                            .arg(stub));
    }

    QString Errors(const QString& recordid) const
    {
        return Peakflow(
            QStringLiteral("SELECT error FROM tblErrors WHERE recordid = %1 ORDER BY error").arg(recordid));
    }
};
