/*
 * Runs the options' EPR check from the connection strings to the root path, then looks at what it
 * leaves for later users: a module with both databases open, and lookup values read through it.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/EprLinkServices.h"
#include "record/ModelMessages.h"
#include "session/ProgramOptions.h"

// The program options' EPR check on the program's module, against the tests' cluster.
TEST_F(EprModuleTest, TheOptionsCheckReadsTheRootPathThroughTheProgramsModule)
{
    const TScopedEprDataModuleFactory factory(CreateEprDataModuleForCheck);
    const TScopedProgramOptions options;
    ProgramOptions().SetUseEPR(true);
    ProgramOptions().SetEPRConnectionString(Databases->ConnectionString(QStringLiteral("peakflow")));
    ProgramOptions().SetDemographicConnectionString(
        Databases->ConnectionString(QStringLiteral("demographics")));
    QStringList shown;
    // Messages are collected so that a failing check shows its text in the comparison with the
    // empty list below.
    const TScopedModelMessageHandler messages([&shown](const QString& text, TModelMessageButtons) {
        shown.append(text);
        return TModelMessageAnswer::OK;
    });

    ProgramOptions().fgetEPROptionsFromDatabase();
    EXPECT_EQ(shown, QStringList());
    EXPECT_TRUE(ProgramOptions().EPRAvailable());
    EXPECT_EQ(ProgramOptions().EPRRootPath(), QStringLiteral("C:\\EPR\\Files\\"));

    // Later users find the module connected, and its tables as the value source.
    const TEprModuleLease module;
    EXPECT_TRUE(module->EPRDatabase().isOpen());
    EXPECT_TRUE(module->DemographicDatabase().isOpen());
    // Compares the first two values only, since other tests add companies to the shared cluster.
    EXPECT_EQ(EprLookupTableValues(QStringLiteral("tblCompanies"), QStringLiteral("name"), false).mid(0, 2),
        (QStringList{"Acme Bakery", "Steel Works"}));
    // Added past the module after its table was loaded; the call with true as last argument must
    // still deliver it.
    Peakflow(QStringLiteral("INSERT INTO tblCompanies (name) VALUES ('Added Later')"));
    EXPECT_TRUE(EprLookupTableValues(QStringLiteral("tblCompanies"), QStringLiteral("name"), true)
                    .contains(QStringLiteral("Added Later")));
    // A table that is no lookup table, and a column other than the name, give an empty list and no
    // exception.
    EXPECT_EQ(EprLookupTableValues(QStringLiteral("tblMain"), QStringLiteral("name"), true), QStringList());
    EXPECT_EQ(
        EprLookupTableValues(QStringLiteral("tblCompanies"), QStringLiteral("id"), true), QStringList());
}
