#pragma once
// The writing side of the archives: file streams at given offsets, the update of
// an archive in place (entries copied in from other archives into free space,
// then a new table), and the start-up update of the main archive.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "resource/VPak.h"

namespace myVPack {

// An existing file read at given offsets.
class CMemReadFile : public CMemFile {
 public:
  CMemReadFile() = default;
  ~CMemReadFile() override = default;
  CMemReadFile(const CMemReadFile&) = delete;
  CMemReadFile& operator=(const CMemReadFile&) = delete;

  bool Open(std::string_view name, platform::NameSource source = platform::NameSource::Internal);
  void Close();
  bool IsOpen() const { return handle_.IsOpen(); }
  uint32_t GetSize() override { return size_; }
  // Null when [offset, offset + length) is not inside the file or not all of it was read.
  const uint8_t* Read(uint32_t offset, uint32_t length) override;

 protected:
  platform::FileHandle handle_;
  uint32_t size_ = 0;
  std::vector<uint8_t> buffer_;
};

// A file read and written at given offsets; created when missing, never truncated.
class CMemWriteFile : public CMemReadFile {
 public:
  bool Open(std::string_view name, platform::NameSource source = platform::NameSource::Internal);
  // True only when all bytes were written; the size grows to cover them.
  bool WriteAt(uint32_t offset, const void* data, uint32_t length);
  // Pushes everything written so far to the disk.
  bool Flush();
 public:
  // Plain reads hand out only bytes really read (a short read fails by itself):
  // the file is never damaged underneath them.
  bool Damaged() const override { return false; }
  // Plain reads: no bytes lie in memory before they are read.
  void Prefetch(uint32_t) const override {}
};

// Progress receiver (none: the progress goes nowhere).
class CNotifyer {
 public:
  virtual ~CNotifyer() = default;
  virtual void OnProgress(uint32_t done, uint32_t total) = 0;
};

class CVPakRead : public CVPak {
 public:
  ~CVPakRead() override = default;
};

// Updates an archive file in place.
class CVPakUpdate : public CVPakRead {
 public:
  CVPakUpdate() = default;
  ~CVPakUpdate() override;

  // Opens (or creates) the target and reads its header and table.
  bool OpenTarget(std::string_view name, platform::NameSource source = platform::NameSource::Internal);
  // An opened archive to copy entries from; its names with a '.' are copied.
  void AddSource(CVPak* archive);
  // A name whose entry the next update removes from the table.
  void AddDeletedName(std::string_view name);
  // Removes the deleted names, copies the sources' entries into free space and
  // writes a new table. Does nothing (true) when there is nothing to do.
  bool Update(CNotifyer* receiver);
  // Writes stored bytes (storedSize of them) into free space and puts the
  // entry in the table, in place of an entry of the same key.
  bool AddEntry(VPAK_ENTRY entry, const uint8_t* stored);
  void Reset();

  // Best-fit block of free space, or the end of the file.
  uint32_t Allocate(uint32_t size);
  uint64_t GetFreeTotal() const;
  // Free space from the current table (header, table and entries are used).
  void BuildFreeList();
  CMemWriteFile& Target() { return target_; }

 private:
  bool RemoveDeleted();
  bool CopyEntry(const std::string& name);
  void PutEntry(const VPAK_ENTRY& entry);
  bool WriteTable();

  std::vector<CVPak*> sources_;
  std::set<std::string> names_;
  std::vector<std::string> deletedNames_;
  std::vector<VPAK_ENTRY> newEntries_;
  std::multimap<uint32_t, uint32_t> freeBlocks_;  // size -> file position
  bool freeListBuilt_ = false;
  bool tableChanged_ = false;
  CMemWriteFile target_;
};

// Builds the table block: per entry its name and NUL, packedSize, storedSize,
// realSize, flags and offset.
std::vector<uint8_t> BuildTableBlock(const std::vector<VPAK_ENTRY>& entries);
// The 16 header bytes at offset 30: table offset, 0, count + 7, 0x200.
void MakeHeaderFields(uint8_t fields[16], uint32_t tablePosition, uint32_t count);
bool WriteHeaderFields(CMemWriteFile& file, uint32_t tablePosition, uint32_t count);

}  // namespace myVPack

// The first step of the program: the update of "data.ozm" in place has nothing
// to copy at start-up and is left out (neither is the archive opened for
// writing nor an empty one made where none is); then the attendance-check file
// of the named server under "System\" is deleted when a name is given.
void RunStartupArchiveUpdate(std::string_view attendanceServerName = {});
