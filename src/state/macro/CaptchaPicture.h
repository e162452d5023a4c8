#pragma once
// The captcha pictures of the macro check: a compressed picture received in
// pieces under a 4-byte key (pieces of another key, longer than 1024 bytes or
// running past the announced size are dropped), inflated once whole; the
// compression of a picture to register; and the countdown of a check.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace state::macro {

using CaptchaKey = std::array<uint8_t, 4>;

// Keys compare like text of at most 4 bytes: a byte of 0 ends the comparison.
bool SameKey(const CaptchaKey& a, const CaptchaKey& b);

class CaptchaPicture {
 public:
  static constexpr size_t kMaxPiece = 1024;
  static constexpr size_t kPictureBytes = 39600;

  enum class Piece {
    kKept,      // counted; more to come
    kComplete,  // the last piece: Picture() holds the inflated bytes (or nothing when they did not inflate)
    kDropped,   // another key, too long or past the announced size
  };

  // Starts a picture of the announced (compressed) size under the key; what
  // was received before is dropped, whatever its key.
  void Begin(const CaptchaKey& key, uint16_t size);
  Piece Add(const CaptchaKey& key, std::span<const uint8_t> piece);
  size_t Received() const { return received_; }
  // The inflated picture of the last complete transfer; empty when the bytes
  // did not inflate (a zlib error) or nothing was complete yet.
  const std::vector<uint8_t>& Picture() const { return picture_; }

 private:
  CaptchaKey key_{};
  std::vector<uint8_t> buffer_;
  size_t announced_ = 0;
  size_t received_ = 0;
  std::vector<uint8_t> picture_;
};

// Inflates a whole compressed picture into at most kPictureBytes; nullopt
// when zlib reports an error (a truncated or corrupt stream, or a picture
// larger than that).
std::optional<std::vector<uint8_t>> InflatePicture(std::span<const uint8_t> compressed);
// Compresses a picture file to register (the destination sized by
// compressBound); nullopt when zlib fails.
std::optional<std::vector<uint8_t>> CompressPicture(std::span<const uint8_t> file);

// A picture file chosen to register: it must be a bitmap of exactly 220 x 90
// pixels (any colour depth). error is empty when it is, and compressed holds
// the file compressed; "image size error" for a bitmap of another size,
// "compress data size error" when it does not compress, and "not a bitmap"
// for bytes that do not decode.
struct CaptchaUpload {
  std::string error;
  std::vector<uint8_t> compressed;
};
inline constexpr int kCaptchaWidth = 220, kCaptchaHeight = 90;
CaptchaUpload PrepareUpload(std::span<const uint8_t> file);

// The countdown of a macro check: the first limit it ever received (the
// bar's full width) and the current one with its start.
struct MacroCountdown {
  uint8_t chances = 0;
  uint32_t firstLimitMs = 0;
  uint32_t limitMs = 0;
  uint32_t startMs = 0;
  bool started = false;

  // A round (0x0A5B): true when it is a repeat (a wrong answer before).
  bool Start(uint8_t roundChances, uint32_t roundLimitMs, uint32_t now);
  // Milliseconds left, 0 once the deadline has passed.
  uint32_t RemainingMs(uint32_t now) const;
  // The bar's width for a full width of `full` pixels: 0 with a first limit
  // of 0 (nothing to measure against).
  int BarWidth(uint32_t now, int full) const;
};

}  // namespace state::macro
