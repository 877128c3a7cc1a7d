/*
 * Writes workbooks and reads Lotus worksheets through TBVExcel97ComProgram, without driving a
 * spreadsheet program. Written files are opened again with TXlsxReadBack, so the expectations
 * concern the saved xlsx and not the object's memory. Input for reading is built record by record
 * with TWk1Writer, in sound and in broken forms. Showing a workbook goes through replaceable
 * callbacks for choosing and opening the file, and a last test covers the creation of the object
 * from the program options.
 */
#include "session/ExcelComProgram.h"
#include "foundation/core/DateTime.h"
#include "session/ProgramOptions.h"
#include "session/WorkbookShowing.h"

#include "tests/session/SessionFixture.h"
#include "tests/session/XlsxReadBack.h"
#include "tests/support/Raised.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wk1Writer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ExcelComProgram, WritesAWorkbookOfTheNamedSheetsWithTextsNumbersAndDates)
{
    const TempFolder folder;
    TBVExcel97ComProgram excel;
    excel.Open();
    excel.NewWorkbook({"A", "B", "C"});
    // Text that looks like a formula has to be stored as text: the read-back expects a string cell
    // holding "=1+1" and no formula.
    excel.setCell(1, 1, "=1+1");
    excel.setCellE(1, 2, 4.5);
    excel.setCellDT(2, 1, EncodeDateTime(2024, 3, 1, 12, 0, 0, 0));
    excel.setCellI(2, 2, -7);
    // A cell holds at most 32767 characters, so the 40000 given here are cut to that length
    // without an error.
    excel.setCell(3, 1, QString(40000, u'x'));
    // Sheets are found ignoring case: "c" selects the sheet named "C".
    excel.SelectWorksheet("c");
    excel.setCell(5, 3, "on C");
    const QString file = folder.File("out.xlsx");
    excel.SaveAs(file);

    const TXlsxReadBack book(file);
    EXPECT_EQ(book.SheetNames(), QStringList({"A", "B", "C"}));
    const auto a = book.Cells(1);
    // In an xlsx cell the type "s" marks a shared string, and a cell without a type, like B1
    // below, holds a number.
    EXPECT_EQ(a.at("A1").Type, "s");
    EXPECT_EQ(a.at("A1").Value, "=1+1");
    EXPECT_FALSE(a.at("A1").HasFormula);
    EXPECT_EQ(a.at("B1").Type, "");
    EXPECT_EQ(a.at("B1").Value, "4.5");
    // 1 March 2024 is day 45352 of the 1900 date system; noon is half a day.
    EXPECT_EQ(a.at("A2").Value, "45352.5");
    EXPECT_EQ(a.at("A2").NumberFormat, "dd/mm/yyyy hh:mm");
    EXPECT_EQ(a.at("B2").Value, "-7");
    EXPECT_EQ(a.at("A3").Value.size(), 32767);
    // Sheet B was never selected, so it stays empty: the first four rows of calls went to the
    // first sheet, the later one to C.
    EXPECT_TRUE(book.Cells(2).empty());
    EXPECT_EQ(book.Cells(3).at("C5").Value, "on C");
    // Nothing of the temporary file is left beside the workbook.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.xlsx"}));
}

TEST(ExcelComProgram, RefusesWhatNoWorkbookCanHold)
{
    const TempFolder folder;
    TBVExcel97ComProgram excel;
    EXPECT_EQ(ErrorOf([&] { excel.setCell(1, 1, "x"); }), "EVaskComException: No workbook is open.");
    EXPECT_EQ(MessageOf<EVaskComException>([&] {
        // Sheet names are compared ignoring case, so "a" repeats "A" and the message names the
        // second of the two.
        excel.NewWorkbook({"A", "a"});
    }),
        "\"a\" cannot name a worksheet.");
    EXPECT_EQ(MessageOf<EVaskComException>([&] { excel.NewWorkbook({"Data?"}); }),
        "\"Data?\" cannot name a worksheet.");
    // The following checks need an open workbook, otherwise they would meet the error "No workbook
    // is open." first. Rows and columns count from 1, which puts cell (0, 1) outside.
    excel.NewWorkbook({"Data"});
    EXPECT_EQ(MessageOf<EVaskComException>([&] { excel.setCell(0, 1, "x"); }),
        "Cell (0, 1) lies outside the worksheet.");
    EXPECT_EQ(MessageOf<EVaskComException>([&] { excel.SelectWorksheet("Other"); }),
        "There is no worksheet named \"Other\"");
    // The folder "missing" does not exist. Just the start of the message is compared, so the
    // reason that may follow it is left open.
    EXPECT_EQ(MessageOf<EVaskComException>([&] {
        excel.SaveAs(folder.File("missing/out.xlsx"));
    }).startsWith("Could not save the workbook " + folder.File("missing/out.xlsx")),
        true);
    EXPECT_EQ(MessageOf<EVaskComException>([&] { excel.RunMacro("Go", {}, 0); }),
        "RunMacro is not available: no spreadsheet program is driven.");
    EXPECT_EQ(MessageOf<EVaskComException>([&] { excel.Paste(); }),
        "Paste is not available: no spreadsheet program is driven.");
}

