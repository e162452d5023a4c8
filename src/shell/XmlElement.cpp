/*
 * Builds a tree of elements over one private copy of the text and decodes an element's text only
 * when it is asked for. Parse fills the document's buffer, then ParseChildren descends tag by tag
 * and cuts each name off with a NUL byte, so names and text positions are pointers into that
 * buffer. The find methods and GetText work on the finished tree. Child elements, and the names
 * they point to, last only until the document's next Parse or Reset.
 */
#include "shell/XmlElement.h"

#include <cstring>

namespace {

bool IsNameEnd(char c) { return c == '\t' || c == ' ' || c == '/' || c == '>' || c == '\0'; }

char* FindChar(char* p, char* end, char c) {
  void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
  return static_cast<char*>(hit);
}

}  // namespace

XMLElement::~XMLElement() {
  // Children are destroyed through the vector; a long chain of siblings does
  // not recurse.
  children_.clear();
}

void XMLElement::Reset() {
  children_.clear();
  buffer_.clear();
  text_.clear();
  start_ = end_ = textBegin_ = nullptr;
}

char* XMLElement::BufferEnd() const {
  const XMLElement* root = this;
  while (root->parent_) root = root->parent_;
  return root->end_;
}

bool XMLElement::IsRegistrationWeb() const { return std::strcmp(name_, "registrationweb") == 0; }

bool XMLElement::Parse(const char* begin, const char* end) {
  Reset();
  // The earlier tree is already gone here, so rejected input leaves an empty document.
  if (!begin || end < begin) return false;
  size_t size = static_cast<size_t>(end - begin);
  if (size > kMaxDocumentSize) return false;
  buffer_.assign(begin, end);
  buffer_.push_back('\0');
  start_ = buffer_.data();
  end_ = buffer_.data() + size;  // the NUL appended
  textBegin_ = start_;
  ParseChildren(start_, end_, 0);
  return !children_.empty();
}

char* XMLElement::ParseChildren(char* p, char* end, int depth) {
  bool plainAmpersand = IsRegistrationWeb();
  while (p < end) {
    // A reference is stepped over whole. Inside "registrationweb" a bare '&' is ordinary text,
    // because looking for its semicolon could run past the end tag.
    if (*p == '&' && !plainAmpersand) {
      char* semi = FindChar(p, end, ';');
      if (!semi) return end;
      p = semi + 1;
      continue;
    }
    if (*p != '<') {
      ++p;
      continue;
    }
    char* gt = FindChar(p, end, '>');
    if (!gt) return end;  // unterminated tag: the rest is not read
    char next = p + 1 < end ? p[1] : '\0';
    if (next == '/') {
      char* name = p + 2;
      char* cut = name;
      while (cut < gt && !IsNameEnd(*cut)) ++cut;
      *cut = '\0';
      // An end tag with another name is passed over and this element stays open. In "<a><b></a>"
      // the element b skips "</a>", so a and b both keep a null end_ and GetText reads up to
      // BufferEnd() instead.
      if (std::strcmp(name, name_) == 0 && parent_ != nullptr) {
        end_ = gt + 1;
        return gt + 1;
      }
      p = gt + 1;
      continue;
    }
    if (next == '?' || next == '!') {
      p = gt + 1;
      continue;
    }
    // Has to be read before the name is cut: in "<a/>" the cut lands on the slash and overwrites
    // it.
    bool empty = gt > p + 1 && gt[-1] == '/';
    char* name = p + 1;
    char* cut = name;
    while (cut < gt && !IsNameEnd(*cut)) ++cut;
    *cut = '\0';
    if (depth >= kMaxDepth) {
      // Too deep: the tag is passed over (its contents are read as text of
      // the elements above).
      p = gt + 1;
      continue;
    }
    auto child = std::make_unique<XMLElement>();
    child->name_ = name;
    child->parent_ = this;
    child->textBegin_ = cut + 1;
    XMLElement* raw = child.get();
    // Linked before the push, while back() is still the previous child.
    if (!children_.empty()) children_.back()->nextSibling_ = raw;
    children_.push_back(std::move(child));
    if (empty) {
      p = gt + 1;
      continue;
    }
    // Set only once the tag is known to have contents; GetText takes a null start_ to mean that
    // there is no text.
    raw->start_ = p;
    p = raw->ParseChildren(gt + 1, end, depth + 1);
  }
  return end;
}

XMLElement* XMLElement::FindChild(const char* name) const {
  for (const auto& c : children_)
    if (std::strcmp(c->name_, name) == 0) return c.get();
  return nullptr;
}

XMLElement* XMLElement::FindNextSibling(const char* name) const {
  for (XMLElement* s = nextSibling_; s; s = s->nextSibling_)
    if (std::strcmp(s->name_, name) == 0) return s;
  return nullptr;
}

const std::string& XMLElement::GetText() {
  if (!text_.empty()) return text_;
  // An empty-element tag has no text.
  if (!start_ || !textBegin_) return text_;
  char* limit = end_ ? end_ : BufferEnd();
  if (!limit) return text_;
  bool plainAmpersand = IsRegistrationWeb();
  size_t nextChild = 0;
  char* p = textBegin_;
  std::string out;
  while (p < limit && *p != '\0') {
    char c = *p;
    if (c == '<') {
      // Skip over a child element that starts here; any other '<' ends the text.
      while (nextChild < children_.size() && children_[nextChild]->start_ &&
             children_[nextChild]->start_ < p)
        ++nextChild;
      // In "<a>x<b>y</b>z</a>" the text of a jumps from the '<' of b to b's end_, which gives
      // "xz"; the '<' of "</a>" matches no child and ends it.
      if (nextChild < children_.size() && children_[nextChild]->start_ == p) {
        XMLElement* child = children_[nextChild].get();
        ++nextChild;
        if (!child->end_) break;  // an unclosed child runs to the end
        p = child->end_;
        continue;
      }
      break;
    }
    if (c == '\r' || c == '\n') {
      ++p;
      continue;
    }
    if (c == '&' && !plainAmpersand) {
      char* semi = FindChar(p, limit, ';');
      if (!semi) break;
      std::string_view entity(p + 1, static_cast<size_t>(semi - p - 1));
      if (entity == "lt")
        out.push_back('<');
      else if (entity == "gt")
        out.push_back('>');
      else if (entity == "amp")
        out.push_back('&');
      // A reference other than these three adds nothing to the text.
      p = semi + 1;
      continue;
    }
    out.push_back(c);
    ++p;
  }
  text_ = std::move(out);
  return text_;
}

