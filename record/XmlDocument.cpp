/*
 * Wraps pugixml so that records are read and written through light node handles and Qt values. A
 * TXmlNode is only a pointer into the tree its TXmlDocument owns, so replacing the tree through
 * Parse or CreateRoot ends the handles taken from it. Typed reads find a child by name and convert
 * its text, noting a failure for the thread; typed writes turn the value into text and pass it to
 * SetValue. Saving removes empty elements from the live tree first, then writes it as indented
 * UTF-8.
 */
#include "record/XmlDocument.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/WholeFileSave.h"
#include "record/KDFExceptions.h"
#include "record/PugiXml.h"
#include "record/SingleValues.h"
#include "record/XmlValueForms.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace {

// Blanks and line ends in values stay as written: no end-of-line
// normalisation, and a value of blanks alone is kept. Blanks between
// elements (indentation) are dropped.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

// SaveToBytes writes this itself and has pugixml leave its own declaration out, which would not
// name the encoding for UTF-8.
const char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

QByteArray Utf8Name(QAnyStringView name)
{
    return name.toString().toUtf8();
}

// The last value that failed to convert on this thread.
struct TFailedValue
{
    QString Path;
    QString Message;
};
// One per thread, so a failure on one thread does not replace the path noted on another. A later
// success does not clear it.
thread_local TFailedValue LastFailedValue;

// convert(text) for an element's text, as its UTF-8 bytes or as a QString.
template <class Text, class Convert> auto Converted(const TXmlNode& node, const Text& text, Convert convert)
{
    try {
        return convert(text);
    } catch (const Exception& e) {
        // The converter sees only the text, so the element's path is noted here, while the node is
        // known. The rethrow passes on the same exception with its own type.
        LastFailedValue = {node.Path(), e.Message()};
        throw;
    }
}

char32_t CodeUnit(QLatin1StringView text, qsizetype i)
{
    // Goes through unsigned char because plain char may be signed: the byte 0xE9 would otherwise
    // widen to 0xFFFFFFE9.
    return static_cast<unsigned char>(text.data()[i]);
}

char32_t CodeUnit(QUtf8StringView text, qsizetype i)
{
    // This is one byte, not a whole character. Bytes of longer sequences are 0x80 or more, and
    // NameMatchesText leaves those to Qt.
    return static_cast<unsigned char>(text.data()[i]);
}

char32_t CodeUnit(QStringView text, qsizetype i)
{
    return text.utf16()[i];
}

char32_t AsciiLower(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Names of the same length: the same letters without regard to case, an
// ASCII letter of one never equal to a letter beyond ASCII of the other.
bool SameAsciiLetters(QLatin1StringView name, QByteArrayView element)
{
    // Runs over the length of name alone, so the caller must have found both lengths equal, as
    // FindNodes does.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const auto a = static_cast<unsigned char>(name.data()[i]);
        const auto b = static_cast<unsigned char>(element[i]);
        if (a != b && AsciiLower(a) != AsciiLower(b))
            return false;
    }
    return true;
}

// Whether an element's name equals name without regard to case. Compared a
// character at a time while both are ASCII, as every writer's names are: a
// difference between ASCII letters or lengths decides, as it does in Qt's
// comparison; a character beyond ASCII before that leaves it to Qt (Unicode
// case folding).
template <class Text> bool NameMatchesText(const char* elementName, Text text)
{
    const auto* element = reinterpret_cast<const unsigned char*>(elementName);
    for (qsizetype i = 0;; ++i, ++element) {
        const bool nameEnds = i == text.size();
        // Both names must end together: "name" against "names" stops at i = 4 with only one of
        // them ended, which gives false.
        if (nameEnds || *element == 0)
            return nameEnds && *element == 0;
        const char32_t c = CodeUnit(text, i);
        // Equal values prove a match only below 0x80: 0xC3 is a whole letter in Latin-1 but the
        // start of a longer sequence in the element's UTF-8.
        if (c == *element && c < 0x80)
            continue;
        // Compares both names again from their start. A mixed pair can still match, as the Kelvin
        // sign folds to k.
        if (c >= 0x80 || *element >= 0x80)
            return QAnyStringView::compare(QUtf8StringView(elementName), text, Qt::CaseInsensitive) == 0;
        if (AsciiLower(c) != AsciiLower(*element))
            return false;
    }
}

bool NameMatches(const char* elementName, QAnyStringView name)
{
    // visit hands over the view in the encoding it has, so the name need not be converted first.
    return name.visit([elementName](auto text) { return NameMatchesText(elementName, text); });
}

} // namespace

