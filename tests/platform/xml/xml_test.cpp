/*
 * Exercises the XML document class and the element handles it gives out: searches in document
 * order, attribute and text reading, empty handles, moves and parse errors. Most tests parse a
 * literal with MustParse, walk from the root to an element, and compare what the handle reads.
 * Where order matters, Ids turns the found elements into a list of their id attributes, so one
 * comparison checks both count and order. Each test builds its own document; only the constant
 * kNested is shared.
 */
#include "platform/xml/xml.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using pf::XmlDocument;
using pf::XmlElement;

namespace {

// An element without an id adds an empty string rather than being skipped, so the result has as
// many entries as the input.
std::vector<std::string> Ids(const std::vector<XmlElement>& elems) {
    std::vector<std::string> out;
    for (const XmlElement& e : elems) out.push_back(e.Attribute("id"));
    return out;
}

// Uses EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value. A failed parse is therefore recorded with its message and the test goes on with the
// document as it is.
XmlDocument MustParse(std::string_view text) {
    XmlDocument doc;
    std::string error;
    EXPECT_TRUE(doc.Parse(text, &error)) << error;
    return doc;
}

// The ids number the elements in the order their start tags appear. The "a" elements are 1, 3, 4,
// 6 and 7; a level-by-level walk would give 1, 4, 6, 3, 7 instead, so the order check tells the
// two apart.
const char* kNested = R"(<?xml version="1.0"?>
<map id="m">
  <a id="1"><b id="2"><a id="3"/></b></a>
  <!-- a comment between -->
  <a id="4"/>
  <c id="5"><a id="6"><a id="7">text</a></a></c>
</map>)";

TEST(XmlDocumentOrder, ElementsByTagFollowDocumentOrderAcrossNesting) {
    XmlDocument doc = MustParse(kNested);
    EXPECT_EQ(Ids(doc.GetElementsByTagName("a")),
              (std::vector<std::string>{"1", "3", "4", "6", "7"}));
    // The whole-document search includes the root; an element's search covers descendants only.
    EXPECT_EQ(Ids(doc.GetElementsByTagName("map")), (std::vector<std::string>{"m"}));
    // This is the element with id 1. Its own search leaves out itself and finds 3, which sits one
    // level further down inside "b".
    XmlElement first = doc.Root().Child("a");
    EXPECT_EQ(Ids(first.GetElementsByTagName("a")), (std::vector<std::string>{"3"}));
    EXPECT_EQ(Ids(doc.Root().Child("c").GetElementsByTagName("a")),
              (std::vector<std::string>{"6", "7"}));
    EXPECT_TRUE(doc.GetElementsByTagName("nothing").empty());
}

TEST(XmlDocumentOrder, ChildrenAreElementsOnlyInOrder) {
    XmlDocument doc = MustParse(kNested);
    XmlElement root = doc.Root();
    EXPECT_EQ(root.tag(), "map");
    std::vector<XmlElement> kids = root.Children();
    // Fatal, because kids[2] is read below. The blanks and the comment between the elements must
    // not be counted.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(Ids(kids), (std::vector<std::string>{"1", "4", "5"}));
    EXPECT_EQ(kids[2].tag(), "c");
    EXPECT_EQ(root.Child("c").Attribute("id"), "5");
    EXPECT_EQ(root.Child("a").Attribute("id"), "1");  // the first of several
    EXPECT_FALSE(root.Child("b"));                    // a grandchild is not a child
}

TEST(XmlDocumentOrder, DeepNestingIsWalkedWithoutRecursion) {
    // A walk that called itself per level would need 20,000 nested calls here. The leaf sits at
    // the very bottom, so finding it from the root takes the search through the full depth.
    const int depth = 20000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    text += "<leaf/>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    XmlDocument doc = MustParse(text);
    EXPECT_EQ(doc.GetElementsByTagName("n").size(), static_cast<size_t>(depth));
    EXPECT_EQ(doc.Root().GetElementsByTagName("leaf").size(), 1u);
}

TEST(XmlAttributes, PresentMissingAndDefault) {
    XmlDocument doc = MustParse(R"(<tile gid="12" name="a &amp; b" empty="" gidx="no"/>)");
    XmlElement t = doc.Root();
    EXPECT_TRUE(t.HasAttribute("gid"));
    EXPECT_EQ(t.Attribute("gid", "0"), "12");
    EXPECT_EQ(t.Attribute("name"), "a & b");
    // Present but empty is not missing.
    EXPECT_TRUE(t.HasAttribute("empty"));
    EXPECT_EQ(t.Attribute("empty", "def"), "");
    EXPECT_FALSE(t.HasAttribute("missing"));
    EXPECT_EQ(t.Attribute("missing"), "");
    EXPECT_EQ(t.Attribute("missing", "def"), "def");
    EXPECT_FALSE(t.HasAttribute("gi"));  // names match whole, not by prefix
    // Names need not be NUL-terminated: a view into a longer string matches only its length.
    std::string_view gidPart = std::string_view("gidx").substr(0, 3);
    EXPECT_EQ(t.Attribute(gidPart), "12");
    EXPECT_EQ(doc.Root().tag(), std::string_view("tilex").substr(0, 4));
}

