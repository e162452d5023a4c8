#include "resource/VPak.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/ByteReader.h"
#include "platform/MemoryAdvice.h"

const char kVPakMagic[16] = {'V', 'e', 'r', 'o', 'd', 'a', ' ', 'z', 'e', ' ', 'R', 'a', 'd', 'a', 'r', '\0'};

namespace {

// The fields after a record's name: three sizes, the flags and the offset.
constexpr uint32_t kRecordFieldsSize = 17;
// Every record is at least its name's NUL and its fields.
constexpr uint32_t kMinRecordSize = 1 + kRecordFieldsSize;
// deflate never expands more than 1032 to 1; a size field claiming more than
// that from the bytes at hand is a lie and must not size an allocation.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 1024;

uint64_t MaxInflatedSize(uint64_t packed) { return packed * kMaxInflateRatio + kInflateSlack; }

// A load reads the first entry of a hash's run before it compares the
// entry's name when the entry inflates to no more than this: for small
// entries the name's cache miss is a large part of the read, and a name that
// is not the entry's then costs no more than a small read given back.
constexpr uint32_t kReadBeforeNameCheck = 16 * 1024;

// Room for count items in an empty table that look-ups read at random places:
// the memory is asked for large pages before anything is written to it (a
// table of 100,000 entries spans some 27 MB, and each look-up would otherwise
// miss the address translation).
template <typename T>
void ReserveTable(std::vector<T>& table, size_t count) {
  table.reserve(count);
  platform::AdviseLargePages(table.data(), count * sizeof(T));
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One record of a decompressed table, fields as they lie.
struct TableRecord {
  std::string_view name;
  uint32_t packedSize;
  uint32_t storedSize;
  uint32_t realSize;
  uint8_t flags;
  uint32_t offset;
};

// The longest record: a name of 251 bytes, its NUL and the fields.
constexpr uint32_t kMaxRecordSize = kResNameMax + 1 + kRecordFieldsSize;
// The table inflates through a window of this many bytes, whatever it declares.
constexpr size_t kInflateWindow = 64 * 1024;

// Inflates the compressed table block piece by piece and hands count records to
// fn as they come out, so that the memory in use is one window however large
// the table claims to be. The inflated stream may not grow past outputLimit
// bytes and must end (a complete zlib stream) within it. False with a reason
// when the stream is damaged, too long, or holds fewer records than count, or a
// name is 252 bytes or longer.
template <typename Fn>
bool WalkTable(const uint8_t* packed, uint32_t packedLength, uint64_t outputLimit, uint32_t count, Fn&& fn,
               std::string& error) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    error = "the table cannot be inflated";
    return false;
  }
  struct End {
    z_stream& zs;
    ~End() { inflateEnd(&zs); }
  } end{zs};
  zs.next_in = const_cast<Bytef*>(packed);
  zs.avail_in = packedLength;

  std::vector<uint8_t> window(kInflateWindow);
  size_t have = 0;  // inflated bytes in the window
  size_t pos = 0;   // the next record's start in the window
  uint64_t produced = 0;
  bool ended = false;
  uint32_t parsed = 0;

  // Refills the window behind the unparsed bytes; false on a damaged or too long stream.
  auto refill = [&]() -> bool {
    if (pos > 0) {
      std::memmove(window.data(), window.data() + pos, have - pos);
      have -= pos;
      pos = 0;
    }
    zs.next_out = window.data() + have;
    zs.avail_out = static_cast<uInt>(window.size() - have);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const size_t got = window.size() - have - zs.avail_out;
    have += got;
    produced += got;
    if (produced > outputLimit) {
      error = "the table inflates to more than its entries can take";
      return false;
    }
    if (rc == Z_STREAM_END) {
      ended = true;
      return true;
    }
    if (rc == Z_OK || (rc == Z_BUF_ERROR && got > 0)) return true;
    error = zs.avail_in == 0 ? "the table ends early" : "the table is damaged";
    return false;
  };

