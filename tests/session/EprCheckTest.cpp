/*
 * Checks the test of the EPR connection that the program options make, and the messages it shows
 * when something fails. Check turns the messages into a list while ProgramOptions calls the fake
 * data module, which a scoped factory hands out. What the module is told and what it should answer
 * live in TFakeEpr, outside the module, so they can be set before the check and read after it.
 * Each test then compares the messages, the availability and the recorded connection strings.
 */
#include "SessionFixture.h"

#include "foundation/core/Exceptions.h"
#include "record/ModelMessages.h"
#include "session/BuiltInAddresses.h"
#include "session/EprDataModule.h"
#include "session/ProgramOptions.h"
#include "session/ShellHooks.h"

#include "tests/support/QtPrinters.h"

#include <QObject>

#include <map>

namespace {

// What the fake data module is told and what it answers.
struct TFakeEpr
{
    // The defaults describe a usable database: version "2" is accepted, whereas the failure cases
    // replace it with "3", which is too new, or "two", which is no number.
    std::map<QString, QString> ConfigVars{{"rootpath", "/epr/records"}, {"minversion", "2"}};
    QString EPRFailure;
    QString DemographicFailure;
    QString GivenEPRConnection;
    QString GivenDemographicConnection;
    int Created = 0;
    // The main window's "enabled" property while the EPR was opened.
    QVariant MainWindowEnabledWhileOpening;
    // Left null, the window's state is not recorded; one test sets it to look at the window during
    // the opening.
    QObject* MainWindow = nullptr;
};

// Keeps a reference to the shared fake instead of state of its own, so that the results can still
// be read once the options have dropped the module.
class TFakeEprDataModule : public IEprDataModule
{
public:
    explicit TFakeEprDataModule(TFakeEpr& fake)
        : F(fake)
    { }
    void SetEPRConnectionString(const QString& s) override { F.GivenEPRConnection = s; }
    void SetDemographicConnectionString(const QString& s) override { F.GivenDemographicConnection = s; }
    void OpenAllEPR() override
    {
        // Has to be sampled here, in the middle of the opening, because the property is back to
        // true by the time the check returns. It is read before a possible failure is thrown.
        if (F.MainWindow)
            F.MainWindowEnabledWhileOpening = F.MainWindow->property("enabled");
        if (!F.EPRFailure.isEmpty())
            throw Exception(F.EPRFailure);
    }
    // A name missing from the map makes at() throw, so a lookup of an unexpected variable does not
    // pass as an empty value.
    QString getConfigVar(const QString& name) override { return F.ConfigVars.at(name); }
    void OpenAllDemographic() override
    {
        if (!F.DemographicFailure.isEmpty())
            throw Exception(F.DemographicFailure);
    }

private:
    TFakeEpr& F;
};

class EprCheckTest : public SessionTest
{
protected:
    // The option must be on, or the check would return without creating a data module.
    EprCheckTest() { ProgramOptions().SetUseEPR(true); }

    // Runs the check and answers the messages it showed.
    QStringList Check()
    {
        // The handler lives as long as this call. It answers OK to each message, so the check
        // never waits for a user.
        QStringList shown;
        const TScopedModelMessageHandler messages([&shown](const QString& text, TModelMessageButtons) {
            shown.append(text);
            return TModelMessageAnswer::OK;
        });
        ProgramOptions().getEPROptionsFromDatabase();
        return shown;
    }

    // Comes before factory, whose callback counts and builds modules on top of this object.
    TFakeEpr fake;
    TScopedEprDataModuleFactory factory{[this] {
        ++fake.Created;
        return std::make_unique<TFakeEprDataModule>(fake);
    }};
};

} // namespace

