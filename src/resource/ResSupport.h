#pragma once
// Small helpers shared by the resource readers: the whole-file image of a
// resource, a bounds-checked little-endian reader, error boxes and the limits
// on decoded image sizes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace resdetail {

// Decoded images larger than this are refused: a few header bytes must not be
// able to ask for gigabytes.
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 26;

inline bool ImageSizeAllowed(uint64_t width, uint64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

// An error box captioned "Error" with an OK button.
void ErrorBox(const std::string& text);

// The whole-file image of a resource, read through the file layer (archives,
// then loose files under the game folder's "data\"), released on destruction.
class ResFile {
 public:
  ResFile() = default;
  ~ResFile();
  ResFile(const ResFile&) = delete;
  ResFile& operator=(const ResFile&) = delete;

  // Opens the resource-relative name ("sprite\a.spr" is read as "data\sprite\a.spr").
  bool Open(const char* name);
  void Close();
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  void* handle_ = nullptr;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// True when "data\" + name does not leave the game folder: not absolute, no
// drive, and no ".." that climbs above the game folder.
bool StaysInGameFolder(std::string_view name);

// True when the resource-relative name exists in the archives or on disk.
bool ResFileExists(const char* name);

// Reads little-endian fields one by one; every read checks what remains and a
// failed read leaves the reader in a failed state.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Pos() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
  bool Ok() const { return ok_; }
  const uint8_t* Here() const { return data_ + pos_; }

  bool Seek(size_t pos) {
    if (!ok_ || pos > size_) return Fail();
    pos_ = pos;
    return true;
  }
  bool Skip(size_t n) {
    if (n > Remaining()) return Fail();
    pos_ += n;
    return true;
  }
  // A pointer to the next n bytes, then skips them; null when they are not there.
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) {
      Fail();
      return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  bool U8(uint8_t& v) {
    const uint8_t* p = Take(1);
    if (!p) return false;
    v = p[0];
    return true;
  }
  bool U16(uint16_t& v) {
    const uint8_t* p = Take(2);
    if (!p) return false;
    v = uint16_t(p[0] | (p[1] << 8));
    return true;
  }
  bool I16(int16_t& v) {
    uint16_t u;
    if (!U16(u)) return false;
    v = int16_t(u);
    return true;
  }
  bool U32(uint32_t& v) {
    const uint8_t* p = Take(4);
    if (!p) return false;
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = int32_t(u);
    return true;
  }
  bool F32(float& v) {
    uint32_t u;
    if (!U32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

inline uint16_t LoadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t LoadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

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