  while (parsed < count) {
    const size_t rest = have - pos;
    const void* nul = std::memchr(window.data() + pos, 0, std::min<size_t>(rest, kResNameMax + 1));
    const size_t nameLength = nul ? static_cast<const uint8_t*>(nul) - (window.data() + pos) : 0;
    if (!nul && rest > kResNameMax) {
      error = "an entry name is longer than " + std::to_string(kResNameMax) + " bytes";
      return false;
    }
    if (!nul || rest < nameLength + 1 + kRecordFieldsSize) {
      if (ended) {
        error = "the table holds fewer entries than the " + std::to_string(count) + " it declares";
        return false;
      }
      if (!refill()) return false;
      continue;
    }
    platform::ByteReader in(window.data() + pos, nameLength + 1 + kRecordFieldsSize);
    TableRecord record;
    record.name = in.CText(kResNameMax + 1);
    record.packedSize = in.U32();
    record.storedSize = in.U32();
    record.realSize = in.U32();
    record.flags = in.U8();
    record.offset = in.U32();
    pos += in.Position();
    ++parsed;
    fn(record);
  }
  // The rest of the stream (bytes after the last record) must still end within the limit.
  while (!ended) {
    pos = have;
    if (!refill()) return false;
  }
  return true;
}

}  // namespace

uint32_t ResNameHash(std::string_view name) {
  uint32_t hash = 5381;
  for (char c : name) hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return hash;
}

namespace {

constexpr uint64_t kEveryByte(uint8_t b) { return 0x0101010101010101ull * b; }

// Eight bytes with 'A'..'Z' lowered and every other byte as it was.
uint64_t LowerAscii8(uint64_t w) {
  const uint64_t low7 = w & kEveryByte(0x7F);
  // Per byte, bit 7 is set when the low seven bits are at least 'A', and
  // when they are past 'Z' (no sum carries into the next byte).
  const uint64_t fromA = low7 + kEveryByte(0x80 - 'A');
  const uint64_t pastZ = low7 + kEveryByte(0x7F - 'Z');
  const uint64_t upper = fromA & ~pastZ & ~w & kEveryByte(0x80);
  return w | (upper >> 2);  // bit 7 moved to bit 5: + 0x20
}

// 33 to the powers 0..8, mod 2^32.
constexpr uint32_t kPow33[9] = {1u, 33u, 1089u, 35937u, 1185921u, 39135393u, 1291467969u, 3963737313u, 1954312449u};

bool HasZeroByte(uint64_t w) { return ((w - kEveryByte(0x01)) & ~w & kEveryByte(0x80)) != 0; }

// The byte as the hash counts it (0x80..0xFF as c - 256).
uint32_t HashByte(uint64_t w, int i) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(w >> (8 * i)))); }

}  // namespace

