#pragma once
// Resource archives (".ozm"): the name key, the in-memory entry, the sources of
// archive bytes and one opened archive with its sorted table.
//
// File layout (all integers little-endian):
//   header, 46 bytes: magic "Veroda ze Radar\0" (16), 14 reserved bytes,
//     u32 tableOffset, u32 countBias, u32 countField (= count + 7 + countBias),
//     u32 version (0x2xx; 0x100..0x103 is the older table, which is refused)
//   the stored bytes of the entries
//   table at tableOffset + 46: u32 packedTableSize, u32 tableSize, then the
//     compressed block of records: name NUL, u32 packedSize, u32 storedSize,
//     u32 realSize, u8 flags, u32 offset (offsets count from the header's end).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MemoryAdvice.h"

constexpr uint32_t kVPakHeaderSize = 46;
constexpr size_t kResNameMax = 251;  // characters of a name key, without its NUL
extern const char kVPakMagic[16];     // "Veroda ze Radar" and its NUL

// Entry flags.
constexpr uint8_t kVPakCompressed = 0x01;
constexpr uint8_t kVPakCipherFull = 0x02;
constexpr uint8_t kVPakCipherHead = 0x04;

// djb2 over the bytes taken as signed values (0x80..0xFF count as c - 256).
uint32_t ResNameHash(std::string_view name);

// The key of archive tables and of the resource caches: the hash of the name
// with ASCII letters lowered, then that lowered name. Ordered by hash first.
struct RES_NAME_KEY {
  uint32_t hash = 5381;
  char name[kResNameMax + 1];  // NUL-terminated; the bytes after the NUL are unspecified
  // False for a name of more than 251 characters or with a NUL inside; such a
  // key matches nothing.
  bool valid = true;

  RES_NAME_KEY() { name[0] = '\0'; }
  explicit RES_NAME_KEY(std::string_view text) { Set(text); }
  // Builds the key of a name; false (and an invalid key) for a name that does not fit.
  bool Set(std::string_view text);
  std::string_view Name() const;
};

bool operator<(const RES_NAME_KEY& a, const RES_NAME_KEY& b);
bool operator==(const RES_NAME_KEY& a, const RES_NAME_KEY& b);

struct VPAK_ENTRY {
  uint32_t storedSize = 0;  // bytes the entry occupies in the file
  uint32_t packedSize = 0;  // bytes after compression
  uint32_t realSize = 0;    // bytes after decompression
  uint32_t offset = 0;      // from the end of the header
  uint8_t flags = 0;
  RES_NAME_KEY key;
};

// A random-access source of archive bytes.
namespace vpak_codec {
class Inflater;
}

class CMemFile {
 public:
  virtual ~CMemFile() = default;
  virtual uint32_t GetSize() = 0;
  // length bytes at offset, or null when they cannot all be read. The pointer
  // stays valid until the next Read on the same object.
  virtual const uint8_t* Read(uint32_t offset, uint32_t length) = 0;
  // True once the file was found shorter than when it was opened (something
  // truncated it underneath): every Read fails from then on, and bytes handed
  // out before may have read as zeros. Readers ask after using what Read gave.
  virtual bool Damaged() const = 0;
  // Asks for the first bytes at offset to be brought towards the cache, when
  // they can be reached without a read (a hint: nothing is read or checked).
  virtual void Prefetch(uint32_t offset) const = 0;
};

// An archive file read through memory views of up to 512 MiB, with plain reads
// when mapping is not possible. Only regular files open (a FIFO under the name
// is refused at once). A file that shrank underneath gives failed reads, never
// a fault: a view that runs into the new end is marked faulted (its pages read
// as zeros, see platform::MappedView), a plain read comes back short, and
// either makes the file damaged for good. No read asks the system for the size.
class CMemMapFile : public CMemFile {
 public:
  CMemMapFile();
  ~CMemMapFile() override;
  CMemMapFile(const CMemMapFile&) = delete;
  CMemMapFile& operator=(const CMemMapFile&) = delete;