QString XmlHoldableText(const QString& text)
{
    QString holdable = text;
    for (qsizetype i = 0; i < holdable.size(); ++i) {
        const QChar c = holdable.at(i);
        // A valid surrogate pair is stepped over whole. A lone surrogate or a null becomes one
        // blank, so the length stays the same: D83D DE00 is kept, while D83D before "a" turns into
        // a blank and "a". A null left in would end the C string given to pugixml.
        if (c.isHighSurrogate() && i + 1 < holdable.size() && holdable.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isNull() || c.isSurrogate())
            holdable[i] = u' ';
    }
    return holdable;
}

QString XmlElementOfFailedValue(const QString& message)
{
    // The message is the key, so this must be asked on the thread where the conversion failed and
    // before another value fails there.
    return LastFailedValue.Message == message ? LastFailedValue.Path : QString();
}

// --- TXmlNode --------------------------------------------------------------

pugi::xml_node TXmlNode::Native() const
{
    // A null FNode gives an empty pugixml handle, which answers reads with empty results; so the
    // reading methods work on a missing element without a check.
    return pugi::xml_node(FNode);
}

QString TXmlNode::Name() const
{
    return QString::fromUtf8(Native().name());
}

QString TXmlNode::Path() const
{
    QString path;
    // Climbs to the document element, putting each name in front: "c", then "b/c", then "a/b/c".
    // The document node above it is not an element and ends the loop.
    for (pugi::xml_node node = Native(); node && node.type() == pugi::node_element; node = node.parent())
        path = path.isEmpty() ? QString::fromUtf8(node.name()) : QString::fromUtf8(node.name()) + u'/' + path;
    return path;
}

QUtf8StringView TXmlNode::NameView() const
{
    return QUtf8StringView(Native().name());
}

bool TXmlNode::NameIs(QAnyStringView name) const
{
    // Case counts here, unlike in FindNode: "Name" is found by "name" there but does not equal it
    // here. A missing element matches no name, not even an empty one.
    return FNode && QAnyStringView::compare(QUtf8StringView(Native().name()), name, Qt::CaseSensitive) == 0;
}

QString TXmlNode::Value() const
{
    // QString::fromUtf8 drops a leading U+FEFF as a byte-order mark; a value
    // keeps every character it was written with.
    const QByteArrayView bytes(Native().text().get());
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray TXmlNode::RawValue() const
{
    return QByteArray(Native().text().get());
}

void TXmlNode::SetRawValue(const QByteArray& bytes)
{
    // Empty text only removes the old value nodes. The bytes are then stored as given, without
    // XmlHoldableText, and end at the first zero byte because set_value takes a C string.
    SetValue(QString());
    if (!bytes.isEmpty())
        Native().prepend_child(pugi::node_pcdata).set_value(bytes.constData());
}

void TXmlNode::SetValue(const QString& text)
{
    pugi::xml_node node = Native();
    for (pugi::xml_node child = node.first_child(); child;) {
        // Fetched before the removal, since a removed node can no longer lead to its sibling.
        const pugi::xml_node next = child.next_sibling();
        if (IsValueNode(child))
            node.remove_child(child);
        child = next;
    }
    // Put before the remaining children, so the value comes ahead of child elements. Empty text
    // adds no node at all.
    if (!text.isEmpty())
        node.prepend_child(pugi::node_pcdata).set_value(XmlHoldableText(text).toUtf8().constData());
}

int32_t TXmlNode::ValueAsInteger() const
{
    return Converted(*this, QByteArrayView(Native().text().get()), XmlUtf8ToInteger);
}

double TXmlNode::ValueAsFloat() const
{
    return Converted(*this, QByteArrayView(Native().text().get()), XmlUtf8ToFloat);
}

bool TXmlNode::ValueAsBool() const
{
    return Converted(*this, Value(), XmlTextToBool);
}

TDateTime TXmlNode::ValueAsDateTime() const
{
    return Converted(*this, QByteArrayView(Native().text().get()), XmlUtf8ToDateTime);
}

void TXmlNode::SetValueAsInteger(int64_t value)
{
    SetValue(XmlIntegerToText(value));
}

void TXmlNode::SetValueAsFloat(double value)
{
    // Checked before SetValue removes the old text, so a number that is refused leaves the element
    // as it was.
    CheckSavedNumber(value, Path());
    SetValue(XmlFloatToText(value));
}

void TXmlNode::SetValueAsBool(bool value)
{
    SetValue(XmlBoolToText(value));
}

void TXmlNode::SetValueAsDateTime(TDateTime value)
{
    SetValue(XmlDateTimeToText(value));
}

TXmlNode TXmlNode::FindNode(QAnyStringView name) const
{
    // The leading :: is needed to reach the free functions, which the members of the same names
    // hide here. The first match in document order wins.
    for (pugi::xml_node child = ::FirstElement(Native()); child; child = ::NextElement(child)) {
        if (NameMatches(child.name(), name))
            return TXmlNode(child.internal_object());
    }
    return TXmlNode();
}

void TXmlNode::FindNodes(std::span<const QLatin1StringView> names, std::span<TXmlNode> found) const
{
    // The two spans are matched by position: found[k] receives the element for names[k].
    if (found.size() != names.size())
        throw EInvalidXML(QStringLiteral("FindNodes needs one place for each name"));
    // The loop below takes a filled place for a name already found, so handles left by the caller
    // must be cleared.
    std::fill(found.begin(), found.end(), TXmlNode());
    // Places still open; at zero the walk stops without visiting the remaining children.
    std::size_t left = names.size();
    for (pugi::xml_node child = ::FirstElement(Native()); child && left > 0; child = ::NextElement(child)) {
        const char* childName = child.name();
        // The name's length and whether it is ASCII, in one pass.
        unsigned char highBits = 0;
        qsizetype length = 0;
        for (; childName[length] != '\0'; ++length)
            highBits |= static_cast<unsigned char>(childName[length]);
        const QByteArrayView childView(childName, length);
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Keeps the first element of each name, as FindNode does. The inner loop does not stop
            // at a match, so a name listed twice gets the same element in both places.
            if (found[k])
                continue;
            // An ASCII name matches only a name of the same length with the
            // same letters: no Latin-1 letter beyond ASCII folds into ASCII.
            const bool matches = highBits < 0x80
                ? names[k].size() == length && SameAsciiLetters(names[k], childView)
                : NameMatchesText(childName, names[k]);
            if (matches) {
                found[k] = TXmlNode(child.internal_object());
                --left;
            }
        }
    }
}