bool RES_NAME_KEY::Set(std::string_view text) {
  const size_t length = text.size();
  const char* in = text.data();
  bool nul = length > kResNameMax;
  uint32_t h = 5381;
  size_t i = 0;
  if (!nul) {
    // Eight bytes at a time: lowered and written, checked for a NUL, and
    // hashed as the eight steps h * 33 + c folded into one, whose products
    // do not wait on each other: the hash's chain is one multiply a word.
    for (; i + 8 <= length; i += 8) {
      uint64_t w;
      std::memcpy(&w, in + i, 8);
      nul |= HasZeroByte(w);
      w = LowerAscii8(w);
      std::memcpy(name + i, &w, 8);
      const uint32_t high = HashByte(w, 0) * kPow33[7] + HashByte(w, 1) * kPow33[6] + HashByte(w, 2) * kPow33[5] +
                            HashByte(w, 3) * kPow33[4];
      const uint32_t low = HashByte(w, 4) * kPow33[3] + HashByte(w, 5) * kPow33[2] + HashByte(w, 6) * kPow33[1] +
                           HashByte(w, 7);
      h = h * kPow33[8] + (high + low);
    }
    for (; i < length; ++i) {
      const char c = LowerAscii(in[i]);
      nul |= c == '\0';
      name[i] = c;
      h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
  }
  if (nul) {
    hash = 0;
    name[0] = '\0';
    valid = false;
    return false;
  }
  name[length] = '\0';
  hash = h;
  valid = true;
  return true;
}

std::string_view RES_NAME_KEY::Name() const { return std::string_view(name); }

bool operator<(const RES_NAME_KEY& a, const RES_NAME_KEY& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  return std::strcmp(a.name, b.name) < 0;  // strcmp compares unsigned bytes
}

bool operator==(const RES_NAME_KEY& a, const RES_NAME_KEY& b) {
  return a.hash == b.hash && std::strcmp(a.name, b.name) == 0;
}

// ---------------------------------------------------------------------------
// CMemMapFile

CMemMapFile::CMemMapFile() { granularityMask_ = ~(platform::AllocationGranularity() - 1); }

CMemMapFile::~CMemMapFile() { Close(); }

bool CMemMapFile::Open(std::string_view name, platform::NameSource source) {
  Close();
  window_ = 0x20000000;
  if (!file_.Open(name, platform::FileHandle::Mode::Read, source)) return false;
  const uint64_t size = file_.Size();
  if (size > 0xFFFFFFFFull) {  // offsets of the format are 32-bit
    file_.Close();
    return false;
  }
  fileSize_ = static_cast<uint32_t>(size);
  damaged_ = false;
  viewStart_ = 0;
  viewSize_ = 0;
  viewData_ = nullptr;
  // An empty file cannot be mapped; reads then go through the handle.
  if (fileSize_ == 0) {
    window_ = 0;
    return false;
  }
  return true;
}

void CMemMapFile::Close() {
  view_.Unmap();
  file_.Close();
  viewData_ = nullptr;
  viewStart_ = 0;
  viewSize_ = 0;
  fileSize_ = 0;
  damaged_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

const uint8_t* CMemMapFile::Read(uint32_t offset, uint32_t length) {
  static const uint8_t kEmpty = 0;
  if (!file_.IsOpen()) return nullptr;
  const uint64_t end = static_cast<uint64_t>(offset) + length;
  if (end > fileSize_) return nullptr;  // nothing is read from beyond the file
  // A file that became shorter than it was (a view that ran into its new end,
  // or a plain read that came back short) is damaged for good: mapped pages
  // past the end cannot be read.
  if (!damaged_ && view_.Faulted()) damaged_ = true;
  if (damaged_) {
    view_.Unmap();
    viewData_ = nullptr;
    viewSize_ = 0;
    return nullptr;
  }
  if (length == 0) return &kEmpty;

  if (window_ != 0 && viewData_ && offset >= viewStart_ && end <= static_cast<uint64_t>(viewStart_) + viewSize_)
    return viewData_ + (offset - viewStart_);

  if (window_ != 0) {
    view_.Unmap();
    viewData_ = nullptr;
    viewSize_ = 0;
    while (window_ != 0 && window_ >= length) {
      viewStart_ = offset & granularityMask_;
      uint64_t size = window_;
      if (viewStart_ + size > fileSize_) size = fileSize_ - viewStart_;
      if (end <= viewStart_ + size && view_.Map(file_, viewStart_, static_cast<size_t>(size))) {
        viewSize_ = static_cast<uint32_t>(size);
        viewData_ = view_.Data();
        return viewData_ + (offset - viewStart_);
      }
      window_ /= 2;
    }
    // Mapping is off for good from here on.
    view_.Unmap();
    window_ = 0;
    viewData_ = nullptr;
    viewSize_ = 0;
  }

  if (buffer_.size() < length) buffer_.resize(length);
  viewSize_ = static_cast<uint32_t>(buffer_.size());
  viewData_ = buffer_.data();
  if (file_.ReadAt(offset, buffer_.data(), length) != length) {
    damaged_ = true;  // the bytes were inside the file when it was opened
    return nullptr;
  }
  return buffer_.data();
}

// ---------------------------------------------------------------------------
// CVPak

void CVPak::Clear() {
  version_ = 0;
  tablePos_ = 0;
  tableLength_ = 0;
  declaredCount_ = 0;
  entries_.clear();
  entries_.shrink_to_fit();
  index_.clear();
  index_.shrink_to_fit();
  source_ = nullptr;
}

bool CVPak::ReadTableHead(TableHead& head) {
  const uint8_t* h = source_->Read(tablePos_, 8);
  if (!h) {
    lastError_ = "the table lies outside the file";
    return false;
  }
  platform::ByteReader sizes(h, 8);
  head.packedSize = sizes.U32();
  head.tableSize = sizes.U32();
  if (static_cast<uint64_t>(tablePos_) + 8 + head.packedSize > source_->GetSize()) {
    lastError_ = "the table lies outside the file";
    return false;
  }
  return true;
}

template <typename Fn>
bool CVPak::WalkRecords(const TableHead& head, uint32_t count, Fn&& fn) {
  const uint8_t* packed = source_->Read(tablePos_ + 8, head.packedSize);
  if (!packed) {
    lastError_ = "the table lies outside the file";
    return false;
  }
  // No more than the declared records can hold (and the declared size, with
  // 8 bytes to spare) may come out of the stream.
  const uint64_t limit = std::min<uint64_t>(head.tableSize, uint64_t{count} * kMaxRecordSize) + 8;
  bool ok = WalkTable(packed, head.packedSize, limit, count, fn, lastError_);
  if (source_->Damaged()) {
    lastError_ = "the file became shorter while it was read";
    ok = false;
  }
  return ok;
}

bool CVPak::Open(CMemFile* source) {
  Clear();
  lastError_.clear();
  if (!source) return false;
  source_ = source;
  std::string reason;
  auto fail = [this](std::string why) {
    Clear();
    lastError_ = std::move(why);
    return false;
  };

  const uint8_t* h = source_->Read(0, kVPakHeaderSize);
  if (!h || std::memcmp(h, kVPakMagic, sizeof kVPakMagic) != 0) return fail("not an archive");
  platform::ByteReader header(h, kVPakHeaderSize);
  header.Seek(30);  // after the magic and 14 bytes not used here
  const uint32_t tableOffset = header.U32();
  const uint32_t countBias = header.U32();
  const uint32_t countField = header.U32();
  const uint32_t version = header.U32();
  const uint32_t count = countField - countBias - 7;
  if (source_->Damaged()) return fail("the file became shorter while it was read");

  // The older table (0x100..0x103) is scrambled and its entries enciphered;
  // neither is readable here, so such files are refused like any other version.
  if ((version & 0xFF00) != 0x200) return fail("version " + std::to_string(version) + " is not readable");
  if (static_cast<uint64_t>(tableOffset) + kVPakHeaderSize > 0xFFFFFFFFull)
    return fail("the table lies outside the file");
  version_ = version;
  tablePos_ = tableOffset + kVPakHeaderSize;

  TableHead head;
  if (!ReadTableHead(head)) return fail(lastError_);
  // Bounded before anything is inflated: a table of distinct names compresses
  // to no less than a byte per entry, and each record takes at least 18 bytes
  // of the inflated table.
  if (count > head.packedSize)
    return fail("the table declares " + std::to_string(count) + " entries, more than its " +
                std::to_string(head.packedSize) + " compressed bytes can hold");
  if (uint64_t{count} * kMinRecordSize > uint64_t{head.tableSize} + 8)
    return fail("the table declares " + std::to_string(count) + " entries, more than its " +
                std::to_string(head.tableSize) + " bytes can hold");
  tableLength_ = head.packedSize + 8;

  try {
    // Records are parsed into small items (names kept in one pool), sorted by
    // key, and only then become the (large) entries, each written once in its
    // final place.
    struct Item {
      uint32_t hash;
      uint32_t nameOffset;
      uint32_t nameLength;
      uint32_t packedSize, storedSize, realSize, offset;
      uint8_t flags;
    };
    std::vector<Item> items;
    items.reserve(count);
    std::string names;
    bool ok = WalkRecords(head, count, [&](const TableRecord& r) {
      uint32_t hash = 5381;
      for (char c : r.name) hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(LowerAscii(c))));
      const auto nameOffset = static_cast<uint32_t>(names.size());
      for (char c : r.name) names.push_back(LowerAscii(c));
      items.push_back({hash, nameOffset, static_cast<uint32_t>(r.name.size()), r.packedSize, r.storedSize,
                       r.realSize, r.offset, r.flags});
    });
    if (!ok) return fail(lastError_);
    const auto* base = reinterpret_cast<const uint8_t*>(names.data());
    auto lowerLess = [base](const Item& a, const Item& b) {
      const uint32_t n = std::min(a.nameLength, b.nameLength);
      const int c = n ? std::memcmp(base + a.nameOffset, base + b.nameOffset, n) : 0;
      if (c != 0) return c < 0;
      return a.nameLength < b.nameLength;
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      if (a.hash != b.hash) return a.hash < b.hash;
      return lowerLess(a, b);
    });
    ReserveTable(entries_, items.size());
    for (const Item& it : items) {
      VPAK_ENTRY& e = entries_.emplace_back();
      e.packedSize = it.packedSize;
      e.storedSize = it.storedSize;
      e.realSize = it.realSize;
      e.offset = it.offset;
      e.flags = it.flags;
      std::memcpy(e.key.name, base + it.nameOffset, it.nameLength);
      e.key.name[it.nameLength] = '\0';
      e.key.hash = it.hash;
    }
    BuildIndex();
  } catch (const std::bad_alloc&) {
    return fail("not enough memory for a table of " + std::to_string(count) + " entries");
  }
  declaredCount_ = count;
  return true;
}

