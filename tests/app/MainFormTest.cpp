/*
 * Runs the program's main window against a file controller, a patient notifier and session dialogs
 * that the fixture puts in place. Records are added to the controller, which passes the change on
 * to the window; the tests then look at the current record, the status panels, the wait bars and
 * what happens on closing. Panels that are filled by the update pass need RunUpdatePass before
 * they are read. Message boxes and dialogs are answered by hooks and written down, so nothing
 * waits for a user.
 */
#include "app/MainForm.h"
#include "app/TarvoApplication.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/ScopedHook.h"
#include "foundation/ui/VaskProgressBar.h"
#include "record/ModelMessages.h"
#include "session/CsvSave.h"
#include "session/PatientChangeNotifier.h"
#include "session/RecordSaving.h"
#include "tests/app/AppFixture.h"
#include "tests/entry/LoadingOpening.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/windows/base/RecordWindowFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>

#include <stdexcept>

namespace {

// A notifier that writes down every patient it is told of.
class TFakeNotifier : public IPatientChangeNotifier
{
public:
    // Calls back at once with the current patient, -1 before any is known, so a client need not
    // ask after registering. It holds one callback, and the token is always 1.
    TToken registerClient(TPatientCallback callback) override
    {
        ++Registered;
        FCallback = std::move(callback);
        FCallback(FCurrent);
        return 1;
    }
    void unRegisterClient(TToken) override
    {
        --Registered;
        FCallback = nullptr;
    }
    // Writes down each id, -1 included, but -1 leaves the current patient as it was. The
    // registered client is not called back from here.
    void newPatient(int32_t id) override
    {
        Told.push_back(id);
        if (id != -1)
            FCurrent = id;
    }
    int32_t CurrentPatientId() const override { return FCurrent; }
    QString DescribeCurrentPatient() const override { return QStringLiteral("Smith, John"); }

    std::vector<int32_t> Told;
    int Registered = 0;

private:
    TPatientCallback FCallback;
    int32_t FCurrent = -1;
};

// The main window with the report after opening files counted, not shown.
class TReportCountingForm : public TMainForm
{
public:
    int Reports = 0;

protected:
    void ShowReportForCurrentRecord() override { ++Reports; }
};

// The order of the members matters. The notifier, dialogs and controller are in place before the
// form is constructed, and the form, declared last, is destroyed before them.
class MainFormTest : public AppTest
{
protected:
    MainFormTest() { form.RegisterWithFileController(); }
    // Closes without asking, since a test may leave a modified record behind. The body runs before
    // the members go, so the form still sees its records close.
    ~MainFormTest() override { controller.CloseAllNoCloseQuery(); }

    // Opens a record with the file name "/r/<family>.kxf"; a patientId of -1 is the default for
    // tests that need no patient. The reference is good until the record is closed.
    TSpirometryRecordContainer& Open(const QString& family, int patientId = -1)
    {
        TRecordSpec plan;
        plan.file = QStringLiteral("/r/") + family + QStringLiteral(".kxf");
        plan.familyName = family;
        plan.patientId = patientId;
        return OpenPlannedRecord(controller, plan);
    }

    std::shared_ptr<TFakeNotifier> notifier = std::make_shared<TFakeNotifier>();
    TScopedPatientChangeNotifierFactory factory{[this] { return notifier; }};
    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    TScopedFileController inPlace{controller};
    TReportCountingForm form;
};

} // namespace

