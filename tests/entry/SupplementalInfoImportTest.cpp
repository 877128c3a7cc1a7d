/*
 * Checks the reading of supplemental information from CSV bytes and its import into spirometry
 * records. The CSV tests pass bytes through ReadBytes and compare the header, the rows and their
 * numbers. The import tests save record files in a temporary folder, put their own file opening in
 * place, and compare the memo, the files opened, the result messages and the records' contents.
 * Records opened by one Import call stay open for the next call in the same test, and several
 * tests build on that order.
 */
#include "entry/SupplementalInfoImport.h"
#include "entry/SupplementalInfoCsv.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryRecord.h"

#include "tests/entry/LoadingOpening.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <map>

namespace {

// A device that hands out its bytes and then fails, as a disk might part-way.
class TFailingDevice : public QIODevice
{
public:
    explicit TFailingDevice(QByteArray bytes)
        : FBytes(std::move(bytes))
    {
        // Opened here so that the device can be read as soon as it is built.
        open(QIODevice::ReadOnly);
    }
    // The class offers neither a size nor seeking, so it has to declare itself sequential.
    bool isSequential() const override { return true; }

protected:
    // Hands out at most maxSize bytes and drops them from the front of FBytes. The failure comes
    // on the first call after the bytes have run out, so everything before it is delivered intact.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (FBytes.isEmpty()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min<qint64>(maxSize, FBytes.size());
        memcpy(data, FBytes.constData(), size_t(n));
        FBytes.remove(0, n);
        return n;
    }
    // Pure virtual in QIODevice, so it must be defined; every write is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBytes;
};

// The buffer must be open before it is read. The name info.csv is a label for messages; no file of
// that name is touched.
TSuppInfoCsv ReadBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadSuppInfoCsv(buffer, QStringLiteral("info.csv"));
}

} // namespace

TEST(SupplementalInfoCsvTest, SplitsQuotedFieldsAndBothLineEnds)
{
    // Covers several rules at once: a doubled quote stands for one quote, a comma inside quotes
    // does not split, blanks around an unquoted field are kept, and a short row is not padded. The
    // blank third line is no row but is counted, so rec02 has number 4.
    const TSuppInfoCsv csv = ReadBytes("file,Smoker,Atopy\r\nrec01,\"a, \"\"quoted\"\" b\", no \n\nrec02\n");
    EXPECT_EQ(csv.Header, QStringList({"file", "Smoker", "Atopy"}));
    // Columns() leaves out the first header field, which heads the file names.
    EXPECT_EQ(csv.Columns(), QStringList({"Smoker", "Atopy"}));
    ASSERT_EQ(csv.Rows.size(), 2u);
    EXPECT_EQ(csv.Rows[0], (TSuppInfoRow{2, {"rec01", "a, \"quoted\" b", " no "}}));
    EXPECT_EQ(csv.Rows[1], (TSuppInfoRow{4, {"rec02"}}));
}

// Files as spreadsheet programs save them: every line end, blank rows, and
// line ends inside quoted cells. Blank rows are no data rows but keep the
// spreadsheet's numbering of the rows after them.
struct TCsvLinesCase
{
    // Also becomes part of the test's name, so it may hold only characters that GoogleTest accepts
    // there.
    const char* name;
    QByteArray bytes;
    std::vector<TSuppInfoRow> rows;
};

// GoogleTest finds this through the argument's namespace and prints the case by its name, not by
// its contents.
void PrintTo(const TCsvLinesCase& c, std::ostream* os)
{
    *os << c.name;
}

class SupplementalInfoCsvLines : public testing::TestWithParam<TCsvLinesCase>
{ };

TEST_P(SupplementalInfoCsvLines, GiveTheDataRowsWithTheirNumbers)
{
    const TSuppInfoCsv csv = ReadBytes(GetParam().bytes);
    EXPECT_EQ(csv.Header, QStringList({"file", "Smoker"}));
    // Stops the test on a difference in size, since the loop indexes both lists by the same i.
    ASSERT_EQ(csv.Rows.size(), GetParam().rows.size());
    for (size_t i = 0; i < csv.Rows.size(); ++i) {
        EXPECT_EQ(csv.Rows[i].Number, GetParam().rows[i].Number) << i;
        EXPECT_EQ(csv.Rows[i].Fields, GetParam().rows[i].Fields) << i;
    }
}