void CVPak::SortEntries() {
  // Entries are large: sort (hash, index) pairs and move each entry once.
  std::vector<std::pair<uint32_t, uint32_t>> order(entries_.size());
  for (uint32_t i = 0; i < entries_.size(); ++i) order[i] = {entries_[i].key.hash, i};
  std::sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::strcmp(entries_[a.second].key.name, entries_[b.second].key.name) < 0;
  });
  std::vector<VPAK_ENTRY> sorted;
  ReserveTable(sorted, entries_.size());
  for (size_t i = 0; i < order.size(); ++i) sorted.push_back(entries_[order[i].second]);
  entries_ = std::move(sorted);
  BuildIndex();
}

void CVPak::BuildIndex() {
  // One slot per distinct hash, at most about four in five slots taken.
  size_t distinct = 0;
  for (size_t i = 0; i < entries_.size(); ++i) distinct += i == 0 || entries_[i].key.hash != entries_[i - 1].key.hash;
  size_t size = 1;
  while (size < distinct + distinct / 4 + 1) size *= 2;
  // An index of half a large page or more gets whole large pages of its own
  // (its room rounded up to them): every look-up reads it at a random place,
  // and slots on small pages would miss the address translation.
  constexpr size_t kLargePage = platform::LargeBlockAllocator<HashSlot>::kLargePage;
  static_assert(kLargePage % sizeof(HashSlot) == 0, "whole slots fill a large page");
  const size_t bytes = size * sizeof(HashSlot);
  size_t room = size;
  if (bytes >= kLargePage / 2) room = ((bytes + kLargePage - 1) / kLargePage * kLargePage) / sizeof(HashSlot);
  IndexTable index;
  index.reserve(room);
  index.assign(size, HashSlot{});
  index_ = std::move(index);
  const size_t mask = size - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const uint32_t hash = entries_[i].key.hash;
    if (i != 0 && hash == entries_[i - 1].key.hash) continue;
    size_t s = hash & mask;
    while (index_[s].first != 0) s = (s + 1) & mask;
    index_[s] = SlotOf(hash, static_cast<uint32_t>(i + 1), entries_[i]);
  }
}

