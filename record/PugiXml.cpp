/*
 * Walks pugixml trees by element alone, prunes branches without content and collects written
 * output in a byte array. The two stepping functions skip text, comments and other non-element
 * nodes, and the pruning walk is built on them. Nodes are handles into the caller's document, so a
 * removal changes that document directly.
 */
#include "record/PugiXml.h"

namespace {

bool IsEmptyElement(const pugi::xml_node& node)
{
    if (node.first_attribute())
        return false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Whitespace kept by the parser counts as text, but a comment or an empty CDATA section
        // does not keep an element alive.
        if (child.type() == pugi::node_element || (IsValueNode(child) && *child.value() != '\0'))
            return false;
    }
    return true;
}

} // namespace

bool IsValueNode(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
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

void RemoveEmptyElementsBelow(const pugi::xml_node& root)
{
    const auto deepestFirst = [](pugi::xml_node node) {
        for (pugi::xml_node child = FirstElement(node); child; child = FirstElement(node))
            node = child;
        return node;
    };
    const pugi::xml_node first = FirstElement(root);
    if (!first)
        return;
    // Post-order walk without recursion: every element is looked at after its children.
    pugi::xml_node node = deepestFirst(first);
    // The next sibling and the parent are taken before the removal, since a removed node can no
    // longer lead anywhere. With a holding only an empty b, b goes first, then a is found empty
    // and goes too; reaching root ends the walk.
    while (node != root) {
        const pugi::xml_node next = NextElement(node);
        pugi::xml_node parent = node.parent();
        if (IsEmptyElement(node))
            parent.remove_child(node);
        node = next ? deepestFirst(next) : parent;
    }
}

void TByteArrayXmlWriter::write(const void* data, size_t size)
{
    FTarget.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
}
