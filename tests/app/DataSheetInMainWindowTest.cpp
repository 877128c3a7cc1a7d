#include "tests/app/MainWindowFixture.h"

#include "entry/TimeRangeClipboard.h"
#include "foundation/core/ClipboardStreams.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "record/Demographic.h"
#include "record/WorkExposure.h"
#include "server/LoginState.h"
#include "session/RecordSaving.h"
#include "tests/app/IdleCommandRoutines.h"
#include "tests/support/TempFolder.h"
#include "windows/entry/DataSheet.h"
#include "windows/entry/DataSheetCommands.h"
#include "windows/entry/TimeRangeDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>

namespace {

// The data sheet in the main window, worked with the mouse and the keys.
class DataSheetInMainWindow : public MainWindowCommands
{
protected:
    // Ash's record (readings at noon on 1 and 5 March 2024) in the test's own
    // folder, current, with its data sheet open, editing.
    TfMDE& OpenSheet()
    {
        record = &Open(QStringLiteral("Ash"), folder.Path());
        form.Records().setCurrentRecord(record);
        Key(Qt::Key_E);
        auto* sheet = qobject_cast<TfMDE*>(form.ActiveChild());
        EXPECT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Editing(), tsYes);
        sheet->Commands().actnFirst->trigger();
        EXPECT_EQ(sheet->FirstDayDate(), EncodeDate(2024, 3, 1));
        return *sheet;
    }
    // The user opens a menu of the menu bar and clicks one of its entries.
    void Choose(QMenu& menu, const QString& entry)
    {
        form.RunUpdatePass();
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
        ASSERT_TRUE(menu.isVisible());
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions())
            if (action->text().section(u'\t', 0, 0) == entry)
                chosen = action;
        ASSERT_NE(chosen, nullptr) << entry.toStdString();
        ASSERT_TRUE(chosen->isEnabled()) << entry.toStdString();
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());

        // The window the menu leaves is the main window again.
        QApplication::setActiveWindow(&form);
    }
    static void Drag(QWidget* from, QWidget* to)
    {
        QTest::mousePress(from, Qt::LeftButton, {}, from->rect().center());
        QTest::mouseMove(to, to->rect().center());
        QTest::mouseRelease(to, Qt::LeftButton, {}, to->rect().center());
    }
    QList<qint64> Times() const
    {
        QList<qint64> times;
        const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i)
            times << DateTimeToMSecs(timeline.getSpirometryReadOnly(i).DateTime());
        return times;
    }
    static qint64 March(int day, int hour, int minute = 0)
    {
        return DateTimeToMSecs(EncodeDateTime(2024, 3, day, hour, minute, 0, 0));
    }
    static QByteArray Snippet()
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(ClipboardMimeType(SnippetClipboardFormat())) : QByteArray();
    }

    TempFolder folder;
    TSpirometryRecordContainer* record = nullptr;
};

} // namespace

// Edit > Copy and Edit > Paste do what Ctrl+C and Ctrl+V do in the sheet.
TEST_F(DataSheetInMainWindow, TheEditMenuCopiesAndPastesTimeRanges)
{
    TfMDE& sheet = OpenSheet();
    // 11 am to 1 pm of 1 March: 10:30 to 13:30, the noon reading within.
    Drag(sheet.Cell(0, 10), sheet.Cell(0, 12));
    ASSERT_TRUE(sheet.FHasSelection);
    QTest::keyClick(sheet.Cell(0, 12), Qt::Key_C, Qt::ControlModifier);
    const QByteArray byKey = Snippet();
    ASSERT_FALSE(byKey.isEmpty());
    QApplication::clipboard()->clear();

    Choose(*form.EditMenu(), QStringLiteral("&Copy"));
    EXPECT_EQ(Snippet(), byKey);

    // Pasted at the 12 pm cell of 3 March (from 11:30) with "Move cells
    // forward": the noon reading of 5 March moves the span's 3 hours on, the
    // copied one lands 1.5 hours after the paste begins, as it lay in the span.
    QTest::mouseClick(sheet.Cell(2, 11), Qt::LeftButton);
    int inserts = 0;
    LogOn = [&](TVaskForm& shown) {
        inserts += dynamic_cast<TfInsertPasteSpace*>(&shown) != nullptr;
        return int(mrOk);
    };
    Choose(*form.EditMenu(), QStringLiteral("&Paste"));
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(3, 13), March(5, 15)}));
}

