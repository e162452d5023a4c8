/*
 * Pins down how XMLElement turns text into a tree of named elements, including where it departs
 * from standard XML. Each test parses a short document through the Parse helper and then walks the
 * tree by child and sibling lookups, comparing texts. Later tests turn to broken, very deep, very
 * wide and oversized input, where the parser must stay within its buffer, its stack and its
 * limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/XmlElement.h"

namespace {

// Passes the bytes as a begin and end pair. Callers mostly give a literal, so the string made from
// it is gone when the call returns, yet they read texts afterwards: the tree must not depend on
// the caller's buffer.
bool Parse(XMLElement& doc, const std::string& text) { return doc.Parse(text.data(), text.data() + text.size()); }

TEST(XmlElementTest, ElementsChildrenAndSiblings) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<root>\n <a>one</a>\n <b>two</b>\n <a>three</a>\n</root>"));
  XMLElement* root = doc.FindChild("root");
  ASSERT_NE(root, nullptr);
  // Neither the XML declaration nor the comment becomes a child.
  EXPECT_EQ(doc.ChildCount(), 1u);
  XMLElement* a = root->FindChild("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetText(), "one");
  XMLElement* a2 = a->FindNextSibling("a");
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(a2->GetText(), "three");
  EXPECT_EQ(a2->FindNextSibling("a"), nullptr);
  EXPECT_EQ(root->FindChild("b")->GetText(), "two");
  EXPECT_EQ(root->FindChild("B"), nullptr);  // names are case-sensitive
}

TEST(XmlElementTest, ChildTextIsSkippedAndLineEndsDropped) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, "<e>x<c>y</c>z\r\nw</e>"));
  // The pieces on both sides of the child are joined, "x" and "zw", without the child's own text
  // and without the \r\n.
  EXPECT_EQ(doc.FindChild("e")->GetText(), "xzw");
  EXPECT_EQ(doc.FindChild("e")->FindChild("c")->GetText(), "y");
}

TEST(XmlElementTest, Entities) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc,
                    "<r><t>a&lt;b&gt;c&amp;d&quot;e</t>"
                    "<registrationweb>http://x/?a=1&amp;b=2</registrationweb></r>"));
  XMLElement* r = doc.FindChild("r");
  // Here &lt;, &gt; and &amp; are replaced by their characters, while &quot; leaves nothing
  // behind: d&quot;e reads as "de".
  EXPECT_EQ(r->FindChild("t")->GetText(), "a<b>c&de");
  // Inside registrationweb the reference stays as written.
  EXPECT_EQ(r->FindChild("registrationweb")->GetText(), "http://x/?a=1&amp;b=2");
}

TEST(XmlElementTest, AmpersandInsideTagTextIsSkippedToSemicolon) {
  // A '&' outside registrationweb swallows up to its ';' while parsing, so a
  // tag inside that stretch is not seen.
  XMLElement doc;
  // The skipped stretch runs from the & through the ; after </hidden>, and parsing resumes at
  // <seen>.
  ASSERT_TRUE(Parse(doc, "<r>&x<hidden>1</hidden>;<seen>2</seen></r>"));
  XMLElement* r = doc.FindChild("r");
  EXPECT_EQ(r->FindChild("hidden"), nullptr);
  EXPECT_NE(r->FindChild("seen"), nullptr);
}

TEST(XmlElementTest, EmptyElementTags) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, "<r><flag/><flag2 /><v>1</v></r>"));
  // Finding all three directly under r shows that each empty tag closed itself; otherwise v would
  // be nested inside flag2.
  XMLElement* r = doc.FindChild("r");
  ASSERT_NE(r->FindChild("flag"), nullptr);
  ASSERT_NE(r->FindChild("flag2"), nullptr);
  EXPECT_EQ(r->FindChild("flag")->GetText(), "");
  EXPECT_EQ(r->FindChild("v")->GetText(), "1");
}

TEST(XmlElementTest, AttributesBecomeText) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, "<r><e attr=\"1\">t</e></r>"));
  XMLElement* e = doc.FindChild("r")->FindChild("e");
  ASSERT_NE(e, nullptr);
  // The name ends at the space, and all that follows up to the closing tag counts as text,
  // including the > of the opening tag.
  EXPECT_EQ(e->GetText(), "attr=\"1\">t");
}

TEST(XmlElementTest, UnclosedAndMismatchedTags) {
  XMLElement doc;
  // An unclosed element takes the rest of the document.
  ASSERT_TRUE(Parse(doc, "<r><a>text"));
  XMLElement* a = doc.FindChild("r")->FindChild("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetText(), "text");
  // A closing tag of another name is skipped.
  ASSERT_TRUE(Parse(doc, "<r><a>1</x><b>2</b></a></r>"));
  XMLElement* a2 = doc.FindChild("r")->FindChild("a");
  ASSERT_NE(a2, nullptr);
  EXPECT_NE(a2->FindChild("b"), nullptr);
  // Neither the stray </x> nor the text of b gets into the text of a.
  EXPECT_EQ(a2->GetText(), "1");
}

TEST(XmlElementTest, BadInputGivesNoElementsWithoutOverread) {
  XMLElement doc;
  const char* cases[] = {"", "not xml at all", "<", "<r", "<r>&amp", "</r>", "<!-- never closed", "<?x", "&"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    std::string text(c);
    bool found = Parse(doc, text);
    // Whether these fragments give elements is left open here; only the three checks after the
    // loop fix a result.
    if (found) {
      // Whatever was found reads its text within the buffer.
      for (XMLElement* e = doc.FirstChild(); e; e = e->NextSibling()) (void)e->GetText();
    }
  }
  EXPECT_FALSE(Parse(doc, ""));
  EXPECT_FALSE(Parse(doc, "plain"));
  EXPECT_FALSE(Parse(doc, "<r"));
}

// Nesting beyond kMaxDepth is cut off, but the document is still accepted. The depth is counted
// with a loop, so the test itself uses no deep stack either.
TEST(XmlElementTest, DeepNestingDoesNotExhaustTheStack) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "<a>";
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, text));
  int depth = 0;
  for (XMLElement* e = doc.FirstChild(); e; e = e->FirstChild()) ++depth;
  EXPECT_EQ(depth, XMLElement::kMaxDepth);
}

TEST(XmlElementTest, EnormousDocumentIsRefused) {
  // The tags add 7 bytes, so the document is just over the limit.
  std::string text = "<r>" + std::string(XMLElement::kMaxDocumentSize, 'x') + "</r>";
  XMLElement doc;
  EXPECT_FALSE(Parse(doc, text));
  EXPECT_EQ(doc.FirstChild(), nullptr);
}

// Freeing siblings by recursion would need a stack frame for each of the 200000 elements.
TEST(XmlElementTest, ManySiblingsAreFreedWithoutRecursion) {
  std::string text = "<r>";
  for (int i = 0; i < 200000; ++i) text += "<s/>";
  text += "</r>";
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, text));
  EXPECT_EQ(doc.FindChild("r")->ChildCount(), 200000u);
  doc.Reset();
  EXPECT_EQ(doc.FirstChild(), nullptr);
}

// The same object may be parsed into again without a Reset; nothing of the first tree remains.
TEST(XmlElementTest, ParseReplacesTheEarlierTree) {
  XMLElement doc;
  ASSERT_TRUE(Parse(doc, "<a>1</a>"));
  ASSERT_TRUE(Parse(doc, "<b>2</b>"));
  EXPECT_EQ(doc.FindChild("a"), nullptr);
  EXPECT_EQ(doc.FindChild("b")->GetText(), "2");
}

}  // namespace
