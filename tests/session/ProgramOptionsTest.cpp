/*
 * Checks how the program's options and the analysis options travel between their objects and the
 * settings store, and how automatic file names are numbered. A test writes raw values through
 * ProgramInformation(), loads, and reads the objects, or it saves the objects and reads the store
 * or the text of its file. A stored value that is missing, of another kind or not convertible
 * leaves the default in place instead of stopping the load, whereas a failed write raises
 * ERegistryException. The option objects and the store are shared, so the order of writing,
 * loading and checking matters.
 */
#include "SessionFixture.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RegistryRootKey.h"
#include "record/TarvoOptions.h"
#include "session/AutomaticFileNames.h"
#include "session/ProgramOptions.h"
#include "session/TarvoOptionsRegistry.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedLocale.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// The lines of one section of the settings file, without the section line.
QStringList SectionLines(const QByteArray& text, const QString& section)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        // Every section line sets the flag anew and must match whole, so asking for
        // "SOFTWARE/TARVO/Options" leaves out "SOFTWARE/TARVO/Options/Printing".
        if (line.startsWith(u'['))
            inside = line == u'[' + section + u']';
        else if (inside && !line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// Creates an empty file, and would empty an existing one. A failed ASSERT_TRUE leaves only this
// function; the calling test is marked failed but goes on.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Each call fills a different object; a stored-value case may check either one, so both are
// loaded.
void LoadBoth()
{
    ProgramOptions().Load();
    LoadOptionsFromRegistry(TarvoOptions());
}

} // namespace

TEST_F(SessionTest, FreshSettingsGiveTheDefaultsAndSaveEveryValue)
{
    LoadBoth();
    const TProgramOptions& o = ProgramOptions();
    EXPECT_EQ(o.ExcelVersion, 0);
    EXPECT_EQ(o.DefaultDirectory, Documents() + "/");
    EXPECT_EQ(o.FilePrefix, "A");
    EXPECT_FALSE(o.ReversePrinting);
    EXPECT_FALSE(o.PrintCompatibility);
    EXPECT_EQ(o.UserName, "");
    EXPECT_EQ(o.UserEmail, "");
    EXPECT_FALSE(o.UseEPR());
    EXPECT_FALSE(o.EPRAvailable());
    EXPECT_EQ(o.EPRConnectionString(), "");
    EXPECT_EQ(o.DemographicConnectionString(), "");
    EXPECT_EQ(o.InternetPersonalDetailsFilename(), Documents() + "/tarvopatientdetails.kpd");
    EXPECT_EQ(o.InternetWebServiceURL(), "https://www.tarvo.example/cgi-bin/tarvoserver.exe/BIN");
    EXPECT_EQ(o.TolvanNotificationRegion(), "");
    EXPECT_FALSE(o.DatabasePresent);
    EXPECT_FALSE(o.UsingEPR());

    const TTarvoOptions& t = TarvoOptions();
    EXPECT_EQ(t.SPCMsPerDay(), 3.0f);
    EXPECT_EQ(t.SPCMsPerReadingInterval(), 1.0f);
    EXPECT_EQ(t.SPDaysPerPage(), 7);
    EXPECT_EQ(t.SPDaysPerPageWidth(), 14);
    EXPECT_EQ(t.SPGraphsPerPageHeight(), 2);
    EXPECT_TRUE(t.SPUsePageScaling());
    EXPECT_FALSE(t.HideComplexScores());
    EXPECT_TRUE(t.HideHourlyErrorBars());
    EXPECT_TRUE(t.HideTimepointV195Line());
    EXPECT_TRUE(t.HideTimepointV295Line());
    EXPECT_EQ(t.KeyNameValues().Count(), 0);

    o.Save();
    SaveOptionsToRegistry(t);
    const QByteArray text = SettingsText();
    // Whole-section comparisons also fail on an extra value or another order. The flags here are
    // stored as Yes or No, while Use in the EPR section below is a dword.
    EXPECT_EQ(SectionLines(text, "SOFTWARE/TARVO/Options/Printing"),
        QStringList({R"("PrintCompatibility"="No")", R"("ReversePrinting"="No")"}));
    EXPECT_EQ(SectionLines(text, "SOFTWARE/TARVO/Options/EPR"),
        QStringList({R"("DemographicConnectionString"="")", R"("EPRConnectionString"="")",
            R"("Use"=dword:00000000)"}));
    EXPECT_TRUE(SectionLines(text, "SOFTWARE/TARVO/Options").contains(R"("UIMode"="Basic Mode")"));
    EXPECT_TRUE(SectionLines(text, "SOFTWARE/TARVO/Options/Versions").contains(R"("Excel"="None")"));
    // The serial plot's day counts are stored under each other's names.
    const QStringList analysis = SectionLines(text, "SOFTWARE/TARVO/Options/Analysis");
    EXPECT_TRUE(analysis.contains(R"("SerialPlotDaysPerScreen"="7")")) << text.data();
    EXPECT_TRUE(analysis.contains(R"("SerialPlotDaysPerPage"="14")"));
    EXPECT_TRUE(analysis.contains(R"("SerialPlotCentimetresPerDay"="3")"));
    EXPECT_TRUE(analysis.contains(R"("HideHourlyErrorBars"="Yes")"));
    EXPECT_FALSE(text.contains("dbpath"));
}

