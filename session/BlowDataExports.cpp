/*
 * Writes the single blows behind the records' readings as CSV, in three layouts: a row for each
 * reading, a row for each blow, or one summary row for a record. ExportBlowDataCsv hands a header
 * and one of the row writers to the general record export. The first two writers walk the pseudo
 * days of a calculated analysis and number the readings through the record, while the summary
 * reads the record's own timeline and gathers its figures in two TBlowSpread objects.
 */
#include "session/BlowDataExports.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/TextFileWriters.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecordList.h"
#include "session/CsvFields.h"
#include "session/FileController.h"

const QString BlowSessionHeader = QStringLiteral(
    "ID,Surname,First Name,Start Date,End Date,KXF,Session Date,Session Time,Day Number,Session Number,"
    "PEF1,PEF2,PEF3,PEF4,PEF5,FEV11,FEV12, FEV13, FEV14, FEV15");
const QString BlowRowsHeader = QStringLiteral("ID,Surname,First Name,Start Date,End Date,KXF,Session "
                                              "Date,Session Time,Day Number,Blow Number,PEF,FEV1");
// Seven patient fields, then six figures for PEF and the same six for FEV1, in the order in which
// TBlowSpread::Write puts them out.
const QString BlowSummaryHeader = QStringLiteral(
    "KXF,Surname,First Name,Patient ID,Start Date,End Date,DOB,COV Blows PEF min,COV Blows PEF max,"
    "COV Blows PEF mean,Max Blow PEF mean,Max Blow PEF sd,Max Blow PEF COV,COV Blows FEV1 min,"
    "COV Blows FEV1 max,COV Blows FEV1 mean,Max Blow FEV1 mean,Max Blow FEV1 sd,Max Blow FEV1 COV");

namespace {

// BlowSessionHeader names five PEF and five FEV1 columns, so this number and that header must
// change together.
constexpr int SlotCount = 5;

QString BareName(const TSpirometryRecordReadOnly& record)
{
    return CsvText(ExtractBareFileName(record.Filename()));
}

// The patient's id, names and the record's dates, each followed by ", ",
// then the bare file name and a comma.
void WritePatientFields(TextFile& file, const TSpirometryRecordReadOnly& record)
{
    const TDemographicReadOnly& header = record.Demographic();
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (const QString& field : {CsvText(header.ID()), CsvText(header.FamilyName()),
             CsvText(header.FirstName()), CsvDate(timeline.StartDate()), CsvDate(timeline.EndDate())})
        WriteText(file, field + QStringLiteral(", "));
    WriteText(file, BareName(record) + u',');
}

// The reading behind an interpreted reading of the analysis; none for any
// other item or a reading the interpreter made.
const TSpirometryReadingReadOnly* LinkedReading(const TSpirometryItemReadOnly& item)
{
    return item.ItemType() == oeInterpretedReading ? item.AsInterpretedReading().SolarReading() : nullptr;
}

void WriteReadingTime(TextFile& file, const TSpirometryReadingReadOnly& reading)
{
    WriteText(file, CsvDate(reading.DateTime()) + u',' + CsvTime(reading.DateTime()) + u',');
}

void WriteSlots(TextFile& file, const TSpirometryBlowListReadOnly& blows, KDFReadingType readingType)
{
    // Writes a comma for each slot, filled or not, to keep later columns in place: three blows
    // give three values with their commas and then two bare commas. Blows after the fifth are left
    // out.
    for (int i = 0; i < SlotCount; ++i) {
        if (i < blows.Count())
            WriteFloat(file, blows.getReadOnly(i).getValue(readingType));
        WriteComma(file);
    }
}

// Of one kind of blow value over a record: the readings' coefficients of
// variation and their largest blows.
class TBlowSpread
{
public:
    explicit TBlowSpread(KDFReadingType readingType)
        : FReadingType(readingType)
    { }

    // Takes in one reading. Values of zero or less are ignored, and a reading left with fewer than
    // two values adds to neither statistic, as one blow has no spread. Blows of 400, 0 and 420
    // count as two values and add 420 as the largest blow; 400 and 0 add nothing.
    void AddReading(const TSpirometryBlowListReadOnly& blows)
    {
        TExtendedMaxMinMeanTotalSDContainer values;
        TExtendedMaxMinMeanTotalSD& reading = *values.Editable();
        for (int i = 0; i < blows.Count(); ++i) {
            const Extended value = blows.getReadOnly(i).getValue(FReadingType);
            if (value > 0)
                reading.Update(value);
        }
        if (reading.Count() < 2)
            return;
        reading.Finalise();
        FMaxBlow.Editable()->Update(reading.Max());
        FCOV.Editable()->Update(reading.CoefficientOfVariance());
    }