// After a save the cell in hand has the keyboard again.
TEST_F(DataSheetInMainWindow, TypingGoesOnInTheCellAfterASave)
{
    const TScopedRecordSaveRoad road([](TSpirometryRecordContainer& saved, IProcessUserMessage*, bool) {
        saved.Editable().SetModified(false);
        return true;
    });
    TfMDE& sheet = OpenSheet();
    TNumericEdit* cell = sheet.Cell(1, 11);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::keyClicks(cell, QStringLiteral("455"));
    QTest::keyClick(cell, Qt::Key_Down);
    ASSERT_TRUE(record->Locked().Modified());
    form.RunUpdatePass();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(record->Locked().Modified());

    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, sheet.Cell(1, 12));
    QTest::keyClicks(focus, QStringLiteral("465"));
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(2, 12), March(2, 13), March(5, 12)}));
}

// Ctrl+A is the main window's "Tarvo Audit Patient Data", also in a cell.
TEST_F(DataSheetInMainWindow, CtrlAInACellOpensTheAuditPatientData)
{
    struct TAudit : TIdleCommandRoutines
    {
        int chosen = 0;
        void ShowAuditSchemeDetails(int32_t) override { ++chosen; }
        void ChooseAuditSchemePatient(int32_t) override { ++chosen; }
    } routines;
    const TScopedMainCommandRoutines inPlace(&routines);
    CurrentLoginInfo() = ttarvologininfo{};
    TfMDE& sheet = OpenSheet();
    TNumericEdit* cell = sheet.Cell(0, 11);
    QTest::mouseClick(cell, Qt::LeftButton);
    cell->deselect();
    form.RunUpdatePass();
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(routines.chosen, 1);
    EXPECT_FALSE(cell->hasSelectedText());
    // The edit keys stay with the cell.
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("400"));
}

// Edit > Paste puts into a cell only what its keys could type.
TEST_F(DataSheetInMainWindow, TheEditMenuPastesIntoACellAsTheKeysWould)
{
    TfMDE& sheet = OpenSheet();
    TNumericEdit* cell = sheet.Cell(1, 11);
    QTest::mouseClick(cell, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("-50"));
    Choose(*form.EditMenu(), QStringLiteral("&Paste"));
    QTest::keyClick(cell, Qt::Key_Down);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(
        QStringLiteral(" | \"-50\" was not pasted: only the digits 0 to 9 can go into this box.")));
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(5, 12)}));

    QTest::mouseClick(cell, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("450"));
    Choose(*form.EditMenu(), QStringLiteral("&Paste"));
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(2, 12), March(5, 12)}));
}

// Ctrl+S after an exposure arrow: the box still shows the work period's
// exposure, its arrows stay usable, and typing goes on in the cell in hand.
TEST_F(DataSheetInMainWindow, AfterAnExposureArrowAndASaveTypingGoesOn)
{
    // The save stores the server's record id, as a save to the server does:
    // every window of the record recalculates while the main window is
    // disabled, and the sheet goes on showing the exposure of the cell in hand.
    QString duringSave;
    TfMDE* saving = nullptr;
    const TScopedRecordSaveRoad road([&](TSpirometryRecordContainer& saved, IProcessUserMessage*, bool) {
        TSpirometryRecord& editable = saved.Editable();
        {
            const TUpdateBracket<TSpirometryRecord> bracket(editable);
            editable.Demographic().SetInternetRecordID(7);
        }
        duringSave = saving->mWorkExposure->text();
        editable.SetModified(false);
        return true;
    });
    TfMDE& sheet = OpenSheet();
    saving = &sheet;
    {
        TSpirometryRecord& editable = record->Editable();
        const TUpdateBracket<TSpirometryRecord> bracket(editable);
        TWorkExposureList& exposures = editable.Demographic().Interpretation().WorkExposures();
        exposures.Add(QStringLiteral("Flour"), true, 0x00FFFF);
        exposures.Add(QStringLiteral("Dust"), true, 0xFF00FF);
        editable.AddEvent(EncodeDateTime(2024, 3, 2, 9, 0, 0, 0), oeStartWork);
        editable.AddEvent(EncodeDateTime(2024, 3, 2, 17, 0, 0, 0), oeEndWork);
    }
    TNumericEdit* cell = sheet.Cell(1, 10);
    QTest::mouseClick(cell, Qt::LeftButton);
    const QString first = sheet.mWorkExposure->text();
    ASSERT_FALSE(first.isEmpty());
    // The arrow takes the focus as a button does when clicked.
    sheet.sbWEUP->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(sheet.sbWEUP, Qt::LeftButton);
    const QString stepped = sheet.mWorkExposure->text();
    ASSERT_NE(stepped, first);
    form.RunUpdatePass();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(record->Locked().Modified());

    EXPECT_EQ(duringSave, stepped);
    EXPECT_EQ(sheet.mWorkExposure->text(), stepped);
    EXPECT_TRUE(sheet.sbWEUP->isEnabled());
    EXPECT_TRUE(sheet.sbWEDOWN->isEnabled());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, cell);
    QTest::keyClicks(focus, QStringLiteral("45"));
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(2, 9), March(2, 11), March(2, 17), March(5, 12)}));
}

