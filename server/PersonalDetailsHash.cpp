/*
 * Computes the two MD5 marks of a personal-details file: one for an element from its id, one for
 * the whole document. Each mixes in a constant looked up in the settings, with a built-in default,
 * and ends in the same digest routine. The file mark takes the stored mark out of the document for
 * a moment, so nothing else may use that document meanwhile.
 */
#include "server/PersonalDetailsHash.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/StringRoutines.h"
#include "server/PersonalDetailsXml.h"

#include <QCryptographicHash>

namespace {

// Chosen once for this program; see the header.
constexpr int64_t DefaultElementHashConstant = 7310585843116418411;
constexpr int64_t DefaultFileHashConstant = 5128743951208876031;

int64_t HashConstant(const char* name, int64_t defaultValue)
{
    const QString text = ProgramInformation().LoadString(QString::fromLatin1(PersonalDetailsHashSettingsPath),
        QString::fromLatin1(name), QString::number(defaultValue));
    bool ok = false;
    const int64_t value = text.trimmed().toLongLong(&ok);
    // Raises instead of falling back to the default: hashes made under a different constant would
    // not match those already stored.
    if (!ok)
        throw EConvertError(QStringLiteral("The setting \"%1\" is not a valid 64-bit integer")
                                .arg(QString::fromLatin1(name)));
    return value;
}

// Bytes of 7-bit ASCII: every byte above 127 counts as "?".
QString DashedMd5(QByteArray bytes)
{
    // The cast matters where char is signed: byte 0xC3 would read as -61 and pass the test
    // unchanged.
    for (char& b : bytes)
        if (static_cast<unsigned char>(b) > 127)
            b = '?';
    return BytesToHex(QCryptographicHash::hash(bytes, QCryptographicHash::Md5), -1, 0);
}

} // namespace

int64_t PersonalDetailsElementHashConstant()
{
    return HashConstant(PersonalDetailsElementHashConstantName, DefaultElementHashConstant);
}

int64_t PersonalDetailsFileHashConstant()
{
    return HashConstant(PersonalDetailsFileHashConstantName, DefaultFileHashConstant);
}

QString PersonalDetailsElementHash(int32_t id)
{
    return PersonalDetailsElementHash(id, PersonalDetailsElementHashConstant());
}

QString PersonalDetailsElementHash(int32_t id, int64_t elementConstant)
{
    return DashedMd5(
        "TXmlNode" + QByteArray::number(id) + QByteArray::number(static_cast<qlonglong>(elementConstant)));
}

QString PersonalDetailsFileHash(const TPersonalDetailsXml& document)
{
    // Read before the document is touched, so a bad setting raises while the "hash" element is
    // still in place.
    QByteArray text = QByteArray::number(static_cast<qlonglong>(PersonalDetailsFileHashConstant()));
    pugi::xml_node root = document.Root();
    pugi::xml_node hash = root.child("hash");
    if (!hash)
        return DashedMd5(text + document.SaveToBytes());
    // Left out for the digest, then put back where it was.
    pugi::xml_node after = hash.previous_sibling();
    pugi::xml_document stash;
    stash.append_copy(hash);
    root.remove_child(hash);
    text += document.SaveToBytes();
    // No previous sibling means "hash" was the root's first child, so it goes back to the front.
    if (after)
        root.insert_copy_after(stash.first_child(), after);
    else
        root.prepend_copy(stash.first_child());
    return DashedMd5(text);
}
