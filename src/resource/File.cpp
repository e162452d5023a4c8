/*
 * Gives readers one object for a file that is either a whole image in memory or a disk handle open
 * for writing. Open picks one of the two; Read, Peek and Seek test the handle first and then the
 * image, while Skip and ReadText work on the image alone and Write on the handle alone. On an
 * image position_ never passes size_, and the bounds checks lean on that.
 */
#include "resource/File.h"

#include <cstring>

#include "platform/text/CodePage.h"
#include "resource/FileMgr.h"
#include "shell/ErrorBox.h"

CFile::~CFile() { Close(); }

bool CFile::Open(std::string_view name, int mode, bool addDataPrefix, bool diskOnly, platform::NameSource source) {
  // Runs before Close, so a refused mode leaves the file that was open as it was.
  if (mode != 0 && !(mode & 1)) return false;
  Close();  // an open image or handle is released, not leaked
  if (mode & 1) {
    name_ = std::string(name);
    if (!handle_.Open(name, platform::FileHandle::Mode::CreateTruncate, source)) {
      ErrorBoxRoute::Or(nullptr).Show(name_.c_str(), platform::kMbOk);
      return false;
    }
    image_ = nullptr;
    position_ = 0;
    size_ = static_cast<uint32_t>(handle_.Size());
    return true;
  }
  name_ = addDataPrefix ? NormalizeName(name) : std::string(name);
  position_ = 0;
  size_ = 0;
  image_ = files_ ? files_->LoadFile(name_, &size_, diskOnly, source) : CFileMgr::LoadLooseFile(name_, &size_, source);
  if (!image_) size_ = 0;
  return image_ != nullptr;
}

void CFile::Close() {
  if (image_) {
    CFileMgr::FreeBuffer(image_);
    image_ = nullptr;
  }
  if (handle_.IsOpen()) handle_.Close();
  position_ = 0;
  size_ = 0;
}

uint8_t* CFile::ReleaseImage() {
  uint8_t* image = image_;
  // Cleared before Close, which would otherwise free the buffer the caller is about to own.
  image_ = nullptr;
  Close();
  return image;
}

bool CFile::Read(void* destination, uint32_t length) {
  if (handle_.IsOpen()) return handle_.Read(destination, length) == length;
  // Subtracting cannot wrap, as position_ is at most size_; testing position_ + length instead
  // could overflow for a large length.
  if (!image_ || length > size_ - position_) return false;
  if (length) std::memcpy(destination, image_ + position_, length);
  position_ += length;
  return true;
}

bool CFile::Peek(void* destination, uint32_t length) {
  if (handle_.IsOpen()) return handle_.ReadAt(handle_.Tell(), destination, length) == length;
  if (!image_ || length > size_ - position_) return false;
  if (length) std::memcpy(destination, image_ + position_, length);
  return true;
}

bool CFile::Seek(uint32_t offset, int origin) {
  if (handle_.IsOpen()) {
    // The file pointer moves by a signed 32-bit distance.
    return handle_.Seek(static_cast<int32_t>(offset), origin);
  }
  if (!image_) return false;
  uint32_t next;
  switch (origin) {
    case 0: next = offset; break;
    // Unsigned wraparound does the backward move: at position 10 an offset of 0xFFFFFFFC gives 6.
    // Moving back 20 from position 10 gives 4294967286, which the check below turns into the end
    // and false.
    case 1: next = position_ + offset; break;
    case 2: next = size_ + offset; break;
    default: return false;
  }
  if (next > size_) {
    position_ = size_;
    return false;
  }
  position_ = next;
  return true;
}

const uint8_t* CFile::Skip(uint32_t count) {
  if (!image_ || count > size_ - position_) return nullptr;
  const uint8_t* p = image_ + position_;
  position_ += count;
  return p;
}

bool CFile::Write(const void* data, uint32_t length) {
  if (!handle_.IsOpen()) return false;
  if (!handle_.Write(data, length)) return false;
  size_ = static_cast<uint32_t>(handle_.Size());
  return true;
}

void CFile::ReadText(std::string& out) const {
  if (!image_) {
    out.clear();
    return;
  }
  out = platform::CodePageToUtf8(
      std::string_view(reinterpret_cast<const char*>(image_), size_), platform::GetActiveCodePage());
}

std::string CFile::NormalizeName(std::string_view name) {
  std::string result = "data\\";
  result.append(name);
  size_t colon = result.find(':', 1);
  // For C:\a.txt the joined name is data\C:\a.txt with the colon at 6, so five characters go and
  // C:\a.txt is left.
  if (colon != std::string::npos) result.erase(0, colon - 1);
  // Searching from the start after each erase folds longer runs too: a///b becomes a//b, then a/b.
  for (size_t pos = result.find("//"); pos != std::string::npos; pos = result.find("//"))
    result.erase(pos, 1);
  return result;
}

bool CFile::IsExist(const CFileMgr* files, std::string_view name, bool diskOnly, platform::NameSource source) {
  if (!files) return CFileMgr::LooseFileExists(NormalizeName(name), source);
  return files->IsExist(NormalizeName(name), diskOnly, source);
}
