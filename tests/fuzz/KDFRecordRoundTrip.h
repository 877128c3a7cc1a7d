#pragma once

#include <QByteArray>

// The round trip of the KDF and KD1 targets: the item file (named itemName,
// "R.KDF" or "R.KD1") and its DIF companion (none when dif is null) are
// read; a record that loads must save, and its saved pair must read and
// save again to the same bytes. A pair cannot carry everything a record
// holds, so the property is stated on the second save.
void KDFRecordRoundTrip(const char* itemName, const QByteArray& items, const QByteArray& dif);
