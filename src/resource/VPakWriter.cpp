/*
 * Writes archives in two ways that share one layout: a header, the entries' stored bytes, and a
 * compressed table preceded by its two sizes. CVPak::Save builds a complete new file and puts it
 * in place with a final Commit. CVPakUpdate changes a file in place: after OpenTarget, sources,
 * deleted names and entries are added, and Update then drops entries, copies others into gaps and
 * writes a new table. Its steps share the free list, the table position and two entry lists. Both
 * ways write the header fields last, because these point to the table.
 */
#include "resource/VPakWriter.h"

#include <algorithm>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"
#include "shell/Helpers.h"

namespace {

constexpr uint64_t kMaxFilePosition = 0xFFFFFFFFull;
// A reserve hint, not a limit: the fixed fields take 17 bytes (four 32-bit values and a flag
// byte), which leaves 80 for a name and its NUL.
constexpr size_t kReservedBytesPerEntry = 97;

}  // namespace

// ---------------------------------------------------------------------------
// CVPak: the writing operations

bool CVPak::ReadRawEntry(VPAK_ENTRY& entry, uint8_t* buffer) {
  // The lock spans the copy as well as the read, since a stream may return a pointer into its own
  // buffer that the next Read overwrites.
  std::lock_guard<std::mutex> guard(lock_);
  if (!source_) return false;
  if (entry.flags & (kVPakCipherFull | kVPakCipherHead)) return false;  // the entry cipher is not available
  if (entry.packedSize > entry.storedSize) return false;
  const uint8_t* data = source_->Read(entry.offset + kVPakHeaderSize, entry.storedSize);
  if (!data) return false;
  // From here the entry describes the bytes in the buffer, not those in the source: bytes beyond
  // packedSize are dropped (stored 104, packed 100 becomes stored 100), and the offset is 0 until
  // the caller places the data.
  entry.flags &= kVPakCompressed;
  entry.storedSize = entry.packedSize;
  entry.offset = 0;
  if (entry.packedSize) std::memcpy(buffer, data, entry.packedSize);
  return !source_->Damaged();
}

bool CVPak::Save(std::string_view fileName, myVPack::CNotifyer* receiver, bool keepNamesWithoutDot) {
  if (!receiver) receiver = DefaultNotifier();

  // A new archive replaces the old file only once it is whole and on the disk.
  platform::AtomicFile out;
  if (!out.Begin(fileName)) return false;
  uint8_t header[kVPakHeaderSize] = {};
  std::memcpy(header, kVPakMagic, sizeof kVPakMagic);
  if (!out.WriteAt(0, header, sizeof header)) return false;

  std::set<std::string> names;
  CollectNames(names, keepNamesWithoutDot);
  uint64_t total = 0;
  for (const std::string& name : names) {
    VPAK_ENTRY e;
    if (!Find(name, &e)) return false;
    total += e.packedSize;
  }

  std::vector<VPAK_ENTRY> written;
  written.reserve(names.size());
  uint64_t position = kVPakHeaderSize;
  std::vector<uint8_t> buffer;
  for (const std::string& name : names) {
    VPAK_ENTRY e;
    if (!Find(name, &e)) return false;
    buffer.resize(std::max<size_t>(e.packedSize, 1));
    if (!ReadRawEntry(e, buffer.data())) return false;
    if (position + e.packedSize > kMaxFilePosition) return false;
    // Stored offsets count from the end of the header; ReadRawEntry adds kVPakHeaderSize back when
    // it reads.
    e.offset = static_cast<uint32_t>(position - kVPakHeaderSize);
    if (!out.WriteAt(position, buffer.data(), e.packedSize)) return false;
    position += e.packedSize;
    written.push_back(e);
    if (receiver)
      receiver->OnProgress(static_cast<uint32_t>(position - kVPakHeaderSize), static_cast<uint32_t>(total));
  }

  std::vector<uint8_t> block = myVPack::BuildTableBlock(written);
  std::vector<uint8_t> packed;
  if (!vpak_codec::Compress(block.data(), block.size(), packed)) return false;
  if (position + 8 + packed.size() > kMaxFilePosition) return false;
  uint8_t head[8];
  platform::ByteWriter sizes(head, sizeof head);
  sizes.U32(static_cast<uint32_t>(packed.size()));
  sizes.U32(static_cast<uint32_t>(block.size()));
  if (!out.WriteAt(position, head, 8)) return false;
  if (!out.WriteAt(position + 8, packed.data(), packed.size())) return false;
  uint8_t fields[16];
  myVPack::MakeHeaderFields(fields, static_cast<uint32_t>(position), static_cast<uint32_t>(names.size()));
  return out.WriteAt(30, fields, sizeof fields) && out.Commit();
}

