#include "entry/TimeRangeClipboard.h"

#include "foundation/core/ClipboardStreams.h"
#include "foundation/core/DateTimeFormatting.h"
#include "record/SpirometryRecord.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

TDateTime March(int day, int hour, int minute = 0)
{
    return EncodeDateTime(2024, 3, day, hour, minute, 0, 0);
}

// Readings on 4 March at 07:00, 08:00, 09:00, 10:00 and 11:00 (PEF 400 to 440), a waking at 07:40.
std::unique_ptr<TSpirometryRecordContainer> Morning()
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    for (int hour = 7; hour <= 11; ++hour)
        record->Editable().AddReading(March(4, hour), {float(400 + 10 * (hour - 7))}, {ortPEF});
    record->Editable().AddEvent(March(4, 7, 40), oeWakeUp);
    return record;
}

// "dd hh:nn" of every item, in order.
QStringList Times(const TSpirometryRecordContainer& record)
{
    QStringList times;
    for (int i = 0; i < record.Locked().Timeline().Count(); ++i)
        times << FormatDateTime(
            QStringLiteral("dd hh:nn"), record.Locked().Timeline().getSpirometryReadOnly(i).DateTime());
    return times;
}

} // namespace

TEST(TimeRangeClipboard, CutMovingBackwardThenPasteMovingForwardIntoAnotherRecord)
{
    // The 8 am to 10 am cells: 07:30 to 10:30.
    const TDateTime start = March(4, 7, 30);
    const TDateTime end = March(4, 10, 30);
    auto source = Morning();
    CopyRecordSnippetToClipboard(source->Locked(), true, true, end, start);
    RemoveTimeRange(source->Editable(), start, end, true, true, true);
    EXPECT_TRUE(ClipboardHoldsSnippet());
    // 07:00 stays; 08:00, 09:00, 10:00 and the waking go; 11:00 moves three hours earlier.
    EXPECT_EQ(Times(*source), QStringList({"04 07:00", "04 08:00"}));

    // Pasted at the 2 pm cell of another record (13:30), later items move on by three hours.
    auto target = std::make_unique<TSpirometryRecordContainer>();
    target->Editable().AddReading(March(6, 14), {300}, {ortPEF});
    target->Editable().AddReading(March(6, 9), {310}, {ortPEF});
    TRecordingUserMessages messages;
    EXPECT_TRUE(
        PasteRecordSnippetFromClipboard(target->Editable(), true, true, &messages, true, March(6, 13, 30)));
    // 13:30 + (08:00, 09:00, 10:00 and 07:40 from 07:30); 14:00 three hours on.
    EXPECT_EQ(Times(*target),
        QStringList({"06 09:00", "06 13:40", "06 14:00", "06 15:00", "06 16:00", "06 17:00"}));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
}

TEST(TimeRangeClipboard, KindsAndTheGapLeftOpen)
{
    auto record = Morning();
    // Markers only, gap closed: the readings of the span move back with the later ones.
    RemoveTimeRange(record->Editable(), March(4, 7, 30), March(4, 10, 30), true, false, true);
    EXPECT_EQ(Times(*record), QStringList({"04 05:00", "04 06:00", "04 07:00", "04 07:00", "04 08:00"}));
}

TEST(TimeRangeClipboard, WhatIsNotASnippetChangesNothing)
{
    // Text only.
    QGuiApplication::clipboard()->setText(QStringLiteral("420"));
    EXPECT_FALSE(ClipboardHoldsSnippet());

    // Garbage under the private format.
    auto* data = new QMimeData;
    data->setData(ClipboardMimeType(SnippetClipboardFormat()), QByteArray("\x01\x02not a snippet"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(ClipboardHoldsSnippet());
    auto record = Morning();
    const QStringList before = Times(*record);
    TRecordingUserMessages messages;
    EXPECT_FALSE(
        PasteRecordSnippetFromClipboard(record->Editable(), true, true, &messages, true, March(4, 6)));
    EXPECT_EQ(Times(*record), before);
    ASSERT_EQ(messages.Messages().size(), 1U);
    EXPECT_EQ(messages.Messages()[0].caption, QStringLiteral("Copy and paste error"));
    EXPECT_EQ(messages.Texts(), QStringList{ClipboardLockedText()});
}
