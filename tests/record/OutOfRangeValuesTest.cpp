// Reals beyond the range of a 32-bit float in record files, and values that
// no file can hold.

#include "foundation/core/DateTime.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/record/CurveFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

QByteArray FileBytes(const QString& path)
{
    // The marker text tells a file that cannot be opened from one that is there but empty, and
    // shows up readably in a failed comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A reading holding a value that no edit can give it.
struct TSpoiledReading : TSpirometryReadingContainer
{
    TSpoiledReading(TDateTime at, float pef)
    {
        // The date-time is set in the ordinary way, since the refusal message quotes it to
        // identify the reading.
        SetDateTime(at);
        // Writes the stored value directly, past the setters. The static_cast is unchecked, so
        // Base() must really be a TSpirometryReadingBase.
        static_cast<TSpirometryReadingBase*>(Base())->FValues[ortPEF] = pef;
    }
};

// A file saved in folder holds no written infinity or NaN. The folder's own path is left out: a DIF
// names its KDF file, and a folder's random name can hold the letters "inf" or "nan".
bool HoldsNoInfinityOrNaN(QByteArray bytes, const TempFolder& folder)
{
    // The path has to go before the upper-casing, or it would no longer match. Upper case then
    // catches "inf", "Inf" and "NaN" alike. The parameter is a copy because replace() changes it
    // in place.
    const QByteArray upper = bytes.replace(folder.Path().toUtf8(), QByteArray()).toUpper();
    return !upper.contains("INF") && !upper.contains("NAN");
}

} // namespace

TEST(OutOfRangeValues, KXFValuesBeyondAFloatKeepTheirDefaultsAndTheRecordSavesAndReadsBackEqual)
{
    TempFolder folder;
    const QString path =
        folder.Write(QStringLiteral("r.kxf"), ReadFixture(QStringLiteral("record/out-of-range.kxf")));
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().ReadFromKXF(&messages);
    // Whole lists are compared, so an extra message fails the test as much as a missing one.
    EXPECT_EQ(messages.Texts(),
        QStringList({"The value of height is out of range and was not read.",
            "The value of the maximum of Symptoms is out of range and was not read.",
            "The value of a curve point is out of range and was not read."}));

    const TSpirometryRecordReadOnly& r = record.Locked();
    EXPECT_EQ(r.Demographic().Height(), 0.0f);
    // The refused maximum falls back to the 100 of a new custom timeline; the minimum is kept.
    EXPECT_EQ(r.Demographic().CustomTimelines().getCustomTimelineReadOnly(0).Min(), 0.0f);
    EXPECT_EQ(r.Demographic().CustomTimelines().getCustomTimelineReadOnly(0).Max(), 100.0f);
    const TSpirometryGraphReadOnly* curve =
        r.Timeline().getReadingReadOnly(0).Blows().getReadOnly(0).VTGraph();
    ASSERT_NE(curve, nullptr);
    // The refused value leaves its point in the curve at 0 instead of removing it, so the point
    // after it is still found at index 1.
    EXPECT_EQ(curve->getDataPointY(0), 0.0f);
    EXPECT_EQ(curve->getDataPointY(1), 7.75f);

    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    // Looks at the bytes themselves, independently of how the reader would treat such a text.
    EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(saved), folder));
    TRecordingUserMessages again;
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    back.Editable().ReadFromKXF(&again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    // The defaults that stood in for the refused values are now ordinary values: they are written
    // and read back like the rest, without a message.
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}

