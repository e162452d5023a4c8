#pragma once
// The file manager: the open archives (the most recently added first) and
// whole-file loads from the archives or the game folder. The program's top
// object owns the one of the run and hands it to the resource manager and the
// readers of game files; tools and tests make their own.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "resource/VPak.h"

class CFileMgr {
 public:
  CFileMgr() = default;
  ~CFileMgr();
  CFileMgr(const CFileMgr&) = delete;
  CFileMgr& operator=(const CFileMgr&) = delete;

  // Opens an archive and puts it in front of the others. The archive stays in
  // the list even when it cannot be opened (it then holds no entries).
  bool AddPak(std::string_view name);

  // The whole file as one buffer of size + 8 bytes (the 8 bytes after the
  // image are 0), or null. Archives first and then the disk, or the disk first
  // when the folder is read first; diskOnly never looks into the archives.
  // Names reach the disk through the path resolver; names from outside may
  // not be absolute nor climb out of the game folder.
  uint8_t* LoadFile(std::string_view name, uint32_t* size, bool diskOnly,
                    platform::NameSource source = platform::NameSource::Outside);
  // Whether an archive holds the name (unless diskOnly) or a file or folder of
  // that name is on disk ('*' and '?' in the last component match as wildcards).
  bool IsExist(std::string_view name, bool diskOnly,
               platform::NameSource source = platform::NameSource::Outside) const;
  // Gives back a buffer from LoadFile or NewBuffer.
  static void FreeBuffer(void* buffer);
  // A buffer as LoadFile makes one, for an image of size bytes: size + 8
  // bytes, the 8 after the image 0 and the image's unwritten; null when no
  // memory is left.
  static uint8_t* NewBuffer(size_t size);
  // What a file manager without archives loads and finds: loose files only.
  static uint8_t* LoadLooseFile(std::string_view name, uint32_t* size,
                                platform::NameSource source = platform::NameSource::Outside);
  static bool LooseFileExists(std::string_view name, platform::NameSource source = platform::NameSource::Outside);

  // When set, loose files in the game folder win over archive entries (the
  // client-info file's "readfolder" setting).
  void SetReadFolderFirst(bool on) {
    if (on != readFolderFirst_) ++changes_;
    readFolderFirst_ = on;
  }

  // Closes every archive (shutdown and tests).
  void RemoveAll();
  size_t PakCount() const { return paks_.size(); }
  // Counts the changes of what the manager reads from (archives added or
  // closed, the order of folder and archives): a name missing before may be
  // found after one.
  uint64_t Changes() const { return changes_; }

 private:
  struct PakPair {
    CMemMapFile file;
    CVPak pak;
  };
  uint8_t* LoadFromPaks(std::string_view name, uint32_t* size);

  std::vector<std::unique_ptr<PakPair>> paks_;  // front = most recently added
  bool readFolderFirst_ = false;
  uint64_t changes_ = 0;
};

// Owns a buffer from CFileMgr::LoadFile or NewBuffer (null or not).
struct FileBufferFree {
  void operator()(uint8_t* buffer) const { CFileMgr::FreeBuffer(buffer); }
};
using FileBuffer = std::unique_ptr<uint8_t, FileBufferFree>;
