#pragma once

#include <QString>

class QFileDialog;
class TSpirometryRecordContainer;
class TSpirometryRecordSaveable;

// Saving a record that belongs to no store as a local KXF file.

// A record that has a file name keeps it (true, nothing asked). Otherwise the
// dialog proposes the next automatic name (ProgramOptions().AutoGenereateFilename
// with the extension); when the user chooses a file, it becomes the record's
// file name, to be checked before overwriting (true); a cancelled dialog
// answers false and changes nothing.
bool ChooseRecordFileName(TSpirometryRecordContainer& record, QFileDialog& dialog, const QString& extension);

// ChooseRecordFileName with SaveKXFDialog and ".kxf"; a name not ending in
// ".kxf" (compared with case) gets that extension in place of its own. Then
// SaveRecordWithOverwriteCheck. True when the record was written.
bool SaveRecordToLocalFile(TSpirometryRecordContainer& record);

// Writes the record as KXF to its file name. A file of that name in another
// letter case is the file written (not a second one beside it). When the
// record's CheckOverwrite is set and the file exists, asks first (the overwrite
// check's question "recordsaveoverwrite", whose "All" answer lasts while a
// batch holds the answers store); declined: false, nothing written, the record
// still modified. Write errors raise, leaving the old file whole.
bool SaveRecordWithOverwriteCheck(TSpirometryRecordSaveable& record);