TEST_F(MainFormTest, ClosingTheCurrentRecordMakesTheOneInItsPlaceCurrent)
{
    for (const char* family : {"Ash", "Birch", "Cedar", "Dogwood"})
        Open(QString::fromLatin1(family));
    ASSERT_EQ(form.Records().getNumRecords(), 4);
    // Closing index 2 of 4: the record that was at index 3 takes its place.
    form.Records().setCurrentRecord(2);
    // Kept as a pointer, because the indexes behind the closed record move down by one.
    TSpirometryRecordContainer* next = &form.Records().GetRecord(3);
    controller.CloseRecord(form.Records().GetRecord(2));
    EXPECT_EQ(form.Records().GetCurrentRecord(), next);
    EXPECT_EQ(form.Records().getCurrentRecordIndex(), 2);
    // Closing the last of the order: the new last one.
    TSpirometryRecordContainer* newLast = &form.Records().GetRecord(1);
    // Three records are left and index 2 is the last, so nothing can move into its place and the
    // selection steps back to index 1.
    controller.CloseRecord(form.Records().GetRecord(2));
    EXPECT_EQ(form.Records().GetCurrentRecord(), newLast);
    // Closes a record that is not the current one; the record label must then name the one that is
    // left.
    controller.CloseRecord(form.Records().GetRecord(0));
    ASSERT_EQ(form.Records().getNumRecords(), 1);
    EXPECT_EQ(form.lcurrentrecord->text(),
        QStringLiteral(" Record: ") + form.Records().GetRecord(0).Locked().Description());
    controller.CloseRecord(form.Records().GetRecord(0));
    EXPECT_EQ(form.Records().GetCurrentRecord(), nullptr);
    // The reading and interpretation panels are checked after a pass, with no current record to
    // fill them from.
    form.RunUpdatePass();
    EXPECT_EQ(form.lcurrentrecord->text(), QString());
    EXPECT_EQ(form.pInterpretation->text(), QString());
    EXPECT_EQ(form.pReading->text(), QString());
}

TEST_F(MainFormTest, TheHiddenTestingMenuDumpsTheCurrentRecord)
{
    ASSERT_NE(form.Testing1, nullptr);
    // The menu is built with its actions but kept out of the menu bar, so the test triggers the
    // actions directly.
    EXPECT_FALSE(form.Testing1->menuAction()->isVisible());
    QStringList captions;
    for (const QAction* action : form.Testing1->actions())
        captions.append(action->objectName() + QStringLiteral(": ") + action->text());
    EXPECT_EQ(captions,
        QStringList({"Dumpdayminmaxmeans1: Dump day min, max means",
            "Dumpperiodminmaxmeans1: Dump period min, max means", "Dumpscoredata1: Dump score data",
            "DumpDVs1: Dump DV's", "DumpHourlyPEFs1: Dump Hourly PEFs",
            "DumpPefsbydayofperiod1: Dump Pefs by day of period",
            "DumpNumberPreference1: Dump Number Preference"}));

    auto messages = std::make_shared<TRecordingUserMessages>();
    // Replaces the fixture's session dialogs for this scope, so that the dump's messages land in
    // the recorder.
    const TScopedSessionDialogs popups(TSessionDialogs{.PopupMessages = [messages] { return messages; }});
    const QString path = data.File(QStringLiteral("dump.csv"));
    // Answers the choice of a file with a path in the test's own data folder.
    const TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [path] { return path; }});
    QAction* hourly = form.Testing1->findChild<QAction*>(QStringLiteral("DumpHourlyPEFs1"));
    ASSERT_NE(hourly, nullptr);
    // No record is open yet: the dump must report failure and leave no file behind. The same
    // action succeeds further down, once a record is current.
    hourly->trigger();
    EXPECT_FALSE(QFileInfo::exists(path));
    Open(QStringLiteral("Ash"));
    form.Records().setCurrentRecord(0);
    hourly->trigger();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(messages->Texts(), QStringList({"Dump failed", "Dump successful"}));
}

TEST_F(MainFormTest, NewCurrentRecordIsBoundInEveryRecordWindowAndToldToTheNotifier)
{
    TSpirometryRecordContainer& first = Open(QStringLiteral("Ash"), 17);
    TSpirometryRecordContainer& second = Open(QStringLiteral("Birch"), 23);
    auto* empty = new TCountingRecordWindow;
    auto* other = new TCountingRecordWindow;
    form.AddChild(empty);
    form.AddChild(other);
    // One window starts without a record and the other with a different one, so both cases of
    // rebinding are covered.
    other->SetSerialSpirometryRecord(first);
    // Drops whatever opening the records may have reported, leaving the change of current record
    // to be checked by itself.
    notifier->Told.clear();

    form.Records().setCurrentRecord(&second);

    EXPECT_EQ(empty->SerialSpirometryRecord(), &second);
    EXPECT_EQ(other->SerialSpirometryRecord(), &second);
    // Told once, with the patient id of Birch, although two windows were rebound.
    EXPECT_EQ(notifier->Told, std::vector<int32_t>({23}));
    EXPECT_EQ(form.Records().GetRecord(QStringLiteral("Birch")), &second);
    // The lookup by name minds letter case.
    EXPECT_EQ(form.Records().GetRecord(QStringLiteral("birch")), nullptr);
}