TEST(ExcelComProgram, ReadsTheCellsOfALotusWorksheet)
{
    const TempFolder folder;
    // Row 3 column 2 is a formula with the number 0, followed by a string record for the same
    // cell; the reader must let the text "ok" replace the number. The quote passed with the label
    // in row 4 is its alignment prefix and not part of the text, or the date could not be read
    // from it.
    const QString file = folder.Write("readings.wk1",
        TWk1Writer()
            .Label(1, 1, QString::fromUtf8("Sm\u00efth"))
            .Integer(2, 1, 412)
            .Number(2, 2, 3.25)
            .Formula(2, 3, 7.5)
            .Number(3, 1, 45352.75)
            .Formula(3, 2, 0)
            .String(3, 2, "ok")
            .Label(4, 1, "01/03/2024 18:00", '"')
            .Number(5, 1, 2.5)
            .End());
    TBVExcel97ComProgram excel;
    ASSERT_TRUE(excel.StandardOpen(file));
    EXPECT_EQ(excel.getCell(1, 1), QString::fromUtf8("Sm\u00efth"));
    EXPECT_EQ(excel.getCell(2, 1), "412");
    EXPECT_EQ(excel.getCell(2, 2), "3.25");
    EXPECT_EQ(excel.getCellE(2, 3), 7.5);
    EXPECT_EQ(excel.getCell(3, 2), "ok");
    EXPECT_EQ(excel.getCell(9, 9), "");
    EXPECT_EQ(excel.getCellI(2, 1), 412);
    // The cell holds 2.5. Cutting off the fraction and rounding half to even both give 2, so this
    // does not tell which of them is used.
    EXPECT_EQ(excel.getCellI(5, 1), 2);
    // Day 45352 is 1 March 2024, and .75 of a day is 18:00.
    EXPECT_EQ(excel.getCellDT(3, 1), EncodeDateTime(2024, 3, 1, 18, 0, 0, 0));
    {
        // This date is a text cell, so its reading depends on the locale: in British order 01/03
        // is 1 March, in American order it would be 3 January.
        const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(excel.getCellDT(4, 1), EncodeDateTime(2024, 3, 1, 18, 0, 0, 0));
    }
    EXPECT_EQ(
        ErrorOf([&] { excel.getCellE(1, 1); }), "EVaskComException: Cell (1, 1) does not hold a number.");
    // An empty cell is an empty text for getCell but an error for getCellE, so a missing number
    // cannot pass as 0.
    EXPECT_EQ(
        ErrorOf([&] { excel.getCellE(9, 9); }), "EVaskComException: Cell (9, 9) does not hold a number.");
    // For a date, a text cell is parsed before it is refused, so the error is the one of the
    // conversion and not an EVaskComException.
    EXPECT_EQ(ErrorOf([&] { excel.getCellDT(1, 1); }), "EConvertError: 'Smïth' is not a valid date and time");
    excel.CloseDocument();
    EXPECT_EQ(excel.Workbook(), nullptr);
}

struct TBrokenWorksheet
{
    const char* name;
    QByteArray bytes;
};

// Each record starts with a two-byte type and a two-byte length. The first record takes 6 bytes,
// so offset 8 is the low byte of the second one's length; 0x40 makes it claim 64 bytes, more than
// the file still has.
QByteArray LengthPastTheEnd()
{
    QByteArray bytes = TWk1Writer().Number(1, 1, 1.0).End();
    // The number record's length field (after the 6 bytes of the file's first record).
    bytes[6 + 2] = char(0x40);
    return bytes;
}

class BrokenWorksheet : public testing::TestWithParam<TBrokenWorksheet>
{ };

// Each file must be refused by the return value alone, without an exception, and must leave no
// half-read workbook behind.
TEST_P(BrokenWorksheet, IsRefusedWithoutACrash)
{
    const TempFolder folder;
    TBVExcel97ComProgram excel;
    EXPECT_FALSE(excel.StandardOpen(folder.Write("broken.wk1", GetParam().bytes)));
    EXPECT_EQ(excel.Workbook(), nullptr);
}

