#pragma once
// Read-only XML for level and atlas files. Elements are light handles into their document
// and stay valid while the document lives (also across a move of the document).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace pf {

class XmlElement {
  public:
    XmlElement() = default;

    std::string_view tag() const;
    bool HasAttribute(std::string_view name) const;
    std::string Attribute(std::string_view name, std::string_view def = "") const;
    // Text and CDATA children, concatenated.
    std::string Text() const;
    // Element children in order.
    std::vector<XmlElement> Children() const;
    // Descendants with that tag, in document order.
    std::vector<XmlElement> GetElementsByTagName(std::string_view tag) const;
    // First child element with that tag; empty if none.
    XmlElement Child(std::string_view tag) const;
    explicit operator bool() const { return node_ != nullptr; }

  private:
    friend struct XmlAccess;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
  public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // False on malformed text; *error then reads "line L, column C: <what>" (counted from 1,
    // columns in characters). A failed parse leaves the document empty.
    bool Parse(std::string_view text, std::string* error = nullptr);
    XmlElement Root() const;
    // Every element with that tag, root included, in document order.
    std::vector<XmlElement> GetElementsByTagName(std::string_view tag) const;

  private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace pf