// Numbers count spreadsheet rows, not lines of text. In BlankRowsInsideAndAtTheEnd the header is
// 1, a blank row 2, rec01 3, a blank row 4 and rec02 5. In BlankLineInsideAQuotedCell rec01 spans
// three lines but is one row, so rec02 is 3 although it starts on the fifth line; the line ends
// inside the cell come back as plain \n.
INSTANTIATE_TEST_SUITE_P(Table, SupplementalInfoCsvLines,
    testing::Values(TCsvLinesCase{"OldMacintoshLineEnds", "file,Smoker\rrec01,yes\rrec02,no\r",
                        {{2, {"rec01", "yes"}}, {3, {"rec02", "no"}}}},
        TCsvLinesCase{"MixedLineEnds", "file,Smoker\r\nrec01,yes\rrec02,no\nrec03,maybe",
            {{2, {"rec01", "yes"}}, {3, {"rec02", "no"}}, {4, {"rec03", "maybe"}}}},
        TCsvLinesCase{"BlankRowsInsideAndAtTheEnd", "file,Smoker\n\nrec01,yes\n \t \r\nrec02,no\n\n\r\n  \n",
            {{3, {"rec01", "yes"}}, {5, {"rec02", "no"}}}},
        // The header is the first row that is not blank.
        TCsvLinesCase{
            "BlankRowsBeforeTheHeader", "\n \t\r\nfile,Smoker\nrec01,yes\n", {{4, {"rec01", "yes"}}}},
        // A quoted cell may hold line ends, a blank line among them.
        TCsvLinesCase{"BlankLineInsideAQuotedCell",
            "file,Smoker\r\nrec01,\"first\r\n\r\nthird\"\r\nrec02,no\r\n",
            {{2, {"rec01", "first\n\nthird"}}, {3, {"rec02", "no"}}}},
        // A closing quote at the line end, after doubled ones, ends the cell.
        TCsvLinesCase{"QuotedCellsClosedAtTheLineEnd", "file,Smoker\nrec01,\"x\"\nrec02,\"y \"\"z\"\"\"\n",
            {{2, {"rec01", "x"}}, {3, {"rec02", "y \"z\""}}}},
        // Spreadsheets save their empty rows as commas.
        TCsvLinesCase{
            "RowsOfOnlyCommas", "file,Smoker\n,\nrec01,yes\n, ,,\r\n,,\n", {{3, {"rec01", "yes"}}}}),
    [](const testing::TestParamInfo<TCsvLinesCase>& info) { return std::string(info.param.name); });

// A quote that no later line closes no longer takes the rest of the file into
// one cell: the reading names its row, leaves out what follows the quote in
// it, and every row after it is a row.
TEST(SupplementalInfoCsvTest, AStrayQuoteIsReportedWithItsRowAndTheRowsAfterItStay)
{
    // The stray quote is in row 2 and 20000 good rows follow, so a reader that ran on to the end
    // of the file would lose them all. Record number i is in row i + 2, which puts rec20000 in row
    // 20002.
    QByteArray bytes = "file,Smoker\nrec00,\"yes,stray\n";
    for (int i = 1; i <= 20000; ++i)
        bytes += "rec" + QByteArray::number(i) + ",no\n";
    const TSuppInfoCsv csv = ReadBytes(bytes);
    EXPECT_EQ(csv.UnclosedQuoteRows, std::vector<int>({2}));
    EXPECT_EQ(csv.Problems(),
        QStringList({"2 - A double quote in this row is not closed before the end of the file; the row's "
                     "fields from it on were not imported"}));
    ASSERT_EQ(csv.Rows.size(), 20001u);
    // The field before the quote is kept; the one that the quote opens is left out altogether, not
    // read as empty.
    EXPECT_EQ(csv.Rows[0], (TSuppInfoRow{2, {"rec00"}}));
    EXPECT_EQ(csv.Rows[1], (TSuppInfoRow{3, {"rec1", "no"}}));
    EXPECT_EQ(csv.Rows.back(), (TSuppInfoRow{20002, {"rec20000", "no"}}));

    // The import's memo starts with it.
    QStringList memo;
    const auto results =
        std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
    // No columns or folders are chosen, and each row has just its file name left, so both rows end
    // as having no data. The quote's problem comes ahead of the lines for the rows.
    ImportSupplementalInformation(ReadBytes("file,Smoker\nrec00,\"yes\nrec01\n"), {}, *results, memo);
    EXPECT_EQ(memo,
        QStringList({"2 - A double quote in this row is not closed before the end of the file; the row's "
                     "fields from it on were not imported",
            "2- No data for row", "3- No data for row"}));
}

