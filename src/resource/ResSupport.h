#pragma once
// Small helpers shared by the resource readers: the whole-file image of a
// resource, error boxes and the limits on decoded image sizes. Fields are read
// with platform::ByteReader.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CFileMgr;
class ErrorBoxRoute;

namespace resdetail {

// Decoded images larger than this are refused: a few header bytes must not be
// able to ask for gigabytes.
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 26;

inline bool ImageSizeAllowed(uint64_t width, uint64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

// An error box captioned "Error" with an OK button, shown through the route.
void ErrorBox(const ErrorBoxRoute& route, const std::string& text);

// The whole-file image of a resource, read through the file layer (the file
// manager's archives, then loose files under the game folder's "data\"; loose
// files only without a manager), released on destruction.
class ResFile {
 public:
  ResFile() = default;
  ~ResFile();
  ResFile(const ResFile&) = delete;
  ResFile& operator=(const ResFile&) = delete;

  // Opens the resource-relative name ("sprite\a.spr" is read as "data\sprite\a.spr").
  bool Open(CFileMgr* files, const char* name);
  void Close();
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  // Hands the image (Data(), writable, Size() bytes and 8 bytes of 0 after
  // them) over to the caller, who gives it back with CFileMgr::FreeBuffer;
  // the file is closed. Null when none is open.
  uint8_t* ReleaseImage();

 private:
  void* handle_ = nullptr;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// True when "data\" + name does not leave the game folder: not absolute, no
// drive, and no ".." that climbs above the game folder.
bool StaysInGameFolder(std::string_view name);

// True when the resource-relative name exists in the archives or on disk.
bool ResFileExists(const CFileMgr* files, const char* name);

// True when the resource-relative name is a file on disk that holds no byte
// (the file layer opens no such file).
bool ResFileIsEmptyOnDisk(const char* name);

// Float to int truncated toward zero the way the x86 conversion does it: NaN and
// values outside the int range give INT32_MIN.
inline int32_t TruncToInt32(float f) {
  if (!(f > -2147483904.0f && f < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(f);
}

// The text after the last '.' of a name (without the dot); empty when none.
inline std::string_view ExtensionOf(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return name.substr(dot + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace resdetail
