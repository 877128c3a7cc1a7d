/*
 * Converts a worksheet, read cell by cell through the spreadsheet client, into a new spirometry
 * record. AddFromMicroMedicalWK1 opens the file and checks A1, then runs ReadHeader and
 * ReadReadings on the record. ReadReadings gathers neighbouring rows of one date-time in a
 * TBlowGroup and turns the group into a reading when the date-time changes, and once more after
 * the last row. Until the end a unique_ptr holds the record, so a failed import frees it.
 */
#include "entry/MicroMedical.h"

#include "analysis/AnalysisWaitBar.h"
#include "entry/PatientChoice.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/ExcelComProgram.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const QString UnitIdPrefix = QStringLiteral("Unit ID:");
constexpr int FirstDataRow = 6;
// Rows and columns count from 1, as in getCell(1, 1) for A1; column 3 is not used.
constexpr int ColumnDate = 1;
constexpr int ColumnTime = 2;
constexpr int ColumnFEV1 = 4;
constexpr int ColumnFVC = 5;
constexpr int ColumnPEF = 6;
// ReadHeader takes three steps and each reading but the last takes one, so 22 readings use all 24.
constexpr int WaitBarSteps = 24;

// The largest of the values added and how many there were.
struct TLargest
{
    double Max = 0;
    int Count = 0;

    void Add(double value)
    {
        // The first value replaces the initial 0 instead of competing with it: -3 and then -5 give
        // -3, not 0.
        Max = Count == 0 ? value : std::max(Max, value);
        ++Count;
    }
};

// The blows of one date-time.
struct TBlowGroup
{
    TDateTime DateTime = 0;
    TLargest PEF;
    TLargest FEV1;
    TLargest FVC;

    // A value that no reading holds is reported to messages and left at 0.
    void AddReadingTo(TSpirometryRecord& record, IProcessUserMessage* messages) const
    {
        auto reading = std::make_unique<TSpirometryReadingContainer>();
        reading->SetDateTime(DateTime);
        TSpirometryReading& values = reading->Editable();
        values.SetReadValue(ortPEF, static_cast<float>(PEF.Max), messages);
        values.SetReadValue(ortFEV1, static_cast<float>(FEV1.Max), messages);
        values.SetReadValue(ortFVC, static_cast<float>(FVC.Max), messages);
        // Each row adds to all three values, so PEF.Count is the number of blows. The limit comes
        // before the cast, which would turn 300 into 44.
        values.SetNBlows(static_cast<uint8_t>(std::min(PEF.Count, 255)));
        record.Add(std::move(reading));
    }
};

// A number of the cell; 0 for a text or an empty cell.
double NumberOrZero(const TExcelComProgram& prog, int row, int column)
{
    // Only this exception counts as "no number"; other errors go on to the handler in
    // AddFromMicroMedicalWK1.
    try {
        return prog.getCellE(row, column);
    } catch (const EVaskComException&) {
        return 0;
    }
}

// The cell as a date-time; 0 for an empty cell.
TDateTime DateTimeOrZero(const TExcelComProgram& prog, int row, int column)
{
    return prog.getCell(row, column).isEmpty() ? 0 : prog.getCellDT(row, column);
}

void ReadHeader(
    TSpirometryRecord& record, const QString& fileName, const TExcelComProgram& prog, TAnalysisWaitGuard& bar)
{
    record.SetFilename(ChangeFileExtension(fileName, QStringLiteral(".KD1")));
    record.VHeader().SetConvertedFromFilename(fileName);
    bar.StepIt();
    TDemographic& demographic = record.Demographic();
    // The caller has checked that A1 starts with the prefix, so "Unit ID: 42" gives "42".
    demographic.SetID(Trim(prog.getCell(1, 1).mid(UnitIdPrefix.size())));
    demographic.SetMeterType(omOtherLinear);
    demographic.SetMeterName(QStringLiteral("Micro Medical"));
    bar.StepIt();
    demographic.splitAndSetNames(Trim(prog.getCell(3, 1)));
    bar.StepIt();
}

void ReadReadings(TSpirometryRecord& record, const TExcelComProgram& prog, TAnalysisWaitGuard& bar,
    IProcessUserMessage* messages)
{
    TBlowGroup group;
    for (int row = FirstDataRow;; ++row) {
        // The date gives the whole days and the time the fraction of a day: 45000 + 0.25 is 06:00
        // on day 45000.
        const TDateTime dateTime =
            DateTimeOrZero(prog, row, ColumnDate) + DateTimeOrZero(prog, row, ColumnTime);
        const QString fev1Text = prog.getCell(row, ColumnFEV1);
        if (dateTime == 0 && fev1Text.isEmpty() && prog.getCell(row, ColumnFVC).isEmpty()
            && prog.getCell(row, ColumnPEF).isEmpty())
            break;
        // Skipped before the date-time is looked at, so a date-time with nothing but timeouts
        // starts no group and makes no reading.
        if (fev1Text == QStringLiteral("Timeout"))
            continue;
        // A row with values but no date-time joins the current group. Values found before the
        // first date-time gather in a group whose DateTime is 0, and that group is dropped here
        // without a reading.
        if (dateTime != 0 && dateTime != group.DateTime) {
            if (group.DateTime != 0) {
                group.AddReadingTo(record, messages);
                bar.StepIt();
            }
            group = TBlowGroup{.DateTime = dateTime};
        }
        // Litres per second become litres per minute: 8.5 gives 510. A cell without a number adds
        // 0 and still counts as a blow.
        group.PEF.Add(NumberOrZero(prog, row, ColumnPEF) * 60);
        group.FEV1.Add(NumberOrZero(prog, row, ColumnFEV1) * 60);
        group.FVC.Add(NumberOrZero(prog, row, ColumnFVC));
    }
    // No later row closes the last group, so it is added here; a sheet without any date-time adds
    // nothing.
    if (group.DateTime != 0)
        group.AddReadingTo(record, messages);
}

} // namespace

TSpirometryRecordContainer* TMicroMedical::AddFromMicroMedicalWK1(const QString& fileName,
    PlatformStringList& enterInto, TExcelComProgram& prog, IProcessUserMessage* messageprocessor)
{
    try {
        auto container = std::make_unique<TSpirometryRecordContainer>();
        if (!prog.StandardOpen(fileName))
            throw EInOutError(QStringLiteral("The file \"") + fileName
                + QStringLiteral("\" is not a worksheet that Tarvo can read."));
        if (!prog.getCell(1, 1).startsWith(UnitIdPrefix)) {
            ReportErrorToUser(
                messageprocessor, QStringLiteral("Cell 'A1' does not contain the text 'Unit ID:'"));
            return nullptr;
        }
        TSpirometryRecord& record = container->Editable();
        {
            // The braces end the update bracket first and the wait bar second, both before the
            // record is described and handed over.
            TAnalysisWaitGuard bar(WaitBarSteps);
            const TUpdateBracket updates(record);
            ReadHeader(record, fileName, prog, bar);
            ReadReadings(record, prog, bar, messageprocessor);
        }
        enterInto.AddObject(record.Description(), container.get());
        // Ownership is given up only after AddObject has returned, so an exception from it still
        // frees the record.
        return container.release();
    } catch (const std::exception& error) {
        ReportErrorToUser(
            messageprocessor, QStringLiteral("Unexpected Error: ") + QString::fromUtf8(error.what()));
        return nullptr;
    }
}
