/*
 * Works the main window's commands as a user would, by key or by name, and checks what is enabled,
 * which windows open and what happens to the records. Enabling depends on the open records, the
 * active child window and the log-on, so each test builds that state before it asks. Dialogs are
 * met by the LogOn hook, which fills them in and gives their result; server work is met by
 * routines put in place for a scope. Closed child windows are deleted later through the event
 * queue, and tests that count windows deliver those events first.
 */
#include "tests/app/MainWindowFixture.h"

#include "app/AuditReportWindows.h"
#include "app/MRUFileList.h"
#include "app/ViewCommands.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Finally.h"
#include "foundation/ui/ProgramPictures.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Interpretation.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "tests/app/IdleCommandRoutines.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"
#include "windows/analysis/InterpretationMode.h"
#include "windows/base/EnterOpinion.h"
#include "windows/base/EnterTarvoComment.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/LocalRecordSave.h"
#include "windows/entry/DataSheet.h"
#include "windows/reports/TarvoReport.h"
#include "windows/reports/TarvoReportCombined.h"
#include "windows/server/CurrentInternetPatientMDI.h"
#include "windows/server/RecordSave.h"
#include "windows/server/TolvanReportPatient.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

namespace {

TEST_F(MainWindowCommands, VisibleEntriesOfTheMenusAndTheToolBar)
{
    // Visibility is settled in the update pass, so the menus are read after one.
    form.RunUpdatePass();
    EXPECT_EQ(VisibleEntries(form.FileMenu()),
        QStringList({"New Record", "Open", "&Close", "Close All", "&Save", "Save A&ll",
            "Save to Different Patient", "Log On to the Tarvo Server", "-", "Print Set&up", "Print Pre&View",
            "&Print", "-", "E&xit"}));
    EXPECT_EQ(VisibleEntries(form.EditMenu()),
        QStringList({"Cu&t", "&Copy", "&Paste", "&Delete", "-", "Choose \"Interpretation\"", "&Options"}));
    EXPECT_EQ(VisibleEntries(form.ViewMenu()),
        QStringList({"Patient Demographics", "Data &Sheet", "Tarvo &Report", "Tarvo Combined Report", "-",
            "Tarvo Audit Patient Data", "Tarvo Audit Patient Report", "Tarvo Audit Center Report", "-",
            "Serial Plot"}));

    // The tool bar hides the separator of a group that shows nothing.
    QStringList bar;
    // Separators are written as a bar, which makes a separator with nothing after it or two in a
    // row stand out in the list.
    for (const QAction* action : form.tbMain->actions())
        if (action->isVisible())
            bar << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    EXPECT_EQ(bar,
        QStringList({"actnNewInternetRecord", "actnopeninternet", "actnSave", "|", "EditCut1", "EditCopy1",
            "EditPaste1", "|", "actnHeaderData", "actnNewDataSheet", "actnReport", "actnChooseInterpretation",
            "|", "actnViewClinicalAuditData", "actnPatientTolvanReport", "actnUserTolvanReport", "|",
            "actnPrintPreview", "actnPrint", "|", "actnHelp", "|", "actnPreviousRecord", "actnNextRecord"}));

    // Each key sequence has one owner among all the window's actions.
    QStringList keys;
    // Searches the whole tree below the form, so actions of menus and tool bars are included. Two
    // actions with one sequence would leave the key ambiguous.
    for (const QAction* action : form.findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            keys << action->shortcut().toString();
    keys.sort();
    // removeDuplicates returns how many it took out, so 0 means that each sequence occurred once.
    EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(u' ').toStdString();
}

TEST_F(MainWindowCommands, WhatIsEnabledFollowsTheRecordsTheWindowsAndTheLogOn)
{
    for (const char* name :
        {"actnSave", "actnClose", "actnCloseAll", "actnReport", "actnNewDataSheet", "actnSerialPlot"})
        EXPECT_FALSE(Enabled(name)) << name;

    // A window without a record is enough to close.
    AddWindow<TVaskMDIChild>();
    EXPECT_TRUE(Enabled("actnCloseAll"));
    EXPECT_TRUE(Enabled("actnClose"));
    EXPECT_FALSE(Enabled("actnSave"));

    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    // Saving needs a modified record, and choosing an interpretation needs one that may be
    // changed. Turning on read-only afterwards takes both away, although the record is still
    // modified.
    record.Editable().SetModified(true);
    EXPECT_TRUE(Enabled("actnSave"));
    EXPECT_TRUE(Enabled("actnChooseInterpretation"));
    record.Editable().SetIsReadOnly(true);
    EXPECT_FALSE(Enabled("actnSave"));
    EXPECT_FALSE(Enabled("actnChooseInterpretation"));
    // Unless the active window keeps its own settings and lets the user change them.
    AddWindow<TCountingKeepsWindow>(&record);
    EXPECT_TRUE(Enabled("actnChooseInterpretation"));

    // Open from the server: only once logged on.
    struct TOpening : TIdleCommandRoutines
    {
        int opened = 0;
        std::vector<int32_t> OpenServerRecords() override
        {
            ++opened;
            return {};
        }
    } routines;
    // Holds a pointer to the routines above; being declared later, it is gone before they are.
    const TScopedMainCommandRoutines inPlace(&routines);
    CreatePersonalDetailsFile();
    // Pressed while logged off: the key must not reach the routine, so the count stays at 0.
    Key(Qt::Key_O);
    EXPECT_EQ(routines.opened, 0);
    EXPECT_FALSE(Enabled("actnopeninternet"));
    // A default value is enough to count as logged on; nothing in it is filled in.
    CurrentLoginInfo() = ttarvologininfo{};
    Key(Qt::Key_O);
    EXPECT_EQ(routines.opened, 1);
}

TEST_F(MainWindowCommands, AServerPatientWindowShowsItsPatientAndBarsTheDemographics)
{
    form.Records().setCurrentRecord(&Open(QStringLiteral("Ash")));
    // The demographics are open to the user while Ash is current; the same command is checked
    // again once the patient window is in front.
    EXPECT_TRUE(Enabled("actnHeaderData"));
    AddWindow<TfCurrentSerialSpirometryInternetPatientMDI>();
    EXPECT_FALSE(Enabled("actnHeaderData"));
    // The status panel of the record gives way to that of the server patient. isVisibleTo asks
    // whether a panel would show if the form did, so it does not depend on the form being on
    // screen.
    EXPECT_TRUE(form.pCurrentPatient->isVisibleTo(&form));
    EXPECT_FALSE(form.pcurrentrecord->isVisibleTo(&form));
}

TEST_F(MainWindowCommands, NextAndPreviousPatientGoRoundTheOpenRecords)
{
    for (const char* family : {"Ash", "Birch", "Cedar"})
        Open(QString::fromLatin1(family));
    form.Records().setCurrentRecord(2);
    // From the last of three records, next wraps to index 0; previous then wraps back to 2 and
    // goes on to 1.
    Key(Qt::Key_W);
    EXPECT_EQ(form.Records().getCurrentRecordIndex(), 0);
    Key(Qt::Key_Q);
    EXPECT_EQ(form.Records().getCurrentRecordIndex(), 2);
    Key(Qt::Key_Q);
    EXPECT_EQ(form.Records().getCurrentRecordIndex(), 1);
}

TEST_F(MainWindowCommands, CloseClosesTheCurrentRecordOrTheActiveWindowWithoutOne)
{
    Open(QStringLiteral("Ash"));
    TSpirometryRecordContainer& birch = Open(QStringLiteral("Birch"));
    form.Records().setCurrentRecord(&birch);
    // With no counts stored the list has room for no file, and the closed one would not appear in
    // it.
    form.MRUlist().SetMaxMRUStoreCount(4);
    AddWindow<TCountingRecordWindow>(&birch);
    // Birch is current and shown by the active window, so the record closes. Its file then heads
    // the list of recent files.
    Run("actnClose");
    ASSERT_EQ(form.Records().getNumRecords(), 1);
    EXPECT_EQ(form.Records().GetRecord(0).Locked().Filename(), QStringLiteral("/r/Ash.kxf"));
    EXPECT_EQ(form.MRUlist().Files().value(0), QStringLiteral("/r/Birch.kxf"));
    // The record window closed with its record.
    EXPECT_TRUE(form.ChildWindows().empty());

    AddWindow<TVaskMDIChild>();
    form.RunUpdatePass();
    // The active window has no record, so the window is what closes. Ash stays open, as the count
    // below shows.
    Run("actnClose");
    // Carries out the pending deletion of the closed window at once, without waiting for the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.ChildWindows().empty());
    EXPECT_EQ(form.Records().getNumRecords(), 1);

    // Close All: every record and every window.
    AddWindow<TVaskMDIChild>();
    // Ash and the new window are both open here, and one command takes both away.
    Run("actnCloseAll");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.ChildWindows().empty());
    EXPECT_EQ(form.Records().getNumRecords(), 0);
}

TEST_F(MainWindowCommands, ReportOpensOneWindowAndBringsItToTheFront)
{
    // Cancels whatever dialog comes up while a report opens, so the test does not wait for an
    // answer.
    LogOn = [](TVaskForm&) { return mrCancel; };
    // Called directly with no record open: a message takes the place of the report window.
    ShowReport(form);
    EXPECT_EQ(modelMessages,
        QStringList{QStringLiteral(
            "You have not loaded any files\n\nUse 'File - Open from Tarvo Server' to load some")});

    TSpirometryRecordContainer& ash = Open(QStringLiteral("Ash"));
    TSpirometryRecordContainer& birch = Open(QStringLiteral("Birch"));
    form.Records().setCurrentRecord(&birch);
    // Birch was made current, not the first record, so the report must follow the current record
    // and not the order of opening.
    Key(Qt::Key_R);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    auto* report = static_cast<TfTarvoReport*>(form.ActiveChild());
    // Compares the exact class, which the static_cast above does not check, before the report is
    // used any further.
    ASSERT_EQ(report->metaObject(), &TfTarvoReport::staticMetaObject);
    EXPECT_EQ(report->SerialSpirometryRecord(), &birch);

    // Showing another record, behind another window: brought to the front as it is.
    report->SetSerialSpirometryRecord(ash);
    AddWindow<TVaskMDIChild>();
    Key(Qt::Key_R);
    EXPECT_EQ(Count<TfTarvoReport>(), 1);
    EXPECT_EQ(form.ActiveChild(), report);
    // Birch is still the current record, so bringing the window forward has not bound it anew.
    EXPECT_EQ(report->SerialSpirometryRecord(), &ash);

    // With "Full Screen" checked a new window opens maximised.
    report->CloseWindow();
    // The old report has to be gone before the next key press, which would otherwise bring it
    // forward instead of opening a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Run("actnMaxSpace");
    ASSERT_TRUE(Command("actnMaxSpace").Checked());
    // The command gives the room of the status bar and the caption to the work area; switching it
    // off must bring both back.
    EXPECT_EQ(form.statusBar()->height(), 0);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    Key(Qt::Key_R);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    EXPECT_TRUE(form.ActiveChild()->SubWindow()->isMaximized());
    Run("actnMaxSpace");
    EXPECT_FALSE(Command("actnMaxSpace").Checked());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The status bar regains its height when the layout is worked out again, which happens as
    // events are processed.
    QCoreApplication::processEvents();
    EXPECT_GT(form.statusBar()->height(), 0);
}

// The patient's audit report needs no record, only the log-on, and opens
// once: the command brings the open window to the front.
TEST_F(MainWindowCommands, AuditPatientReportOpensOneWindowOnceLoggedOn)
{
    struct TAuditReport : TIdleCommandRoutines
    {
        // The leading :: picks the free function of that name. Without it the call would find this
        // member and run into itself without end.
        void OpenAuditPatientReport(IMainWindow& form) override { ::OpenAuditPatientReport(form); }
    } routines;
    const TScopedMainCommandRoutines inPlace(&routines);
    // Logged off, so no window may open.
    Key(Qt::Key_F);
    EXPECT_EQ(Count<TfTolvanReportPatient>(), 0);
    EXPECT_FALSE(Enabled("actnPatientTolvanReport"));

    CurrentLoginInfo() = ttarvologininfo{};
    Key(Qt::Key_F);
    ASSERT_EQ(Count<TfTolvanReportPatient>(), 1);
    TVaskMDIChild* report = form.ActiveChild();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Tolvan Report"));
    // No record is open, and still there is no message that files must be loaded first.
    EXPECT_TRUE(modelMessages.isEmpty());
    // Puts another window in front, so that the next press has something to do besides leaving the
    // report where it is.
    AddWindow<TVaskMDIChild>();
    Key(Qt::Key_F);
    EXPECT_EQ(Count<TfTolvanReportPatient>(), 1);
    EXPECT_EQ(form.ActiveChild(), report);
}

TEST_F(MainWindowCommands, TheCombinedReportIsAWindowOfItsOwnBesideTheReport)
{
    LogOn = [](TVaskForm&) { return mrCancel; };
    form.Records().setCurrentRecord(&Open(QStringLiteral("Ash")));
    Run("actnCombinedReport");
    // The combined report is open already, and the key must open the plain report beside it and
    // not take the combined one for it.
    Key(Qt::Key_R);
    EXPECT_EQ(Count<TfTarvoReportCombined>(), 1);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    TVaskMDIChild* report = form.ActiveChild();
    EXPECT_EQ(report->metaObject(), &TfTarvoReport::staticMetaObject);
    // From here both windows exist, and each command brings its own to the front; two windows at
    // the end show that none was added.
    Run("actnCombinedReport");
    EXPECT_EQ(form.ActiveChild()->metaObject(), &TfTarvoReportCombined::staticMetaObject);
    Key(Qt::Key_R);
    EXPECT_EQ(form.ActiveChild(), report);
    EXPECT_EQ(form.ChildWindows().size(), 2u);
}

// Opens one record in two windows: one that shows the record's interpretation and one that keeps
// settings of its own. The dialog is answered by the hook, always with the calendar-day preset, so
// the tests differ in which window is active and in the answer.
class ChooseInterpretation : public MainWindowCommands
{
protected:
    void SetUp() override
    {
        MainWindowCommands::SetUp();
        record = &Open(QStringLiteral("Ash"));
        form.Records().setCurrentRecord(record);
        solar.Editable().setAsSolar();
        LogOn = [this](TVaskForm& shown) {
            auto* dialog = dynamic_cast<TfInterpretationMode*>(&shown);
            if (!dialog)
                return mrCancel;
            ++dialogs;
            // Set whatever the answer is, so that the cancelled case shows a changed dialog being
            // dropped.
            dialog->setInterpretation(solar.Locked());
            return answer;
        };
        // Added first, so the window added after it is the active one when a test starts.
        plain = AddWindow<TCountingRecordWindow>(record);
        keeps = AddWindow<TCountingKeepsWindow>(record);
        // Binding the record may have counted as changes already; from here the counts show the
        // command's effect alone.
        plain->Changes = keeps->Changes = 0;
    }

