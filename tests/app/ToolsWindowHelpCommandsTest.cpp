/*
 * Drives the Tools, Window and Help commands, and the short cuts that have no menu entry, through
 * a live main window. A test prepares the surroundings (log-on, patient details file, open
 * records, child windows), runs a command by name or by key, and reads what came out: message
 * boxes, dialogs, menu entries or record contents. Dialogs are answered by LogOn or by a scoped
 * handler, which has to be in place before the command runs. Menu entries and enabled states
 * follow the update pass, which is why RunUpdatePass comes between a change of log-on and a look
 * at them.
 */
#include "tests/app/MainWindowFixture.h"

#include "app/HelpCommands.h"
#include "app/StandardEvents.h"
#include "app/WindowCommands.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/StandardDialogs.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryCustom.h"
#include "record/WorkExposure.h"
#include "session/CsvSave.h"
#include "session/SessionDialogs.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "windows/analysis/InterpretationMode.h"
#include "windows/server/TestOpenAndSaveMessages.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QUrl>

#include <cmath>

namespace {

// Stands in for the browser: writes down the addresses the desktop is asked to open.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList Opened;

    // The handler is registered for the https scheme only, so an address has to use it to be
    // recorded. Qt finds the receiver by the name "Open", which therefore must match the slot
    // below.
    TUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    // Gives https back to the desktop, so that later tests do not call on an object that is gone.
    ~TUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

public slots:
    void Open(const QUrl& url) { Opened.append(url.toString()); }
};

class ToolsWindowHelpCommands : public MainWindowCommands
{
protected:
    // The visible entries of the Window menu before the list of children.
    QStringList WindowEntries()
    {
        form.RunUpdatePass();
        return VisibleEntries(form.WindowMenu());
    }

    // The texts of the message boxes shown, without their captions.
    QStringList BoxTexts() const
    {
        QStringList texts;
        // Takes everything after the first separator, so a text that contains " | " itself stays
        // whole: "Caption | a | b" gives "a | b".
        for (const QString& box : boxes)
            texts << box.section(QStringLiteral(" | "), 1);
        return texts;
    }
};

TEST_F(ToolsWindowHelpCommands, MenusShowTheirEntriesInBasicMode)
{
    form.RunUpdatePass();
    const QStringList tools = {"Backup Patient Details", "Restore Patient Details", "Save local backups", "-",
        "Add standard event times", "-", "Export Patient Details",
        "Export Patient Details for all Open Records", "Import Patient Details", "Delete Patients / Records"};
    EXPECT_EQ(VisibleEntries(form.ToolsMenu()), tools);

    CurrentLoginInfo() = ttarvologininfo{};
    form.RunUpdatePass();
    QStringList loggedOn = tools;
    // Index 5 is the separator after "Add standard event times", so the beta entry joins that
    // group in front of the separator.
    loggedOn.insert(5, QStringLiteral("Save old Tarvo 2 Beta Files"));
    EXPECT_EQ(VisibleEntries(form.ToolsMenu()), loggedOn);

    const QStringList window = {"Casca&de", "Tile &Vertical", "Tile &Horizontal", "Minimise A&ll", "-",
        "&Arrange Icons", "-", "Previous", "Next", "Mi&nimise", "Ma&ximise", "&Close", "-",
        "Minimise Application", "Maximise Application", "Maximise across all screens"};
    EXPECT_EQ(WindowEntries(), window);
    AddWindow<TVaskMDIChild>();
    QStringList withChild = window;
    // Index 10 is "Ma&ximise"; with a child present, Restore appears between it and "Mi&nimise".
    withChild.insert(10, QStringLiteral("&Restore"));
    EXPECT_EQ(WindowEntries(), withChild);

    EXPECT_EQ(VisibleEntries(form.HelpMenu()),
        QStringList({"&Contents", "&About", "-", "Tarvo Website - &Home",
            "Tarvo Website - &Tarvo program section", "Tarvo Website - Occupational asthma section"}));
}

