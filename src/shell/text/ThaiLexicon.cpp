/*
 * Stores a word list as a tree of bytes and packs it into one compact block that can be searched,
 * saved and loaded. AddWord grows the node tree through FindOrInsert, and Build encodes it into
 * data with EncodeList and EncodeBody calling each other. Walk and Contains read only the packed
 * data, so words have to be added before Build and are not found until it has run. Loading fills
 * the packed data and the counts, not the nodes.
 */
#include "shell/text/ThaiLexicon.h"

#include <span>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"

namespace {

constexpr uint16_t kMagic = 767;
constexpr uint8_t kVersion = 2;
// The two top bits of a record's first byte are flags, which leaves 6 + 8 + 8 = 22 bits for the
// offset of its body.
constexpr uint8_t kEndOfList = 0x40;
constexpr uint8_t kWordEndBit = 0x80;
constexpr uint8_t kRunWordEnd = 2;
constexpr uint8_t kRunContinues = 4;
// A run length has to stay below 32: Walk tells it from a character by that, and AddWord refuses
// bytes under 32 for the same reason.
constexpr int kMaxRun = 31;

}  // namespace

// Returns the node for ch under parent (a negative parent means the top level), making it if
// needed. Lists stay in ascending byte order, which lets Walk stop at the first larger byte.
int32_t CThaiLexicon::FindOrInsert(int32_t parent, uint8_t ch) {
  // The head of the list: the top level or the parent's children. Taken again
  // after every insertion (the node vector may move).
  auto head = [&]() -> int32_t& { return parent < 0 ? root_ : nodes_[static_cast<size_t>(parent)].firstChild; };
  auto make = [&](int32_t next) {
    Node n;
    n.ch = ch;
    n.nextSibling = next;
    nodes_.push_back(n);
    ++nodeCount;
    return static_cast<int32_t>(nodes_.size() - 1);
  };
  int32_t first = head();
  if (first < 0 || ch < nodes_[static_cast<size_t>(first)].ch) {
    int32_t created = make(first);
    head() = created;
    return created;
  }
  int32_t p = first;
  while (nodes_[static_cast<size_t>(p)].ch != ch) {
    int32_t next = nodes_[static_cast<size_t>(p)].nextSibling;
    // Inserting 'b' into the list 'a', 'c' stops at 'a', because 'c' is larger, and links the new
    // node between them.
    if (next < 0 || nodes_[static_cast<size_t>(next)].ch > ch) {
      int32_t created = make(next);
      nodes_[static_cast<size_t>(p)].nextSibling = created;
      return created;
    }
    p = next;
  }
  return p;
}

bool CThaiLexicon::AddWord(std::string_view word) {
  if (word.empty()) return false;
  // All bytes are checked before the first insertion, so a refused word leaves no nodes behind.
  for (char c : word)
    if (static_cast<uint8_t>(c) < 32) return false;
  int32_t node = -1;
  for (char c : word) node = FindOrInsert(node, static_cast<uint8_t>(c));
  Node& last = nodes_[static_cast<size_t>(node)];
  // The word is already there; wordCount counts distinct words.
  if (last.wordEnd) return false;
  last.wordEnd = 1;
  ++wordCount;
  return true;
}

// Writes a list as three bytes per child plus an end byte, followed by the bodies. wordEnd belongs
// to the node that owns the list and is repeated in every record, so Walk can read it from
// whichever byte comes first. A leaf that ends a word becomes the single byte 0xC0.
size_t CThaiLexicon::EncodeList(int32_t first, bool wordEnd, std::vector<uint8_t>& out) const {
  const uint8_t w = wordEnd ? kWordEndBit : 0;
  size_t listAt = out.size();
  size_t count = 0;
  for (int32_t c = first; c >= 0; c = nodes_[static_cast<size_t>(c)].nextSibling) ++count;
  out.resize(listAt + 3 * count + 1);
  out[listAt + 3 * count] = static_cast<uint8_t>(w | kEndOfList);
  size_t i = 0;
  for (int32_t c = first; c >= 0; c = nodes_[static_cast<size_t>(c)].nextSibling, ++i) {
    // The body is appended before its record is filled in. Records are reached by index because
    // out may move while it grows.
    size_t body = EncodeBody(c, count == 1, out);
    size_t r = listAt + 3 * i;
    // A body at 0x012345 is stored as 0x01, 0x23, 0x45. Bits above the 22nd are lost here, so
    // Build has to refuse data that is too long.
    out[r] = static_cast<uint8_t>(w | ((body >> 16) & 0x3F));
    out[r + 1] = static_cast<uint8_t>((body >> 8) & 0xFF);
    out[r + 2] = static_cast<uint8_t>(body & 0xFF);
  }
  return listAt;
}