namespace myVPack {

// ---------------------------------------------------------------------------
// Streams

bool CMemReadFile::Open(std::string_view name, platform::NameSource source) {
  Close();
  if (!handle_.Open(name, platform::FileHandle::Mode::Read, source)) return false;
  size_ = static_cast<uint32_t>(handle_.Size());
  return true;
}

void CMemReadFile::Close() {
  handle_.Close();
  size_ = 0;
}

// The result points into buffer_ and holds until the next Read, which may overwrite or move it.
const uint8_t* CMemReadFile::Read(uint32_t offset, uint32_t length) {
  static const uint8_t kEmpty = 0;
  if (!handle_.IsOpen() || static_cast<uint64_t>(offset) + length > size_) return nullptr;
  // Null means failure, so an empty range inside the file needs a valid address although there is
  // nothing to read.
  if (length == 0) return &kEmpty;
  if (buffer_.size() < length) buffer_.resize(length);
  if (handle_.ReadAt(offset, buffer_.data(), length) != length) return nullptr;
  return buffer_.data();
}

bool CMemWriteFile::Open(std::string_view name, platform::NameSource source) {
  Close();
  if (!handle_.Open(name, platform::FileHandle::Mode::OpenOrCreate, source)) return false;
  size_ = static_cast<uint32_t>(handle_.Size());
  return true;
}

bool CMemWriteFile::WriteAt(uint32_t offset, const void* data, uint32_t length) {
  if (!handle_.IsOpen() || static_cast<uint64_t>(offset) + length > kMaxFilePosition) return false;
  if (length && !handle_.WriteAt(offset, data, length)) return false;
  size_ = std::max<uint32_t>(size_, offset + length);
  return true;
}

bool CMemWriteFile::Flush() { return handle_.IsOpen() && handle_.Sync(); }

std::vector<uint8_t> BuildTableBlock(const std::vector<VPAK_ENTRY>& entries) {
  std::vector<uint8_t> block;
  block.reserve(entries.size() * kReservedBytesPerEntry);
  platform::ByteWriter out(block);
  for (const VPAK_ENTRY& e : entries) {
    out.CText(e.key.Name());
    out.U32(e.packedSize);
    out.U32(e.storedSize);
    out.U32(e.realSize);
    out.U8(e.flags);
    out.U32(e.offset);
  }
  return block;
}

// Takes the position from the start of the file and stores it relative to the header's end, so it
// must be at least kVPakHeaderSize or the subtraction wraps. A count of 3 is stored as 10.
void MakeHeaderFields(uint8_t fields[16], uint32_t tablePosition, uint32_t count) {
  platform::ByteWriter out(fields, 16);
  out.U32(tablePosition - kVPakHeaderSize);
  out.U32(0);
  out.U32(count + 7);
  out.U32(0x200);
}

bool WriteHeaderFields(CMemWriteFile& file, uint32_t tablePosition, uint32_t count) {
  uint8_t fields[16];
  MakeHeaderFields(fields, tablePosition, count);
  return file.WriteAt(30, fields, sizeof fields);
}

// ---------------------------------------------------------------------------
// CVPakUpdate

CVPakUpdate::~CVPakUpdate() { Reset(); }

bool CVPakUpdate::OpenTarget(std::string_view name, platform::NameSource source) {
  if (!target_.Open(name, source)) return false;
  return Open(&target_);
}

// The archive is not owned and must stay alive until Update has copied from it. A name that
// several sources hold is copied once.
void CVPakUpdate::AddSource(CVPak* archive) {
  if (!archive) return;
  sources_.push_back(archive);
  archive->CollectNames(names_);
}

void CVPakUpdate::AddDeletedName(std::string_view name) { deletedNames_.emplace_back(name); }

void CVPakUpdate::Reset() {
  target_.Close();
  Clear();
  sources_.clear();
  names_.clear();
  deletedNames_.clear();
  newEntries_.clear();
  freeBlocks_.clear();
  freeListBuilt_ = false;
  tableChanged_ = false;
}

bool CVPakUpdate::RemoveDeleted() {
  if (deletedNames_.empty()) return false;
  size_t before = entries_.size();
  for (const std::string& name : deletedNames_) {
    RES_NAME_KEY key(name);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const VPAK_ENTRY& e) { return e.key == key; }),
                   entries_.end());
  }
  deletedNames_.clear();
  if (entries_.size() == before) return false;
  SortEntries();  // keeps the hash index in step with the entries
  return true;
}