TEST_F(ToolsWindowHelpCommands, BackupWithoutThePatientDetailsFileSaysSoAndAsksForNoPassPhrase)
{
    const TempFolder folder;
    // The folder is new and nothing creates the file, so the path is sure to lead nowhere.
    ProgramOptions().SetInternetPersonalDetailsFilename(folder.File(QStringLiteral("missing.kpd")));
    const auto popups = std::make_shared<TRecordingUserMessages>();
    // The factory returns the same recorder at each call, so messages from separate requests
    // collect in one place.
    const TScopedSessionDialogs dialogs{TSessionDialogs{.PopupMessages = [&] { return popups; }}};
    form.RunUpdatePass();
    EXPECT_FALSE(Enabled("actnBackupPersonalDetails"));
    CurrentLoginInfo() = ttarvologininfo{};
    form.RunUpdatePass();
    EXPECT_TRUE(Enabled("actnBackupPersonalDetails"));
    EXPECT_TRUE(Enabled("actnRestorePersonalDetailsFile"));

    Run("actnBackupPersonalDetails");
    const QStringList texts = popups->Texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Cannot find the patient details file")))
        << texts[0].toStdString();
    // The missing file is noticed before any dialog is put up, so the fixture has counted none.
    EXPECT_EQ(logOns, 0);
}

