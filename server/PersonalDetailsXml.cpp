/*
 * Stores personal details as XML whose texts are code-page bytes and references, and reads them
 * back. Text going in passes EncodeKpdText before it reaches a pugixml node, and text coming out
 * passes DecodeKpdText, while pugixml is told to leave references alone both when parsing and when
 * saving. The two directions must agree, so a change to what one writes needs a matching change in
 * what the other reads. Node handles belong to the document's tree and die when it is reset or
 * replaced.
 */
#include "server/PersonalDetailsXml.h"

#include "foundation/core/AnsiCodePage.h"
#include "record/KDFExceptions.h"
#include "record/PugiXml.h"

#include <array>
#include <cstring>

namespace {

// References are the codec's business, not pugixml's. Blanks between
// elements are dropped; text of blanks alone is kept.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single;

const char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The byte of each character of the code page; -1 for a character it lacks.
const std::array<int16_t, 0x10000>& CodePageBytes()
{
    // Built once, on the first call, and shared afterwards. The entries are int16_t because -1
    // must stay distinct from the bytes 0 to 255.
    static const std::array<int16_t, 0x10000> bytes = [] {
        std::array<int16_t, 0x10000> table{};
        table.fill(-1);
        for (int byte = 0; byte < 256; ++byte)
            table[AnsiCharToUnicode(static_cast<unsigned char>(byte))] = static_cast<int16_t>(byte);
        return table;
    }();
    return bytes;
}

const char* NamedReference(char32_t c)
{
    // These five must match the list in ReadReference; a reference written here but unknown there
    // would be read back as its literal characters.
    switch (c) {
    case U'&':
        return "&amp;";
    case U'<':
        return "&lt;";
    case U'>':
        return "&gt;";
    case U'"':
        return "&quot;";
    case U'\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

// The character of the reference that starts at text ("&...;"), with its
// length in bytes; none when text starts no reference this codec knows.
bool ReadReference(const char* text, char32_t& c, int& length)
{
    static constexpr struct
    {
        const char* name;
        char32_t c;
    } Named[] = {{"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}, {"&apos;", U'\''}};
    for (const auto& named : Named) {
        const auto size = static_cast<int>(std::strlen(named.name));
        if (std::strncmp(text, named.name, static_cast<size_t>(size)) == 0) {
            c = named.c;
            length = size;
            return true;
        }
    }
    // The caller has seen the "&", so text[1] is at worst the terminator, and text[2] is read only
    // after a "#".
    if (text[1] != '#')
        return false;
    const bool hex = text[2] == 'x' || text[2] == 'X';
    int i = hex ? 3 : 2;
    const int first = i;
    uint32_t value = 0;
    for (; text[i] != ';'; ++i) {
        const char d = text[i];
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        // The terminator is no digit either, so an unfinished reference ends here. Eight digits at
        // most keep the value within 32 bits: FFFFFFFF still fits.
        if (digit < 0 || i - first >= 8)
            return false;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    // Refuses a missing number, zero, values beyond Unicode and surrogates. For "&#x141;" the loop
    // gives 1, 20, 321 and stops at i = 6, so the length is 7.
    if (i == first || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    c = value;
    length = i + 1;
    return true;
}

} // namespace

QByteArray EncodeKpdText(QStringView text)
{
    const auto& codePage = CodePageBytes();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is one character and becomes one reference: D83D DE00 is written as
        // "&#x1F600;".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Comes before the code page lookup, because "&" and the others are in the code page too
        // and would go out as bare bytes.
        if (const char* reference = NamedReference(c))
            bytes.append(reference);
        else if (c < 0x10000 && codePage[c] >= 0)
            bytes.append(static_cast<char>(codePage[c]));
        else
            bytes.append("&#x" + QByteArray::number(static_cast<uint>(c), 16).toUpper() + ';');
    }
    return bytes;
}

QString DecodeKpdText(const char* bytes)
{
    // Most texts are plain ASCII without references.
    const char* end = bytes;
    while (*end != '\0' && *end != '&' && static_cast<unsigned char>(*end) < 0x80)
        ++end;
    if (*end == '\0')
        return QString::fromLatin1(bytes, end - bytes);
    QString text;
    for (const char* p = bytes; *p != '\0';) {
        char32_t c = 0;
        int length = 0;
        if (*p == '&' && ReadReference(p, c, length)) {
            const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
            if (QChar::requiresSurrogates(c))
                text.append(pair, 2);
            else
                text.append(QChar(static_cast<char16_t>(c)));
            p += length;
        } else {
            // A "&" that starts no known reference lands here as well and stays an ordinary
            // character, so "A & B" reads as it stands.
            text.append(QChar(AnsiCharToUnicode(static_cast<unsigned char>(*p))));
            ++p;
        }
    }
    return text;
}

QString KpdText(const pugi::xml_node& element)
{
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata)
            return DecodeKpdText(child.value());
        // CDATA holds no references, so its bytes only go through the code page and "&amp;" stays
        // five characters.
        if (child.type() == pugi::node_cdata)
            return AnsiToString(QByteArrayView(child.value()));
    }
    return {};
}

void SetKpdText(pugi::xml_node element, const QString& text)
{
    element.text().set(EncodeKpdText(text).constData());
}

QString KpdAttribute(const pugi::xml_node& element, const char* name)
{
    return DecodeKpdText(element.attribute(name).value());
}

void SetKpdAttribute(pugi::xml_node element, const char* name, const QString& text)
{
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        attribute = element.append_attribute(name);
    attribute.set_value(EncodeKpdText(text).constData());
}

pugi::xml_node AddKpdChild(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node child = parent.append_child(name);
    // An empty text adds no text node, so RemoveEmptyElements can take the child away again while
    // it has no attribute or child.
    if (!text.isEmpty())
        SetKpdText(child, text);
    return child;
}

pugi::xml_node KpdChildAdded(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

void RemoveKpdChildren(pugi::xml_node element)
{
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
}

TPersonalDetailsXml::TPersonalDetailsXml()
    : FDocument(std::make_unique<pugi::xml_document>())
{ }

TPersonalDetailsXml::~TPersonalDetailsXml() = default;

pugi::xml_node TPersonalDetailsXml::Root() const
{
    return FDocument->document_element();
}

pugi::xml_node TPersonalDetailsXml::CreateRoot(const char* name)
{
    FDocument->reset();
    return FDocument->append_child(name);
}

void TPersonalDetailsXml::LoadFromBytes(const QByteArray& bytes)
{
    // Parsed apart from FDocument, which is replaced only after both checks, so a throw leaves the
    // old tree in place. Naming UTF-8 makes pugixml take the bytes over unconverted, and the
    // code-page bytes reach the codec as stored.
    auto parsed = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = parsed->load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()), ParseOptions, pugi::encoding_utf8);
    if (!result)
        throw EInvalidXML(QStringLiteral("Invalid XML: %1 at offset %2")
                              .arg(QString::fromUtf8(result.description()))
                              .arg(result.offset));
    if (!parsed->document_element())
        throw EInvalidXML(QStringLiteral("Invalid XML: No document element at offset %1").arg(bytes.size()));
    FDocument = std::move(parsed);
}

QByteArray TPersonalDetailsXml::SaveToBytes() const
{
    QByteArray bytes(Declaration);
    TByteArrayXmlWriter writer(bytes);
    // The texts are already encoded; with pugixml's own escaping "&amp;" would be saved as
    // "&amp;amp;". Its declaration is off because bytes already starts with one.
    FDocument->save(writer, "  ", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_escapes,
        pugi::encoding_utf8);
    return bytes;
}

void TPersonalDetailsXml::RemoveEmptyElements()
{
    RemoveEmptyElementsBelow(Root());
}
