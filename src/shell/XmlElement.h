#pragma once
// The program's minimal XML reader for the client-info file. Elements only: no
// attributes (text after a tag's name becomes part of the element's text),
// processing instructions and comments skipped, the entity references lt, gt
// and amp. The document owns a copy of the text into which element names are
// cut with NUL bytes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class XMLElement {
 public:
  // Files larger than this are not parsed (they give an empty document).
  static constexpr size_t kMaxDocumentSize = 16 * 1024 * 1024;
  // Elements nested deeper than this are skipped with their contents.
  static constexpr int kMaxDepth = 256;

  XMLElement() = default;
  ~XMLElement();
  XMLElement(const XMLElement&) = delete;
  XMLElement& operator=(const XMLElement&) = delete;

  // (Document only) drops an earlier tree, copies [begin, end) with a NUL
  // appended and parses it; true when at least one top-level element was found.
  bool Parse(const char* begin, const char* end);
  // Empties the document.
  void Reset();

  // The first child with that name (exact, case-sensitive), or null.
  XMLElement* FindChild(const char* name) const;
  // The next sibling after this element with that name, or null.
  XMLElement* FindNextSibling(const char* name) const;
  // The element's text: child elements skipped, CR and LF dropped, entity
  // references decoded ('&' kept as it is inside "registrationweb"). Cached.
  const std::string& GetText();

  XMLElement* FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  XMLElement* NextSibling() const { return nextSibling_; }
  size_t ChildCount() const { return children_.size(); }

 private:
  // Parses [p, end) as the contents of this element; returns where it stopped.
  char* ParseChildren(char* p, char* end, int depth);
  char* BufferEnd() const;
  bool IsRegistrationWeb() const;

  const char* name_ = "XMLDocument";
  char* start_ = nullptr;  // '<' of the start tag; null for an empty-element tag
  char* end_ = nullptr;    // just after the end tag; null while unclosed
  char* textBegin_ = nullptr;  // just after the NUL that ends the name
  std::string text_;
  XMLElement* nextSibling_ = nullptr;
  XMLElement* parent_ = nullptr;
  std::vector<std::unique_ptr<XMLElement>> children_;
  std::vector<char> buffer_;  // document only
};