// File > Exit while a record window holds back a warning of events out of
// order: the program closes without showing it.
TEST_F(DataSheetInMainWindow, ExitShowsNoEventsWarning)
{
    // Outlives the test body: the fixture closes what is still open.
    auto told = std::make_shared<QStringList>();
    LogOn = [told](TVaskForm& shown) {
        if (auto* box = dynamic_cast<Tfshowmessageandurl*>(&shown))
            *told << box->lmessage->text();
        return int(QDialog::Accepted);
    };
    const QStringList& warnings = *told;
    record = &Open(QStringLiteral("Ash"), folder.Path());
    form.Records().setCurrentRecord(record);
    // Ash's readings have no wake marker before them: the window warns at once.
    AddWindow<TCountingRecordWindow>(record);
    ASSERT_EQ(warnings.size(), 1);
    told->clear();
    Key(Qt::Key_E);
    auto* sheet = qobject_cast<TfMDE*>(form.ActiveChild());
    ASSERT_NE(sheet, nullptr);
    {
        TSpirometryRecord& editable = record->Editable();
        const TUpdateBracket<TSpirometryRecord> bracket(editable);
        editable.AddEvent(EncodeDateTime(2024, 3, 2, 9, 0, 0, 0), oeEndWork);
        editable.AddEvent(EncodeDateTime(2024, 3, 2, 10, 0, 0, 0), oeEndWork);
    }
    ASSERT_FALSE(record->Locked().Timeline().ValidEventOrder());
    ASSERT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();

    Run("actnExit");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(controller.AllRecords().Count(), 0);
}

// A maximised data sheet closed over another record window, which the work
// area then maximises: the sheet opened again comes maximised over the whole
// work area, with the cell in hand at the top left, and restores to a window
// of its own with its title bar.
TEST_F(DataSheetInMainWindow, ASheetReopenedAfterAMaximisedOneClosedFillsTheArea)
{
    record = &Open(QStringLiteral("Ash"), folder.Path());
    form.Records().setCurrentRecord(record);
    auto* other = AddWindow<TCountingRecordWindow>(record);
    Key(Qt::Key_E);
    Run("actnMaximise");
    Run("actnCloseWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form.ActiveChild(), other);
    ASSERT_TRUE(other->SubWindow()->isMaximized());

    Key(Qt::Key_E);
    auto* sheet = qobject_cast<TfMDE*>(form.ActiveChild());
    ASSERT_NE(sheet, nullptr);
    QMdiSubWindow* sub = sheet->SubWindow();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), form.MdiArea().viewport()->rect());
    EXPECT_EQ(sheet->FocusedCell(), 0);

    Run("actnRestore");
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_NE(sub->pos(), QPoint(0, 0));
    EXPECT_GT(sheet->y(), 0); // below its own title bar
    EXPECT_LT(sub->height(), form.MdiArea().viewport()->height());
}

// Window > Maximise and Window > Restore hide the sheet's window for a moment:
// the keyboard stays in the cell in hand, and the next reading typed lands in it.
TEST_F(DataSheetInMainWindow, TypingGoesOnInTheCellAfterMaximiseAndRestore)
{
    TfMDE& sheet = OpenSheet();
    TNumericEdit* cell = sheet.Cell(1, 11);
    QTest::mouseClick(cell, Qt::LeftButton);
    for (const bool maximise : {true, false}) {
        Choose(*form.WindowMenu(), maximise ? QStringLiteral("Ma&ximise") : QStringLiteral("&Restore"));
        ASSERT_EQ(sheet.SubWindow()->isMaximized(), maximise);
        EXPECT_EQ(QApplication::focusWidget(), cell) << maximise;
        EXPECT_EQ(sheet.FocusedCell(), DataSheetGrid::CellIndex(1, 11)) << maximise;
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Times(), QList<qint64>({March(1, 12), March(2, 12), March(5, 12)}));
}

// A reading typed into a cell and not yet taken when the main window is
// closed (the window manager's close, Alt+F4) is taken before the question
// whether to save.
TEST_F(DataSheetInMainWindow, AReadingTypedBeforeClosingIsOfferedForSaving)
{
    TfMDE& sheet = OpenSheet();
    TNumericEdit* cell = sheet.Cell(1, 11);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::keyClicks(cell, QStringLiteral("455"));
    ASSERT_FALSE(record->Locked().Modified());
    auto whenAsked = std::make_shared<QList<qint64>>();
    Answer = [this, whenAsked](const QString&, uint32_t) {
        *whenAsked = Times();
        return IDNO;
    };
    EXPECT_TRUE(form.close());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Save records before closing? | ")));
    EXPECT_EQ(*whenAsked, QList<qint64>({March(1, 12), March(2, 12), March(5, 12)}));
}