// Reading values below the float range, or of a magnitude not below
// 2147483647: reported with the reading's date-time and left at 0, the
// reading with its other values and comment kept; both formats then save
// and read back.
TEST(OutOfRangeValues, RefusedReadingValuesAreReportedAndTheRecordSavesInBothFormats)
{
    const struct
    {
        const char* fixture;
        // The extension picks the reader further down. The match is case-sensitive: ".kxf" goes to
        // the KXF reader and anything else to the KDF reader.
        const char* name;
        QStringList messages;
    } cases[] = {
        {"record/refused-values.kxf", "r.kxf",
            {"Readings over 2147483647are not allowed: the PEF value of the reading at 03/05/2021 07:00 is "
             "left at 0"}},
        {"kdf/NEG.KDF", "NEG.KDF",
            {"Readings over 2147483647are not allowed: the PEF value of the reading at 03/05/2021 07:00 is "
             "left at 0",
                "Readings over 2147483647are not allowed: the PEF value of the reading at 03/05/2021 12:00 "
                "is "
                "left at 0"}},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that no file of an earlier case is there to be found.
        TempFolder folder;
        const QString path =
            folder.Write(QString::fromLatin1(c.name), ReadFixture(QString::fromLatin1(c.fixture)));
        TRecordingUserMessages messages;
        TSpirometryRecordContainer record;
        record.Editable().SetFilename(path);
        if (path.endsWith(QLatin1String(".kxf")))
            record.Editable().ReadFromKXF(&messages);
        else
            record.Editable().ReadFromKDF(&messages);
        EXPECT_EQ(messages.Texts(), c.messages) << c.fixture;
        // A reference into the record, not a copy. It stays the yardstick for both saves below, so
        // the record must outlive the inner loop.
        const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
        // The search starts after the index given, so -1 lets the event at index 0 be found. A
        // negative result means there is no reading, which the assertion stops before it is used
        // as an index.
        const int morning = timeline.NextEvent({oeReading}, -1);
        ASSERT_GE(morning, 0) << c.fixture;
        EXPECT_EQ(timeline.getReadingReadOnly(morning).getValue(ortPEF), 0.0f) << c.fixture;
        // The refusal is confined to one value: PEF is 0 while FEV1 of the same reading keeps what
        // the file held.
        EXPECT_EQ(timeline.getReadingReadOnly(morning).getValue(ortFEV1), 3.1f) << c.fixture;

        // The same record in memory is saved twice, first as KXF and then as KDF; the file name
        // set at the top of each pass decides where the save goes.
        for (const char* saved : {"saved.kxf", "saved.KDF"}) {
            const QString savedPath = folder.File(QString::fromLatin1(saved));
            record.Editable().SetFilename(savedPath);
            // Declared inside the loop so that messages and contents of the KXF pass cannot leak
            // into the KDF pass.
            TRecordingUserMessages again;
            TSpirometryRecordContainer back;
            back.Editable().SetFilename(savedPath);
            if (savedPath.endsWith(QLatin1String(".kxf"))) {
                record.Saveable().SaveToXMLNoOverwriteCheck();
                EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(savedPath), folder)) << saved;
                back.Editable().ReadFromKXF(&again);
            } else {
                record.Saveable().SaveToKDFNoOverwriteCheck();
                EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(savedPath), folder)) << saved;
                back.Editable().ReadFromKDF(&again);
            }
            // The counts must agree before the loop indexes both timelines with the same i. The
            // comparison covers the events alone, not the demographic data.
            ASSERT_EQ(back.Locked().Timeline().Count(), timeline.Count()) << saved;
            for (int i = 0; i < timeline.Count(); ++i)
                EXPECT_TRUE(back.Locked().Timeline().getSpirometryReadOnly(i).EqualTo(
                    timeline.getSpirometryReadOnly(i)))
                    << c.fixture << ' ' << saved << ' ' << i;
            EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
        }
    }
}

// A custom timeline whose file held an end of its scale out of range gets
// a scale covering the values recorded on it.
TEST(OutOfRangeValues, ARefusedCustomScaleCoversTheTimelinesValues)
{
    // The largest float is about 3.4e38, so 1e39 and -1e39 are refused. Cough loses both ends of
    // its scale, Wheeze just its maximum.
    const QByteArray document =
        "<serialspirometryrecords><serialspirometryrecord><version>2</version><demographic>"
        "<customtimelines><customtimeline><name>Cough</name><min>-1e39</min><max>1e39</max></customtimeline>"
        "<customtimeline><name>Wheeze</name><min>2</min><max>1e39</max></customtimeline></customtimelines>"
        "</demographic><timeline>"
        "<custom><datetime>2021-05-03T07:00:00.000Z</datetime><name>Cough</name><value>4</value></custom>"
        "<custom><datetime>2021-05-03T08:00:00.000Z</datetime><name>Cough</name><value>-2.5</value></custom>"
        "<custom><datetime>2021-05-03T09:00:00.000Z</datetime><name>Wheeze</name><value>1</value></custom>"
        "</timeline></serialspirometryrecord></serialspirometryrecords>";
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.Write(QStringLiteral("c.kxf"), document));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKXF(&messages);
    // One message per refused end: two for Cough and one for Wheeze.
    EXPECT_EQ(messages.Texts().size(), 3);
    const TCustomTimelineListReadOnly& timelines = record.Locked().Demographic().CustomTimelines();
    ASSERT_EQ(timelines.Count(), 2);
    // Cough's values are 4 and -2.5, so with neither end given the scale runs from the smallest to
    // the largest. The scales stand before the values in the document and cannot be final until
    // those are read.
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(0).Min(), -2.5f);
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(0).Max(), 4.0f);
    // The valid minimum is kept; the only value lies below it, so the maximum is 100 above it.
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(1).Min(), 2.0f);
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(1).Max(), 102.0f);
}

