// Infinities and not-a-number spelt as words in record files ("INF", "NaN",
// the old Microsoft run time's "-1.#INF"), as earlier builds and other
// programs wrote them: each field reads them as a value out of its range,
// so every reading, item and comment of the file is kept, and no save
// writes them back.

#include "record/CustomTimeline.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every field that holds a real number, once each: the height, both ends
// of a custom scale, a reading value, a curve point, a custom value.
const char KxfRecord[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords><serialspirometryrecord><version>2</version><demographic>
<patientid>R1</patientid><height>%1</height>
<customtimelines><customtimeline><name>Symptoms</name><min>%1</min><max>%1</max><colour>255</colour></customtimeline></customtimelines>
<comments><comment><startdate>2021-05-03T08:00:00.000Z</startdate><enddate>2021-05-03T17:00:00.000Z</enddate><comment>Dusty day</comment></comment></comments>
</demographic><timeline>
<reading><datetime>2021-05-03T07:00:00.000Z</datetime><values><pef>432</pef><fev1>%1</fev1><fvc>4.5</fvc></values>
<blows><blow><quality>Yes</quality><values><pef>432</pef></values>
<vtgraph><xy><xvalues><x>.5</x><x>1.25</x></xvalues><yvalues><y>%1</y><y>7.75</y></yvalues></xy></vtgraph></blow></blows></reading>
<reading><datetime>2021-05-03T19:00:00.000Z</datetime><values><pef>%1</pef><fev1>3.2</fev1></values></reading>
<custom><datetime>2021-05-03T20:00:00.000Z</datetime><name>Symptoms</name><value>%1</value></custom>
</timeline></serialspirometryrecord></serialspirometryrecords>
)";

// A PEF and a FEV1 of the item file, the height, a blow value and a curve
// point of the DIF, each followed by what must still be read.
const char KdfItems[] = "03 05 2021 03 05 2021 R1              0 0 Sam Fox\r\n"
                        "03 05 2021 07 00 00 05  %1  3.10000  0.00000  4.50000\r\n"
                        "03 05 2021 12 00 00 05  410.00000  %1  0.00000  4.40000\r\n";
// The refused height comes near the top, so reading has to go on past it to reach the exposure,
// comments, blow and opinion. Both INDEX:0 and BLOWDATAINDEX:0 refer to the first reading of the
// item file.
const char KdfDif[] =
    "SPECIAL:\r\nVERSION:2\r\nHEIGHT:%1\r\nWORKEXPOSURE:Yes Bakery\r\n"
    "WORKEXPOSURECOLOUR:33023\r\nENDSPECIAL:\r\n"
    "RECORDCOMMENT:\r\nSTATUS:2\r\nINDEX:0\r\nUSERNAME:Dr Who\r\nCOMMENTS:Blew badly\r\n"
    ":ENDCOMMENTS:\r\nENDRECORDCOMMENT:\r\n"
    "BLOWDATA:\r\nBLOWDATAINDEX:0\r\nBLOW:\r\nBDPEF:%1\r\nBDFEV1:3.1\r\n"
    "VTGRAPH:\r\nFIXEDSPACEGRAPH:\r\nFSGFIRSTX:0\r\nFSGSPACING:0.5\r\nFSGDATA:\r\n%1\r\n2.25\r\n"
    "FSGENDDATA:\r\nENDANYGRAPH:\r\nENDVTGRAPH:\r\nENDBLOW:\r\nENDBLOWDATA:\r\n"
    "COMMENTREC:\r\nSTARTDATE:03\\05\\2021 08:00:00\r\nENDDATE:03\\05\\2021 17:00:00\r\n"
    "DELETED:No\r\nEXCLUDED:No\r\nUSERNAME:Dr Who\r\nCOMMENT:Dusty day\r\nENDCOMMENT:\r\n"
    "ENDCOMMENTREC:\r\n"
    "OPINIONREC:\r\nDELETED:No\r\nUSERNAME:Dr Who\r\nEXPERTSCORE:3\r\n"
    "DATE:04\\05\\2021 10:30:00\r\nOPINION:Probable occupational asthma\r\nENDOPINION:\r\n"
    "ENDOPINIONREC:\r\n";

