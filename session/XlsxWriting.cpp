/*
 * Writes a workbook held in memory to an .xlsx file through libxlsxwriter. SaveXlsxWorkbook builds
 * it in a temporary file beside the target and renames that over the target only after the library
 * has closed it without error, so a failed save leaves an earlier file of that name as it was.
 * Library and file errors go through Fail and reach the caller as an EVaskComException with the
 * target's name.
 */
#include "session/XlsxWriting.h"

#include "session/ComExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int MaxSheetNameLength = 31;

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// The text as a cell can hold it, never splitting a character in two.
QString CellText(const QString& text)
{
    if (text.size() <= XlsxMaxTextLength)
        return text;
    // Lengths count UTF-16 units. If the last unit to be kept is the first half of a surrogate
    // pair, its second half would be cut off, so one unit fewer is kept.
    const int length =
        text.at(XlsxMaxTextLength - 1).isHighSurrogate() ? XlsxMaxTextLength - 1 : XlsxMaxTextLength;
    return text.left(length);
}

[[noreturn]] void Fail(const QString& fileName, const QString& why)
{
    throw EVaskComException(
        QStringLiteral("Could not save the workbook ") + fileName + QStringLiteral(": ") + why);
}

void Check(lxw_error error, const QString& fileName)
{
    if (error != LXW_NO_ERROR)
        Fail(fileName, QString::fromUtf8(lxw_strerror(error)));
}

// Frees the workbook when nothing closed it.
struct TWorkbookFree
{
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

// Row and column count from 0 here; SaveXlsxWorkbook has already converted and checked them.
void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TSpreadsheetCell& cell,
    lxw_format* dateFormat, const QString& fileName)
{
    if (const auto* text = std::get_if<QString>(&cell)) {
        Check(
            worksheet_write_string(sheet, row, column, Utf8(CellText(*text)).constData(), nullptr), fileName);
    } else if (const auto* number = std::get_if<double>(&cell)) {
        // The format has no way to hold a value that is not finite: the cell stays blank.
        if (std::isfinite(*number))
            Check(worksheet_write_number(sheet, row, column, *number, nullptr), fileName);
    } else {
        const TDateTime value = std::get<TSpreadsheetDateTime>(cell).Value;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        DecodeDateTime(value, year, month, day, hour, minute, second, msec);
        if (year < 1900 || year > 9999) {
            // Outside the format's calendar: the day count itself.
            Check(worksheet_write_number(sheet, row, column, value, dateFormat), fileName);
            return;
        }
        // The seconds field is a real, so milliseconds go in as a fraction: 30 s and 250 ms become
        // 30.25.
        lxw_datetime dt{year, month, day, hour, minute, second + msec / 1000.0};
        Check(worksheet_write_datetime(sheet, row, column, &dt, dateFormat), fileName);
    }
}

} // namespace

bool IsValidWorksheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > MaxSheetNameLength)
        return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (const QChar c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            return false;
    return true;
}

void SaveXlsxWorkbook(const TSpreadsheetWorkbook& workbook, const QString& fileName)
{
    const QFileInfo target(fileName);
    // The temporary file lies in the target's own directory because rename cannot move a file from
    // one file system to another.
    QTemporaryFile temporary(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        Fail(fileName, temporary.errorString());
    // The library opens the file by name itself, so only the name is needed from here on; the
    // object still deletes the file on destruction until auto-removal is turned off.
    temporary.close();
    // Temporary files are created for their owner alone, and the rename keeps the permissions, so
    // the saved workbook would be unreadable to others without this.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    std::unique_ptr<lxw_workbook, TWorkbookFree> book(
        workbook_new(QFile::encodeName(temporary.fileName()).constData()));
    if (!book)
        Fail(fileName, QStringLiteral("out of memory"));
    lxw_format* dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "dd/mm/yyyy hh:mm");
    for (size_t i = 0; i < workbook.Sheets.size(); ++i) {
        const TSpreadsheetSheet& sheet = workbook.Sheets[i];
        lxw_worksheet* out = workbook_add_worksheet(book.get(), Utf8(sheet.Name).constData());
        // The library answers null for a name it rejects, such as one that is too long or already
        // used in this workbook.
        if (!out)
            Fail(fileName,
                QStringLiteral("the worksheet name \"") + sheet.Name + QStringLiteral("\" is not allowed"));
        // An Active that matches no index activates no sheet here and is not an error.
        if (int(i) == workbook.Active)
            worksheet_activate(out);
        for (const auto& [at, cell] : sheet.Cells) {
            // Has to come before the casts below: the library's column type has 16 bits, so an
            // unchecked column could wrap round to another one. Cell (1, 1) is written as (0, 0).
            if (at.first < 1 || at.first > XlsxRows || at.second < 1 || at.second > XlsxColumns)
                Fail(fileName, QStringLiteral("a cell lies outside the worksheet"));
            WriteCell(out, lxw_row_t(at.first - 1), lxw_col_t(at.second - 1), cell, dateFormat, fileName);
        }
    }
    // Closing writes the file and frees the workbook, also when it fails.
    Check(workbook_close(book.release()), fileName);
    // Under POSIX, rename replaces an existing target in one step, so readers see either the old
    // workbook or the whole new one.
    if (std::rename(
            QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(fileName).constData())
        != 0)
        Fail(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name is gone after the rename, so the destructor has nothing left to delete.
    temporary.setAutoRemove(false);
}
