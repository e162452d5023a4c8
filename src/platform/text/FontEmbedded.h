#pragma once
// Embedded-OpenType files (".eot"): a little-endian header (sizes, version,
// flags, style, the font's names) followed by the TrueType or OpenType font it
// wraps, either plain, XOR-obfuscated, or compressed with MicroType Express.
// All three load as private fonts under a family name the caller gives
// (MicroType Express through libeot); a font that does not decompress is
// refused, and text asked for in that face falls back to the default face.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Status codes, numbered as the system's font-embedding library numbers them.
enum EmbeddedFontStatus : int32_t {
  kEmbedOk = 0,
  kEmbedFontDataInvalid = 0x102,     // not an embedded-OpenType file, or a broken one
  kEmbedFontNameExists = 0x10F,      // a font of that family name is already loaded
  kEmbedDecompressFailed = 0x111,    // compressed font data that does not decompress
};

// EOT header flags.
constexpr uint32_t kEotFlagSubset = 0x1;
constexpr uint32_t kEotFlagCompressed = 0x4;
constexpr uint32_t kEotFlagXorEncrypted = 0x10000000;
constexpr uint16_t kEotMagic = 0x504C;

struct EotHeader {
  uint32_t eotSize = 0;
  uint32_t fontDataSize = 0;
  uint32_t version = 0;  // 0x00010000, 0x00020001 or 0x00020002
  uint32_t flags = 0;
  uint8_t charset = 0;
  uint8_t italic = 0;
  uint32_t weight = 0;
  uint16_t fsType = 0;
  std::u16string familyName;
  std::u16string styleName;
  std::u16string versionName;
  std::u16string fullName;
  size_t fontDataOffset = 0;
};

// Reads and checks the header; nullopt (with the reason in 'error') when the
// image is not a well-formed EOT file.
std::optional<EotHeader> ReadEotHeader(const uint8_t* data, size_t size, std::string* error = nullptr);

// The TrueType font of an EOT image whose data is compressed with MicroType
// Express; nullopt (with the reason in 'error') when it cannot be decompressed.
std::optional<std::vector<uint8_t>> DecompressMicroTypeExpress(const uint8_t* data, size_t size,
                                                               std::string* error = nullptr);

// Loads the font an EOT image wraps as a private font under 'family' (UTF-8);
// 'fontRef' gets the reference to delete it by (0 when nothing loaded).
int32_t LoadEmbeddedOpenType(const uint8_t* data, size_t size, const std::string& family, uint32_t* fontRef);
bool DeleteEmbeddedFont(uint32_t fontRef);

}  // namespace platform
