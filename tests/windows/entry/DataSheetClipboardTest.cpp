#include "windows/entry/DataSheet.h"
#include "windows/entry/DataSheetSelection.h"
#include "windows/entry/TimeRangeDialogs.h"
#include "windows/entry/TimeRangeKinds.h"

#include "entry/TimeRangeClipboard.h"
#include "foundation/core/ClipboardStreams.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryRecord.h"
#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using EntryFixture::March;

// 1 to 5 March 2024 at 08:00 (4 March is a Monday), with 09:00, 10:00 and
// 11:00 on Monday as well.
std::unique_ptr<TSpirometryRecordContainer> MondayRecord()
{
    auto record = EntryFixture::AnnOkafor();
    for (int hour = 9; hour <= 11; ++hour)
        record->Editable().AddReading(March(4, hour), {float(300 + 10 * hour)}, {ortPEF});
    return record;
}

QList<TDateTime> Times(const TSpirometryRecordContainer& record)
{
    QList<TDateTime> times;
    const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
    for (int i = 0; i < timeline.Count(); ++i)
        times << timeline.getSpirometryReadOnly(i).DateTime();
    return times;
}

// Date-times compared to the millisecond.
QList<qint64> MSecs(const QList<TDateTime>& times)
{
    QList<qint64> msecs;
    for (TDateTime t : times)
        msecs << DateTimeToMSecs(t);
    return msecs;
}

// The user answers "Remove" or "Insert": clicks the buttons given, then OK
// (or Cancel).
template <class T> class TAnswer
{
public:
    TAnswer(std::function<void(T&)> choose, bool ok = true)
        : FHandler([this, choose, ok](TVaskForm& form) {
            auto& dialog = dynamic_cast<T&>(form);
            ++Shown;
            if (choose)
                choose(dialog);
            return ok ? 1 : 2;
        })
    { }
    int Shown = 0;

private:
    TScopedShowModalHandler FHandler;
};

class DataSheetClipboard : public testing::Test
{
protected:
    std::unique_ptr<TfMDE> Open(TSpirometryRecordContainer& record, TDateTime firstDay)
    {
        auto sheet = std::make_unique<TfMDE>(nullptr, false, &record);
        sheet->resize(1100, 800);
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        sheet->ScrollTo(firstDay);
        return sheet;
    }
    static QPoint Centre(QWidget* widget) { return widget->rect().center(); }
    // A left-button drag over the sheet's value boxes.
    static void Drag(TfMDE& sheet, QWidget* from, QWidget* to)
    {
        QTest::mousePress(from, Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(to, Centre(to));
        QTest::mouseRelease(to, Qt::LeftButton, {}, Centre(to));
        QApplication::processEvents();
        Q_UNUSED(sheet);
    }
    QByteArray Saved(TSpirometryRecordContainer& record)
    {
        const QString file = folder.File(QStringLiteral("record.kxf"));
        record.Editable().SetFilename(file);
        record.Saveable().SaveToXMLNoOverwriteCheck();
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }

    TempFolder folder;
    EntryFixture::TOwnOptions options;
    EntryFixture::TBoxes boxes;
};

} // namespace