size_t CThaiLexicon::EncodeBody(int32_t node, bool alone, std::vector<uint8_t>& out) const {
  size_t bodyAt = out.size();
  // A chain of only children becomes a run.
  std::vector<int32_t> chain{node};
  if (alone) {
    while (static_cast<int>(chain.size()) < kMaxRun) {
      int32_t child = nodes_[static_cast<size_t>(chain.back())].firstChild;
      if (!OnlyChild(child)) break;
      chain.push_back(child);
    }
  }
  if (chain.size() >= 2) {
    out.push_back(static_cast<uint8_t>(chain.size()));
    for (size_t i = 0; i < chain.size(); ++i) {
      const Node& n = nodes_[static_cast<size_t>(chain[i])];
      out.push_back(n.ch);
      uint8_t flags = n.wordEnd ? kRunWordEnd : 0;
      bool last = i + 1 == chain.size();
      if (last && n.firstChild >= 0) flags |= kRunContinues;
      // The flag byte is written only when it is not zero. With the words "ab" and "abc" alone,
      // the body is 3, 'a', 'b', 2, 'c', 2.
      if (flags) out.push_back(flags);
      if (last && n.firstChild >= 0) EncodeList(n.firstChild, n.wordEnd != 0, out);
    }
    return bodyAt;
  }
  const Node& n = nodes_[static_cast<size_t>(node)];
  out.push_back(n.ch);
  EncodeList(n.firstChild, n.wordEnd != 0, out);  // a leaf: the end byte alone
  return bodyAt;
}

bool CThaiLexicon::Build() {
  // Data already present is kept and not packed again.
  if (HasData()) return true;
  std::vector<uint8_t> packed;
  // A node outside a run takes five bytes: its record, its character and its list's end byte. Ten
  // per node leaves ample room.
  packed.reserve(static_cast<size_t>(nodeCount) * 10 + 1);
  EncodeList(root_, false, packed);
  if (packed.size() > kMaxDataLength) return false;
  data = std::move(packed);
  return true;
}

std::string CThaiLexicon::Serialize() const {
  if (!HasData()) return {};
  std::string out(kHeaderSize, '\0');
  platform::ByteWriter w(out.data(), out.size());
  w.Fill(256);
  w.U16(kMagic);
  w.U8(kVersion);
  w.Fill(1);
  w.I32(wordCount);
  w.I32(nodeCount);
  // A check sum that LoadFromBytes compares: 3 nodes and 1 word give 5.
  w.U32(static_cast<uint32_t>(nodeCount) + 2u * static_cast<uint32_t>(wordCount));
  w.U32(static_cast<uint32_t>(data.size()));
  w.U8(1);  // valid; the rest of the header stays 0
  out.append(reinterpret_cast<const char*>(data.data()), data.size());
  return out;
}

bool CThaiLexicon::Save(std::string_view path) const {
  std::string image = Serialize();
  // Returning here keeps an existing file from being replaced by an empty one.
  if (image.empty()) return false;
  return platform::WriteFileAtomic(path, image.data(), image.size());
}

bool CThaiLexicon::LoadFromBytes(std::string_view file) {
  data.clear();
  header.fill(0);
  platform::ByteReader in(file);
  if (!in.Read(header.data(), kHeaderSize)) return false;
  // The flag is not taken from the file; it is set again only after the checks below have passed.
  header[kLoadedFlagOffset] = 0;
  in.Seek(260);
  const uint32_t words = in.U32();
  const uint32_t nodes = in.U32();
  const uint32_t check = in.U32();
  const uint32_t length = in.U32();
  if (check != nodes + 2u * words) return false;
  // The packed data must be there whole and fit the 22-bit offsets.
  in.Seek(kHeaderSize);
  if (length == 0 || length > kMaxDataLength || !in.Has(length)) return false;
  const std::span<const uint8_t> packed = in.Bytes(length);
  data.assign(packed.begin(), packed.end());
  wordCount = static_cast<int32_t>(words);
  nodeCount = static_cast<int32_t>(nodes);
  header[kLoadedFlagOffset] = 1;
  return true;
}