TEST(SupplementalInfoCsvTest, ReadsUtf8WithOrWithoutMarkElseWindows1252)
{
    // "Fumeur" with e acute, U+00E9: C3 A9 in UTF-8, E9 in Windows-1252;
    // 0x80 in Windows-1252 is the euro sign U+20AC.
    EXPECT_EQ(ReadBytes("\xEF\xBB\xBF"
                        "file,Fum\xC3\xA9"
                        "e\n")
                  .Header,
        QStringList({"file", QStringLiteral("Fum\u00E9e")}));
    EXPECT_EQ(ReadBytes("file,Fum\xC3\xA9"
                        "e\n")
                  .Header,
        QStringList({"file", QStringLiteral("Fum\u00E9e")}));
    // E9 opens a three-byte sequence in UTF-8, and the e after it cannot continue one. These bytes
    // are therefore not valid UTF-8 and are read as Windows-1252.
    EXPECT_EQ(ReadBytes("file,Fum\xE9"
                        "e,\x80\n")
                  .Header,
        QStringList({"file", QStringLiteral("Fum\u00E9e"), QStringLiteral("\u20AC")}));
}

TEST(SupplementalInfoCsvTest, UnreadableFileNamesTheFileAndLine)
{
    const TempFolder folder;
    // A folder with the name of the CSV file makes the reading fail although the path exists;
    // none.csv below covers a path that does not exist.
    QDir(folder.Path()).mkdir(QStringLiteral("info.csv"));
    try {
        ReadSuppInfoCsv(folder.File(QStringLiteral("info.csv")));
        FAIL() << "a folder read as a CSV file";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(folder.File(QStringLiteral("info.csv"))))
            << e.Message().toStdString();
    }
    EXPECT_THROW(ReadSuppInfoCsv(folder.File(QStringLiteral("none.csv"))), EInOutError);

    TFailingDevice device("file,Smoker\nrec01,yes\n");
    try {
        ReadSuppInfoCsv(device, QStringLiteral("info.csv"));
        FAIL() << "a read error went unnoticed";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"info.csv\" at line 3")))
            << e.Message().toStdString();
    }
}