TEST_F(DataSheetClipboard, DragCutAndPasteIntoAnotherRecord)
{
    auto first = MondayRecord();
    auto sheet = Open(*first, March(4));
    ASSERT_EQ(sheet->FirstDayDate(), March(4));
    ASSERT_EQ(sheet->Editing(), tsYes);

    // Monday's 8 am cell to its 10 am cell: 07:30 to 10:30.
    Drag(*sheet, sheet->Cell(0, 7), sheet->Cell(0, 9));
    EXPECT_TRUE(sheet->FHasSelection);
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelStartDT), DateTimeToMSecs(March(4, 7, 30)));
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelEndDT), DateTimeToMSecs(March(4, 10, 30)));
    const QColor selected = sheet->Cell(0, 8)->palette().color(QPalette::Base);
    EXPECT_NE(selected, sheet->Cell(0, 11)->palette().color(QPalette::Base));
    EXPECT_TRUE(sheet->CanEditCut());
    EXPECT_TRUE(sheet->CanEditDelete());

    // Cut with "Move cells backward": the three readings go, later items three hours earlier.
    {
        const TAnswer<TfCutRemoveSpace> user([](TfCutRemoveSpace& dialog) { dialog.rbBackward->click(); });
        sheet->EditCut();
        EXPECT_EQ(user.Shown, 1);
    }
    EXPECT_EQ(MSecs(Times(*first)), MSecs({March(1, 8), March(2, 8), March(3, 8), March(4, 8), March(5, 5)}));
    EXPECT_EQ(first->Locked().Timeline().getSpirometryReadOnly(3).DateTime(), March(4, 8));
    EXPECT_FALSE(sheet->FHasSelection);
    EXPECT_TRUE(ClipboardHoldsSnippet());

    // Into a second record at its 10 am cell of 2 March: in at 09:30, later items three hours on.
    auto second = EntryFixture::AnnOkafor();
    auto other = Open(*second, March(1));
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    EXPECT_FALSE(other->CanEditPaste()); // no focused cell
    other->Cell(1, 9)->setFocus();
    ASSERT_EQ(other->FocusedCellDateTime(), March(2, 10));
    ASSERT_TRUE(other->CanEditPaste());
    {
        const TAnswer<TfInsertPasteSpace> user(
            [](TfInsertPasteSpace& dialog) { EXPECT_TRUE(dialog.rbForward->isChecked()); });
        other->EditPaste();
    }
    EXPECT_EQ(MSecs(Times(*second)),
        MSecs({March(1, 8), March(2, 8), March(2, 10), March(2, 11), March(2, 12), March(3, 11), March(4, 11),
            March(5, 11)}));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(DataSheetClipboard, KeyboardSelectionAndTheUpdateRules)
{
    auto record = MondayRecord();
    auto sheet = Open(*record, March(4));

    // One cell pressed and released is no selection.
    Drag(*sheet, sheet->Cell(0, 7), sheet->Cell(0, 7));
    EXPECT_FALSE(sheet->FHasSelection);
    EXPECT_FALSE(sheet->CanEditCopy());

    // Shift+Down from the 8 am cell selects two cells at once; a key without Shift clears it.
    sheet->Cell(0, 7)->setFocus();
    QTest::keyClick(sheet->Cell(0, 7), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(sheet->FocusedCell(), 8 * 7);
    EXPECT_TRUE(sheet->FHasSelection);
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelStartDT), DateTimeToMSecs(March(4, 7, 30)));
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelEndDT), DateTimeToMSecs(March(4, 9, 30)));
    QTest::keyClick(sheet->Cell(0, 8), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelEndDT), DateTimeToMSecs(March(4, 10, 30)));
    QTest::keyClick(sheet->Cell(0, 9), Qt::Key_Up);
    EXPECT_FALSE(sheet->FHasSelection);

    // Copy takes both kinds and works read-only; Cut and Delete need editing.
    QTest::keyClick(sheet->Cell(0, 8), Qt::Key_Down, Qt::ShiftModifier);
    sheet->setReadOnly(true);
    ASSERT_TRUE(sheet->FHasSelection);
    EXPECT_TRUE(sheet->CanEditCopy());
    EXPECT_FALSE(sheet->CanEditCut());
    EXPECT_FALSE(sheet->CanEditDelete());
    QApplication::clipboard()->setText(QStringLiteral("410"));
    sheet->EditCopy();
    EXPECT_TRUE(ClipboardHoldsSnippet());

    // Paste needs editing and the private format: text alone does not do.
    sheet->setReadOnly(false);
    sheet->Cell(2, 3)->setFocus();
    EXPECT_TRUE(sheet->CanEditPaste());
    QApplication::clipboard()->setText(QStringLiteral("410"));
    EXPECT_FALSE(sheet->CanEditPaste());
}