// One stored value (or a few) and what loading makes of it.
struct StoredValueCase
{
    const char* name;
    // Runs before the load; check runs after it and sees only what the load put into the option
    // objects.
    std::function<void(TProgramInformation& store)> write;
    std::function<void()> check;
};

const StoredValueCase StoredValueCases[] = {
    {"LowerCaseYesKeepsTheDefault",
        [](TProgramInformation& s) { s.SaveString("Options\\Printing", "ReversePrinting", "yes"); },
        [] { EXPECT_FALSE(ProgramOptions().ReversePrinting); }},
    {"YesIsTrue", [](TProgramInformation& s) { s.SaveString("Options\\Printing", "ReversePrinting", "Yes"); },
        [] { EXPECT_TRUE(ProgramOptions().ReversePrinting); }},
    {"ValuesOfTheOtherKindKeepTheirDefaultsAndLoadingGoesOn",
        [](TProgramInformation& s) {
            // The first two values have the wrong kind for their names; the third is good and must
            // still load despite them.
            s.SaveString("Options\\EPR", "Use", "1");
            s.SaveInteger("Options\\Printing", "ReversePrinting", 1);
            s.SaveString("Options\\Internet", "webserviceurl", "https://records.example/bin");
        },
        [] {
            EXPECT_FALSE(ProgramOptions().UseEPR());
            EXPECT_FALSE(ProgramOptions().ReversePrinting);
            EXPECT_EQ(ProgramOptions().InternetWebServiceURL(), "https://records.example/bin");
        }},
    {"UseIsADword", [](TProgramInformation& s) { s.SaveBoolean("Options\\EPR", "Use", true); },
        [] { EXPECT_TRUE(ProgramOptions().UseEPR()); }},
    {"DirectoryLosesTrailingBlanksAndGetsASeparator",
        [](TProgramInformation& s) { s.SaveString("Options\\Files", "DefaultDirectory", "/data/records  "); },
        [] { EXPECT_EQ(ProgramOptions().DefaultDirectory, "/data/records/"); }},
    {"DirectoryWithBackslashes",
        [](TProgramInformation& s) {
            s.SaveString("Options\\Files", "DefaultDirectory", "\\data\\records\\");
        },
        [] { EXPECT_EQ(ProgramOptions().DefaultDirectory, "/data/records/"); }},
    {"OnlyExcel97IsAVersion",
        [](TProgramInformation& s) { s.SaveString("Options\\Versions", "Excel", "Excel 97"); },
        [] { EXPECT_EQ(ProgramOptions().ExcelVersion, 1); }},
    {"OtherExcelTextsAreNone",
        [](TProgramInformation& s) { s.SaveString("Options\\Versions", "Excel", "excel 97"); },
        [] { EXPECT_EQ(ProgramOptions().ExcelVersion, 0); }},
    {"DbPathBelowTheDatabaseRoot",
        [](TProgramInformation& s) {
            // Holds only until this function returns, so the load starts from the program's own
            // root. The load must itself look under the database root and then put the root back,
            // as the last check shows.
            const TRegistryRootSwitch root("\\SOFTWARE\\TARVODB\\");
            s.SaveString("", "dbpath", "/srv/tarvodb");
        },
        [] {
            EXPECT_TRUE(ProgramOptions().DatabasePresent);
            EXPECT_EQ(ProgramOptions().DatabaseDirectory, "/srv/tarvodb");
            EXPECT_EQ(RegistryRootKey(), "\\SOFTWARE\\TARVO\\");
        }},
    {"DbPathUnderTheProgramsOwnRootIsNotTheDatabase",
        [](TProgramInformation& s) { s.SaveString("", "dbpath", "/srv/tarvodb"); },
        [] { EXPECT_FALSE(ProgramOptions().DatabasePresent); }},
    {"IntegersThatDoNotConvertKeepTheirDefaults",
        [](TProgramInformation& s) {
            // The names are crossed: "10" under SerialPlotDaysPerScreen sets SPDaysPerPage, while
            // "ten" under SerialPlotDaysPerPage leaves SPDaysPerPageWidth at 14. The third value
            // shows that a failed conversion does not keep other values from loading.
            s.SaveString("Options\\Analysis", "SerialPlotDaysPerScreen", "10");
            s.SaveString("Options\\Analysis", "SerialPlotDaysPerPage", "ten");
            s.SaveString("Options\\Analysis", "HideHourlyErrorBars", "No");
        },
        [] {
            EXPECT_EQ(TarvoOptions().SPDaysPerPage(), 10);
            EXPECT_EQ(TarvoOptions().SPDaysPerPageWidth(), 14);
            EXPECT_FALSE(TarvoOptions().HideHourlyErrorBars());
        }},
};

