/*
 * Turns GIF data into a list of full-screen 32-bit frames and steps through them by the clock.
 * LoadFromBuffer picks the decoder from the leading bytes; LoadGif walks the blocks, has
 * DecodeGifLzw turn each image into colour indices and paints these over the frame before, or over
 * the background colour for the first. For these frames pixels_ points into an entry of frames_,
 * so the list must not change while it is in use. UpdateAnimation moves it on when the current
 * delay has run out.
 */
#include "resource/GifRes.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

namespace {

constexpr int kMaxCodes = 4096;
// All frames of one GIF together stay below this many pixels.
constexpr uint64_t kMaxGifPixels = uint64_t(1) << 26;
}  // namespace

// Keeps each string as a chain: a code's last byte in suffix and the code of the rest in prefix,
// so adding a string costs one entry however long it is. Output beyond outSize is dropped but the
// codes are still followed, so corruption further on is still found.
int DecodeGifLzw(int minCodeSize, const uint8_t* data, size_t length, uint8_t* out, size_t outSize) {
  // Codes start one bit wider than minCodeSize, so 11 is the largest value that fits in 12 bits
  // and the 4096 entries.
  if (minCodeSize < 1 || minCodeSize > 11) return -1;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t firstByte[kMaxCodes];
  uint16_t stringLength[kMaxCodes];
  // With minCodeSize 8, clear is 256, end is 257, the first free code is 258 and reading starts
  // with 9 bits.
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  for (int c = 0; c < clear; ++c) {
    prefix[c] = 0;
    suffix[c] = uint8_t(c);
    firstByte[c] = uint8_t(c);
    stringLength[c] = 1;
  }
  int width = minCodeSize + 1;
  int next = clear + 2;
  int previous = -1;
  size_t outPos = 0;
  int lastLength = 0;
  uint64_t bitPos = 0;
  const uint64_t totalBits = uint64_t(length) * 8;

  // Writes the string of 'code' at the output position (cut at outSize).
  auto writeString = [&](int code) {
    const size_t len = stringLength[code];
    size_t i = len;
    int c = code;
    // The chain gives the bytes last to first, so the string is filled from its end backwards.
    while (i > 0) {
      --i;
      if (outPos + i < outSize) out[outPos + i] = suffix[c];
      c = prefix[c];
    }
    outPos += len;
    lastLength = int(len);
  };

  while (bitPos + uint64_t(width) <= totalBits) {
    int code = 0;
    for (int b = 0; b < width; ++b, ++bitPos) {
      if (data[bitPos >> 3] & (1u << (bitPos & 7))) code |= 1 << b;
    }
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) {
      // Rounds up to whole bytes: after 17 bits 3 bytes are used, so a 4-byte stream passes and a
      // 5-byte one is refused.
      const uint64_t used = (bitPos + 7) / 8;
      return uint64_t(length) - used <= 1 ? lastLength : -1;
    }
    if (code > next) return -1;
    if (previous < 0) {
      if (code >= next) return -1;  // no string to extend yet
      writeString(code);
      previous = code;
      continue;
    }
    uint8_t first;
    if (code < next) {
      first = firstByte[code];
    } else {
      // The code names the very string being added now: the previous one plus its own first byte.
      // After A, code == next therefore means AA, and the entry must be made before writeString
      // looks it up.
      first = firstByte[previous];
    }
    // A full table is left as it is, and decoding goes on with 12-bit codes until a clear code
    // comes.
    if (next < kMaxCodes) {
      prefix[next] = uint16_t(previous);
      suffix[next] = first;
      firstByte[next] = firstByte[previous];
      stringLength[next] = uint16_t(stringLength[previous] + 1);
      ++next;
      // Once entry 511 is filled next is 512, which 9 bits cannot hold, so the following code is
      // read with 10.
      if (next == (1 << width) && width < 12) ++width;
    }
    writeString(code);
    previous = code;
  }
  return lastLength;
}

void CGifRes::Reset() {
  frames_.clear();
  loopCount_ = 0;
  frameIndex_ = 0;
  animated_ = false;
  frameChanged_ = false;
  CBitmapRes::Reset();
}

bool CGifRes::Load(const char* fullName) {
  if (!fullName) return false;
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) return false;
  return LoadFromBuffer(fullName, file.Data(), file.Size(), false);
}