TEST_F(ToolsWindowHelpCommands, DeletePatientsWithoutThePatientDetailsFileSaysSoAndShowsNoWindow)
{
    const TempFolder folder;
    ProgramOptions().SetInternetPersonalDetailsFilename(folder.File(QStringLiteral("missing.kpd")));
    const auto popups = std::make_shared<TRecordingUserMessages>();
    const TScopedSessionDialogs dialogs{TSessionDialogs{.PopupMessages = [&] { return popups; }}};
    form.RunUpdatePass();
    // Unlike the backup, this command is enabled without a log-on.
    EXPECT_TRUE(Enabled("actnRemovePatientsAndRecords"));

    Run("actnRemovePatientsAndRecords");
    ASSERT_EQ(popups->Messages().size(), 1u);
    EXPECT_EQ(popups->Messages()[0].caption, QStringLiteral("Cannot find the patient details file"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ToolsWindowHelpCommands, PatientDetailsImportAndExportCheckTheFileFirst)
{
    const TempFolder folder;
    ProgramOptions().SetInternetPersonalDetailsFilename(folder.File(QStringLiteral("missing.kpd")));
    const auto popups = std::make_shared<TRecordingUserMessages>();
    const TScopedSessionDialogs dialogs{TSessionDialogs{.PopupMessages = [&] { return popups; }}};
    form.RunUpdatePass();
    // Without a current record there are no open records to export.
    EXPECT_FALSE(Enabled("actnExportPatientDetailsOpenRecords"));

    for (const char* name : {"actnImportPatientDetails", "actnExportPatientDetails"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Enabled(name));
        Run(name);
        // Guards back() below, which must not be called on an empty list.
        ASSERT_FALSE(popups->Messages().empty());
        EXPECT_EQ(popups->Messages().back().caption, QStringLiteral("Cannot find the patient details file"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // One message for each of the two commands: neither stayed silent and neither reported twice.
    EXPECT_EQ(popups->Messages().size(), 2U);
}

TEST_F(ToolsWindowHelpCommands, BetaFilesAndTheServerTestsWaitForTheLogOn)
{
    const std::vector<const char*> tests = {"actnTestOpenAndSaveAnonymousDetails",
        "actnTestOpenAndSaveInternetRecords", "actnLoadTestInternetDatabase"};
    form.RunUpdatePass();
    EXPECT_FALSE(Command("actnSaveTarvo2BetaFiles").Visible());
    for (const char* name : tests)
        EXPECT_FALSE(Enabled(name)) << name;

    CurrentLoginInfo() = ttarvologininfo{};
    form.RunUpdatePass();
    EXPECT_TRUE(Command("actnSaveTarvo2BetaFiles").Visible());
    EXPECT_TRUE(Command("actnSaveTarvo2BetaFiles").Enabled());
    // Enabled, but kept out of sight outside the research mode.
    for (const char* name : tests) {
        EXPECT_TRUE(Enabled(name)) << name;
        EXPECT_FALSE(Command(name).Visible()) << name;
    }

    // With the details file in place the commands get past the file check and reach their dialogs.
    CreatePersonalDetailsFile();
    QStringList shown;
    // Rejects each dialog after noting its title, so both commands stop there and the titles show
    // the order in which they came.
    const TScopedShowModalHandler answers([&shown](TVaskForm& dialog) {
        shown << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    Run("actnSaveTarvo2BetaFiles");
    Run("actnLoadTestInternetDatabase");
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(shown,
        (QStringList{QStringLiteral("Save files from Tarvo 2 Beta version"),
            QStringLiteral("Load Test Tarvo Server")}));

    // The batch opens among the main window's children and runs over the (empty) file.
    Run("actnTestOpenAndSaveInternetRecords");
    const QList<QMdiSubWindow*> children = form.MdiArea().subWindowList();
    // Checked before children[0] is used; it also shows that the two rejected dialogs left no
    // child behind.
    ASSERT_EQ(children.size(), 1);
    auto* batch = dynamic_cast<Tftestopenandsavemessages*>(children[0]->widget());
    ASSERT_NE(batch, nullptr);
    // The batch goes on while events are processed, so the wait keeps the event loop turning, for
    // ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([batch] { return batch->Finished(); }, 10000));
    // The leading "| " ties the match to the start of the box's text, so "10 records tested out of
    // 0" would not count.
    EXPECT_EQ(boxes.filter(QStringLiteral("| 0 records tested out of 0")).size(), 1)
        << boxes.join(u'/').toStdString();
}

TEST_F(ToolsWindowHelpCommands, WindowCommandsFollowTheNumberOfChildren)
{
    TVaskMDIChild* first = AddWindow<TVaskMDIChild>();
    first->setWindowTitle(QStringLiteral("First"));
    // Stepping and tiling need a second child, while cascading and minimising already make sense
    // with one.
    for (const char* name : {"actnPrevious", "actnNext", "actnTileVertical", "actnTileHorizontal"})
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : {"actnCascade", "actnMinimiseAll"})
        EXPECT_TRUE(Enabled(name)) << name;

    TVaskMDIChild* second = AddWindow<TVaskMDIChild>();
    second->setWindowTitle(QStringLiteral("Second"));
    const QRect area = form.MdiArea().viewport()->rect();

    Run("actnTileVertical");
    const QRect a = first->SubWindow()->geometry();
    const QRect b = second->SubWindow()->geometry();
    // The first column takes half the width rounded down and the second takes the rest, so an odd
    // width leaves no gap: 801 would split into 400 and 401. The rows below share the height in
    // the same way.
    EXPECT_EQ(a, QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(b, QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));

    Run("actnTileHorizontal");
    EXPECT_EQ(first->SubWindow()->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(second->SubWindow()->geometry(),
        QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));

    // Ctrl+U and Ctrl+I step through the children, wrapping round.
    EXPECT_EQ(form.ActiveChild(), second);
    Key(Qt::Key_U);
    EXPECT_EQ(form.ActiveChild(), first);
    // Forward from the first to the second; the next press goes past the end and comes back to the
    // first.
    Key(Qt::Key_I);
    EXPECT_EQ(form.ActiveChild(), second);
    Key(Qt::Key_I);
    EXPECT_EQ(form.ActiveChild(), first);

    // The Window menu lists both, the active one checked; choosing one activates it.
    ListChildWindows(*form.WindowMenu(), form);
    QStringList listed;
    QAction* secondEntry = nullptr;
    for (QAction* action : form.WindowMenu()->actions())
        if (action->isCheckable()) {
            listed << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
            if (action->text().endsWith(QStringLiteral("Second")))
                secondEntry = action;
        }
    EXPECT_EQ(listed, QStringList({"&1 First *", "&2 Second"}));
    // Stops here if the entry was not found, since trigger() on a null pointer would bring down
    // the whole run.
    ASSERT_NE(secondEntry, nullptr);
    secondEntry->trigger();
    EXPECT_EQ(form.ActiveChild(), second);
}

TEST(TileGeometry, SpreadsTheRemainderOverTheLastPlace)
{
    // 301 divided by 3 is 100 with 1 left over, so the columns start at 10, 110 and 210 and the
    // last one is 101 wide.
    EXPECT_EQ(TileColumns(QRect(10, 20, 301, 90), 3),
        (std::vector<QRect>{QRect(10, 20, 100, 90), QRect(110, 20, 100, 90), QRect(210, 20, 101, 90)}));
    // 7 divided by 2 is 3 with 1 left over: the first row is 3 high and the second starts at 3 and
    // is 4 high.
    EXPECT_EQ(TileRows(QRect(0, 0, 50, 7), 2), (std::vector<QRect>{QRect(0, 0, 50, 3), QRect(0, 3, 50, 4)}));
    // Zero places must give an empty list and not end in a division by zero.
    EXPECT_TRUE(TileColumns(QRect(0, 0, 50, 50), 0).empty());
}

TEST_F(ToolsWindowHelpCommands, HiddenShortCutsWorkWithoutAMenu)
{
    // Ctrl+Alt+T opens the test-script chooser though no menu shows the command.
    QString filter;
    {
        // Notes the filter and returns no file name, so no script is run. The enclosing block
        // removes the handler before the next keys are pressed.
        const TScopedChooseFileToOpenHandler chooser([&filter](const QString&, const QString& asked) {
            filter = asked;
            return QString();
        });
        Key(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    }
    EXPECT_EQ(filter, QStringLiteral("Tarvo Test Scripts (*.KTS *.kts)"));

    // The switch lives outside the window, so the test compares with the value it finds, and the
    // second key press puts that value back.
    const bool before = EPRUserInterfaceSwitch();
    Key(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(EPRUserInterfaceSwitch(), !before);
    Key(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(EPRUserInterfaceSwitch(), before);

    // This command fails on purpose: the error has to end up in a message box and leave the window
    // open.
    Key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(BoxTexts(),
        QStringList({QStringLiteral("Unexpected Error: ") + QString::fromLatin1(TestExceptionText)}));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ToolsWindowHelpCommands, MessagesAndFilesOfTheSimpleTools)
{
    Open(QStringLiteral("Alder"));
    Run("actn2110v1");
    Run("actn2110v2");
    // Two equal texts, one for each of the two commands.
    EXPECT_EQ(BoxTexts(),
        QStringList(2, QStringLiteral("Exporting to Vitalograph databases is no longer supported")));

    TempFolder folder;
    const QString name = folder.Path() + QStringLiteral("/infection.csv");
    {
        // The block closes the file, and so writes its 12 bytes to disk, before the command opens
        // the same name.
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    const TScopedCsvSave chooser(TCsvSave{.ChooseCsvFile = [&name] { return name; }});
    Run("actnInfectionTest");
    // The old contents must be gone: a size of 0 shows that the file was emptied, not left alone
    // or appended to.
    EXPECT_EQ(QFileInfo(name).size(), 0);
}

TEST_F(ToolsWindowHelpCommands, InterpretAllGivesEverySettingAndKeepsOwnExposures)
{
    TSpirometryRecordContainer& alder = Open(QStringLiteral("Alder"));
    TSpirometryRecordContainer& birch = Open(QStringLiteral("Birch"));
    const auto addExposures = [](TSpirometryRecordContainer& record,
                                  std::initializer_list<const char*> names) {
        TSpirometryRecord& editable = record.Editable();
        for (const char* exposure : names)
            editable.Demographic().Interpretation().WorkExposures().Add(
                QString::fromLatin1(exposure), true, 0x0000FF);
    };
    // "Bakery" is in both records, while "Flour" and "Paint" are in one each, so both the merging
    // and the keeping of own exposures can be seen.
    addExposures(alder, {"Bakery", "Flour"});
    addExposures(birch, {"Bakery", "Paint"});
    TOpenRecordsSpy spy;
    controller.RegisterClient(spy);
    // Drops whatever was logged up to now, so the log holds just what the command causes.
    spy.Log.clear();

    QStringList shown;
    bool shownDay = false;
    LogOn = [&shown, &shownDay](TVaskForm& dialog) {
        // The cast to a reference throws if some other dialog turns up, so a wrong one cannot be
        // taken for the interpretation options.
        auto& mode = dynamic_cast<TfInterpretationMode&>(dialog);
        TInterpretationContainer read;
        // Reads the settings back out of the dialog, which gives the exposures as the user would
        // find them.
        mode.getInterpretation(read.Editable());
        const TWorkExposureListReadOnly& exposures = read.Locked().WorkExposures();
        for (int i = 0; i < exposures.Count(); ++i)
            shown << exposures.getWorkExposureReadOnly(i).Description();
        shownDay = mode.cbDay->isChecked();
        // Turns the shown setting round, so the check on both records cannot succeed unless the
        // dialog's answer was carried over.
        mode.cbDay->setChecked(!shownDay);
        return int(mrOk);
    };
    Run("actnInterpretAll");
    // The spy is a local object and has to be taken off the controller's list before it goes out
    // of scope.
    controller.UnregisterClient(spy);

    // Every record starts with the "Unknown Exposure"; equal exposures show once.
    EXPECT_EQ(shown, QStringList({"Unknown Exposure", "Bakery", "Flour", "Paint"}));
    for (TSpirometryRecordContainer* record : {&alder, &birch})
        EXPECT_EQ(record->Locked().Demographic().Interpretation().Day(), !shownDay);
    // Still its own three, "Unknown Exposure", "Bakery" and "Flour": the four shown in the dialog
    // are not written back into the record.
    EXPECT_EQ(alder.Locked().Demographic().Interpretation().WorkExposures().Count(), 3);
    EXPECT_EQ(birch.Locked()
                  .Demographic()
                  .Interpretation()
                  .WorkExposures()
                  .getWorkExposureReadOnly(2)
                  .Description(),
        QStringLiteral("Paint"));
    // Two records change, yet the client is told once.
    EXPECT_EQ(spy.Log, QStringList({"open"}));
    EXPECT_EQ(BoxTexts(), QStringList({"Interpretation set for all open files."}));
}

TEST_F(ToolsWindowHelpCommands, StandardEventTimesGoIntoTheCurrentRecordAfterTheDialog)
{
    // The option is set on the window's own TStandardEvents, the one the command uses, so the
    // dialog need not be filled in.
    form.StandardEvents().SetEventsInfo.SetWake = true;
    TSpirometryRecordContainer& record = Open(QStringLiteral("Alder"));
    const auto wakes = [&record] {
        int count = 0;
        const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i)
            count += timeline.getSpirometryReadOnly(i).ItemType() == oeWakeUp;
        return count;
    };

    QStringList dialogs;
    LogOn = [&dialogs](TVaskForm& dialog) {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        return int(mrCancel);
    };
    // Cancelled at first: the dialog appears, but no event is added and no closing message
    // follows.
    Run("actnSetEvents");
    EXPECT_EQ(dialogs, QStringList({"TfSetEventOptions"}));
    EXPECT_EQ(wakes(), 0);
    EXPECT_TRUE(boxes.isEmpty());

    // The same command with OK, so the difference in the record comes from the answer alone.
    LogOn = [](TVaskForm&) { return int(mrOk); };
    Run("actnSetEvents");
    EXPECT_GT(wakes(), 0);
    EXPECT_EQ(BoxTexts(), QStringList({"Finished adding events"}));
}

TEST_F(ToolsWindowHelpCommands, BackupAsksForThePassPhraseOnlyWhenThePatientDetailsFileIsThere)
{
    CurrentLoginInfo() = ttarvologininfo{};
    QStringList dialogs;
    LogOn = [&dialogs](TVaskForm& dialog) {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        return int(mrCancel);
    };
    // No patient details file exists yet, so the command ends before it asks for a pass phrase.
    Run("actnBackupPersonalDetails");
    EXPECT_TRUE(dialogs.isEmpty());

    CreatePersonalDetailsFile();
    // Drops anything the first run put up, so the check at the end speaks for the second run
    // alone.
    boxes.clear();
    Run("actnBackupPersonalDetails");
    // Cancelling the pass phrase ends the backup without a further message.
    EXPECT_EQ(dialogs, QStringList({"Tfencryptdetails"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ToolsWindowHelpCommands, TestDataFillsTheWholeDaysOfTheCurrentRecord)
{
    struct Case
    {
        int firstDay;
        int lastDay;
        int items;
    };
    // The last day itself is not filled. From day 1 to day 1 there is no whole day and so no item;
    // from day 1 to day 3 there are two, with 24 items a day on each of 3 timelines, 144 in all.
    for (const Case c : {Case{1, 1, 0}, Case{1, 3, 2 * 24 * 3}}) {
        TRecordSpec plan;
        // The last day goes into the file and family names, which keeps the two records distinct.
        plan.file = QStringLiteral("/r/Days%1.kxf").arg(c.lastDay);
        plan.familyName = QStringLiteral("Days%1").arg(c.lastDay);
        plan.firstDay = c.firstDay;
        plan.lastDay = c.lastDay;
        TSpirometryRecordContainer& record = OpenPlannedRecord(controller, plan);
        // The short cut works on the current record, so the one just opened is made current first.
        form.Records().setCurrentRecord(&record);
        Key(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);

        const TCustomTimelineListReadOnly& timelines = record.Locked().Demographic().CustomTimelines();
        // The timelines are expected even where no day is filled; the loop below relies on there
        // being three.
        ASSERT_EQ(timelines.Count(), 3);
        const struct
        {
            const char* name;
            TColor colour;
        } expected[] = {{"cough", 0x00FF99CC}, {"wheeze", 0x00FFCC99}, {"shortness of breath", 0x00FFCCFF}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(
                timelines.getCustomTimelineReadOnly(i).Description(), QString::fromLatin1(expected[i].name));
            EXPECT_EQ(timelines.getCustomTimelineReadOnly(i).Colour(), expected[i].colour);
            EXPECT_EQ(timelines.getCustomTimelineReadOnly(i).Max(), 100);
            EXPECT_EQ(timelines.getCustomTimelineReadOnly(i).Min(), 0);
        }
        int items = 0;
        const double firstDay = EncodeDateTime(2024, 3, c.firstDay, 0, 0, 0, 0);
        const double lastDay = EncodeDateTime(2024, 3, c.lastDay, 0, 0, 0, 0);
        const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i) {
            const auto* item =
                dynamic_cast<const TSpirometryCustomReadOnly*>(&timeline.getSpirometryReadOnly(i));
            // The timeline holds items of other kinds too; the cast gives null for them and they
            // are not counted.
            if (!item)
                continue;
            ++items;
            EXPECT_GE(item->DateTime(), firstDay);
            // Strictly before midnight at the start of the last day, which is what leaves that day
            // empty.
            EXPECT_LT(item->DateTime(), lastDay);
            EXPECT_GE(item->Value(), 0);
            EXPECT_LE(item->Value(), 100);
        }
        EXPECT_EQ(items, c.items);
        // Holds for the case without items as well, since the timelines were still added.
        EXPECT_TRUE(record.Locked().Modified());
    }
}

TEST_F(ToolsWindowHelpCommands, HelpOpensTheActiveChildsPageAndAboutShowsItsCaption)
{
    TUrlRecorder urls;
    TVaskMDIChild* child = AddWindow<TVaskMDIChild>();
    child->SetHelpUrl(QStringLiteral("https://help.example/child"));
    // The key pressed where the child has the focus.
    auto* edit = new QLineEdit(child);
    edit->show();
    edit->setFocus();
    form.RunUpdatePass();
    // Sent to the edit and not to the window, so F1 has to find its way up from the focused
    // control to the help command.
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(urls.Opened, QStringList({"https://help.example/child"}));

    QString caption;
    // Notes the caption and closes the About window with OK, so that Run() can return.
    LogOn = [&caption](TVaskForm& dialog) {
        caption = dialog.windowTitle();
        return int(mrOk);
    };
    Run("actnHelpAbout");
    EXPECT_EQ(caption, QStringLiteral("About Tarvo Quillance"));
}

} // namespace

#include "ToolsWindowHelpCommandsTest.moc"