  // Opens an existing file. False when it cannot be opened, and also when it
  // cannot be mapped (reads then go through the file handle).
  bool Open(std::string_view name, platform::NameSource source = platform::NameSource::Internal);
  void Close();
  uint32_t GetSize() override { return fileSize_; }
  const uint8_t* Read(uint32_t offset, uint32_t length) override;
  bool Damaged() const override { return damaged_ || view_.Faulted(); }
  void Prefetch(uint32_t offset) const override {
    if (viewData_ && offset >= viewStart_ && offset - viewStart_ < viewSize_)
      __builtin_prefetch(viewData_ + (offset - viewStart_));
  }

  // The current window length (0: mapping is off); for tests and benchmarks.
  uint32_t Window() const { return window_; }
  // Starts with a smaller window (tests).
  void SetWindowForTest(uint32_t window) { window_ = window; }

 private:
  platform::FileHandle file_;
  platform::MappedView view_;
  uint32_t fileSize_ = 0;
  uint32_t viewStart_ = 0;
  uint32_t viewSize_ = 0;
  uint32_t window_ = 0x20000000;
  uint32_t granularityMask_ = 0;
  const uint8_t* viewData_ = nullptr;
  bool damaged_ = false;
  std::vector<uint8_t> buffer_;
};

namespace myVPack {
class CNotifyer;
}

// One opened archive: header values and the table sorted by key.
class CVPak {
 public:
  CVPak() = default;
  virtual ~CVPak() = default;
  CVPak(const CVPak&) = delete;
  CVPak& operator=(const CVPak&) = delete;

  // Reads the header and the table from the source (not owned). On any failure
  // (a damaged or hostile table, or too little memory for it) the archive is
  // cleared, LastError tells why, and the result is false. The table is bounded
  // before it is inflated: no more entries than the bytes of its compressed
  // block, inflated through a small window, never past what they can take.
  bool Open(CMemFile* source);
  // Why the last Open or ForEachStoredName failed.
  const std::string& LastError() const { return lastError_; }
  void Clear();

  // Lookup through a hash index over the sorted entries; copies the entry
  // when out is given.
  bool Find(const RES_NAME_KEY& key, VPAK_ENTRY* out) const;
  // The same without a copy: the entry stays valid while the table does.
  const VPAK_ENTRY* FindEntry(const RES_NAME_KEY& key) const;
  bool Find(std::string_view name, VPAK_ENTRY* out) const { return Find(RES_NAME_KEY(name), out); }

  // Whether an entry can be read at all: no cipher bits, its stored bytes lie
  // inside the file and its sizes agree with its flags. Checked before a
  // caller commits memory for realSize bytes.
  bool IsReadable(const VPAK_ENTRY& entry) const;
  // Reads an entry into a buffer of capacity bytes (at least realSize). Fails
  // when the stored bytes cannot be read, the entry is enciphered, or fewer
  // than realSize bytes come out.
  bool ReadEntry(const VPAK_ENTRY& entry, uint8_t* buffer, uint32_t capacity);
  // Finds the key's entry and reads it whole into a buffer from
  // newBuffer(realSize) (given back through freeBuffer when the read fails);
  // null when the entry is missing or cannot be read, or newBuffer gives
  // null. size receives realSize on success.
  uint8_t* LoadEntry(const RES_NAME_KEY& key, uint8_t* (*newBuffer)(size_t), void (*freeBuffer)(void*),
                     uint32_t* size);

  // Reads an entry's stored bytes as they lie (still compressed) into a buffer
  // of packedSize bytes and turns the copy into a plain entry: flags reduced
  // to bit 0, storedSize = packedSize, offset 0. Enciphered entries fail.
  bool ReadRawEntry(VPAK_ENTRY& entry, uint8_t* buffer);
  // Writes every entry with a '.' in its name into a new archive file, in
  // ascending byte order of the names, without gaps. The file is replaced
  // atomically: a failure or a kill leaves whatever was there before.
  // Names without a '.' are left out, as the client's writer does, unless
  // keepNamesWithoutDot is set (the archive tool keeps every file).
  bool Save(std::string_view fileName, myVPack::CNotifyer* receiver, bool keepNamesWithoutDot = false);
  // Adds the names of the entries that hold a '.' to the set.
  template <typename Set>
  void CollectNames(Set& names, bool withoutDot = false) const {
    for (const VPAK_ENTRY& e : entries_)
      if (withoutDot || e.key.Name().find('.') != std::string_view::npos) names.insert(std::string(e.key.Name()));
  }