QByteArray Filled(const char* text, const char* spelling)
{
    // One arg call replaces every %1 in the text, so a single spelling fills all the fields at
    // once.
    return QString::fromLatin1(text).arg(QString::fromLatin1(spelling)).toLatin1();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The folder's own path is left out: a DIF names its item file, and a
// folder's random name can hold the letters of either word.
bool HoldsNoInfinityOrNaN(QByteArray bytes, const TempFolder& folder)
{
    // Upper case lets one search find inf, Inf and INF. The array is passed by value, so the
    // caller's bytes stay as they were.
    const QByteArray upper = bytes.replace(folder.Path().toUtf8(), QByteArray()).toUpper();
    // INF also finds Infinity, and NAN finds 1.#QNAN. The hash sign is needed for -1.#IND, which
    // contains neither word.
    return !upper.contains("INF") && !upper.contains("NAN") && !upper.contains("#");
}

// Saves the record under name in folder, which must hold no spelt
// infinity, and reads it back without a message.
void ExpectSavedAndReadBackEqual(
    TSpirometryRecordContainer& record, const TempFolder& folder, const QString& name)
{
    const QString saved = folder.File(name);
    // Both records get the same file name: the first saves to it and the second reads from it.
    record.Editable().SetFilename(saved);
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    // A recorder of its own keeps the messages of the first read out of this check.
    TRecordingUserMessages again;
    // The extension picks the format; any name not ending in .kxf is saved and read as KDF.
    if (name.endsWith(QLatin1String(".kxf"))) {
        record.Saveable().SaveToXMLNoOverwriteCheck();
        EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(saved), folder)) << FileBytes(saved).toStdString();
        back.Editable().ReadFromKXF(&again);
    } else {
        record.Saveable().SaveToKDFNoOverwriteCheck();
        EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(saved), folder));
        // Swaps the four characters of the extension, so saved.KDF gives saved.dif. The height,
        // blows and curves of a KDF record go there, so it is searched as well.
        const QString dif = folder.File(name.left(name.size() - 4) + QStringLiteral(".dif"));
        EXPECT_TRUE(HoldsNoInfinityOrNaN(FileBytes(dif), folder)) << FileBytes(dif).toStdString();
        back.Editable().ReadFromKDF(&again);
    }
    // A refused value was stored as 0 and is saved as 0, which is in range and raises no message
    // the second time.
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
    // The loop uses one index for both timelines, so their lengths must agree first.
    ASSERT_EQ(back.Locked().Timeline().Count(), timeline.Count());
    for (int i = 0; i < timeline.Count(); ++i)
        EXPECT_TRUE(
            back.Locked().Timeline().getSpirometryReadOnly(i).EqualTo(timeline.getSpirometryReadOnly(i)))
            << i;
    EXPECT_EQ(back.Locked().AllComments().Count(), record.Locked().AllComments().Count());
}

// The %1 is the name of the value and %2 the clock time; the day is fixed because both samples use
// 3 May 2021. Negative infinities and not-a-number are expected to give this same wording.
const QString LeftAt0 =
    QStringLiteral("Readings over 2147483647are not allowed: the %1 value of the reading at "
                   "03/05/2021 %2 is left at 0");

// The parameter is the spelling put into the sample files.
class SpeltInfinities : public ::testing::TestWithParam<const char*>
{ };

} // namespace

TEST_P(SpeltInfinities, AKXFRecordKeepsEveryItemAndSavesWithoutThem)
{
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.Write(QStringLiteral("r.kxf"), Filled(KxfRecord, GetParam())));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKXF(&messages);
    // One message for each of the seven filled fields, in file order: the demographic part first,
    // then the timeline. Comparing the whole list also catches a repeated or an extra message.
    EXPECT_EQ(messages.Texts(),
        QStringList({"The value of height is out of range and was not read.",
            "The value of the minimum of Symptoms is out of range and was not read.",
            "The value of the maximum of Symptoms is out of range and was not read.",
            LeftAt0.arg(QLatin1String("FEV1"), QLatin1String("07:00")),
            "The value of a curve point is out of range and was not read.",
            LeftAt0.arg(QLatin1String("PEF"), QLatin1String("19:00")),
            "The value of the value at 03/05/2021 20:00 is out of range and was not read."}));

    const TSpirometryRecordReadOnly& r = record.Locked();
    EXPECT_EQ(r.Demographic().ID(), "R1");
    EXPECT_EQ(r.Demographic().Height(), 0.0f);
    // The refused scale falls back to the 100 above the only value, itself refused and 0.
    EXPECT_EQ(r.Demographic().CustomTimelines().getCustomTimelineReadOnly(0).Min(), 0.0f);
    EXPECT_EQ(r.Demographic().CustomTimelines().getCustomTimelineReadOnly(0).Max(), 100.0f);
    // Two readings and the custom item; a refused value does not remove the item that holds it.
    ASSERT_EQ(r.Timeline().Count(), 3);
    const TSpirometryReadingReadOnly& morning = r.Timeline().getReadingReadOnly(0);
    EXPECT_EQ(morning.getValue(ortPEF), 432.0f);
    // The refused FEV1 stands between PEF and FVC in the file, and both neighbours keep their
    // values.
    EXPECT_EQ(morning.getValue(ortFEV1), 0.0f);
    EXPECT_EQ(morning.getValue(ortFVC), 4.5f);
    const TSpirometryGraphReadOnly* curve = morning.Blows().getReadOnly(0).VTGraph();
    ASSERT_NE(curve, nullptr);
    // The refused point stays in the curve at 0. Were it dropped, 7.75 would move to index 0 and
    // be paired with the wrong x value.
    EXPECT_EQ(curve->getDataPointY(0), 0.0f);
    EXPECT_EQ(curve->getDataPointY(1), 7.75f);
    const TSpirometryReadingReadOnly& evening = r.Timeline().getReadingReadOnly(1);
    EXPECT_EQ(evening.getValue(ortPEF), 0.0f);
    EXPECT_EQ(evening.getValue(ortFEV1), 3.2f);
    EXPECT_EQ(r.Timeline().getSpirometryReadOnly(2).ItemType(), oeCustom);
    EXPECT_EQ(r.AllComments().Count(), 1);

    ExpectSavedAndReadBackEqual(record, folder, QStringLiteral("saved.kxf"));
}

