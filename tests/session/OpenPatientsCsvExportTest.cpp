#include "session/OpenPatientsCsvExport.h"

#include "session/CsvSave.h"

#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SevenDaysRecord.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

class OpenPatientsCsvExportTest : public OpenRecordsTest
{
protected:
    // Opens a copy of the record, analysed with the calendar-day settings as its own.
    TSpirometryRecord& Open(TAnalysisRecord& record, const QString& file)
    {
        TDemographic& header = record.Demographic();
        header.Interpretation().setAsSolar();
        auto opened = std::make_unique<TSpirometryRecordContainer>(record.Patient());
        TSpirometryRecord& editable = opened->Editable();
        editable.SetFilename(folder.File(file));
        controller.SrcList().Add(file, std::move(opened));
        controller.UpdateFiles();
        return editable;
    }

    // Ann Baker: the seven days, with every kind of demographic field filled.
    void OpenBaker()
    {
        TAnalysisRecord record;
        record.Fill(SevenDaysLines());
        TDemographic& header = record.Demographic();
        header.SetFamilyName("Baker");
        header.SetFirstName("Ann");
        header.SetID("P7");
        header.SetDOB(EncodeDate(1970, 5, 12));
        header.SetAge(53);
        header.SetSex(tsFemale);
        header.SetHeight(165.5f);
        header.SetRace(orWhite);
        header.SetMeterType(omMiniWrightLinear);
        header.SetInstruction(itNurse);
        header.SetConfoundingFactors(cfNone);
        header.SetNegGSReason(ngsAsymptomatic);
        header.SetWorkplace("Flour Mill");
        header.SetExposure("Bakery");
        header.setPredicteds(ortPEF, 500);
        header.setPredicteds(ortFEV1, 4.5f);
        header.Treatments().Add("Salbutamol");
        header.Treatments().Add("Beclometasone");
        header.Jobs().Add("Baker");
        header.SupplementalInformation().Add("Smoker=Yes");
        header.SupplementalInformation().Add("Agency=Flour Mill");
        Open(record, "Baker01.kxf").AddOpinion("Dr A", "Drops at work", esProbable, EncodeDate(2024, 4, 1));
    }

    // Carl D"Arcy: two rest days, a comma in his file name and his exposure,
    // "smoker" in lower case, no agency.
    void OpenDarcy()
    {
        TAnalysisRecord record;
        record.Fill({"r 1 08:00 400", "r 1 20:00 420", "r 2 08:00 400", "r 2 20:00 420"});
        TDemographic& header = record.Demographic();
        header.SetFamilyName("D\"Arcy");
        header.SetFirstName("Carl");
        header.SetID("Q9");
        header.SetExposure("flour, dust");
        header.SupplementalInformation().Add("smoker=No");
        Open(record, "Darcy, 02.kxf");
    }

    QByteArray Export()
    {
        const QString path = folder.File("out.csv");
        TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [path] { return path; }});
        ExportAllOpenPatientsCsv();
        return ReadBytes(path);
    }

    TempFolder folder;
    std::shared_ptr<TRecordingUserMessages> messages = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs popups{TSessionDialogs{.PopupMessages = [this] { return messages; }}};
};

// The fields of a line: a field in double quotes may hold commas.
QList<QByteArray> Fields(const QByteArray& line)
{
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (const char c : line) {
        if (c == ',' && !quoted)
            fields.append(QByteArray());
        else
            fields.back().append(c);
        if (c == '"')
            quoted = !quoted;
    }
    return fields;
}

// Compares the export with the golden file field by field. Text, integer,
// date and time fields must be equal byte for byte. A real of the golden
// file is the exact figure worked out by hand, whereas the analysis works
// with date-times in days, which carry rounding in the eleventh digit: a
// real is matched in its 23-character form and to 1 part in 10^7. The drop
// needed for a significant fall rests on a critical t value the analysis
// finds by iteration: those fields (columns 65 and 69) to 1 part in 10^4.
void ExpectEqualsGolden(const QByteArray& bytes, const QByteArray& golden)
{
    static const QRegularExpression realForm(QStringLiteral("^[ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> expectedLines = golden.split('\n');
    ASSERT_EQ(lines.size(), expectedLines.size()) << bytes.constData();
    for (int l = 0; l < lines.size(); ++l) {
        const QList<QByteArray> fields = Fields(lines[l]);
        const QList<QByteArray> expected = Fields(expectedLines[l]);
        ASSERT_EQ(fields.size(), expected.size()) << "line " << l;
        for (int c = 0; c < fields.size(); ++c) {
            SCOPED_TRACE("line " + std::to_string(l) + " column " + std::to_string(c + 1));
            const QString e = QString::fromLatin1(expected[c]);
            if (l > 0 && realForm.match(e).hasMatch()) {
                EXPECT_TRUE(realForm.match(QString::fromLatin1(fields[c])).hasMatch())
                    << fields[c].constData();
                const double tolerance = c + 1 == 65 || c + 1 == 69 ? 1e-4 : 1e-7;
                EXPECT_NEAR(fields[c].toDouble(), e.toDouble(), std::abs(e.toDouble()) * tolerance + 1e-12);
            } else {
                EXPECT_EQ(fields[c].toStdString(), expected[c].toStdString());
            }
        }
    }
}

} // namespace

TEST_F(OpenPatientsCsvExportTest, TwoRecordsGiveTheGoldenFileWhateverTheLocale)
{
    OpenBaker();
    OpenDarcy();
    const QByteArray bytes = Export();
    ExpectEqualsGolden(bytes, ReadFixture("app/open-patients.csv"));
    EXPECT_EQ(messages->Texts(), QStringList{"Success"});

    const ScopedLocale german(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    if (!german.Active())
        GTEST_SKIP() << CommaDecimalLocale << " is not installed";
    EXPECT_EQ(Export().toStdString(), bytes.toStdString());
}

TEST_F(OpenPatientsCsvExportTest, WithoutOpenRecordsTheFileHoldsTheHeaderOnly)
{
    const QByteArray bytes = Export();
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.startsWith("KXF,Surname,First Name,"));
    EXPECT_TRUE(bytes.endsWith("Mode Night Wake,Interpretation,\r\n"));
    EXPECT_EQ(messages->Texts(), QStringList{"Success"});
}

TEST_F(OpenPatientsCsvExportTest, NonAsciiNamesAreWrittenInUtf8AndAQuoteInANameCannotBreakTheHeader)
{
    TAnalysisRecord record;
    record.Fill({"r 1 08:00 400"});
    record.Demographic().SetFamilyName(QString::fromUtf8("Jørgensen"));
    record.Demographic().SupplementalInformation().Add("Shift \"B\"=early");
    Open(record, "j.kxf");
    const QByteArray bytes = Export();
    EXPECT_TRUE(bytes.contains("Interpretation,\"Shift 'B'\",\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\r\nj,\"J\xC3\xB8rgensen\",")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith(",\"early\",\r\n"));
}

TEST_F(OpenPatientsCsvExportTest, AFolderThatCannotBeWrittenIsAFailure)
{
    OpenDarcy();
    const QString missing = folder.File("no such folder/out.csv");
    TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [missing] { return missing; }});
    ExportAllOpenPatientsCsv();
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(messages->Texts(), QStringList{"Failure"});
}
