#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <memory>

// The document of a personal-details (KPD) file, through pugixml directly:
// the file keeps ids in attributes and stores its texts as Windows-1252 bytes
// under a UTF-8 declaration, which the record documents' model does not do.
//
// pugixml neither resolves nor writes references here; one codec of ours does
// both directions, so every text goes through KpdText and SetKpdText:
// - writing: "&", "<", ">", '"' and "'" become their named references; a
//   character of the Windows-1252 code page becomes its byte; any other
//   character becomes a numeric reference ("Ł" is "&#x141;"), so no name is lost;
// - reading: the five named references and decimal or hexadecimal numeric
//   references give their characters, every other byte the character the
//   code page gives it. Files written by earlier versions read unchanged.

// The stored bytes of a text, and the text of stored bytes.
QByteArray EncodeKpdText(QStringView text);
QString DecodeKpdText(const char* bytes);

// The text of an element (its first text child); empty when it has none.
QString KpdText(const pugi::xml_node& element);
// Replaces the element's text.
void SetKpdText(pugi::xml_node element, const QString& text);
// The attribute's text; empty when the attribute is missing.
QString KpdAttribute(const pugi::xml_node& element, const char* name);
void SetKpdAttribute(pugi::xml_node element, const char* name, const QString& text);

// Appends a child element holding text and returns it.
pugi::xml_node AddKpdChild(pugi::xml_node parent, const char* name, const QString& text);
// The first child element of that name, appended when there is none.
pugi::xml_node KpdChildAdded(pugi::xml_node parent, const char* name);
// Removes every child of the element, text included; its attributes stay.
void RemoveKpdChildren(pugi::xml_node element);

class TPersonalDetailsXml
{
public:
    TPersonalDetailsXml();
    ~TPersonalDetailsXml();
    TPersonalDetailsXml(const TPersonalDetailsXml&) = delete;
    TPersonalDetailsXml& operator=(const TPersonalDetailsXml&) = delete;

    // The document element; the null node while the document is empty.
    pugi::xml_node Root() const;
    // Empties the document and gives it a new document element.
    pugi::xml_node CreateRoot(const char* name);

    // Replaces the document by the one the bytes hold. Bytes that are not
    // well-formed XML, or hold no document element, raise EInvalidXML
    // "Invalid XML: <reason> at offset <n>" and leave the document as it was.
    void LoadFromBytes(const QByteArray& bytes);
    // The declaration <?xml version="1.0" encoding="UTF-8"?> and the document,
    // indented, its texts as the codec stored them.
    QByteArray SaveToBytes() const;

    // Removes, innermost first, every element below the document element
    // that has no text, no attribute and no child element.
    void RemoveEmptyElements();

private:
    std::unique_ptr<pugi::xml_document> FDocument;
};