bool CThaiLexicon::LoadFrom(std::string_view path) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    data.clear();
    header[kLoadedFlagOffset] = 0;
    return false;
  }
  return LoadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Follows text through the packed lists and reports the length of every word that starts at its
// beginning, shortest first. Each descent uses up at least one byte of text and a list scan only
// moves forward, so the walk ends even when damaged offsets point backwards.
CThaiLexicon::WalkResult CThaiLexicon::Walk(std::string_view text, const std::function<void(int)>& onWordEnd) const {
  WalkResult result;
  const size_t size = data.size();
  auto at = [&](size_t p, uint8_t* b) {
    if (p >= size) return false;
    *b = data[p];
    return true;
  };
  auto wordEnd = [&](int length) {
    result.longest = length;
    if (onWordEnd) onWordEnd(length);
  };
  size_t list = 0;
  size_t i = 0;
  for (;;) {
    if (i >= text.size() || text[i] == '\0') break;
    const uint8_t t = static_cast<uint8_t>(text[i]);
    bool descended = false;
    for (size_t r = list;; r += 3) {
      uint8_t b0 = 0, b1 = 0, b2 = 0, head = 0;
      if (!at(r, &b0)) break;  // damaged data: the walk ends
      // Every first byte in this list is smaller than the text's byte.
      if (b0 & kEndOfList) {
        result.exhausted = true;
        break;
      }
      if (!at(r + 1, &b1) || !at(r + 2, &b2)) break;
      size_t body = (static_cast<size_t>(b0 & 0x3F) << 16) | (static_cast<size_t>(b1) << 8) | b2;
      if (!at(body, &head)) break;
      size_t p = body;
      int runLength = 1;
      if (head < 32) {  // a run: its first byte decides like a single one
        runLength = head;
        ++p;
        if (!at(p, &head)) break;
      }
      // Smaller bytes come first in a list, so a smaller one means trying the next record and a
      // larger one means there is no match.
      if (head < t) continue;
      if (head > t) break;
      // The first byte matches; a run goes on byte by byte.
      bool continues = false;
      for (int k = 0; k < runLength; ++k) {
        uint8_t b = 0;
        if (k > 0) {
          // Leaving a run early keeps the bytes matched so far: "abx" against the lone word "abc"
          // gives consumed 2 and reports no word.
          if (i >= text.size() || text[i] == '\0') break;
          if (!at(p, &b) || b != static_cast<uint8_t>(text[i])) break;
        }
        ++i;
        ++p;
        if (runLength == 1) {
          // A single byte: its node list follows; the list's W bit tells
          // whether a word ends here.
          uint8_t next = 0;
          if (at(p, &next) && (next & kWordEndBit)) wordEnd(static_cast<int>(i));
          continues = true;
          break;
        }
        uint8_t flags = 0;
        // A byte of 32 or more is the run's next character, not flags, so p stays on it.
        if (at(p, &flags) && flags < 32) {
          ++p;
          if (flags & kRunWordEnd) wordEnd(static_cast<int>(i));
          if ((flags & kRunContinues) && k + 1 == runLength) continues = true;
        }
        if (k + 1 == runLength && !continues) result.exhausted = true;  // a leaf
      }
      if (continues) {
        // p now stands just behind the character or its flags, where the encoder placed the child
        // list.
        list = p;
        descended = true;
      }
      break;
    }
    if (!descended) break;
    result.exhausted = false;
  }
  result.consumed = static_cast<int>(i);
  return result;
}

bool CThaiLexicon::Contains(std::string_view text) const {
  size_t end = text.find('\0');
  // Walk stops at a NUL as well, so the length compared below has to end there too.
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (text.empty()) return false;
  bool whole = false;
  const int length = static_cast<int>(text.size());
  // Walk also reports shorter words: for "abc" it may report 2 and then 3, and only 3 counts as
  // the whole text.
  Walk(text, [&](int n) { whole = whole || n == length; });
  return whole;
}