bool CGifRes::LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool exact24) {
  if (data && size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') return LoadGif(data, size, exact24);
  // A ".gif" name over another picture: the still decoder is chosen by the data.
  if (data && name && resdetail::EqualsNoCase(resdetail::ExtensionOf(name), "gif")) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if ((size >= 2 && data[0] == 'B' && data[1] == 'M') || (size >= 12 && std::memcmp(data, "Pelluvondras", 12) == 0))
      return LoadBmp(data, size, exact24);
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return LoadPng(data, size, name);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return LoadJpeg(data, size);
  }
  return CBitmapRes::LoadFromBuffer(name, data, size, exact24);
}

void CGifRes::CreateBlank(int width, int height) {
  Reset();
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  alpha_ = 0;
  GIF_FRAME frame;
  frame.delay = 0;
  frame.pixels.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
  frames_.push_back(std::move(frame));
  pixels_ = frames_[0].pixels.data();
}

void CGifRes::UpdateAnimation() {
  if (frames_.size() < 2 || frameIndex_ >= frames_.size()) {
    frameChanged_ = false;
    return;
  }
  const uint32_t now = platform::GetTickMs();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms. A delay of 10 means 100 ms.
  if (now - lastChange_ < uint32_t(frames_[frameIndex_].delay) * 10u) {
    frameChanged_ = false;
    return;
  }
  lastChange_ = now;
  frameIndex_ = uint16_t(size_t(frameIndex_) + 1 >= frames_.size() ? 0 : frameIndex_ + 1);
  pixels_ = frames_[frameIndex_].pixels.data();
  frameChanged_ = true;
}

namespace {
// A colour table of 'entries' entries of red, green, blue; false when the
// bytes end first.
bool ReadTable(platform::ByteReader& in, size_t entries, std::vector<uint32_t>& table) {
  if (!in.Has(entries * 3)) return false;
  table.resize(entries);
  for (uint32_t& colour : table) {
    const uint8_t r = in.U8(), g = in.U8(), b = in.U8();
    colour = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }
  return true;
}

// Skips data sub-blocks (a length byte and that many bytes each, ended by a
// length 0), optionally joining them; false when the data end first.
bool ReadSubBlocks(platform::ByteReader& in, std::vector<uint8_t>* into) {
  for (;;) {
    uint8_t length = 0;
    if (!in.U8(length)) return false;
    if (length == 0) return true;
    std::span<const uint8_t> block = in.Bytes(length);
    if (block.empty()) return false;
    if (into) into->insert(into->end(), block.begin(), block.end());
  }
}
}  // namespace

