#include "platform/text/FontEmbedded.h"

#include <vector>

#include "platform/text/Font.h"

namespace platform {
namespace {

// Reads little-endian fields one after another, never past the end.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = data_[pos_++];
    return true;
  }
  bool U16(uint16_t& v) {
    if (!Need(2)) return false;
    v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Need(4)) return false;
    v = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
        uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool Skip(size_t n) {
    if (!Need(n)) return false;
    pos_ += n;
    return true;
  }
  // A name: a 16-bit padding word, a 16-bit byte count, then UTF-16LE bytes.
  bool Name(std::u16string& out) {
    uint16_t padding, length;
    if (!U16(padding) || !U16(length) || (length & 1) || !Need(length)) return false;
    out.clear();
    for (size_t i = 0; i < length; i += 2) out.push_back(static_cast<char16_t>(data_[pos_ + i] | data_[pos_ + i + 1] << 8));
    pos_ += length;
    return true;
  }
  size_t pos() const { return pos_; }

 private:
  bool Need(size_t n) const { return n <= size_ - pos_; }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<EotHeader> ReadEotHeader(const uint8_t* data, size_t size, std::string* error) {
  if (!data) size = 0;
  EotHeader h;
  Reader r(data, size);
  uint16_t magic = 0;
  if (!r.U32(h.eotSize) || !r.U32(h.fontDataSize) || !r.U32(h.version) || !r.U32(h.flags) || !r.Skip(10) ||
      !r.U8(h.charset) || !r.U8(h.italic) || !r.U32(h.weight) || !r.U16(h.fsType) || !r.U16(magic)) {
    Fail(error, "file too short for an embedded-OpenType header");
    return std::nullopt;
  }
  if (magic != kEotMagic) {
    Fail(error, "not an embedded-OpenType file (bad magic number)");
    return std::nullopt;
  }
  if (h.version != 0x00010000 && h.version != 0x00020001 && h.version != 0x00020002) {
    Fail(error, "unknown embedded-OpenType version");
    return std::nullopt;
  }
  if (h.eotSize > size) {
    Fail(error, "embedded-OpenType file is truncated");
    return std::nullopt;
  }
  // Unicode and code-page ranges, checksum adjustment, four reserved words.
  if (!r.Skip(16 + 8 + 4 + 16) || !r.Name(h.familyName) || !r.Name(h.styleName) || !r.Name(h.versionName) ||
      !r.Name(h.fullName)) {
    Fail(error, "embedded-OpenType names run past the end");
    return std::nullopt;
  }
  if (h.version >= 0x00020001) {
    std::u16string root;
    if (!r.Name(root)) {
      Fail(error, "embedded-OpenType root string runs past the end");
      return std::nullopt;
    }
  }
  if (h.version >= 0x00020002) {
    uint32_t checksum, eudcCodePage, eudcFlags, eudcSize;
    uint16_t padding, signatureSize;
    if (!r.U32(checksum) || !r.U32(eudcCodePage) || !r.U16(padding) || !r.U16(signatureSize) ||
        !r.Skip(signatureSize) || !r.U32(eudcFlags) || !r.U32(eudcSize) || !r.Skip(eudcSize)) {
      Fail(error, "embedded-OpenType signature or EUDC data run past the end");
      return std::nullopt;
    }
  }
  h.fontDataOffset = r.pos();
  if (h.fontDataSize == 0 || h.fontDataSize > h.eotSize || h.fontDataOffset > h.eotSize - h.fontDataSize) {
    Fail(error, "embedded-OpenType font data does not fit the file");
    return std::nullopt;
  }
  return h;
}

int32_t LoadEmbeddedOpenType(const uint8_t* data, size_t size, const std::string& family, uint32_t* fontRef) {
  if (fontRef) *fontRef = 0;
  auto header = ReadEotHeader(data, size);
  if (!header) return kEmbedFontDataInvalid;
  if (header->flags & kEotFlagCompressed) return kEmbedDecompressFailed;
  std::vector<uint8_t> font(data + header->fontDataOffset, data + header->fontDataOffset + header->fontDataSize);
  if (header->flags & kEotFlagXorEncrypted)
    for (uint8_t& b : font) b ^= 0x50;
  uint32_t id = 0;
  switch (AddPrivateFontMemory(std::move(font), family, &id)) {
    case PrivateFontResult::Added:
      if (fontRef) *fontRef = id;
      return kEmbedOk;
    case PrivateFontResult::NameExists: return kEmbedFontNameExists;
    case PrivateFontResult::InvalidData: break;
  }
  return kEmbedFontDataInvalid;
}

bool DeleteEmbeddedFont(uint32_t fontRef) { return fontRef != 0 && RemovePrivateFont(fontRef); }

}  // namespace platform