TEST_F(MainFormTest, WaitBarsAreHandedOutPrimaryThenSecondaryThenNone)
{
    TVaskProgressBar* first = form.getSingleWaitBar();
    EXPECT_EQ(first, &form.pbPrimary());
    // Starting a wait is what takes the bar: the next request gets the secondary bar, and with
    // both running there is none left to give.
    first->StartWait(0, 10, false, false);
    TVaskProgressBar* second = form.getSingleWaitBar();
    EXPECT_EQ(second, &form.pbSecondary());
    second->StartWait(0, 10, false, false);
    EXPECT_EQ(form.getSingleWaitBar(), nullptr);
    // With both waits running the random bar handed out is the secondary one; once both have ended
    // it is the primary one again.
    EXPECT_EQ(form.getRandomWaitBar(), &form.pbSecondaryRandom());
    // Ended in reverse order of starting, the inner wait first.
    second->EndWait();
    first->EndWait();
    EXPECT_EQ(form.getRandomWaitBar(), &form.pbPrimaryRandom());
}

TEST_F(MainFormTest, InterpretationPanelNamesTheInterpretationInRedUnlessRecommended)
{
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    form.Records().setCurrentRecord(&record);
    // The interpretation panel follows the record at the next pass, so each change below is
    // followed by one before the text is read.
    form.RunUpdatePass();
    EXPECT_EQ(form.pInterpretation->text(), QStringLiteral("Interpretation as Recommended"));
    EXPECT_FALSE(form.pInterpretation->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(form.pReading->text().isEmpty());

    // The calendar-day preset on a record of an unknown meter (whose settings
    // the basic mode reads as linearised) is no interpretation.
    record.Editable().Demographic().Interpretation().setAsSolar();
    form.RunUpdatePass();
    EXPECT_EQ(form.pInterpretation->text(), QStringLiteral("No Interpretation"));
    EXPECT_TRUE(form.pInterpretation->styleSheet().contains(QStringLiteral("red")));

    // Pseudo days without the exclusions: neither preset.
    record.Editable().Demographic().Interpretation().SetDay(true);
    form.RunUpdatePass();
    EXPECT_EQ(form.pInterpretation->text(), QStringLiteral("Custom Interpretation"));
    EXPECT_TRUE(form.pInterpretation->styleSheet().contains(QStringLiteral("red")));
}

// Files are opened through the shell's hooks into the "Use these files:"
// list. A clean load is reported in the hint panel; one with messages shows
// them in the results tree. Opening several makes the first of them current
// and shows its report; opening one does neither.
TEST_F(MainFormTest, OpeningFilesReportsWhatWasLoaded)
{
    // Collects the files of each load in turn; it is compared as a whole at the end, where the
    // call with no files has added nothing.
    QStringList given;
    QStringList problems;
    // Stands in for the loader. Each file becomes a record with the file's base name as its family
    // name and goes into the target list. The problems are reported after that, so a load that
    // returns false has still added its records.
    const auto load = [&](const QStringList& files, IProcessUserMessage* messages, TOpenRecordList& target) {
        given += files;
        for (const QString& file : files) {
            TRecordSpec plan;
            plan.file = file;
            plan.familyName = QFileInfo(file).completeBaseName();
            std::unique_ptr<TSpirometryRecordContainer> record = MakeRecord(plan);
            // Read before the call to Add: in one argument list the record might be moved away
            // before its description is taken.
            const QString text = record->Locked().Description();
            target.Add(text, std::move(record));
        }
        // Makes the controller pass on the new records before the messages are reported and the
        // load returns.
        controller.UpdateFiles();
        for (const QString& problem : problems)
            messages->processUserMessage(QStringLiteral("Loading"), problem, QString());
        return problems.isEmpty();
    };
    TLoadingOpening opening(load);
    const TScopedRecordFileOpening fakes(&opening);
    QStringList trees;
    // Notes the window title of the dialog that would be shown and accepts it.
    LogOn = [&](TVaskForm& shown) {
        trees.append(shown.windowTitle());
        return int(QDialog::Accepted);
    };

    // A record that is already open, so that the first of the new files is not simply the first
    // record in the list.
    Open(QStringLiteral("Ash"));
    // Two files: Birch, the first of them, becomes current and one report is shown, even though
    // Ash was open before.
    form.DstOpenFiles({QStringLiteral("/r/Birch.kxf"), QStringLiteral("/r/Cedar.kxf")});
    EXPECT_EQ(form.pHint->text(), QStringLiteral("2 records loaded."));
    EXPECT_EQ(form.Records().GetCurrentRecord(), form.Records().GetRecord(QStringLiteral("Birch")));
    EXPECT_EQ(form.Reports, 1);
    EXPECT_TRUE(trees.isEmpty());

    // A single file through OpenFile changes the hint alone: Birch stays current and the count of
    // reports stays at 1.
    form.OpenFile(QStringLiteral("/r/Dogwood.kxf"));
    EXPECT_EQ(form.pHint->text(), QStringLiteral("1 record loaded."));
    EXPECT_EQ(form.Records().GetCurrentRecord(), form.Records().GetRecord(QStringLiteral("Birch")));
    EXPECT_EQ(form.Reports, 1);

    form.OpenFiles({}, true);
    EXPECT_EQ(form.pHint->text(), QStringLiteral("No records loaded."));
    EXPECT_EQ(form.Reports, 1);

    // Messages: the tree is shown, and what was loaded still becomes current.
    problems = QStringList({QStringLiteral("Elm.kxf: a reading is out of range.")});
    form.OpenFiles({QStringLiteral("/r/Elm.kxf")}, true);
    EXPECT_EQ(trees, QStringList({QStringLiteral("Results of Operation ...")}));
    // The panel reads as it did after the call with no files; what was found in Elm went to the
    // results tree.
    EXPECT_EQ(form.pHint->text(), QStringLiteral("No records loaded."));
    EXPECT_EQ(form.Records().GetCurrentRecord(), form.Records().GetRecord(QStringLiteral("Elm")));
    EXPECT_EQ(form.Reports, 2);
    EXPECT_EQ(given, QStringList({"/r/Birch.kxf", "/r/Cedar.kxf", "/r/Dogwood.kxf", "/r/Elm.kxf"}));
    // Ash from the start, then Birch, Cedar, Dogwood and Elm.
    EXPECT_EQ(form.Records().getNumRecords(), 5);
}

TEST_F(MainFormTest, CaptionBarComesAndGoes)
{
    form.show();
    form.HideCaptionBar();
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Changing a shown window's flags hides it in Qt, so the form has to be shown again each time;
    // this is checked both ways.
    EXPECT_TRUE(form.isVisible());
    form.ShowCaptionBar();
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.isVisible());
}