CVPak::HashSlot CVPak::SlotOf(uint32_t hash, uint32_t first, const VPAK_ENTRY& e) {
  HashSlot slot;
  slot.hash = hash;
  slot.first = first;
  slot.offset = e.offset;
  static_assert(kReadBeforeNameCheck < 0x8000, "a small entry's size fits in a slot");
  static_assert(sizeof(HashSlot) == 16, "four slots to a cache line");
  if ((e.flags & ~kVPakCompressed) == 0 && e.packedSize == e.storedSize && e.storedSize < 0x8000 &&
      e.realSize <= kReadBeforeNameCheck) {
    slot.stored = static_cast<uint16_t>(e.storedSize | (e.flags & kVPakCompressed ? 0x8000u : 0u));
    slot.real = static_cast<uint16_t>(e.realSize | 0x8000u);
  }
  return slot;
}

void CVPak::Assign(CMemFile* source, std::vector<VPAK_ENTRY> entries) {
  Clear();
  source_ = source;
  version_ = 0x200;
  entries_ = std::move(entries);
  declaredCount_ = static_cast<uint32_t>(entries_.size());
  SortEntries();
}

const CVPak::HashSlot* CVPak::FindSlot(uint32_t hash) const {
  const size_t mask = index_.size() - 1;
  for (size_t s = hash & mask;; s = (s + 1) & mask) {
    const HashSlot& slot = index_[s];
    if (slot.first == 0) return nullptr;
    if (slot.hash == hash) return &slot;
  }
}

