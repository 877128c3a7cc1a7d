#pragma once

#include <QByteArray>

#include <pugixml.hpp>

// What the documents built directly on pugixml share: the record documents
// (XmlDocument.h) and the personal-details file.

// A text or CDATA node.
bool IsValueNode(const pugi::xml_node& node);
// The first child element, and the next sibling element; null when none.
pugi::xml_node FirstElement(const pugi::xml_node& node);
pugi::xml_node NextElement(const pugi::xml_node& node);

// Removes, from the innermost outwards, every element below root that has no
// text, no attribute and no child element, so that a parent emptied by the
// removals goes too.
void RemoveEmptyElementsBelow(const pugi::xml_node& root);

// Appends what pugixml writes to a byte array.
class TByteArrayXmlWriter : public pugi::xml_writer
{
public:
    explicit TByteArrayXmlWriter(QByteArray& target)
        : FTarget(target)
    { }
    void write(const void* data, size_t size) override;

private:
    QByteArray& FTarget;
};
