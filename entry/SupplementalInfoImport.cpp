/*
 * Fills the supplemental information of spirometry records from a parsed CSV.
 * ImportSupplementalInformation hands each data row to ImportRow, which gets the row's record from
 * FindRecord and then adds or overwrites one name=value line per chosen column. FindRecord goes
 * through the open records, the registered EPR search and the chosen folders in that order and
 * stops at the first hit. What was done goes into memo, prefixed with the row number, while
 * messages from opening files go to results.
 */
#include "entry/SupplementalInfoImport.h"

#include "entry/RecordFileOpening.h"
#include "entry/SupplementalInfoCsv.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskStringList.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"

namespace {

// Keeps the hook in a function-local static, so it exists at first use whatever the order in which
// other statics are initialised. It is empty until RegisterSuppInfoEprSearch fills it.
TSuppInfoEprSearch& EprSearch()
{
    static TSuppInfoEprSearch search;
    return search;
}

// The first of stub.kdf and stub.kxf in the folder that the registry admits.
TSpirometryRecordContainer* OpenFromFolder(
    const QString& folder, const QString& stub, IProcessUserMessageNestable& results, QString& extension)
{
    // A .kdf is tried before a .kxf of the same name; the .kxf gets its turn when the .kdf is
    // absent, refused or unreadable.
    for (const QString& ext : {QStringLiteral(".kdf"), QStringLiteral(".kxf")}) {
        const QString path = FindFileIgnoringCase(folder, stub + ext);
        if (path.isEmpty())
            continue;
        const IProcessUserMessageNestablePtr sink = results.createChildProcessor(path);
        try {
            if (TSpirometryRecordContainer* record =
                    AddRecordFileToDst(path, sink.get(), -1, TTarvoLoadingOptions())) {
                // Set on success alone: FindRecord puts it in the memo to tell which of the two
                // files was opened.
                extension = ext;
                return record;
            }
        } catch (const Exception& e) {
            // A file that cannot be read is reported under its path, and the search goes on.
            sink->processUserMessage(QString(), e.Message(), QString());
        }
    }
    return nullptr;
}

// Answers null without writing to memo, so ImportRow is the one place that reports a record as not
// found.
TSpirometryRecordContainer* FindRecord(const QString& field, const TSuppInfoImportChoices& choices,
    IProcessUserMessageNestable& results, const QString& row, QStringList& memo)
{
    const QString stub = ExtractBareFileName(field);
    if (stub.isEmpty() || stub == QStringLiteral(".") || stub == QStringLiteral(".."))
        return nullptr;

    TFileController& registry = FileController();
    const int open = registry.AllRecords().IndexOfFilename(stub);
    // An open record comes first, so the values join whatever unsaved changes it has instead of
    // going to a second copy loaded from disk.
    if (open >= 0) {
        memo.append(row + QStringLiteral(" - ") + stub + QStringLiteral(" - this file already open"));
        return &registry.getAllRecord(open);
    }

    // The hook is tested before the call because calling an empty std::function throws.
    if (ProgramOptions().UsingEPR() && EprSearch()) {
        if (TSpirometryRecordContainer* found = EprSearch()(stub, results)) {
            memo.append(row + QStringLiteral(" - ") + stub + QStringLiteral(" - this file opened from epr"));
            return found;
        }
    }

    for (const QString& chosen : choices.Folders) {
        const QString folder = AddTrailingBackslash(chosen);
        if (folder.isEmpty())
            continue;
        QString extension;
        if (TSpirometryRecordContainer* found = OpenFromFolder(folder, stub, results, extension)) {
            memo.append(row + QStringLiteral(" - ") + stub + extension
                + QStringLiteral(" - this file opened from ") + folder);
            return found;
        }
    }
    return nullptr;
}

void ImportRow(const QStringList& fields, const QStringList& columns, const TSuppInfoImportChoices& choices,
    IProcessUserMessageNestable& results, const QString& row, QStringList& memo)
{
    // The first field is the file name, so a row needs at least a second one to carry a value.
    if (fields.size() < 2) {
        memo.append(row + QStringLiteral("- No data for row"));
        return;
    }
    TSpirometryRecordContainer* record = FindRecord(fields[0], choices, results, row, memo);
    if (!record) {
        memo.append(row + QStringLiteral(" - Can't find file: ") + fields[0]);
        return;
    }
    TVaskStringList& info = record->Editable().Demographic().SupplementalInformation();
    for (const int column : choices.Columns) {
        // Positions count from the column after the file name, hence the + 1 into fields: with the
        // header "File,Smoker,Job", column 1 is Job and its value is fields[2]. A row too short
        // for the column gives an empty value.
        if (column < 0 || column >= columns.size())
            continue;
        // The record keeps what its file can give back, and the memo says
        // where that is not what the spreadsheet holds.
        const QString field = column + 1 < fields.size() ? fields[column + 1] : QString();
        const QString name = XmlHoldableText(columns[column]);
        const QString value = XmlHoldableText(field);
        const auto tell = [&](const QString& action) {
            if (name != columns[column] || value != field)
                memo.append(row + QStringLiteral(" - ") + name
                    + QStringLiteral(" - characters a record file cannot hold were replaced by blanks"));
            memo.append(row + action + name + QStringLiteral(" - ") + value);
        };
        // The lookup uses the converted name, the form in which an earlier import stored it. An
        // overwrite keeps the stored text before the first '=' as it is and escapes the value
        // itself, because setByIndex takes the whole line: "Smoker=no" becomes "Smoker=yes".
        const int line = info.IndexOfName(name);
        if (line < 0) {
            // A blank value for a name the record lacks adds no line and leaves no trace in the
            // memo.
            if (!value.trimmed().isEmpty()) {
                info.AddnameValuePair(name, value);
                tell(QStringLiteral(" - Added: "));
            }
        } else if (choices.Overwrite) {
            // The line stays, with the value even when it is empty.
            info.setByIndex(line,
                info.Lines()[line].section(QLatin1Char('='), 0, 0) + QLatin1Char('=')
                    + EscapeNameValuePart(value));
            tell(QStringLiteral(" - Overwrote: "));
        } else {
            // The value shown is the spreadsheet's, the one not taken, and not what the record
            // holds.
            tell(QStringLiteral(" - Didn't overwrite: "));
        }
    }
}

} // namespace

// After the swap the by-value parameter holds the previous search, which goes back to the caller
// so that a scoped hook can reinstate it.
TSuppInfoEprSearch RegisterSuppInfoEprSearch(TSuppInfoEprSearch search)
{
    std::swap(EprSearch(), search);
    return search;
}

void ImportSupplementalInformation(const TSuppInfoCsv& csv, const TSuppInfoImportChoices& choices,
    IProcessUserMessageNestable& results, QStringList& memo)
{
    memo.append(csv.Problems());
    const QStringList columns = csv.Columns();
    for (const TSuppInfoRow& row : csv.Rows)
        ImportRow(row.Fields, columns, choices, results, IntToStr(row.Number), memo);
}