// Sorts the used regions by start and lists the gaps between them and up to the end of the file.
// Regions 0-100, 100-300 and 350-400 in a file of 500 bytes give 50 free bytes at 300 and 100 at
// 400.
void CVPakUpdate::BuildFreeList() {
  freeBlocks_.clear();
  struct Region {
    uint64_t start, length;
  };
  std::vector<Region> used;
  used.reserve(entries_.size() + newEntries_.size() + 2);
  used.push_back({0, kVPakHeaderSize});
  // The table on the disk counts as used, so that new data is not placed over the one still in
  // force.
  if (tableLength_) used.push_back({tablePos_, tableLength_});
  // Every entry that stays in the table keeps its bytes, whatever its name.
  for (const VPAK_ENTRY& e : entries_) used.push_back({e.offset + uint64_t{kVPakHeaderSize}, e.storedSize});
  // These are not in the table yet, but AddEntry has already written their bytes.
  for (const VPAK_ENTRY& e : newEntries_) used.push_back({e.offset + uint64_t{kVPakHeaderSize}, e.storedSize});
  std::sort(used.begin(), used.end(), [](const Region& a, const Region& b) { return a.start < b.start; });
  const uint64_t fileSize = target_.GetSize();
  uint64_t covered = 0;  // regions may overlap in a damaged file
  for (const Region& r : used) {
    if (r.start > covered && r.start <= fileSize)
      freeBlocks_.emplace(static_cast<uint32_t>(r.start - covered), static_cast<uint32_t>(covered));
    covered = std::max(covered, r.start + r.length);
  }
  if (covered < fileSize)
    freeBlocks_.emplace(static_cast<uint32_t>(fileSize - covered), static_cast<uint32_t>(covered));
  freeListBuilt_ = true;
}

// Takes the smallest block that fits and returns the rest to the list: with blocks of 50 and 100
// bytes, a request for 60 takes the second and leaves 40. The end of the file is not reserved: a
// second call before the write would return the same position.
uint32_t CVPakUpdate::Allocate(uint32_t size) {
  auto it = freeBlocks_.lower_bound(size);
  if (it == freeBlocks_.end()) return target_.GetSize();
  const uint32_t blockSize = it->first;
  const uint32_t position = it->second;
  freeBlocks_.erase(it);
  if (blockSize > size) freeBlocks_.emplace(blockSize - size, position + size);
  return position;
}

uint64_t CVPakUpdate::GetFreeTotal() const {
  uint64_t total = 0;
  for (const auto& [size, position] : freeBlocks_) total += size;
  return total;
}

// Overwrites an entry of the same key in either list. A change in entries_ sets tableChanged_,
// since newEntries_ may be empty and Update would then see nothing to do. The replaced entry's
// bytes become free at the next BuildFreeList.
void CVPakUpdate::PutEntry(const VPAK_ENTRY& entry) {
  for (VPAK_ENTRY& e : entries_)
    if (e.key == entry.key) {
      e = entry;
      tableChanged_ = true;
      return;
    }
  for (VPAK_ENTRY& e : newEntries_)
    if (e.key == entry.key) {
      e = entry;
      return;
    }
  newEntries_.push_back(entry);
}

bool CVPakUpdate::AddEntry(VPAK_ENTRY entry, const uint8_t* stored) {
  if (!target_.IsOpen() || !entry.key.valid) return false;
  if (!freeListBuilt_) BuildFreeList();
  const uint32_t position = Allocate(entry.storedSize);
  if (static_cast<uint64_t>(position) + entry.storedSize > kMaxFilePosition || position < kVPakHeaderSize)
    return false;
  // The bytes go out before the entry is recorded, so a failed write leaves both entry lists as
  // they were.
  if (!target_.WriteAt(position, stored, entry.storedSize)) return false;
  entry.offset = position - kVPakHeaderSize;
  PutEntry(entry);
  return true;
}