QList<TXmlNode> TXmlNode::Elements() const
{
    QList<TXmlNode> elements;
    for (pugi::xml_node child = ::FirstElement(Native()); child; child = ::NextElement(child))
        elements.append(TXmlNode(child.internal_object()));
    return elements;
}

TXmlNode TXmlNode::FirstElement() const
{
    return TXmlNode(::FirstElement(Native()).internal_object());
}

TXmlNode TXmlNode::NextElement() const
{
    return TXmlNode(::NextElement(Native()).internal_object());
}

bool TXmlNode::HasElements() const
{
    return static_cast<bool>(::FirstElement(Native()));
}

TXmlNode TXmlNode::NodeNew(QAnyStringView name)
{
    if (!FNode)
        throw EInvalidXML(QStringLiteral("Cannot add an element to a missing element"));
    // Appended last, so elements are saved in the order in which they were written.
    pugi::xml_node child = Native().append_child(pugi::node_element);
    child.set_name(Utf8Name(name).constData());
    return TXmlNode(child.internal_object());
}

TXmlNode TXmlNode::WriteText(QAnyStringView name, const QString& value)
{
    TXmlNode child = NodeNew(name);
    child.SetValue(value);
    return child;
}

TXmlNode TXmlNode::WriteInteger(QAnyStringView name, int64_t value)
{
    return WriteText(name, XmlIntegerToText(value));
}

TXmlNode TXmlNode::WriteFloat(QAnyStringView name, double value)
{
    // Checked before the child exists, so a refused number leaves no element behind; the child's
    // path is therefore put together by hand.
    CheckSavedNumber(value, Path() + u'/' + name.toString());
    return WriteText(name, XmlFloatToText(value));
}

TXmlNode TXmlNode::WriteBool(QAnyStringView name, bool value)
{
    return WriteText(name, XmlBoolToText(value));
}

TXmlNode TXmlNode::WriteDateTime(QAnyStringView name, TDateTime value)
{
    return WriteText(name, XmlDateTimeToText(value));
}

QString TXmlNode::ReadText(QAnyStringView name, const QString& defaultValue) const
{
    const TXmlNode child = FindNode(name);
    // The default replaces only a missing element; one that is present but empty gives empty text.
    return child ? child.Value() : defaultValue;
}