class StoredValueTest : public SessionTest, public ::testing::WithParamInterface<StoredValueCase>
{ };

TEST_P(StoredValueTest, LoadsAsExpected)
{
    GetParam().write(ProgramInformation());
    LoadBoth();
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Options, StoredValueTest, ::testing::ValuesIn(StoredValueCases),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ResearchModeIsReadButBasicModeIsSaved)
{
    // The stored text loads as uimBasic, so the next save replaces it by "Basic Mode".
    ProgramInformation().SaveString("Options", "UIMode", "Research Mode");
    LoadOptionsFromRegistry(TarvoOptions());
    EXPECT_EQ(TarvoOptions().GetUIMode(), uimBasic);
    SaveOptionsToRegistry(TarvoOptions());
    EXPECT_EQ(ProgramInformation().LoadString("Options", "UIMode", ""), "Basic Mode");
}

TEST_F(SessionTest, RealsAreStoredInTheUsersFormat)
{
    {
        // Its scope covers both the save and the first load, so "2,5" is written and read back
        // with the same decimal comma.
        const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        TarvoOptions().SetSPCMsPerDay(2.5f);
        TarvoOptions().SetSPCMsPerReadingInterval(0.75f);
        SaveOptionsToRegistry(TarvoOptions());
        EXPECT_EQ(
            ProgramInformation().LoadString("Options\\Analysis", "SerialPlotCentimetresPerDay", ""), "2,5");
        LoadOptionsFromRegistry(TarvoOptions());
        EXPECT_EQ(TarvoOptions().SPCMsPerDay(), 2.5f);
        EXPECT_EQ(TarvoOptions().SPCMsPerReadingInterval(), 0.75f);
    }
    const ScopedLocale c(QLocale::c());
    // Under the C locale the stored "2,5" does not convert. The options still hold 2.5 and 0.75
    // from before, so 3 and 1 show that the load puts the defaults back and does not keep old
    // values.
    LoadOptionsFromRegistry(TarvoOptions());
    EXPECT_EQ(TarvoOptions().SPCMsPerDay(), 3.0f);
    EXPECT_EQ(TarvoOptions().SPCMsPerReadingInterval(), 1.0f);
}