bool CVPakUpdate::CopyEntry(const std::string& name) {
  const RES_NAME_KEY key(name);
  // Sources are asked in the order they were added, and the first that has the name decides: if
  // its read fails, later ones are not tried.
  for (CVPak* source : sources_) {
    VPAK_ENTRY e;
    if (!source->Find(key, &e)) continue;
    if (e.packedSize > e.storedSize) return false;
    std::vector<uint8_t> buffer(std::max<size_t>(e.packedSize, 1));
    if (!source->ReadRawEntry(e, buffer.data())) return false;
    // ReadRawEntry has set storedSize to packedSize, so AddEntry writes exactly the bytes in the
    // buffer.
    return AddEntry(e, buffer.data());
  }
  return false;
}

bool CVPakUpdate::WriteTable() {
  for (const VPAK_ENTRY& e : newEntries_) entries_.push_back(e);
  newEntries_.clear();
  SortEntries();
  std::vector<uint8_t> block = BuildTableBlock(entries_);
  std::vector<uint8_t> packed;
  if (!vpak_codec::Compress(block.data(), block.size(), packed)) return false;
  const uint64_t tableLength = packed.size() + 8;
  if (tableLength > kMaxFilePosition) return false;
  const uint32_t position = Allocate(static_cast<uint32_t>(tableLength));
  if (position + tableLength > kMaxFilePosition) return false;
  uint8_t head[8];
  platform::ByteWriter sizes(head, sizeof head);
  sizes.U32(static_cast<uint32_t>(packed.size()));
  sizes.U32(static_cast<uint32_t>(block.size()));
  if (!target_.WriteAt(position, head, 8)) return false;
  if (!target_.WriteAt(position + 8, packed.data(), static_cast<uint32_t>(packed.size()))) return false;
  // The old table stays in force until the header fields change, which is last.
  if (!target_.Flush()) return false;
  if (!WriteHeaderFields(target_, position, static_cast<uint32_t>(entries_.size()))) return false;
  if (!target_.Flush()) return false;
  // The members follow only once the header fields are flushed. The next BuildFreeList then counts
  // the new table as used and the old one's space as free.
  tablePos_ = position;
  tableLength_ = static_cast<uint32_t>(tableLength);
  declaredCount_ = static_cast<uint32_t>(entries_.size());
  version_ = 0x200;
  tableChanged_ = false;
  return true;
}

bool CVPakUpdate::Update(CNotifyer* receiver) {
  if (!target_.IsOpen() || version_ == 0) return false;
  const bool removed = RemoveDeleted();
  if (!removed && names_.empty() && newEntries_.empty() && !tableChanged_) return true;
  // Built after the removal so that the space of removed entries can be reused, and rebuilt even
  // if AddEntry made a list earlier, as entries may have changed since.
  BuildFreeList();
  const uint32_t total = static_cast<uint32_t>(names_.size());
  uint32_t done = 0;
  for (const std::string& name : names_) {
    // A failed copy ends the update before the table is written; names_ is kept, so another call
    // goes through all of them again.
    if (!CopyEntry(name)) return false;
    ++done;
    if (receiver) receiver->OnProgress(done, total);
  }
  names_.clear();
  return WriteTable();
}

}  // namespace myVPack

void RunStartupArchiveUpdate(std::string_view attendanceServerName) {
  // The start-up update has no archive to copy from, so it changes nothing in
  // "data.ozm": it is not opened for writing at all. That keeps a read-only
  // game folder (or the user's copy of the archive) as it is, and a folder
  // without the archive does not get an empty one.
  if (!attendanceServerName.empty()) {
    std::string path;
    // A string_view need not end in a NUL, so the precision bounds the name.
    FormatString(path, "System\\CheckAttendance_%.*s.lub", static_cast<int>(attendanceServerName.size()),
                 attendanceServerName.data());
    DeleteFolderTree(path.c_str(), 1, true);
  }
}