namespace {

// Record files in <temp>/data, a decoy in <temp>/secret, and a registry whose
// file adder reads record files as the program does.
class SupplementalInfoImportTest : public OpenRecordsTest
{
protected:
    SupplementalInfoImportTest()
    {
        QDir(temp.Path()).mkdir(QStringLiteral("data"));
        QDir(temp.Path()).mkdir(QStringLiteral("secret"));
        data = temp.File(QStringLiteral("data"));
        // rec02 as both kinds of file, told apart by the family name.
        SaveRecord(data + QStringLiteral("/rec02.kdf"), QStringLiteral("KdfTwo"), {{"Smoker", "old"}});
        SaveRecord(data + QStringLiteral("/rec02.kxf"), QStringLiteral("KxfTwo"), {});
        SaveRecord(data + QStringLiteral("/rec04.kxf"), QStringLiteral("Four"), {});
        // The upper-case extension checks that the search for a file does not depend on the case
        // of its extension.
        SaveRecord(data + QStringLiteral("/rec05.KDF"), QStringLiteral("Five"), {});
        // rec04 is in both folders under different family names, so a record read from the wrong
        // one shows. rec06 is in the secret folder alone and must not be found.
        SaveRecord(temp.File(QStringLiteral("secret/rec04.kxf")), QStringLiteral("Secret"), {});
        SaveRecord(temp.File(QStringLiteral("secret/rec06.kxf")), QStringLiteral("Six"), {});
        SaveRecord(data + QStringLiteral("/rec07.kdf"), QStringLiteral("KdfSeven"), {});
        SaveRecord(data + QStringLiteral("/rec07.kxf"), QStringLiteral("KxfSeven"), {});

        TRecordSpec plan;
        // No rec01 is saved in the data folder, so the import has to find it among the open
        // records.
        plan.file = QStringLiteral("/elsewhere/rec01.kxf");
        plan.familyName = QStringLiteral("One");
        Open(plan);

        // Takes the place of the program's file opening: it notes the file, reads it by its
        // extension and adds the record to the target list.
        opening = std::make_unique<TLoadingOpening>(
            [this](const QStringList& files, IProcessUserMessage*, TOpenRecordList& target) {
                const QString& file = files.first();
                // Noted before anything can throw, so a file that fails to read is listed too.
                opened.append(file);
                // The rec07.kdf on disk is an ordinary saved record; the damage is simulated by
                // this exception.
                if (file.endsWith(QStringLiteral("rec07.kdf")))
                    throw EKDFException(QStringLiteral("Damaged item file"));
                auto record = std::make_unique<TSpirometryRecordContainer>();
                record->Editable().SetFilename(file);
                if (file.endsWith(QStringLiteral(".kxf"), Qt::CaseInsensitive))
                    record->Editable().ReadFromKXF(nullptr);
                else
                    record->Editable().ReadFromKDF(nullptr);
                // The text is taken first because the next line moves the record away, which
                // leaves the pointer empty.
                const QString text = record->Locked().Description();
                target.Add(text, std::move(record));
                controller.UpdateFiles();
                return true;
            });
        openingInPlace = std::make_unique<TScopedRecordFileOpening>(opening.get());
        // Taken after all the files are saved and before any import, so a later difference comes
        // from the import.
        before = Snapshot();
    }

    // The extension decides the format, and the comparison is case-sensitive: a name ending in
    // .kxf is saved as XML, any other, rec05.KDF among them, as KDF.
    static void SaveRecord(const QString& file, const QString& family, const std::map<QString, QString>& info)
    {
        TRecordSpec plan;
        plan.file = file;
        plan.familyName = family;
        std::unique_ptr<TSpirometryRecordContainer> record = MakeRecord(plan);
        for (const auto& [name, value] : info)
            record->Editable().Demographic().SupplementalInformation().AddnameValuePair(name, value);
        if (file.endsWith(QStringLiteral(".kxf")))
            record->Saveable().SaveToXMLNoOverwriteCheck();
        else
            record->Saveable().SaveToKDFNoOverwriteCheck();
    }

