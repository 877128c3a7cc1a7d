#include "windows/entry/DataSheetCommands.h"
#include "windows/entry/DataSheet.h"
#include "windows/entry/DataSheetOverlay.h"
#include "windows/entry/DataSheetWorkExposure.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/ExtremeReadings.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/EntryFixture.h"
#include "windows/entry/ChooseDate.h"
#include "windows/entry/EnterReadingComments.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using EntryFixture::March;

// The data sheet of a record, shown and active, with the commands' actions.
class DataSheetCommands : public testing::Test
{
protected:
    void Open(std::unique_ptr<TSpirometryRecordContainer> made)
    {
        record = std::move(made);
        sheet = std::make_unique<TfMDE>(nullptr, false, record.get());
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    }
    // Ann Okafor's record with a work period on 2 March from 9 am to 5 pm
    // under the exposure "Flour", shown from 1 March.
    void OpenWithWorkPeriod()
    {
        auto made = EntryFixture::AnnOkafor();
        made->Editable().Demographic().Interpretation().WorkExposures().Add(
            QStringLiteral("Flour"), true, 0x00FFFF);
        made->Editable().AddEvent(March(2, 9), oeStartWork);
        made->Editable().AddEvent(March(2, 17), oeEndWork);
        Open(std::move(made));
        sheet->ScrollTo(March(1));
    }
    TDataSheetCommands& Commands() const { return sheet->Commands(); }
    // Focuses the cell, or no cell at all.
    void Focus(int day, int row)
    {
        sheet->Cell(day, row)->setFocus();
        ASSERT_EQ(sheet->FocusedCell(), row * 7 + day);
    }
    void NoFocus()
    {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        ASSERT_EQ(sheet->FocusedCell(), -1);
    }
    void Run(QAction* action)
    {
        Commands().UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }
    QList<TDateTime> Times() const
    {
        QList<TDateTime> times;
        const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i)
            times << timeline.getSpirometryReadOnly(i).DateTime();
        return times;
    }

    // The record saved as KXF, byte for byte.
    QByteArray Saved()
    {
        const QString file = folder.File(QStringLiteral("record.kxf"));
        record->Editable().SetFilename(file);
        record->Saveable().SaveToXMLNoOverwriteCheck();
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }

    TempFolder folder;
    EntryFixture::TOwnOptions options;
    EntryFixture::TBoxes boxes;
    std::unique_ptr<TSpirometryRecordContainer> record;
    std::unique_ptr<TfMDE> sheet;
};

} // namespace

