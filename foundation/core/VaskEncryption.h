#pragma once

#include <QByteArray>

class QIODevice;

// Pass-phrase encryption of whole streams, used for the personal-details
// backups, the login data sent to the record server and the local backups of
// records that could not be sent.
//
// Encrypted stream: 8 random salt bytes, 16 random IV bytes, then the
// AES-128-CBC cipher text of the plain text, as long as the plain text (no
// padding, no length, no check value). The key is MD5(salt + pass phrase). A
// final partial block of r bytes is the plain bytes XOR the first r bytes of
// AES-Encrypt(key, previous cipher block or IV). Stored backups and the record
// server rely on this layout byte for byte.
//
// The pass phrase is the caller's 8-bit text (Windows-1252 bytes); no
// terminator or length is hashed.
//
// Both routines rewind Source and Target and write Target from its start
// (callers pass an empty target). A source that ends before the salt and IV
// raises EInOutError "Stream read error"; a target that refuses bytes raises
// EInOutError "Stream write error". A wrong pass phrase is not detected: it
// decrypts to wrong bytes.
void EncryptStreamWithPassPhrase(QIODevice& source, QIODevice& target, const QByteArray& passPhrase);
void DecryptStreamWithPassPhrase(QIODevice& source, QIODevice& target, const QByteArray& passPhrase);

// The same over blocks in memory: the encrypted (decrypted) bytes of plain.
QByteArray EncryptBytesWithPassPhrase(QByteArray plain, const QByteArray& passPhrase);
QByteArray DecryptBytesWithPassPhrase(QByteArray encrypted, const QByteArray& passPhrase);
