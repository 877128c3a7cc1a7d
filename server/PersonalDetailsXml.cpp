#include "server/PersonalDetailsXml.h"

#include "foundation/core/AnsiCodePage.h"
#include "record/KDFExceptions.h"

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
        if (digit < 0 || i - first >= 8)
            return false;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (i == first || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    c = value;
    length = i + 1;
    return true;
}

bool IsEmptyElement(const pugi::xml_node& node)
{
    if (node.first_attribute())
        return false;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            return false;
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && *child.value() != '\0')
            return false;
    }
    return true;
}

pugi::xml_node FirstElement(const pugi::xml_node& node)
{
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element)
        child = child.next_sibling();
    return child;
}

pugi::xml_node NextElement(const pugi::xml_node& node)
{
    pugi::xml_node sibling = node.next_sibling();
    while (sibling && sibling.type() != pugi::node_element)
        sibling = sibling.next_sibling();
    return sibling;
}

class ByteArrayWriter : public pugi::xml_writer
{
public:
    explicit ByteArrayWriter(QByteArray& target)
        : FTarget(target)
    { }
    void write(const void* data, size_t size) override
    {
        FTarget.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray& FTarget;
};

} // namespace

QByteArray EncodeKpdText(QStringView text)
{
    const auto& codePage = CodePageBytes();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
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
    ByteArrayWriter writer(bytes);
    FDocument->save(writer, "  ", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_escapes,
        pugi::encoding_utf8);
    return bytes;
}

void TPersonalDetailsXml::RemoveEmptyElements()
{
    const pugi::xml_node root = Root();
    const auto deepestFirst = [](pugi::xml_node node) {
        for (pugi::xml_node child = FirstElement(node); child; child = FirstElement(node))
            node = child;
        return node;
    };
    const pugi::xml_node first = FirstElement(root);
    if (!first)
        return;
    // Post-order walk without recursion, so a parent emptied by the removals goes too.
    pugi::xml_node node = deepestFirst(first);
    while (node != root) {
        const pugi::xml_node next = NextElement(node);
        pugi::xml_node parent = node.parent();
        if (IsEmptyElement(node))
            parent.remove_child(node);
        node = next ? deepestFirst(next) : parent;
    }
}