TEST_F(SessionTest, PickListsRoundTripWithSeparatorsInTheirNames)
{
    ProgramInformation().SaveBoolean("Options\\KeyNameValues\\Agent", "restrict", true);
    // In the values section the name of an entry is the pick-list value; its data, "ignored" here
    // and empty below, plays no part.
    ProgramInformation().SaveString("Options\\KeyNameValues\\Agent\\values", "Flour", "ignored");
    ProgramInformation().SaveString("Options\\KeyNameValues\\Agent\\values", "Latex", "");
    {
        auto rpe = std::make_unique<TKeyNameValues>();
        rpe->SetKeyName("p051 Pre Cleaning / Post RPE");
        // Slashes separate section names in the file and backslashes do so in the store's paths,
        // so neither may split this name or the value below.
        rpe->AddValue("Mask \\ hood");
        rpe->AddValue("None");
        TarvoOptions().KeyNameValues().Add(rpe.release());
        // Agent is so far only in the store, not loaded, so this save must leave it there for
        // check to find two lists.
        SaveOptionsToRegistry(TarvoOptions());
    }

    const auto check = [] {
        const TKeyNameValuesList& lists = TarvoOptions().KeyNameValues();
        ASSERT_EQ(lists.Count(), 2);
        // The order of the lists is left open, but the values within each are expected in a fixed
        // order.
        const bool agentFirst = lists.getByIndex(0)->KeyName() == "Agent";
        const TKeyNameValues& agent = *lists.getByIndex(agentFirst ? 0 : 1);
        const TKeyNameValues& rpe = *lists.getByIndex(agentFirst ? 1 : 0);
        EXPECT_EQ(agent.KeyName(), "Agent");
        EXPECT_TRUE(agent.RestrictEntry());
        ASSERT_EQ(agent.GetCount(), 2);
        EXPECT_EQ(QStringList({agent.getValue(0), agent.getValue(1)}), QStringList({"Flour", "Latex"}));
        EXPECT_EQ(rpe.KeyName(), "p051 Pre Cleaning / Post RPE");
        EXPECT_FALSE(rpe.RestrictEntry());
        ASSERT_EQ(rpe.GetCount(), 2);
        EXPECT_EQ(QStringList({rpe.getValue(0), rpe.getValue(1)}), QStringList({"Mask \\ hood", "None"}));
    };
    LoadOptionsFromRegistry(TarvoOptions());
    check();
    SaveOptionsToRegistry(TarvoOptions());
    LoadOptionsFromRegistry(TarvoOptions());
    check();
    // Only restrict stands in this section; the values have a section of their own below it.
    EXPECT_EQ(SectionLines(SettingsText(), "SOFTWARE/TARVO/Options/KeyNameValues/Agent"),
        QStringList({R"("restrict"=dword:00000001)"}));
}

TEST_F(SessionTest, SaveRaisesTheStoresError)
{
    // Nothing can be created below a regular file, so a store placed there cannot be written.
    const QString blocker = settings.Write("blocker", "a file, not a folder");
    const TScopedProgramInformation unwritable(blocker + "/Tarvo.settings");
    try {
        ProgramOptions().Save();
        FAIL() << "Save did not raise";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'Excel'");
    }
    EXPECT_THROW(SaveOptionsToRegistry(TarvoOptions()), ERegistryException);
}

TEST_F(SessionTest, AutomaticNamesTakeTheFirstNumberFreeInEveryLetterCase)
{
    const TempFolder records;
    EXPECT_EQ(GenAutoKDFKD1KXFFilenameIndex(records.Path(), "A"), 1);
    // A1.KXF and a2.kd1 take 1 and 2 whatever their letter case and extension. B3.KDF has another
    // prefix and the A3.KDF folder does not count, so 3 is the first number free for A.
    Touch(records.File("A1.KXF"));
    Touch(records.File("a2.kd1"));
    Touch(records.File("B3.KDF"));
    QDir(records.Path()).mkdir("A3.KDF"); // a folder, not a record

    TProgramOptions& o = ProgramOptions();
    o.DefaultDirectory = records.Path() + "/";
    o.FilePrefix = "A";
    EXPECT_EQ(o.AutoGenereateFilename(".KDF"), records.Path() + "/A3.KDF");
    // B3.KDF exists, yet the answer is 1: the lowest free number is taken, not the one after the
    // highest.
    EXPECT_EQ(GenAutoKDFKD1KXFFilename(records.Path(), "B", ".kxf"), records.Path() + "/B1.kxf");

    const TempFolder database;
    QDir(database.Path()).mkpath("Tarvo Files");
    // With the database present its "Tarvo Files" folder counts too, so this file takes 3 and the
    // next name is A4, still placed in the records folder.
    Touch(database.File("Tarvo Files/A3.KDF"));
    o.DatabasePresent = true;
    o.DatabaseDirectory = database.Path();
    EXPECT_EQ(o.AutoGenereateFilename(".KDF"), records.Path() + "/A4.KDF");
    EXPECT_EQ(GenAutoKDFKD1KXFFilenameIndex(records.Path(), database.File("Tarvo Files"), "B"), 1);
}
