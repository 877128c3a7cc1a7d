/*
 * Exercises the EPR data module against the databases of the test cluster: lookup tables,
 * configuration, name checks, the reading and adding procedures, and the forms a connection string
 * can take. Each test opens the connection itself, with OpenAllEPR for the peakflow side or
 * OpenBoth where the hospital index is read too. Results are checked by a second route, Peakflow,
 * which runs SQL and gives its result as text. Committed rows outlive the test that wrote them, so
 * inserted lookup names have to be new.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/EprExceptions.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "tests/support/Raised.h"

#include <QFile>

namespace {

// A name no earlier test of this program's cluster has added (tests may repeat).
QString Unique(const QString& name)
{
    // Kept for the whole process and raised before use, whatever the base name: "Zoë" may become
    // "Zoë 1", and the next call's name then ends in 2.
    static int counter = 0;
    return name + QStringLiteral(" %1").arg(++counter);
}

QStringList Lines(const PlatformStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

} // namespace

TEST_F(EprModuleTest, OpenAllEprLoadsTheElevenLookupTablesAndTheConfiguration)
{
    Module->OpenAllEPR();

    // Asserted before the loop, as an empty list of tables would let the loop pass without
    // checking anything.
    ASSERT_EQ(Module->AllLookupTables().size(), 11U);
    for (const TEprLookupTable* table : Module->AllLookupTables())
        EXPECT_TRUE(table->Active()) << table->Table().toStdString();
    EXPECT_EQ(Module->dsJobsConstrain.Names(), (QStringList{"Baker", "Welder", "Müller"}));
    EXPECT_EQ(Module->dsMeter.NameOf(2), QStringLiteral("Asma-1"));
    // Locating ignores case beyond A to Z.
    EXPECT_EQ(Module->dsJobsConstrain.Locate(QStringLiteral("MÜLLER")), 3);
    // A longer text that merely begins with a stored name is a miss, so "Bakers" does not find
    // "Baker".
    EXPECT_EQ(Module->dsJobsConstrain.Locate(QStringLiteral("Bakers")), std::nullopt);
    // The table name is matched without regard to case, and the answer points at the module's own
    // member. tblMain exists in the database but is no lookup table, hence null.
    EXPECT_EQ(Module->LookupTable(QStringLiteral("TBLRACE")), &Module->dsRace);
    EXPECT_EQ(Module->LookupTable(QStringLiteral("tblMain")), nullptr);

    EXPECT_EQ(Module->getConfigVar(QStringLiteral("ROOTPATH")), QStringLiteral("C:\\EPR\\Files\\"));
    EXPECT_EQ(Module->getConfigVar(QStringLiteral("minversion")), QStringLiteral("2"));
    // An unknown variable gives an empty string and no exception.
    EXPECT_EQ(Module->getConfigVar(QStringLiteral("nosuchvariable")), QString());
}

TEST_F(EprModuleTest, ListsTheDevelopmentSetsInOrderIgnoringCase)
{
    Module->OpenAllEPR();
    PlatformStringList sets;
    // Put in beforehand to show that listDevSets replaces the contents of the list: the entry is
    // missing from the expected result.
    sets.Add(QStringLiteral("left over"));
    Module->listDevSets(sets);
    // Sorting by character code would put both capitalised names, Bakers and Welders, ahead of
    // alpha.
    EXPECT_EQ(Lines(sets), (QStringList{"alpha", "Bakers", "validation", "Welders"}));
}

TEST_F(EprModuleTest, FindsOnlyARecordOfExactlyThatFileName)
{
    Module->OpenAllEPR();
    // The stored name itself holds a quote and a percent sign, so both must reach the database as
    // plain characters.
    EXPECT_TRUE(Module->fileInDatabase(QStringLiteral("O'Brien%")));
    // Neither a pattern nor a piece of the statement: the stub is a value.
    for (const char* stub : {"O'Brien", "O'Brien_", "O'Brie%", "x' OR '1'='1", "O'Brien%' --"})
        EXPECT_FALSE(Module->fileInDatabase(QString::fromUtf8(stub))) << stub;
}

TEST_F(EprModuleTest, ChecksAPidAgainstTheHospitalIndex)
{
    OpenBoth();
    EXPECT_TRUE(Module->HospitalPidCheck(QStringLiteral("AB123")));
    EXPECT_FALSE(Module->HospitalPidCheck(QStringLiteral("ZZ999")));
    // Pasted into a statement between quotes, this text would make the condition true for every
    // row; as a value it is just an unknown pid.
    EXPECT_FALSE(Module->HospitalPidCheck(QStringLiteral("AB123' OR 'a'='a")));
    const std::optional<TEprPidCheckName> names = Module->HospitalPidNames(QStringLiteral("AB123"));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->forename1, QStringLiteral("Ann"));
    EXPECT_EQ(names->surname, QStringLiteral("Baker"));
    // An unknown pid gives no value at all, not a value with empty names.
    EXPECT_FALSE(Module->HospitalPidNames(QStringLiteral("ZZ999")).has_value());
}

TEST_F(EprModuleTest, ReadsTheRowsOfTheReadingProcedures)
{
    OpenBoth();
    IEprProcedures& procedures = Module->Procedures();

    const std::optional<TEprHospitalPatient> patient = procedures.pr_GetPatient(QStringLiteral("AB123"));
    ASSERT_TRUE(patient.has_value());
    EXPECT_EQ(patient->forename1, QStringLiteral("Ann"));
    EXPECT_EQ(patient->sex_code, QStringLiteral("F"));
    EXPECT_EQ(patient->dob, EncodeDate(1960, 5, 17));
    EXPECT_FALSE(procedures.pr_GetPatient(QStringLiteral("ZZ999")).has_value());

    // The database assigns the id, so it is looked up by pid and not written into the test.
    const int32_t recordId =
        Peakflow(QStringLiteral("SELECT recordid FROM tblMain WHERE pid = 'AB123'")).toInt();
    const std::optional<TDatabaseUpdateCheckData> row = procedures.pf_getRecordCheckData(recordId);
    ASSERT_TRUE(row.has_value());
    // The same folder that EprRelativePath builds from this pid: AB, then 12, then the remaining
    // 3.
    EXPECT_EQ(row->RelativePath, QStringLiteral("AB\\12\\3\\"));
    EXPECT_EQ(row->Filename, QStringLiteral("O'Brien%"));
    EXPECT_EQ(row->FamilyName, QStringLiteral("Baker"));
    EXPECT_EQ(row->startdate, EncodeDate(2020, 3, 2));
    EXPECT_FALSE(procedures.pf_getRecordCheckData(-1).has_value());
}

TEST_F(EprModuleTest, AddsARecordRowAndReadsBackItsNewId)
{
    Module->OpenAllEPR();
    TEprPeakFlowRecordRow row;
    row.pid = QStringLiteral("CD456");
    row.surname = QStringLiteral("O'Neill");
    row.filename = QStringLiteral("R777");
    row.ifilename = 777;
    // 01:30 on the day clocks go forward in much of Europe: stored as written.
    row.startdate = EncodeDate(2020, 3, 29) + EncodeTime(1, 30, 0, 0);
    row.height = 172.5;
    row.nonhospitalrecord = 1;

    // Read before the insert, so that the returned id can be shown to be a new one.
    const int32_t before = Peakflow(QStringLiteral("SELECT max(recordid) FROM tblMain")).toInt();
    const int32_t id = Module->Procedures().pf_AddPeakFlowRecord(row);
    EXPECT_GT(id, before);
    // The columns come back as one text joined by "|". The quote in the surname and the half hour
    // of the start time must both survive the trip.
    EXPECT_EQ(
        Peakflow(QStringLiteral("SELECT pid, surname, startdate, height, nonhospitalrecord FROM tblMain "
                                "WHERE recordid = %1")
                     .arg(id)),
        QStringLiteral("CD456|O'Neill|2020-03-29 01:30:00|172.5|1"));

    row.filename = QStringLiteral("R778");
    {
        // Leaving the block without Commit rolls the insert back. The higher id shows that the row
        // did go in, and the count of 0 below shows that the procedure left committing to the
        // caller's transaction.
        TEprTransaction transaction(Module->EPRDatabase());
        EXPECT_GT(Module->Procedures().pf_AddPeakFlowRecord(row), id);
    }
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT count(*) FROM tblMain WHERE filename = 'R778'")),
        QStringLiteral("0"));
}

TEST_F(EprModuleTest, InsertsANewLookupValueAndReadsItsIdBack)
{
    Module->OpenAllEPR();
    const QString name = Unique(QStringLiteral("Zoë"));
    const int32_t id = Module->dsCompany.InsertValue(Module->EPRDatabase(), name);
    EXPECT_EQ(Peakflow(QStringLiteral("SELECT name FROM tblCompanies WHERE id = %1").arg(id)), name);
    // Locate is given no connection, so a hit means that InsertValue also entered the row in the
    // table held in memory. The upper-case form turns ë into Ë, which needs more than A to Z
    // folding.
    EXPECT_EQ(Module->dsCompany.Locate(name.toUpper()), id);
}

TEST_F(EprModuleTest, ALookupMissReadsTheTableAgainOnce)
{
    Module->OpenAllEPR();
    const QString name = Unique(QStringLiteral("Added Elsewhere"));
    // Inserted past the module, so the table in memory does not know the row: Locate misses it,
    // while LocateRefreshing, which gets the connection, finds it.
    Peakflow(QStringLiteral("INSERT INTO tblRace (name) VALUES ('%1')").arg(name));
    EXPECT_EQ(Module->dsRace.Locate(name.toLower()), std::nullopt);
    const std::optional<int32_t> id = Module->dsRace.LocateRefreshing(Module->EPRDatabase(), name.toLower());
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(
        QString::number(*id), Peakflow(QStringLiteral("SELECT id FROM tblRace WHERE name = '%1'").arg(name)));
}

TEST_F(EprModuleTest, AWrongPasswordFailsWithoutShowingThePasswordOrTheConnectionString)
{
    // The closing brace and the semicolon both have a meaning in an ODBC connection string.
    // Unquoted, the value would end at the semicolon and "word" would be read as another item.
    const QString wrong = QStringLiteral("wrong}pass;word");
    const TScopedSecretStore wrongSecrets{{{QString::fromLatin1(EPRPasswordSecret), wrong}}};
    const QString message = MessageOf<EDatabaseError>([&] { Module->OpenAllEPR(); });

    // The checks for absent text further down mean something only if an error was raised.
    EXPECT_NE(message, NothingRaised);
    EXPECT_TRUE(message.contains(QStringLiteral("password authentication failed"))) << message.toStdString();
    EXPECT_FALSE(message.contains(wrong));
    EXPECT_FALSE(message.contains(QStringLiteral("PWD")));
    EXPECT_FALSE(message.contains(QStringLiteral("DRIVER")));

    QFile settings(ProgramInformation().FileName());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray stored = settings.readAll();
    // Finding the login name proves that the settings were saved to this file, which gives weight
    // to the absence of both passwords below.
    EXPECT_TRUE(stored.contains(TEprTestDatabases::LoginName().toUtf8()));
    EXPECT_FALSE(stored.contains(TEprTestDatabases::Password().toUtf8()));
    EXPECT_FALSE(stored.contains(wrong.toUtf8()));
}

// The forms of a configured connection string: a data source name alone, one
// with the login in the string, one whose data source item is not the first,
// and a driver with its server.
struct TConnectionForm
{
    const char* Name;
    // "%1" stands for the data source name, "%2" for the password as a string
    // value; empty for the cluster's own string with driver and server.
    const char* Configured;
    // When false, the saved login name is blanked, so the connection can take it only from the
    // configured string.
    bool LoginInSettings;
};

class EprConnectionFormTest : public EprModuleTest, public ::testing::WithParamInterface<TConnectionForm>
{ };

TEST_P(EprConnectionFormTest, ConnectsToThePeakflowDatabase)
{
    const TConnectionForm& form = GetParam();
    QString configured = QString::fromUtf8(form.Configured);
    if (configured.isEmpty())
        configured = Databases->ConnectionString(QStringLiteral("peakflow"));
    // Unlike arg, replace accepts a form that lacks one of the markers and leaves it unchanged.
    configured.replace(QStringLiteral("%1"), Databases->DataSourceName(QStringLiteral("peakflow")))
        .replace(QStringLiteral("%2"), ConnectionStringValue(TEprTestDatabases::Password(), true));
    if (!form.LoginInSettings)
        ProgramInformation().SaveString(
            QString::fromLatin1(EPRSettingsPath), QString::fromLatin1(EPRLoginNameSetting), QString());
    Module->SetEPRConnectionString(configured);

    Module->OpenAllEPR();

    // Reading a configuration value shows that the connection reached the right database and not
    // merely a server.
    EXPECT_EQ(Module->getConfigVar(QStringLiteral("minversion")), QStringLiteral("2"));
}

// Each Name becomes the end of a test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Forms, EprConnectionFormTest,
    ::testing::Values(TConnectionForm{"DataSourceName", "%1", true},
        TConnectionForm{"DataSourceWithLogin", "DSN=%1;UID=tarvo;PWD=%2", false},
        TConnectionForm{"DataSourceNotFirst", "Database=peakflow;DSN=%1", true},
        TConnectionForm{"DriverAndServer", "", true}),
    [](const ::testing::TestParamInfo<TConnectionForm>& info) { return std::string(info.param.Name); });