    bool RecordIsSolar() const { return record->Locked().Demographic().IsSolarInterpretation(); }

    TSpirometryRecordContainer* record = nullptr;
    TInterpretationContainer solar;
    int answer = mrOk;
    int dialogs = 0;
    TCountingRecordWindow* plain = nullptr;
    TCountingKeepsWindow* keeps = nullptr;
};

TEST_F(ChooseInterpretation, AWindowKeepingItsOwnSettingsTakesTheChoiceAlone)
{
    Run("actnChooseInterpretation");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(keeps->Changes, 1);
    EXPECT_EQ(plain->Changes, 0);
    EXPECT_FALSE(RecordIsSolar());
    // Given once, and with the calendar-day preset, while the record itself stays as it was.
    EXPECT_EQ(keeps->GivenSolar, std::vector<bool>{true});
}

TEST_F(ChooseInterpretation, OtherwiseTheRecordTakesItInOneChange)
{
    // Makes the window without settings of its own the active one, which turns the choice over to
    // the record.
    Activate(plain);
    form.RunUpdatePass();
    EXPECT_EQ(form.pInterpretation->text(), QStringLiteral("Interpretation as Recommended"));
    Run("actnChooseInterpretation");
    EXPECT_TRUE(RecordIsSolar());
    // Both windows show the record, so both hear of the change, and once each. The other window's
    // own settings are not touched, which is why it was given nothing.
    EXPECT_EQ(plain->Changes, 1);
    EXPECT_EQ(keeps->Changes, 1);
    EXPECT_TRUE(keeps->GivenSolar.empty());
    form.RunUpdatePass();
    EXPECT_EQ(form.pInterpretation->text(), QStringLiteral("No Interpretation"));
}

TEST_F(ChooseInterpretation, CancelChangesNothing)
{
    answer = mrCancel;
    // Goes through both roads the choice can take. The casts give the list one pointer type,
    // without which the loop could not deduce its type.
    for (TVaskMDIChild* active : {static_cast<TVaskMDIChild*>(plain), static_cast<TVaskMDIChild*>(keeps)}) {
        Activate(active);
        Run("actnChooseInterpretation");
    }
    // Two dialogs were really shown, so nothing changed because of the cancel and not because the
    // command did nothing.
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(RecordIsSolar());
    EXPECT_TRUE(keeps->GivenSolar.empty());
    EXPECT_EQ(plain->Changes + keeps->Changes, 0);
}

TEST_F(MainWindowCommands, AddCommentOffersTheWholeRecordAndKeepsTheUserName)
{
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    form.Records().setCurrentRecord(&record);
    ProgramOptions().UserName = QStringLiteral("Nurse Ratched");
    // Filled in by the hook while the dialog is open, and checked after the command has returned.
    QStringList offered;
    QString nameShown;
    LogOn = [&](TVaskForm& shown) {
        auto* dialog = dynamic_cast<TfenterTarvoComment*>(&shown);
        // Any other dialog is cancelled, leaving the captured values empty so that the checks
        // below fail.
        if (!dialog)
            return mrCancel;
        for (int i = 0; i < dialog->lbSuggestedDates->count(); ++i)
            offered << dialog->lbSuggestedDates->item(i)->text();
        nameShown = dialog->UserName();
        dialog->SetUserName(QStringLiteral("Dr Finlay"));
        dialog->SetComments(QStringLiteral("Off sick"));
        return mrOk;
    };
    MainFormAddComment();
    // Readings at noon on the 1st and the 5th of March 2024.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Whole Record (1st to the 5th of March 2024)")});
    EXPECT_EQ(nameShown, QStringLiteral("Nurse Ratched"));
    const TTarvoCommentListReadOnly& comments = record.Locked().Comments();
    // The comment is taken from the record itself and not from the dialog, which shows that the
    // accepted text was stored.
    ASSERT_EQ(comments.Count(), 1);
    EXPECT_EQ(comments.ReadOnlyItem(0).Comment(), QStringLiteral("Off sick"));
    EXPECT_EQ(comments.ReadOnlyItem(0).UserName(), QStringLiteral("Dr Finlay"));
    // The name typed over the old one becomes the name offered next time.
    EXPECT_EQ(ProgramOptions().UserName, QStringLiteral("Dr Finlay"));
}

TEST_F(MainWindowCommands, AddOpinionIsNowWithoutAScoreAndKeepsTheNameAlsoOnCancel)
{
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    form.Records().setCurrentRecord(&record);
    ProgramOptions().UserName = QStringLiteral("Nurse Ratched");
    // Captured by reference, so changing it further down changes the hook's answer for the second
    // run.
    int answer = mrCancel;
    QString caption;
    LogOn = [&](TVaskForm& shown) {
        auto* dialog = dynamic_cast<TfEnterOpinion*>(&shown);
        if (!dialog)
            return mrCancel;
        // Joins the title, the label and the offered name into one text, to be compared at one go.
        caption = dialog->windowTitle() + u'|' + dialog->lblComments->text() + u'|' + dialog->UserName();
        EXPECT_EQ(dialog->Verdict(), esNone);
        dialog->SetUserName(QStringLiteral("Dr Finlay"));
        dialog->SetComments(QStringLiteral("Probable"));
        return answer;
    };
    MainFormAddOpinion();
    EXPECT_EQ(caption, QStringLiteral("Add Opinion|Opinion:|Nurse Ratched"));
    // Cancelled, so no opinion is added, yet the name typed in the dialog has been kept.
    EXPECT_EQ(record.Locked().Opinions().Count(), 0);
    EXPECT_EQ(ProgramOptions().UserName, QStringLiteral("Dr Finlay"));

    answer = mrOk;
    // The opinion is dated by the command itself, so its time must lie between this moment and the
    // check.
    const TDateTime before = Now();
    MainFormAddOpinion();
    ASSERT_EQ(record.Locked().Opinions().Count(), 1);
    const TTarvoOpinionReadOnly& opinion = record.Locked().Opinions().ReadOnlyItem(0);
    EXPECT_EQ(opinion.Opinion(), QStringLiteral("Probable"));
    EXPECT_EQ(opinion.ExpertScore(), esNone);
    EXPECT_GE(opinion.DT(), before);
    EXPECT_LE(opinion.DT(), Now());
}

TEST_F(MainWindowCommands, StandardEditCommandsServeTheActiveWindowFirstThenTheFocusedEdit)
{
    // A window without copying of its own, holding an edit.
    TVaskMDIChild* window = AddWindow<TVaskMDIChild>();
    auto* edit = new QLineEdit(QStringLiteral("peak flow"), window);
    window->setCentralWidget(edit);
    QCoreApplication::processEvents();
    edit->setFocus();
    // The edit commands look to the focused widget when the active window does no copying itself,
    // so the rest means nothing without the focus.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->deselect();
    // The clipboard is shared with the whole desktop; what lies on it would otherwise enable
    // Paste.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled("EditCopy1"));
    EXPECT_FALSE(Enabled("EditPaste1"));
    // Selects "peak" from "peak flow", so deleting it leaves " flow" with its leading blank.
    edit->setSelection(0, 4);
    EXPECT_TRUE(Enabled("EditCopy1"));
    EXPECT_TRUE(Enabled("EditCut1"));
    Run("EditCopy1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("peak"));
    Run("EditDelete1");
    EXPECT_EQ(edit->text(), QStringLiteral(" flow"));
    // Delete does not empty the clipboard, and the text copied before it can still be pasted.
    EXPECT_TRUE(Enabled("EditPaste1"));
    // A read-only edit with its text selected still lets the user copy, but nothing that would
    // change it.
    edit->setReadOnly(true);
    edit->selectAll();
    EXPECT_TRUE(Enabled("EditCopy1"));
    for (const char* name : {"EditCut1", "EditPaste1", "EditDelete1"})
        EXPECT_FALSE(Enabled(name)) << name;

    // A report window copies its page itself.
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    LogOn = [](TVaskForm&) { return mrCancel; };
    form.Records().setCurrentRecord(&record);
    Key(Qt::Key_R);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    // Copying is enabled here by the report window, with no text selected in an edit of its own.
    EXPECT_TRUE(Enabled("EditCopy1"));
}

TEST_F(MainWindowCommands, SaveAllSavesEveryModifiedRecordAndStaysWhileOneFails)
{
    TSpirometryRecordContainer& ash = Open(QStringLiteral("Ash"));
    TSpirometryRecordContainer& birch = Open(QStringLiteral("Birch"));
    Open(QStringLiteral("Cedar"));
    // Three records are open but none is modified, so there is nothing to save.
    EXPECT_FALSE(Enabled("actnSaveAll"));
    QStringList saved;
    // Refuses Birch and saves the others, clearing the modified mark as part of the save. Each
    // file saved is written down.
    const TScopedRecordSaveRoad road([&](TSpirometryRecordContainer& record, IProcessUserMessage*, bool) {
        if (&record == &birch)
            return false;
        saved << record.Locked().Filename();
        record.Editable().SetModified(false);
        return true;
    });
    for (TSpirometryRecordContainer* record : {&ash, &birch})
        record->Editable().SetModified(true);
    EXPECT_TRUE(Enabled("actnSaveAll"));
    Run("actnSaveAll");
    // Cedar was not modified and is not passed on to be saved. The failure of Birch leaves it
    // modified, which keeps the command enabled.
    EXPECT_EQ(saved, QStringList{QStringLiteral("/r/Ash.kxf")});
    EXPECT_TRUE(birch.Locked().Modified());
    EXPECT_TRUE(Enabled("actnSaveAll"));
}

// As the program saves: through the road that tries the server and the EPR
// first and writes a record of neither to its local file.
TEST_F(MainWindowCommands, SavingALocalRecordTheProgramsWaySaysSo)
{
    const TScopedRecordSaveRoad road(SaveSpirometryRecordWithServer);
    const TGlobalFileDialogs fileDialogs;
    // Opened in the test's data folder instead of "/r", because this save really writes a file.
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"), data.Path());
    form.Records().setCurrentRecord(&record);
    // The change made through Editable is what marks the record as modified and so enables the key
    // below.
    record.Editable().Demographic().SetFirstName(QStringLiteral("Anna"));
    Key(Qt::Key_S);
    EXPECT_TRUE(QFileInfo::exists(data.Path() + QStringLiteral("/Ash.kxf")));
    EXPECT_FALSE(record.Locked().Modified());
    EXPECT_EQ(form.pHint->text(), QStringLiteral("Record saved successfully"));
}

TEST_F(MainWindowCommands, SaveWritesAModifiedLocalRecordAndIsThenDisabled)
{
    // No road is in place, so the save goes to the local routine set up next.
    const TScopedRecordSaveRoad road(nullptr);
    const TScopedLocalRecordSave localSave(
        [](TSpirometryRecordContainer& record) { return SaveRecordWithOverwriteCheck(record.Saveable()); });
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"), data.Path());
    form.Records().setCurrentRecord(&record);
    record.Editable().Demographic().SetFirstName(QStringLiteral("Anna"));
    ASSERT_TRUE(record.Locked().Modified());
    Key(Qt::Key_S);
    EXPECT_TRUE(QFileInfo::exists(data.Path() + QStringLiteral("/Ash.kxf")));
    EXPECT_EQ(form.pHint->text(), QStringLiteral("Record saved successfully"));
    // Saving has cleared the modified mark, and the command goes by that.
    EXPECT_FALSE(Enabled("actnSave"));
}

} // namespace

namespace {

// The window's part of the work area, inside its sub-window's frame.
QRect InArea(const TVaskMDIChild& child)
{
    // Maps into the widget that holds the sub-windows, so that positions of different windows can
    // be compared.
    return QRect(child.mapTo(child.SubWindow()->parentWidget(), QPoint(0, 0)), child.size());
}

} // namespace

// Record windows open at the size their content asks for, within the work
// area, and each new one one cascade step on from the last.
TEST_F(MainWindowCommands, RecordWindowsOpenShowingTheirContentOneCascadeStepApart)
{
    // Room for the data sheet, not for the daily page.
    const QIcon previousIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(ProgramIcon());
    // Puts the icon back also when a failed ASSERT ends the test early. The saved icon is declared
    // first and so is still there when this runs.
    const TFinally restoreIcon([&previousIcon] { QApplication::setWindowIcon(previousIcon); });
    form.resize(1300, 900);
    QCoreApplication::processEvents();
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    FillReportFixture(record.Editable());
    form.Records().setCurrentRecord(&record);
    // The viewport is the parent of the sub-windows, so its rectangle and their geometry use the
    // same coordinates.
    const QRect area = form.MdiArea().viewport()->rect();

    Key(Qt::Key_R);
    auto* report = qobject_cast<TfTarvoReport*>(form.ActiveChild());
    ASSERT_NE(report, nullptr);
    report->SetSupressWarnings(true);
    EXPECT_TRUE(area.contains(report->SubWindow()->geometry())) << "never larger than the work area";
    // The Conclusions page, narrower than the work area, shows whole across.
    const QScrollArea& conclusions = *report->ScrollBoxes[TfTarvoReport::tabConclusions];
    // Makes sure the page is narrower than the work area with room for a frame; otherwise the
    // window could not show its whole width and the next check would ask too much.
    ASSERT_LT(conclusions.widget()->width(), area.width() - 40);
    EXPECT_GE(report->width(), conclusions.widget()->width());
    // The height may be limited by the work area: the smaller of the page and the area less 60 is
    // asked for.
    EXPECT_GE(report->height(), std::min(conclusions.widget()->height(), area.height() - 60));

    Key(Qt::Key_E);
    // Gives null when the active window is of another class, which the check below turns into a
    // plain failure.
    auto* sheet = qobject_cast<TfMDE*>(form.ActiveChild());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(area.contains(sheet->SubWindow()->geometry()));
    // The grid panel's width, and the bottom panel (Import Readings, x 10) in view.
    EXPECT_GE(sheet->width(), sheet->pnlMain->width());
    // The panel's rectangle is mapped into the visible part of the scrolled client, so containing
    // it means that it shows without scrolling.
    const QWidget& client = *sheet->sbClient->viewport();
    EXPECT_TRUE(client.rect().contains(
        QRect(sheet->pnlNavigation->mapTo(&client, QPoint(0, 0)), sheet->pnlNavigation->size())));

    // The second window stands one cascade step right of and below the first.
    const QPoint first = report->SubWindow()->pos();
    const QPoint second = sheet->SubWindow()->pos();
    // The step to the right is exactly 10; downwards any distance will do.
    EXPECT_EQ(second.x() - first.x(), 10);
    EXPECT_GT(second.y(), first.y());
    EXPECT_NE(InArea(*report).topLeft(), InArea(*sheet).topLeft());
    SaveForReview(form.grab().toImage(), QStringLiteral("main-window-report-and-sheet"));
}

TEST_F(MainWindowCommands, AMaximisedChildWindowsTitleShowsWithTheProgramsNameOnce)
{
    const QString name = QApplication::applicationDisplayName();
    TVaskMDIChild* child = AddWindow<TVaskMDIChild>();
    child->setWindowTitle(QStringLiteral("Tarvo Report"));
    child->SubWindow()->showMaximized();
    // The form's own title puts the child's title in brackets after the program's name, while the
    // native window gets the child's title alone.
    EXPECT_EQ(form.windowTitle(), name + QStringLiteral(" - [Tarvo Report]"));
    // The window system adds the program's name after this.
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Tarvo Report"));
    child->SubWindow()->showNormal();
    // Back at normal size the child's title no longer belongs to the main window, which leaves the
    // program's name.
    EXPECT_EQ(form.windowHandle()->title(), name);
}

TEST_F(MainWindowCommands, CommandPicturesMeanWhatTheCommandsDo)
{
    // Without a desktop theme, the standard pictures these stood in for were
    // a floppy disk, a red cross, a dustbin and a tick.
    const std::pair<const char*, QStyle::StandardPixmap> commands[] = {{"actnPrint", QStyle::SP_DriveFDIcon},
        {"actnHelp", QStyle::SP_DialogHelpButton}, {"EditCut1", QStyle::SP_DialogDiscardButton},
        {"EditPaste1", QStyle::SP_DialogApplyButton}};
    // Each command is paired with a picture it must not have.
    for (const auto& [name, wrong] : commands) {
        const QIcon icon = Command(name).Action().icon();
        // Checked first, because an empty picture would also differ from the wrong one and let the
        // comparison pass.
        ASSERT_FALSE(icon.isNull()) << name;
        // Both are drawn at the same size and compared pixel by pixel, as two icons cannot be
        // compared directly.
        EXPECT_NE(icon.pixmap(32, 32).toImage(),
            QApplication::style()->standardIcon(wrong).pixmap(32, 32).toImage())
            << name;
    }
    EXPECT_FALSE(ProgramIcon().isNull());
}