TEST_F(DataSheetCommands, InsertAndDeleteAtTheFocusedCell)
{
    Open(EntryFixture::AnnOkafor());
    ASSERT_EQ(sheet->Editing(), tsYes);
    // Without a focused cell Insert Day acts before every item.
    NoFocus();
    Run(Commands().actnInsDay);
    EXPECT_EQ(Times(), QList<TDateTime>({March(2, 8), March(3, 8), March(4, 8), March(5, 8), March(6, 8)}));

    record->Editable().AddReading(March(3, 8, 30), {410}, {ortPEF});
    record->Editable().AddReading(March(3, 10), {420}, {ortPEF});
    // The 8 am cell of 3 March: 08:00 to 08:59 go, later items an hour earlier.
    sheet->ScrollTo(March(2));
    Focus(1, 7);
    EXPECT_EQ(sheet->FocusedCellDateTime(), March(3, 8));
    Run(Commands().actnDelHour);
    EXPECT_EQ(Times(), QList<TDateTime>({March(2, 8), March(3, 9), March(4, 7), March(5, 7), March(6, 7)}));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(DataSheetCommands, DiscontinuitiesAndTheNextMarkerOutOfOrder)
{
    auto made = EntryFixture::AnnOkafor();
    // Two markers in the 7 am cell of 2 March; going to bed before waking on 4 March.
    made->Editable().AddEvent(March(2, 6, 50), oeWakeUp);
    made->Editable().AddEvent(March(2, 7, 10), oeStartWork);
    made->Editable().AddEvent(March(4, 6, 0), oeGoToBed);
    Open(std::move(made));
    sheet->ScrollTo(March(1));

    NoFocus();
    Commands().Discontinuity();
    EXPECT_EQ(boxes.Texts,
        QStringList{"Please click in the box for the date and time that you wish to add the continuity"});

    Focus(1, 6);
    Run(Commands().actnDiscontinuity);
    EXPECT_EQ(record->Locked().Timeline().Count(), 6);
    Focus(2, 10);
    Run(Commands().actnDiscontinuity);
    EXPECT_EQ(record->Locked().Timeline().Count(), 7);
    EXPECT_EQ(record->Locked().Timeline().getSpirometryReadOnly(3).ItemType(), oeDiscontinuity);

    // From after the last marker out of order the search starts again at the beginning.
    Focus(4, 20);
    const TDateTime invalid = record->Locked().Timeline().InValidEventDT(0);
    ASSERT_NE(invalid, 0);
    Run(Commands().actnNextInvalidEvent);
    const DataSheetGrid::TCell cell = DataSheetGrid::CellOf(invalid, sheet->FirstDayDate());
    EXPECT_EQ(sheet->FocusedCell(), cell.Row * 7 + cell.Day);
}

TEST_F(DataSheetCommands, NavigationAndTheImportMenu)
{
    Open(EntryFixture::AnnOkafor());
    Commands().actnLast->trigger();
    EXPECT_EQ(sheet->FirstDayDate(), March(5) - 6);
    Commands().actnFirst->trigger();
    EXPECT_EQ(sheet->FirstDayDate(), March(1));

    // The imports need a writable record, not the editing mode.
    sheet->setReadOnly(true);
    Commands().UpdateActions();
    EXPECT_TRUE(Commands().actnImportAsma1->isEnabled());
    EXPECT_FALSE(Commands().actnInsDay->isEnabled());
    // An import that brings nothing leaves the sheet where it was.
    const TDateTime shown = sheet->FirstDayDate();
    const TScopedShowModalHandler user([](TVaskForm&) { return 2; });
    Commands().actnImportEMW1->trigger();
    EXPECT_EQ(sheet->FirstDayDate(), shown);

    auto readOnly = EntryFixture::AnnOkafor();
    readOnly->Editable().SetIsReadOnly(true);
    Open(std::move(readOnly));
    Commands().UpdateActions();
    for (QAction* action : {Commands().actnImportEMW1, Commands().actnImportMWD, Commands().actnImportAsma1,
             Commands().actnImportSmartPeakFlow})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(DataSheetCommands, MovingTheStartDate)
{
    Open(EntryFixture::AnnOkafor());
    const QByteArray before = Saved();
    TDateTime chosen = EncodeDate(1899, 12, 31);
    int answer = mrOk;
    QList<TDateTime> presets;
    const TScopedShowModalHandler user([&](TVaskForm& form) {
        auto& dialog = dynamic_cast<TfChooseDate&>(form);
        presets << dialog.Date();
        dialog.SetDate(chosen);
        return answer;
    });
    Run(Commands().actnSetStartDate);
    EXPECT_EQ(boxes.Texts, QStringList{"Dates before 1900 are not allowed."});
    answer = mrCancel;
    chosen = March(10);
    Run(Commands().actnSetStartDate);
    EXPECT_EQ(Saved(), before);

    answer = mrOk;
    Run(Commands().actnSetStartDate);
    EXPECT_EQ(Times().first(), March(10, 8));
    EXPECT_EQ(Times().last(), March(14, 8));
    EXPECT_EQ(sheet->FirstDayDate(), March(10));
    // The chooser starts at the record's first day.
    EXPECT_EQ(presets, QList<TDateTime>({March(1), March(1), March(1)}));

    // An empty record only scrolls.
    Open(std::make_unique<TSpirometryRecordContainer>());
    chosen = EncodeDate(1899, 6, 1);
    Commands().UpdateActions();
    Commands().actnSetStartDate->trigger();
    EXPECT_EQ(record->Locked().Timeline().Count(), 0);
    EXPECT_EQ(boxes.Texts.size(), 1);
}

TEST_F(DataSheetCommands, CommentingOnABlow)
{
    Open(EntryFixture::AnnOkafor());
    sheet->ScrollTo(March(1));
    Focus(1, 5);
    Commands().ReadingComment();
    EXPECT_EQ(boxes.Texts, QStringList{"No reading found to comment on, please try again."});

    const QByteArray before = Saved();
    int answer = mrCancel;
    const TScopedShowModalHandler user([&](TVaskForm& form) {
        auto& dialog = dynamic_cast<TfEnterReadingComments&>(form);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter comment for reading"));
        dialog.SetUserName(QStringLiteral("Dr Lee"));
        dialog.SetComments(QStringLiteral("Poor technique"));
        dialog.cbStatus->setCurrentIndex(dialog.cbStatus->count() - 1);
        return answer;
    });
    Focus(1, 7);
    Run(Commands().actnReadingComment);
    EXPECT_EQ(Saved(), before);
    answer = mrOk;
    Focus(1, 7);
    Run(Commands().actnReadingComment);
    const TSpirometryReadingReadOnly& reading = record->Locked().Timeline().getReadingReadOnly(1);
    EXPECT_EQ(reading.Comment(), QStringLiteral("Poor technique"));
    EXPECT_NE(reading.Status(), rcsUnassigned);
}

TEST_F(DataSheetCommands, SuggestedDateRanges)
{
    Open(EntryFixture::AnnOkafor());
    sheet->ScrollTo(March(1));
    Focus(1, 7);
    TVaskDateRangeListContainer ranges;
    sheet->SuggestDateRanges(ranges.Editable());
    QStringList texts;
    for (int i = 0; i < ranges.Locked().Count(); ++i)
        texts << ranges.Locked().getDateRangeReadOnly(i).Description();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("Current Day (")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("Current Week (")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("Whole Record (")) << texts[2].toStdString();

    sheet->setReadOnly(true);
    TVaskDateRangeListContainer readOnly;
    sheet->SuggestDateRanges(readOnly.Editable());
    EXPECT_EQ(readOnly.Locked().Count(), 2);
}

TEST_F(DataSheetCommands, WorkExposureOfTheGoverningStartWorkMarker)
{
    auto made = EntryFixture::AnnOkafor();
    TWorkExposureList& exposures = made->Editable().Demographic().Interpretation().WorkExposures();
    exposures.Add(QStringLiteral("Flour"), true, 0x00FFFF);
    exposures.Add(QStringLiteral("Paint"), true, 0xFF00FF);
    const int count = exposures.Count();
    ASSERT_GE(count, 2);
    made->Editable().AddEvent(March(2, 9), oeStartWork);
    made->Editable().AddEvent(March(2, 17), oeEndWork);
    Open(std::move(made));
    sheet->ScrollTo(March(1));
    const int marker = record->Locked().Timeline().IndexAtDateTime(March(2, 9));
    ASSERT_GE(marker, 0);
    auto exposureOfMarker = [&] {
        return record->Locked().Timeline().getSpirometryReadOnly(marker).AsStartWork().ExposureIndex();
    };
    auto description = [&](int index) {
        return record->Locked()
            .Demographic()
            .Interpretation()
            .WorkExposures()
            .getWorkExposureReadOnly(index)
            .Description();
    };

    // 12 pm of 2 March lies in the work period; 7 pm after its end-work marker.
    Focus(1, 11);
    EXPECT_EQ(sheet->WorkExposure().Index(), exposureOfMarker());
    EXPECT_EQ(sheet->mWorkExposure->text(), description(exposureOfMarker()));
    EXPECT_TRUE(sheet->sbWEUP->isEnabled());
    Focus(1, 18);
    EXPECT_EQ(sheet->WorkExposure().Index(), -1);
    EXPECT_EQ(sheet->mWorkExposure->text(), QString());
    EXPECT_FALSE(sheet->sbWEUP->isEnabled());

    Focus(1, 11);
    const int first = exposureOfMarker();
    sheet->sbWEUP->click();
    EXPECT_EQ(exposureOfMarker(), (first + 1) % count);
    EXPECT_EQ(sheet->mWorkExposure->text(), description((first + 1) % count));
    QTest::keyClick(sheet->Cell(1, 11), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(exposureOfMarker(), first);
    // Below the first exposure comes the last.
    {
        const TUpdateBracket<TSpirometryRecord> batch(record->Editable());
        record->Editable().Timeline().getStartWork(marker).SetExposureIndex(0);
    }
    sheet->sbWEDOWN->click();
    EXPECT_EQ(exposureOfMarker(), count - 1);
    QTest::keyClick(sheet->Cell(1, 11), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(exposureOfMarker(), 0);
    // Outside editing the box is empty.
    sheet->setReadOnly(true);
    EXPECT_EQ(sheet->mWorkExposure->text(), QString());
}

TEST_F(DataSheetCommands, GridMenuToolBarAndTheNextOutlyingBlow)
{
    auto made = EntryFixture::AnnOkafor();
    // 50 among readings of 400 lies far below the others.
    made->Editable().AddReading(March(3, 12), {50}, {ortPEF});
    Open(std::move(made));
    sheet->ScrollTo(March(1));

    QStringList popup;
    for (const QAction* action : Commands().pmAll->actions())
        popup << action->text();
    EXPECT_EQ(popup,
        QStringList({"Go to start", "Go back a week", "Go back a day", "Go forward a day",
            "Go forward a week", "Go to end", "", "Show Day Interpretation", "Go To Next Invalid Event",
            "Distribute Overlapped Readings / Events", "Correct events at Start / End",
            "Insert Discontinuity", "Go To Next Blow Outside Confidence Interval",
            "Exclude / Comment on Blow", "", "Move / Set &Start Date", "Insert Hour", "Insert Day",
            "Delete Hour", "Delete Day"}));
    QList<QAction*> buttons;
    for (const QToolButton* button : sheet->tbNavigation->findChildren<QToolButton*>())
        buttons << button->defaultAction();
    EXPECT_EQ(buttons, Commands().pmAll->actions().mid(0, 6));

    // The jump is an advanced-mode command, hidden in the program's basic mode.
    Commands().UpdateActions();
    EXPECT_FALSE(Commands().actnNextExtremeValue->isVisible());
    ASSERT_GT(sheet->Data().ExtremeValues().Count(), 0);
    Focus(0, 7);
    Commands().NextExtremeValue();
    EXPECT_EQ(sheet->FocusedCellDateTime(), March(3, 12));
    // Past the last outlying blow the jump does not start again at the beginning.
    Commands().NextExtremeValue();
    EXPECT_EQ(sheet->FocusedCellDateTime(), March(3, 12));
}

TEST_F(DataSheetCommands, DayInterpretationOverlayOnlyReadOnly)
{
    auto made = EntryFixture::AnnOkafor();
    for (int day = 1; day <= 5; ++day) {
        made->Editable().AddEvent(March(day, 7), oeWakeUp);
        made->Editable().AddEvent(March(day, 22), oeGoToBed);
    }
    Open(std::move(made));
    sheet->ScrollTo(March(1));
    ASSERT_TRUE(record->Locked().Timeline().ValidEventOrder());
    EXPECT_FALSE(sheet->Overlay().Available());
    sheet->setReadOnly(true);
    ASSERT_TRUE(sheet->Overlay().Available());
    sheet->cbOverlay->setChecked(true);
    EXPECT_TRUE(Commands().actnOverlayDay->isChecked());
    EXPECT_TRUE(sheet->FShowOverlayQuillance);
    // Editing again brings the work exposure colours back.
    sheet->setReadOnly(false);
    EXPECT_FALSE(sheet->FShowOverlayQuillance);
}

namespace {

// The user clicks a button of the bottom panel, which takes the keyboard
// focus as buttons do on a click; a drop-down button opens its menu, in which
// the user picks the entry. Answers whether the entry was enabled.
bool ClickAndPick(QToolButton* button, QAction* entry = nullptr)
{
    button->setFocus(Qt::MouseFocusReason);
    bool enabled = false;
    if (entry)
        QTimer::singleShot(0, button, [entry, &enabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu open";
                return;
            }
            enabled = entry->isEnabled();
            menu->setActiveAction(entry);
            QTest::keyClick(menu, Qt::Key_Return);
            // A disabled entry leaves the menu open.
            if (menu->isVisible())
                menu->close();
        });
    QTest::mouseClick(button, Qt::LeftButton);
    // The window the menu leaves is the sheet's again.
    QApplication::setActiveWindow(button->window());
    return enabled;
}

} // namespace

TEST_F(DataSheetCommands, TheBottomPanelActsAtTheCellInHand)
{
    OpenWithWorkPeriod();
    auto exposureOfWork = [&] {
        const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
        return timeline.getSpirometryReadOnly(timeline.IndexAtDateTime(March(2, 9)))
            .AsStartWork()
            .ExposureIndex();
    };
    int comments = 0;
    const TScopedShowModalHandler user([&](TVaskForm& form) {
        EXPECT_NE(dynamic_cast<TfEnterReadingComments*>(&form), nullptr);
        ++comments;
        return mrCancel;
    });

    // 12 pm of 2 March lies in the work period: the arrows step its exposure
    // (two exposures: up and down both change it).
    QTest::mouseClick(sheet->Cell(1, 11), Qt::LeftButton);
    const int first = exposureOfWork();
    ClickAndPick(sheet->sbWEUP);
    EXPECT_EQ(exposureOfWork(), 1 - first);
    ClickAndPick(sheet->sbWEDOWN);
    EXPECT_EQ(exposureOfWork(), first);

    // The 8 am cell of 2 March holds a reading: it can be commented on.
    QTest::mouseClick(sheet->Cell(1, 7), Qt::LeftButton);
    EXPECT_TRUE(ClickAndPick(sheet->sbAdditional, Commands().actnReadingComment));
    EXPECT_EQ(comments, 1);
    // A discontinuity goes in at the 8 am cell of 4 March.
    QTest::mouseClick(sheet->Cell(3, 7), Qt::LeftButton);
    EXPECT_TRUE(ClickAndPick(sheet->sbAdditional, Commands().actnDiscontinuity));
    QList<qint64> discontinuities;
    const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
    for (int i = 0; i < timeline.Count(); ++i)
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeDiscontinuity)
            discontinuities << DateTimeToMSecs(timeline.getSpirometryReadOnly(i).DateTime());
    EXPECT_EQ(discontinuities, QList<qint64>{DateTimeToMSecs(March(4, 8))});

    // Insert Hour at 8 am of 3 March: the items before it stay.
    QTest::mouseClick(sheet->Cell(2, 7), Qt::LeftButton);
    EXPECT_TRUE(ClickAndPick(sheet->sbAdditional, Commands().actnInsHour));
    EXPECT_EQ(Times(),
        QList<TDateTime>({March(1, 8), March(2, 8), March(2, 9), March(2, 17), March(3, 9), March(4, 9),
            March(4, 9), March(5, 9)}));
    // Delete Day at 8 am of 2 March: its 24 hours go, the later items come a day earlier.
    QTest::mouseClick(sheet->Cell(1, 7), Qt::LeftButton);
    EXPECT_TRUE(ClickAndPick(sheet->sbAdditional, Commands().actnDelDay));
    EXPECT_EQ(Times(), QList<TDateTime>({March(1, 8), March(2, 9), March(3, 9), March(3, 9), March(4, 9)}));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

// After an exposure arrow, or a command of the "Additional" drop-down, the
// next reading typed goes into the cell in hand.
TEST_F(DataSheetCommands, TypingGoesOnInTheCellAfterAPanelCommand)
{
    OpenWithWorkPeriod();
    auto typeAndGoDown = [&](const char* typed) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus, QString::fromLatin1(typed));
        QTest::keyClick(focus, Qt::Key_Down);
    };
    auto readingAt = [&](TDateTime at) -> float {
        const TSpirometryListReadOnly& timeline = record->Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i) {
            const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
            if (item.ItemType() == oeReading && DateTimeToMSecs(item.DateTime()) == DateTimeToMSecs(at))
                return item.AsReading().getValue(ortPEF);
        }
        return 0;
    };

    // 12 pm of 2 March, in the work period: an exposure arrow.
    QTest::mouseClick(sheet->Cell(1, 11), Qt::LeftButton);
    ClickAndPick(sheet->sbWEUP);
    EXPECT_EQ(sheet->mWorkExposure->text(), "Flour");
    typeAndGoDown("40");
    EXPECT_EQ(readingAt(March(2, 12)), 400);

    // 1 pm: a discontinuity from the drop-down goes in, then the reading.
    QTest::mouseClick(sheet->Cell(1, 12), Qt::LeftButton);
    EXPECT_TRUE(ClickAndPick(sheet->sbAdditional, Commands().actnDiscontinuity));
    typeAndGoDown("41");
    EXPECT_EQ(readingAt(March(2, 13)), 410);

    // 2 pm: the "x 10" box clicked off and on again.
    QTest::mouseClick(sheet->Cell(1, 13), Qt::LeftButton);
    QTest::mouseClick(sheet->cbTimes10, Qt::LeftButton);
    QTest::mouseClick(sheet->cbTimes10, Qt::LeftButton);
    ASSERT_TRUE(sheet->cbTimes10->isChecked());
    typeAndGoDown("42");
    EXPECT_EQ(readingAt(March(2, 14)), 420);
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

// Given the keyboard itself (as the main window gives it to the active
// window after work that disabled the control that had it), the sheet hands
// it on to the cell in hand.
TEST_F(DataSheetCommands, TheSheetGivenTheKeyboardHandsItToTheCellInHand)
{
    Open(EntryFixture::AnnOkafor());
    QTest::mouseClick(sheet->Cell(2, 5), Qt::LeftButton);
    sheet->rb60->setFocus();
    sheet->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), sheet->Cell(2, 5));
}