    // To be called once, after the last AddReading and before Write, which reads the finished
    // statistics.
    void Finalise()
    {
        FMaxBlow.Editable()->Finalise();
        FCOV.Editable()->Finalise();
    }

    // Minimum, maximum and mean of the coefficients of variation; mean, SD
    // and coefficient of variation of the largest blows.
    void Write(TextFile& file) const
    {
        const TExtendedMaxMinMeanTotalSDReadOnly& cov = *FCOV.Locked();
        const TExtendedMaxMinMeanTotalSDReadOnly& maxBlow = *FMaxBlow.Locked();
        for (const Extended value : {cov.Min(), cov.Max(), cov.Mean(), maxBlow.Mean(), maxBlow.SD(),
                 maxBlow.CoefficientOfVariance()}) {
            WriteFloat(file, value);
            WriteText(file, QStringLiteral(", "));
        }
    }

private:
    KDFReadingType FReadingType;
    TExtendedMaxMinMeanTotalSDContainer FMaxBlow;
    TExtendedMaxMinMeanTotalSDContainer FCOV;
};

} // namespace

void WriteBlowSessionRows(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)
{
    const TPseudoDayListReadOnly& days = analysis.PseudoDays();
    // Runs on through the whole record and does not restart with each day: if day 1 has four
    // linked readings, the first of day 2 is number 5. Items without a linked reading take no
    // number.
    int number = 0;
    for (int d = 0; d < days.Count(); ++d) {
        const TSpirometryListReadOnly& items = days.getPseudoDayReadOnly(d).Records();
        for (int i = 0; i < items.Count(); ++i) {
            const TSpirometryReadingReadOnly* reading = LinkedReading(items.getSpirometryReadOnly(i));
            if (!reading)
                continue;
            ++number;
            WritePatientFields(file, record);
            WriteReadingTime(file, *reading);
            WriteText(file, QString::number(d + 1) + u',' + QString::number(number) + u',');
            WriteSlots(file, reading->Blows(), ortPEF);
            WriteSlots(file, reading->Blows(), ortFEV1);
            WriteNewLine(file);
        }
    }
}

void WriteBlowRows(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)
{
    const TSpirometryItemReadOnlyObjectListReadOnly& items = analysis.PseudoDays().Linearlist();
    int number = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const TSpirometryReadingReadOnly* reading = LinkedReading(items.getSpirometryReadOnly(i));
        if (!reading)
            continue;
        // Counted before the check on the number of blows, so readings with a single blow leave
        // gaps: if the second of three readings has one blow, the rows carry the numbers 1 and 3.
        ++number;
        const TSpirometryBlowListReadOnly& blows = reading->Blows();
        if (blows.Count() < 2)
            continue;
        for (int b = 0; b < blows.Count(); ++b) {
            WritePatientFields(file, record);
            WriteReadingTime(file, *reading);
            WriteText(file, QString::number(number) + u',' + QString::number(b) + u',');
            WriteFloat(file, blows.getReadOnly(b).getValue(ortPEF));
            WriteComma(file);
            WriteFloat(file, blows.getReadOnly(b).getValue(ortFEV1));
            WriteNewLine(file);
        }
    }
}

// Works from the timeline's own readings, so the analysis is not used; the unnamed parameter keeps
// the signature the same as that of the other two row writers.
void WriteBlowSummaryRow(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore&)
{
    TBlowSpread pef(ortPEF);
    TBlowSpread fev1(ortFEV1);
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        if (item.ItemType() != oeReading)
            continue;
        // The two kinds are judged separately, so a reading can count for one only: PEF values of
        // 400 and 410 with FEV1 values of 3.1 and 0 add to the PEF figures alone.
        pef.AddReading(item.AsReading().Blows());
        fev1.AddReading(item.AsReading().Blows());
    }
    pef.Finalise();
    fev1.Finalise();
    const TDemographicReadOnly& header = record.Demographic();
    for (const QString& field :
        {BareName(record), CsvText(header.FamilyName()), CsvText(header.FirstName()), CsvText(header.ID()),
            CsvDate(timeline.StartDate()), CsvDate(timeline.EndDate()), CsvDate(header.DOB())})
        WriteText(file, field + u',');
    pef.Write(file);
    fev1.Write(file);
    WriteNewLine(file);
}

// The header and the row writer have to be a matching pair, such as BlowSummaryHeader with
// WriteBlowSummaryRow, because nothing here compares their columns.
void ExportBlowDataCsv(const QString& header, const TRecordRowWriter& writeRows)
{
    ExportRecordsCsv(FileController().AllRecords(), header, writeRows, TCsvExportProgress::HourglassOnly);
}
