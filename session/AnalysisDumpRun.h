#pragma once

class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;
class TextFile;

// One of the analysis' dumps of an internal table (DumpHourlyPEFs...).
using TAnalysisDump = void (TCalculateTarvo2bScore::*)(TextFile& file) const;

// Writes one internal table of the calendar-day analysis of a record, for
// checking the calculations outside the program: asks where
// (ChooseCsvFile; a cancel ends here, silently), analyses the record with its
// calendar-day settings whatever settings the user chose for it (messages in
// pop-ups), writes the dump to the file (UTF-8 without a byte-order mark, CR LF) and shows "Dump
// successful". No record, an analysis error or a file that cannot be written
// shows "Dump failed"; the lines written before a failing dump stay.
void RunAnalysisDump(const TSpirometryRecordReadOnly* record, TAnalysisDump dump);