const VPAK_ENTRY* CVPak::FindEntry(const RES_NAME_KEY& key) const {
  if (!key.valid || index_.empty()) return nullptr;
  // The index leads to the run of entries with the key's hash; within it the
  // entries stand in name order.
  const HashSlot* slot = FindSlot(key.hash);
  if (!slot) return nullptr;
  // The first entry of the run is most often the one: its bytes are on
  // their way while its name is compared.
  if (source_) source_->Prefetch(slot->offset + kVPakHeaderSize);
  for (size_t i = slot->first - 1; i < entries_.size() && entries_[i].key.hash == key.hash; ++i) {
    const int c = std::strcmp(entries_[i].key.name, key.name);
    if (c < 0) continue;
    return c == 0 ? &entries_[i] : nullptr;
  }
  return nullptr;
}

bool CVPak::Find(const RES_NAME_KEY& key, VPAK_ENTRY* out) const {
  const VPAK_ENTRY* e = FindEntry(key);
  if (e && out) *out = *e;
  return e != nullptr;
}

bool CVPak::IsReadable(const VPAK_ENTRY& e) const { return IsReadable(PlaceOf(e)); }

bool CVPak::IsReadable(const StoredPlace& e) const {
  if (!source_) return false;
  if (e.flags & (kVPakCipherFull | kVPakCipherHead)) return false;  // the entry cipher is not available
  const uint64_t start = static_cast<uint64_t>(e.offset) + kVPakHeaderSize;
  if (start + e.storedSize > source_->GetSize()) return false;
  if (e.flags & kVPakCompressed) {
    if (e.packedSize > e.storedSize) return false;
    if (e.realSize > MaxInflatedSize(e.packedSize)) return false;
  } else if (e.storedSize < e.realSize) {
    return false;
  }
  return true;
}

bool CVPak::ReadEntry(const VPAK_ENTRY& e, uint8_t* buffer, uint32_t capacity) {
  std::lock_guard<std::mutex> guard(lock_);
  const StoredPlace place = PlaceOf(e);
  if (!IsReadable(place) || capacity < e.realSize || (!buffer && e.realSize != 0)) return false;
  return ReadReadable(place, buffer);
}

uint8_t* CVPak::LoadEntry(const RES_NAME_KEY& key, uint8_t* (*newBuffer)(size_t), void (*freeBuffer)(void*),
                          uint32_t* size) {
  if (!key.valid || index_.empty()) return nullptr;
  const HashSlot* slot = FindSlot(key.hash);
  if (!slot) return nullptr;
  // An entry found by its name: a buffer of its realSize bytes, filled by
  // ReadEntry.
  auto readEntry = [&](const VPAK_ENTRY& e) -> uint8_t* {
    if (!IsReadable(e)) return nullptr;
    uint8_t* buffer = newBuffer(e.realSize);
    if (buffer && !ReadEntry(e, buffer, e.realSize)) {
      freeBuffer(buffer);
      return nullptr;
    }
    if (buffer && size) *size = e.realSize;
    return buffer;
  };
  const VPAK_ENTRY& first = entries_[slot->first - 1];
  if (source_) source_->Prefetch(slot->offset + kVPakHeaderSize);
  int c = 0;
  if (slot->HoldsPlace()) {
    // The run's first entry is most often the one. A small one is read by
    // the slot's place (with ReadEntry's checks) while the entry's name is
    // on its way, and the name is compared after: its miss no longer stands
    // in front of the read. A name that is not the entry's gives the buffer
    // back.
    const StoredPlace place = slot->Place();
    __builtin_prefetch(first.key.name);
    __builtin_prefetch(first.key.name + 63);
    uint8_t* buffer = nullptr;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (IsReadable(place)) {
        buffer = newBuffer(place.realSize);
        if (buffer && !ReadReadable(place, buffer)) {
          freeBuffer(buffer);
          buffer = nullptr;
        }
      }
    }
    c = std::strcmp(first.key.name, key.name);
    if (c == 0) {
      if (buffer && size) *size = place.realSize;
      return buffer;
    }
    if (buffer) freeBuffer(buffer);
  } else {
    c = std::strcmp(first.key.name, key.name);
    if (c == 0) return readEntry(first);
  }
  if (c > 0) return nullptr;
  // The rest of the run, in name order.
  for (size_t i = slot->first; i < entries_.size() && entries_[i].key.hash == key.hash; ++i) {
    c = std::strcmp(entries_[i].key.name, key.name);
    if (c < 0) continue;
    if (c > 0) return nullptr;
    return readEntry(entries_[i]);
  }
  return nullptr;
}

