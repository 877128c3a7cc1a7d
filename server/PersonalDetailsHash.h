#pragma once

#include <QString>

#include <cstdint>

class TPersonalDetailsXml;

// The hashes of a personal-details file. Both mix in a 64-bit constant, so
// that an element shows it was written by this program; the constants are
// settings under "Options\Internet" (decimal text), shared by every
// installation unless an administrator changes both. A file written under
// other constants fails every element hash check.
//
// Hashes are MD5 digests as 16 upper-case hexadecimal pairs joined by "-"
// (47 characters) of texts taken as 7-bit ASCII (any other character counts
// as "?").

inline constexpr const char* PersonalDetailsHashSettingsPath = "Options\\Internet";
inline constexpr const char* PersonalDetailsElementHashConstantName = "PersonalDetailsElementHashConstant";
inline constexpr const char* PersonalDetailsFileHashConstantName = "PersonalDetailsFileHashConstant";

// The constants in force. A setting that is not a decimal 64-bit integer
// raises EConvertError naming it.
int64_t PersonalDetailsElementHashConstant();
int64_t PersonalDetailsFileHashConstant();

// The hash of a "patient" or "record" element: of "TXmlNode", the element's
// id in decimal ("-1" for none) and the element constant. Nothing else of the
// element enters it, so names edited by hand keep it valid; stored files rely
// on exactly this input.
// Work on many elements reads the constant once and passes it.
QString PersonalDetailsElementHash(int32_t id);
QString PersonalDetailsElementHash(int32_t id, int64_t elementConstant);

// The file hash: of the file constant followed by the document as it is
// saved, less the root's "hash" element. Written on every save, checked by no
// reader.
QString PersonalDetailsFileHash(const TPersonalDetailsXml& document);
