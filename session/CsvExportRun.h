#pragma once

#include <QString>

#include <functional>

class TCalculateTarvo2bScore;
class TSpirometryRecordListReadOnly;
class TSpirometryRecordReadOnly;
class TextFile;

// Writes the lines of one record, with its analysis, ending each line it writes.
using TRecordRowWriter = std::function<void(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)>;

// How an export over records shows that it is working: the hourglass and a
// wait bar whose Cancel ends the export between two records, or the
// hourglass alone, so that the export always runs to the last record.
enum class TCsvExportProgress { WaitBar, HourglassOnly };

// The frame of the research exports over records:
// 1. asks where to write (ChooseCsvFile); a cancel ends here, silently;
// 2. creates the file (UTF-8 without a byte-order mark, CR LF), writes the
//    header and ends the line;
// 3. with the hourglass (and the wait bar, as progress says), for each
//    record in order (until Cancel on the bar is pressed): analyses it with
//    its own settings (messages in pop-ups) and hands it to the row writer;
// 4. closes the file and shows "Success".
// Any error after the file was created closes it, keeping the lines written
// so far, and shows "Failure"; a file that cannot be created or written
// leaves an earlier file of that name as it was and shows "Failure".
void ExportRecordsCsv(const TSpirometryRecordListReadOnly& records, const QString& header,
    const TRecordRowWriter& writeRows, TCsvExportProgress progress);
