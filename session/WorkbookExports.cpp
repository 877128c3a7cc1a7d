/*
 * Runs a writer on a spreadsheet client that is opened hidden and shown afterwards, also when the
 * writer raises an Exception. The exports without arguments take all records of the file
 * controller and pass them to those with a list, which wrap their writer in ExportThroughExcel.
 */
#include "session/WorkbookExports.h"

#include "session/ExcelComProgram.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"

#include <memory>

void ExportThroughExcel(const std::function<void(TExcelComProgram& excel)>& write)
{
    std::unique_ptr<TExcelComProgram> excel;
    try {
        excel = ProgramOptions().CreateExcelComObject();
        excel->Open();
        excel->SetVisible(false);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Error opening Excel ") + e.Message());
    }
    try {
        write(*excel);
    } catch (const Exception& e) {
        // What was written so far is offered before the error goes on.
        try {
            // Showing can fail as well; the writer's message then comes first in the combined one,
            // so the original cause is not lost.
            excel->SetVisible(true);
        } catch (const Exception& shown) {
            throw Exception(e.Message() + QStringLiteral(" (the partial workbook could not be kept: ")
                + shown.Message() + u')');
        }
        // The inner handler is over here, so this passes on the writer's own exception with its
        // type intact.
        throw;
    }
    excel->SetVisible(true);
}

void ExportResearchSpreadsheet(const TSpirometryRecordListReadOnly& records)
{
    ExportThroughExcel([&](TExcelComProgram& excel) { WriteResearchSpreadsheet(excel, records); });
}

void ExportPrePostShift(const TSpirometryRecordListReadOnly& records)
{
    ExportThroughExcel([&](TExcelComProgram& excel) { WritePrePostShift(excel, records); });
}

void ExportResearchSpreadsheet()
{
    ExportResearchSpreadsheet(FileController().AllRecords());
}

void ExportPrePostShift()
{
    ExportPrePostShift(FileController().AllRecords());
}