TEST(XmlText, ConcatenatesTextAndCdataOfDirectChildren) {
    XmlDocument doc = MustParse("<p>one <b>bold</b> two &lt;3 <![CDATA[<raw & kept>]]></p>");
    // The pieces are joined with nothing trimmed: "one " and " two <3 " meet with two blanks where
    // the "b" element was. Entities are decoded in plain text, while CDATA is taken as written.
    EXPECT_EQ(doc.Root().Text(), "one  two <3 <raw & kept>");
    EXPECT_EQ(doc.Root().Child("b").Text(), "bold");
    XmlDocument empty = MustParse("<p><b/></p>");
    EXPECT_EQ(empty.Root().Text(), "");
}

TEST(XmlEmptyHandle, ReadsAsNothing) {
    XmlDocument doc = MustParse("<a><b/></a>");
    // A failed lookup gives an empty handle whose calls all return empty values or the default, so
    // lookups can be chained without a check after each one.
    XmlElement none = doc.Root().Child("zzz");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.tag(), "");
    EXPECT_FALSE(none.HasAttribute("x"));
    EXPECT_EQ(none.Attribute("x", "d"), "d");
    EXPECT_EQ(none.Text(), "");
    EXPECT_TRUE(none.Children().empty());
    EXPECT_TRUE(none.GetElementsByTagName("b").empty());
    EXPECT_FALSE(none.Child("b"));
    EXPECT_FALSE(XmlDocument().Root());
}

TEST(XmlParse, ElementsStayValidWhenTheDocumentMoves) {
    XmlDocument doc = MustParse(R"(<a><b v="kept"/></a>)");
    // Taken before the move and read after it: moving the document must leave its elements where
    // they are.
    XmlElement b = doc.Root().Child("b");
    XmlDocument moved = std::move(doc);
    EXPECT_EQ(b.Attribute("v"), "kept");
    EXPECT_EQ(moved.Root().Child("b").Attribute("v"), "kept");
}

TEST(XmlParse, MalformedTextReportsLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        std::string where;  // "line L, column C"
    };
    // Lines and columns count from 1. In "<b x=1/>" the unquoted 1 is the sixth character, hence
    // column 6. In the case with two accented letters, each is two bytes but one column, so the
    // position is 13, not 15.
    const std::vector<Case> cases = {
        {"mismatched end tag", "<a>\n<b>\n</c>\n</a>", "line 3, column 3"},
        {"bad attribute, CRLF lines", "<a>\r\n<b x=1/>\r\n</a>", "line 2, column 6"},
        {"bad attribute, lone CR lines", "<a>\r\r<b x=1/></a>", "line 3, column 6"},
        {"columns count characters", "<a>\n<b t=\"\xC3\xA9\xC3\xA9\" x=1/></a>",
         "line 2, column 13"},
        {"second root", "<a/>\n  <b/>", "line 2, column 3"},
        {"empty text", "", "line 1, column 1"},
        {"only blanks", "  \n\n ", "line 3, column 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(c.text, &error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind(c.where + ": ", 0), 0u) << error;
        // The 2 is for the colon and blank after the position; something must follow them.
        EXPECT_GT(error.size(), c.where.size() + 2) << "names what is wrong";
        EXPECT_FALSE(doc.Root());
        EXPECT_FALSE(doc.Parse(c.text));  // no error string wanted is fine too
    }
}

TEST(XmlParse, FailedParseEmptiesAnEarlierDocument) {
    XmlDocument doc = MustParse("<a><b/></a>");
    // The end tag "a" arrives while "b" is still open, so this parse fails on a document that
    // already holds elements.
    EXPECT_FALSE(doc.Parse("<a><b></a>"));
    EXPECT_FALSE(doc.Root());
    EXPECT_TRUE(doc.GetElementsByTagName("b").empty());
    // A text view that is not NUL-terminated parses only its own bytes.
    std::string buffer = "<x/>trailing garbage <<<";
    // The first four bytes are exactly "<x/>". This also shows that a document can be parsed into
    // again after a failure.
    EXPECT_TRUE(doc.Parse(std::string_view(buffer).substr(0, 4)));
    EXPECT_EQ(doc.Root().tag(), "x");
}

}  // namespace