// Each key in a cell and each left press in the grid is told once, a cell's
// key after the selection has had it.
TEST_F(DataSheetClipboard, KeysAndPressesInTheGridAreToldOnce)
{
    auto record = MondayRecord();
    auto sheet = Open(*record, March(4));
    QStringList told;
    QObject::connect(sheet.get(), &TfMDE::CellKeyPressed, [&](int key, Qt::KeyboardModifiers modifiers) {
        told << QStringLiteral("key %1 %2 %3")
                    .arg(key)
                    .arg(modifiers.testFlag(Qt::ShiftModifier))
                    .arg(sheet->FKeyboardSelecting);
    });
    QObject::connect(
        sheet.get(), &TfMDE::GridPressed, [&](QPoint, Qt::KeyboardModifiers) { told << "press"; });
    sheet->Cell(0, 7)->setFocus();
    QTest::keyClick(sheet->Cell(0, 7), Qt::Key_Down, Qt::ShiftModifier);
    QTest::mousePress(sheet->Cell(1, 3), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mousePress(sheet->Picture(2, 3), Qt::LeftButton, {}, QPoint(2, 2));
    // The key press that Shift+Down sends for Shift comes first.
    const QStringList once = {QStringLiteral("key %1 1 0").arg(int(Qt::Key_Shift)),
        QStringLiteral("key %1 1 1").arg(int(Qt::Key_Down)), "press", "press"};
    EXPECT_EQ(told, once);
}

TEST_F(DataSheetClipboard, CancelAndUnreadableSnippetsChangeNothing)
{
    auto record = MondayRecord();
    auto sheet = Open(*record, March(4));
    const QByteArray before = Saved(*record);

    Drag(*sheet, sheet->Cell(0, 7), sheet->Cell(0, 9));
    ASSERT_TRUE(sheet->FHasSelection);
    {
        // "Remove" is back to its defaults at every show.
        const TAnswer<TfCutRemoveSpace> user(
            [](TfCutRemoveSpace& dialog) {
                EXPECT_TRUE(dialog.rbNoMove->isChecked());
                EXPECT_TRUE(dialog.gbDelete->rbeventsandreadings->isChecked());
                dialog.rbBackward->click();
                dialog.gbDelete->rbevents->click();
            },
            false);
        sheet->EditCut();
        sheet->EditDelete();
        EXPECT_EQ(user.Shown, 2);
    }
    EXPECT_TRUE(sheet->FHasSelection);

    // Garbage under the private format: the message, and the record as it was.
    auto garbage = std::make_unique<QMimeData>();
    garbage->setData(ClipboardMimeType(SnippetClipboardFormat()), QByteArray("\x01not a snippet<<"));
    QApplication::clipboard()->setMimeData(garbage.release());
    QStringList popups;
    const TScopedMessageAndUrlBox popup(
        [&](const QString& caption, const QString& text, const QString&, bool) {
            popups << caption + ": " + text;
            return 1;
        });
    sheet->Cell(1, 3)->setFocus();
    {
        const TAnswer<TfInsertPasteSpace> cancel(nullptr, false);
        sheet->EditPaste();
    }
    {
        const TAnswer<TfInsertPasteSpace> user(nullptr);
        sheet->EditPaste();
    }
    EXPECT_EQ(popups,
        QStringList{"Copy and paste error: Unable to open the clipboard, it has probably been locked "
                    "by another program."});
    EXPECT_EQ(Saved(*record), before);
}

TEST_F(DataSheetClipboard, DraggingBeyondTheGridScrollsToTheEnd)
{
    for (const auto& [distance, interval] : {std::pair{0, 500}, {20, 400}, {-20, 400}, {100, 0}, {250, 0}})
        EXPECT_EQ(TDataSheetSelection::ScrollInterval(distance), interval) << distance;

    auto record = MondayRecord();
    auto sheet = Open(*record, March(1));
    QWidget* start = sheet->Cell(0, 7);
    QTest::mousePress(start, Qt::LeftButton, {}, Centre(start));
    // 100 pixels right of the last column: a day at once, then as fast as the timer comes.
    const QRect last = sheet->Cell(6, 7)->geometry().united(sheet->Picture(6, 7)->geometry());
    const QPoint beyond = start->mapFrom(sheet->pnlMain, QPoint(last.right() + 100, last.center().y()));
    QTest::mouseMove(start, beyond);
    EXPECT_EQ(sheet->FirstDayDate(), March(2));
    EXPECT_TRUE(sheet->FSelTimerActive);
    // Never beyond the last day of the record.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->FirstDayDate() == March(5); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(sheet->FirstDayDate(), March(5));
    QTest::mouseRelease(start, Qt::LeftButton, {}, beyond);
    EXPECT_FALSE(sheet->FSelTimerActive);
    EXPECT_TRUE(sheet->FHasSelection);
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelStartDT), DateTimeToMSecs(March(1, 7, 30)));
    EXPECT_EQ(DateTimeToMSecs(sheet->FSelEndDT), DateTimeToMSecs(March(11, 8, 30)));
}

// Presses that no control takes reach the sheet window itself: outside the
// grid they neither select nor end the program.
TEST_F(DataSheetClipboard, PressesOutsideTheGridLeaveTheSelection)
{
    auto record = MondayRecord();
    auto sheet = Open(*record, March(4));
    sheet->resize(sheet->width(), sheet->pnlMain->height() + sheet->pnlNavigation->height() + 200);
    Drag(*sheet, sheet->Cell(0, 7), sheet->Cell(0, 9));
    ASSERT_TRUE(sheet->FHasSelection);
    const TDateTime start = sheet->FSelStartDT;
    const TDateTime end = sheet->FSelEndDT;

    QWidget* panel = sheet->pnlNavigation;
    const QRect help = sheet->sbHelp->geometry();
    const QRect after = sheet->sbImportReadings->geometry();
    ASSERT_LT(after.right(), help.left());
    const std::pair<QWidget*, QPoint> presses[] = {
        // The grey area below the bottom panel.
        {sheet.get(), QPoint(10, sheet->height() - 10)},
        // The bottom panel's left margin, a gap between two of its buttons, its empty right end.
        {panel, QPoint(1, panel->height() / 2)},
        {panel, QPoint((after.right() + help.left()) / 2, help.center().y())},
        {panel, QPoint(panel->width() - 2, panel->height() / 2)},
    };
    for (const auto& [widget, at] : presses) {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        EXPECT_TRUE(sheet->FHasSelection) << at.x() << ", " << at.y();
        EXPECT_EQ(sheet->FSelStartDT, start);
        EXPECT_EQ(sheet->FSelEndDT, end);
    }
}