    // Every file below the temporary folder with a digest of its bytes.
    std::map<QString, QByteArray> Snapshot() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(temp.Path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            // Keyed by path, so comparing two snapshots shows files added or removed as well as
            // changed contents.
            files[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        return files;
    }

    QStringList Import(const QByteArray& bytes, bool overwrite)
    {
        TSuppInfoImportChoices choices;
        // Position 0 in Columns(), which does not count the file column: Smoker is imported and
        // Atopy is left alone.
        choices.Columns = {0};
        choices.Folders = {data};
        choices.Overwrite = overwrite;
        QStringList memo;
        // Each import gets a new store, so the nodes checked after it belong to that run alone.
        results = std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
        ImportSupplementalInformation(ReadBytes(bytes), choices, *results, memo);
        return memo;
    }

    // The stub is the file name without folder or extension: rec02 finds the record opened from
    // rec02.kdf.
    TSpirometryRecordContainer& Record(const QString& stub)
    {
        const int i = controller.AllRecords().IndexOfFilename(stub);
        EXPECT_GE(i, 0) << stub.toStdString();
        return controller.getAllRecord(i);
    }
    // Joins name and value by a bar, so a line with an empty value, "Smoker|", can be told from no
    // line at all.
    QStringList Lines(const QString& stub)
    {
        const TVaskStringListReadOnly& info = Record(stub).Locked().Demographic().SupplementalInformation();
        QStringList lines;
        for (int i = 0; i < info.Count(); ++i)
            lines.append(info.getName(i) + QLatin1Char('|') + info.getValue(i));
        return lines;
    }

    TempFolder temp;
    QString data;
    QStringList opened;
    // Must outlive openingInPlace, which holds a plain pointer to it. Members are destroyed in
    // reverse order, so the declaration order of these two matters.
    std::unique_ptr<TLoadingOpening> opening;
    std::unique_ptr<TScopedRecordFileOpening> openingInPlace;
    std::map<QString, QByteArray> before;
    std::shared_ptr<TProcessUserMessagesStoreInMemory> results;
};

// With the header as row 1, the data rows are 2 to 9. Row 4 has a file name and no values. Rows 6
// and 7 carry folders, which the search must drop: they lead to rec04.kxf and rec05.KDF in the
// data folder, the latter although the row asks for .kxf. Row 9 names no file at all.
const QByteArray sheet = "file,Smoker,Atopy\r\n"
                         "rec01,yes,no\r\n"
                         "rec02.kdf,no,no\r\n"
                         "rec03\r\n"
                         "missing,yes\r\n"
                         "..\\secret\\rec04.kxf,\"a, \"\"quoted\"\" b\"\r\n"
                         "/tmp/rec05.kxf,yes\r\n"
                         "rec06,yes\r\n"
                         "..,yes\r\n";

} // namespace

TEST_F(SupplementalInfoImportTest, FillsOpenAndFoundRecordsWithoutOverwriting)
{
    const QString folder = data + QLatin1Char('/');
    // Rows that find a record give two lines here, one for the record and one for the value. The
    // memo writes rec05.kdf in lower case, while the path opened keeps .KDF.
    EXPECT_EQ(Import(sheet, false),
        QStringList({
            "2 - rec01 - this file already open",
            "2 - Added: Smoker - yes",
            "3 - rec02.kdf - this file opened from " + folder,
            "3 - Didn't overwrite: Smoker - no",
            "4- No data for row",
            "5 - Can't find file: missing",
            "6 - rec04.kxf - this file opened from " + folder,
            "6 - Added: Smoker - a, \"quoted\" b",
            "7 - rec05.kdf - this file opened from " + folder,
            "7 - Added: Smoker - yes",
            "8 - Can't find file: rec06",
            "9 - Can't find file: ..",
        }));
    // The .kdf wins over the .kxf; the upper-case extension is found; nothing outside the folder.
    EXPECT_EQ(opened, QStringList({folder + "rec02.kdf", folder + "rec04.kxf", folder + "rec05.KDF"}));
    // The family names show which file was really read: KdfTwo and not KxfTwo, Four and not
    // Secret.
    EXPECT_EQ(Record("rec02").Locked().Demographic().FamilyName(), QStringLiteral("KdfTwo"));
    EXPECT_EQ(Record("rec04").Locked().Demographic().FamilyName(), QStringLiteral("Four"));
    EXPECT_EQ(Lines("rec01"), QStringList({"Smoker|yes"}));
    EXPECT_EQ(Lines("rec02"), QStringList({"Smoker|old"}));
    EXPECT_EQ(Lines("rec04"), QStringList({"Smoker|a, \"quoted\" b"}));
    // One results node per file opened.
    ASSERT_EQ(results->getChildProcessorCount(), 3);
    EXPECT_EQ(results->getChildStore(0)->getTitle(), folder + "rec02.kdf");
    EXPECT_EQ(results->getChildStore(2)->getTitle(), folder + "rec05.KDF");
    // Opened and changed records stay open and modified; no file changed.
    EXPECT_TRUE(Record("rec01").Locked().Modified());
    EXPECT_TRUE(Record("rec04").Locked().Modified());
    EXPECT_EQ(Snapshot(), before);

    // A second run finds every record the first one opened.
    const QStringList again = Import(sheet, false);
    // A record already open is named by its stub, without the .kdf that the first run's memo
    // showed.
    EXPECT_TRUE(again.contains("3 - rec02 - this file already open"));
    EXPECT_TRUE(again.contains("6 - rec04 - this file already open"));
    EXPECT_TRUE(again.contains("7 - rec05 - this file already open"));
    // The value left by the first run counts as existing, even though the sheet brings the same
    // text again.
    EXPECT_TRUE(again.contains("6 - Didn't overwrite: Smoker - a, \"quoted\" b"));
    EXPECT_EQ(opened.size(), 3);
    // rec01 from the fixture and the three records opened by the first run; the second run adds
    // none.
    EXPECT_EQ(controller.TotalCount(), 4);
}

TEST_F(SupplementalInfoImportTest, OverwritesAndEmptiesExistingLines)
{
    // The old value of rec02 is replaced. Rows 3 and 4 bring an empty and an all-blank value to a
    // record without a Smoker line, so nothing is added and no second memo line appears.
    EXPECT_EQ(Import("file,Smoker\nrec02,no\nrec01,\nrec01,  \n", true),
        QStringList({
            "2 - rec02.kdf - this file opened from " + data + "/",
            "2 - Overwrote: Smoker - no",
            "3 - rec01 - this file already open",
            "4 - rec01 - this file already open",
        }));
    EXPECT_EQ(Lines("rec02"), QStringList({"Smoker|no"}));
    EXPECT_EQ(Lines("rec01"), QStringList());

    // Here the line exists, so an empty value does overwrite it: the line stays, with nothing
    // after its name.
    EXPECT_EQ(Import("file,Smoker\nrec02,\n", true),
        QStringList({
            "2 - rec02 - this file already open",
            "2 - Overwrote: Smoker - ",
        }));
    EXPECT_EQ(Lines("rec02"), QStringList({"Smoker|"}));
}

// A file whose reading fails is reported under its path and the next candidate is tried.
TEST_F(SupplementalInfoImportTest, UnreadableRecordFileLetsTheSearchGoOn)
{
    const QString folder = data + QLatin1Char('/');
    // The .kdf is tried first and fails, then the .kxf is opened. The memo mentions the file that
    // worked; the failure goes to the results.
    EXPECT_EQ(Import("file,Smoker\nrec07,yes\n", false),
        QStringList({
            "2 - rec07.kxf - this file opened from " + folder,
            "2 - Added: Smoker - yes",
        }));
    EXPECT_EQ(Record("rec07").Locked().Demographic().FamilyName(), QStringLiteral("KxfSeven"));
    // One node for each file tried, in the order of trying: the failed .kdf is node 0 and the .kxf
    // node 1.
    ASSERT_EQ(results->getChildProcessorCount(), 2);
    const IStoreUserMessagesPtr failed = results->getChildStore(0);
    EXPECT_EQ(failed->getTitle(), folder + "rec07.kdf");
    ASSERT_EQ(failed->getUserMessages().size(), 1u);
    EXPECT_EQ(failed->getUserMessages()[0].MessageText(), "Damaged item file");
}

// A record changed by the import saves and reads back as the memo shows it:
// what a record file cannot hold is replaced, and said so row by row.
TEST_F(SupplementalInfoImportTest, TextARecordFileCannotHoldIsReplacedAndTold)
{
    const QString folder = data + QLatin1Char('/');
    // The length is given because the text holds zero characters, at which a plain literal would
    // end: 13 + 13 + 10 = 36 bytes for the three lines. It has to be changed along with the text.
    const QByteArray sheet("file,Smo\0ker\nrec04,ye\0s\x01!\nrec01,no\x1D\n", 36);
    // Zero characters become blanks, while U+0001 and U+001D stay in the values. Row 3 is told of
    // a replacement although its own value is unchanged, because the column name was altered.
    EXPECT_EQ(Import(sheet, false),
        QStringList({
            "2 - rec04.kxf - this file opened from " + folder,
            "2 - Smo ker - characters a record file cannot hold were replaced by blanks",
            QStringLiteral("2 - Added: Smo ker - ye s\u0001!"),
            "3 - rec01 - this file already open",
            "3 - Smo ker - characters a record file cannot hold were replaced by blanks",
            QStringLiteral("3 - Added: Smo ker - no\u001D"),
        }));
    EXPECT_EQ(Lines("rec04"), QStringList({QStringLiteral("Smo ker|ye s\u0001!")}));

    TSpirometryRecordContainer& record = Record("rec04");
    record.Saveable().SaveToXMLNoOverwriteCheck();
    TSpirometryRecordContainer back;
    // ReadFromKXF is given no path, so the file name has to be set before it. Equality with the
    // record in memory shows that the characters kept above survive saving and reading.
    back.Editable().SetFilename(record.Locked().Filename());
    back.Editable().ReadFromKXF(nullptr);
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}