// Succeeds only on reaching the trailer byte 0x3B; data that end sooner return false even when
// frames were decoded. An image that cannot be decoded is passed over, whereas a cut-off block or
// too many pixels ends the load.
bool CGifRes::LoadGif(const uint8_t* data, size_t size, bool exact24) {
  Reset();
  platform::ByteReader in(data, size);
  if (in.Size() < 13) return false;
  const std::span<const uint8_t> signature = in.Bytes(3);
  if (signature[0] != 'G' || signature[1] != 'I' || signature[2] != 'F') return false;
  in.Skip(3);  // version
  const int screenW = in.U16();
  const int screenH = in.U16();
  const uint8_t packed = in.U8();
  const uint8_t background = in.U8();
  in.Skip(1);  // aspect ratio
  if (exact24 && (screenW != 24 || screenH != 24)) return false;
  if (!resdetail::ImageSizeAllowed(uint64_t(screenW), uint64_t(screenH))) return false;
  width_ = screenW;
  height_ = screenH;
  const size_t screenPixels = size_t(screenW) * size_t(screenH);

  std::vector<uint32_t> globalTable, localTable;
  if ((packed & 0x80) && !ReadTable(in, size_t(2) << (packed & 7), globalTable)) return false;
  // An image without any colour table is drawn black.
  static const std::vector<uint32_t> kNoTable{0xFF000000u};

  bool transparent = false;
  uint8_t transparentIndex = 0;
  uint16_t delay = 0;
  std::vector<uint8_t> joined, indices;

  while (in.Remaining() > 0) {
    const uint8_t block = in.U8();
    if (block == 0x21) {
      if (in.Remaining() < 2) return false;
      const uint8_t label = in.U8();
      // The extension's first sub-block, looked at in place.
      platform::ByteReader fields = in;
      const uint8_t fieldSize = fields.U8();
      if (label == 0xF9 && fieldSize >= 4 && fields.Remaining() >= 4) {
        transparent = (fields.U8() & 1) != 0;
        // Delays under 10 units are raised to 10, so a stored 0 shows the frame for 100 ms instead
        // of changing at each update.
        delay = std::max<uint16_t>(fields.U16(), 10);
        transparentIndex = fields.U8();
      } else if (label == 0xFF && fields.Has(fieldSize)) {
        const std::span<const uint8_t> id = fields.Bytes(fieldSize);
        uint16_t loops = 0;
        // After the identifier: the sub-block length, its id byte, the loop count.
        if (std::string_view(reinterpret_cast<const char*>(id.data()), id.size()).find("NETSCAPE") !=
                std::string_view::npos &&
            fields.Skip(2) && fields.U16(loops)) {
          loopCount_ = loops ? uint16_t(loops + 1) : 0;
        }
      }
      // The reader still stands at the first length byte, as only its copy moved on, so this skips
      // the whole extension whatever its label.
      if (!ReadSubBlocks(in, nullptr)) return false;
    } else if (block == 0x2C) {
      if (in.Remaining() < 10) return false;
      const int left = in.U16();
      const int top = in.U16();
      const int imageW = in.U16();
      const int imageH = in.U16();
      const uint8_t imagePacked = in.U8();
      const std::vector<uint32_t>* table = globalTable.empty() ? &kNoTable : &globalTable;
      if (imagePacked & 0x80) {
        if (!ReadTable(in, size_t(2) << (imagePacked & 7), localTable)) return false;
        table = &localTable;
      }
      uint8_t minCodeSize = 0;
      if (!in.U8(minCodeSize)) return false;
      joined.clear();
      if (!ReadSubBlocks(in, &joined)) return false;

      const uint64_t imagePixels = uint64_t(imageW) * uint64_t(imageH);
      if (imagePixels == 0 || !resdetail::ImageSizeAllowed(uint64_t(imageW), uint64_t(imageH))) continue;
      // Zero-filled because a stream may end before it has given every pixel; the rest then take
      // colour 0.
      indices.assign(size_t(imagePixels), 0);
      if (DecodeGifLzw(minCodeSize, joined.data(), joined.size(), indices.data(), indices.size()) <= 0) continue;
      // On a 1024 x 1024 screen 64 frames just reach the limit and a 65th fails the load.
      if ((uint64_t(frames_.size()) + 1) * screenPixels > kMaxGifPixels) return false;

      const size_t entries = table->size();
      // An index past the table takes its last colour. The table is never empty, kNoTable having
      // one entry, so entries - 1 cannot wrap.
      auto colourOf = [&](size_t index) { return (*table)[index < entries ? index : entries - 1]; };
      GIF_FRAME frame;
      frame.delay = delay;
      if (frames_.empty()) {
        frame.pixels.assign(screenPixels, colourOf(background));
      } else {
        frame.pixels = frames_.back().pixels;
      }
      const bool keyed = !frames_.empty() && transparent;
      const uint32_t keyColour = colourOf(transparentIndex);
      const int rows = std::min(imageH, screenH - std::min(top, screenH));
      // Clips to the screen: on a screen 100 wide, an image 30 wide with left 90 draws 10 columns,
      // and with left 120 none.
      const int cols = std::min(imageW, screenW - std::min(left, screenW));
      for (int r = 0; cols > 0 && r < rows; ++r) {
        const uint8_t* src = indices.data() + size_t(r) * size_t(imageW);
        uint32_t* dst = frame.pixels.data() + size_t(top + r) * size_t(screenW) + size_t(left);
        for (int c = 0; c < cols; ++c) {
          const uint32_t colour = colourOf(src[c]);
          if (keyed && colour == keyColour) continue;
          dst[c] = colour;
        }
      }
      frames_.push_back(std::move(frame));
    } else if (block == 0x3B) {
      if (!frames_.empty()) pixels_ = frames_[0].pixels.data();
      if (!pixels_) return false;
      lastChange_ = platform::GetTickMs();
      animated_ = !frames_.empty();
      return true;
    }
    // Any other byte is skipped.
  }
  return false;
}
