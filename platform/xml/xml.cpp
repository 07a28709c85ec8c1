/*
 * Reads XML through pugixml and hands out its nodes as light handles, so callers need no pugixml
 * header. XmlDocument::Parse builds the tree, or turns a byte offset into a readable position when
 * it refuses the text; Root and GetElementsByTagName then wrap nodes of that tree. An empty handle
 * answers with empty results or the given default, so lookups can be chained without checks.
 * Parsing again frees the old tree, and handles from before must not be used.
 */
#include "platform/xml/xml.hpp"

#include <pugixml.hpp>

namespace pf {

// Wraps pugixml nodes for the helpers below (XmlElement's constructor is private).
struct XmlAccess {
    static XmlElement wrap(pugi::xml_node n) { return XmlElement(n.internal_object()); }
};

namespace {

pugi::xml_node node(pugi::xml_node_struct* n) {
    return pugi::xml_node(n);
}

bool isElement(pugi::xml_node n, std::string_view tag) {
    return n.type() == pugi::node_element && tag == n.name();
}

// Pre-order walk below `start` without recursion, so deep files cannot overflow the stack.
void collect(pugi::xml_node start, std::string_view tag, std::vector<XmlElement>& out) {
    pugi::xml_node n = start.first_child();
    while (n) {
        if (isElement(n, tag)) out.push_back(XmlAccess::wrap(n));
        // Children come first. At a leaf the walk climbs until a node has a next sibling, and
        // stops on reaching `start`, so siblings of `start` itself are not visited.
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            continue;
        }
        while (n != start && !n.next_sibling()) n = n.parent();
        if (n == start) break;
        n = n.next_sibling();
    }
}

pugi::xml_attribute findAttribute(pugi::xml_node n, std::string_view name) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return a;
    return {};
}

// Line and column (from 1) of a byte offset; columns count UTF-8 characters, and CR LF, LF
// or a lone CR each end a line.
std::string position(std::string_view text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string_view XmlElement::tag() const {
    return node_ ? node(node_).name() : "";
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && findAttribute(node(node_), name);
}

// The default stands in only for a missing attribute; one present with an empty value returns an
// empty string.
std::string XmlElement::Attribute(std::string_view name, std::string_view def) const {
    if (node_)
        if (pugi::xml_attribute a = findAttribute(node(node_), name)) return a.value();
    return std::string(def);
}

// Looks at direct children only: "a", then an element holding "x", then "c" gives "ac".
std::string XmlElement::Text() const {
    std::string out;
    if (!node_) return out;
    for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(XmlAccess::wrap(c));
    return out;
}

std::vector<XmlElement> XmlElement::GetElementsByTagName(std::string_view tag) const {
    std::vector<XmlElement> out;
    if (node_) collect(node(node_), tag, out);
    return out;
}

XmlElement XmlElement::Child(std::string_view tag) const {
    if (!node_) return {};
    for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
        if (isElement(c, tag)) return XmlAccess::wrap(c);
    return {};
}

// Defaulted here, where pugi::xml_document is a complete type, because unique_ptr must be able to
// delete it. A move hands over the pointer and leaves the tree at its address, which keeps handles
// valid.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string* error) {
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    doc_->reset();
    // load_buffer copies the text, so the caller's buffer may go away afterwards.
    pugi::xml_parse_result r =
        doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    std::string what;
    size_t offset = 0;
    if (!r) {
        what = r.description();
        offset = static_cast<size_t>(r.offset);
    } else {
        // pugixml accepts several top-level elements; a well-formed file has one.
        pugi::xml_node root = doc_->document_element();
        for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            what = "more than one root element";
            ptrdiff_t at = n.offset_debug();
            offset = at > 0 ? static_cast<size_t>(at - 1) : 0;  // at the '<'
            break;
        }
    }
    if (what.empty()) return true;
    // Needed for a second root element, where pugixml has already built a whole tree.
    doc_->reset();
    if (error) *error = position(text, offset) + ": " + what;
    return false;
}

XmlElement XmlDocument::Root() const {
    return doc_ ? XmlAccess::wrap(doc_->document_element()) : XmlElement();
}

std::vector<XmlElement> XmlDocument::GetElementsByTagName(std::string_view tag) const {
    std::vector<XmlElement> out;
    // Starting at the document node rather than the root element is what puts the root among the
    // results.
    if (doc_) collect(*doc_, tag, out);
    return out;
}

}  // namespace pf
