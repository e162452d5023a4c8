/*
 * Collects a compressed picture piece by piece and inflates it when the announced size is reached,
 * prepares a bitmap for upload, and times the rounds of a check. Begin sets the key and size that
 * each later Add is measured against.
 */
#include "state/macro/CaptchaPicture.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "resource/BitmapRes.h"

namespace state::macro {

// Bytes after a shared 0 are ignored, so 1,0,5,6 equals 1,0,9,9.
bool SameKey(const CaptchaKey& a, const CaptchaKey& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

void CaptchaPicture::Begin(const CaptchaKey& key, uint16_t size) {
  key_ = key;
  // Sizing the buffer here lets Add copy at an offset without growing it. picture_ is untouched,
  // so the previous picture stays readable until the next transfer completes.
  buffer_.assign(size, 0);
  announced_ = size;
  received_ = 0;
}

CaptchaPicture::Piece CaptchaPicture::Add(const CaptchaKey& key, std::span<const uint8_t> piece) {
  // received_ never exceeds announced_, so the subtraction cannot wrap.
  if (!SameKey(key, key_) || piece.size() > kMaxPiece || piece.size() > announced_ - received_)
    return Piece::kDropped;
  std::memcpy(buffer_.data() + received_, piece.data(), piece.size());
  received_ += piece.size();
  if (received_ != announced_) return Piece::kKept;
  picture_.clear();
  if (received_ != 0)
    if (std::optional<std::vector<uint8_t>> inflated = InflatePicture(buffer_)) picture_ = std::move(*inflated);
  return Piece::kComplete;
}

std::optional<std::vector<uint8_t>> InflatePicture(std::span<const uint8_t> compressed) {
  std::vector<uint8_t> out(CaptchaPicture::kPictureBytes);
  // zlib reads this as the room available and overwrites it with the bytes produced, hence the
  // resize below.
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
    return std::nullopt;
  out.resize(length);
  return out;
}

std::optional<std::vector<uint8_t>> CompressPicture(std::span<const uint8_t> file) {
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(file.size())));
  uLongf length = static_cast<uLongf>(out.size());
  if (compress(out.data(), &length, file.data(), static_cast<uLong>(file.size())) != Z_OK || length == 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

CaptchaUpload PrepareUpload(std::span<const uint8_t> file) {
  CaptchaUpload upload;
  CBitmapRes bitmap;
  if (!bitmap.LoadBmp(file.data(), file.size(), false)) {
    upload.error = "not a bitmap";
    return upload;
  }
  if (bitmap.GetWidth() != kCaptchaWidth || bitmap.GetHeight() != kCaptchaHeight) {
    upload.error = "image size error";
    return upload;
  }
  if (std::optional<std::vector<uint8_t>> compressed = CompressPicture(file))
    upload.compressed = std::move(*compressed);
  else
    upload.error = "compress data size error";
  return upload;
}

bool MacroCountdown::Start(uint8_t roundChances, uint32_t roundLimitMs, uint32_t now) {
  const bool repeat = started;
  chances = roundChances;
  startMs = now;
  started = true;
  // Set by the first nonzero limit and then kept, so later rounds are drawn on the same scale.
  if (firstLimitMs == 0) firstLimitMs = roundLimitMs;
  limitMs = roundLimitMs;
  return repeat;
}

uint32_t MacroCountdown::RemainingMs(uint32_t now) const {
  // Unsigned subtraction survives a clock wrap: start 4294967040 and now 256 give 512 ms passed.
  const uint32_t passed = now - startMs;
  return passed >= limitMs ? 0 : limitMs - passed;
}

int MacroCountdown::BarWidth(uint32_t now, int full) const {
  // Avoids dividing by 0. With a first limit of 60000, 15000 ms left and full 200, the width is
  // 50.
  if (firstLimitMs == 0) return 0;
  // A later round's limit far above the first gives a width past any int:
  // the width stops at the int's bounds (the window cuts it to the bar).
  const double width = static_cast<double>(RemainingMs(now)) / firstLimitMs * full;
  if (width >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (width <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(width);
}

}  // namespace state::macro