// An exception escaping an event handler is shown and the event counts as
// not handled; nothing leaves the event loop.
TEST_F(MainFormTest, StatusPanelsHoldTheirWholeTexts)
{
    // The interpretation panel is listed twice, with two of the texts it can hold, as its width
    // has to do for both.
    const std::pair<QLabel*, QString> panels[] = {{form.pInterpretation, "Interpretation as Recommended"},
        {form.pInterpretation, "Custom Interpretation"}, {form.pReading, "FEF2575"},
        {form.pf1forhelp, "F1 - Help"}};
    for (const auto& [panel, text] : panels)
        EXPECT_GT(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
}

TEST_F(MainFormTest, AnEmptyRecordShowsNoDatesOnTheRecordPanel)
{
    // Built by hand instead of through Open, because it must have no readings and so no dates.
    auto empty = std::make_unique<TSpirometryRecordContainer>();
    empty->Editable().Demographic().SetFamilyName(QStringLiteral("Ash"));
    // Taken before the pointer is moved into the list; the record itself stays where it is, so the
    // reference holds.
    TSpirometryRecordContainer& record = *empty;
    controller.DstList().Add(record.Locked().Description(), std::move(empty));
    controller.UpdateFiles();
    form.Records().setCurrentRecord(&record);
    EXPECT_EQ(
        form.lcurrentrecord->text(), QStringLiteral(" Record: ") + record.Locked().DescriptionNoDates());
    // A TDateTime of zero is 30 December 1899, which is how a missing date would show in the text.
    EXPECT_FALSE(form.lcurrentrecord->text().contains(QStringLiteral("1899")));
    // The record's own description keeps its text.
    EXPECT_TRUE(record.Locked().Description().contains(QStringLiteral("1899")));
}

TEST_F(MainFormTest, EscapingErrorsAreShownAndTheProgramRunsOn)
{
    // The guard returns the handler's own answer when it comes back, and false when it throws.
    // Both the program's exceptions and the standard ones are covered, with the same wording in
    // the box.
    EXPECT_FALSE(
        DeliverGuarded([]() -> bool { throw EConvertError(QStringLiteral("'x' is not a valid integer")); }));
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("out of memory"); }));
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" | Unexpected Error: 'x' is not a valid integer")));
    EXPECT_TRUE(boxes[1].endsWith(QStringLiteral(" | Unexpected Error: out of memory")));
}

