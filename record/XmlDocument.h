#pragma once

#include "foundation/core/DateTime.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
} // namespace pugi

class QIODevice;

// The XML document model every record document is built and read through.
//
// Elements have a name, an optional text value and child elements; values
// are never kept in attributes. Values go through the text forms of
// XmlValueForms.h. Texts are kept exactly as written: line ends (CR LF
// included) and surrounding blanks survive a save and a load.
//
// Names: writers use lower case; FindNode and the Read helpers match a name
// without regard to case and take the first matching child in document
// order; NameIs compares exactly, for the members of a list element.

// A handle on one element of a TXmlDocument; the document owns the element.
// A default-constructed handle is the null element: it finds nothing and is
// false in a condition. A handle is valid until its element is deleted or
// its document is destroyed, loaded again or given a new root.
class TXmlNode
{
public:
    TXmlNode() = default;

    bool IsNull() const { return FNode == nullptr; }
    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode&) const = default;

    QString Name() const;
    // The same name as the document's UTF-8 bytes, without a copy; valid as
    // long as the element.
    QUtf8StringView NameView() const;
    // The names from the document element down to this one, joined by "/"
    // ("serialspirometryrecords/serialspirometryrecord/version").
    QString Path() const;
    // Exact, case-sensitive comparison of the element's own name.
    bool NameIs(QAnyStringView name) const;

    // The element's text, every character kept (a leading U+FEFF too); empty when it has none.
    QString Value() const;
    // Replaces the element's text (as XmlHoldableText gives it); an empty
    // text leaves it without a value.
    void SetValue(const QString& text);
    // The text's bytes as stored, for the one element a peer keeps in an
    // 8-bit code page under the UTF-8 declaration; references are resolved.
    QByteArray RawValue() const;
    // Stores the bytes as the element's text unchanged.
    void SetRawValue(const QByteArray& bytes);

    // The text read as a value; the conversion errors of XmlValueForms.h.
    int32_t ValueAsInteger() const;
    double ValueAsFloat() const;
    bool ValueAsBool() const;
    TDateTime ValueAsDateTime() const;
    void SetValueAsInteger(int64_t value);
    void SetValueAsFloat(double value);
    void SetValueAsBool(bool value);
    void SetValueAsDateTime(TDateTime value);

    // The first child element whose name matches without regard to case;
    // the null element when there is none.
    TXmlNode FindNode(QAnyStringView name) const;
    // For each of names, the child FindNode(names[k]) gives, in found[k]:
    // one walk over the children for several names. found holds a place for
    // each name (otherwise EInvalidXML).
    void FindNodes(std::span<const QLatin1StringView> names, std::span<TXmlNode> found) const;
    // The child elements in document order.
    QList<TXmlNode> Elements() const;
    // The first child element, and the element's next sibling element, in
    // document order: a walk over the children without a list. The null
    // element when there is none.
    TXmlNode FirstElement() const;
    TXmlNode NextElement() const;
    bool HasElements() const;

    // Appends a new, empty child element and returns it.
    TXmlNode NodeNew(QAnyStringView name);
    // Append a new child element holding the value and return it. A float
    // that is an infinity or not a number raises EKDFException naming the
    // child's path (CheckSavedNumber), and nothing is appended.
    TXmlNode WriteText(QAnyStringView name, const QString& value);
    TXmlNode WriteInteger(QAnyStringView name, int64_t value);
    TXmlNode WriteFloat(QAnyStringView name, double value);
    TXmlNode WriteBool(QAnyStringView name, bool value);
    TXmlNode WriteDateTime(QAnyStringView name, TDateTime value);

    // The value of the child FindNode gives, or defaultValue when there is
    // no such child. A child whose text does not convert raises.
    QString ReadText(QAnyStringView name, const QString& defaultValue = QString()) const;
    int32_t ReadInteger(QAnyStringView name, int32_t defaultValue = 0) const;
    double ReadFloat(QAnyStringView name, double defaultValue = 0) const;
    bool ReadBool(QAnyStringView name, bool defaultValue = false) const;
    TDateTime ReadDateTime(QAnyStringView name, TDateTime defaultValue = 0) const;

    // Removes the element (with everything below it) from its parent and
    // makes this handle null; nothing for the null element. Deleting the
    // document element raises EInvalidXML.
    void Delete();

private:
    friend class TXmlDocument;
    explicit TXmlNode(pugi::xml_node_struct* node)
        : FNode(node)
    { }
    pugi::xml_node Native() const;

    pugi::xml_node_struct* FNode = nullptr;
};

// The path (TXmlNode::Path) of the element whose value last failed to convert
// through a ValueAs or Read helper on this thread, when that failure raised
// message; otherwise empty. Lets a reader that an error reached name the
// element behind it.
QString XmlElementOfFailedValue(const QString& message);

// The text as an element's value holds it and gives it back: a null
// character or an unpaired surrogate half, which no XML text can carry,
// becomes a blank; every other character, control characters included, is
// kept. SetValue stores every text this way; an import that takes text from
// outside calls it itself, to tell the user what it changed.
QString XmlHoldableText(const QString& text);

// An XML document: one document element (the root) and everything below it.
// Documents are parsed without DTD processing or external entities.
class TXmlDocument
{
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // The document element; the null element while the document is empty.
    TXmlNode Root() const;
    // Empties the document and gives it a new document element.
    TXmlNode CreateRoot(QAnyStringView name);

    // Loading replaces the whole document. A document that is not
    // well-formed or has no document element raises EInvalidXML; a file that
    // cannot be read raises EInOutError "Cannot open file "<name>". <reason>".
    // On any failure the document keeps what it held before.
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(QIODevice& device);
    // Bytes in the encoding their byte-order mark or declaration names,
    // UTF-8 when neither does.
    void LoadFromBytes(const QByteArray& bytes);
    // The text of a document, whatever encoding its declaration names.
    void LoadFromString(const QString& text);

    // Saving first removes the empty elements (RemoveEmptyElements), then
    // writes the declaration <?xml version="1.0" encoding="UTF-8"?> and the
    // document in UTF-8, indented. A file is replaced only once it has been
    // written whole; failure raises EInOutError "Cannot create file "<name>". <reason>".
    void SaveToFile(const QString& fileName);
    void SaveToStream(QIODevice& device);
    QByteArray SaveToBytes();
    QString SaveToString();

    // Removes, from the innermost outwards, every element below the document
    // element that has no value, no attribute and no child element, so
    // optional parts that came out empty do not appear.
    void RemoveEmptyElements();

private:
    void Parse(const void* contents, std::size_t size, bool forceUtf8);

    std::unique_ptr<pugi::xml_document> FDocument;
};
