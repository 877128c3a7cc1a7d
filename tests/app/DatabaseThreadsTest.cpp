/*
 * Hands an open record to a fake database through the add and update threads, and checks what the
 * user is told, whether the record is closed and how the main window is disabled meanwhile. Each
 * test sets up a script that the fake reads for its answer and writes its calls to, starts the
 * thread, and spins the event loop until the thread object is gone. Only then are the script, the
 * boxes and the window's log read.
 */
#include "app/DatabaseThreads.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "session/ExternalRecordDatabase.h"
#include "session/ShellHooks.h"

#include "tests/session/OpenRecordsFixture.h"

#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main window that writes down each change of its enabled state.
class TWindowSpy : public QWidget
{
public:
    QStringList Log;

protected:
    void changeEvent(QEvent* event) override
    {
        // The event arrives after the state has changed, so isEnabled gives the new state.
        if (event->type() == QEvent::EnabledChange)
            Log << (isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        QWidget::changeEvent(event);
    }
};

TRecordSpec Saved(const char* file)
{
    TRecordSpec plan;
    plan.file = file;
    return plan;
}

// What the fake database is asked and how it answers.
struct TDatabaseScript
{
    bool answer = true;
    bool raises = false;
    QStringList calls;
};

class TFakeDatabase : public TTarvoDatabase
{
public:
    // The script is kept by reference because the factory makes the database anew and the thread
    // may drop it; the calls must outlive it for the test to read them.
    explicit TFakeDatabase(TDatabaseScript& script)
        : FScript(script)
    { }
    bool AddTarvoFile(const QString& fileName) override { return Answer("add " + fileName); }
    bool UpdateTarvoFile(const QString& fileName) override { return Answer("update " + fileName); }

private:
    bool Answer(const QString& call)
    {
        // Noted before the exception is raised, so a call that fails still counts as made.
        FScript.calls << call;
        if (FScript.raises)
            throw EInOutError("The database is off line");
        return FScript.answer;
    }
    TDatabaseScript& FScript;
};

struct TDatabaseCase
{
    const char* name;
    bool modified;
    bool registered;
    bool answer;
    bool raises;
    // What the user is told; whether the record is closed and the window was disabled.
    QStringList boxes;
    bool closed;
    bool disabled;
};

class DatabaseThreads : public OpenRecordsTest, public testing::WithParamInterface<TDatabaseCase>
{
protected:
    // Runs the thread to its end, spinning the event loop for its synchronised steps.
    void Run(std::unique_ptr<TDatabaseThread> thread, TSpirometryRecordContainer& record)
    {
        const QPointer<TDatabaseThread> running = StartDatabaseThread(std::move(thread), record);
        // The pointer turns null when the thread object is destroyed. Waiting with the event loop
        // running matters, since a blocking wait would hold up steps the thread needs done on this
        // thread. After 10 seconds the test fails instead of hanging.
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.isNull(); }, 10000));
    }

    // Declared before the hooks that return its address, so it is destroyed after them.
    TWindowSpy window;
    TScopedShellHooks hooks{TShellHooks{.MainWindow = [this] { return &window; }}};
    QStringList boxes;
    TScopedMessageBoxHandler answer{[this](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    }};
    TDatabaseScript script;
};

TEST_P(DatabaseThreads, HandsASavedRecordToTheDatabaseAndClosesItWhenTaken)
{
    const TDatabaseCase& c = GetParam();
    TSpirometryRecordContainer& record = Open(Saved("/records/a.kxf"));
    if (c.modified)
        record.Editable().SetModified(true);
    script.answer = c.answer;
    script.raises = c.raises;
    // An empty factory stands for a database that is not registered.
    const TScopedTarvoDatabase database(c.registered
            ? TTarvoDatabaseFactory([this] { return std::make_unique<TFakeDatabase>(script); })
            : TTarvoDatabaseFactory());
    Run(std::make_unique<TAddDatabaseThread>(), record);

    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(controller.TotalCount(), c.closed ? 0 : 1);
    // The whole log is compared, so the window must be disabled once and enabled once, in that
    // order; a second pair would fail.
    EXPECT_EQ(window.Log, c.disabled ? QStringList({"disabled", "enabled"}) : QStringList());
    EXPECT_TRUE(window.isEnabled());
    // A modified record or a missing database stops the thread's work before any call, while a
    // refusal or an exception comes from a call that was made.
    const bool called = c.registered && !c.modified;
    EXPECT_EQ(script.calls, called ? QStringList({"add /records/a.kxf"}) : QStringList());
}

// The last two values of a case are closed and disabled. Only Taken closes the record. Unsaved is
// turned away before the window is disabled, whereas NotRegistered is found out afterwards, so its
// window goes through both changes.
INSTANTIATE_TEST_SUITE_P(AddToDatabase, DatabaseThreads,
    testing::Values(TDatabaseCase{"Taken", false, true, true, false, {}, true, true},
        TDatabaseCase{"Refused", false, true, false, false, {}, false, true},
        TDatabaseCase{"Unsaved", true, true, true, false,
            {"You must save this file before you can add it to the database."}, false, false},
        TDatabaseCase{"NotRegistered", false, false, true, false,
            {"Database is not registered, unable to update database"}, false, true},
        TDatabaseCase{"CallRaises", false, true, true, true, {"Unexpected Error: The database is off line"},
            false, true}),
    [](const testing::TestParamInfo<TDatabaseCase>& info) { return info.param.name; });

// Not one of the parameterised cases, so it sets up its own window, hooks and script. No message
// box handler is needed, as a successful update has nothing to tell.
TEST_F(OpenRecordsTest, UpdatingInTheDatabaseClosesTheRecordTheDatabaseTook)
{
    TWindowSpy window;
    const TScopedShellHooks hooks{TShellHooks{.MainWindow = [&] { return &window; }}};
    TDatabaseScript script;
    const TScopedTarvoDatabase database([&] { return std::make_unique<TFakeDatabase>(script); });
    TSpirometryRecordContainer& record = Open(Saved("/records/b.kxf"));
    const QPointer<TDatabaseThread> running =
        StartDatabaseThread(std::make_unique<TUpdateDatabaseThread>(), record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.isNull(); }, 10000));
    EXPECT_EQ(script.calls, QStringList({"update /records/b.kxf"}));
    EXPECT_EQ(controller.TotalCount(), 0);
    EXPECT_EQ(window.Log, QStringList({"disabled", "enabled"}));
}

} // namespace