bool CVPak::ReadReadable(const StoredPlace& e, uint8_t* buffer) {
  const uint8_t* data = source_->Read(e.offset + kVPakHeaderSize, e.storedSize);
  if (!data) return false;
  if (e.flags & kVPakCompressed) {
    // A failed or short inflate is a failed read.
    size_t produced = 0;
    uint8_t scratch = 0;
    if (!inflater_) inflater_ = std::make_unique<vpak_codec::Inflater>();
    if (!inflater_->Uncompress(data, e.packedSize, buffer ? buffer : &scratch, e.realSize, produced)) return false;
    return produced == e.realSize && !source_->Damaged();
  }
  if (e.realSize) std::memcpy(buffer, data, e.realSize);
  return !source_->Damaged();  // the bytes are only good if the file did not shrink meanwhile
}

bool CVPak::ForEachStoredName(const std::function<void(std::string_view)>& callback) {
  if (!source_ || version_ == 0 || tableLength_ == 0) return false;
  std::lock_guard<std::mutex> guard(lock_);
  TableHead head;
  try {
    return ReadTableHead(head) &&
           WalkRecords(head, declaredCount_, [&](const TableRecord& r) { callback(r.name); });
  } catch (const std::bad_alloc&) {
    lastError_ = "not enough memory to read the table";
    return false;
  }
}

// ---------------------------------------------------------------------------

namespace vpak_codec {

bool Compress(const uint8_t* data, size_t length, std::vector<uint8_t>& out) {
  uLongf outLength = compressBound(static_cast<uLong>(length));
  out.resize(outLength);
  static const uint8_t kNothing = 0;
  if (compress(out.data(), &outLength, data ? data : &kNothing, static_cast<uLong>(length)) != Z_OK) {
    out.clear();
    return false;
  }
  out.resize(outLength);
  return true;
}

bool Uncompress(const uint8_t* data, size_t length, uint8_t* out, size_t capacity, size_t& produced) {
  produced = 0;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(length);
  zs.next_out = out;
  zs.avail_out = static_cast<uInt>(capacity);
  int rc = inflate(&zs, Z_FINISH);
  produced = capacity - zs.avail_out;
  inflateEnd(&zs);
  return rc == Z_STREAM_END;
}

struct Inflater::Stream {
  z_stream zs{};
  bool ready = false;
};

Inflater::Inflater() : stream_(std::make_unique<Stream>()) {
  stream_->ready = inflateInit(&stream_->zs) == Z_OK;
}

Inflater::~Inflater() {
  if (stream_->ready) inflateEnd(&stream_->zs);
}

bool Inflater::Uncompress(const uint8_t* data, size_t length, uint8_t* out, size_t capacity, size_t& produced) {
  produced = 0;
  if (!stream_->ready) return vpak_codec::Uncompress(data, length, out, capacity, produced);
  z_stream& zs = stream_->zs;
  if (inflateReset(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(length);
  zs.next_out = out;
  zs.avail_out = static_cast<uInt>(capacity);
  const int rc = inflate(&zs, Z_FINISH);
  produced = capacity - zs.avail_out;
  return rc == Z_STREAM_END;
}

}  // namespace vpak_codec
