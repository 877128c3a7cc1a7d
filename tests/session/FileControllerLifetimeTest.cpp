/*
 * Pins down when a TFileController has a patient-change notifier and when it lets it go: none
 * without a factory, and with one only after the open record has been asked about and closed. The
 * fake notifier, the dialog and shell hooks and the record client write to one log, so the order
 * of its entries is the order of teardown.
 */
#include "session/RecordClosing.h"
#include "session/ShellHooks.h"

#include "tests/record/RecordClientSpy.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"

#include <memory>

namespace {

// A notifier that writes down when it goes.
class TFakeNotifier : public IPatientChangeNotifier
{
public:
    explicit TFakeNotifier(QStringList& log)
        : FLog(log)
    { }
    ~TFakeNotifier() override { FLog.append("notifier released"); }
    TToken registerClient(TPatientCallback callback) override
    {
        callback(-1);
        return 1;
    }
    void unRegisterClient(TToken) override { }
    void newPatient(int32_t) override { }
    int32_t CurrentPatientId() const override { return -1; }
    QString DescribeCurrentPatient() const override { return {}; }

private:
    QStringList& FLog;
};

} // namespace

TEST(FileControllerLifetime, WithoutAFactoryThereIsNoNotifier)
{
    const TScopedPatientChangeNotifierFactory none({});
    TFileController controller;
    EXPECT_EQ(controller.PatientNotifier(), nullptr);
}

TEST(FileControllerLifetime, TheRecordsCloseWithTheQuestionBeforeTheNotifierIsReleased)
{
    // Declared first because the hooks, the client and the notifier hold references to it and
    // locals are destroyed in reverse order.
    QStringList log;
    const TScopedPatientChangeNotifierFactory factory(
        [&log] { return std::make_shared<TFakeNotifier>(log); });
    const TScopedSessionDialogs dialogs({.QuerySave = [&log](const QString& text) {
        log.append("asked " + text.left(text.indexOf(' ')));
        return rtNo;
    }});
    const TScopedShellHooks hooks(
        {.FileClosed = [&log](const QString& name) { log.append("closed " + name); }});
    TRecordClientSpy window("window", log);
    {
        TFileController controller;
        ASSERT_NE(controller.PatientNotifier(), nullptr);
        TRecordSpec plan;
        plan.file = "/a.kxf";
        std::unique_ptr<TSpirometryRecordContainer> record = MakeRecord(plan);
        record->Editable().SetModified(true);
        record->Locked().RegisterClient(window);
        ASSERT_TRUE(controller.AddRecord(record, {}));
        controller.UpdateFiles();
        // Drops what opening wrote, so the log holds only what the controller's destruction at the
        // closing brace adds.
        log.clear();
    }
    EXPECT_EQ(log, QStringList({"asked /a.kxf", "closed /a.kxf", "window:closing", "notifier released"}));
}
