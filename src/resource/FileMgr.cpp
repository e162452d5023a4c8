/*
 * Finds game files in a list of archives and on disk and returns each as one heap buffer. LoadFile
 * chooses the order of the two sources, LoadFromPaks walks the archives from the newest back, and
 * LoadLooseFile reads from disk. Buffers from either source end in 8 zero bytes and come from
 * malloc or calloc, so FreeBuffer can release both. Changes to the archive list are counted in
 * changes_.
 */
#include "resource/FileMgr.h"
#include "platform/text/LogText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CFileMgr::~CFileMgr() { RemoveAll(); }

void CFileMgr::RemoveAll() {
  // The file object of each pair goes first, then the archive, then the list.
  for (auto& pair : paks_) {
    pair->file.Close();
    pair->pak.Clear();
  }
  paks_.clear();
  ++changes_;
}

bool CFileMgr::AddPak(std::string_view name) {
  auto pair = std::make_unique<PakPair>();
  pair->file.Open(name);  // a file that cannot be mapped is still read through its handle
  // The vector takes over the pair below, yet this pointer stays good, since the pair lives on the
  // heap. The archive is given the address of the file beside it, which must not move either when
  // the vector grows.
  PakPair* added = pair.get();
  paks_.insert(paks_.begin(), std::move(pair));
  ++changes_;
  if (added->pak.Open(&added->file)) return true;
  // A missing or empty file is the usual first start; anything else is told.
  if (added->file.GetSize() > 0)
    std::fprintf(stderr, "%s: archive refused: %s\n", platform::LogText(name).c_str(),
                 platform::LogText(added->pak.LastError()).c_str());
  return false;
}

uint8_t* CFileMgr::LoadFromPaks(std::string_view name, uint32_t* size) {
  const RES_NAME_KEY key(name);
  // A name that makes no valid key counts as not found here, so LoadFile can still turn to the
  // disk.
  if (!key.valid) return nullptr;
  // A successful read writes every byte of realSize: NewBuffer clears only
  // the 8 bytes of padding after them.
  for (auto& pair : paks_)
    if (uint8_t* buffer = pair->pak.LoadEntry(key, &NewBuffer, &FreeBuffer, size)) return buffer;
  return nullptr;
}

uint8_t* CFileMgr::LoadLooseFile(std::string_view name, uint32_t* size, platform::NameSource source) {
  platform::FileHandle file;
  if (!file.Open(name, platform::FileHandle::Mode::Read, source)) return nullptr;
  const uint64_t length = file.Size();
  // An empty file loads as null, just like a missing one. The upper bound keeps length + 8 within
  // 32 bits.
  if (length == 0 || length > 0xFFFFFFFFull - 8) return nullptr;
  auto* buffer = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(length) + 8, 1));
  if (!buffer) return nullptr;
  if (file.ReadAt(0, buffer, static_cast<size_t>(length)) != length) {
    std::free(buffer);
    return nullptr;
  }
  if (size) *size = static_cast<uint32_t>(length);
  return buffer;
}

uint8_t* CFileMgr::LoadFile(std::string_view name, uint32_t* size, bool diskOnly, platform::NameSource source) {
  if (diskOnly) return LoadLooseFile(name, size, source);
  if (readFolderFirst_) {
    if (uint8_t* b = LoadLooseFile(name, size, source)) return b;
    return LoadFromPaks(name, size);
  }
  if (uint8_t* b = LoadFromPaks(name, size)) return b;
  return LoadLooseFile(name, size, source);
}

bool CFileMgr::IsExist(std::string_view name, bool diskOnly, platform::NameSource source) const {
  if (!diskOnly) {
    const RES_NAME_KEY key(name);
    for (const auto& pair : paks_)
      if (pair->pak.Find(key, nullptr)) return true;
  }
  return LooseFileExists(name, source);
}

bool CFileMgr::LooseFileExists(std::string_view name, platform::NameSource source) {
  size_t split = name.find_last_of("\\/");
  std::string_view last = split == std::string_view::npos ? name : name.substr(split + 1);
  if (last.find_first_of("*?") != std::string_view::npos) {
    std::string_view folder = split == std::string_view::npos ? std::string_view(".") : name.substr(0, split);
    if (folder.empty()) folder = "/";
    return !platform::ListDirectory(folder, last, source).empty();
  }
  return platform::FileExists(name, source);
}

void CFileMgr::FreeBuffer(void* buffer) { std::free(buffer); }

uint8_t* CFileMgr::NewBuffer(size_t size) {
  // Without this a size near SIZE_MAX would wrap in size + 8 and yield a tiny buffer.
  if (size > SIZE_MAX - 8) return nullptr;
  auto* buffer = static_cast<uint8_t*>(std::malloc(size + 8));
  if (buffer) std::memset(buffer + size, 0, 8);
  return buffer;
}
