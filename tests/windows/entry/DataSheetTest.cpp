/*
 * Drives the data sheet, a grid of seven days by 24 hours, with real key and mouse events and
 * checks what reaches the record. SheetWeek builds a record, Open hands it to a visible, active
 * sheet, Type and Enter work on single cells, and SheetItems turns the timeline into lines to
 * compare with an expected list. Message boxes are collected in boxes.Texts, so a refusal is
 * checked by its message as well as by the unchanged record. Nothing in the sheet can be used
 * before Open, and most edits are stored only when the cell is left.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Interpretation.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryReading.h"
#include "windows/entry/DateTimeIndicator.h"

#include "foundation/core/UpdateBracket.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/EntryFixture.h"
#include "tests/windows/entry/HeaderEditorFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A time in March 2025 with zero seconds and milliseconds, so that it formats exactly as in the
// expected lines.
TDateTime SheetMarch(int day, int hour, int minute = 0)
{
    return EncodeDateTime(2025, 3, day, hour, minute, 0, 0);
}

// Seven days from Monday 3 March 2025: wake up 07:00, readings 07:30,
// 12:00, 17:00 and 22:00 (PEF 500, 520, 520, 500 on the first day, 480 on
// the others; FEV1 a hundredth of the PEF), go to bed 23:00.
std::unique_ptr<TSpirometryRecordContainer> SheetWeek(int days = 7)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    // Closed only when the function returns, after the result has been handed over. The record
    // itself is on the heap, so the reference still holds then.
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    // Each day adds six items in time order. The first day therefore fills indexes 0 to 5: wake
    // up, the readings of 07:30, 12:00, 17:00 and 22:00, and go to bed. The tests below edit their
    // expected lists by these indexes.
    for (int day = 3; day < 3 + days; ++day) {
        editable.AddEvent(SheetMarch(day, 7), oeWakeUp);
        const float first[] = {500, 520, 520, 500};
        const int hours[] = {7, 12, 17, 22};
        for (int i = 0; i < 4; ++i) {
            const float pef = day == 3 ? first[i] : 480;
            editable.AddReading(
                SheetMarch(day, hours[i], i == 0 ? 30 : 0), {pef, pef / 100}, {ortPEF, ortFEV1});
        }
        editable.AddEvent(SheetMarch(day, 23), oeGoToBed);
    }
    return record;
}

// The readings and markers of a record as "<kind> dd hh:nn = value" lines.
QStringList SheetItems(const TSpirometryRecordContainer& record)
{
    QStringList lines;
    const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        // The kind is the number of the enum value. The expected lines spell it out: 6 is a
        // reading, 2 the start of work and 4 go to bed, so renumbering the enum breaks them.
        QString line = QString::number(int(item.ItemType())) + u' '
            + FormatDateTime(QStringLiteral("dd hh:nn:ss"), item.DateTime());
        // Only a reading has a value, so the type is tested before AsReading is called. The value
        // is the PEF, and a change to FEV1 alone does not show in these lines.
        if (item.ItemType() == oeReading)
            line += QStringLiteral(" = ") + QString::number(item.AsReading().getValue(ortPEF));
        lines << line;
    }
    return lines;
}

// Saves the record under the given name and returns the bytes of the file. It can be called again
// with the same name, as the save skips the overwrite check. If the file can't be opened the test
// fails, but the function still returns, with no bytes.
QByteArray SheetSaved(TSpirometryRecordContainer& record, const QString& file)
{
    record.Editable().SetFilename(file);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    QFile saved(file);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    return saved.readAll();
}

// Holds the record and the sheet opened on it. The sheet has only a plain pointer to the record,
// so it is declared last and destroyed first.
class DataSheetTest : public testing::Test
{
protected:
    // Takes over the record and shows it. Call it once in a test: a second call would free the old
    // record while the old sheet still points to it.
    void Open(std::unique_ptr<TSpirometryRecordContainer> made)
    {
        record = std::move(made);
        sheet = std::make_unique<TfMDE>(nullptr, false, record.get());
        sheet->show();
        // Focus changes are delivered only to the active window, and leaving a cell is what stores
        // its text. Without the wait the first keys could come too early.
        QApplication::setActiveWindow(sheet.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    }
    // Types text into the cell and leaves it downwards.
    void Type(int day, int row, const QString& text, Qt::Key leaveWith = Qt::Key_Down)
    {
        // Days and rows count from 0, and row r is labelled with the hour r + 1. A cell takes the
        // times around its label: 07:30 is in row 7, labelled 8 am, and 12:10 in row 11, labelled
        // 12 pm.
        TNumericEdit* cell = sheet->Cell(day, row);
        cell->setFocus();
        cell->selectAll();
        // Typing an empty string would send no key and leave the old text, so the selected text is
        // deleted instead.
        if (text.isEmpty())
            QTest::keyClick(cell, Qt::Key_Delete);
        else
            QTest::keyClicks(cell, text);
        // Moving out of the cell is the step that makes the sheet take the entry.
        QTest::keyClick(cell, leaveWith);
    }
    void Enter(int day, int row)
    {
        // Sets the focus without touching the text, so that Return meets the cell as it stands.
        sheet->Cell(day, row)->setFocus();
        QTest::keyClick(sheet->Cell(day, row), Qt::Key_Return);
    }
    QLabel* EditingLabel() const { return sheet->lblEditing; }

    EntryFixture::TOwnOptions options;
    EntryFixture::TBoxes boxes;
    std::unique_ptr<TSpirometryRecordContainer> record;
    std::unique_ptr<TfMDE> sheet;
};

TEST_F(DataSheetTest, ShowsTheWeek)
{
    Open(SheetWeek());
    EXPECT_EQ(sheet->windowTitle(), "Data Sheet");
    EXPECT_EQ(sheet->lblsDate[0]->text(), "Time");
    const QStringList headers = {
        "Mon 03 Mar", "Tue 04 Mar", "Wed 05 Mar", "Thu 06 Mar", "Fri 07 Mar", "Sat 08 Mar", "Sun 09 Mar"};
    // Label 0 heads the column of hours, so day d has label d + 1.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(sheet->lblsDate[d + 1]->text(), headers[d]);
    EXPECT_EQ(sheet->lblYear->text(), "2025");
    EXPECT_EQ(sheet->lblsTime[0]->text(), "1 am");
    EXPECT_EQ(sheet->lblsTime[10]->text(), "11 am");
    EXPECT_EQ(sheet->lblsTime[11]->text(), "12 pm");
    EXPECT_EQ(sheet->lblsTime[12]->text(), "1 pm");
    EXPECT_EQ(sheet->lblsTime[22]->text(), "11 pm");
    EXPECT_EQ(sheet->lblsTime[23]->text(), "12 am");
    EXPECT_EQ(sheet->lblsTimeR[23]->text(), "12 am");
    EXPECT_EQ(sheet->Cell(0, 7)->text(), "500");
    EXPECT_EQ(sheet->Cell(0, 11)->text(), "520");
    EXPECT_EQ(sheet->Cell(1, 11)->text(), "480");
    // The 07:00 wake-up belongs to row 6 and the 23:00 go to bed to row 22. Their picture indexes
    // are 0 and 3, and -1 stands for a cell without a marker.
    EXPECT_EQ(sheet->Picture(0, 6)->ILIndex(), 0);
    EXPECT_EQ(sheet->Picture(0, 22)->ILIndex(), 3);
    EXPECT_EQ(sheet->Picture(0, 7)->ILIndex(), -1);
    // A writable record under its calendar-day settings is edited by default.
    EXPECT_EQ(sheet->Editing(), tsYes);
    EXPECT_EQ(EditingLabel()->text(), "Editing");
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // Each day's reading indicator marks its four readings.
    EXPECT_EQ(sheet->ReadingIndicator(0)->IndicatedDateTimes().Locked().Count(), 4);
    // The last day's wake-up and go to bed.
    EXPECT_EQ(sheet->EventIndicator(6)->IndicatedDateTimes().Locked().Count(), 2);
}

// One entry typed under one of the two limits. Below the limit it is stored ten times larger,
// otherwise as typed: 85 gives 850 under the limit of 90 but 85 under the limit of 60.
struct TTypingCase
{
    const char* name;
    bool below60;
    const char* typed;
    float stored;
};

class DataSheetTyping : public DataSheetTest, public testing::WithParamInterface<TTypingCase>
{ };

TEST_P(DataSheetTyping, AddsOneReadingAtTheLabelledHour)
{
    Open(SheetWeek());
    (GetParam().below60 ? sheet->rb60 : sheet->rb90)->setChecked(true);
    const QStringList before = SheetItems(*record);
    // Row 1 is labelled 2 am and is empty in the week built above, so this adds a reading and
    // replaces none.
    Type(0, 1, QString::fromUtf8(GetParam().typed));
    QStringList expected = before;
    // 02:00 on the first day comes before the 07:00 wake-up, so the new line goes to the front.
    // Comparing the whole list also shows that no other item moved.
    expected.insert(0, QStringLiteral("6 03 02:00:00 = ") + QString::number(GetParam().stored));
    EXPECT_EQ(SheetItems(*record), expected);
    EXPECT_EQ(sheet->Cell(0, 1)->text(), QString::number(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Table, DataSheetTyping,
    testing::Values(TTypingCase{"FortyFiveBelow60", true, "45", 450},
        TTypingCase{"FortyFiveBelow90", false, "45", 450}, TTypingCase{"EightyFiveBelow90", false, "85", 850},
        TTypingCase{"NinetyFiveBelow90", false, "95", 95}, TTypingCase{"EightyFiveBelow60", true, "85", 85}),
    [](const testing::TestParamInfo<TTypingCase>& info) { return std::string(info.param.name); });

struct TPasteCase
{
    const char* name;
    const char* pasted;
    // The reading stored, or 0 when the paste is refused.
    float stored;
};

class DataSheetPaste : public DataSheetTest, public testing::WithParamInterface<TPasteCase>
{ };

// Pasted over the 500 of 07:30 on 3 March with the paste key: what the keys
// could not type is refused with a message, the cell showing what the record
// holds; the rest is stored as typing it would be.
TEST_P(DataSheetPaste, TakesWhatTheKeysCouldType)
{
    Open(SheetWeek());
    // Taken before the paste. A refused paste must leave exactly this list.
    QStringList expected = SheetItems(*record);
    const QString pasted = QString::fromUtf8(GetParam().pasted);
    QApplication::clipboard()->setText(pasted);
    TNumericEdit* cell = sheet->Cell(0, 7);
    cell->setFocus();
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_Down);
    const QString stored = QString::number(GetParam().stored);
    if (GetParam().stored == 0) {
        // An assertion, because the next checks read the first message. Exactly one is expected,
        // even though the cell is also left after the paste.
        ASSERT_EQ(boxes.Texts.size(), 1);
        // Only the first three characters are compared, so the check does not depend on how the
        // message shows the rest of a long or many-lined text.
        EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("\"") + pasted.left(3)))
            << boxes.Texts[0].toStdString();
        EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("was not pasted")))
            << boxes.Texts[0].toStdString();
        EXPECT_EQ(cell->text(), "500");
    } else {
        // The single reading in the cell keeps its own time of 07:30 and is not moved to the
        // labelled 8 am. Only its value changes.
        expected[expected.indexOf(QStringLiteral("6 03 07:30:00 = 500"))] =
            QStringLiteral("6 03 07:30:00 = ") + stored;
        EXPECT_EQ(boxes.Texts, QStringList());
        EXPECT_EQ(cell->text(), stored);
    }
    EXPECT_EQ(SheetItems(*record), expected);
}

// A line break after the one number is accepted, as in "460\r\n", while breaks between numbers are
// refused. A stored value of 0 can mean refusal because no accepted case stores 0.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetPaste,
    testing::Values(TPasteCase{"Negative", "-50", 0}, TPasteCase{"Exponent", "1e5", 0},
        TPasteCase{"Decimal", "4.5", 0}, TPasteCase{"Whole", "450", 450},
        TPasteCase{"FourDigits", "9999", 9999}, TPasteCase{"SpreadsheetCell", "460\r\n", 460},
        TPasteCase{"LetterO", "4OO", 0}, TPasteCase{"WithUnit", "400 L/min", 0},
        TPasteCase{"ManyLines", "400\n410\n420", 0}),
    [](const testing::TestParamInfo<TPasteCase>& info) { return std::string(info.param.name); });

// Text that no key could type, brought into a cell by any other way, is
// not recorded when the cell is left: the user is told and the cell shows
// what the record holds.
TEST_F(DataSheetTest, ACommitRefusesNegativesAndTextThatIsNoNumber)
{
    Open(SheetWeek());
    const QStringList before = SheetItems(*record);
    TNumericEdit* cell = sheet->Cell(0, 7);
    cell->setFocus();
    cell->selectAll();
    // Inserting sends no key events, so the text is in the cell before any key is looked at and
    // has to be caught when the cell is left.
    cell->insert(QStringLiteral("-50"));
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(boxes.Texts, QStringList{"Readings below 0 are not allowed"});
    EXPECT_EQ(cell->text(), "500");

    TNumericEdit* empty = sheet->Cell(0, 1);
    empty->setFocus();
    empty->insert(QStringLiteral("4OO"));
    // Leaves the cell by a click elsewhere, so the check is shown to hang on leaving and not on
    // the arrow key.
    QTest::mouseClick(sheet->Cell(2, 2), Qt::LeftButton);
    // The list keeps the messages of the whole test, so the first one is expected again.
    EXPECT_EQ(boxes.Texts,
        QStringList(
            {"Readings below 0 are not allowed", "\"4OO\" is not a number, so it was not recorded."}));
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(SheetItems(*record), before);
}

TEST_F(DataSheetTest, TypingReplacesClearsAndRefuses)
{
    auto made = SheetWeek();
    // With the 12:00 reading this puts two into row 11, which then shows "Overlap" and no number.
    // The new item has index 3, between 12:00 and 17:00.
    made->Editable().AddReading(SheetMarch(3, 12, 10), {530}, {ortPEF});
    Open(std::move(made));
    ASSERT_EQ(sheet->Cell(0, 11)->text(), "Overlap");
    const QStringList before = SheetItems(*record);

    // Over "Overlap": both readings become one at the labelled hour.
    Type(0, 11, QStringLiteral("610"));
    QStringList expected = before;
    // Index 3 is the 12:10 reading, which goes. Index 2, at 12:00, takes the typed value.
    expected.removeAt(3);
    expected[2] = QStringLiteral("6 03 12:00:00 = 610");
    EXPECT_EQ(SheetItems(*record), expected);

    // "0" changes nothing, and the cell shows the reading again.
    Type(0, 11, QStringLiteral("0"));
    EXPECT_EQ(SheetItems(*record), expected);
    EXPECT_EQ(sheet->Cell(0, 11)->text(), "610");

    // Too large: a message, no change, and the user kept in the cell, told
    // nothing new at the next key.
    Type(0, 16, QStringLiteral("2147483647"));
    EXPECT_EQ(boxes.Texts, QStringList{"Readings over 2147483647 are not allowed"});
    EXPECT_EQ(SheetItems(*record), expected);
    // Cells are numbered row by row, seven to a row, so row 16 of day 0 is 112. The focus has not
    // moved although Down was pressed.
    ASSERT_EQ(sheet->FocusedCell(), 16 * 7);
    QTest::keyClick(sheet->Cell(0, 16), Qt::Key_Down);
    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(sheet->FocusedCell(), 16 * 7);
    EXPECT_EQ(SheetItems(*record), expected);

    // Cleared: the reading goes.
    Type(0, 16, QString());
    // With the 12:10 reading gone, index 3 is the one at 17:00, which is the cell in row 16. Its
    // large entry was never stored, so clearing removes the original reading.
    expected.removeAt(3);
    EXPECT_EQ(SheetItems(*record), expected);
}

// The message box takes the focus from the cell while it is up, as a modal
// box does, and gives it back when closed.
TEST_F(DataSheetTest, AReadingOverTheLimitIsToldOncePerEntry)
{
    Open(SheetWeek());
    const QStringList before = SheetItems(*record);
    QStringList told;
    // Takes the place of the fixture's handler in this test and opens a real window. The cell
    // loses the focus and gets it back while the message is up, so a sheet that checked the entry
    // again on that focus change would tell the user twice.
    const TScopedMessageBoxHandler box([&](const QString&, const QString& text, uint32_t) {
        told << text;
        QLineEdit modal;
        modal.show();
        QApplication::setActiveWindow(&modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&modal));
        modal.close();
        QApplication::setActiveWindow(sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        return IDOK;
    });
    const QString tooLarge = QStringLiteral("Readings over 2147483647 are not allowed");

    TNumericEdit* cell = sheet->Cell(2, 9);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::keyClicks(cell, QStringLiteral("99999999999"));
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(told, QStringList{tooLarge});
    // Leaving again by key and then by mouse, with the refused text untouched, must add no
    // message.
    QTest::keyClick(cell, Qt::Key_Down);
    QTest::mouseClick(sheet->Cell(3, 9), Qt::LeftButton);
    EXPECT_EQ(told, QStringList{tooLarge});
    EXPECT_EQ(SheetItems(*record), before);

    // Typed again, the entry is new and told again; a sound value is stored.
    QTest::mouseClick(cell, Qt::LeftButton);
    // The same digits are typed again, but over a selection, which makes them a new entry with its
    // own message.
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("99999999999"));
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(told, QStringList({tooLarge, tooLarge}));
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("455"));
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(told.size(), 2);
    // Day 2 is 5 March and row 9 is labelled 10 am, a cell that was empty before.
    EXPECT_TRUE(SheetItems(*record).contains(QStringLiteral("6 05 10:00:00 = 455")));
}

// Typing over a cell reached with the arrow keys replaces its value.
TEST_F(DataSheetTest, ArrowKeysIntoACellSelectItsText)
{
    Open(SheetWeek());
    QStringList expected = SheetItems(*record);
    TNumericEdit* above = sheet->Cell(1, 10);
    QTest::mouseClick(above, Qt::LeftButton);
    QTest::keyClick(above, Qt::Key_Down);
    // Row 11 of the second day is cell 78. Down was pressed in row 10, so the focus came by the
    // arrow key and not by a click.
    ASSERT_EQ(sheet->FocusedCell(), 11 * 7 + 1);
    // Typed without selecting anything first. If the arrow key had not selected the old text, the
    // digits would be added to 480 instead of replacing it.
    QTest::keyClicks(sheet->Cell(1, 11), QStringLiteral("390"));
    QTest::keyClick(sheet->Cell(1, 11), Qt::Key_Up);
    const int noon = int(expected.indexOf(QStringLiteral("6 04 12:00:00 = 480")));
    // A line that is not found gives -1, which must not be used as an index below.
    ASSERT_GE(noon, 0);
    expected[noon] = QStringLiteral("6 04 12:00:00 = 390");
    EXPECT_EQ(SheetItems(*record), expected);
    // Down again from 11 am: the new value is selected, ready to be typed over.
    EXPECT_EQ(sheet->FocusedCell(), 10 * 7 + 1);
    QTest::keyClick(above, Qt::Key_Down);
    EXPECT_TRUE(sheet->Cell(1, 11)->hasSelectedText());
    EXPECT_EQ(sheet->Cell(1, 11)->selectedText(), QStringLiteral("390"));
}

// The header editor removes a work exposure while the sheet is open: the
// sheet's settings follow the record's exposures and editing stays open.
TEST_F(DataSheetTest, RemovingAnExposureInTheHeaderKeepsEditingOpen)
{
    auto made = SheetWeek();
    made->Editable().Demographic().AddWorkExposure(QStringLiteral("Welding"), true, 0x0000FF);
    Open(std::move(made));
    ASSERT_EQ(sheet->Editing(), tsYes);
    const HeaderEditorFixture::TModelAnswers answers;
    HeaderEditorFixture::TUser user;
    // Plays the user while the header editor is open: picks the exposure by its exact name and
    // presses the remove button.
    user.Editor = [](TfHeaderDataEntry& form) {
        const QList<QListWidgetItem*> welding =
            form.clbWorkExposures->findItems(QStringLiteral("Welding"), Qt::MatchExactly);
        ASSERT_EQ(welding.size(), 1);
        form.clbWorkExposures->setCurrentItem(welding.front());
        form.btnRemoveWorkExposure->click();
    };
    ASSERT_EQ(HeaderEditorFixture::EditWith(*record, user), mrOk);
    ASSERT_EQ(record->Locked().Demographic().Interpretation().WorkExposures().Count(), 1);

    // Settings that differ from the record's would count as another interpretation and close
    // editing, as OtherInterpretationsAreNotEdited shows. The sheet must therefore drop the
    // exposure too.
    EXPECT_EQ(sheet->Editing(), tsYes);
    EXPECT_EQ(sheet->Interpretation().WorkExposures().Count(), 1);
    EXPECT_TRUE(sheet->Interpretation().WorkExposures().ReadOnlyItem(0).Included());
    EXPECT_FALSE(sheet->HighlightInterpretation());
    // Stores a reading to show that the cells really take input and that the editing state is not
    // just a flag.
    Type(2, 9, QStringLiteral("455"));
    EXPECT_TRUE(SheetItems(*record).contains(QStringLiteral("6 05 10:00:00 = 455")));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(DataSheetTest, EnterCyclesTheMarkersOfAnEmptyCell)
{
    Open(SheetWeek());
    const QStringList before = SheetItems(*record);
    // 10 am on Monday, after the wake-up at 07:00: start of work one minute before the hour.
    Enter(0, 9);
    QStringList expected = before;
    // 09:59 falls between the 07:30 reading at index 1 and the 12:00 one, so the marker takes
    // index 2.
    expected.insert(2, QStringLiteral("2 03 09:59:00"));
    EXPECT_EQ(SheetItems(*record), expected);
    // Then go to bed two minutes after it.
    Enter(0, 9);
    expected[2] = QStringLiteral("4 03 10:02:00");
    EXPECT_EQ(SheetItems(*record), expected);
    // Then nothing.
    Enter(0, 9);
    EXPECT_EQ(SheetItems(*record), before);

    // Two markers in a cell: both go, none comes.
    record->Editable().AddEvent(SheetMarch(4, 15, 10), oeMedication);
    record->Editable().AddEvent(SheetMarch(4, 15, 20), oeMedication);
    // 15:10 and 15:20 share row 14, labelled 3 pm. Two markers in one cell give index 5 here,
    // unlike the 0 and 3 of the single markers in ShowsTheWeek.
    ASSERT_EQ(sheet->Picture(1, 14)->ILIndex(), 5);
    Enter(1, 14);
    EXPECT_EQ(SheetItems(*record), before);
}

TEST_F(DataSheetTest, ReadOnlyRecordNeverEdits)
{
    auto made = SheetWeek(3);
    made->Editable().SetIsReadOnly(true);
    Open(std::move(made));
    EXPECT_EQ(sheet->Editing(), tsNo);
    EXPECT_EQ(EditingLabel()->text(), "Read Only");
    // Shorter than a week: its last day in the last column.
    EXPECT_EQ(sheet->lblsDate[7]->text(), "Wed 05 Mar");
    EXPECT_EQ(sheet->lblsDate[1]->text(), "Thu 27 Feb");
    EXPECT_TRUE(sheet->Cell(6, 7)->isReadOnly());
    // Asking for editing on a read-only record gives a message and changes nothing.
    sheet->setReadOnly(false);
    EXPECT_EQ(boxes.Texts, QStringList{"This record is read only, editing is not allowed."});
    EXPECT_EQ(sheet->Editing(), tsNo);
    // Scrolling stays within the record.
    sheet->ScrollTo(SheetMarch(20, 0));
    EXPECT_EQ(sheet->lblsDate[7]->text(), "Wed 05 Mar");
}

TEST_F(DataSheetTest, OtherInterpretationsAreNotEdited)
{
    Open(SheetWeek());
    TInterpretationContainer settings;
    // Starting from a copy of the sheet's own settings leaves the day setting as the only
    // difference, which is enough to close editing.
    sheet->copyInterpretation(settings.Editable());
    settings.Editable().SetDay(true);
    sheet->setInterpretation(settings.Locked());
    EXPECT_EQ(sheet->Editing(), tsNo);
    EXPECT_TRUE(sheet->HighlightInterpretation());
    EXPECT_TRUE(sheet->Cell(0, 7)->isReadOnly());
    // Drops whatever was told so far, so that only the answer to the next call is compared.
    boxes.Texts.clear();
    sheet->setReadOnly(false);
    EXPECT_EQ(boxes.Texts,
        QStringList{
            "Editing is only allowed if all the work exposures are ticked and none of the interpretation "
            "items are ticked and if the Patient is not read only."});
    EXPECT_EQ(sheet->Editing(), tsNo);
    // The day setting also changes the heading of the hour column, which is "Time" by default.
    EXPECT_EQ(sheet->lblsDate[0]->text(), "Order");
}

// Marks drag only while the sheet is being edited, however often editing was
// turned off and on, and each drag moves its item.
TEST_F(DataSheetTest, DraggingAMarkMovesItsItem)
{
    Open(SheetWeek());
    TDateTimeIndicator* indicator = sheet->ReadingIndicator(0);
    EXPECT_TRUE(indicator->MarksDraggable());
    sheet->setReadOnly(true);
    EXPECT_FALSE(indicator->MarksDraggable());
    sheet->setReadOnly(false);
    ASSERT_TRUE(indicator->MarksDraggable());
    // Spy on what the indicator reports after the sheet has handled it.
    QList<TDateTime> reported;
    // Slots run in the order they were connected, so this one comes after the sheet's own.
    QObject::connect(
        indicator, &TDateTimeIndicator::DateChanged, [&](TObject*, TDateTime dt) { reported.append(dt); });
    // The marks are in time order, 07:30 being 0 and 12:00 being 1.
    const int y = indicator->IndicatedDateTimes().Locked().getDTMarkReadOnly(1).Y(); // the 12:00 reading
    QTest::mousePress(indicator, Qt::LeftButton, {}, QPoint(2, y));
    QTest::mouseMove(indicator, QPoint(2, y + 30));
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, QPoint(2, y + 30));
    ASSERT_EQ(reported.size(), 1);
    // Dragging down makes the time later. The exact time depends on the scale of the indicator, so
    // the test takes it from the report.
    ASSERT_GT(reported[0], SheetMarch(3, 12));
    const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
    // Index 2 is the 12:00 reading, after the wake-up and the 07:30 reading. The times are
    // compared in milliseconds because a TDateTime is a floating-point number of days.
    EXPECT_EQ(DateTimeToMSecs(timeline.getSpirometryReadOnly(2).DateTime()), DateTimeToMSecs(reported[0]));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(DataSheetTest, MarkerDropsTheTimelineRefuses)
{
    Open(SheetWeek());
    TDateTimeIndicator* events = sheet->EventIndicator(0);
    // The day has two event marks, wake up and go to bed, so mark 1 is the bed marker. Its object
    // tells the sheet which item a drop refers to.
    TObject* bed = events->IndicatedDateTimes().Locked().getDTMarkReadOnly(1).DTObject();
    ASSERT_NE(bed, nullptr);
    const QStringList before = SheetItems(*record);

    // Before the 22:00 reading in its own hour: the timeline puts it back after it.
    emit events->DateChanged(bed, SheetMarch(3, 21, 50));
    EXPECT_EQ(boxes.Texts,
        QStringList{"Tarvo enforces Bed events to go after bed readings and Wake events to go before waking "
                    "readings. Your change was about to break this so Tarvo hasn't allowed it"});

    boxes.Texts.clear();
    // Fetched again, as handling the first drop may have replaced the marks or the objects behind
    // them.
    bed = events->IndicatedDateTimes().Locked().getDTMarkReadOnly(1).DTObject();
    // A new baseline, because the timeline may have given the marker another time. Against the
    // first list only the number of items is compared, at the end.
    const QStringList afterBed = SheetItems(*record);
    // As a TDateTime this is noon on 31 December 1899, just below the limit in the message.
    emit events->DateChanged(bed, 1.5);
    EXPECT_EQ(boxes.Texts, QStringList{"Dates before 1900 are not allowed."});
    EXPECT_EQ(SheetItems(*record), afterBed);
    EXPECT_EQ(before.size(), afterBed.size());
}

// A cell, the reading type it is shown under and the text it must show before anything is typed.
struct TUndoCase
{
    const char* name;
    KDFReadingType type;
    int day;
    int row;
    const char* shown;
};

class DataSheetUndo : public DataSheetTest, public testing::WithParamInterface<TUndoCase>
{ };

TEST_P(DataSheetUndo, TypingUndoneLeavesTheFileAsItWas)
{
    auto made = SheetWeek();
    // Gives the overlap case its cell: 12:10 joins the 12:00 reading of 4 March in row 11.
    made->Editable().AddReading(SheetMarch(4, 12, 10), {530, 3.456f}, {ortPEF, ortFEV1});
    // 3.456 is shown as 3.46, so writing the shown text back would lose the last digit.
    made->Editable().AddReading(SheetMarch(3, 9, 0), {400, 3.456f}, {ortPEF, ortFEV1});
    Open(std::move(made));
    if (GetParam().type != ortPEF) {
        TInterpretationContainer settings;
        sheet->copyInterpretation(settings.Editable());
        settings.Editable().SetReadingType(GetParam().type);
        sheet->setInterpretation(settings.Locked());
        // Unlike the day setting, another reading type leaves editing open, which the typing below
        // needs.
        ASSERT_EQ(sheet->Editing(), tsYes);
    }
    TempFolder folder;
    const QString file = folder.File(QStringLiteral("week.kxf"));
    // Saved before typing, as the reference for the save at the end.
    const QByteArray before = SheetSaved(*record, file);
    TNumericEdit* cell = sheet->Cell(GetParam().day, GetParam().row);
    ASSERT_EQ(cell->text(), QString::fromUtf8(GetParam().shown));
    cell->setFocus();
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("450"));
    // Undo brings the old text back, and leaving the cell must then count as no change. Comparing
    // the saved bytes catches what the cell can't show: 3.456 turned into 3.46, or an overlap
    // merged into one reading.
    QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_Down);
    EXPECT_EQ(SheetSaved(*record, file), before);
}

INSTANTIATE_TEST_SUITE_P(Table, DataSheetUndo,
    testing::Values(TUndoCase{"Pef", ortPEF, 0, 7, "500"}, TUndoCase{"Fev1Rounded", ortFEV1, 0, 8, "3.46"},
        TUndoCase{"Overlap", ortPEF, 1, 11, "Overlap"}, TUndoCase{"Empty", ortPEF, 0, 2, ""}),
    [](const testing::TestParamInfo<TUndoCase>& info) { return std::string(info.param.name); });

TEST_F(DataSheetTest, TheCellInHandShowsItsBlows)
{
    auto made = SheetWeek();
    TSpirometryReadingContainer& reading = made->Editable().AddReading(SheetMarch(4, 9, 0), {455}, {ortPEF});
    // These blows make the 09:00 reading the only one in the record that has any.
    for (const float pef : {450.0f, 460.0f}) {
        auto blow = std::make_unique<TSpirometryBlowContainer>();
        blow->Editable().setValue(ortPEF, pef);
        reading.Editable().Blows().Add(std::move(blow));
    }
    Open(std::move(made));
    EXPECT_FALSE(sheet->sbBlowGraphs->isVisible());
    sheet->Cell(1, 8)->setFocus();
    EXPECT_TRUE(sheet->sbBlowGraphs->isVisible());
    EXPECT_EQ(sheet->lblReadingTime->text(), "09:00");
    // Row 7 holds the 07:30 reading, which has no blows. The graphs go, but the time of the
    // reading is still shown.
    sheet->Cell(1, 7)->setFocus();
    EXPECT_FALSE(sheet->sbBlowGraphs->isVisible());
    EXPECT_EQ(sheet->lblReadingTime->text(), "07:30");
}

} // namespace

TEST_F(DataSheetTest, UnpinnedBottomPanelShowsOnlyNearTheBottomEdge)
{
    Open(SheetWeek());
    sheet->resize(sheet->width(), 300); // shorter than the grid: the window scrolls
    QWidget* client = sheet->pnlMain->parentWidget();
    const int gridHeight = sheet->pnlMain->height();
    const int panelHeight = sheet->pnlNavigation->height();
    ASSERT_GT(panelHeight, 0);
    EXPECT_TRUE(sheet->actnTogglePanel->isChecked());
    // While pinned, the panel is part of the scrolled area and adds its height below the grid.
    EXPECT_EQ(client->height(), gridHeight + panelHeight);
    QWindow* window = sheet->windowHandle();
    const int x = sheet->width() / 2;
    const int bottom = sheet->height() - 1;

    sheet->actnTogglePanel->setChecked(false);
    EXPECT_EQ(client->height(), gridHeight);
    EXPECT_TRUE(sheet->pnlNavigation->isHidden());

    // One position of the mouse and whether the panel shows there. The steps build on each other:
    // the one over the panel holds only because the panel is already up, and bottom - 10 stays
    // hidden because the step before took it away.
    struct Step
    {
        int y;
        bool shown;
    };
    // Within 10 pixels of the edge it shows across the bottom; over the panel
    // it stays; away from both it goes.
    const Step steps[] = {{bottom - 20, false}, {bottom, true}, {bottom - 9, true},
        {bottom - panelHeight + 1, true}, {bottom - panelHeight - 5, false}, {bottom - 10, false},
        {bottom - 9, true}};
    for (const Step& step : steps) {
        // Sent to the window and not to one widget, so the position counts from the top of the
        // whole sheet.
        QTest::mouseMove(window, QPoint(x, step.y));
        EXPECT_EQ(sheet->pnlNavigation->isVisible(), step.shown) << "y " << step.y;
    }
    // Unpinned, the panel lies over the grid at the bottom of the window and takes no room in the
    // scrolled area.
    EXPECT_EQ(sheet->pnlNavigation->geometry(),
        QRect(0, sheet->height() - panelHeight, sheet->width(), panelHeight));

    // Scrolling the window takes it away.
    sheet->sbClient->verticalScrollBar()->setValue(40);
    EXPECT_FALSE(sheet->pnlNavigation->isVisible());

    // Checked again, it stands below the grid whatever the mouse does.
    sheet->actnTogglePanel->setChecked(true);
    EXPECT_EQ(client->height(), gridHeight + panelHeight);
    // Pinning hands the panel back to the scrolled area, so its position is again counted from the
    // top of the grid.
    EXPECT_EQ(sheet->pnlNavigation->parentWidget(), client);
    EXPECT_EQ(sheet->pnlNavigation->y(), gridHeight);
    // Near the top edge, where the unpinned panel would have gone.
    QTest::mouseMove(window, QPoint(x, 5));
    EXPECT_TRUE(sheet->pnlNavigation->isVisible());

    // Maximising the room unpins it, restoring pins it again.
    sheet->MaximiseUsableArea(true);
    EXPECT_FALSE(sheet->actnTogglePanel->isChecked());
    sheet->MaximiseUsableArea(false);
    EXPECT_TRUE(sheet->actnTogglePanel->isChecked());
}
