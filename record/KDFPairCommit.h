#pragma once

#include <QString>
#include <QStringList>

// The item file and the DIF companion of a KDF record are saved as one: a
// save killed at any moment never leaves the item file of one save beside
// the DIF of another, where the DIF's comments and blows would land on the
// wrong readings.
//
// A save writes both new files whole and synced under their pending names
// (the final name with ".new" added), then the commit marker (the item
// file's bare name with ".kdfcommit"), which names both final files and the
// checksum of each new content; then it renames both pending files over
// their final names and removes the marker. Until the marker exists the old
// pair stands; once it exists, the next open completes the renames. None of
// these names ends in a record file's extension, so no listing takes them
// for a record. Both files stay byte for byte what the writers wrote.

struct TKDFPairNames
{
    QString Kdf; // the item file's final name
    QString Dif; // the DIF companion's final name, in the same folder
};

// fileName + ".new".
QString KDFPendingName(const QString& fileName);
// The marker of the pair whose item file is kdfName (a ".KD1" name gives
// the marker of its ".KDF" save, which has the same bare name).
QString KDFCommitMarkerName(const QString& kdfName);

// Once both pending files are written: writes the marker, renames both
// pending files over their final names, removes the marker. Raises
// EInOutError when a step fails; a folder with a final name is found before
// the marker (the pending files are removed, the old pair stays), and from
// the marker on the next open completes what a failure left.
void CommitKDFPair(const TKDFPairNames& pair);

// Before a KDF or KD1 file is read: when its pair has a marker, completes
// the save it records: a pending file whose content is the recorded one is
// renamed over its final name, a final name that already holds it is left,
// then the marker is removed; answers true then (a file read before has
// changed), false without a marker. When a new file is missing or not
// whole, or the folder cannot be written, raises EKDFException "The last
// save of <file> was interrupted ..." and changes nothing, so that nothing
// of two saves opens together.
bool CompleteInterruptedKDFSave(const QString& kdfName);

// What an open finds of a save cut short before its marker: the pending files
// it left, which the next open removes, the old pair standing whole.
struct TUnfinishedKDFSave
{
    QStringList Removed;
    QStringList Left; // pending files that could not be removed
};

// Before a KDF or KD1 file is read, once its pair has no marker: removes the
// pair's pending files (the item file's and the DIF's name with ".new", in
// any letter case) and answers what it found.
TUnfinishedKDFSave RemoveUnfinishedKDFSave(const QString& kdfName);