TEST_P(SpeltInfinities, AKDFRecordKeepsEveryReadingAndTheDIFAfterTheHeight)
{
    TempFolder folder;
    // The DIF has to be on disk before the read. Only the item file is named to the record, and
    // the DIF is found beside it by its base name.
    folder.Write(QStringLiteral("R.DIF"), Filled(KdfDif, GetParam()));
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.Write(QStringLiteral("R.KDF"), Filled(KdfItems, GetParam())));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKDF(&messages);
    // The item file's two messages come before the DIF's three. A blow value has a wording of its
    // own, which quotes the spelling as it stood in the file.
    EXPECT_EQ(messages.Texts(),
        QStringList({LeftAt0.arg(QLatin1String("PEF"), QLatin1String("07:00")),
            LeftAt0.arg(QLatin1String("FEV1"), QLatin1String("12:00")),
            "The value of HEIGHT: is out of range and was not read.",
            QStringLiteral("Cannot convert Pef reading (%1) for blow 0 at 03/05/2021 07:00")
                .arg(QLatin1String(GetParam())),
            "The value of a curve point is out of range and was not read."}));

    const TSpirometryRecordReadOnly& r = record.Locked();
    ASSERT_EQ(r.Timeline().Count(), 2);
    const TSpirometryReadingReadOnly& morning = r.Timeline().getReadingReadOnly(0);
    // This 0 comes from the item file's first column; the blow's PEF, checked below, is refused
    // separately in the DIF.
    EXPECT_EQ(morning.getValue(ortPEF), 0.0f);
    EXPECT_EQ(morning.getValue(ortFEV1), 3.1f);
    EXPECT_EQ(morning.getValue(ortFVC), 4.5f);
    // The comment reaches the first reading through INDEX:0 of the DIF.
    EXPECT_EQ(morning.Comment(), "Blew badly");
    ASSERT_EQ(morning.Blows().Count(), 1);
    EXPECT_EQ(morning.Blows().getReadOnly(0).getValue(ortPEF), 0.0f);
    // BDFEV1 follows the refused BDPEF, so the rest of the blow was still read.
    EXPECT_EQ(morning.Blows().getReadOnly(0).getValue(ortFEV1), 3.1f);
    const TSpirometryGraphReadOnly* curve = morning.Blows().getReadOnly(0).VTGraph();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->getDataPointY(0), 0.0f);
    EXPECT_EQ(curve->getDataPointY(1), 2.25f);
    const TSpirometryReadingReadOnly& noon = r.Timeline().getReadingReadOnly(1);
    EXPECT_EQ(noon.getValue(ortPEF), 410.0f);
    EXPECT_EQ(noon.getValue(ortFEV1), 0.0f);
    EXPECT_EQ(noon.getValue(ortFVC), 4.4f);
    EXPECT_EQ(r.Demographic().Height(), 0.0f);
    // The exposure line comes straight after the refused height, so it shows that the block was
    // not abandoned there.
    ASSERT_EQ(r.Demographic().StoredInterpretation().WorkExposures().Count(), 1);
    EXPECT_EQ(r.Demographic().StoredInterpretation().WorkExposures().getWorkExposureReadOnly(0).Description(),
        "Bakery");
    EXPECT_EQ(r.AllComments().Count(), 1);
    // The opinion is the last block of the DIF, so its presence shows that the file was read to
    // the end.
    EXPECT_EQ(r.AllOpinions().Count(), 1);

    ExpectSavedAndReadBackEqual(record, folder, QStringLiteral("saved.KDF"));
}

// Nine spellings for two tests make 18 runs. They cover both signs, upper and lower case, the long
// word and the forms with a hash sign.
INSTANTIATE_TEST_SUITE_P(Spellings, SpeltInfinities,
    ::testing::Values("INF", "-INF", "inf", "Infinity", "NaN", "-nan", "-1.#INF", "1.#QNAN", "-1.#IND"));
