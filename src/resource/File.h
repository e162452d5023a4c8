#pragma once
// The file object every reader uses. Opened for reading it holds the whole
// file in memory (from the archives or the game folder through the file
// manager it is given) and reads, seeks and skips within that image; opened
// for writing it creates a file on disk. Made without a file manager it reads
// loose files only (the program's own files, writing, tests).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

class CFileMgr;

class CFile {
 public:
  CFile() = default;
  explicit CFile(CFileMgr* files) : files_(files) {}
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // mode 0 reads: the name gets "data\" in front when addDataPrefix is set (see
  // NormalizeName) and the image comes from CFileMgr::LoadFile. Any mode with
  // bit 0 set (1, 4097 ...) creates or empties the file for writing under the
  // name as given; a failure shows the name in an error box. Other modes fail.
  // Names reach the disk through the path resolver; a name from outside may not
  // be absolute nor climb out of the game folder (pass Internal for the
  // program's own absolute paths).
  bool Open(std::string_view name, int mode, bool addDataPrefix = true, bool diskOnly = false,
            platform::NameSource source = platform::NameSource::Outside);
  void Close();

  // Read mode: copies length bytes and moves on; false (nothing moves) when
  // fewer remain. Write mode: reads from the file, true when all were read.
  bool Read(void* destination, uint32_t length);
  // As Read, but the position stays.
  bool Peek(void* destination, uint32_t length);
  // origin 0 start, 1 current, 2 end; offsets are unsigned 32-bit, so -n moves
  // back n. On an image a position past the end is clamped to the end and the
  // result is false.
  bool Seek(uint32_t offset, int origin);
  // The image at the position, then moves on by count. Null (and nothing moves)
  // when fewer than count bytes remain.
  const uint8_t* Skip(uint32_t count);
  bool AtEnd() const { return position_ >= size_; }
  bool Write(const void* data, uint32_t length);
  // The image as text converted from the active code page to UTF-8.
  void ReadText(std::string& out) const;

  // "data\" + name; a name holding a drive (':' after its first character) is
  // kept from the character before the ':'; every "//" folds to "/".
  static std::string NormalizeName(std::string_view name);
  // Whether "data\" + name exists in the manager's archives (unless diskOnly)
  // or on disk; without a manager, on disk.
  static bool IsExist(const CFileMgr* files, std::string_view name, bool diskOnly,
                      platform::NameSource source = platform::NameSource::Outside);

  bool IsOpen() const { return image_ != nullptr || handle_.IsOpen(); }
  const uint8_t* Data() const { return image_; }
  // Read mode: hands the image over to the caller (a buffer of
  // CFileMgr::LoadFile, with its 8 bytes of 0 after the end) and closes the
  // file; null when no image is open.
  uint8_t* ReleaseImage();
  uint32_t GetLength() const { return size_; }
  uint32_t GetPosition() const { return position_; }
  const std::string& GetName() const { return name_; }

 private:
  CFileMgr* files_ = nullptr;
  platform::FileHandle handle_;
  uint8_t* image_ = nullptr;
  uint32_t position_ = 0;
  uint32_t size_ = 0;
  std::string name_;
};
