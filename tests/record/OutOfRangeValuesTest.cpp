// Reals beyond the range of a 32-bit float in record files, and values that
// no file can hold.

#include "foundation/core/DateTime.h"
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

bool HoldsNoInfinityOrNaN(const QByteArray& bytes)
{
    const QByteArray upper = bytes.toUpper();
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
    EXPECT_EQ(messages.Texts(),
        QStringList({"The value of height is out of range and was not read.",
            "The value of the maximum of Symptoms is out of range and was not read.",
            "The value of a curve point is out of range and was not read."}));

    const TSpirometryRecordReadOnly& r = record.Locked();
    EXPECT_EQ(r.Demographic().Height(), 0.0f);
    EXPECT_EQ(r.Demographic().CustomTimelines().getCustomTimelineReadOnly(0).Max(), 0.0f);
    const TSpirometryGraphReadOnly* curve =
        r.Timeline().getReadingReadOnly(0).Blows().getReadOnly(0).VTGraph();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->getDataPointY(0), 0.0f);
    EXPECT_EQ(curve->getDataPointY(1), 7.75f);

    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(saved)));
    TRecordingUserMessages again;
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    back.Editable().ReadFromKXF(&again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}

TEST(OutOfRangeValues, DIFHeightBeyondAFloatIsReportedAndTheLinesAfterItAreRead)
{
    TempFolder folder;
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
    ASSERT_EQ(r.Demographic().StoredInterpretation().WorkExposures().Count(), 1);
    EXPECT_EQ(r.Demographic().StoredInterpretation().WorkExposures().getWorkExposureReadOnly(0).Description(),
        "Bakery");
    ASSERT_EQ(r.AllComments().Count(), 1);
    EXPECT_EQ(r.AllComments().getCommentReadOnly(0).Comment(), "Dusty day");

    const QString saved = folder.File(QStringLiteral("saved/H.KDF"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToKDFNoOverwriteCheck();
    EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(folder.File(QStringLiteral("saved/H.dif")))));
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
        std::function<void(TSpirometryRecord&)> spoil;
        const char* kxfField;
        const char* kdfField;
    } cases[] = {
        {"height", [&](TSpirometryRecord& r) { r.Demographic().SetHeight(infinity); },
            "serialspirometryrecords/serialspirometryrecord/demographic/height", "HEIGHT:"},
        {"predicted FEV1", [&](TSpirometryRecord& r) { r.Demographic().setPredicteds(ortFEV1, nan); },
            "serialspirometryrecords/serialspirometryrecord/demographic/predicteds/fev1", "PREDICTEDFEV1:"},
        {"curve point",
            [&](TSpirometryRecord& r) {
                auto blow = std::make_unique<TSpirometryBlowContainer>();
                blow->Editable().SetVTGraph(XYGraph({{0.5f, -infinity}}));
                r.Timeline().getReading(0).Blows().Add(std::move(blow));
            },
            "serialspirometryrecords/serialspirometryrecord/timeline/reading/blows/blow/vtgraph/xy/yvalues/y",
            "a curve point"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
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

        r.SetFilename(kdf);
        EXPECT_EQ(ErrorOf([&] { record.Saveable().SaveToKDFNoOverwriteCheck(); }),
            QStringLiteral("EKDFException: The value of %1 is not a number that can be saved.")
                .arg(QLatin1String(c.kdfField)))
            << c.what;
        EXPECT_EQ(FileBytes(kdf), "old items") << c.what;
        EXPECT_EQ(FileBytes(folder.File(QStringLiteral("r.dif"))), "old companion") << c.what;
        EXPECT_TRUE(record.Locked().Modified()) << c.what;
    }
}