  // Calls back with every name as stored in the table (case kept), in table
  // order. False when the table cannot be read again.
  bool ForEachStoredName(const std::function<void(std::string_view)>& callback);

  // Puts a ready table in place (entries relative to the source's header end)
  // and sorts it; used to write archives from staged data.
  void Assign(CMemFile* source, std::vector<VPAK_ENTRY> entries);

  uint32_t Version() const { return version_; }
  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
  const std::vector<VPAK_ENTRY>& Entries() const { return entries_; }
  CMemFile* Source() const { return source_; }

 protected:
  virtual myVPack::CNotifyer* DefaultNotifier() { return nullptr; }
  void SortEntries();
  // The sizes in front of the compressed table block.
  struct TableHead {
    uint32_t packedSize = 0;
    uint32_t tableSize = 0;
  };
  bool ReadTableHead(TableHead& head);
  // Inflates the table in a bounded stream and hands each of count records to fn.
  template <typename Fn>
  bool WalkRecords(const TableHead& head, uint32_t count, Fn&& fn);

  uint32_t version_ = 0;
  uint32_t tablePos_ = 0;
  uint32_t tableLength_ = 0;
  uint32_t declaredCount_ = 0;
  std::vector<VPAK_ENTRY> entries_;
  // What a read of an entry's stored bytes goes by, as the entry has it.
  struct StoredPlace {
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t packedSize = 0;
    uint32_t realSize = 0;
    uint8_t flags = 0;
  };
  static StoredPlace PlaceOf(const VPAK_ENTRY& e) {
    return {e.offset, e.storedSize, e.packedSize, e.realSize, e.flags};
  }
  bool IsReadable(const StoredPlace& place) const;
  // Reads a readable place into a buffer of its realSize bytes (lock_ held).
  bool ReadReadable(const StoredPlace& place, uint8_t* buffer);
  // Open addressing over the distinct hashes of the sorted entries: a slot
  // holds a hash, 1 + the index of its first entry (0: empty), that entry's
  // offset and, when they fit, its sizes, so that a read of the first entry
  // goes by the slot alone. They fit when the entry is plain or compressed
  // and nothing else, stores what it packs in under 32 KB, and comes out at
  // no more than the bytes a load reads before it compares the name (16 KB).
  struct alignas(16) HashSlot {
    uint32_t hash = 0;
    uint32_t first = 0;
    uint32_t offset = 0;  // the first entry's
    uint16_t stored = 0;  // stored (= packed) bytes; bit 15: compressed
    uint16_t real = 0;    // bytes after decompression; bit 15: the place is held
    bool HoldsPlace() const { return (real & 0x8000) != 0; }
    StoredPlace Place() const {
      const uint32_t size = stored & 0x7FFFu;
      return {offset, size, size, real & 0x7FFFu, static_cast<uint8_t>(stored >> 15)};
    }
  };
  static HashSlot SlotOf(uint32_t hash, uint32_t first, const VPAK_ENTRY& e);
  const HashSlot* FindSlot(uint32_t hash) const;
  void BuildIndex();
  using IndexTable = std::vector<HashSlot, platform::LargeBlockAllocator<HashSlot>>;
  IndexTable index_;
  CMemFile* source_ = nullptr;
  // Kept from one compressed read to the next (under lock_): an entry's read
  // resets it rather than setting up and tearing down a stream.
  std::unique_ptr<vpak_codec::Inflater> inflater_;
  std::string lastError_;
  std::mutex lock_;
};

// zlib stands in for the system's compressor; both sides use the same calls.
namespace vpak_codec {
// Compressed bytes of data, or false.
bool Compress(const uint8_t* data, size_t length, std::vector<uint8_t>& out);
// Inflates into out (capacity bytes); produced receives the bytes written.
// True only when the stream is complete and valid.
bool Uncompress(const uint8_t* data, size_t length, uint8_t* out, size_t capacity, size_t& produced);

// The same as Uncompress through one stream that is reset between uses.
class Inflater {
 public:
  Inflater();
  ~Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool Uncompress(const uint8_t* data, size_t length, uint8_t* out, size_t capacity, size_t& produced);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};
}  // namespace vpak_codec
