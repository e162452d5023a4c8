#pragma once
// A dictionary of Thai words (code page 874) as a packed trie, and the file it
// is kept in.
//
// File layout (little-endian): 256 bytes not interpreted, uint16 767, version
// byte 2, one byte, int32 word count, int32 node count, int32 node count +
// 2 x word count (the consistency value), int32 length L of the packed trie,
// byte 1 (valid), 3 bytes padding, then L bytes of packed trie.
//
// Packed trie: a node list encodes the children of one node (the top level
// starts at offset 0): one 3-byte record per child (W x 0x80 + bits 16-21 of
// the child's body offset, then bits 8-15 and 0-7), then the end byte
// W x 0x80 + 0x40, where W is the word-end flag of the node whose children the
// list holds. A child's body is either its byte (32 or above) followed by its
// own node list, or a run for a chain of only children: a count byte n (2..31),
// then each byte of the chain followed by the flag 2 where a word ends; after
// the last byte the flag 4 (6 with a word end) when a node list of the last
// node's children follows.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CThaiLexicon {
 public:
  static constexpr size_t kHeaderSize = 280;
  static constexpr size_t kLoadedFlagOffset = 276;
  // Body offsets have 22 bits.
  static constexpr size_t kMaxDataLength = size_t{1} << 22;

  // Adds a word to the build-time trie; false for an empty word, a word already
  // present or a word with a byte below 32 (such bytes are the trie's counts
  // and flags).
  bool AddWord(std::string_view word);
  // Encodes the build-time trie when no packed data exists yet; false when it
  // would not fit the 22-bit offsets.
  bool Build();
  // The file image: header and packed data (empty without packed data).
  std::string Serialize() const;
  // Writes the file image (replacing the file); false without packed data or
  // when the file cannot be written.
  bool Save(std::string_view path) const;
  // Reads a file image from disk or from bytes: true only when the header and
  // the packed data were read (the consistency value must hold and the data
  // must be all there). On failure the lexicon has no packed data.
  bool LoadFrom(std::string_view path);
  bool LoadFromBytes(std::string_view file);
  // Whether the text (up to its first 0 byte) is a word of the packed trie.
  bool Contains(std::string_view text) const;

  bool HasData() const { return !data.empty(); }
  bool IsLoaded() const { return header[kLoadedFlagOffset] == 1; }

  // Walks the packed trie with the text from its start (stopping at its end or
  // at a 0 byte) and calls onWordEnd with every length at which a word ends.
  struct WalkResult {
    int longest = 0;         // the longest word end seen
    int consumed = 0;        // text bytes matched
    bool exhausted = false;  // a node list ended without a match for the next byte
  };
  WalkResult Walk(std::string_view text, const std::function<void(int)>& onWordEnd = {}) const;

  int32_t wordCount = 0;
  int32_t nodeCount = 0;
  std::vector<uint8_t> data;  // the packed trie
  std::array<uint8_t, kHeaderSize> header{};

 private:
  // The build-time trie: siblings in ascending byte order.
  struct Node {
    uint8_t ch = 0;
    uint8_t wordEnd = 0;
    int32_t nextSibling = -1;
    int32_t firstChild = -1;
  };
  // The node of a byte among the children of parent (-1: the top level),
  // inserted in byte order when missing.
  int32_t FindOrInsert(int32_t parent, uint8_t ch);
  size_t EncodeList(int32_t first, bool wordEnd, std::vector<uint8_t>& out) const;
  // alone: the node has no siblings (a chain of only children may start there).
  size_t EncodeBody(int32_t node, bool alone, std::vector<uint8_t>& out) const;
  // Whether a first child is its parent's only child.
  bool OnlyChild(int32_t firstChild) const {
    return firstChild >= 0 && nodes_[static_cast<size_t>(firstChild)].nextSibling < 0;
  }

  std::vector<Node> nodes_;
  int32_t root_ = -1;  // first node of the top-level list
};