TEST_F(MainFormTest, WithoutAPrinterEveryRequestSaysSo)
{
    // Gives no printer, as on a machine with none set up. The source is static and outlives this
    // form, so the previous one is put back before the checks that can end the test early.
    const auto previous = TMainForm::SetPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    EXPECT_EQ(form.GetPrintDialog(), nullptr);
    // Asked a second time, because the message must come with each request and not just with the
    // first: two boxes are expected.
    EXPECT_EQ(form.GetPrintDialog(), nullptr);
    TMainForm::SetPrinterSource(previous);
    const QString text = QStringLiteral("Print options not available - have you set up a default printer?");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" | ") + text));
    EXPECT_TRUE(boxes[1].endsWith(QStringLiteral(" | ") + text));
}

TEST_F(MainFormTest, ClosingAsksToSaveModifiedRecordsAndStaysWhenASaveFails)
{
    // One round per answer. After No the window closes without saving; after Yes, with a save that
    // fails, it must stay open with its records.
    struct Case
    {
        int answer;
        bool saves;
        bool closes;
    };
    const Case cases[] = {{IDNO, false, true}, {IDYES, false, false}};
    for (const Case& c : cases) {
        // A fresh window for each round, since the first round closes its window. It is registered
        // with the same controller and so sees the records opened below.
        TMainForm window;
        window.RegisterWithFileController();
        TSpirometryRecordContainer& modified = Open(QStringLiteral("Ash"));
        Open(QStringLiteral("Birch"));
        modified.Editable().SetModified(true);
        int saves = 0;
        // Counts the records handed over for saving and answers as the round asks, writing
        // nothing.
        const TScopedRecordSaveRoad road([&](TSpirometryRecordContainer&, IProcessUserMessage*, bool) {
            ++saves;
            return c.saves;
        });
        boxes.clear();
        Answer = [&](const QString&, uint32_t) { return c.answer; };
        window.show();
        EXPECT_EQ(window.close(), c.closes);
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_TRUE(
            boxes.value(0).startsWith(QStringLiteral("Save records before closing? | You have records "
                                                     "open that have not been saved yet, do you  to")));
        // Two records are open but one is modified, so a Yes leads to one save, not two.
        EXPECT_EQ(saves, c.answer == IDYES ? 1 : 0);
        EXPECT_EQ(window.Records().getNumRecords(), c.closes ? 0 : 2);
        // After the round that stays open two records are still there; without this they would be
        // there for the fixture to close and not for the round that opened them.
        controller.CloseAllNoCloseQuery();
    }
}

TEST_F(MainFormTest, ClosingWithNothingModifiedAsksNothingAndClosesEveryRecord)
{
    Open(QStringLiteral("Ash"));
    Open(QStringLiteral("Birch"));
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(boxes.isEmpty());
    // Counted at the controller and not at the form, to show that the records are really closed
    // and not just gone from the window.
    EXPECT_EQ(controller.AllRecords().Count(), 0);
}