int32_t TXmlNode::ReadInteger(QAnyStringView name, int32_t defaultValue) const
{
    const TXmlNode child = FindNode(name);
    // A present element whose text does not convert raises rather than giving the default. The
    // other typed reads do the same.
    return child ? child.ValueAsInteger() : defaultValue;
}

double TXmlNode::ReadFloat(QAnyStringView name, double defaultValue) const
{
    const TXmlNode child = FindNode(name);
    return child ? child.ValueAsFloat() : defaultValue;
}

bool TXmlNode::ReadBool(QAnyStringView name, bool defaultValue) const
{
    const TXmlNode child = FindNode(name);
    return child ? child.ValueAsBool() : defaultValue;
}

TDateTime TXmlNode::ReadDateTime(QAnyStringView name, TDateTime defaultValue) const
{
    const TXmlNode child = FindNode(name);
    return child ? child.ValueAsDateTime() : defaultValue;
}

void TXmlNode::Delete()
{
    if (!FNode)
        return;
    pugi::xml_node node = Native();
    // The document element's parent is the document node, which is how it is recognised and
    // refused below.
    pugi::xml_node parent = node.parent();
    if (!parent || parent.type() == pugi::node_document)
        throw EInvalidXML(QStringLiteral("The document element cannot be deleted"));
    parent.remove_child(node);
    // Empties only this handle. Copies of it, and handles to elements beneath it, point to freed
    // nodes and must not be used.
    FNode = nullptr;
}

// --- TXmlDocument ----------------------------------------------------------

TXmlDocument::TXmlDocument()
    : FDocument(std::make_unique<pugi::xml_document>())
{ }

// Destroying the document through its unique_ptr needs the complete pugi::xml_document type, which
// is known here.
TXmlDocument::~TXmlDocument() = default;

TXmlNode TXmlDocument::Root() const
{
    return TXmlNode(FDocument->document_element().internal_object());
}

TXmlNode TXmlDocument::CreateRoot(QAnyStringView name)
{
    // Frees the former tree before the new root is added, so a document has one root however often
    // this is called.
    FDocument->reset();
    pugi::xml_node root = FDocument->append_child(pugi::node_element);
    root.set_name(Utf8Name(name).constData());
    return TXmlNode(root.internal_object());
}

void TXmlDocument::Parse(const void* contents, std::size_t size, bool forceUtf8)
{
    // Parsed into a separate document that replaces the old one only on success, so a failed load
    // leaves the former tree and its handles usable. load_buffer works on its own copy, so the
    // caller's bytes may go afterwards.
    auto parsed = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = parsed->load_buffer(
        contents, size, ParseOptions, forceUtf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!result)
        throw EInvalidXML(QStringLiteral("Invalid XML: %1 at offset %2")
                              .arg(QString::fromUtf8(result.description()))
                              .arg(result.offset));
    FDocument = std::move(parsed);
}

void TXmlDocument::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    LoadFromStream(file);
}

void TXmlDocument::LoadFromStream(QIODevice& device)
{
    // Reads from the device's current position to its end.
    LoadFromBytes(device.readAll());
}

void TXmlDocument::LoadFromBytes(const QByteArray& bytes)
{
    Parse(bytes.constData(), static_cast<std::size_t>(bytes.size()), false);
}

void TXmlDocument::LoadFromString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // UTF-8 is forced because the bytes were just encoded so, whatever encoding the text's own
    // declaration names.
    Parse(utf8.constData(), static_cast<std::size_t>(utf8.size()), true);
}

void TXmlDocument::SaveToFile(const QString& fileName)
{
    // The bytes are complete before SaveWholeFile is entered, so an error while building them
    // leaves the file untouched.
    SaveWholeFile(fileName, SaveToBytes());
}

void TXmlDocument::SaveToStream(QIODevice& device)
{
    const QByteArray bytes = SaveToBytes();
    // Catches a short write as well as the -1 of a failed one.
    if (device.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Cannot write the XML document. %1").arg(device.errorString()));
}

QByteArray TXmlDocument::SaveToBytes()
{
    // Changes the document itself, not a copy, so do not keep handles to empty elements across a
    // save.
    RemoveEmptyElements();
    QByteArray bytes(Declaration);
    TByteArrayXmlWriter writer(bytes);
    FDocument->save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return bytes;
}

QString TXmlDocument::SaveToString()
{
    return QString::fromUtf8(SaveToBytes());
}

void TXmlDocument::RemoveEmptyElements()
{
    RemoveEmptyElementsBelow(FDocument->document_element());
}
