#include "epr/EprWriteQuestions.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "record/SpirometryRecord.h"
#include "tests/epr/EprRecordWritingFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"
#include "tests/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <functional>

namespace {

// What goes wrong after the lookup pass of a writing operation.
enum class TWriteFault {
    OverwriteDeclined, // the record file is not written: the overwrite question answered No
    WriteFailed, // writing the record file raises
    RowsRefused, // the second transaction fails after the record row went in
};

struct TFaultCase
{
    const char* Name;
    TWriteFault Fault;
    const char* ErrorStart; // the class and the start of the message raised
};

const TFaultCase FaultCases[] = {
    {"OverwriteDeclined", TWriteFault::OverwriteDeclined, "EEPR: The record file \""},
    {"WriteFailed", TWriteFault::WriteFailed,
        "EInOutError: Cannot create file \"R.KXF\". Read-only file system"},
    {"RowsRefused", TWriteFault::RowsRefused, "EDatabaseError: "},
};

std::string FaultName(const ::testing::TestParamInfo<TFaultCase>& info)
{
    return info.param.Name;
}

// Every file of the folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> FolderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        contents.insert(name, file.readAll());
    }
    return contents;
}

void ExpectSameFiles(const QMap<QString, QByteArray>& actual, const QMap<QString, QByteArray>& expected)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto file = expected.begin(); file != expected.end(); ++file)
        EXPECT_TRUE(actual.value(file.key()) == file.value()) << file.key().toStdString() << " was changed";
}

} // namespace

// A writing operation that fails once its files are due: nothing of it stays
// in the EPR's rows or folder.
class EprFailedWriteTest : public EprRecordSaveTest, public ::testing::WithParamInterface<TFaultCase>
{
protected:
    // What the operation raised with the fault of the test in place.
    QString ErrorWithFault(const std::function<void()>& operation)
    {
        switch (GetParam().Fault) {
        case TWriteFault::OverwriteDeclined: {
            const TScopedEprRecordFileSave declined([](TSpirometryRecordSaveable&) { return false; });
            return ErrorOf(operation);
        }
        case TWriteFault::WriteFailed: {
            const TScopedEprRecordFileSave failing([](TSpirometryRecordSaveable&) -> bool {
                throw EInOutError(QStringLiteral("Cannot create file \"R.KXF\". Read-only file system"));
            });
            return ErrorOf(operation);
        }
        case TWriteFault::RowsRefused: {
            Peakflow(QStringLiteral(
                "CREATE OR REPLACE FUNCTION refuse_opinion() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                "'opinions are refused'; END $$ LANGUAGE plpgsql; CREATE TRIGGER refuse_opinions BEFORE "
                "INSERT ON tblOpinions FOR EACH ROW EXECUTE FUNCTION refuse_opinion()"));
            const TFinally mend(
                [&] { Peakflow(QStringLiteral("DROP TRIGGER refuse_opinions ON tblOpinions")); });
            return ErrorOf(operation);
        }
        }
        return NothingRaised;
    }

    // A file stub of the test's own, as the tests share the cluster.
    static QString Stub(const char* prefix)
    {
        return QString::fromLatin1(prefix) + QString::number(static_cast<int>(GetParam().Fault));
    }

    void ExpectFaultRaised(const QString& error) const
    {
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().ErrorStart))) << error.toStdString();
    }
};

class EprFailedAddTest : public EprFailedWriteTest
{ };

TEST_P(EprFailedAddTest, LeavesThePatientsFolderAsItWasAndTheRecordWhereItCameFrom)
{
    const QString pid = HospitalPid();
    // The patient's folder holds the combined picture of earlier records.
    QDir().mkpath(FilesPath(pid));
    QFile combined(FilesPath(pid) + pid + QStringLiteral("dailyc.emf"));
    ASSERT_TRUE(combined.open(QIODevice::WriteOnly));
    combined.write("the combined picture of the earlier records");
    combined.close();
    const QMap<QString, QByteArray> before = FolderContents(FilesPath(pid));
    const QString stub = Stub("R748");
    auto record = SourceRecord(pid, stub);
    const QString source = record->Locked().Filename();

    ExpectFaultRaised(ErrorWithFault([&] { Module->AddHistoricalRecordToDatabase(*record); }));

    EXPECT_EQ(MainRow(stub, QStringLiteral("count(*)")), QStringLiteral("0"));
    ExpectSameFiles(FolderContents(FilesPath(pid)), before);
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(record->Locked().Filename(), source);
    EXPECT_FALSE(record->Locked().Demographic().InEPRDatabase());
}

// A failed write of the record file fails the add at the same step as a declined one.
INSTANTIATE_TEST_SUITE_P(
    Faults, EprFailedAddTest, ::testing::Values(FaultCases[0], FaultCases[2]), FaultName);

class EprFailedSaveTest : public EprFailedWriteTest
{ };

TEST_P(EprFailedSaveTest, ChangesNoRowAndLeavesEveryFileByteForByte)
{
    const QString pid = HospitalPid();
    // An earlier record of the patient shares the folder and the combined picture.
    const QString earlier = Stub("E840");
    EarlierRecord(pid, earlier, ReportFixtureDay(-30));
    const QString stub = Stub("R840");
    auto record = AddedRecord(pid, stub);
    const QString id = MainRow(stub, QStringLiteral("recordid"));
    const QString rows = MainRow(stub, QStringLiteral("height, tarvo2b, hasopinion"));
    const QString flags = Flags(stub);
    const QMap<QString, QByteArray> before = FolderContents(FilesPath(pid));
    // A taller patient and a low reading on the fourth day, which every picture shows.
    TSpirometryRecord& editable = record->Editable();
    editable.Demographic().SetHeight(181.5f);
    editable.AddReading(ReportFixtureDay(3) + 0.5, {150.0f}, {ortPEF});
    const QString fileName = record->Locked().Filename();

    ExpectFaultRaised(ErrorWithFault([&] { Module->SaveRecordInDatabase(*record); }));

    EXPECT_EQ(MainRow(stub, QStringLiteral("height, tarvo2b, hasopinion")), rows);
    EXPECT_EQ(Flags(stub), flags);
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT count(*) FROM tblOpinions WHERE recordid = %1").arg(id)),
        QStringLiteral("2"));
    ExpectSameFiles(FolderContents(FilesPath(pid)), before);
    EXPECT_TRUE(record->Locked().Modified());
    EXPECT_EQ(record->Locked().Filename(), fileName);

    // Without the fault the same save rewrites the record's pictures and the combined one.
    ASSERT_TRUE(Module->SaveRecordInDatabase(*record));
    const QMap<QString, QByteArray> after = FolderContents(FilesPath(pid));
    EXPECT_EQ(after.keys(), before.keys());
    for (const QString& changed : {stub + QStringLiteral(".KXF"), stub + QStringLiteral("daily.emf"),
             pid + QStringLiteral("dailyc.emf")})
        EXPECT_NE(after.value(changed), before.value(changed)) << changed.toStdString();
    EXPECT_EQ(after.value(earlier + QStringLiteral(".KXF")), before.value(earlier + QStringLiteral(".KXF")));
    EXPECT_EQ(MainRow(stub, QStringLiteral("height")), QStringLiteral("181.5"));
}

INSTANTIATE_TEST_SUITE_P(Faults, EprFailedSaveTest, ::testing::ValuesIn(FaultCases), FaultName);