// The cut at 12 bytes keeps the whole first record of 6 bytes and 6 bytes of the number record.
// Row 9000 lies past the 8192 rows of a wk1 worksheet.
INSTANTIATE_TEST_SUITE_P(ExcelComProgram, BrokenWorksheet,
    testing::Values(TBrokenWorksheet{"CutInARecord", TWk1Writer().Number(1, 1, 1.0).End().left(12)},
        TBrokenWorksheet{"LengthPastTheEnd", LengthPastTheEnd()},
        TBrokenWorksheet{"NoEndRecord", TWk1Writer().Number(1, 1, 1.0).Bytes()},
        TBrokenWorksheet{"NotAWorksheet", QByteArray("PK\x03\x04 a zip archive")},
        TBrokenWorksheet{"Empty", QByteArray()},
        TBrokenWorksheet{
            "CellRecordTooShort", TWk1Writer().Record(0x0E, QByteArray("\xFF\x00\x00\x00\x00\x01", 6)).End()},
        TBrokenWorksheet{"RowBeyondTheWorksheet", TWk1Writer().Number(9000, 1, 1.0).End()}),
    [](const testing::TestParamInfo<TBrokenWorksheet>& info) { return info.param.name; });

TEST(ExcelComProgram, RefusesAWorksheetAbove16MegabytesAndAMissingFile)
{
    const TempFolder folder;
    QFile big(folder.Write("big.wk1", TWk1Writer().End()));
    // One byte above the limit. The file begins as a valid worksheet, so it is its size that is at
    // stake.
    ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
    TBVExcel97ComProgram excel;
    EXPECT_FALSE(excel.StandardOpen(big.fileName()));
    EXPECT_FALSE(excel.StandardOpen(folder.File("none.wk1")));
    // The templates are not part of this program: opening one is not told.
    excel.OpenReportTemplate();
    EXPECT_EQ(excel.Workbook(), nullptr);
}

TEST(ExcelComProgram, ShowingAnUnsavedWorkbookKeepsItWhereTheUserSaysAndOpensIt)
{
    const TempFolder folder;
    int asked = 0;
    QStringList opened;
    // Captured by reference, so that the test can change the answer later while the same callbacks
    // stay in place.
    QString answer = folder.File("shown.xlsx");
    const TScopedWorkbookShowing showing({
        .ChooseWorkbookFile =
            [&] {
                ++asked;
                return answer;
            },
        .OpenWorkbookFile = [&](const QString& file) { opened << file; },
    });
    TBVExcel97ComProgram excel;
    excel.Close(); // before Open: nothing
    excel.Open();
    excel.SetVisible(false);
    excel.NewWorkbook({"Data"});
    excel.setCell(1, 1, "x");
    // Showing a workbook that has no file yet asks where to keep it, saves it there and then opens
    // that file.
    excel.SetVisible(true);
    EXPECT_TRUE(excel.Visible());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened, QStringList({answer}));
    EXPECT_EQ(TXlsxReadBack(answer).Cells(1).at("A1").Value, "x");
    // Saved: showing again asks nothing.
    excel.SetVisible(true);
    EXPECT_EQ(asked, 1);

    // Cancel discards the workbook.
    answer.clear();
    // A new workbook is unsaved again, so showing it asks a second time. The empty answer stands
    // for Cancel: nothing is opened and the workbook is gone.
    excel.NewWorkbook({"Data"});
    excel.SetVisible(true);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(excel.Workbook(), nullptr);
    EXPECT_EQ(opened.size(), 1);
}

using ExcelComObject = SessionTest;

TEST_F(ExcelComObject, TheOptionsGiveTheClientOfExcel97Only)
{
    ProgramOptions().ExcelVersion = 1;
    // The temporary that owns the created object lives to the end of the full expression, so the
    // raw pointer is valid for the cast.
    EXPECT_NE(dynamic_cast<TBVExcel97ComProgram*>(ProgramOptions().CreateExcelComObject().get()), nullptr);
    // The values on either side of 1 are both refused with an exception instead of falling back to
    // a default.
    for (const uint8_t version : {0, 2}) {
        ProgramOptions().ExcelVersion = version;
        EXPECT_EQ(ErrorOf([] { ProgramOptions().CreateExcelComObject(); }),
            "Exception: Unknown Excel Version, use \"Tools - Options\" to choose the correct version");
    }
}

} // namespace