TEST(OutOfRangeValues, FallbackScale)
{
    const struct
    {
        // Empty stands for an end that was refused. An end that is given comes back unchanged in
        // each case, whatever the values are.
        std::optional<float> min;
        std::optional<float> max;
        // The values recorded on the timeline, in any order: 3, 7, 5 gives 3 to 7.
        std::vector<float> values;
        // With no values the defaults are 0 and 100, as long as the scale keeps a width: a maximum
        // of -5 lies below 0, so the minimum becomes -5 - 100 = -105. A lone 6 would give a scale
        // from 6 to 6, so the upper end moves to 106.
        float lo;
        float hi;
    } cases[] = {
        {std::nullopt, std::nullopt, {}, 0, 100},
        {std::nullopt, std::nullopt, {3, 7, 5}, 3, 7},
        {std::nullopt, std::nullopt, {6}, 6, 106},
        {1, std::nullopt, {}, 1, 100},
        {std::nullopt, 10, {}, 0, 10},
        {std::nullopt, -5, {}, -105, -5},
        {std::nullopt, 10, {-4, 2}, -4, 10},
        {std::nullopt, std::nullopt, {3e38f}, 0, 100},
    };
    for (const auto& c : cases) {
        // In the last case adding 100 to 3e38 changes nothing, because neighbouring floats there
        // are about 2e31 apart. The scale would stay without width, so the expected result is the
        // plain 0 to 100.
        const auto [lo, hi] = FallbackScale(c.min, c.max, c.values);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

// A custom value whose timeline the record does not have is dropped with a
// message naming it; the record then saves and reads back.
TEST(OutOfRangeValues, ACustomValueWithoutItsTimelineIsDroppedAndTheRecordSaves)
{
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(
        folder.Write(QStringLiteral("m.kxf"), ReadFixture(QStringLiteral("record/missing-timeline.kxf"))));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKXF(&messages);
    // The failure of one event is reported with its position and date-time, and does not abort the
    // open.
    EXPECT_EQ(messages.Texts(),
        QStringList(
            {"Unknown error when reading record 3: The custom value at 03/05/2021 20:00 was not read: "
             "the record has no custom timeline \"Cough\"."}));
    // The other events are in the timeline in spite of the dropped one.
    EXPECT_EQ(record.Locked().Timeline().Count(), 4);

    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    TRecordingUserMessages again;
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    back.Editable().ReadFromKXF(&again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    // The dropped value is gone from the record before the save, so nothing in the new file refers
    // to a missing timeline and the second open is silent.
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}

TEST(OutOfRangeValues, DIFHeightBeyondAFloatIsReportedAndTheLinesAfterItAreRead)
{
    TempFolder folder;
    // The open below is given the path of the KDF alone and finds this companion by its base name,
    // so both files must be in the folder first.
    folder.Write(QStringLiteral("HEIGHT.DIF"), ReadFixture(QStringLiteral("kdf/HEIGHT.DIF")));
    const QString path =
        folder.Write(QStringLiteral("HEIGHT.KDF"), ReadFixture(QStringLiteral("kdf/HEIGHT.KDF")));
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().ReadFromKDF(&messages);
    EXPECT_EQ(messages.Texts(), QStringList({"The value of HEIGHT: is out of range and was not read."}));
    const TSpirometryRecordReadOnly& r = record.Locked();
    EXPECT_EQ(r.Demographic().Height(), 0.0f);
    // The work exposure and the comment show that reading went on past the refused height instead
    // of giving up the rest of the DIF.
    ASSERT_EQ(r.Demographic().StoredInterpretation().WorkExposures().Count(), 1);
    EXPECT_EQ(r.Demographic().StoredInterpretation().WorkExposures().getWorkExposureReadOnly(0).Description(),
        "Bakery");
    ASSERT_EQ(r.AllComments().Count(), 1);
    EXPECT_EQ(r.AllComments().getCommentReadOnly(0).Comment(), "Dusty day");

    const QString saved = folder.File(QStringLiteral("saved/H.KDF"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToKDFNoOverwriteCheck();
    // The save names its companion with a lower-case extension, although the one opened was
    // HEIGHT.DIF. The height belongs to this file, so this is the one to search.
    EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(folder.File(QStringLiteral("saved/H.dif"))), folder));
    TRecordingUserMessages again;
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    back.Editable().ReadFromKDF(&again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    EXPECT_EQ(back.Locked().AllComments().Count(), 1);
}

// A value that no file can hold (set through an edit, not read) refuses
// the save before anything is written, naming the field; both formats.
TEST(OutOfRangeValues, NoWriterWritesAnInfinityOrNaN)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        // Runs after the 07:00 reading has been added, which the curve case needs as reading 0.
        // The lambdas capture the two constants by reference, so they must not be kept beyond this
        // test.
        std::function<void(TSpirometryRecord&)> spoil;
        // The KXF writer names a field by its element path, the KDF writer by its DIF key or a
        // description. A reading's value is named alike in both, by its type and date-time.
        const char* kxfField;
        const char* kdfField;
    } cases[] = {
        {"height", [&](TSpirometryRecord& r) { r.Demographic().SetHeight(infinity); },
            "serialspirometryrecords/serialspirometryrecord/demographic/height", "HEIGHT:"},
        {"predicted FEV1", [&](TSpirometryRecord& r) { r.Demographic().setPredicteds(ortFEV1, nan); },
            "serialspirometryrecords/serialspirometryrecord/demographic/predicteds/fev1", "PREDICTEDFEV1:"},
        {"curve point",
            [&](TSpirometryRecord& r) {
                // The x value is sound and the y value is not, hence the path ending in
                // "yvalues/y".
                auto blow = std::make_unique<TSpirometryBlowContainer>();
                blow->Editable().SetVTGraph(XYGraph({{0.5f, -infinity}}));
                r.Timeline().getReading(0).Blows().Add(std::move(blow));
            },
            "serialspirometryrecords/serialspirometryrecord/timeline/reading/blows/blow/vtgraph/xy/yvalues/y",
            "a curve point"},
        {"reading value",
            [&](TSpirometryRecord& r) {
                // The 07:00 reading stays valid, so the message has to name the one at 08:00.
                r.Timeline().Add(
                    std::make_unique<TSpoiledReading>(EncodeDateTime(2021, 5, 3, 8, 0, 0, 0), -infinity));
            },
            "PEF of the reading at 03/05/2021 08:00", "PEF of the reading at 03/05/2021 08:00"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // Known old contents make a truncated or partly written file visible afterwards; checking
        // that the file exists would not.
        const QString kxf = folder.Write(QStringLiteral("r.kxf"), "old record");
        const QString kdf = folder.Write(QStringLiteral("r.KDF"), "old items");
        folder.Write(QStringLiteral("r.dif"), "old companion");
        TSpirometryRecordContainer record;
        TSpirometryRecord& r = record.Editable();
        r.AddReading(EncodeDateTime(2021, 5, 3, 7, 0, 0, 0), {400}, {ortPEF});
        c.spoil(r);

        r.SetFilename(kxf);
        EXPECT_EQ(ErrorOf([&] { record.Saveable().SaveToXMLNoOverwriteCheck(); }),
            QStringLiteral("EKDFException: The value of %1 is not a number that can be saved.")
                .arg(QLatin1String(c.kxfField)))
            << c.what;
        EXPECT_EQ(FileBytes(kxf), "old record") << c.what;

        // The record that was just refused as KXF is tried again as KDF, so the first refusal must
        // leave the spoiled value in place.
        r.SetFilename(kdf);
        EXPECT_EQ(ErrorOf([&] { record.Saveable().SaveToKDFNoOverwriteCheck(); }),
            QStringLiteral("EKDFException: The value of %1 is not a number that can be saved.")
                .arg(QLatin1String(c.kdfField)))
            << c.what;
        // Both files of the pair must be untouched, even when the bad value belongs to just one of
        // them, as the height does to the DIF. Replacing the other would pair files of two
        // different saves.
        EXPECT_EQ(FileBytes(kdf), "old items") << c.what;
        EXPECT_EQ(FileBytes(folder.File(QStringLiteral("r.dif"))), "old companion") << c.what;
        // A refused save must not clear the flag, or the record would pass for saved and the edits
        // could be lost on closing.
        EXPECT_TRUE(record.Locked().Modified()) << c.what;
    }
}