TEST_F(EprCheckTest, AUsableEprIsAvailableWithItsRootPath)
{
    // A plain QObject has no "enabled" property of its own, so setProperty adds a dynamic one,
    // which is enough to play the main window.
    QObject mainWindow;
    mainWindow.setProperty("enabled", true);
    fake.MainWindow = &mainWindow;
    TShellHooks mainWindowHook;
    mainWindowHook.MainWindow = [&mainWindow] { return &mainWindow; };
    const TScopedShellHooks hooks(mainWindowHook);

    EXPECT_EQ(Check(), QStringList());
    EXPECT_TRUE(ProgramOptions().EPRAvailable());
    EXPECT_EQ(ProgramOptions().EPRRootPath(), "/epr/records");
    // The two values together show that the window is disabled for the opening and enabled again
    // afterwards.
    EXPECT_EQ(fake.MainWindowEnabledWhileOpening, QVariant(false));
    EXPECT_EQ(mainWindow.property("enabled"), QVariant(true));
    // Empty connection strings become the built-in ones, in the options and in the module.
    EXPECT_EQ(ProgramOptions().EPRConnectionString(), BuiltInEPRConnectionString());
    EXPECT_EQ(fake.GivenEPRConnection, BuiltInEPRConnectionString());
    EXPECT_EQ(fake.GivenDemographicConnection, BuiltInDemographicConnectionString());
    EXPECT_EQ(BuiltInEPRConnectionString(), "DRIVER={FreeTDS};SERVER=EPRSERVER;PORT=1433;DATABASE=peakflow");
    EXPECT_EQ(BuiltInDemographicConnectionString(),
        "DRIVER={FreeTDS};SERVER=EPRSERVER;PORT=1433;DATABASE=Demographics");
}

TEST_F(EprCheckTest, EachFailureIsToldWithoutTheConnectionStringAndLeavesTheEprUnavailable)
{
    // A connection string given by the user must reach the module and stay in the options
    // unchanged. Because the whole message text is compared, any part of the string leaking into
    // it would fail the row.
    const QString secret = "DRIVER={SQLite3};Database=/secret.db;PWD=hunter2";
    struct Case
    {
        const char* name;
        std::function<void(TFakeEpr&)> arrange;
        QStringList shown;
    };
    // In the two connection rows the text of the thrown exception is put after a fixed sentence.
    // The version rows have a fixed text of their own and do not repeat the value found.
    const Case cases[] = {
        {"no version", [](TFakeEpr& f) { f.ConfigVars["minversion"] = "two"; },
            {"The database does not contain a valid version. Please get Vask to sort it out."}},
        {"newer version", [](TFakeEpr& f) { f.ConfigVars["minversion"] = "3"; },
            {"The database has been changed. Please upgrade to the latest version of Tarvo to access the "
             "EPR."}},
        {"no connection", [](TFakeEpr& f) { f.EPRFailure = "Login failed."; },
            {"Cannot connect to the EPR, please check the connection string. Login failed."}},
        {"no demographics", [](TFakeEpr& f) { f.DemographicFailure = "Server not found."; },
            {"Cannot connect to the Demographic database, please check the connection string. Server not "
             "found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns fresh values to the same object, so that the factory's callback goes on using it
        // and one row's failure does not carry over into the next.
        fake = TFakeEpr();
        c.arrange(fake);
        ProgramOptions().SetEPRConnectionString(secret);
        EXPECT_EQ(Check(), c.shown);
        EXPECT_FALSE(ProgramOptions().EPRAvailable());
        EXPECT_EQ(fake.GivenEPRConnection, secret);
        EXPECT_EQ(ProgramOptions().EPRConnectionString(), secret);
    }
}

TEST_F(EprCheckTest, RunsOnlyWithTheSwitchAndTheOptionOn)
{
    ProgramOptions().SetUseEPR(false);
    EXPECT_EQ(Check(), QStringList());
    ProgramOptions().SetUseEPR(true);
    EPRUserInterfaceSwitch() = false;
    EXPECT_EQ(Check(), QStringList());
    // The check stops before it asks the factory for a module, so with either setting off nothing
    // is opened and no message is shown.
    EXPECT_EQ(fake.Created, 0);
    EXPECT_EQ(ProgramOptions().EPRConnectionString(), "");
    EXPECT_FALSE(ProgramOptions().EPRAvailable());
}

TEST_F(EprCheckTest, WithoutTheEprLinkTheUserIsTold)
{
    // An empty factory replaces the fixture's while this test runs. The missing link is reported
    // with the same opening sentence as a failed connection.
    const TScopedEprDataModuleFactory none{TEprDataModuleFactory()};
    EXPECT_EQ(Check(),
        QStringList({"Cannot connect to the EPR, please check the connection string. The EPR link is not "
                     "installed."}));
    EXPECT_FALSE(ProgramOptions().EPRAvailable());
}
